# Small fixes to the framework's LV2 wrapper. Each patch (cmake/juce-patches, its reason at its
# top) is applied at configure time to a copy of the framework's file in the build folder, and
# the copies come first on the LV2 wrapper's include path only: the other formats, the shared
# code and the tests compile the framework's files as they are.
find_program(TRELLIX_PATCH_PROGRAM patch REQUIRED)
set(TRELLIX_PATCHED_JUCE_DIR "${CMAKE_BINARY_DIR}/juce-patched")

function(trellix_patch_juce_file module_file patch_file)
    set(original "${JUCE_MODULES_DIR}/${module_file}")
    set(patch "${CMAKE_SOURCE_DIR}/cmake/juce-patches/${patch_file}")
    set(copy "${TRELLIX_PATCHED_JUCE_DIR}/${module_file}")
    set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${original}" "${patch}")

    # The framework's files end their lines with CR LF; the patches are written with LF.
    file(READ "${original}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    file(WRITE "${copy}.unpatched" "${text}")
    execute_process(
        COMMAND "${TRELLIX_PATCH_PROGRAM}" --silent --forward --reject-file=- --output "${copy}.patched" "${copy}.unpatched" "${patch}"
        RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(failed)
        message(FATAL_ERROR "cmake/juce-patches/${patch_file} does not apply to ${original}:\n${out}")
    endif()
    # Written only when it changed, so that configuring again rebuilds nothing.
    file(COPY_FILE "${copy}.patched" "${copy}" ONLY_IF_DIFFERENT)
endfunction()

trellix_patch_juce_file(juce_audio_plugin_client/utility/juce_LinuxMessageThread.h lv2-message-thread-sleeps.patch)
trellix_patch_juce_file(juce_audio_processors/utilities/juce_FlagCache.h lv2-changed-parameter-flags.patch)
target_include_directories(Trellix_LV2 BEFORE PRIVATE "${TRELLIX_PATCHED_JUCE_DIR}")

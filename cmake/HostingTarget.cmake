# What a program that hosts the built plug-in binaries needs (the hosting tests, the
# per-period benchmark): the framework's VST3 and LV2 hosting on, the parts it never uses off,
# the modules it hosts with, and the fst headers for the VST2 binary.
function(trellix_set_up_hosting_program target)
    target_compile_definitions(${target} PRIVATE
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
        JUCE_STANDALONE_APPLICATION=1
        JUCE_PLUGINHOST_VST3=1
        JUCE_PLUGINHOST_LV2=1
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_MODAL_LOOPS_PERMITTED=0)
    target_link_libraries(${target} PRIVATE
        juce::juce_audio_processors
        juce::juce_audio_utils
        juce::juce_recommended_config_flags
        ${CMAKE_DL_LIBS})
    # Debian's JUCE decodes images with the system's libpng and libjpeg; its plug-in and app
    # targets link them through this helper target, plain executables must do it themselves.
    if(TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
        target_link_libraries(${target} PRIVATE juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    endif()
    target_include_directories(${target} SYSTEM PRIVATE "${TRELLIX_VST2_SHIM}")
endfunction()

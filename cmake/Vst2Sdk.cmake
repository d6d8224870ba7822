# JUCE's VST2 wrapper includes "pluginterfaces/vst2.x/aeffect(x).h" from an SDK folder.
# Debian's fst-dev provides free headers at that path; a link in the build tree keeps
# /usr/include itself out of the include path (adding it breaks libstdc++'s include_next).
set(TRELLIX_VST2_SHIM "${CMAKE_BINARY_DIR}/vst2sdk")
if(NOT EXISTS "/usr/include/pluginterfaces/vst2.x/aeffectx.h")
    message(FATAL_ERROR "VST2 interface headers not found: install the Debian package fst-dev")
endif()
file(MAKE_DIRECTORY "${TRELLIX_VST2_SHIM}")
if(NOT EXISTS "${TRELLIX_VST2_SHIM}/pluginterfaces")
    file(CREATE_LINK "/usr/include/pluginterfaces" "${TRELLIX_VST2_SHIM}/pluginterfaces" SYMBOLIC)
endif()
juce_set_vst2_sdk_path("${TRELLIX_VST2_SHIM}")

# Lets a static library of ours include JUCE module headers without compiling the
# modules itself; the final binary (plug-in or test) links the module sources once.
add_library(trellix_juce_headers INTERFACE)
get_target_property(_juce_core_path juce::juce_core INTERFACE_JUCE_MODULE_PATH)
target_include_directories(trellix_juce_headers SYSTEM INTERFACE "${_juce_core_path}")
target_compile_definitions(trellix_juce_headers INTERFACE
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_MODULE_AVAILABLE_juce_core=1
    JUCE_MODULE_AVAILABLE_juce_audio_basics=1
    # The same debug/release markers JUCE's module targets carry: JUCE refuses to link a
    # Debug binary whose objects disagree about them.
    $<IF:$<CONFIG:DEBUG>,DEBUG=1 _DEBUG=1,NDEBUG=1 _NDEBUG=1>)

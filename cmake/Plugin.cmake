# The plug-in: one shared-code static library (target Trellix) plus one wrapper per format.
juce_add_plugin(Trellix
    PRODUCT_NAME "Trellix_free"
    COMPANY_NAME "Quorvane"
    COMPANY_WEBSITE "https://quorvane.example"
    VERSION ${PROJECT_VERSION}
    BUNDLE_ID "com.quorvane.trellixfree"
    PLUGIN_MANUFACTURER_CODE Qvnd
    PLUGIN_CODE Qv15
    FORMATS VST3 LV2 VST Standalone
    IS_SYNTH TRUE
    IS_MIDI_EFFECT FALSE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT TRUE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Instrument Synth
    VST2_CATEGORY kPlugCategSynth
    LV2URI "https://quorvane.example/plugins/trellix_free"
    COPY_PLUGIN_AFTER_BUILD FALSE)

file(GLOB_RECURSE TRELLIX_PLUGIN_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/src/plugin/*.cpp"
    "${CMAKE_SOURCE_DIR}/src/presets/*.cpp"
    "${CMAKE_SOURCE_DIR}/src/export/*.cpp"
    "${CMAKE_SOURCE_DIR}/src/editor/*.cpp"
    "${CMAKE_SOURCE_DIR}/src/panels/*.cpp"
    "${CMAKE_SOURCE_DIR}/src/lookandfeel/*.cpp")
target_sources(Trellix PRIVATE ${TRELLIX_PLUGIN_SOURCES})
target_include_directories(Trellix PUBLIC "${CMAKE_SOURCE_DIR}/src")

# Module settings are PUBLIC so tests that link the shared code compile with the same
# configuration. Debian's JUCE ignores the LV2URI option, so the URI is defined here too.
target_compile_definitions(Trellix PUBLIC
    JucePlugin_LV2URI="https://quorvane.example/plugins/trellix_free"
    TRELLIX_VERSION="${PROJECT_VERSION}"
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_USE_LAME_AUDIO_FORMAT=0
    JUCE_USE_WINDOWS_MEDIA_FORMAT=0
    JUCE_VST3_EMULATE_MIDI_CC_WITH_PARAMETERS=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1)

# JUCE's module sources are compiled into this library only; everything else links it
# through trellix_plugin_api, which carries the same include paths and definitions.
target_link_libraries(Trellix
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_processors
        juce::juce_gui_extra
    PUBLIC
        trellix_engine
        juce::juce_recommended_config_flags)
trellix_warn_on_sources(${TRELLIX_PLUGIN_SOURCES})

if(TARGET trellix_resources)
    target_link_libraries(Trellix PRIVATE trellix_resources)
endif()

add_library(trellix_plugin_api INTERFACE)
target_link_libraries(trellix_plugin_api INTERFACE Trellix)
target_include_directories(trellix_plugin_api INTERFACE $<TARGET_PROPERTY:Trellix,INCLUDE_DIRECTORIES>)
target_compile_definitions(trellix_plugin_api INTERFACE $<TARGET_PROPERTY:Trellix,COMPILE_DEFINITIONS>)

# JUCE writes the LV2 scale points of stepped parameters as 0..1 positions, while LV2 hosts
# send values in the parameter's range: a small tool rewrites them after JUCE's helper has
# written dsp.ttl (POST_BUILD commands run in the order they were added).
add_executable(fix_lv2_scale_points "${CMAKE_SOURCE_DIR}/tools/lv2/FixLv2ScalePoints.cpp")
trellix_warn_on_sources("${CMAKE_SOURCE_DIR}/tools/lv2/FixLv2ScalePoints.cpp")
add_dependencies(Trellix_LV2 fix_lv2_scale_points)
add_custom_command(TARGET Trellix_LV2 POST_BUILD
    COMMAND fix_lv2_scale_points "$<TARGET_FILE_DIR:Trellix_LV2>/dsp.ttl"
    VERBATIM)

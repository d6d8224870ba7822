# The Standalone program's own parts (src/standalone): its transport, the preview voice,
# the JACK device with its MIDI port, the MIDI device output and the window with the
# transport strip. They form a static library that only the Standalone target (and the
# tests and benchmarks) link; the plug-in formats carry none of it.
#
# libjack is loaded when the program runs (src/standalone/JackLibrary), never linked: the
# program starts on a machine without it, and no build needs the JACK headers.
file(GLOB TRELLIX_STANDALONE_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/standalone/*.cpp")
add_library(trellix_standalone STATIC ${TRELLIX_STANDALONE_SOURCES})
# Private: its users bring the plug-in code themselves (the Standalone target compiles
# JUCE's wrapper with settings of its own, which the shared code's must not override).
target_link_libraries(trellix_standalone PUBLIC ${CMAKE_DL_LIBS} PRIVATE trellix_plugin_api trellix_warnings)
target_include_directories(trellix_standalone PUBLIC "${CMAKE_SOURCE_DIR}/src")

# JUCE's stock Standalone application is replaced by the program's own.
set(TRELLIX_STANDALONE_APP "${CMAKE_SOURCE_DIR}/src/standalone/app/StandaloneApp.cpp")
target_sources(Trellix_Standalone PRIVATE "${TRELLIX_STANDALONE_APP}")
trellix_warn_on_sources("${TRELLIX_STANDALONE_APP}")
target_compile_definitions(Trellix_Standalone PRIVATE JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP=1)
target_link_libraries(Trellix_Standalone PRIVATE trellix_standalone)

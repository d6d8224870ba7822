# The typefaces and the undo/redo icon, compiled into the plug-in as the static library
# trellix_resources (namespace TrellixBinaryData). The font files are made by
# tools/make_resources.py and committed, so building needs no font package.
set(TRELLIX_RESOURCE_FILES
    "${CMAKE_CURRENT_SOURCE_DIR}/resources/fonts/Roboto-Bold.ttf"
    "${CMAKE_CURRENT_SOURCE_DIR}/resources/fonts/Roboto-Medium.ttf"
    "${CMAKE_CURRENT_SOURCE_DIR}/resources/fonts/Roboto-Regular.ttf"
    "${CMAKE_CURRENT_SOURCE_DIR}/resources/fonts/Roboto-BoldItalic.ttf"
    "${CMAKE_CURRENT_SOURCE_DIR}/resources/fonts/DSEG7Classic-Bold.ttf"
    "${CMAKE_CURRENT_SOURCE_DIR}/resources/fonts/DSEG14ClassicMini-Regular.ttf"
    "${CMAKE_CURRENT_SOURCE_DIR}/resources/fonts/LeagueSpartan-Bold.ttf"
    "${CMAKE_CURRENT_SOURCE_DIR}/resources/fonts/TrellixArrows.ttf"
    "${CMAKE_CURRENT_SOURCE_DIR}/resources/fonts/TrellixArrows2.ttf"
    "${CMAKE_CURRENT_SOURCE_DIR}/resources/fonts/TrellixArrows3.ttf"
    "${CMAKE_CURRENT_SOURCE_DIR}/resources/icons/UndoRedoArrow.path")

juce_add_binary_data(trellix_resources
    NAMESPACE TrellixBinaryData
    HEADER_NAME TrellixBinaryData.h
    SOURCES ${TRELLIX_RESOURCE_FILES})

# Keep the data symbols inside the plug-in binaries.
set_target_properties(trellix_resources PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

# JUCE's generation step only depends on the list of files; make it depend on their
# contents too, so an edited font is embedded again.
add_custom_command(
    OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_trellix_resources/JuceLibraryCode/BinaryData1.cpp"
    APPEND
    DEPENDS ${TRELLIX_RESOURCE_FILES})

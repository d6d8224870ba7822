# -Wall -Wextra for our own code. Targets that also compile JUCE's module sources (the
# plug-in, programs with their own JUCE build) get them per source file instead, so
# JUCE's sources are left as their authors ship them.
add_library(trellix_warnings INTERFACE)
target_compile_options(trellix_warnings INTERFACE -Wall -Wextra)

function(trellix_warn_on_sources)
    set_source_files_properties(${ARGN} DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" PROPERTIES COMPILE_OPTIONS "-Wall;-Wextra")
endfunction()

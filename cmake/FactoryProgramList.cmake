# The host's program list, resources/factory-programs.txt: one factory preset a line, by its
# path under resources/presets ('#' lines are comments). A program's number is stored in the
# host's projects, so a preset missing from the build must not quietly shift every later
# number: a line that names no preset, a line that comes twice and a preset without a line
# each stop the build here.
#
# trellix_factory_program_list(<list file> <presets: relative paths> <output variable>)
function(trellix_factory_program_list list_file presets out_var)
    file(STRINGS "${list_file}" lines)
    set(programs "")
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        if(line STREQUAL "" OR line MATCHES "^#")
            continue()
        endif()
        if(NOT line IN_LIST presets)
            message(FATAL_ERROR "${list_file}: \"${line}\" names no factory preset. A program keeps its "
                "number for good: bring the preset back rather than remove its line.")
        endif()
        if(line IN_LIST programs)
            message(FATAL_ERROR "${list_file}: \"${line}\" is listed twice.")
        endif()
        list(APPEND programs "${line}")
    endforeach()
    foreach(preset IN LISTS presets)
        if(NOT preset IN_LIST programs)
            message(FATAL_ERROR "The factory preset \"${preset}\" has no program: add its line at the end of ${list_file}.")
        endif()
    endforeach()
    set(${out_var} "${programs}" PARENT_SCOPE)
endfunction()

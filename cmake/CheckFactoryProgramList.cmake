# The program list's check on its own, for the tests:
#   cmake -DLIST_FILE=<list> -DPRESET_FOLDER=<folder of presets> -P CheckFactoryProgramList.cmake
cmake_minimum_required(VERSION 3.22)
include("${CMAKE_CURRENT_LIST_DIR}/FactoryProgramList.cmake")
file(GLOB_RECURSE presets RELATIVE "${PRESET_FOLDER}" "${PRESET_FOLDER}/*.qvpreset")
trellix_factory_program_list("${LIST_FILE}" "${presets}" programs)

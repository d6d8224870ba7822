# What the LV2 bundle says about itself, fixed after the framework's helper has written it
# (POST_BUILD commands run in the order they were added, after the helper's own):
#  - the factory programs become LV2 presets carrying the whole state, in banks named after
#    their categories (presets.ttl, listed in manifest.ttl);
#  - dsp.ttl and ui.ttl lose the statements the LV2 schemas do not allow, so the data
#    validates (tools/lv2/validate-bundle.sh).
add_executable(write_lv2_presets "${CMAKE_SOURCE_DIR}/tools/lv2/WriteLv2Presets.cpp")
target_link_libraries(write_lv2_presets PRIVATE trellix_plugin_api trellix_warnings)
target_include_directories(write_lv2_presets PRIVATE "${CMAKE_SOURCE_DIR}/tests") # support/ScratchHome.h

add_executable(make_lv2_data_valid "${CMAKE_SOURCE_DIR}/tools/lv2/MakeLv2DataValid.cpp")
trellix_warn_on_sources("${CMAKE_SOURCE_DIR}/tools/lv2/MakeLv2DataValid.cpp")

add_dependencies(Trellix_LV2 write_lv2_presets make_lv2_data_valid)
add_custom_command(TARGET Trellix_LV2 POST_BUILD
    COMMAND write_lv2_presets "$<TARGET_FILE_DIR:Trellix_LV2>"
    COMMAND make_lv2_data_valid "$<TARGET_FILE_DIR:Trellix_LV2>"
    VERBATIM)
# A changed tool links the bundle again, so that its commands run again.
set_property(TARGET Trellix_LV2 APPEND PROPERTY LINK_DEPENDS
    "$<TARGET_FILE:write_lv2_presets>" "$<TARGET_FILE:make_lv2_data_valid>")

# A folder of the plug-in (one layer, or one part of one: docs/architecture.md)
# as one object library, kelm_<folder>, linked into libkelm.so and into the
# tests.
function(kelm_plugin_subsystem)
  get_filename_component(dir ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(kelm_${dir} OBJECT ${sources} ${ARGN})
  target_link_libraries(kelm_${dir} PUBLIC kelm_host_api)
  set_target_properties(kelm_${dir} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

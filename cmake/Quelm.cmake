# Generated files (headers included across libraries among them) are built
# before any library or program is compiled.
add_custom_target(quelm_generated)

# quelm_library(NAME [GENERATED file...] [DEPENDS target...])
#
# Makes the static library quelm_NAME of every .cc file of the calling
# directory, plus the GENERATED sources produced in the build tree.  The
# project root and the build root are on the include path, so headers are
# named by directory: #include "core/toplev.h".
function(quelm_library name)
  cmake_parse_arguments(ARG "" "" "GENERATED;DEPENDS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cc)
  set(target quelm_${name})
  if(srcs OR ARG_GENERATED)
    add_library(${target} STATIC ${srcs} ${ARG_GENERATED})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
    if(ARG_DEPENDS)
      add_dependencies(${target} ${ARG_DEPENDS})
    endif()
    if(ARG_GENERATED)
      add_custom_target(${target}_generated DEPENDS ${ARG_GENERATED})
      add_dependencies(quelm_generated ${target}_generated)
    endif()
    add_dependencies(${target} quelm_generated)
    set_property(GLOBAL APPEND PROPERTY QUELM_LIBRARIES ${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  endif()
endfunction()

# quelm_link_all(TARGET): links TARGET against every library of the
# project as one group, since the subsystems call one another.
function(quelm_link_all target)
  get_property(libs GLOBAL PROPERTY QUELM_LIBRARIES)
  list(JOIN libs "," group)
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${group}>")
  add_dependencies(${target} quelm_generated)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
endfunction()

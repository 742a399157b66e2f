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
    if(QUELM_LTO)
      # The programs' copy, optimised again when they are linked.
      add_library(${target}_lto STATIC ${srcs} ${ARG_GENERATED})
      target_compile_options(${target}_lto PRIVATE -flto=thin)
      target_include_directories(${target}_lto PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
      add_dependencies(${target}_lto quelm_generated)
      set_property(GLOBAL APPEND PROPERTY QUELM_LTO_LIBRARIES ${target}_lto)
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  endif()
endfunction()

# quelm_link_all(TARGET): links TARGET against every library of the
# project as one group, since the subsystems call one another.
function(quelm_link_all target)
  get_property(libs GLOBAL PROPERTY QUELM_LIBRARIES)
  quelm_link_group(${target} "${libs}")
endfunction()

# quelm_link_program(TARGET [LIBRARY...]): links one of the two programs
# against the named libraries (quelm_cpp ...), or every library when none
# is named.  With QUELM_LTO it takes their link-time copies and is optimised
# as a whole when linked; the unit tests keep the plain libraries, so that
# only the programs pay for it.
function(quelm_link_program target)
  if(ARGN)
    set(libs ${ARGN})
  else()
    get_property(libs GLOBAL PROPERTY QUELM_LIBRARIES)
  endif()
  if(QUELM_LTO)
    list(TRANSFORM libs APPEND _lto)
    target_compile_options(${target} PRIVATE -flto=thin)
    target_link_options(${target} PRIVATE -flto=thin -fuse-ld=lld
      "-Wl,--thinlto-cache-dir=${PROJECT_BINARY_DIR}/lto-cache")
  endif()
  quelm_link_group(${target} "${libs}")
endfunction()

function(quelm_link_group target libs)
  list(JOIN libs "," group)
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${group}>")
  add_dependencies(${target} quelm_generated)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
endfunction()

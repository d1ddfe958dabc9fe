# The maker's kit: the libraries of src/runtime, src/render, src/platform, src/host,
# src/hostkit and src/gamekit, which a game links as facepaint-kit::<name>. In this tree the
# names are aliases of the targets; installed (cmake/KitInstall.cmake) they are what
# find_package(facepaint-kit) brings. The version follows semantic versioning: the major
# number changes when a game built on the kit must change, the minor when the kit gains
# something, the patch for fixes (CHANGELOG.md).
set(FP_KIT_VERSION 0.1.0)

include(${CMAKE_CURRENT_LIST_DIR}/GameIdentity.cmake)

# Makes `target` the kit library `name`: its package name, its archive
# libfacepaint-kit-<name>.a, and its headers (the .hpp files of `dirs` under src/, less
# the folders in `except`) for installing.
function(fp_kit_library target name dirs except)
  add_library(facepaint-kit::${name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    set_target_properties(${target} PROPERTIES OUTPUT_NAME facepaint-kit-${name})
  endif()
  target_include_directories(${target} INTERFACE $<INSTALL_INTERFACE:include/facepaint-kit>)
  set_property(GLOBAL APPEND PROPERTY FP_KIT_TARGETS ${target})
  foreach(dir IN LISTS dirs)
    set_property(GLOBAL APPEND PROPERTY FP_KIT_HEADER_DIRS ${dir})
  endforeach()
  foreach(dir IN LISTS except)
    set_property(GLOBAL APPEND PROPERTY FP_KIT_HEADER_EXCEPT ${dir})
  endforeach()
endfunction()

# Outside header-only libraries the kit's headers include: installed as part of the
# kit's targets, pointing where they were found.
function(fp_kit_outside_headers target name)
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  set_property(GLOBAL APPEND PROPERTY FP_KIT_TARGETS ${target})
endfunction()

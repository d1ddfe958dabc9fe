# Installing the maker's kit (cmake/Kit.cmake) for a second game to build on:
#
#   cmake --install build --component facepaint-kit --prefix PREFIX     = make install-kit
#
# puts the headers in PREFIX/include/facepaint-kit, the libraries in PREFIX/lib, the CMake
# package in PREFIX/lib/cmake/facepaint-kit (find_package(facepaint-kit)) and
# PREFIX/lib/pkgconfig/facepaint-kit.pc. None of it is part of the game's own install or
# its Debian package (EXCLUDE_FROM_ALL).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(fp_kit_component COMPONENT facepaint-kit EXCLUDE_FROM_ALL)
set(fp_kit_cmakedir ${CMAKE_INSTALL_LIBDIR}/cmake/facepaint-kit)

# The outside libraries the kit's targets name: pkg-config modules by the prefix the
# targets use (PkgConfig::<prefix>), then CMake packages.
set(FP_KIT_PKG_MODULES
  "SDL2|sdl2" "ALSA|alsa" "CAIRO|cairo" "RSVG|librsvg-2.0" "PANGO|pangocairo" "DEFLATE|zlib"
  "SQLITE|sqlite3" "SODIUM|libsodium" "PICTURES|libpng libjpeg" "GIO|gio-2.0")
set(FP_KIT_PACKAGES nlohmann_json CLI11 Threads)

get_property(fp_kit_targets GLOBAL PROPERTY FP_KIT_TARGETS)
# A kit built with a sanitizer calls its runtime: a game linking the installed kit is built
# with it too (in this tree every target already is).
if(FP_SANITIZER_FLAGS)
  foreach(target IN LISTS fp_kit_targets)
    target_compile_options(${target} INTERFACE "$<INSTALL_INTERFACE:${FP_SANITIZER_FLAGS}>")
    target_link_options(${target} INTERFACE "$<INSTALL_INTERFACE:${FP_SANITIZER_FLAGS}>")
  endforeach()
endif()
list(JOIN FP_SANITIZER_FLAGS " " FP_KIT_PC_SANITIZER_FLAGS)
if(FP_KIT_PC_SANITIZER_FLAGS)
  string(PREPEND FP_KIT_PC_SANITIZER_FLAGS " ")
endif()
install(TARGETS ${fp_kit_targets} EXPORT facepaint-kit-targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} ${fp_kit_component})
install(EXPORT facepaint-kit-targets NAMESPACE facepaint-kit::
  DESTINATION ${fp_kit_cmakedir} ${fp_kit_component})

# Headers keep their paths under src/ ("runtime/Sprite.hpp").
get_property(fp_kit_header_dirs GLOBAL PROPERTY FP_KIT_HEADER_DIRS)
get_property(fp_kit_header_except GLOBAL PROPERTY FP_KIT_HEADER_EXCEPT)
list(REMOVE_DUPLICATES fp_kit_header_dirs)
foreach(dir IN LISTS fp_kit_header_dirs)
  get_filename_component(parent ${dir} DIRECTORY)
  set(excluded "")
  foreach(except IN LISTS fp_kit_header_except)
    if(except MATCHES "^${dir}/")
      string(REGEX REPLACE "^${dir}/" "" inner ${except})
      list(APPEND excluded PATTERN ${inner} EXCLUDE)
    endif()
  endforeach()
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/src/${dir}
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/facepaint-kit/${parent}
    ${fp_kit_component} FILES_MATCHING PATTERN "*.hpp" ${excluded})
endforeach()

set(fp_kit_find_modules "")
set(fp_kit_pc_requires "")
foreach(entry IN LISTS FP_KIT_PKG_MODULES)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 prefix)
  list(GET parts 1 modules)
  string(APPEND fp_kit_find_modules
    "pkg_check_modules(${prefix} REQUIRED QUIET IMPORTED_TARGET ${modules})\n")
  string(REPLACE " " ", " modules_listed "${modules}")
  list(APPEND fp_kit_pc_requires ${modules_listed})
endforeach()
set(fp_kit_find_packages "")
foreach(package IN LISTS FP_KIT_PACKAGES)
  string(APPEND fp_kit_find_packages "find_dependency(${package})\n")
endforeach()
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/facepaint-kit-config.cmake.in
  ${CMAKE_BINARY_DIR}/kit/facepaint-kit-config.cmake INSTALL_DESTINATION ${fp_kit_cmakedir})
# Before 1.0.0 a minor step may change what a game must do; after it, only a major one.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/kit/facepaint-kit-config-version.cmake
  VERSION ${FP_KIT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/kit/facepaint-kit-config.cmake
  ${CMAKE_BINARY_DIR}/kit/facepaint-kit-config-version.cmake
  ${CMAKE_CURRENT_LIST_DIR}/GameIdentity.cmake
  DESTINATION ${fp_kit_cmakedir} ${fp_kit_component})

# pkg-config: the libraries in link order (a user before what it uses).
list(JOIN fp_kit_pc_requires ", " FP_KIT_PC_REQUIRES)
# The folders of the outside header-only libraries, unless the compiler looks there anyway.
set(FP_KIT_PC_OUTSIDE_CFLAGS "")
foreach(target fp_tweeny fp_curl_headers)
  get_target_property(folders ${target} INTERFACE_INCLUDE_DIRECTORIES)
  foreach(folder IN LISTS folders)
    if(NOT folder IN_LIST CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
      string(APPEND FP_KIT_PC_OUTSIDE_CFLAGS " -isystem ${folder}")
    endif()
  endforeach()
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/facepaint-kit.pc.in ${CMAKE_BINARY_DIR}/kit/facepaint-kit.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/kit/facepaint-kit.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig ${fp_kit_component})
install(FILES ${CMAKE_SOURCE_DIR}/CHANGELOG.md
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/facepaint-kit ${fp_kit_component})

# The kit's libraries, built; then installed into PREFIX (make install-kit).
add_custom_target(kit DEPENDS ${fp_kit_targets})
add_dependencies(test_programs kit)

# The example game, built from the installed kit with nothing else of this tree, passes its
# own end-to-end test.
add_test(NAME examples/star_jar_builds_on_the_installed_kit_and_plays
  COMMAND ${CMAKE_COMMAND} -DKIT_BUILD=${CMAKE_BINARY_DIR}
          -DEXAMPLE=${CMAKE_SOURCE_DIR}/examples/star-jar -DWORK=${CMAKE_BINARY_DIR}/examples/star-jar
          -P ${CMAKE_SOURCE_DIR}/examples/build-on-installed-kit.cmake)
set_tests_properties(examples/star_jar_builds_on_the_installed_kit_and_plays PROPERTIES TIMEOUT 300)

# Installing the game like a desktop application, and its Debian package.
#
#   cmake --install build --prefix PREFIX     (DESTDIR honoured)   = make install PREFIX=...
#   cpack -G DEB                                (in build/)          = make deb
#
# PREFIX/bin/facepaint finds PREFIX/share/facepaint beside its own folder at run time
# (src/platform/BuiltInAssets), so the two folder names below are fixed; the second is the
# program's name in the application descriptor (cmake/GameIdentity.cmake).
set(FP_BINDIR bin)
set(FP_ASSETSDIR share/${FP_GAME_PROGRAM})

# Installing and packaging need only what they install, which `make install` and `make deb`
# build first; not every test and benchmark.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The application's identity comes from its descriptor: the reverse-DNS id names the desktop
# entry, the icon and the metainfo.
file(READ ${CMAKE_SOURCE_DIR}/assets/application.xml fp_descriptor)
foreach(field id name versionNumber)
  if(NOT fp_descriptor MATCHES "<${field}>([^<]+)</${field}>")
    message(FATAL_ERROR "assets/application.xml has no <${field}>")
  endif()
  set(fp_app_${field} "${CMAKE_MATCH_1}")
endforeach()
set(FP_APP_ID ${fp_app_id})
set(FP_APP_NAME ${fp_app_name})
set(FP_APP_VERSION ${fp_app_versionNumber})

set(fp_packaging ${CMAKE_SOURCE_DIR}/packaging)
set(fp_desktop ${FP_APP_ID}.desktop)
set(fp_metainfo ${FP_APP_ID}.metainfo.xml)

install(TARGETS facepaint RUNTIME DESTINATION ${FP_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${FP_ASSETSDIR}
  PATTERN README.md EXCLUDE PATTERN palette.json EXCLUDE)

# The desktop entry starts the installed binary by its full path, quoted (a ~/.local/bin may
# not be on the menu's PATH), so it is written at install time, when the prefix is known.
# Build-tree copies with the configured prefix are what the validators check.
set(FP_PROGRAM_DIR ${CMAKE_INSTALL_PREFIX}/${FP_BINDIR})
configure_file(${fp_packaging}/facepaint.desktop.in ${CMAKE_BINARY_DIR}/packaging/${fp_desktop} @ONLY)
configure_file(${fp_packaging}/facepaint.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/${fp_metainfo} @ONLY)
install(CODE "
  set(FP_APP_ID \"${FP_APP_ID}\")
  set(FP_APP_NAME \"${FP_APP_NAME}\")
  set(FP_PROGRAM_DIR \"\${CMAKE_INSTALL_PREFIX}/${FP_BINDIR}\")
  set(entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/${fp_desktop}\")
  message(STATUS \"Installing: \${entry}\")
  configure_file(\"${fp_packaging}/facepaint.desktop.in\" \"\${entry}\" @ONLY)
")
install(FILES ${CMAKE_BINARY_DIR}/packaging/${fp_metainfo} DESTINATION share/metainfo)
# The licence, in the machine-readable form Debian reads.
install(FILES ${fp_packaging}/debian/copyright DESTINATION share/doc/facepaint)
install(FILES ${CMAKE_SOURCE_DIR}/assets/art/promo/shortcut_icon.svg
  DESTINATION share/icons/hicolor/scalable/apps RENAME ${FP_APP_ID}.svg)
install(FILES ${fp_packaging}/icons/icon-256.png
  DESTINATION share/icons/hicolor/256x256/apps RENAME ${FP_APP_ID}.png)
# Man pages are installed compressed, as Debian's policy asks of packages.
file(ARCHIVE_CREATE OUTPUT ${CMAKE_BINARY_DIR}/packaging/facepaint.6.gz
  PATHS ${fp_packaging}/facepaint.6 FORMAT raw COMPRESSION GZip)
install(FILES ${CMAKE_BINARY_DIR}/packaging/facepaint.6.gz DESTINATION share/man/man6)

# The Debian package: the same install rules under /usr; its dependencies are the packages
# of the shared libraries the binary links (dpkg-shlibdeps), the ones it opens when first
# needed (which dpkg-shlibdeps cannot see), and the font the artwork's text is drawn in.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME facepaint)
set(CPACK_PACKAGE_VERSION ${FP_APP_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "face-painting game for young children")
set(CPACK_PACKAGE_DESCRIPTION "A child traces a face dot to dot, then paints it with five brushes.")
set(CPACK_PACKAGE_CONTACT "The Face Paint makers <makers@facepaint-games.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4, libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.facepaint-games.example/)
include(CPack)

# The files a menu, a software centre and man read, checked by their own validators.
add_test(NAME packaging/desktop_entry_is_valid
  COMMAND desktop-file-validate ${CMAKE_BINARY_DIR}/packaging/${fp_desktop})
add_test(NAME packaging/metainfo_is_valid
  COMMAND appstreamcli validate --no-net --strict ${CMAKE_BINARY_DIR}/packaging/${fp_metainfo})
add_test(NAME packaging/man_page_is_valid
  COMMAND sh -c "out=$(groff -man -ww -z \"$1\" 2>&1) && [ -z \"$out\" ] || { echo \"$out\"; exit 1; }"
          sh ${fp_packaging}/facepaint.6)

# The installed game and the package, played through the automation protocol (tests/e2e).
target_compile_definitions(test_e2e PRIVATE
  FP_BUILD_DIR="${CMAKE_BINARY_DIR}" FP_CMAKE="${CMAKE_COMMAND}" FP_CPACK="${CMAKE_CPACK_COMMAND}")

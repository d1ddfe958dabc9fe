# Installing the game like a desktop application, and its Debian package.
#
#   cmake --install build --prefix PREFIX     (DESTDIR honoured)   = make install PREFIX=...
#   cpack -G DEB                                (in build/)          = make deb
#
# PREFIX/bin/facepaint finds PREFIX/share/facepaint beside its own folder at run time
# (src/platform/BuiltInAssets), so the folder names below are fixed; the assets' folder is
# the program's name in the application descriptor (cmake/GameIdentity.cmake). The Debian
# package puts the program and its menu entry in games/ instead, as Debian's policy asks of
# games: the `debian` component, which only the package installs, in place of the `program` one.
set(FP_ASSETSDIR share/${FP_GAME_PROGRAM})
set(FP_DOCDIR share/doc/facepaint)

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
# What --version prints, from the same descriptor as the package's version.
target_compile_definitions(facepaint PRIVATE "FP_GAME_VERSION=\"${FP_APP_VERSION}\"")

set(fp_packaging ${CMAKE_SOURCE_DIR}/packaging)
set(fp_desktop ${FP_APP_ID}.desktop)
set(fp_metainfo ${FP_APP_ID}.metainfo.xml)

install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${FP_ASSETSDIR}
  PATTERN README.md EXCLUDE PATTERN palette.json EXCLUDE)

# The desktop entry starts the installed binary by its full path, quoted (a ~/.local/bin may
# not be on the menu's PATH), so it is written at install time, when the prefix is known.
# Build-tree copies with the configured prefix are what the validators check.
set(FP_PROGRAM_DIR ${CMAKE_INSTALL_PREFIX}/bin)
configure_file(${FP_DESKTOP_TEMPLATE} ${CMAKE_BINARY_DIR}/packaging/${fp_desktop} @ONLY)
configure_file(${FP_METAINFO_TEMPLATE} ${CMAKE_BINARY_DIR}/packaging/${fp_metainfo} @ONLY)
foreach(bindir bin games)
  if(bindir STREQUAL bin)
    set(fp_component COMPONENT program)
  else()
    set(fp_component COMPONENT debian EXCLUDE_FROM_ALL)
  endif()
  install(TARGETS facepaint RUNTIME DESTINATION ${bindir} ${fp_component})
  # A stripped binary carries no compiler notes either, as Debian's own strip leaves it.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${bindir}/$<TARGET_FILE_NAME:facepaint>\" COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set(FP_APP_ID \"${FP_APP_ID}\")
    set(FP_APP_NAME \"${FP_APP_NAME}\")
    set(FP_PROGRAM_DIR \"\${CMAKE_INSTALL_PREFIX}/${bindir}\")
    set(entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/${fp_desktop}\")
    message(STATUS \"Installing: \${entry}\")
    configure_file(\"${FP_DESKTOP_TEMPLATE}\" \"\${entry}\" @ONLY)
  " ${fp_component})
endforeach()
# The settings a family or a school changes, read over the shipped ones: a conffile of the
# package, which an upgrade leaves as they made it. Only the package puts it in /etc.
install(FILES ${fp_packaging}/debian/settings.json DESTINATION /etc/${FP_GAME_PROGRAM}
  COMPONENT debian EXCLUDE_FROM_ALL)
file(WRITE ${CMAKE_BINARY_DIR}/packaging/conffiles "/etc/${FP_GAME_PROGRAM}/settings.json\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/packaging/conffiles)
# What lintian says of the package that is not so, each with its reason.
install(FILES ${fp_packaging}/debian/lintian-overrides DESTINATION share/lintian/overrides
  RENAME facepaint COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${fp_metainfo} DESTINATION share/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/assets/art/promo/shortcut_icon.svg
  DESTINATION share/icons/hicolor/scalable/apps RENAME ${FP_APP_ID}.svg)
install(FILES ${fp_packaging}/icons/icon-256.png
  DESTINATION share/icons/hicolor/256x256/apps RENAME ${FP_APP_ID}.png)

# The man page and the changelog are installed compressed as Debian's policy asks: gzip -9
# with no name or time in the header, so two builds of one commit give the same bytes.
foreach(doc facepaint.6 debian/changelog)
  get_filename_component(name ${doc} NAME)
  execute_process(COMMAND gzip -9n -c ${fp_packaging}/${doc}
    OUTPUT_FILE ${CMAKE_BINARY_DIR}/packaging/${name}.gz COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${fp_packaging}/${doc})
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/packaging/facepaint.6.gz DESTINATION share/man/man6)
# The licence, in the machine-readable form Debian reads, and what changed in each version.
install(FILES ${fp_packaging}/debian/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${FP_DOCDIR})

# The Debian package: the same install rules under /usr, the program in /usr/games. Its
# dependencies are the packages of the shared libraries the binary links (dpkg-shlibdeps),
# the font the artwork's text is drawn in, and xdg-open, through which links open. libcurl
# (promotions) and SDL2_mixer (sound) are opened when first needed and the game plays on
# without them, so they are only recommended; the HTTP client needs curl 7.85 or later.
execute_process(COMMAND dpkg-parsechangelog -l ${fp_packaging}/debian/changelog -SVersion
  OUTPUT_VARIABLE fp_deb_version OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT fp_deb_version STREQUAL FP_APP_VERSION)
  message(FATAL_ERROR "packaging/debian/changelog's newest entry is '${fp_deb_version}', "
    "assets/application.xml says ${FP_APP_VERSION}")
endif()
# Every time in the package is the newest changelog entry's (cpack reads it from the
# environment; see packaging/CPackProject.cmake).
execute_process(COMMAND dpkg-parsechangelog -l ${fp_packaging}/debian/changelog -STimestamp
  OUTPUT_VARIABLE FP_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${fp_packaging}/CPackProject.cmake.in ${CMAKE_BINARY_DIR}/CPackProject.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackProject.cmake)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME facepaint)
set(CPACK_PACKAGE_VERSION ${FP_APP_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "face-painting game for young children")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${fp_packaging}/debian/description)
set(CPACK_PACKAGE_CONTACT "The facepaint developers <makers@facepaint-games.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, xdg-utils")
# A font with the simplified Chinese translation's glyphs, which DejaVu lacks.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "libcurl4 (>= 7.85.0), libsdl2-mixer-2.0-0, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.facepaint-games.example/)
include(CPack)

# The files a menu, a software centre and man read, checked by their own validators.
add_test(NAME packaging/desktop_entry_is_valid
  COMMAND desktop-file-validate ${CMAKE_BINARY_DIR}/packaging/${fp_desktop})
add_test(NAME packaging/metainfo_is_valid
  COMMAND appstreamcli validate --no-net --strict ${CMAKE_BINARY_DIR}/packaging/${fp_metainfo})
add_test(NAME packaging/man_page_names_every_option
  COMMAND ${CMAKE_SOURCE_DIR}/tools/check-man-page $<TARGET_FILE:facepaint> ${fp_packaging}/facepaint.6)
add_test(NAME packaging/man_page_is_valid
  COMMAND sh -c "out=$(groff -man -ww -z \"$1\" 2>&1) && [ -z \"$out\" ] || { echo \"$out\"; exit 1; }"
          sh ${fp_packaging}/facepaint.6)

# The installed game and the package, played through the automation protocol (tests/e2e).
target_compile_definitions(test_e2e PRIVATE
  FP_BUILD_DIR="${CMAKE_BINARY_DIR}" FP_CMAKE="${CMAKE_COMMAND}" FP_CPACK="${CMAKE_CPACK_COMMAND}")

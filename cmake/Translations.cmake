# The translations (po/, made and merged by tools/update-translations): each language's PO
# file becomes the catalogue the game reads, build/locale/LL/LC_MESSAGES/facepaint.mo, which
# the program finds beside itself in the build folder and in share/locale installed
# (src/platform/BuiltInAssets); the menu entry and the metainfo get every language's words.
# Made when CMake runs, like the compressed man page, and again when a PO file changes.
find_program(FP_MSGFMT msgfmt REQUIRED)
set(fp_po ${CMAKE_SOURCE_DIR}/po)
file(STRINGS ${fp_po}/LINGUAS FP_LANGUAGES REGEX "^[a-zA-Z_@]+$")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${fp_po}/LINGUAS)
foreach(language IN LISTS FP_LANGUAGES)
  set(catalogue ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/${FP_GAME_PROGRAM}.mo)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES)
  execute_process(COMMAND ${FP_MSGFMT} --check -o ${catalogue} ${fp_po}/${language}.po
    COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${fp_po}/${language}.po)
endforeach()

# The templates of the menu entry and the metainfo with every language's words in them, for
# cmake/Install.cmake to fill in.
set(FP_DESKTOP_TEMPLATE ${CMAKE_BINARY_DIR}/packaging/facepaint.desktop.in)
set(FP_METAINFO_TEMPLATE ${CMAKE_BINARY_DIR}/packaging/facepaint.metainfo.xml.in)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)  # msgfmt makes no folders, and a new build has none
execute_process(COMMAND ${FP_MSGFMT} --desktop -d ${fp_po} --keyword= --keyword=GenericName
    --keyword=Comment --keyword=Keywords --template=${CMAKE_SOURCE_DIR}/packaging/facepaint.desktop.in
    -o ${FP_DESKTOP_TEMPLATE}
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${FP_MSGFMT} --xml -d ${fp_po}
    --template=${CMAKE_SOURCE_DIR}/packaging/facepaint.metainfo.xml.in -o ${FP_METAINFO_TEMPLATE}
  COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/packaging/facepaint.desktop.in ${CMAKE_SOURCE_DIR}/packaging/facepaint.metainfo.xml.in)

install(DIRECTORY ${CMAKE_BINARY_DIR}/locale/ DESTINATION share/locale)

# The template holds every text the sources mark, and each language's file every text of it.
add_test(NAME translations/template_is_current
  COMMAND ${CMAKE_SOURCE_DIR}/tools/update-translations --check)

# The browser build's targets (included by CMakeLists.txt under cmake/WebToolchain.cmake):
# the same runtime, kit and game libraries as the desktop's, built by emcc.

# Header-only libraries come from Debian's include folder, but emcc must not see that folder
# (its C library headers are the machine's, not Emscripten's): each library's own folder is
# linked into one of ours.
set(FP_WEB_INCLUDE ${CMAKE_BINARY_DIR}/outside-headers)
file(MAKE_DIRECTORY ${FP_WEB_INCLUDE})
foreach(folder nlohmann tweeny)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run tools/install-deps")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${FP_WEB_INCLUDE}/${folder} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${FP_WEB_INCLUDE})
add_library(fp_tweeny INTERFACE)
target_include_directories(fp_tweeny SYSTEM INTERFACE ${FP_WEB_INCLUDE})
add_library(Threads::Threads INTERFACE IMPORTED)  # -pthread is in every compile and link

# Files of a desktop folder that build unchanged in the browser, as full paths.
function(fp_web_sources out)
  set(files "")
  foreach(file IN LISTS ARGN)
    list(APPEND files ${CMAKE_SOURCE_DIR}/src/${file})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
include(cmake/WebPlatformDeps.cmake)

fp_library(fp_runtime DIRS runtime DEPS nlohmann_json::nlohmann_json fp_tweeny)
fp_interface(fp_render_api DIRS render/api DEPS fp_runtime)
fp_interface(fp_platform_api DIRS platform/api DEPS fp_runtime nlohmann_json::nlohmann_json)
fp_library(fp_kit DIRS hostkit gamekit
  DEPS fp_runtime fp_platform_api fp_render_api nlohmann_json::nlohmann_json Threads::Threads)
fp_library(fp_game DIRS app UI stage DEPS fp_kit fp_platform_api fp_runtime)

# The renderer's rules that are not cairo's: the scene, its damage, the backdrop's range, the
# raster steps and what a frame draws; the artwork's symbols read from their timelines and
# checked for the members the code reaches, and installed with a backend's drawings. The
# canvas renderer builds on them.
fp_web_sources(fp_render_rules_sources
  render/Scene.cpp render/DamageTracker.cpp render/FrameRules.cpp render/RasterStepRules.cpp
  render/SymbolLibrary.cpp render/TimelineParser.cpp render/MemberCheck.cpp
  render/ArtworkFile.cpp render/SymbolInstaller.cpp render/ProgressingObject.cpp)
add_library(fp_render_rules STATIC ${fp_render_rules_sources})
target_include_directories(fp_render_rules PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_options(fp_render_rules PRIVATE ${FP_WARNINGS})
target_link_libraries(fp_render_rules PUBLIC fp_runtime fp_render_api nlohmann_json::nlohmann_json)

# What the page's platform reuses of the desktop's, unchanged: the automation protocol, the
# stores over files, the check of web addresses; and the host framework but for its desktop
# parts (the session bus, application entries, the cairo painter), whose place the page's
# take (platform/web/host).
fp_web_sources(fp_host_sources
  host/PayloadJson.cpp host/HostFramework.cpp host/HostLog.cpp host/NotificationStore.cpp
  host/RemoteConfigFile.cpp host/SimulatedAds.cpp host/StorePages.cpp host/ToastQueue.cpp
  host/OverlayLayout.cpp host/OverlayInput.cpp
  platform/web/host/WebNotifier.cpp platform/web/host/WebInstallPrompt.cpp
  platform/web/host/WebSystemParts.cpp)
add_library(fp_host STATIC ${fp_host_sources})
target_include_directories(fp_host PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_options(fp_host PRIVATE ${FP_WARNINGS})
target_link_libraries(fp_host PUBLIC fp_runtime nlohmann_json::nlohmann_json)
fp_web_sources(fp_platform_sources
  platform/WebAddress.cpp platform/HostSettings.cpp
  platform/automation/Server.cpp platform/automation/Request.cpp platform/automation/NodeJson.cpp
  platform/storage/AtomicFile.cpp platform/storage/AtomicWholeFileWriter.cpp
  platform/storage/DamagedFile.cpp platform/storage/FileSharedObject.cpp
  platform/storage/FileSharedObjectStore.cpp platform/storage/StaleTemporaries.cpp
  platform/web/storage/WebMoveWithoutReplacing.cpp
  platform/picture/LimitedPictureDecoder.cpp platform/picture/GifPicture.cpp
  platform/picture/PictureShrinker.cpp platform/web/picture/BrowserPictures.cpp)
add_library(fp_platform STATIC ${fp_platform_sources})
target_include_directories(fp_platform PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_options(fp_platform PRIVATE ${FP_WARNINGS})
target_link_libraries(fp_platform PUBLIC fp_platform_api fp_host fp_runtime nlohmann_json::nlohmann_json)

fp_library(fp_web_platform DIRS platform/web
  EXCEPT platform/web/storage platform/web/picture platform/web/canvas platform/web/host
         platform/web/render
  DEPS ${FP_WEB_PLATFORM_DEPS})
# The page's drawing primitives for the canvas renderer (canvas.js on the page).
fp_library(fp_web_canvas DIRS platform/web/canvas DEPS ${FP_WEB_CANVAS_DEPS})
# The canvas renderer, on the renderer's own rules.
fp_library(fp_web_render DIRS platform/web/render DEPS fp_render_rules ${FP_WEB_RENDER_DEPS})

# The static site: page, program, assets and the list of the assets the page copies in.
set(FP_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(facepaint src/main_web.cpp)
facepaint_kit_game_identity(facepaint DESCRIPTOR ${CMAKE_SOURCE_DIR}/assets/application.xml)
target_compile_options(facepaint PRIVATE ${FP_WARNINGS})
target_link_libraries(facepaint PRIVATE fp_web_platform fp_game fp_kit fp_runtime)
set_target_properties(facepaint PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${FP_SITE} SUFFIX ".js")
set(FP_GAME_LINK_OPTIONS
  -sPTHREAD_POOL_SIZE=6 -sPTHREAD_POOL_DELAY_LOAD=1 -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth
  -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576 -sENVIRONMENT=web,worker
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_fp_automation,_fp_pointer_event,_fp_key_event,_fp_notification_opened,_fp_host_overlay_pressed,_fp_fetch_done,_fp_picture_handed_on,_fp_picture_decoded
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS,addRunDependency,removeRunDependency)
target_link_options(facepaint PRIVATE ${FP_GAME_LINK_OPTIONS})
file(GLOB_RECURSE fp_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(fp_page ${CMAKE_SOURCE_DIR}/src/platform/web/page)
# The text's fonts, as the desktop finds them (Debian's fonts-dejavu-core).
set(FP_WEB_FONTS /usr/share/fonts/truetype/dejavu)
if(NOT EXISTS ${FP_WEB_FONTS}/DejaVuSans.ttf)
  message(FATAL_ERROR "${FP_WEB_FONTS}/DejaVuSans.ttf is missing: run tools/install-deps")
endif()
# The game's first screen (app/Config.hpp's SPLASH_SCREEN): the page fetches and decodes its
# drawings first (tests/web/start.test.js checks they are the ones it shows).
set(FP_WEB_FIRST_SCREEN SplashScreen)
add_custom_command(OUTPUT ${FP_SITE}/assets/manifest.json
  COMMAND ${CMAKE_COMMAND} -DASSETS=${CMAKE_SOURCE_DIR}/assets -DSITE=${FP_SITE}
          -DPAGE=${fp_page} -DFONTS=${FP_WEB_FONTS} -DFIRST_SCREEN=${FP_WEB_FIRST_SCREEN}
          -P ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake ${fp_page}/index.html ${fp_page}/start.js
          ${fp_page}/canvas.js
          ${fp_page}/sealed-store.js
          ${fp_page}/offline.js ${fp_assets}
  COMMENT "the site's page and assets")
add_custom_target(web_site ALL DEPENDS ${FP_SITE}/assets/manifest.json)

# Installing it: the web app manifest from the game's identity, with the icons browsers ask
# for drawn from the shortcut icon's drawing.
set(fp_icon_svg ${CMAKE_SOURCE_DIR}/assets/art/promo/shortcut_icon.svg)
set(fp_icon_files "")
set(fp_icon_entries "")
foreach(size 192 512)
  set(icon ${FP_SITE}/icons/icon-${size}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FP_SITE}/icons
    COMMAND rsvg-convert -w ${size} -h ${size} ${fp_icon_svg} -o ${icon}
    DEPENDS ${fp_icon_svg} COMMENT "the ${size} px icon")
  list(APPEND fp_icon_files ${icon})
  if(fp_icon_entries)
    string(APPEND fp_icon_entries ",\n")
  endif()
  string(APPEND fp_icon_entries "    { \"src\": \"icons/icon-${size}.png\", \"sizes\": \"${size}x${size}\", \"type\": \"image/png\", \"purpose\": \"any\" }")
endforeach()
file(READ ${CMAKE_SOURCE_DIR}/assets/application.xml fp_descriptor)
set(FP_GAME_ORIENTATION landscape)
if(fp_descriptor MATCHES "<aspectRatio>[ \t\n]*(landscape|portrait)[ \t\n]*</aspectRatio>")
  set(FP_GAME_ORIENTATION ${CMAKE_MATCH_1})
endif()
set(FP_WEB_ICONS "${fp_icon_entries}")
configure_file(${fp_page}/manifest.webmanifest.in ${FP_SITE}/manifest.webmanifest @ONLY)

# The game's texts in the browser's language: the desktop's catalogues (po/), one locale/LL.mo
# per language, listed in locale/languages.json for the page to choose from.
find_program(FP_MSGFMT msgfmt REQUIRED)
file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS fp_languages REGEX "^[a-zA-Z_@]+$")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/LINGUAS)
file(MAKE_DIRECTORY ${FP_SITE}/locale)
set(fp_catalogues ${FP_SITE}/locale/languages.json)
foreach(language IN LISTS fp_languages)
  execute_process(COMMAND ${FP_MSGFMT} --check -o ${FP_SITE}/locale/${language}.mo
      ${CMAKE_SOURCE_DIR}/po/${language}.po COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/${language}.po)
  list(APPEND fp_catalogues ${FP_SITE}/locale/${language}.mo)
endforeach()
list(JOIN fp_languages "\", \"" fp_language_list)
file(WRITE ${CMAKE_BINARY_DIR}/languages.json "[\"${fp_language_list}\"]\n")
configure_file(${CMAKE_BINARY_DIR}/languages.json ${FP_SITE}/locale/languages.json COPYONLY)

# Offline: the service worker, written last over the finished site (cmake/WebOffline.cmake).
add_custom_command(OUTPUT ${FP_SITE}/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${FP_SITE} -DTEMPLATE=${fp_page}/service-worker.js.in
          -DPROGRAM=${FP_GAME_PROGRAM} -P ${CMAKE_SOURCE_DIR}/cmake/WebOffline.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/WebOffline.cmake ${fp_page}/service-worker.js.in
          facepaint ${FP_SITE}/assets/manifest.json ${fp_icon_files} ${FP_SITE}/manifest.webmanifest
          ${fp_catalogues}
  COMMENT "the service worker of this build")
add_custom_target(web_offline ALL DEPENDS ${FP_SITE}/service-worker.js)
add_dependencies(web_offline web_site facepaint)

# The browser tests' game with the host probe's kit calls (tests/web/probe/HostProbe.cpp),
# beside the site, not in it.
add_executable(host_probe tests/web/probe/HostProbe.cpp)
facepaint_kit_game_identity(host_probe DESCRIPTOR ${CMAKE_SOURCE_DIR}/assets/application.xml)
target_compile_options(host_probe PRIVATE ${FP_WARNINGS})
target_link_libraries(host_probe PRIVATE fp_web_platform fp_game fp_kit fp_runtime)
set_target_properties(host_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/probe
  OUTPUT_NAME host-probe SUFFIX ".js")
target_link_options(host_probe PRIVATE ${FP_GAME_LINK_OPTIONS})

# The browser tests' program of the platform's services alone (tests/web/probe), beside the
# site, not in it.
add_executable(platform_probe tests/web/probe/PlatformProbe.cpp)
target_compile_options(platform_probe PRIVATE ${FP_WARNINGS})
target_link_libraries(platform_probe PRIVATE fp_web_platform)
set_target_properties(platform_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/probe
  OUTPUT_NAME probe SUFFIX ".js")
target_link_options(platform_probe PRIVATE
  -sPTHREAD_POOL_SIZE=2 -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth -sENVIRONMENT=web,worker
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_fp_fetch_done,_fp_picture_handed_on,_fp_picture_decoded,_probe_decode,_probe_decoded,_probe_seal,_probe_unsealed,_probe_store,_probe_stored,_probe_write_file,_probe_read_file,_probe_open,_probe_save_picture,_probe_fetch,_probe_fetched,_probe_facts
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS,addRunDependency,removeRunDependency)

# The browser tests' program of the drawing primitives alone (tests/web/canvas), beside the
# site, not in it.
add_executable(canvas_probe tests/web/canvas/CanvasProbe.cpp)
target_compile_options(canvas_probe PRIVATE ${FP_WARNINGS})
target_link_libraries(canvas_probe PRIVATE fp_web_render fp_web_canvas)
set_target_properties(canvas_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/canvas-probe
  OUTPUT_NAME canvas-probe SUFFIX ".js")
target_link_options(canvas_probe PRIVATE
  -sPTHREAD_POOL_SIZE=1 -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth -sENVIRONMENT=web,worker
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_probe_art,_probe_shape,_probe_text,_probe_text_size,_probe_reveal,_probe_changed,_probe_bitmap,_probe_blit_to_screen,_probe_screen_size,_probe_read_back,_probe_frames,_probe_frames_whole,_probe_hit,_probe_release
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS,addRunDependency,removeRunDependency)

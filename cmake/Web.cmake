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

fp_library(fp_runtime DIRS runtime DEPS nlohmann_json::nlohmann_json fp_tweeny)
fp_interface(fp_render_api DIRS render/api DEPS fp_runtime)
fp_interface(fp_platform_api DIRS platform/api DEPS fp_runtime nlohmann_json::nlohmann_json)
fp_library(fp_kit DIRS hostkit gamekit
  DEPS fp_runtime fp_platform_api fp_render_api nlohmann_json::nlohmann_json Threads::Threads)
fp_library(fp_game DIRS app UI stage DEPS fp_kit fp_platform_api fp_runtime)

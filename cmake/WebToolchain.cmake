# The browser build with Debian's Emscripten: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/WebToolchain.cmake
# (make web). Debian's emcc runs its JavaScript optimiser with the machine's node, which finds
# acorn only in Debian's node folder; exceptions are off in emcc unless asked for; the kit's
# workers are threads (Web Workers over shared memory).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(FP_EMCC_ENV env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_COMPILER_LAUNCHER ${FP_EMCC_ENV})
set(CMAKE_CXX_COMPILER_LAUNCHER ${FP_EMCC_ENV})
set(CMAKE_C_LINKER_LAUNCHER ${FP_EMCC_ENV})
set(CMAKE_CXX_LINKER_LAUNCHER ${FP_EMCC_ENV})

set(CMAKE_C_FLAGS_INIT "-fexceptions -pthread")
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -pthread")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -pthread")

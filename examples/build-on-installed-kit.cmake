# An example game built from the installed kit only, then its own tests run: what a maker
# starting a second game does (docs/making-a-game.md). Run by CTest from the kit's build:
#   cmake -DKIT_BUILD=<build> -DEXAMPLE=<examples/NAME> -DWORK=<scratch> -P build-on-installed-kit.cmake
file(REMOVE_RECURSE ${WORK})
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}")
  endif()
endfunction()
run("installing the kit" ${CMAKE_COMMAND} --install ${KIT_BUILD} --component facepaint-kit
  --prefix ${WORK}/prefix)
# Nothing of the kit's source or build tree may be reached: only the prefix is given.
run("configuring the game" ${CMAKE_COMMAND} -S ${EXAMPLE} -B ${WORK}/build
  -DCMAKE_PREFIX_PATH=${WORK}/prefix -DCMAKE_BUILD_TYPE=RelWithDebInfo)
run("building the game" ${CMAKE_COMMAND} --build ${WORK}/build -j 4)
run("the game's own tests" ${CMAKE_CTEST_COMMAND} --test-dir ${WORK}/build --output-on-failure)

# The same game through pkg-config, as a build without CMake would do it: the identity the
# CMake function reads from the descriptor is given by hand.
set(ENV{PKG_CONFIG_PATH} ${WORK}/prefix/lib/pkgconfig)
execute_process(COMMAND pkg-config --cflags --libs facepaint-kit
  RESULT_VARIABLE status OUTPUT_VARIABLE flags ERROR_VARIABLE why OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pkg-config does not know the kit: ${why}")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
file(GLOB sources ${EXAMPLE}/src/*.cpp)
run("building the game with pkg-config" c++ -o ${WORK}/pc-game ${sources}
  "-DFP_GAME_PROGRAM=\"star-jar\"" "-DFP_GAME_TITLE=\"Star Jar\"" "-DFP_GAME_DESCRIPTION=\"an example\""
  "-DFP_GAME_DATA_FOLDER=\"star-jar\"" "-DFP_GAME_PICTURES_FOLDER=\"star-jar\""
  "-DFP_GAME_NOTIFICATION_NAME=\"Star Jar\"" ${flags})
execute_process(COMMAND ${WORK}/pc-game --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT help MATCHES "^star-jar: an example")
  message(FATAL_ERROR "the game built with pkg-config does not start (${status}): ${help}")
endif()

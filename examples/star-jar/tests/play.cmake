# Star Jar end to end: the real binary driven through the automation protocol, twice over
# one data folder. The first run goes from the title to the jar and catches three stars (each
# a toast and an analytics event through the host, a reminder scheduled); the second finds
# the three stars kept.
#   cmake -DGAME=<star-jar binary> -DWORK=<scratch folder> -P play.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)

# Runs the game on `requests` (one JSON line each); `out` gets the answers as a list.
function(play name out)
  set(requests ${ARGN})
  list(JOIN requests "\n" text)
  file(WRITE ${WORK}/${name}.in "${text}\n")
  execute_process(COMMAND ${GAME} --automation --data-dir ${WORK}/data
    INPUT_FILE ${WORK}/${name}.in OUTPUT_FILE ${WORK}/${name}.out ERROR_VARIABLE errors
    RESULT_VARIABLE status TIMEOUT 30)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: the game ended with ${status}: ${errors}")
  endif()
  file(STRINGS ${WORK}/${name}.out lines)
  list(LENGTH requests asked)
  list(LENGTH lines answered)
  if(NOT asked EQUAL answered)
    message(FATAL_ERROR "${name}: ${asked} requests, ${answered} answers:\n${lines}")
  endif()
  foreach(line IN LISTS lines)
    string(JSON ok GET "${line}" ok)
    if(NOT ok)
      message(FATAL_ERROR "${name}: refused: ${line}")
    endif()
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

function(expect what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(FATAL_ERROR "${what}: \"${actual}\", expected \"${expected}\"")
  endif()
endfunction()

# How many nodes a `find` answer names.
function(found line out)
  string(JSON n LENGTH "${line}" nodes)
  set(${out} ${n} PARENT_SCOPE)
endfunction()

set(tap_jar [[{"op":"click","x":512,"y":420}]] [[{"op":"wait","ms":400}]])
play(first answers
  [[{"op":"tick","frames":2}]]
  [[{"op":"tree"}]]
  [[{"op":"click","x":512,"y":400}]]
  [[{"op":"tick","frames":2}]]
  [[{"op":"tree"}]]
  ${tap_jar} ${tap_jar} ${tap_jar}
  [[{"op":"find","name":"star3"}]]
  [[{"op":"wait","ms":1000}]]
  [[{"op":"events"}]]
  [[{"op":"quit"}]])
list(GET answers 1 title)
string(JSON screen GET "${title}" screen)
expect("the first screen" "${screen}" StarTitle)
list(GET answers 4 jar)
string(JSON screen GET "${jar}" screen)
expect("after play" "${screen}" JarScreen)
list(GET answers 11 stars)
found("${stars}" n)
expect("stars drawn after three taps" ${n} 1)

# What reached the host: three toasts counting up, three analytics events, a reminder.
list(GET answers 13 events)
string(JSON count LENGTH "${events}" events)
set(toasts "")
set(tracked 0)
set(reminders 0)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON kind GET "${events}" events ${i} kind)
  if(NOT kind STREQUAL "host")
    continue()
  endif()
  string(JSON command GET "${events}" events ${i} command)
  if(command STREQUAL "QUORREL_SHOW_INFO")
    string(JSON payload GET "${events}" events ${i} payload)
    string(JSON info GET "${payload}" info)
    list(APPEND toasts "${info}")
  elseif(command STREQUAL "QUORREL_GOOGLE_ANALYTICS")
    math(EXPR tracked "${tracked} + 1")
  elseif(command STREQUAL "QUORREL_BASE_ADD_LN")
    math(EXPR reminders "${reminders} + 1")
  endif()
endforeach()
expect("toasts" "${toasts}" "Star number 1!;Star number 2!;Star number 3!")
if(tracked LESS 3)
  message(FATAL_ERROR "${tracked} analytics events for three stars: ${events}")
endif()
if(reminders LESS 1)
  message(FATAL_ERROR "no reminder was scheduled: ${events}")
endif()

# The next run keeps them.
play(second again
  [[{"op":"tick","frames":2}]]
  [[{"op":"click","x":512,"y":400}]]
  [[{"op":"tick","frames":2}]]
  [[{"op":"find","name":"star3"}]]
  [[{"op":"find","name":"star4"}]]
  [[{"op":"quit"}]])
list(GET again 3 kept)
found("${kept}" n)
expect("the third star, kept" ${n} 1)
list(GET again 4 more)
found("${more}" n)
expect("a fourth star never caught" ${n} 0)
message(STATUS "Star Jar played: three stars caught and kept")

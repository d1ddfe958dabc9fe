# A game's identity from its application descriptor, for the game's entry program:
#
#   facepaint_kit_game_identity(<target> DESCRIPTOR <application.xml>)
#
# names the target's binary after the descriptor's <filename> and gives the entry's sources
# FP_GAME_PROGRAM, FP_GAME_TITLE, FP_GAME_DESCRIPTION, FP_GAME_DATA_FOLDER,
# FP_GAME_PICTURES_FOLDER and FP_GAME_NOTIFICATION_NAME, which the entry hands to
# fp::runtime::AppIdentity::install. The same values are set in the caller's scope.
# <filename> and <name> are required; the folders default to <filename>, the notification
# name to <name>.
function(facepaint_kit_game_identity target)
  cmake_parse_arguments(ARG "" "DESCRIPTOR" "" ${ARGN})
  if(NOT ARG_DESCRIPTOR)
    message(FATAL_ERROR "facepaint_kit_game_identity(${target}): give the DESCRIPTOR file")
  endif()
  get_filename_component(descriptor "${ARG_DESCRIPTOR}" ABSOLUTE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${descriptor}")
  file(READ "${descriptor}" text)
  set(fields filename name description dataFolder picturesFolder notificationName)
  foreach(field IN LISTS fields)
    set(value_${field} "")
    if(text MATCHES "<${field}>([^<]*)</${field}>")
      string(STRIP "${CMAKE_MATCH_1}" value_${field})
    endif()
  endforeach()
  foreach(required filename name)
    if(value_${required} STREQUAL "")
      message(FATAL_ERROR "${descriptor}: has no <${required}>")
    endif()
  endforeach()
  if(value_dataFolder STREQUAL "")
    set(value_dataFolder "${value_filename}")
  endif()
  if(value_picturesFolder STREQUAL "")
    set(value_picturesFolder "${value_filename}")
  endif()
  if(value_notificationName STREQUAL "")
    set(value_notificationName "${value_name}")
  endif()
  if(value_description STREQUAL "")
    set(value_description "${value_name}")
  endif()
  # These become file and folder names: one plain name each, as the program checks too.
  foreach(plain filename dataFolder picturesFolder)
    if(NOT value_${plain} MATCHES "^[A-Za-z0-9_-][A-Za-z0-9._-]*$")
      message(FATAL_ERROR "${descriptor}: <${plain}> \"${value_${plain}}\" is not one plain file name")
    endif()
  endforeach()
  foreach(field IN LISTS fields)
    if(value_${field} MATCHES "[\"\\\\]")
      message(FATAL_ERROR "${descriptor}: <${field}> may not hold quotes or backslashes")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES OUTPUT_NAME "${value_filename}")
  target_compile_definitions(${target} PRIVATE
    "FP_GAME_PROGRAM=\"${value_filename}\""
    "FP_GAME_TITLE=\"${value_name}\""
    "FP_GAME_DESCRIPTION=\"${value_description}\""
    "FP_GAME_DATA_FOLDER=\"${value_dataFolder}\""
    "FP_GAME_PICTURES_FOLDER=\"${value_picturesFolder}\""
    "FP_GAME_NOTIFICATION_NAME=\"${value_notificationName}\"")
  set(FP_GAME_PROGRAM "${value_filename}" PARENT_SCOPE)
  set(FP_GAME_TITLE "${value_name}" PARENT_SCOPE)
  set(FP_GAME_DESCRIPTION "${value_description}" PARENT_SCOPE)
  set(FP_GAME_DATA_FOLDER "${value_dataFolder}" PARENT_SCOPE)
  set(FP_GAME_PICTURES_FOLDER "${value_picturesFolder}" PARENT_SCOPE)
endfunction()

# Checks that the build graph is the include graph: every target links exactly the
# project libraries (and the outside libraries named below) whose headers its files
# include. Run by CTest as `include_graph`:
#   cmake -DGRAPH=<build>/include-graph.cmake -DSOURCE_DIR=<source> -P check-include-graph.cmake
# GRAPH lists each target with its source folders (FP_GRAPH_<t>_DIRS, relative to the
# source folder) and its declared dependencies (FP_GRAPH_<t>_DEPS). A file belongs to the
# target with the longest folder that holds it. Test folders may share header-only
# support files with each other; a test program answers for what those include too.

cmake_minimum_required(VERSION 3.25)
include(${GRAPH})

# Outside headers and the link name that provides each (regular expressions on the name
# inside <...>). Names not listed here (the standard library, test frameworks) are not
# checked.
set(external_headers
  "^SDL" PkgConfig::SDL2
  "^alsa/" PkgConfig::ALSA
  "^cairo" PkgConfig::CAIRO
  "^librsvg/" PkgConfig::RSVG
  "^pango/" PkgConfig::PANGO
  "^curl/" fp_curl_headers
  "^sqlite3\\.h$" PkgConfig::SQLITE
  "^sodium" PkgConfig::SODIUM
  "^gio/" PkgConfig::GIO
  "^glib" PkgConfig::GIO
  "^nlohmann/" nlohmann_json::nlohmann_json
  "^CLI/" CLI11::CLI11
  "^tweeny/" fp_tweeny
  "^dlfcn\\.h$" dl
  "^thread$" Threads::Threads)
set(external_names "")
list(LENGTH external_headers n)
math(EXPR last "${n} - 1")
foreach(i RANGE 1 ${last} 2)
  list(GET external_headers ${i} name)
  list(APPEND external_names ${name})
endforeach()

# Which target owns each source file: the longest listed folder that holds it.
set(owned "")
foreach(target IN LISTS FP_GRAPH_TARGETS)
  foreach(dir IN LISTS FP_GRAPH_${target}_DIRS)
    string(LENGTH "${dir}" len)
    list(APPEND owned "${len}|${dir}|${target}")
  endforeach()
endforeach()
list(SORT owned COMPARE NATURAL ORDER DESCENDING)

function(owner_of path out)
  foreach(entry IN LISTS owned)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 1 dir)
    list(GET parts 2 target)
    if(path STREQUAL dir OR path MATCHES "^${dir}/")
      set(${out} ${target} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The quoted and angled includes of `file` (absolute), as "q:<name>" and "a:<name>".
function(includes_of file out)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  set(found "")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      list(APPEND found "q:${CMAKE_MATCH_1}")
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      list(APPEND found "a:${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(failures "")
foreach(target IN LISTS FP_GRAPH_TARGETS)
  # The files to read: those the target owns, then test-tree headers they pull in.
  set(queue "")
  foreach(dir IN LISTS FP_GRAPH_${target}_DIRS)
    if(IS_DIRECTORY ${SOURCE_DIR}/${dir})
      file(GLOB_RECURSE found ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.hpp
           ${SOURCE_DIR}/${dir}/*.c ${SOURCE_DIR}/${dir}/*.h)
    else()
      set(found ${SOURCE_DIR}/${dir})  # a single file, such as the program's main
    endif()
    foreach(f IN LISTS found)
      file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
      owner_of(${rel} who)
      if(who STREQUAL target)
        list(APPEND queue ${rel})
      endif()
    endforeach()
  endforeach()
  set(seen "")
  set(needed "")
  while(queue)
    list(POP_FRONT queue rel)
    if(rel IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${rel})
    get_filename_component(here ${rel} DIRECTORY)
    includes_of(${SOURCE_DIR}/${rel} incs)
    foreach(inc IN LISTS incs)
      string(SUBSTRING "${inc}" 2 -1 name)
      if(inc MATCHES "^a:")
        foreach(i RANGE 0 ${last} 2)
          list(GET external_headers ${i} pattern)
          if(name MATCHES "${pattern}")
            math(EXPR j "${i} + 1")
            list(GET external_headers ${j} lib)
            list(APPEND needed ${lib})
          endif()
        endforeach()
        continue()
      endif()
      # Quoted: beside the including file first, then the source and test roots.
      set(resolved "")
      foreach(candidate ${here}/${name} src/${name} tests/${name})
        cmake_path(NORMAL_PATH candidate)
        if(EXISTS ${SOURCE_DIR}/${candidate})
          set(resolved ${candidate})
          break()
        endif()
      endforeach()
      if(NOT resolved)
        continue()
      endif()
      owner_of(${resolved} who)
      if(who STREQUAL target OR (NOT who AND NOT resolved MATCHES "^src/"))
        list(APPEND queue ${resolved})
      elseif(who)
        if(who MATCHES "^test_")
          list(APPEND queue ${resolved})  # another test folder's shared support header
        else()
          list(APPEND needed ${who})
        endif()
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES needed)
  list(REMOVE_ITEM needed ${target})

  set(declared "")
  foreach(dep IN LISTS FP_GRAPH_${target}_DEPS)
    if(dep IN_LIST FP_GRAPH_TARGETS OR dep IN_LIST external_names)
      list(APPEND declared ${dep})
    endif()
  endforeach()
  set(missing ${needed})
  set(extra ${declared})
  if(declared)
    list(REMOVE_ITEM missing ${declared})
  endif()
  if(needed)
    list(REMOVE_ITEM extra ${needed})
  endif()
  if(missing OR extra)
    string(APPEND failures "\n  ${target}: includes but does not declare [${missing}];"
                           " declares but does not include [${extra}]")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "The build graph differs from the include graph:${failures}")
endif()
message(STATUS "include graph: ${FP_GRAPH_TARGETS}")

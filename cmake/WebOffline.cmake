# Writes the browser build's service worker: the list of every file of the site with its
# SHA-256, and the build's name, a hash of that list, which names the worker's cache. Run it
# last, over the finished site; any changed file makes a new build.
#   cmake -DSITE=<site> -DTEMPLATE=<service-worker.js.in> -DPROGRAM=<name> -P WebOffline.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files service-worker.js)
list(SORT files)
set(listing "")
set(separator "")
foreach(f IN LISTS files)
  file(SHA256 ${SITE}/${f} digest)
  string(APPEND listing "${separator}\n  [\"${f}\", \"${digest}\"]")
  set(separator ",")
endforeach()
string(SHA256 build "${listing}")
string(SUBSTRING ${build} 0 16 BUILD)
set(FILES "[${listing}\n]")
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)

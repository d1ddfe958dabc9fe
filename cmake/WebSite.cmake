# Lays out the browser build's static site: the page, a copy of the assets and the list of
# the asset files the page copies into the program's files.
#   cmake -DASSETS=<assets> -DSITE=<site> -DPAGE=<page folder> -DFONTS=<fonts folder> -P WebSite.cmake
file(REMOVE_RECURSE ${SITE}/assets)
file(COPY ${ASSETS}/ DESTINATION ${SITE}/assets)
file(COPY ${PAGE}/index.html ${PAGE}/start.js ${PAGE}/sealed-store.js ${PAGE}/offline.js ${PAGE}/canvas.js DESTINATION ${SITE})
file(COPY ${FONTS}/DejaVuSans.ttf ${FONTS}/DejaVuSans-Bold.ttf DESTINATION ${SITE}/fonts)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${ASSETS} ${ASSETS}/*)
list(SORT files)
set(json "[")
set(separator "")
foreach(f IN LISTS files)
  string(APPEND json "${separator}\n  \"${f}\"")
  set(separator ",")
endforeach()
string(APPEND json "\n]\n")
file(WRITE ${SITE}/assets/manifest.json "${json}")

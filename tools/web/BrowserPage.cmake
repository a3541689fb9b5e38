# The game's page: build-web/index.html with its .js, .wasm and .data (the assets, preloaded),
# from the same game libraries and window front end as the desktop's executable.
set(BOMBO_PAGE ${PROJECT_SOURCE_DIR}/src/platform/web/page)
add_executable(bombo_page ${PROJECT_SOURCE_DIR}/src/app/BrowserMain.cpp
                          ${PROJECT_SOURCE_DIR}/src/app/WindowedGame.cpp)
target_link_libraries(bombo_page PRIVATE ${BOMBO_GAME_LIBRARIES} bombo_sdl)
add_dependencies(bombo_page bombo_assets)
# emcc's page goes to linked/, and tools/web/finish-page.js makes the page served from it: each
# file under a name keyed by its contents, the manifest, the icons, the service worker and the
# compressed forms, in build-web/ itself.
set_target_properties(bombo_page PROPERTIES OUTPUT_NAME index SUFFIX .html
                                            RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/linked)
find_program(BOMBO_NODE node REQUIRED)
add_custom_command(TARGET bombo_page POST_BUILD
  COMMAND ${BOMBO_NODE} ${CMAKE_CURRENT_LIST_DIR}/finish-page.js ${CMAKE_BINARY_DIR}/linked
          ${BOMBO_HOST_ASSETS}/icons ${BOMBO_PAGE}/service-worker.js ${CMAKE_BINARY_DIR}
  COMMENT "Keying, compressing and listing the page's files for the browser to keep"
  VERBATIM)
target_link_options(bombo_page PRIVATE
  # binaryen optimises the linked wasm for size: the code stays compiled for speed (-O3), and
  # the frames of a watched draw take no longer (bench/web/page-bench.js frames).
  -Os
  # WebGL2, which is OpenGL ES 3.0, and nothing older.
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  # The store's folder is IndexedDB's, through emscripten's IDBFS.
  -lidbfs.js
  # SDL's audio needs two of emscripten's functions that it does not ask for (it resumes the
  # page's audio context on the first touch with them); their names begin with a $, which
  # would not pass the shell, so they are read from a file.
  @${BOMBO_PAGE}/link.rsp
  -sEXPORTED_RUNTIME_METHODS=ccall
  # emcc 3.1.6 fails on minifying its HTML output.
  -sMINIFY_HTML=0
  --shell-file ${BOMBO_PAGE}/shell.html
  --pre-js ${BOMBO_PAGE}/bombo.js
  "SHELL:--preload-file ${BOMBO_ASSETS_DIR}@/assets"
  "SHELL:--exclude-file *.stamp")
# The page and the preloaded assets are linked in.
set_property(TARGET bombo_page APPEND PROPERTY LINK_DEPENDS
  ${BOMBO_PAGE}/shell.html ${BOMBO_PAGE}/bombo.js ${BOMBO_PAGE}/service-worker.js
  ${CMAKE_CURRENT_LIST_DIR}/finish-page.js ${BOMBO_HOST_ASSETS}/icons/icon-512.png ${BOMBO_ASSETS_DIR}/sounds.stamp
  ${BOMBO_ASSETS_DIR}/pictures.stamp ${BOMBO_FONTS})

# A draw's steps bit for bit, run by node, to compare with the desktop's (tools/web/trace-diff.sh).
add_executable(bombo_draw_trace EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/bench/DrawTrace.cpp)
target_link_libraries(bombo_draw_trace PRIVATE ${BOMBO_GAME_LIBRARIES})
target_link_options(bombo_draw_trace PRIVATE -sENVIRONMENT=node -sNODERAWFS=1
                                             -sALLOW_MEMORY_GROWTH=1)

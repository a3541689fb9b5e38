# The browser build's assets in ${BOMBO_ASSETS_DIR}, which the page preloads: the sounds as Ogg
# Vorbis (made here, with sox, from the WAVs a desktop build made), the pictures a desktop build
# drew, the fonts and the settings. The tools that make the sounds and pictures run on the
# desktop, so a desktop build's assets folder comes first (./play --web and ./test make it).
set(BOMBO_HOST_ASSETS "" CACHE PATH "A desktop build's assets folder (<build>/assets)")
if(NOT EXISTS "${BOMBO_HOST_ASSETS}/sfx/bola.wav" OR NOT EXISTS "${BOMBO_HOST_ASSETS}/sprites"
   OR NOT EXISTS "${BOMBO_HOST_ASSETS}/icons/icon-512.png")
  message(FATAL_ERROR "bombo: BOMBO_HOST_ASSETS must name a desktop build's assets folder "
                      "(cmake --build build --target bombo_assets makes it); got "
                      "'${BOMBO_HOST_ASSETS}'")
endif()
# The fonts are cut down to the characters the game's texts and its four languages use, by
# fonttools' pyftsubset.
find_program(BOMBO_PYFTSUBSET pyftsubset)
if(NOT BOMBO_PYFTSUBSET)
  message(FATAL_ERROR "bombo: pyftsubset is missing (bash tools/web/deps.sh installs fonttools)")
endif()
set(BOMBO_SUBSET_FONT ${CMAKE_CURRENT_LIST_DIR}/subset-font.sh)
file(GLOB_RECURSE BOMBO_GAME_TEXTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp
     ${PROJECT_SOURCE_DIR}/src/*.h)
list(APPEND BOMBO_GAME_TEXTS ${PROJECT_SOURCE_DIR}/assets/bombo.conf)
find_program(BOMBO_SOX sox)
if(NOT BOMBO_SOX)
  message(FATAL_ERROR "bombo: sox is missing (bash tools/deps.sh installs it)")
endif()

file(GLOB_RECURSE BOMBO_HOST_SOUNDS CONFIGURE_DEPENDS ${BOMBO_HOST_ASSETS}/*.wav)
file(GLOB BOMBO_HOST_SPRITES CONFIGURE_DEPENDS ${BOMBO_HOST_ASSETS}/sprites/*.png)
add_custom_command(OUTPUT ${BOMBO_ASSETS_DIR}/sounds.stamp
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/make-oggs.sh ${BOMBO_SOX} ${BOMBO_HOST_ASSETS}
          ${BOMBO_ASSETS_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${BOMBO_ASSETS_DIR}/sounds.stamp
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make-oggs.sh ${BOMBO_HOST_SOUNDS}
  COMMENT "Compressing the sounds to Ogg Vorbis")
add_custom_command(OUTPUT ${BOMBO_ASSETS_DIR}/pictures.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BOMBO_ASSETS_DIR}/sprites
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${BOMBO_HOST_SPRITES} ${BOMBO_ASSETS_DIR}/sprites
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/assets/bombo.conf
          ${BOMBO_ASSETS_DIR}/bombo.conf
  COMMAND ${CMAKE_COMMAND} -E touch ${BOMBO_ASSETS_DIR}/pictures.stamp
  DEPENDS ${BOMBO_HOST_SPRITES} ${PROJECT_SOURCE_DIR}/assets/bombo.conf
  COMMENT "Copying the pictures and the settings into the browser's assets")
add_custom_target(bombo_sounds DEPENDS ${BOMBO_ASSETS_DIR}/sounds.stamp)
add_custom_target(bombo_pictures DEPENDS ${BOMBO_ASSETS_DIR}/pictures.stamp)
add_dependencies(bombo_assets bombo_sounds bombo_pictures)

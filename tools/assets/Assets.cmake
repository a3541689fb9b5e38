# The game's sounds, pictures and settings, made or copied into ${BOMBO_ASSETS_DIR} at build time
# by tools of our own: espeak-ng speaks the ball numbers and sox shapes them, sox synthesises the
# effect sounds, a small program draws the flags and the switch faces. Nothing is downloaded.
set(BOMBO_TOOLS_ASSETS ${CMAKE_CURRENT_LIST_DIR})

foreach(tool espeak-ng sox)
  string(TOUPPER ${tool} variable)
  string(REPLACE "-" "_" variable BOMBO_${variable})
  find_program(${variable} ${tool})
  if(NOT ${variable})
    message(FATAL_ERROR "bombo: ${tool} is missing; the game's sounds are made with it at build "
                        "time. Install the Debian package ${tool} (bash tools/deps.sh does).")
  endif()
endforeach()

# The 100 spoken numbers: <language>/<ball>.wav for the languages 0 to 3 and the balls 1 to 25.
set(BOMBO_VOICES)
foreach(language RANGE 0 3)
  foreach(ball RANGE 1 25)
    list(APPEND BOMBO_VOICES ${BOMBO_ASSETS_DIR}/${language}/${ball}.wav)
  endforeach()
endforeach()
add_custom_command(OUTPUT ${BOMBO_VOICES}
  COMMAND bash ${BOMBO_TOOLS_ASSETS}/make-voices.sh ${BOMBO_ESPEAK_NG} ${BOMBO_SOX}
          ${BOMBO_ASSETS_DIR} ${BOMBO_TOOLS_ASSETS}/numbers.tsv
  DEPENDS ${BOMBO_TOOLS_ASSETS}/make-voices.sh ${BOMBO_TOOLS_ASSETS}/numbers.tsv
  COMMENT "Speaking the ball numbers in four languages")

# The effect sounds, sfx/<name>.wav, under the names the scenes load them by.
set(BOMBO_EFFECT_NAMES
    bola tapa palas bombo lindo
    boleto_on boleto_off boleto_error boleto_rompe boleto_gana
    puntos publicidad no_gana tick tick_ver premio0 premio1 premio2 premio3 premio4 ovacion
    boton menu_on menu_off menu_entra menu_medio menu_sale
    bandera_lanza bandera_agranda bandera_encoje intro)
list(TRANSFORM BOMBO_EFFECT_NAMES PREPEND ${BOMBO_ASSETS_DIR}/sfx/ OUTPUT_VARIABLE BOMBO_EFFECTS)
list(TRANSFORM BOMBO_EFFECTS APPEND .wav)
add_custom_command(OUTPUT ${BOMBO_EFFECTS}
  COMMAND bash ${BOMBO_TOOLS_ASSETS}/make-effects.sh ${BOMBO_SOX} ${BOMBO_ASSETS_DIR}
          ${BOMBO_EFFECT_NAMES}
  DEPENDS ${BOMBO_TOOLS_ASSETS}/make-effects.sh
  COMMENT "Synthesising the effect sounds")

# The flags and the switch faces, sprites/<name>.png.
pkg_check_modules(BOMBO_SPRITES_CAIRO REQUIRED IMPORTED_TARGET cairo)
add_executable(bombo_make_sprites ${BOMBO_TOOLS_ASSETS}/make_sprites.cpp)
target_link_libraries(bombo_make_sprites PRIVATE PkgConfig::BOMBO_SPRITES_CAIRO)
# The README's before-and-after pictures are put side by side by a small tool of the same kind
# (built on demand: cmake --build build --target bombo_side_by_side).
add_executable(bombo_side_by_side EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tools/docs/side_by_side.cpp)
target_link_libraries(bombo_side_by_side PRIVATE PkgConfig::BOMBO_SPRITES_CAIRO)
set(BOMBO_SPRITES)
foreach(name bandera_es bandera_en bandera_fr bandera_pt interruptor_on interruptor_off)
  list(APPEND BOMBO_SPRITES ${BOMBO_ASSETS_DIR}/sprites/${name}.png)
endforeach()
add_custom_command(OUTPUT ${BOMBO_SPRITES}
  COMMAND bombo_make_sprites ${BOMBO_ASSETS_DIR}/sprites
  DEPENDS bombo_make_sprites
  COMMENT "Drawing the flags and the switch faces")

# The icons of the browser's installable page, icons/<name>.png: one of the balls, drawn by a
# tool of the same kind.
add_executable(bombo_make_icons ${BOMBO_TOOLS_ASSETS}/make_icons.cpp)
pkg_check_modules(BOMBO_ICONS_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
target_link_libraries(bombo_make_icons PRIVATE PkgConfig::BOMBO_SPRITES_CAIRO
                                               PkgConfig::BOMBO_ICONS_FONTCONFIG)
set(BOMBO_ICONS)
foreach(name icon-192 icon-512 icon-maskable-192 icon-maskable-512 apple-touch-icon favicon-32
             favicon-16)
  list(APPEND BOMBO_ICONS ${BOMBO_ASSETS_DIR}/icons/${name}.png)
endforeach()
add_custom_command(OUTPUT ${BOMBO_ICONS}
  COMMAND bombo_make_icons ${BOMBO_ASSETS_DIR}/icons
  DEPENDS bombo_make_icons
  COMMENT "Drawing the browser page's icons")

# The build-time settings: advert units, test devices, request extras, the promoted application.
add_custom_command(OUTPUT ${BOMBO_ASSETS_DIR}/bombo.conf
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/assets/bombo.conf
          ${BOMBO_ASSETS_DIR}/bombo.conf
  DEPENDS ${PROJECT_SOURCE_DIR}/assets/bombo.conf
  COMMENT "Copying the game's settings into the assets")

add_custom_target(bombo_sounds DEPENDS ${BOMBO_VOICES} ${BOMBO_EFFECTS})
add_custom_target(bombo_pictures DEPENDS ${BOMBO_SPRITES} ${BOMBO_ICONS} ${BOMBO_ASSETS_DIR}/bombo.conf)
add_dependencies(bombo_assets bombo_sounds bombo_pictures)

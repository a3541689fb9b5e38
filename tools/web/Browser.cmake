# The browser build: Debian's emscripten (emcmake), the libraries from tools/web/build-libs.sh's
# prefix under the target names the desktop's pkg-config gives them, and the compiler's gaps
# filled from src/platform/web.
set(BOMBO_WEB_PREFIX "" CACHE PATH "The browser libraries' prefix (tools/web/build-libs.sh prints it)")
if(NOT EXISTS "${BOMBO_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "bombo: BOMBO_WEB_PREFIX must name the browser libraries built by "
                      "tools/web/build-libs.sh (got '${BOMBO_WEB_PREFIX}')")
endif()

function(bombo_web_library name)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM L_LIBS PREPEND ${BOMBO_WEB_PREFIX}/lib/lib)
  list(TRANSFORM L_LIBS APPEND .a)
  list(TRANSFORM L_INCLUDES PREPEND ${BOMBO_WEB_PREFIX}/include/)
  list(APPEND L_INCLUDES ${BOMBO_WEB_PREFIX}/include)
  # Given with -I, ahead of emscripten's own SDL 1 headers (which it puts on the system path).
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${L_LIBS}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}"
                                           SYSTEM OFF)
endfunction()

bombo_web_library(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath
                  INCLUDES bullet)
bombo_web_library(PkgConfig::VORBISFILE LIBS vorbisfile vorbis ogg INCLUDES)
# In link order: each library before those it uses.
bombo_web_library(PkgConfig::BOMBO_SDL
                  LIBS SDL2_ttf freetype SDL2_image png16 z SDL2_mixer vorbisfile vorbis ogg SDL2
                  INCLUDES SDL2)
# No threads in the browser build (they would need a cross-origin isolated page).
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# glm is headers only; Debian's are used as they are, without the rest of /usr/include.
set(BOMBO_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${BOMBO_WEB_HEADERS})
file(CREATE_LINK /usr/include/glm ${BOMBO_WEB_HEADERS}/glm SYMBOLIC)

# The C++ library's missing C++20 headers (<coroutine>, floating-point <charconv>) and the GL
# header the desktop gets from libepoxy, ahead of the system's.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/src/platform/web/include
                    ${BOMBO_WEB_HEADERS})
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The desktop's back ends, which the browser's in src/platform/web replace.
set(BOMBO_DESKTOP_ONLY
    "/system/(XdgOpener|DataPaths|NetworkList)\\.cpp$|/ads/AdWorker\\.cpp$|/audio/WavClips\\.cpp$")

#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_ttf with freetype, SDL2_image with
# libpng and zlib, SDL2_mixer with libogg and libvorbis, Bullet) with emscripten from Debian's
# source packages, once, into a cache outside the checkout (SQLite is compiled with the game, from
# the sources tools/sqlite-sources.sh prepares, as the desktop build does):
#   ${XDG_CACHE_HOME:-~/.cache}/bombo-web/libs-<key>/prefix
# where <key> is made of the source versions apt would fetch, the compiler's version and this
# script, so that a new version or a changed flag builds afresh and anything else is reused.
# Prints the prefix on its last line. Emscripten's own ports download their sources, which
# cannot be had here.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/env.sh"
source "$here/../cache-claim.sh"

sources=(libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer freetype libpng1.6 zlib libogg libvorbis
         bullet)
jobs=${BOMBO_WEB_JOBS:-$(nproc)}

# The .dsc names carry the versions apt would fetch.
if ! dscs=$(cd /tmp && apt-get source --print-uris "${sources[@]}" 2>&1 | grep -o "[^ ']*\.dsc " | sort); then
  echo "bombo: apt cannot name the libraries' source packages (no deb-src lines? run tools/web/deps.sh)" >&2
  exit 1
fi
# SDL2's configure checks, answered beforehand for a compiler whose answers are known.
sdl2_checks=$here/sdl2-checks-$bombo_emcc_version.cmake
[[ -f $sdl2_checks ]] || sdl2_checks=
key=$( { echo "$dscs"; echo "$bombo_emcc_version"; cat "$0" ${sdl2_checks:+"$sdl2_checks"}; } |
  sha256sum | cut -c1-16)
root=$BOMBO_WEB_CACHE/libs-$key
prefix=$root/prefix
if ! cache_claim "$prefix/.complete" "$root/.lock" "another build of the browser libraries in $root"; then
  echo "$prefix"
  exit 0
fi

echo "bombo: building the browser libraries from Debian's sources into $root (once)" >&2
rm -rf "$root/src" "$root/build" "$prefix"
mkdir -p "$root/src" "$root/build" "$root/logs" "$prefix/lib" "$prefix/include"
cd "$root/src"
apt-get source --download-only -qq "${sources[@]}" >"$root/logs/fetch.log" 2>&1 ||
  { cat "$root/logs/fetch.log" >&2; exit 1; }
for dsc in *.dsc; do
  dpkg-source --no-check -x "$dsc" >>"$root/logs/fetch.log" 2>&1
done
src() { find "$root/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

export CFLAGS="-O2" CXXFLAGS="-O2"
cmake_lib() {  # cmake_lib NAME SOURCE_DIR [cmake arguments...]
  local name=$1 dir=$2
  shift 2
  emcmake cmake -S "$dir" -B "$root/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$root/build/$name" -j "$jobs"
  cmake --install "$root/build/$name"
}

build_zlib() {
  local dir
  dir=$(src zlib)
  # zlib's CMake wants a Windows resource file; its own configure does well.
  (cd "$dir" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a &&
     emmake make install)
}

build_png() {
  cmake_lib libpng "$(src libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_PROGRAMS=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

build_freetype() {
  # With zlib required, freetype uses the one above instead of its own copy of inflate (which
  # would clash with it at link).
  cmake_lib freetype "$(src freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

build_ogg() {
  # Its type-size checks find nothing under emscripten: the sizes are those of wasm32, preset.
  local sizes=() type size
  for type in INT16:2 UINT16:2 U_INT16:2 INT32:4 UINT32:4 U_INT32:4 INT64:8 SHORT:2 INT:4 LONG:4 \
              LONG_LONG:8; do
    size=${type#*:} type=${type%%:*}
    sizes+=("-D${type}_SIZE=$size" "-DHAVE_${type}_SIZE=TRUE")
  done
  cmake_lib libogg "$(src libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${sizes[@]}"
}

build_vorbis() {
  cmake_lib libvorbis "$(src libvorbis)" -DOGG_INCLUDE_DIR="$prefix/include" \
    -DOGG_LIBRARY="$prefix/lib/libogg.a"
}

build_bullet() {
  cmake_lib bullet "$(src bullet)" -DBUILD_EXTRAS=OFF -DBUILD_BULLET3=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DBULLET2_MULTITHREADING=OFF
}

build_sdl2() {
  cmake_lib SDL2 "$(src libsdl2)" ${sdl2_checks:+-C "$sdl2_checks"} -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF \
    -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
}

build_sdl2_ttf() {
  cmake_lib SDL2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON
}

build_sdl2_image() {
  # Statically linked formats (else IMG_Load looks for shared libraries and returns NULL); the
  # game's pictures are PNG.
  cmake_lib SDL2_image "$(src libsdl2-image)" -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_INSTALL=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DPNG_LIBRARY="$prefix/lib/libpng.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include"
}

build_sdl2_mixer() {
  # WAV and Ogg Vorbis (through libvorbisfile) only, linked in.
  cmake_lib SDL2_mixer "$(src libsdl2-mixer)" -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_INSTALL=ON \
    -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF
}

# Runs a step with its output in its own log; says which failed and shows the log's end.
step() {
  local name=$1
  if ! "build_$name" >"$root/logs/$name.log" 2>&1; then
    echo "bombo: building $name for the browser failed; the end of $root/logs/$name.log:" >&2
    tail -n 30 "$root/logs/$name.log" >&2
    return 1
  fi
  echo "bombo: built $name" >&2
}

# SDL2's configure is the long one when its checks must run (one at a time): everything else
# goes beside it, and the SDL2 libraries follow it.
pids=()
step sdl2 & pids+=($!)
{ step zlib && step png && step freetype; } & pids+=($!)
{ step ogg && step vorbis; } & pids+=($!)
step bullet & pids+=($!)
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
((failed)) && exit 1
pids=()
step sdl2_ttf & pids+=($!)
step sdl2_image & pids+=($!)
step sdl2_mixer & pids+=($!)
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
((failed)) && exit 1

touch "$prefix/.complete"
rm -rf "$root/build" "$root/src"
echo "$prefix"

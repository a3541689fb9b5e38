#!/usr/bin/env bash
# Builds Bombo in every CMake build type with GCC and with Clang, warnings as errors, each in a
# fresh build folder of its own (build-<compiler>-<type>), and runs the tests in each: what a
# packager or a phone's toolchain would build must build here first.
#   tools/build-types.sh [compiler ...] [-- type ...]   e.g. tools/build-types.sh clang -- Debug
# JOBS sets the parallel jobs (default: all cores). Stops at the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

compilers=()
types=()
while (($#)); do
  if [[ $1 == -- ]]; then
    shift
    types=("$@")
    break
  fi
  compilers+=("$1")
  shift
done
((${#compilers[@]})) || compilers=(gcc clang)
((${#types[@]})) || types=(Debug Release RelWithDebInfo MinSizeRel)
jobs=${JOBS:-$(nproc)}

for compiler in "${compilers[@]}"; do
  case $compiler in
    gcc) cc=gcc cxx=g++ ;;
    clang) cc=clang cxx=clang++ ;;
    *) echo "build-types: unknown compiler $compiler (gcc or clang)" >&2; exit 2 ;;
  esac
  for type in "${types[@]}"; do
    dir=build-$compiler-${type,,}
    echo "== $compiler $type ($dir) =="
    CC=$cc CXX=$cxx cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" >/dev/null
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" -j "$jobs" --no-tests=error --output-on-failure --timeout 900
  done
done

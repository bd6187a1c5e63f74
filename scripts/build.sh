#!/usr/bin/env bash
# Configures and builds everything into build/ (BUILD_DIR overrides). With AVOLA_SANITIZE=ON the
# same sources build with the address and undefined-behaviour sanitizers (Debug) into build-asan/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
if [ "${AVOLA_SANITIZE:-OFF}" = ON ]; then
  build=${BUILD_DIR:-$here/build-asan}
  options=(-DCMAKE_BUILD_TYPE=Debug -DAVOLA_SANITIZE=ON)
else
  build=${BUILD_DIR:-$here/build}
  options=(-DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo})
fi
launcher=()
# ccache (when installed) lets a second tree of the same sources, or the next run, reuse objects.
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$here" -B "$build" -G Ninja "${launcher[@]}" "${options[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"

#!/usr/bin/env bash
# Builds the tests with the address and undefined-behaviour sanitizers into build-asan/ and
# runs them. Leak reports are off: Qt's and fontconfig's caches live until exit by design.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build-asan}
"$here/scripts/install-packages.sh"
launcher=()
# ccache (when installed) lets a second tree of the same sources, or the next run, reuse objects.
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$here" -B "$build" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Debug -DAVOLA_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
source "$here/scripts/services.sh"
start_services
trap stop_services EXIT
cd "$build"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure -j"$(nproc)" "$@"

#!/usr/bin/env bash
# Installs what is missing, builds, starts the services the tests use and runs every test.
# AVOLA_SANITIZE=ON builds and runs them with the address and undefined-behaviour sanitizers
# (build-asan/); leak reports are off there: Qt's and fontconfig's caches live until exit by design.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
if [ "${AVOLA_SANITIZE:-OFF}" = ON ]; then
  build=${BUILD_DIR:-$here/build-asan}
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  build=${BUILD_DIR:-$here/build}
fi
"$here/scripts/install-packages.sh"
BUILD_DIR=$build "$here/scripts/build.sh"
source "$here/scripts/services.sh"
start_services
trap stop_services EXIT
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"

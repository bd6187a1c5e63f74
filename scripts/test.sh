#!/usr/bin/env bash
# Installs what is missing, builds, starts the services the tests use and runs every test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
"$here/scripts/install-packages.sh"
"$here/scripts/build.sh"
source "$here/scripts/services.sh"
start_services
trap stop_services EXIT
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"

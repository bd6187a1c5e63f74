#!/usr/bin/env bash
# Quick start: installs what is missing, builds and starts the program.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-packages.sh"
"$here/scripts/build.sh"
exec "${BUILD_DIR:-$here/build}/avola" "$@"

#!/usr/bin/env bash
# The crash test: every write path of several rows is run in a child process and killed with
# SIGKILL at random moments; after each kill the database must open and pass SQLite's integrity
# and foreign-key checks, the centre's own check and the path's invariants.
# Uses the normal build (scripts/build.sh), or the sanitizer build with AVOLA_SANITIZE=ON; the
# drivers are crash/drivers/*.cpp.
#   scripts/crash-test.sh                 # 25 kills per path (CI runs 15)
#   scripts/crash-test.sh --kills 250     # a longer run
#   scripts/crash-test.sh --seed 42 demo  # replay one path with the seed a failure printed
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
if [ "${AVOLA_SANITIZE:-OFF}" = ON ]; then
  build=${BUILD_DIR:-$here/build-asan}
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  build=${BUILD_DIR:-$here/build}
fi
kills=25
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --kills) kills=$2; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
[ -f "$build/build.ninja" ] || BUILD_DIR=$build "$here/scripts/build.sh"
cmake --build "$build" --target avola_crash >/dev/null
QT_QPA_PLATFORM=offscreen "$build/crash/avola_crash" run --kills "$kills" "${args[@]}"

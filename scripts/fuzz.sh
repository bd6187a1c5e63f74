#!/usr/bin/env bash
# Fuzzes every parser of outside data with libFuzzer under the address and undefined-behaviour
# sanitizers: one harness per fuzz/targets/NAME.cpp, seeds from fuzz/corpus/NAME/ (never
# written to: what the fuzzer finds stays in build-fuzz/corpus/NAME/).
#   scripts/fuzz.sh                  # 10 s per harness (CI)
#   scripts/fuzz.sh --time 120 masks # one harness, longer
#   scripts/fuzz.sh --long           # 15 minutes per harness
# A failure prints the input that broke it (build-fuzz/artifacts/); replay it with
#   build-fuzz/fuzz/fuzz_NAME build-fuzz/artifacts/crash-...
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build-fuzz}
seconds=10
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) seconds=$2; shift 2 ;;
    --long) seconds=900; shift ;;
    *) targets+=("$1"); shift ;;
  esac
done
"$here/scripts/install-packages.sh"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# clang builds only the libraries the harnesses use, with the fuzzer's coverage in them.
cmake -S "$here" -B "$build" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DAVOLA_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_all -j"$(nproc)"
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$here"/fuzz/targets/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
mkdir -p "$build/artifacts"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t"
  log="$build/fuzz-$t.log"
  if "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$build/artifacts/$t-" "$build/corpus/$t" "$here/fuzz/corpus/$t" >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz $t: ${seconds}s, $runs runs, no failure"
  else
    echo "fuzz $t: FAILED"; tail -40 "$log"; failed=1
  fi
done
exit $failed

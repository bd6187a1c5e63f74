#!/usr/bin/env bash
# Every test built with the address and undefined-behaviour sanitizers into build-asan/ and run.
exec env AVOLA_SANITIZE=ON "$(dirname "$0")/test.sh" "$@"

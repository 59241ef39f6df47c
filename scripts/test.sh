#!/usr/bin/env bash
# Installs what is missing, builds the program and its tests (a plain build
# and one under AddressSanitizer and UndefinedBehaviorSanitizer) and runs the
# whole suite through CTest. Pass --sqlite-only to skip the PostgreSQL server.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

with_pg=1
[ "${1:-}" = "--sqlite-only" ] && with_pg=0
if [ $with_pg -eq 1 ]; then scripts/install-deps.sh --with-postgres; else scripts/install-deps.sh; fi

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKARVELLON_SANITIZE=ON -DKARVELLON_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$jobs"
cmake --build build-asan -j"$jobs"

export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

status=0
run_suites() {
  ctest --test-dir build --output-on-failure -j"$jobs" "$@" || status=1
  ctest --test-dir build-asan --output-on-failure -j"$jobs" "$@" || status=1
}

if [ $with_pg -eq 1 ] && [ -x scripts/with-postgres.sh ]; then
  run_suites -LE postgres
  scripts/with-postgres.sh ctest --test-dir build --output-on-failure -L postgres || status=1
else
  run_suites -LE postgres
fi
exit $status

#!/usr/bin/env bash
# Installs what is missing, builds the program and its tests (a plain build
# and one under AddressSanitizer and UndefinedBehaviorSanitizer) and runs the
# whole suite through CTest. Pass --sqlite-only to skip the PostgreSQL server.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

usage() { echo "usage: $0 [--sqlite-only]" >&2; exit 2; }
with_pg=1
case $# in
  0) ;;
  1) [ "$1" = "--sqlite-only" ] || usage; with_pg=0 ;;
  *) usage ;;
esac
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

run_suites -LE postgres
if [ $with_pg -eq 1 ]; then
  # A PostgreSQL run that cannot be made fails the suite; it is never skipped.
  scripts/with-postgres.sh ctest --test-dir build --output-on-failure -L postgres --no-tests=error || status=1
fi
exit $status

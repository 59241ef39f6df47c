#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. With no league
# database set, it plays on the embedded demo league.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target karvellon -j"$(nproc)"
exec build/src/karvellon "$@"

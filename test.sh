#!/usr/bin/env bash
# Installs what is missing, builds the default and the sanitizer builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
jobs=$(nproc)
cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan

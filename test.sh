#!/usr/bin/env bash
# Installs what is missing, builds the default, the sanitizer, the fuzz and the browser builds,
# and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
# The host-bridge tests build against Debian's JDK when no other is chosen.
if [[ -z "${JAVA_HOME:-}" ]]; then
  for d in /usr/lib/jvm/java-17-openjdk-*; do [[ -d "$d/include" ]] && export JAVA_HOME="$d" && break; done
fi
jobs=$(nproc)
cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan
# The file readers' and the script driver's fuzz harnesses build with clang in a tree of their
# own; each runs over its seed corpus, then fuzzes for a few seconds.
if command -v clang++ >/dev/null; then
  cmake --preset fuzz
  cmake --build --preset fuzz -j "$jobs"
  ctest --preset fuzz
else
  echo "test.sh: clang++ is missing, so the fuzz harnesses are not built (scripts/packages.txt)"
fi
# The browser build, then the page in Chromium (its tests compare with the default build's pictures).
if command -v emcc >/dev/null; then
  cmake --preset web
  cmake --build --preset web -j "$jobs"
  ctest --preset web
else
  echo "web: SKIPPED: no emscripten here (Debian's emscripten package builds the browser version)"
fi

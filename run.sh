#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: a window where there is a display,
# otherwise a headless autoplay that prints its progress and saves screenshots.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
# The host-bridge tests build against Debian's JDK when no other is chosen.
if [[ -z "${JAVA_HOME:-}" ]]; then
  for d in /usr/lib/jvm/java-17-openjdk-*; do [[ -d "$d/include" ]] && export JAVA_HOME="$d" && break; done
fi
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
game=build/default/desktop/tinyclinic
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]] && "$game" --help 2>/dev/null | grep -q -- '--windowed'; then
  exec "$game" "$@"
fi
if [[ -x tools/autoplay ]]; then
  exec tools/autoplay --patient all --screenshots out/screens "$@"
fi
echo "No display: running the demo scene headless."
exec "$game" --headless --seed 1 --script scripts/demo.script

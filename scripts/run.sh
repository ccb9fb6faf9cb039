#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the main program OlVe.
# Without a desktop (no DISPLAY) the program runs on a virtual X server, :99.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build_dir=${OLVE_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja
cmake --build "$build_dir" --parallel "$(nproc)" --target OlVe MDownloader

if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:99
  if [ ! -e /tmp/.X11-unix/X99 ]; then
    Xvfb "$DISPLAY" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
    sleep 1
  fi
  echo "No desktop found: OlVe runs on the virtual display $DISPLAY."
fi
exec "$build_dir/app/OlVe" "$@"

#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the main program OlVe.
# Without a desktop (no DISPLAY) OlVe runs on a virtual X server of its own,
# which is stopped again when OlVe ends (close the window, or Ctrl+C here).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build_dir=${OLVE_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja
# MDownloader is built beside OlVe, where OlVe looks for its updater.
cmake --build "$build_dir" --parallel "$(nproc)" --target OlVe MDownloader

if [ -n "${DISPLAY:-}" ]; then
  exec "$build_dir/app/OlVe" "$@"
fi

# Xvfb picks a free display number itself and writes it to the pipe.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 50); do
  [ -s "$display_file" ] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "The virtual X server (Xvfb) did not start." >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -s "$display_file" ]; then
  echo "The virtual X server (Xvfb) gave no display number." >&2
  exit 1
fi
export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
echo "No desktop found: OlVe runs on the virtual display $DISPLAY" \
     "(screenshot: import -window root shot.png with DISPLAY=$DISPLAY, from the package imagemagick; stop: Ctrl+C)."
"$build_dir/app/OlVe" "$@" &
olve_pid=$!
trap 'kill "$olve_pid" 2>/dev/null || true' INT TERM
status=0
wait "$olve_pid" || status=$?
# A trapped signal ends the first wait early; let OlVe finish.
wait "$olve_pid" 2>/dev/null || true
exit "$status"

#!/usr/bin/env bash
# Measures the updater's peak memory (resident set, KiB) against a loopback
# server: a 400 MiB build that is installed, and an endless body without a
# length that is refused at the maximum build size. curl fetching the same
# bodies to a file is measured in the same run as the peer.
#
#   bash updater/bench/measure_peak_memory.sh [build folder]
#
# The updater measured is tests' scripted_updater (the updater program's own
# start-up and window, pressing "&Download" by itself), copied into a folder
# of its own so that it installs there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
updater="$build/updater/scripted_updater"
[ -x "$updater" ] || { echo "build $updater first" >&2; exit 1; }

work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# measure NAME MAXIMUM-BUILD-BYTES SERVER-OPTIONS...
measure() {
  local name=$1 max_bytes=$2; shift 2
  rm -rf "$work/app" "$work/port"; mkdir -p "$work/app"
  cp "$updater" "$work/app/MDownloader"
  mkfifo "$work/port"
  python3 "$here/build_server.py" "$@" >"$work/port" &
  server_pid=$!
  local port; read -r _ port <"$work/port"
  local tag; tag=linux$(uname -m | tail -c 3)
  local url="http://127.0.0.1:$port/projects/olve/OlVe_${tag}_9.9.9"

  env OLVE_UPDATE_SERVER="http://127.0.0.1:$port/" OLVE_UPDATE_MAX_BYTES="$max_bytes" \
      QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
      /usr/bin/time -o "$work/updater.kb" -f '%M' "$work/app/MDownloader" >"$work/updater.out" 2>/dev/null || true
  local updater_kb; updater_kb=$(tail -n 1 "$work/updater.kb")
  local outcome; outcome=$(grep '^box: ' "$work/updater.out" || echo "installed")
  # curl stops, like the updater, at the maximum build size of an endless body.
  { /usr/bin/time -o "$work/curl.kb" -f '%M' curl -s "$url" 2>/dev/null || true; } \
      | head -c "$max_bytes" >"$work/curl.out"
  local curl_kb; curl_kb=$(tail -n 1 "$work/curl.kb")
  kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; server_pid=
  printf '%-28s updater %8s KB   curl %8s KB   ratio %.2f   (%s)\n' "$name" "$updater_kb" "$curl_kb" \
    "$(echo "$updater_kb / $curl_kb" | bc -l)" "$outcome"
}

# The 400 MiB build is over the default maximum (256 MiB): that run raises it.
measure "400 MiB build" $((512 * 1024 * 1024)) --size $((400 * 1024 * 1024))
measure "endless body, no length" $((256 * 1024 * 1024)) --endless

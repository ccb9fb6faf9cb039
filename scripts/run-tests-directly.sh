#!/usr/bin/env bash
# Runs every test binary of a build straight, as a developer starts one from
# a shell, without the environment CTest gives it, on three kinds of machine:
# a Czech desktop, the plain C locale and a TMPDIR that does not exist. No
# display either: DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset.
#
#   bash scripts/run-tests-directly.sh BUILD_DIR
#
# CTest runs it as the test "tests_run_directly". The binaries come from
# CTest's own list (each GoogleTest binary once, whole). A binary keeps files
# beside itself (OlVe's settings), so one binary never runs twice at a time:
# the three runs of a binary follow one another, while different binaries
# run side by side, OLVE_TEST_JOBS at a time (at most 6 unless set).
set -euo pipefail

build_dir=$(cd "${1:?usage: run-tests-directly.sh BUILD_DIR}" && pwd)
jobs=${OLVE_TEST_JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}
work=$build_dir/direct-runs
rm -rf "$work"
mkdir -p "$work/logs"
missing_tmp=$work/no-such-folder

# One line per binary: the command, its words separated by tabs.
ctest --test-dir "$build_dir" --show-only=json-v1 | /usr/bin/python3 -c '
import json, os, sys
seen = set()
for test in json.load(sys.stdin)["tests"]:
    command = test.get("command") or []
    if not command or os.path.basename(command[0]) in ("bash", "sh"):
        continue
    if any(word.startswith("--gtest_") for word in command):
        command = command[:1]
    line = "\t".join(command)
    if line not in seen:
        seen.add(line)
        print(line)
' > "$work/binaries"

if [ ! -s "$work/binaries" ]; then
  echo "no test binaries found in $build_dir" >&2
  exit 1
fi

run_one() {
  local line=$1 work=$2 missing_tmp=$3 name status=0
  local -a command
  IFS=$'\t' read -r -a command <<< "$line"
  name=$(basename "${command[0]}")
  local -a bare=(env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY -u QTEST_FUNCTION_TIMEOUT
                 -u OLVE_NO_UPDATE_CHECK -u OLVE_UPDATE_SERVER -u OLVE_UPDATE_MAX_BYTES -u LANGUAGE)
  local -A machines=(
    [czech]="LC_ALL=cs_CZ.UTF-8 LANG=cs_CZ.UTF-8 LANGUAGE=cs_CZ:cs"
    [c-locale]="LC_ALL=C LANG=C"
    [missing-tmpdir]="TMPDIR=$missing_tmp"
  )
  local machine log
  for machine in czech c-locale missing-tmpdir; do
    log=$work/logs/$name.$machine.log
    # shellcheck disable=SC2086 # the settings are words on purpose
    if ! (cd "$(dirname "${command[0]}")" && "${bare[@]}" ${machines[$machine]} timeout 300 "${command[@]}") > "$log" 2>&1; then
      echo "FAIL $name ($machine):"
      tail -n 30 "$log"
      status=1
    fi
  done
  return $status
}
export -f run_one

if xargs -d '\n' -P "$jobs" -I{} bash -c 'run_one "$1" "$2" "$3"' _ {} "$work" "$missing_tmp" < "$work/binaries"; then
  echo "$(wc -l < "$work/binaries") test binaries pass run directly on a Czech desktop, in the C locale and with a missing TMPDIR"
  rm -rf "$work"
else
  echo "some test binaries fail when run directly (logs: $work/logs)" >&2
  exit 1
fi

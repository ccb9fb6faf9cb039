#!/usr/bin/env bash
# Builds the fuzz targets with clang on their own and runs every corpus and
# regression input through them once. It does not fuzz. (The main build does
# the same through CTest.)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build_dir="${1:-$here/../../build-fuzz}"

cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ > /dev/null
cmake --build "$build_dir" --parallel "${OLVE_JOBS:-4}"

status=0
for source in "$here"/*_fuzzer.cpp; do
  name="$(basename "$source" .cpp)"
  "$here/replay_inputs.sh" "$build_dir/$name" "$here/corpus/$name" "$here/regressions/$name" || status=1
done
exit $status

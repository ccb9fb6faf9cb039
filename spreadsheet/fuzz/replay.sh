#!/usr/bin/env bash
# Builds the libFuzzer targets with clang on their own and runs every corpus
# and regression input through them once. It does not fuzz. (CTest does the
# same with the ordinary compiler.)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build_dir="${1:-$here/../../build-fuzz}"

cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ > /dev/null
cmake --build "$build_dir" --parallel "${OLVE_JOBS:-4}"

status=0
for source in "$here"/*_fuzzer.cpp; do
  name="$(basename "$source" .cpp)"
  inputs=()
  for dir in "$here/corpus/$name" "$here/regressions/$name"; do
    [ -d "$dir" ] && while IFS= read -r -d '' f; do inputs+=("$f"); done < <(find "$dir" -type f -print0)
  done
  if [ ${#inputs[@]} -eq 0 ]; then
    echo "$name: no inputs to replay" >&2
    status=1
    continue
  fi
  # Batches keep the command line short; each input runs once.
  for ((i = 0; i < ${#inputs[@]}; i += 200)); do
    "$build_dir/$name" "${inputs[@]:i:200}" > "$build_dir/$name.log" 2>&1 || { cat "$build_dir/$name.log" >&2; status=1; }
  done
  echo "$name: replayed ${#inputs[@]} inputs"
done
exit $status

#!/usr/bin/env bash
# Runs every file below the given directories through a libFuzzer target once.
# Usage: replay_inputs.sh TARGET DIRECTORY...
# Fails when the target fails on any input, or when there is no input at all.
set -euo pipefail
target="$1"
shift
inputs=()
for dir in "$@"; do
  [ -d "$dir" ] && while IFS= read -r -d '' f; do inputs+=("$f"); done < <(find "$dir" -type f -print0 | sort -z)
done
name="$(basename "$target")"
if [ ${#inputs[@]} -eq 0 ]; then
  echo "$name: no inputs to replay" >&2
  exit 1
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
# Batches keep the command line short; each input runs once.
for ((i = 0; i < ${#inputs[@]}; i += 200)); do
  if ! "$target" "${inputs[@]:i:200}" > "$log" 2>&1; then
    cat "$log" >&2
    exit 1
  fi
done
echo "$name: replayed ${#inputs[@]} inputs"

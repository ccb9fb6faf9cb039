#!/usr/bin/env bash
# Fails when a source file includes a header of a higher layer than its own.
# app/:         tournament < files < widgets < window
# spreadsheet/: base < store < biff < book
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
check() {
  local top=$1; shift
  local rooms=("$@") rank=0 room
  declare -A level=()
  for room in "${rooms[@]}"; do level[$room]=$rank; rank=$((rank + 1)); done
  for room in "${rooms[@]}"; do
    while IFS=: read -r file line text; do
      local target=${text#*\"}; target=${target%%/*}
      if [ -n "${level[$target]:-}" ] && [ "${level[$target]}" -gt "${level[$room]}" ]; then
        echo "$file:$line: $room includes the higher layer $target: $text"
        status=1
      fi
    done < <(grep -n -H '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$top/$room"/*.cpp "$top/$room"/*.h 2>/dev/null || true)
  done
}

check app tournament files widgets window
check spreadsheet base store biff book
[ "$status" -eq 0 ] && echo "layers: no include runs up a layer"
exit "$status"

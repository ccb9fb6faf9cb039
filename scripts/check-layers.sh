#!/usr/bin/env bash
# Fails when a source file includes a header of a higher layer than its own.
# app/:         tournament < files < widgets < window
# spreadsheet/: base < store < biff < book
# updater/ and resources/ stand below app/: they reach none of its layers.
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

# Fails when a file of `top` includes a header of one of the rooms given.
check_apart() {
  local top=$1; shift
  local rooms=" $* " file line text target
  while IFS=: read -r file line text; do
    target=${text#*\"}; target=${target%%/*}
    if [[ $rooms == *" $target "* ]]; then
      echo "$file:$line: $top includes the higher layer $target: $text"
      status=1
    fi
  done < <(grep -rn -H --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$top" || true)
}

check app tournament files widgets window
check spreadsheet base store biff book
check_apart updater tournament files widgets window
check_apart resources tournament files widgets window
[ "$status" -eq 0 ] && echo "layers: no include runs up a layer"
exit "$status"

#!/usr/bin/env bash
# Fails when a C++ source file differs from what clang-format makes of it with
# the project's .clang-format; lists the files. Format them with
#   clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=${CLANG_FORMAT:-$(command -v clang-format-14 || command -v clang-format || true)}
if [ -z "$formatter" ]; then
  echo "clang-format is not installed (Debian package clang-format; scripts/install-deps.sh installs it)." >&2
  exit 1
fi

status=0
while IFS= read -r -d '' file; do
  if ! "$formatter" --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "not formatted: $file"
    status=1
  fi
done < <(find app spreadsheet updater resources -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
exit $status

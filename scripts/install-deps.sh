#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test Olvenar.
# Does nothing when every package is already present.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  qtbase5-dev qttools5-dev qttools5-dev-tools libqt5svg5-dev
  # run
  qt5-style-plugin-plastique qttranslations5-l10n fonts-dejavu-core xvfb xauth
  # tests, fuzzing and benchmarks
  googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  python3 python3-olefile python3-xlrd
  # the formatting check
  clang-format
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      as_root=(sudo)
    else
      echo "Missing packages: ${missing[*]}; run this script as root." >&2
      exit 1
    fi
  fi
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs what is missing, builds everything with g++ (in $OLVE_BUILD_DIR,
# default build/) and with clang++ (in $OLVE_CLANG_BUILD_DIR, default
# build-clang/), and runs every test once, in the g++ build.
# OLVE_WARNINGS_AS_ERRORS=ON (as CI sets it) makes any compiler warning fail.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

gcc_dir=${OLVE_BUILD_DIR:-build}
clang_dir=${OLVE_CLANG_BUILD_DIR:-build-clang}
options=()
if [ -n "${OLVE_WARNINGS_AS_ERRORS:-}" ]; then
  options+=("-DOLVE_WARNINGS_AS_ERRORS=$OLVE_WARNINGS_AS_ERRORS")
fi

CC=gcc CXX=g++ cmake -S . -B "$gcc_dir" -G Ninja "${options[@]}"
# The fuzz targets are built with clang in the g++ build already.
CC=clang CXX=clang++ cmake -S . -B "$clang_dir" -G Ninja -DMEXCEL_BUILD_FUZZ_TARGETS=OFF "${options[@]}"
cmake --build "$gcc_dir" --parallel "$(nproc)"
cmake --build "$clang_dir" --parallel "$(nproc)"
ctest --test-dir "$gcc_dir" --no-tests=error --output-on-failure --parallel "$(nproc)"

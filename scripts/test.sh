#!/usr/bin/env bash
# Installs what is missing, builds everything with g++ (in $OLVE_BUILD_DIR,
# default build/) and with clang++ (in $OLVE_CLANG_BUILD_DIR, default
# build-clang/), and runs every test once, in the g++ build.
# OLVE_WARNINGS_AS_ERRORS=ON (as CI sets it) makes any compiler warning fail;
# OLVE_JOBS sets the parallel jobs of builds and tests (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

gcc_dir=${OLVE_BUILD_DIR:-build}
clang_dir=${OLVE_CLANG_BUILD_DIR:-build-clang}
jobs=${OLVE_JOBS:-$(nproc)}
options=()
if [ -n "${OLVE_WARNINGS_AS_ERRORS:-}" ]; then
  options+=("-DOLVE_WARNINGS_AS_ERRORS=$OLVE_WARNINGS_AS_ERRORS")
fi

CC=gcc CXX=g++ cmake -S . -B "$gcc_dir" -G Ninja "${options[@]}"
# The fuzz targets are built with clang in the g++ build already.
CC=clang CXX=clang++ cmake -S . -B "$clang_dir" -G Ninja -DMEXCEL_BUILD_FUZZ_TARGETS=OFF "${options[@]}"
cmake --build "$gcc_dir" --parallel "$jobs"
cmake --build "$clang_dir" --parallel "$jobs"
ctest --test-dir "$gcc_dir" --no-tests=error --output-on-failure --parallel "$jobs"

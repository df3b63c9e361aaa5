#!/usr/bin/env bash
# Sets up, builds and starts ZavEditor on an example element. Only the
# packages and targets the two programs need: no tests, no benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZAV_RUN_BUILD:-$root/build}
"$root/scripts/setup.sh" editor
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/zav-ccache}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZAV_TESTS=OFF -DZAV_BENCH=OFF
cmake --build "$build" -j "$(nproc)" --target ZavEditor ConvZAV
exec "$build/src/app/ZavEditor" "${1:-$root/examples/wall.zav}"

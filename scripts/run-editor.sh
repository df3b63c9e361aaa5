#!/usr/bin/env bash
# Sets up, builds and starts ZavEditor on an example element. Only the
# packages and targets the two programs need: no tests, no benchmarks.
# An element of the repository's examples/ opens as a copy in the working
# folder (ZAV_WORK_DIR, default ~/zav-work), so that a save never changes the
# example; a copy already there is kept with its changes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZAV_RUN_BUILD:-$root/build}
"$root/scripts/setup.sh" editor
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/zav-ccache}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZAV_TESTS=OFF -DZAV_BENCH=OFF
cmake --build "$build" -j "$(nproc)" --target ZavEditor ConvZAV
element=${1:-$root/examples/wall.zav}
examples=$root/examples
if [ -f "$element" ] && [ "$(cd "$(dirname "$element")" && pwd)" = "$examples" ]; then
  work=${ZAV_WORK_DIR:-$HOME/zav-work}
  mkdir -p "$work"
  cp -rn "$examples"/* "$work"/
  element=$work/$(basename "$element")
  echo "run-editor: working on $element (a copy of the example)"
fi
exec "$build/src/app/ZavEditor" "$element"

#!/usr/bin/env bash
# Sets up, builds and starts ZavEditor on an example element.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZAV_RUN_BUILD:-$root/build}
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAV_TESTS=OFF
cmake --build "$build" -j "$(nproc)"
exec "$build/src/app/ZavEditor" "${1:-$root/examples/wall.zav}"

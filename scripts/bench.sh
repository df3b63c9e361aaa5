#!/usr/bin/env bash
# Sets up, builds the benchmarks in Release in their own tree and runs them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZAV_BENCH_BUILD:-$root/build-bench}
"$root/scripts/setup.sh" tests
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZAV_TESTS=OFF -DZAV_BENCH=ON
cmake --build "$build" -j "$(nproc)"
for b in "$build"/bench/*/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  xvfb-run -a -s "-noreset" "$b" "$@"
done

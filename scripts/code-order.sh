#!/usr/bin/env bash
# Writes cmake/ZavCodeOrder.txt: the functions of the project that the
# first load of a wall of 1,000 lines runs, the most run first, as the
# optimised builds lay them out side by side. Run it after a change that
# moves much of the reader's work into other functions. Needs valgrind and
# the benchmark tree of bench.sh (built first when missing).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZAV_BENCH_BUILD:-$root/build-bench}
command -v valgrind >/dev/null || { echo "code-order: needs valgrind" >&2; exit 2; }
[ -x "$build/bench/zavfile/bench_zavfile_wall" ] ||
  { "$root/scripts/setup.sh" tests &&
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZAV_TESTS=OFF -DZAV_BENCH=ON &&
    cmake --build "$build" --target bench_zavfile_wall; }
bin=$build/bench/zavfile/bench_zavfile_wall
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The wall file of the benchmark: its run writes it to the temporary folder.
"$bin" --benchmark_filter='BM_WallColdLoad/1000' --benchmark_min_time=0 >/dev/null 2>&1 || true
wall=${TMPDIR:-/tmp}/zavbench-wall-1000.zav
[ -f "$wall" ] || { echo "code-order: $wall was not written" >&2; exit 1; }
valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/out" \
  --toggle-collect='_ZN8CZavFile4ReadEP11CStringList' \
  "$bin" --zav-wall-child load "$wall" >/dev/null 2>&1
{
  echo "# The functions a first load of an element runs, the most run first"
  echo "# (scripts/code-order.sh writes this file)."
  callgrind_annotate --threshold=100 "$work/out" |
    grep -F "[$bin]" |
    sed -E 's/^ *[0-9,]+ +\([ 0-9.]+%\) +[^:]*:([^ ]+) .*/\1/; s/'"'"'[0-9]+$//' |
    grep '^_Z' | grep -v '^_ZN12_GLOBAL__N_15Child' | awk '!seen[$0]++'
} >"$root/cmake/ZavCodeOrder.txt"
echo "code-order: $(grep -c '^_Z' "$root/cmake/ZavCodeOrder.txt") functions in cmake/ZavCodeOrder.txt"

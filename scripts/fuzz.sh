#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) in their own tree and runs the ZAV reader and
# writer target on a copy of the seed corpus.
#   scripts/fuzz.sh [seconds]   (default 120)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZAV_FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-120}
jobs=${ZAV_JOBS:-$(nproc)}

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is needed for libFuzzer" >&2
  exit 1
fi
"$root/scripts/setup.sh"
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/zav-ccache}
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DZAV_SANITIZE=ON -DZAV_TESTS=OFF -DZAV_BENCH=OFF -DZAV_GUI=OFF \
  -DZAV_FUZZ=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
cmake --build "$build" -j "$jobs" --target fuzz_zav_readwrite

corpus="$build/corpus"
mkdir -p "$corpus"
cp -n "$root"/tests/fuzz/corpus/* "$corpus"/ 2>/dev/null || true
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
"$build/fuzz/fuzz_zav_readwrite" -max_total_time="$seconds" -timeout=10 -max_len=4096 \
  "$corpus"

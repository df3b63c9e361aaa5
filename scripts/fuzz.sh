#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) in their own tree and runs one of them on a
# copy of its seed corpus: the ZAV reader and writer (zav), the BTL import
# (btl) or the script engine (script, with a dictionary of the engine's
# keywords, builtins and operators).
#   scripts/fuzz.sh [seconds] [zav|btl|script]   (default 120 zav)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZAV_FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-120}
target=${2:-zav}
case "$target" in
  zav) exe=fuzz_zav_readwrite seeds=corpus len=4096 dict= ;;
  btl) exe=fuzz_btl_import seeds=btl-corpus len=8192 dict= ;;
  script) exe=fuzz_script seeds=script-corpus len=2048 dict=script.dict ;;
  *) echo "fuzz.sh: unknown target $target (zav, btl or script)" >&2; exit 2 ;;
esac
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
cmake --build "$build" -j "$jobs" --target "$exe"

corpus="$build/$seeds"
mkdir -p "$corpus"
cp -n "$root"/tests/fuzz/"$seeds"/* "$corpus"/ 2>/dev/null || true
# The macro prelude seeds the script engine as well.
[ "$target" = script ] && cp -n "$root"/tests/script/fixtures/prelude.vbs "$corpus"/ 2>/dev/null
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The script target mutates with the engine's words and operators.
dict_args=()
[ -n "$dict" ] && dict_args=(-dict="$root/tests/fuzz/$dict")
"$build/fuzz/$exe" -max_total_time="$seconds" -timeout=10 -max_len="$len" \
  "${dict_args[@]}" "$corpus"

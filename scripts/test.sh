#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs every test; the benchmarks are built too (run them with bench.sh). Tests that need an X display run under xvfb-run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZAV_TEST_BUILD:-$root/build-asan}
jobs=${ZAV_JOBS:-$(nproc)}

"$root/scripts/setup.sh" tests

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/zav-ccache}
# Relative paths in the cache key let worktrees and fresh clones share objects.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DZAV_SANITIZE=ON -DZAV_TESTS=ON -DZAV_BENCH=ON -DZAV_SHARED_LIBS=ON
cmake --build "$build" -j "$jobs"

# GCC 12's __tls_get_addr interceptor can misread a dynamic TLS block as an
# old glibc header, and the leak checker's tracer then crashes at exit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# DejaVu only, so that the windows' pictures do not depend on the machine's fonts.
export FONTCONFIG_FILE=$root/tests/fonts.conf
cd "$build"
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  ctest --output-on-failure -j "$jobs" --timeout 600

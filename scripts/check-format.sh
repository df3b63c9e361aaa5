#!/usr/bin/env bash
# Fails when a C++ source of the tree differs from what clang-format makes of
# it under the root .clang-format, and lists the files that differ.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
command -v clang-format >/dev/null || "$root/scripts/setup.sh" tests
differ=$(git ls-files -z '*.cpp' '*.h' '*.c' |
  xargs -0 -n 50 -P "$(nproc)" clang-format --dry-run 2>&1 |
  grep -oE '^[^ :]+\.(cpp|h|c):[0-9]+:[0-9]+: (warning|error)' | cut -d: -f1 | sort -u || true)
if [ -n "$differ" ]; then
  echo "check-format: these files differ from clang-format's output (clang-format -i them):"
  printf '  %s\n' $differ
  exit 1
fi
echo "check-format: every C++ source is formatted"

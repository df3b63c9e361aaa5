#!/usr/bin/env bash
# Start-up of the real program to its first window, as a user starts it on
# examples/wall.zav (a copy in a working folder), under an X server of its
# own with a window manager: each round starts once with a fresh home
# folder (a first start: the settings are laid out) and once more with the
# same one (warm). Printed per run: seconds to the program's first visible
# window and to the window that names the element; then min and median of
# each, with the machine's load. Goal: the first window within 1 s, on a
# first start too.
# Usage: bench/app/startup-time.sh [rounds]; ZAV_RUN_BUILD names the build
# folder (default build-rel), ZAV_DISPLAY the display number (default 91).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
editor=${ZAV_RUN_BUILD:-$root/build-rel}/src/app/ZavEditor
rounds=${1:-7}
display=:${ZAV_DISPLAY:-91}
work=$(mktemp -d)
xvfb_pid=
wm_pid=
editor_pid=
cleanup() {
  for p in $editor_pid $wm_pid $xvfb_pid; do
    kill "$p" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1
mkdir -p "$work/elements"
cp "$root/examples/wall.zav" "$work/elements/wall.zav"

now() { date +%s.%N; }

# One start: prints "first-window-s element-window-s".
start_once() {
  local home=$1 t0 tFirst= tNamed=
  t0=$(now)
  DISPLAY=$display HOME="$home" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
    "$editor" "$work/elements/wall.zav" >/dev/null 2>&1 &
  editor_pid=$!
  for _ in $(seq 3000); do
    if [ -z "$tFirst" ] &&
      DISPLAY=$display xdotool search --onlyvisible --pid "$editor_pid" >/dev/null 2>&1; then
      tFirst=$(now)
    fi
    if DISPLAY=$display xdotool search --onlyvisible --name 'wall\.zav' >/dev/null 2>&1; then
      tNamed=$(now)
      [ -n "$tFirst" ] || tFirst=$tNamed
      break
    fi
  done
  kill "$editor_pid" 2>/dev/null || true
  wait "$editor_pid" 2>/dev/null || true
  editor_pid=
  echo "$(echo "$tFirst - $t0" | bc) $(echo "$tNamed - $t0" | bc)"
}

stats() { # min and median of the numbers on stdin
  sort -g | awk '{ a[NR] = $1 } END { printf "min %.3f median %.3f", a[1], a[int((NR + 1) / 2)] }'
}

: >"$work/first" && : >"$work/warm"
for r in $(seq "$rounds"); do
  home=$work/home-$r
  mkdir -p "$home"
  first=$(start_once "$home")
  warm=$(start_once "$home")
  echo "round $r: first start $first, warm $warm (load $(cut -d' ' -f1 /proc/loadavg))"
  echo "$first" >>"$work/first"
  echo "$warm" >>"$work/warm"
done
for kind in first warm; do
  echo "$kind start, first window: $(cut -d' ' -f1 "$work/$kind" | stats)"
  echo "$kind start, element window: $(cut -d' ' -f2 "$work/$kind" | stats)"
done
echo "load: $(uptime)"

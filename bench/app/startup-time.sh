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
for tool in Xvfb openbox xdotool perl bc; do
  command -v "$tool" >/dev/null || {
    echo "startup-time: $tool is missing (scripts/setup.sh tests installs it)" >&2
    exit 2
  }
done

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
# A display another server holds already would show that server's windows.
kill -0 "$xvfb_pid" 2>/dev/null || {
  echo "startup-time: no X server of its own on $display (in use?)" >&2
  exit 2
}
DISPLAY=$display openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1
mkdir -p "$work/elements"
cp "$root/examples/wall.zav" "$work/elements/wall.zav"

# Seconds on the monotonic clock: the wall clock may be set back meanwhile.
now() { perl -MTime::HiRes=clock_gettime,CLOCK_MONOTONIC -e 'printf "%.6f\n", clock_gettime(CLOCK_MONOTONIC)'; }

# The visible windows of the process pid (with a name matching $2, if
# given): another editor's windows, or those a dead one leaves until the
# X server notices, are not this start's.
windows_of() {
  if [ $# -gt 1 ]; then
    DISPLAY=$display xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null
  else
    DISPLAY=$display xdotool search --onlyvisible --pid "$1" 2>/dev/null
  fi
}

# One start: prints "first-window-s element-window-s"; a start that shows
# no element window (the editor ended, or none came) ends the run.
start_once() {
  local home=$1 t0 tFirst= tNamed=
  # A start opens the element as after a clean close: the lock a killed
  # editor left would name a process id that may run again by now.
  rm -f "$work/elements/.~lock.wall.zav#"
  t0=$(now)
  DISPLAY=$display HOME="$home" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
    "$editor" "$work/elements/wall.zav" >/dev/null 2>&1 &
  editor_pid=$!
  for _ in $(seq 3000); do
    if [ -z "$tFirst" ] && windows_of "$editor_pid" >/dev/null; then
      tFirst=$(now)
    fi
    if windows_of "$editor_pid" 'wall\.zav' >/dev/null; then
      tNamed=$(now)
      [ -n "$tFirst" ] || tFirst=$tNamed
      break
    fi
    kill -0 "$editor_pid" 2>/dev/null || break
  done
  kill "$editor_pid" 2>/dev/null || true
  wait "$editor_pid" 2>/dev/null || true
  if [ -z "$tNamed" ]; then
    # Its times would be made of empty ones: no figure rather than a wrong one.
    echo "startup-time: the editor showed no window naming wall.zav" >&2
    exit 1
  fi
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

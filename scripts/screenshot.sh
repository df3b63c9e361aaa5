#!/usr/bin/env bash
# Makes docs/screenshot.png from the real program: a fresh home folder, its
# own X server, examples/wall.zav copied to /tmp/wall.zav, the element window
# as a fresh install opens it (navigator, view, list and form) and the first
# stud selected.
# Needs Xvfb, xdotool, xwd and netpbm; ZAV_RUN_BUILD names the build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
editor=${ZAV_RUN_BUILD:-$root/build}/src/app/ZavEditor
work=$(mktemp -d)
trap 'kill $editor_pid $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb :97 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
cp "$root/examples/wall.zav" /tmp/wall.zav
mkdir -p "$work/home"
DISPLAY=:97 HOME="$work/home" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
    "$editor" /tmp/wall.zav >/dev/null 2>&1 &
editor_pid=$!
# The element window names the file once it is read.
for _ in $(seq 60); do
    DISPLAY=:97 xdotool search --name 'wall.zav' >/dev/null 2>&1 && break
    sleep 1
done
sleep 5
DISPLAY=:97 xdotool mousemove 250 407 click 1 # the first stud
sleep 1
DISPLAY=:97 xdotool mousemove 900 610
sleep 1
DISPLAY=:97 xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$root/docs/screenshot.png"

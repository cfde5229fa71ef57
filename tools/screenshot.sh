#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Takes docs/screenshot.png: the main window with a filled-in tournament on a
# private Xvfb display (no window manager, so the X window is the client area
# plus the menu bar). Run from the top of the tree after a default build.
set -euo pipefail
driver=${1:-build/default/tests/e2e/vantrel_screenshot_driver}
out=${2:-docs/screenshot.png}
display=:${SCREENSHOT_DISPLAY:-87}
tmp=$(mktemp -d)
trap 'kill "${app_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$tmp"' EXIT

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display XDG_RUNTIME_DIR=$tmp QT_QPA_PLATFORM=xcb LANG=C.UTF-8
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

"$driver" &
app_pid=$!
win=
for _ in $(seq 100); do
  win=$(xdotool search --onlyvisible --name 'Весенний кубок' 2>/dev/null | head -1) && [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "the window did not appear" >&2; exit 1; }
xdotool windowraise "$win"
xdotool windowfocus --sync "$win" || true
sleep 0.5

eval "$(xwininfo -id "$win" | awk '/Absolute upper-left X/{print "x="$4} /Absolute upper-left Y/{print "y="$4} /Width/{print "w="$2} /Height/{print "h="$2}')"
echo "window $win at $x,$y size ${w}x$h"
mkdir -p "$(dirname "$out")"
import -window root "$tmp/root.png"
/usr/bin/convert "$tmp/root.png" -crop "${w}x${h}+${x}+${y}" +repage "$out"
echo "wrote $out"

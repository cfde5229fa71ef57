#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# The about window under a window manager (openbox): opened from the menu it
# stands in front; a click on the main window brings the main window in front
# of it (_NET_CLIENT_LIST_STACKING) while it stays open behind; it is
# transient for no window and asks for no task-bar entry of its own.
#   about_stacking.sh PROGRAM
. "$(dirname "$0")/lib.sh"
program=$1
e2e_require openbox xprop xdotool xwininfo
e2e_start_x 1280x1024x24
e2e_start_openbox

HOME="$E2E_TMP/home" DBUS_SESSION_BUS_ADDRESS=disabled: NO_AT_BRIDGE=1 QT_QPA_PLATFORM=xcb e2e_launch "$program"
main=$(e2e_wait_window "$E2E_APP_PID")
e2e_activate "$main"
read -r mx my < <(xwininfo -id "$main" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}')

# stacking: the client windows of the program, bottom first, as hex ids.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed -e 's/^[^#]*# //' -e 's/,//g'; }
hex() { printf '0x%x' "$1"; }
# on_top WINDOW: whether WINDOW is above every other window of the program.
on_top() {
  local order
  order=$(stacking)
  E2E_SEEN="stacking $order, want $(hex "$1") on top"
  [ "${order##* }" = "$(hex "$1")" ]
}

# The about window from the menu: "О программе..." then its second item.
xdotool mousemove $((mx + 90)) $((my + 10)) click 1
sleep 0.3
xdotool key --delay 60 Down Down Return
about_shown() { about=$(xdotool search --all --onlyvisible --pid "$E2E_APP_PID" --name '^О программе$' | head -n1); [ -n "$about" ]; }
e2e_until 30 "the about window" about_shown
e2e_until 10 "the about window in front" on_top "$about"

[ -z "$(xprop -id "$about" WM_TRANSIENT_FOR | grep 'window id')" ] \
  || e2e_fail "the about window is transient for a window: $(xprop -id "$about" WM_TRANSIENT_FOR)"
xprop -id "$about" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR \
  || e2e_fail "the about window asks for a task-bar entry: $(xprop -id "$about" _NET_WM_STATE)"

# A click on the main window where the about window does not cover it.
xdotool mousemove $((mx + 700)) $((my + 60)) click 1
e2e_until 10 "the main window in front of the about window" on_top "$main"
xdotool search --all --onlyvisible --pid "$E2E_APP_PID" --name '^О программе$' >/dev/null \
  || e2e_fail "the about window closed when the main window came in front"
echo "PASS: the main window comes in front of the open about window"

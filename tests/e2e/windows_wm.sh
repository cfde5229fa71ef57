#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# The program's windows under a window manager (openbox): the about window
# asks for a caption bar with the close box only; minimised by the window
# manager and chosen again from the menu it is shown, in front; minimising
# the main window hides both windows and restoring it shows both; the
# task-bar entry is named Vantrel after a tournament name is applied.
#   windows_wm.sh PROGRAM
. "$(dirname "$0")/lib.sh"
program=$1
e2e_require openbox xprop xdotool xwininfo
e2e_start_x 1280x1024x24
e2e_start_openbox --config-file /dev/null

HOME="$E2E_TMP/home" DBUS_SESSION_BUS_ADDRESS=disabled: NO_AT_BRIDGE=1 QT_QPA_PLATFORM=xcb e2e_launch "$program"
main=$(e2e_wait_window "$E2E_APP_PID")
e2e_activate "$main"
read -r mx my < <(xwininfo -id "$main" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}')

viewable() { E2E_SEEN=$(xwininfo -id "$1" | sed -n 's/.*Map State: //p'); [ "$E2E_SEEN" = IsViewable ]; }
unmapped() { ! viewable "$1"; }
on_top() {
  local order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed -e 's/^[^#]*# //' -e 's/,//g')
  E2E_SEEN="stacking $order, want $(printf '0x%x' "$1") on top"
  [ "${order##* }" = "$(printf '0x%x' "$1")" ]
}
# choose_about: "О программе..." from the menu, by the mouse and keys.
choose_about() {
  e2e_activate "$main"
  xdotool mousemove $((mx + 90)) $((my + 10)) click 1
  sleep 0.3
  xdotool key --delay 60 Down Down Return
}
about_exists() { about=$(xdotool search --all --pid "$E2E_APP_PID" --name '^О программе$' | head -n1); [ -n "$about" ]; }

E2E_STEP="the about window's frame"
choose_about
e2e_until 30 "the about window" about_exists
e2e_until 10 "the about window shown" viewable "$about"
# _MOTIF_WM_HINTS: flags, functions, decorations. Functions: 0x08
# minimise, 0x10 maximise, 0x20 close. Decorations: 0x10 the menu button
# (the icon), 0x20 minimise, 0x40 maximise.
read -r flags functions decorations _ < <(e2e_property "$about" _MOTIF_WM_HINTS | tr -d ,)
[ $((flags & 3)) = 3 ] || e2e_fail "$E2E_STEP: the window asks nothing of its frame (flags $flags)"
[ $((functions & 0x18)) = 0 ] && [ $((functions & 0x20)) = 32 ] ||
  e2e_fail "$E2E_STEP: functions $functions, want close and neither minimise nor maximise"
[ $((decorations & 0x70)) = 0 ] ||
  e2e_fail "$E2E_STEP: decorations $decorations ask for an icon, a minimise or a maximise box"
# What openbox makes of it: it lets no hint take the minimise box away.
e2e_log "openbox allows the about window: $(e2e_property "$about" _NET_WM_ALLOWED_ACTIONS)"

E2E_STEP="the about window minimised by the window manager"
xdotool windowminimize "$about"
e2e_until 10 "the about window minimised" unmapped "$about"
choose_about
e2e_until 10 "the about window shown again" viewable "$about"
e2e_until 10 "the about window in front" on_top "$about"

E2E_STEP="the main window minimised"
xdotool windowminimize "$main"
e2e_until 10 "the main window minimised" unmapped "$main"
e2e_until 10 "the about window hidden with it" unmapped "$about"
xdotool windowactivate "$main"
e2e_until 10 "the main window restored" viewable "$main"
e2e_until 10 "the about window back with it" viewable "$about"

E2E_STEP="the task-bar entry"
e2e_activate "$main"
# The tournament name typed and applied: Tab ten times from the first
# name field to the tournament-name field, then Shift+Tab to its "OK".
xdotool key --delay 40 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
xdotool type --delay 50 "Cup"
xdotool key --delay 40 shift+Tab space
captioned() { E2E_SEEN=$(e2e_property "$main" _NET_WM_NAME); [ "$E2E_SEEN" = '"Cup"' ]; }
e2e_until 10 "the tournament name as the caption" captioned
[ "$(e2e_property "$main" _NET_WM_ICON_NAME)" = '"Vantrel"' ] ||
  e2e_fail "$E2E_STEP: _NET_WM_ICON_NAME is $(e2e_property "$main" _NET_WM_ICON_NAME)"
[ "$(e2e_property "$main" WM_ICON_NAME)" = '"Vantrel"' ] ||
  e2e_fail "$E2E_STEP: WM_ICON_NAME is $(e2e_property "$main" WM_ICON_NAME)"
[ "$(e2e_property "$main" WM_CLASS)" = '"vantrel", "Vantrel"' ] ||
  e2e_fail "$E2E_STEP: WM_CLASS is $(e2e_property "$main" WM_CLASS)"
echo "PASS: the about window is never lost; the program minimises as a whole"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Every way to end the real program ends it, with exit code 0: the menu
# item "Выход" (by the keyboard through the menu bar, by the mouse, and with
# the about window open), the "Выход" button (Space and a click) and the
# close box.
. "$(dirname "$0")/lib.sh"
program=$1
e2e_require xdotool
e2e_require_python_module pyatspi
e2e_start_x
e2e_start_accessibility

menu_exit_by_keyboard() {
  e2e_activate "$w"
  xdotool key alt
  e2e_expect 10 menu=Файл
  xdotool key Down
  e2e_expect 10 "menu=Новый турнир"
  xdotool key Down
  e2e_expect 10 menu=Выход
  xdotool key Return
}

menu_exit_by_mouse() {
  e2e_click Файл
  # waits for the drop-down menu to show the item
  e2e_click "Файл>Выход"
}

menu_exit_with_about_window_open() {
  e2e_click "О программе..."
  e2e_click "О программе...>О программе..."
  e2e_expect 10 windows=2
  e2e_activate "$w"
  menu_exit_by_keyboard
}

button_by_space() {
  e2e_activate "$w"
  xdotool key --delay 40 $(printf 'Tab %.0s' $(seq 13))
  e2e_expect 10 focus=BitBtn7 BitBtn7=Выход
  xdotool key space
}

button_by_click() {
  e2e_expect 10 BitBtn7=Выход
  e2e_click BitBtn7
}

close_box() { e2e_close_window "$w"; }

for way in menu_exit_by_keyboard menu_exit_by_mouse menu_exit_with_about_window_open \
           button_by_space button_by_click close_box; do
  E2E_STEP=$way
  e2e_launch "$program"
  w=$(e2e_wait_window "$E2E_APP_PID")
  e2e_expect 20 focus=Edit15 windows=1
  "$way"
  e2e_wait_exit "$E2E_APP_PID" 20
  [ "$E2E_EXIT" -eq 0 ] || { cat "$E2E_TMP/app.err" >&2; e2e_fail "$way: exit code $E2E_EXIT"; }
  e2e_log "$way: exit code 0"
done
echo "PASS"

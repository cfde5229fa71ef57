#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Ctrl+N on the real program empties every field and every result, from a
# score field, and types nothing there; under a Russian layout too, where
# the physical N key types "т": the shortcut goes by the key, not by the
# character.
. "$(dirname "$0")/lib.sh"
program=$1
e2e_require xdotool setxkbmap
e2e_require_python_module pyatspi
e2e_start_x
e2e_start_accessibility

N=57   # the keycode of the physical N key

fields_empty=()
for i in $(seq 1 24); do fields_empty+=("Edit$i="); done
labels_empty=()
for i in $(seq 1 15) 28 30; do labels_empty+=("Label$i="); done

# case_for_layout LAYOUTS LETTER: N types LETTER under the first of the layouts.
case_for_layout() {
  local layouts=$1 letter=$2
  E2E_STEP="$layouts: a tournament begun"
  setxkbmap -layout us || e2e_fail "cannot set the us layout"
  e2e_launch "$program"
  w=$(e2e_wait_window "$E2E_APP_PID")
  e2e_expect 20 focus=Edit15
  e2e_activate "$w"
  xdotool type --delay 50 Anna
  xdotool key Tab
  xdotool type --delay 50 Boris
  xdotool key Return
  # on to the tournament name, applied by its button
  xdotool key --delay 40 $(printf 'Tab %.0s' $(seq 9))
  e2e_expect 10 focus=Edit23
  xdotool type --delay 50 Cup
  xdotool key shift+Tab space Tab Tab
  e2e_expect 10 focus=Edit24 Label28=Cup
  xdotool type --delay 50 5
  xdotool key Tab space
  # Tab past the exit button, the round buttons and into the first score
  xdotool key --delay 40 Tab Tab Tab Tab Tab
  e2e_expect 10 focus=Edit1 Label1=Anna Label2=Boris caption=Cup \
    "Label30=Взнос за участие: 5с одного человека" Edit15=Anna Edit23=Cup Edit24=5

  E2E_STEP="$layouts: the layout switched"
  setxkbmap -layout "$layouts" || e2e_fail "cannot set the $layouts layouts"
  sleep 0.3   # the program reads the new key map
  e2e_activate "$w"
  xdotool type --delay 50 3
  xdotool key "$N"
  # "3" and the letter of the N key under this layout: so the layout is on
  e2e_expect 10 "Edit1=3$letter" focus=Edit1

  E2E_STEP="$layouts: Ctrl+N"
  xdotool key "ctrl+$N"
  e2e_expect 10 "${fields_empty[@]}" "${labels_empty[@]}" focus=Edit1 \
    "Label16=Ввести имя игроков:" caption=Cup nobox
  # the program still takes typing afterwards
  xdotool key "$N"
  e2e_expect 10 "Edit1=$letter"
  e2e_close_window "$w"
  e2e_wait_exit "$E2E_APP_PID" 20
  [ "$E2E_EXIT" -eq 0 ] || e2e_fail "$layouts: exit code $E2E_EXIT"
  e2e_log "$layouts: Ctrl+N emptied the tournament"
}

case_for_layout us n
case_for_layout ru,us т
echo "PASS"

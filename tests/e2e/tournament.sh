#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# One whole tournament on the real program with the keyboard alone, as an
# organiser without a mouse runs it: names typed and copied with Enter, the
# options applied from their buttons, every score typed, Tab and the arrow
# keys between the controls, Space on the three round buttons; the window is
# read back through AT-SPI after each step, and so is the congratulation box.
. "$(dirname "$0")/lib.sh"
program=$1
e2e_require xdotool setxkbmap
e2e_require_python_module pyatspi
e2e_start_x
e2e_start_accessibility
# A Russian organiser's keyboard: Russian first, Latin beside it. Cyrillic
# then needs no spare key remapped per letter (which loses letters under
# load), and xdotool reaches the Latin letters by locking the second group.
setxkbmap -layout ru,us || e2e_fail "cannot set the keyboard layout"
# Scores below use the point as decimal separator.
LANG=C.UTF-8 LC_ALL=C.UTF-8 e2e_launch "$program"
w=$(e2e_wait_window "$E2E_APP_PID")

e2e_step "at start the focus is in the first name field"
e2e_expect 20 focus=Edit15 Label1= caption="Vantrel 1.0 beta"

e2e_step "seven names typed, Tab between them, Enter in the seventh copies them"
names=(Anna Boris Clara Dmitri Elena Fedor Galina)
for i in "${!names[@]}"; do
  [ "$i" -gt 0 ] && e2e_keys "$w" Tab
  e2e_type "$w" "${names[$i]}"
done
e2e_expect 10 focus=Edit21 Edit21=Galina
e2e_keys "$w" Return
e2e_expect 10 Label1=Anna Label2=Boris Label3=Clara Label4=Dmitri Label5=Elena \
  Label6=Fedor Label7=Galina Label8= focus=Edit21
# Each score field is described by the player beside it, an empty place by
# nothing; each name of the table by where it stands.
e2e_expect 10 about:Edit1=Anna about:Edit7=Galina about:Edit8= about:Edit9= about:Edit13= \
  "about:Label1=1 раунд, пара 1, первый игрок" "about:Label8=1 раунд, пара 4, второй игрок" \
  "about:Label9=2 раунд, пара 1, первый игрок" "about:Label14=Финалист 2" \
  "about:Label15=Победитель турнира"

e2e_step "the eighth name, in Cyrillic, is not in the table before the next Enter"
e2e_keys "$w" Tab
e2e_type "$w" "Жуков"
e2e_expect 10 focus=Edit22 Edit22=Жуков Label8=

e2e_step "Tab from the last name field: the copy button, the name's OK, then the name field"
e2e_keys "$w" Tab
e2e_expect 10 focus=BitBtn1
e2e_keys "$w" Tab
e2e_expect 10 focus=BitBtn5 "BitBtn5=OK: применить название турнира"
e2e_keys "$w" Tab
e2e_expect 10 focus=Edit23

e2e_step "the tournament name applied by Space on its OK button"
e2e_type "$w" "Spring Cup"
e2e_keys "$w" shift+Tab
e2e_expect 10 focus=BitBtn5 Edit23="Spring Cup" Label28=
e2e_keys "$w" space
e2e_expect 10 Label28="Spring Cup" caption="Spring Cup"

e2e_step "the entry fee applied by Enter on its OK button"
e2e_keys "$w" Tab Tab
e2e_expect 10 focus=Edit24
e2e_type "$w" "100 "
e2e_keys "$w" Tab
e2e_expect 10 focus=BitBtn6 Edit24="100 "
e2e_keys "$w" Return
e2e_expect 10 Label30="Взнос за участие: 100 с одного человека" Label8=

e2e_step "Tab passes the exit button without pressing it, on to the round buttons and the scores"
e2e_keys "$w" Tab
e2e_expect 10 focus=BitBtn7
e2e_keys "$w" Tab
e2e_expect 10 focus=BitBtn2
kill -0 "$E2E_APP_PID" || e2e_fail "the program ended when Tab left the exit button"
e2e_keys "$w" Tab Tab Tab
e2e_expect 10 focus=Edit1

e2e_step "round-one scores; Enter in a score field copies the names again and decides nothing"
# Pairs: 3-1 first wins, 2-2 a tie (the second wins), 0-5, 4-7.
r1=(3 1 2 2 0 5 4 7)
for i in "${!r1[@]}"; do
  [ "$i" -gt 0 ] && e2e_keys "$w" Tab
  e2e_type "$w" "${r1[$i]}"
done
e2e_expect 10 focus=Edit8 Edit1=3 Edit8=7
e2e_keys "$w" Return
e2e_expect 10 Label8=Жуков Label1=Anna Label9= Label10= Label11= Label12= focus=Edit8

e2e_step "round-two and final scores, then Tab wraps round to the first name field and back"
later=(1 2 10 10 3 5)   # 1-2, 10-10 a tie; final 3-5
for s in "${later[@]}"; do
  e2e_keys "$w" Tab
  e2e_type "$w" "$s"
done
e2e_expect 10 focus=Edit14 Edit9=1 Edit12=10 Edit13=3 Edit14=5
e2e_keys "$w" Tab
e2e_expect 10 focus=Edit15
e2e_keys "$w" shift+Tab
e2e_expect 10 focus=Edit14

e2e_step "back to the round buttons; Right from the last one wraps to the first"
e2e_keys "$w" $(printf 'shift+Tab %.0s' $(seq 14))
e2e_expect 10 focus=BitBtn4
e2e_keys "$w" Right
e2e_expect 10 focus=BitBtn2

e2e_step "Space on the round-one button"
e2e_keys "$w" space
e2e_expect 10 Label9=Anna Label10=Dmitri Label11=Fedor Label12=Жуков Label13= Label14=
e2e_expect 10 about:Edit8=Жуков about:Edit9=Anna about:Edit10=Dmitri about:Edit11=Fedor \
  about:Edit12=Жуков about:Edit13= about:Edit14= "about:Label10=2 раунд, пара 1, второй игрок"

e2e_step "Space on the round-two button"
e2e_keys "$w" Right
e2e_expect 10 focus=BitBtn3
e2e_keys "$w" space
e2e_expect 10 Label13=Dmitri Label14=Жуков Label15=
e2e_expect 10 about:Edit13=Dmitri about:Edit14=Жуков about:Edit9=Anna "about:Label13=Финалист 1"

e2e_step "Space on the final button: the champion in the table and one congratulation box"
e2e_keys "$w" Right
e2e_expect 10 focus=BitBtn4 nobox
e2e_keys "$w" space
e2e_expect 15 "box=Поздравляем!!! Жуков, Победитель Турнира!" Label15=Жуков

e2e_step "Enter dismisses the box; no second box follows"
box=$(xdotool search --all --onlyvisible --pid "$E2E_APP_PID" --name '^Vantrel$' | head -n1)
[ -n "$box" ] || e2e_fail "the congratulation box has no window of its own"
e2e_activate "$box"
xdotool key Return
e2e_expect 10 nobox
sleep 0.5
e2e_expect 2 nobox Label15=Жуков Label14=Жуков Label1=Anna caption="Spring Cup"
[ "$(e2e_visible_windows "$E2E_APP_PID")" -eq 1 ] || e2e_fail "more than the main window is open after the box"

e2e_step "the program still ends normally after a whole tournament"
e2e_close_window "$w"
e2e_wait_exit "$E2E_APP_PID" 20
[ "$E2E_EXIT" -eq 0 ] || { cat "$E2E_TMP/app.err" >&2; e2e_fail "exit code $E2E_EXIT"; }
echo "PASS"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Each kind of box, the help box, the error box and the congratulation box,
# is the only thing that answers while it is open: what a screen reader's
# user does to the main window through AT-SPI takes no effect
# (behind_box.py), and after the box is dismissed it does again.
. "$(dirname "$0")/lib.sh"
program=$1
here=$(dirname "$0")
e2e_require xdotool
e2e_require_python_module pyatspi
e2e_start_x
e2e_start_accessibility
LANG=C.UTF-8 LC_ALL=C.UTF-8 e2e_launch "$program"
w=$(e2e_wait_window "$E2E_APP_PID")
step() { E2E_STEP=$1; e2e_log "$1"; }

# behind TEXT: the checks with the box saying TEXT open, then Enter on it.
behind() {
  "$E2E_PY" "$here/behind_box.py" "$1" || e2e_fail "$E2E_STEP"
  local box
  box=$(xdotool search --all --onlyvisible --pid "$E2E_APP_PID" --name '^Vantrel$' | head -n1)
  [ -n "$box" ] || e2e_fail "$E2E_STEP: the box has no window of its own"
  e2e_activate "$box"
  xdotool key Return
  e2e_expect 10 nobox windows=1
}

step "a tournament filled in through AT-SPI, with a score that is no number"
e2e_set Edit15=Анна Edit16=Борис Edit17=Вера Edit18=Глеб Edit19=Дина Edit20=Егор Edit21=Жанна Edit22=Зоя \
  Edit1=3 Edit2=1 Edit3=abc Edit4=2 Edit5=0 Edit6=5 Edit7=4 Edit8=7 Edit9=1 Edit10=2 Edit11=10 Edit12=10 \
  Edit13=3 Edit14=5
e2e_press BitBtn1
e2e_expect 10 Label1=Анна Label8=Зоя

step "the help box"
e2e_activate "$w"
xdotool key F1
behind "Помощи нет"

step "the error box"
e2e_click BitBtn2
behind "'abc' is not a valid floating point value."
e2e_expect 10 Label9=Анна Label10=

step "the congratulation box"
e2e_set Edit3=2
e2e_press BitBtn2
e2e_press BitBtn3
e2e_expect 10 Label10=Глеб Label13=Глеб Label14=Зоя
e2e_click BitBtn4
behind "Поздравляем!!! Зоя, Победитель Турнира!"

step "after the box the window answers AT-SPI again"
e2e_set Edit23="Весенний кубок"
e2e_press BitBtn5
e2e_expect 10 caption="Весенний кубок" Label15=Зоя
kill -0 "$E2E_APP_PID" || e2e_fail "the program ended"
echo "PASS"

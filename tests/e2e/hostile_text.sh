#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# A text that names a picture on the disk, typed as a player's name, the
# tournament name, the entry fee and a score, on the real program under
# strace: the table, the caption, the congratulation box and the error box
# show it as typed, and the program never opens the picture.
. "$(dirname "$0")/lib.sh"
program=$1
e2e_require xdotool strace
e2e_require_python_module pyatspi
strace -f -qq -o /dev/null true 2>/dev/null || e2e_skip "strace cannot trace here"
e2e_start_x
e2e_start_accessibility

picture="$E2E_TMP/probe.png"
/usr/bin/convert -size 4x4 xc:red "$picture" || e2e_fail "cannot draw the picture"
hostile="<img src=$picture>"

# LeakSanitizer cannot run under ptrace; the other tests look for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
e2e_launch strace -f -qq -e trace=open,openat,openat2 -o "$E2E_TMP/trace" "$program"
tracer=$E2E_APP_PID
app=$(e2e_wait_exec "$tracer" "$program")
w=$(e2e_wait_window "$app")

tabs() { e2e_keys "$w" $(printf "$1 %.0s" $(seq "$2")); }
# dismiss: Enter in the open box.
dismiss() {
  local box
  box=$(xdotool search --all --onlyvisible --pid "$app" --name '^Vantrel$' | head -n1)
  [ -n "$box" ] || e2e_fail "${E2E_STEP}: the box has no window of its own"
  e2e_activate "$box"
  xdotool key Return
  e2e_expect 10 nobox
}

e2e_step "the first player's name, copied into the table"
e2e_expect 20 focus=Edit15
e2e_type "$w" "$hostile"
e2e_keys "$w" Return
e2e_expect 10 "Label1=$hostile"

e2e_step "the tournament name: caption and title line"
tabs Tab 10
e2e_expect 10 focus=Edit23
e2e_type "$w" "$hostile"
e2e_keys "$w" shift+Tab space
e2e_expect 10 "Label28=$hostile" "caption=$hostile"

e2e_step "the entry fee"
tabs Tab 2
e2e_type "$w" "$hostile"
e2e_keys "$w" Tab Return
e2e_expect 10 "Label30=Взнос за участие: ${hostile}с одного человека"

e2e_step "round one, the first player ahead in every round"
tabs Tab 5
e2e_expect 10 focus=Edit1
e2e_type "$w" 2
for i in $(seq 7); do e2e_keys "$w" Tab; e2e_type "$w" 1; done
tabs shift+Tab 10
e2e_expect 10 focus=BitBtn2
e2e_keys "$w" space
e2e_expect 10 "Label9=$hostile"

e2e_step "round two and the final: the congratulation box"
tabs Tab 11
e2e_expect 10 focus=Edit9
e2e_type "$w" 2
for s in 1 1 1 2 1; do e2e_keys "$w" Tab; e2e_type "$w" "$s"; done
tabs shift+Tab 15
e2e_expect 10 focus=BitBtn3
e2e_keys "$w" space Right space
e2e_expect 15 "box=Поздравляем!!! $hostile, Победитель Турнира!" "Label15=$hostile"
dismiss

e2e_step "the same text as a score: the error box"
e2e_keys "$w" Tab
e2e_expect 10 focus=Edit1
e2e_type "$w" "$hostile"
e2e_keys "$w" shift+Tab Left Left space
e2e_expect 15 "box='$hostile' is not a valid floating point value."
dismiss

e2e_close_window "$w"
e2e_wait_exit "$tracer" 20
[ "$E2E_EXIT" -eq 0 ] || { cat "$E2E_TMP/app.err" >&2; e2e_fail "exit code $E2E_EXIT"; }
grep -q 'openat(' "$E2E_TMP/trace" || e2e_fail "strace saw no file opened at all"
if grep -F "$picture" "$E2E_TMP/trace" >&2; then e2e_fail "the program opened the picture its input names"; fi
echo "PASS"

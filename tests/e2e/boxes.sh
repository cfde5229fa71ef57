#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# The shell's two boxes on a real display: a screen reader reads each one's
# caption, text (as shown: the "&" marker gone, the full stop added) and its
# one OK button; Enter dismisses it, after which the command goes on.
. "$(dirname "$0")/lib.sh"
probe=$1
here=$(dirname "$0")
e2e_require xdotool
e2e_require_python_module pyatspi
e2e_start_x
e2e_start_accessibility

# check MODE TEXT ROLE SHOWN
check() {
  local mode=$1 text=$2 role=$3 shown=$4 box
  e2e_launch "$probe" "$mode" "$text"
  e2e_wait_window "$E2E_APP_PID" >/dev/null
  "$E2E_PY" "$here/accessible_tree.py" 15 "$shown" >"$E2E_TMP/tree" \
    || { cat "$E2E_TMP/tree" >&2; e2e_fail "$mode: no accessible text \"$shown\""; }
  grep -Pq "^\\s*$role\\tVantrel\$" "$E2E_TMP/tree" || { cat "$E2E_TMP/tree" >&2; e2e_fail "$mode: no $role named Vantrel"; }
  [ "$(grep -Pc '^\s*push button\t' "$E2E_TMP/tree")" -eq 1 ] || { cat "$E2E_TMP/tree" >&2; e2e_fail "$mode: not exactly one button"; }
  grep -Pq '^\s*push button\tOK$' "$E2E_TMP/tree" || { cat "$E2E_TMP/tree" >&2; e2e_fail "$mode: no OK button"; }
  grep -q 'dismissed' "$E2E_TMP/app.out" && e2e_fail "$mode: the box returned before it was dismissed"

  box=$(xdotool search --all --onlyvisible --pid "$E2E_APP_PID" --name '^Vantrel$' | head -n1)
  [ -n "$box" ] || e2e_fail "$mode: the box has no window"
  xdotool windowfocus --sync "$box"
  xdotool key Return   # through XTEST, to the focused box
  e2e_wait_exit "$E2E_APP_PID" 20
  [ "$E2E_EXIT" -eq 0 ] || { cat "$E2E_TMP/app.err" >&2; e2e_fail "$mode: exit code $E2E_EXIT"; }
  grep -q 'dismissed' "$E2E_TMP/app.out" || e2e_fail "$mode: the command did not go on after the box"
  e2e_log "$mode: read and dismissed"
}

check info-box "Поздравляем!!! A&B, Победитель Турнира!" dialog "Поздравляем!!! AB, Победитель Турнира!"
check error-box "'abc' is not a valid floating point value" alert "'abc' is not a valid floating point value."
echo "PASS"

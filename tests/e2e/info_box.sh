#!/usr/bin/env bash
# The information box on a real display: a screen reader reads its text as
# shown (the "&" marker gone), it has one OK button, and Enter dismisses it,
# after which the command goes on.
. "$(dirname "$0")/lib.sh"
probe=$1
here=$(dirname "$0")
e2e_require xdotool
e2e_require_python_module pyatspi
e2e_start_x
e2e_start_accessibility
e2e_launch "$probe" info-box "Поздравляем!!! A&B, Победитель Турнира!"
e2e_wait_window "$E2E_APP_PID" >/dev/null

"$E2E_PY" "$here/accessible_tree.py" 15 "Поздравляем!!! AB, Победитель Турнира!" >"$E2E_TMP/tree" \
  || { cat "$E2E_TMP/tree" >&2; e2e_fail "no accessible text of the information box"; }
grep -Pq '^\s*dialog\tVantrel$' "$E2E_TMP/tree" || { cat "$E2E_TMP/tree" >&2; e2e_fail "no dialog named Vantrel"; }
grep -Pq '^\s*push button\tOK$' "$E2E_TMP/tree" || { cat "$E2E_TMP/tree" >&2; e2e_fail "no OK button"; }
grep -q 'dismissed' "$E2E_TMP/app.out" && e2e_fail "the box returned before it was dismissed"

box=$(xdotool search --onlyvisible --name '^Vantrel$' | head -n1)
[ -n "$box" ] || e2e_fail "the box has no window"
xdotool windowfocus --sync "$box"
xdotool key --window "$box" Return
e2e_wait_exit "$E2E_APP_PID" 20
[ "$E2E_EXIT" -eq 0 ] || { cat "$E2E_TMP/app.err" >&2; e2e_fail "exit code $E2E_EXIT"; }
grep -q 'dismissed' "$E2E_TMP/app.out" || e2e_fail "the command did not go on after the box"
echo "PASS"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Start-up faults of the system, each told truly in one line: too few file
# descriptors (bare, and with an accessibility bus, where F1 used to hang)
# end with 1 and no crash; with no usable font the window still shows. An
# unusable display: no_display.sh.
. "$(dirname "$0")/lib.sh"
program=$1
e2e_require xdotool

# ends FILES WORDS: with `ulimit -n FILES` the program ends by itself with 1,
# saying WORDS in exactly one line.
ends() {
  local code=0
  (ulimit -n "$1" && exec timeout 30 "$program") >"$E2E_TMP/out" 2>"$E2E_TMP/err" || code=$?
  e2e_log "${E2E_STEP}: exit code $code; stderr: $(cat "$E2E_TMP/err")"
  [ "$code" -eq 1 ] || e2e_fail "$E2E_STEP: exit code $code"
  [ "$(wc -l <"$E2E_TMP/err")" -eq 1 ] || e2e_fail "$E2E_STEP: not one line on stderr"
  grep -q -- "$2" "$E2E_TMP/err" || e2e_fail "$E2E_STEP: stderr does not say \"$2\""
}

e2e_start_x
E2E_STEP="ulimit -n 6"
ends 6 "Too many open files (the limit is 6 open files)"

E2E_STEP="ulimit -n 10 with an accessibility bus"
e2e_start_accessibility
ends 10 "Too many open files (the limit is 10 open files)"

E2E_STEP="a configuration that gives no font"
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$E2E_TMP/fonts.conf"
FONTCONFIG_FILE="$E2E_TMP/fonts.conf" e2e_launch "$program"
w=$(e2e_wait_window "$E2E_APP_PID")
e2e_expect 10 "caption=Vantrel 1.0 beta"
e2e_log "stderr: $(cat "$E2E_TMP/app.err")"
[ "$(wc -l <"$E2E_TMP/app.err")" -eq 1 ] || e2e_fail "$E2E_STEP: not one line on stderr"
grep -q "no font with Latin and Cyrillic letters.*$E2E_TMP/fonts.conf" "$E2E_TMP/app.err" ||
  e2e_fail "$E2E_STEP: stderr does not name the missing fonts and the configuration"
e2e_close_window "$w"
e2e_wait_exit "$E2E_APP_PID" 20
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "$E2E_STEP: exit code $E2E_EXIT"

echo "PASS"

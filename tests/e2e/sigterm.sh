#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# SIGTERM, as a session end sends it, ends the program at once with code 0.
. "$(dirname "$0")/lib.sh"
program=$1
e2e_start_x
e2e_launch "$program"
e2e_wait_window "$E2E_APP_PID" >/dev/null
kill -TERM "$E2E_APP_PID"
e2e_wait_exit "$E2E_APP_PID" 20
code=$E2E_EXIT
[ "$code" -eq 0 ] || { cat "$E2E_TMP/app.err" >&2; e2e_fail "exit code $code after SIGTERM"; }
echo "PASS"

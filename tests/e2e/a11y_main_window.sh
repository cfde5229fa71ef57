#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Runs a11y_main_window.py against the filled-in main window on a private
# X server with its own D-Bus session and accessibility bus, the Tab walk
# included.
. "$(dirname "$0")/lib.sh"
driver=$1
here=$(dirname "$0")
e2e_require_python_module pyatspi
e2e_start_x 1280x800x24
e2e_start_accessibility
e2e_require xdotool
e2e_launch "$driver"
w=$(e2e_wait_window "$E2E_APP_PID")
"$E2E_PY" "$here/a11y_main_window.py" Vantrel "$w"

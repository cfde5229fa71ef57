#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# The main window's Qt Test on a private X server: first with no window
# manager, then under openbox (where one is installed), as users run it.
#   x11_window.sh TST_X11WINDOW
. "$(dirname "$0")/lib.sh"
test_program=${1:?usage: x11_window.sh TST_X11WINDOW}

e2e_start_x 1280x1024x24
export QT_QPA_PLATFORM=xcb
e2e_log "without a window manager"
"$test_program" || e2e_fail "the window test failed without a window manager"

command -v openbox >/dev/null 2>&1 || e2e_skip "openbox is not installed (passed without a window manager)"
e2e_start_openbox --config-file /dev/null
e2e_log "under openbox"
"$test_program" || e2e_fail "the window test failed under openbox"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# The message boxes' own tests (tests/shell/boxes/tst_messageboxes) once more on a
# real X server with a window manager (openbox), which frames the boxes and
# tells their frame only once they are mapped: every box fits the screen with
# its frame and stands centred by its frame.
#   boxes_wm.sh TST_MESSAGEBOXES
. "$(dirname "$0")/lib.sh"
tests=$1
e2e_require openbox xprop
e2e_start_x 1280x1024x24
e2e_start_openbox
QT_QPA_PLATFORM=xcb "$tests" || e2e_fail "the box tests failed under openbox"

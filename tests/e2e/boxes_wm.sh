#!/usr/bin/env bash
# The message boxes' own tests (tests/shell/tst_messageboxes) once more on a
# real X server with a window manager (openbox), which frames the boxes and
# tells their frame only once they are mapped: every box fits the screen with
# its frame and stands centred by its frame.
#   boxes_wm.sh TST_MESSAGEBOXES
. "$(dirname "$0")/lib.sh"
tests=$1
e2e_require openbox xprop
e2e_start_x 1280x1024x24
mkdir -p "$E2E_TMP/home"
HOME="$E2E_TMP/home" openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
E2E_PIDS+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
e2e_until 30 "openbox to manage the screen" wm_running
QT_QPA_PLATFORM=xcb "$tests" || e2e_fail "the box tests failed under openbox"

#!/usr/bin/env bash
# The real program starts on an X server: one window, titled by the caption
# alone, in the program's class, with the program icon.
. "$(dirname "$0")/lib.sh"
program=$1
e2e_require xprop xdotool
e2e_start_x
e2e_launch "$program"
w=$(e2e_wait_window "$E2E_APP_PID")

class=$(e2e_property "$w" WM_CLASS)
name=$(e2e_property "$w" WM_NAME)
netname=$(e2e_property "$w" _NET_WM_NAME)
e2e_log "WM_CLASS $class, WM_NAME $name, _NET_WM_NAME $netname"
[ "$class" = '"vantrel", "Vantrel"' ] || e2e_fail "WM_CLASS is $class"
[ "$name" = '"Vantrel 1.0 beta"' ] || e2e_fail "WM_NAME is $name"
[ "$netname" = '"Vantrel 1.0 beta"' ] || e2e_fail "_NET_WM_NAME is $netname"
xprop -id "$w" _NET_WM_ICON | grep -q 'Icon (16 x 16)' || e2e_fail "no 16 x 16 icon on the window"
xprop -id "$w" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || e2e_fail "no 32 x 32 icon on the window"
sleep 0.3
[ "$(e2e_visible_windows "$E2E_APP_PID")" -eq 1 ] || e2e_fail "more than the main window is shown at start"
kill -0 "$E2E_APP_PID" || e2e_fail "the program ended by itself"

# An empty tournament name empties the caption, and the title bar with it:
# Tab from the first name field to BitBtn5 (the field above it is empty).
xdotool windowraise "$w"
xdotool windowfocus --sync "$w"
sleep 0.3
xdotool key --delay 30 Tab Tab Tab Tab Tab Tab Tab Tab Tab space
captions_empty() {
  E2E_SEEN="WM_NAME $(e2e_property "$w" WM_NAME), _NET_WM_NAME $(e2e_property "$w" _NET_WM_NAME)"
  [ "$E2E_SEEN" = "WM_NAME , _NET_WM_NAME " ]
}
e2e_until 30 "the caption to empty after an empty tournament name" captions_empty
echo "PASS"

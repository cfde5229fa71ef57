#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# The program under qt6ct, the platform theme of many desktops without a Qt
# integration of their own. When the user changes a setting, qt6ct sets its
# font on the application and its palette on every widget: the designed
# black grounds stay black, and the menu bar takes the desktop's new font.
#   desktop_theme.sh VANTREL
. "$(dirname "$0")/lib.sh"
program=${1:?usage: desktop_theme.sh VANTREL}
e2e_require xdotool xwininfo import
plugins=$(/usr/lib/qt6/bin/qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null) ||
  e2e_fail "qtpaths6 is not installed (Debian package qt6-base-dev-tools)"
[ -f "$plugins/platformthemes/libqt6ct.so" ] ||
  e2e_fail "qt6ct's platform theme is not installed (Debian package qt6ct)"

home=$E2E_TMP/home
mkdir -p "$home/.config/qt6ct"
conf=$home/.config/qt6ct/qt6ct.conf
cat >"$conf" <<'EOF'
[Appearance]
custom_palette=false
style=Fusion

[Fonts]
fixed="Liberation Mono,11,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
general="Liberation Sans,11,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
EOF

e2e_start_x 1280x1024x24
e2e_launch env HOME="$home" QT_QPA_PLATFORMTHEME=qt6ct "$program"
w=$(e2e_wait_window "$E2E_APP_PID")

height() { xwininfo -id "$w" | awk '/Height:/ {print $NF}'; }
# The share of black among the window's lowest 500 rows, the client area
# below the menu bar whatever the bar's height: its grounds are black but
# for the fields, the buttons and the texts.
black_share() {
  e2e_screenshot "$w" "$E2E_TMP/shot.png"
  /usr/bin/convert "$E2E_TMP/shot.png" -gravity south -crop x500+0+0 +repage \
    -fill white +opaque black -format '%[fx:int(100 * (1 - mean) + 0.5)]' info:
}
painted() {
  E2E_SEEN="$(black_share)% black"
  [ "${E2E_SEEN%\%*}" -ge 50 ]
}
e2e_until 30 "the window's first paint (black grounds)" painted
before=${E2E_SEEN%\%*}
tall=$(height)
e2e_log "before: window $tall px high, ${before}% black"

# qt6ct reads its configuration again 3 s after its folder changes.
sed -i 's/^general=.*/general="Liberation Serif,14,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"/' "$conf"
taller() {
  E2E_SEEN="$(height) px high"
  [ "${E2E_SEEN% px high}" -gt "$tall" ]
}
e2e_until 30 "the menu bar to take the new desktop font (the window taller than $tall px)" taller
e2e_log "after: window ${E2E_SEEN}"
after=$(black_share)
e2e_log "after: ${after}% black"
[ "$after" -ge $((before - 1)) ] || e2e_fail "the black grounds turned: ${before}% black before the change, ${after}% after"
kill -0 "$E2E_APP_PID" || e2e_fail "the program ended"
echo "PASS"

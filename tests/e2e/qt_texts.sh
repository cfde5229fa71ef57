#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Qt's own words on a real X server: a right click on a name field opens
# the field's context menu (Qt's, in Russian; its texts are checked in
# tests/ui/tst_qttexts), pictured here and closed again with Esc. Then the
# same program with Qt's translations folder pointed at an empty one (a
# qt.conf beside a copy of it): it still starts, and says once on stderr
# that Qt's words stay English. VANTREL_SHOT_DIR, when set, keeps the
# picture of the open menu there as context-menu.png.
. "$(dirname "$0")/lib.sh"
program=$1
e2e_require xdotool xwininfo import qtpaths6
e2e_require_python_module pyatspi
catalogue="$(qtpaths6 --query QT_INSTALL_TRANSLATIONS)/qtbase_ru.qm"
[ -f "$catalogue" ] || e2e_fail "Qt's catalogue $catalogue is missing: install the Debian package qt6-translations-l10n"
e2e_start_x
e2e_start_accessibility
e2e_launch "$program"
w=$(e2e_wait_window "$E2E_APP_PID")
E2E_STEP="the name field's context menu"
e2e_activate "$w"
e2e_expect 10 focus=Edit15
# A selected name, so that the menu has its editing actions enabled.
xdotool type --delay 50 "Anna"
xdotool key ctrl+a
e2e_expect 10 focus=Edit15 Edit15=Anna
at=$("$E2E_PY" "$(dirname "$0")/main_window.py" --centre 10 Edit15) || e2e_fail "no field Edit15"
xdotool mousemove $at click 3
menu=""
menu_shown() {
  menu=$(xdotool search --onlyvisible --pid "$E2E_APP_PID" 2>/dev/null | grep -v -x "$w" | head -n 1)
  [ -n "$menu" ]
}
e2e_until 30 "the context menu of a right click on the name field" menu_shown
geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
  /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'; }
read -r mx my mw mh <<<"$(geometry "$menu")"
read -r wx wy ww wh <<<"$(geometry "$w")"
e2e_log "menu ${mw}x${mh} at $mx,$my"
# Seven actions and two separators, each row at least a text line high.
[ "$mh" -ge 100 ] && [ "$mw" -ge 80 ] || e2e_fail "the menu is ${mw}x${mh}, too small for its seven actions"
sleep 0.3
import -window root "$E2E_TMP/root.png"
# The main window with the menu, however far the menu reaches out of it.
right=$(( mx + mw > wx + ww ? mx + mw : wx + ww ))
bottom=$(( my + mh > wy + wh ? my + mh : wy + wh ))
/usr/bin/convert "$E2E_TMP/root.png" -crop "$((right - wx))x$((bottom - wy))+$wx+$wy" +repage "$E2E_TMP/menu.png"
if [ -n "${VANTREL_SHOT_DIR:-}" ]; then
  mkdir -p "$VANTREL_SHOT_DIR" && cp "$E2E_TMP/menu.png" "$VANTREL_SHOT_DIR/context-menu.png"
fi
xdotool key Escape
menu_closed() {
  E2E_SEEN="$(e2e_visible_windows "$E2E_APP_PID") windows shown"
  [ "${E2E_SEEN%% *}" -eq 1 ]
}
e2e_until 30 "Esc to close the context menu" menu_closed
e2e_close_window "$w"
e2e_wait_exit "$E2E_APP_PID" 20
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "exit code $E2E_EXIT"
[ ! -s "$E2E_TMP/app.err" ] || { cat "$E2E_TMP/app.err" >&2; e2e_fail "the program wrote on stderr"; }

E2E_STEP="without Qt's Russian catalogue"
mkdir -p "$E2E_TMP/bare/bin" "$E2E_TMP/bare/no-translations"
cp "$program" "$E2E_TMP/bare/bin/vantrel"
printf '[Paths]\nPlugins=%s\nTranslations=%s\n' "$(qtpaths6 --query QT_INSTALL_PLUGINS)" \
  "$E2E_TMP/bare/no-translations" >"$E2E_TMP/bare/bin/qt.conf"
e2e_launch "$E2E_TMP/bare/bin/vantrel"
w=$(e2e_wait_window "$E2E_APP_PID")
e2e_expect 10 "caption=Vantrel 1.0 beta"
[ "$(wc -l <"$E2E_TMP/app.err")" -eq 1 ] && grep -q "qtbase_ru" "$E2E_TMP/app.err" ||
  { cat "$E2E_TMP/app.err" >&2; e2e_fail "stderr does not say in one line that qtbase_ru is missing"; }
e2e_log "stderr: $(cat "$E2E_TMP/app.err")"
e2e_close_window "$w"
e2e_wait_exit "$E2E_APP_PID" 20
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "exit code $E2E_EXIT"
echo "PASS"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# The real program natively on Wayland: a private headless weston, the
# program on Qt's Wayland plug-in with no X server anywhere, and a whole
# tournament played through AT-SPI alone (Wayland lets no outside program
# send keys or clicks): the fields' texts set through EditableText, the
# buttons pressed through their Press action, the window read back as a
# screen reader reads it. What the compositor is told (the caption, the
# application id) is read from the client's Wayland protocol log.
. "$(dirname "$0")/lib.sh"
program=$1
e2e_require_python_module pyatspi
e2e_start_wayland
e2e_start_accessibility
# Scores below use the point as decimal separator. The sanitizer options
# matter only to the sanitizer build: whole stacks, so that the leaks Qt's
# Wayland client and Mesa leave at exit are known by their libraries.
LANG=C.UTF-8 LC_ALL=C.UTF-8 WAYLAND_DEBUG=client \
  ASAN_OPTIONS="fast_unwind_on_malloc=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
  LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/wayland.lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
  e2e_launch "$program"
# told TITLE: the compositor was last given TITLE as the main window's title.
told() {
  local last
  last=$(grep -a -o 'xdg_toplevel@[0-9]*\.set_title("[^"]*")' "$E2E_TMP/app.err" | grep "^$toplevel\." | tail -n 1)
  [ "$last" = "$toplevel.set_title(\"$1\")" ] || e2e_fail "$E2E_STEP: the compositor's title is ${last:-none}, not \"$1\""
}

e2e_step "the window shows, named as the desktop entry"
e2e_expect 20 caption="Vantrel 1.0 beta" Label1= windows=1
grep -q -a 'xdg_toplevel@[0-9]*\.set_app_id("test.vantrel.Vantrel")' "$E2E_TMP/app.err" ||
  e2e_fail "the window gave the compositor no application id \"test.vantrel.Vantrel\""
toplevel=$(grep -a -o 'xdg_toplevel@[0-9]*\.set_app_id("test.vantrel.Vantrel")' "$E2E_TMP/app.err" | head -n 1 | cut -d. -f1)
told "Vantrel 1.0 beta"

e2e_step "the eight names, one in Cyrillic, copied into the table"
e2e_set Edit15=Anna Edit16=Boris Edit17=Clara Edit18=Dmitri Edit19=Elena Edit20=Fedor \
  Edit21=Galina Edit22=Жуков
e2e_press BitBtn1
e2e_expect 10 Label1=Anna Label2=Boris Label3=Clara Label4=Dmitri Label5=Elena Label6=Fedor \
  Label7=Galina Label8=Жуков

e2e_step "an empty tournament name empties the caption; the compositor shows the program's name"
e2e_set Edit23=
e2e_press BitBtn5
e2e_expect 10 caption= Label28=
told "Vantrel"

e2e_step "a tournament name becomes the caption, also the compositor's"
e2e_set "Edit23=Весенний кубок"
e2e_press BitBtn5
e2e_expect 10 "caption=Весенний кубок" "Label28=Весенний кубок"
told "Весенний кубок"

e2e_step "the entry fee"
e2e_set "Edit24=100 "
e2e_press BitBtn6
e2e_expect 10 "Label30=Взнос за участие: 100 с одного человека"

e2e_step "round one: 3-1, a 2-2 tie (the second advances), 0-5, 4.5-7"
e2e_set Edit1=3 Edit2=1 Edit3=2 Edit4=2 Edit5=0 Edit6=5 Edit7=4.5 Edit8=7
e2e_press BitBtn2
e2e_expect 10 Label9=Anna Label10=Dmitri Label11=Fedor Label12=Жуков Label13= Label14=

e2e_step "a score that is no number stops round two with the error box, dismissed"
e2e_set Edit9=1 Edit10=2 Edit11=abc Edit12=10
e2e_press BitBtn3
e2e_expect 10 "box='abc' is not a valid floating point value." windows=2 Label13=Dmitri Label14=
e2e_press box
e2e_expect 10 nobox windows=1

e2e_step "round two, corrected: 1-2, a 10-10 tie"
e2e_set Edit11=10
e2e_press BitBtn3
e2e_expect 10 Label13=Dmitri Label14=Жуков Label15=

e2e_step "the final, 3-5: the champion and one congratulation box"
e2e_set Edit13=3 Edit14=5
e2e_press BitBtn4
e2e_expect 15 "box=Поздравляем!!! Жуков, Победитель Турнира!" windows=2 Label15=Жуков

e2e_step "the box's OK dismisses it; no second box follows"
e2e_press box
e2e_expect 10 nobox windows=1
sleep 0.5
e2e_expect 2 nobox windows=1 Label15=Жуков "caption=Весенний кубок"

e2e_step "\"Выход\" ends the program with 0"
e2e_press BitBtn7
e2e_wait_exit "$E2E_APP_PID" 20
[ "$E2E_EXIT" -eq 0 ] || { grep -v -a '^\[' "$E2E_TMP/app.err" >&2; e2e_fail "exit code $E2E_EXIT"; }
# Qt says on stderr what it cannot do on this platform; nothing here.
if grep -a -v '^\[' "$E2E_TMP/app.err" | grep -a -q .; then
  echo "the program said on stderr:" >&2; grep -a -v '^\[' "$E2E_TMP/app.err" >&2
  e2e_fail "the program wrote to stderr on Wayland"
fi
echo "PASS"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# A whole tournament with the keyboard alone while Orca listens, as a blind
# organiser runs it: what Orca says is read from its debug log.
#
# Orca runs privately: its own launcher, loaded with the functions that look
# for and end other Orcas replaced (and not called "orca", so that no other
# Orca's look-up finds it), its own preferences folder, settings in memory,
# speech on but speaking to nothing. Every wait is for the utterance itself, with a
# bound in seconds; a timeout says what was awaited and what Orca said.
# Prints Orca's transcript at the end.
. "$(dirname "$0")/lib.sh"
program=$1
orca_bin=$(command -v orca) && [ -r "$orca_bin" ] || e2e_skip "Orca is not installed (Debian package orca)"
e2e_require xdotool setxkbmap
e2e_require_python_module pyatspi
e2e_start_x
e2e_start_accessibility
setxkbmap -layout ru,us || e2e_fail "cannot set the keyboard layout"

# The private launcher (orca_launcher.py: Orca's own, its look-up of other
# Orcas replaced) and preferences.
prefs="$E2E_TMP/orca-prefs"
mkdir -p "$prefs"
orca_launch=("$E2E_PY" "$(dirname "$0")/orca_launcher.py" "$orca_bin")
"${orca_launch[@]}" --check 2>"$E2E_TMP/orca-check.err" \
  || e2e_fail "Orca cannot be started privately: $(cat "$E2E_TMP/orca-check.err")"
cat >"$prefs/orca-customizations.py" <<'PY'
# Speech stays on but speaks to nothing; every utterance is still logged.
import orca.debug
import orca.settings
import orca.speech

orca.speech.init = lambda: None
# No braille display here: no attempt to reach one every few seconds. No
# echo of each key the test types: less for Orca to do on a busy machine.
orca.settings.enableBraille = False
orca.settings.enableKeyEcho = False
orca.debug.debugLevel = orca.debug.LEVEL_INFO
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
PY
log="$E2E_TMP/orca.log"
GSETTINGS_BACKEND=memory "${orca_launch[@]}" -u "$prefs" --debug-file="$log" \
  >"$E2E_TMP/orca.out" 2>"$E2E_TMP/orca.err" &
orca_pid=$!
E2E_PIDS+=($orca_pid)

# spoken: every utterance so far, one a line.
# A line is "SPEECH OUTPUT: 'TEXT'", then perhaps " voice=NAME" or a {...}.
spoken() { sed -n "s/^.*SPEECH OUTPUT: '\(.*\)'\( voice=[a-z]*\)\? *\({.*}\)\?$/\1/p" "$log" 2>/dev/null; }
mark=0
# said_since_mark: the utterances since the last step began.
said_since_mark() { spoken | tail -n +$((mark + 1)); }
step() {
  E2E_STEP=$1
  e2e_log "$1"
  mark=$(spoken | wc -l)
}
# await SECONDS TEXT: waits until Orca has said TEXT (a part of one
# utterance) since the step began.
await() {
  local seconds=$1 text=$2 end=$((SECONDS + $1))
  while [ "$SECONDS" -lt "$end" ]; do
    said_since_mark | grep -qF -- "$text" && return 0
    kill -0 "$orca_pid" 2>/dev/null || { cat "$E2E_TMP/orca.err" >&2; e2e_fail "$E2E_STEP: Orca ended"; }
    sleep 0.1
  done
  cp "$log" "${TMPDIR:-/tmp}/vantrel-orca-failed.log" 2>/dev/null
  e2e_fail "$E2E_STEP: Orca did not say \"$text\" within $seconds s; it said:
$(said_since_mark | sed 's/^/  /')
(Orca's whole log: ${TMPDIR:-/tmp}/vantrel-orca-failed.log)"
}

# await_field SECONDS NAME PLAYER: waits until Orca has read a field named
# NAME and then PLAYER (the field's description) since the step began.
await_field() {
  local seconds=$1 name=$2 player=$3 end=$((SECONDS + $1))
  while [ "$SECONDS" -lt "$end" ]; do
    # The description follows the name, after "selected." where the field
    # has text, and before the next control is read.
    said_since_mark | awk -v n="$name text." -v p="$player." '
      $0 == n { reading = 1; next }
      / (text|push button)\.$/ { reading = 0 }
      reading && $0 == p { found = 1 }
      END { exit !found }' && return 0
    sleep 0.1
  done
  cp "$log" "${TMPDIR:-/tmp}/vantrel-orca-failed.log" 2>/dev/null
  e2e_fail "$E2E_STEP: Orca did not read \"$name\" followed by \"$player\" within $seconds s; it said:
$(said_since_mark | sed 's/^/  /')
(Orca's whole log: ${TMPDIR:-/tmp}/vantrel-orca-failed.log)"
}

# heard_once NAME VALUE PLAYER: since the step began, the filled field NAME
# was read as its name, then its value (selected: typing replaces it), then
# its player, one utterance each; and no field's selection was said as a
# change of its own (a lone "selected", "Text unselected.").
heard_once() {
  said_since_mark | awk -v n="$1 text." -v v="$2 selected." -v p="$3." '
    $0 == "selected" || $0 == "Text unselected." { chatter = 1 }
    seen == 1 { seen = ($0 == v) ? 2 : -1; next }
    seen == 2 { seen = ($0 == p) ? 3 : -1; next }
    $0 == n && seen == 0 { seen = 1 }
    END { exit !(seen == 3 && !chatter) }' && return 0
  e2e_fail "$E2E_STEP: \"$1\" was not heard once as \"$1 text.\", \"$2 selected.\", \"$3.\"; Orca said:
$(said_since_mark | sed 's/^/  /')"
}

# settle: waits until Orca has worked through the events it was sent, seen
# as a log that stays quiet for 1.5 s. A command's key is pressed only then:
# with more than 50 events queued Orca thinks it is flooded and drops every
# notification that is not the focus, so the command's sentence would be lost
# behind the events of fast typing.
settle() {
  local end=$((SECONDS + 60)) size quiet=0
  while [ "$SECONDS" -lt "$end" ]; do
    size=$(stat -c %s "$log")
    sleep 0.25
    if [ "$(stat -c %s "$log")" = "$size" ]; then
      quiet=$((quiet + 1))
      [ "$quiet" -ge 6 ] && return 0
    else
      quiet=0
    fi
  done
  e2e_fail "$E2E_STEP: Orca was still busy after 60 s (its log kept growing)"
}

step "Orca starts"
await 60 "Screen reader on."

step "the program starts: Orca reads the first name field"
# The sanitizer options matter only to the sanitizer build: whole stacks,
# so that the key copies Qt's bridge leaks when Orca answers late are known
# by where they were made (orca.lsan.supp).
LANG=C.UTF-8 LC_ALL=C.UTF-8 ASAN_OPTIONS="fast_unwind_on_malloc=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
  LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/orca.lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
  e2e_launch "$program"
w=$(e2e_wait_window "$E2E_APP_PID" 30)
keys() { e2e_activate "$w"; xdotool key --delay 60 "$@"; }
type_text() { e2e_activate "$w"; xdotool type --delay 50 "$1"; }
e2e_activate "$w"
await 60 "Имя игрока 1"

step "eight names typed, Enter copies them into the table"
names=(Анна Борис Вера Глеб Дина Егор Жанна Захар)
for i in "${!names[@]}"; do
  [ "$i" -gt 0 ] && keys Tab
  type_text "${names[$i]}"
done
settle
keys Return
await 60 "notification Имена внесены в таблицу."

step "the tournament name, applied by its OK button"
keys Tab Tab Tab
await 60 "Название турнира text"
type_text "Весенний кубок"
keys shift+Tab
await 60 "OK: применить название турнира push button"
settle
keys space
await 60 "notification Название турнира: Весенний кубок."

step "the entry fee, applied by its OK button"
keys Tab Tab
await 60 "Взнос за участие text"
type_text "500 руб. "
keys Tab
await 60 "OK: применить взнос push button"
settle
keys Return
await 60 "notification Взнос за участие: 500 руб. с одного человека"

step "round-one scores, the sixth left empty; each field names its player"
keys Tab Tab Tab Tab Tab   # the exit and the three round buttons
await_field 60 "Счёт игрока 1 в 1 раунде" "Анна"
r1=(3 1 2 2 0 "" 7 4)   # 2-2 is a tie: the second player goes through
for i in "${!r1[@]}"; do
  [ "$i" -gt 0 ] && keys Tab
  [ -n "${r1[$i]}" ] && type_text "${r1[$i]}"
done
await 60 "Захар"

step "round one stops at the empty score: the error box, then what was decided"
keys $(printf 'shift+Tab %.0s' $(seq 10))
await 60 "Итоги 1 раунда push button"
settle
keys space
await 60 "'' is not a valid floating point value."
box=$(xdotool search --all --onlyvisible --pid "$E2E_APP_PID" --name '^Vantrel$' | head -n1)
[ -n "$box" ] || e2e_fail "the error box has no window of its own"
e2e_activate "$box"
xdotool key Return
await 60 "notification 1 раунд решён не до конца: во 2 раунд вышли Анна, Глеб. Пара 1: Анна — 3, Борис — 1. Пара 2: ничья, 2 и 2, проходит второй игрок, Глеб. Не принят счёт: Егор, пара 3."

step "the missing score typed, round one decided: who advanced, by what scores"
keys $(printf 'Tab %.0s' $(seq 8))
await 60 "Счёт игрока 6 в 1 раунде text"
type_text 5
keys $(printf 'shift+Tab %.0s' $(seq 8))
await 60 "Итоги 1 раунда push button"
settle
keys space
round_one="Итоги 1 раунда: во 2 раунд вышли Анна, Глеб, Егор, Жанна. Пара 1: Анна — 3, Борис — 1. Пара 2: ничья, 2 и 2, проходит второй игрок, Глеб. Пара 3: Егор — 5, Дина — 0. Пара 4: Жанна — 7, Захар — 4."
await 60 "notification $round_one"

step "the first round-two score field says whose score it holds"
keys $(printf 'Tab %.0s' $(seq 11))
await_field 60 "Счёт победителя 1 пары во 2 раунде" "Анна"
for s in 1 2 5 5 4.5 3; do   # 5-5 is a tie; the final 4.5-3
  type_text "$s"
  [ "$s" = 3 ] || keys Tab
done

step "round two decided: the finalists, by what scores"
keys $(printf 'shift+Tab %.0s' $(seq 15))
await 60 "Итоги 2 раунда push button"
settle
keys space
round_two="Итоги 2 раунда: в финал вышли Глеб, Жанна. Пара 1: Глеб — 2, Анна — 1. Пара 2: ничья, 5 и 5, проходит второй игрок, Жанна."
await 60 "notification $round_two"

step "to the final's first field, a field at a time: each filled field heard once"
keys Tab
await 60 "Итог Турнира push button"
# Each field with what it holds and whose score it is.
walk=(
  "Счёт игрока 1 в 1 раунде|3|Анна" "Счёт игрока 2 в 1 раунде|1|Борис" "Счёт игрока 3 в 1 раунде|2|Вера"
  "Счёт игрока 4 в 1 раунде|2|Глеб" "Счёт игрока 5 в 1 раунде|0|Дина" "Счёт игрока 6 в 1 раунде|5|Егор"
  "Счёт игрока 7 в 1 раунде|7|Жанна" "Счёт игрока 8 в 1 раунде|4|Захар"
  "Счёт победителя 1 пары во 2 раунде|1|Анна" "Счёт победителя 2 пары во 2 раунде|2|Глеб"
  "Счёт победителя 3 пары во 2 раунде|5|Егор" "Счёт победителя 4 пары во 2 раунде|5|Жанна"
  "Счёт первого финалиста в финале|4.5|Глеб"
)
for field in "${walk[@]}"; do
  IFS='|' read -r name value player <<<"$field"
  keys Tab
  await_field 60 "$name" "$player"
done
e2e_log "$(said_since_mark | wc -l) utterances on the way to the final's first field"
for field in "${walk[@]}"; do
  IFS='|' read -r name value player <<<"$field"
  heard_once "$name" "$value" "$player"
done

step "the final's second field names its finalist"
keys Tab
await_field 60 "Счёт второго финалиста в финале" "Жанна"

step "back to the final's button"
keys $(printf 'shift+Tab %.0s' $(seq 14))
await 60 "Итог Турнира push button"

step "the final: the congratulation box"
final_mark=$mark
settle
keys space
await 60 "Поздравляем!!! Глеб, Победитель Турнира!"
box=$(xdotool search --all --onlyvisible --pid "$E2E_APP_PID" --name '^Vantrel$' | head -n1)
[ -n "$box" ] || e2e_fail "the congratulation box has no window of its own"

step "the box dismissed: the congratulation was heard once"
e2e_activate "$box"
xdotool key Return
await 60 "Итог Турнира push button"
heard=$(spoken | tail -n +$((final_mark + 1)) | grep -cF "Поздравляем!!!")
[ "$heard" -eq 1 ] || e2e_fail "the congratulation was said $heard times:
$(spoken | tail -n +$((final_mark + 1)) | sed 's/^/  /')"

step "Ctrl+I reads the whole table back: every name, every score, the champion"
settle
keys ctrl+31   # the I key by keycode: Russian is the first layout
table="$round_one $round_two Финал: Глеб — 4.5, Жанна — 3. Чемпион: Глеб."
await 60 "notification $table"
settle
heard=$(said_since_mark | grep -cxF -- "notification $table")
[ "$heard" -eq 1 ] || e2e_fail "$E2E_STEP: the table was said $heard times:
$(said_since_mark | sed 's/^/  /')"

step "a new tournament with Ctrl+N"
settle
keys ctrl+57   # the N key by keycode: Russian is the first layout
await 60 "notification Новый турнир: все поля и таблица очищены."

step "the about window from the menu: every line heard once"
settle
keys alt Right Down Down Return
await 60 "О программе dialog"
settle
about_lines=(
  "Vantrel 1.0 beta" "Генератор турниров для всех видов игр." "Программа распространяется бесплатно."
  "Разработчики Vantrel" "Эл. почта: пока нет" "Сайт: http://vantrel.test/"
  "Спасибо всем кто мне помогал, а именно:" "разработчикам библиотеки Qt," "авторам libjpeg-turbo,"
  "авторам шрифтов Liberation" "и проекту Debian." "Последние обновления на http://vantrel.test/"
)
for line in "${about_lines[@]}"; do
  heard=$(said_since_mark | grep -oF -- "$line" | wc -l)
  [ "$heard" -eq 1 ] || e2e_fail "$E2E_STEP: \"$line\" was said $heard times:
$(said_since_mark | sed 's/^/  /')"
done
about=$(xdotool search --all --onlyvisible --pid "$E2E_APP_PID" --name '^О программе$' | head -n1)
[ -n "$about" ] || e2e_fail "$E2E_STEP: the about window has no window of its own"
e2e_activate "$about"
xdotool key Return
await 60 "frame."

e2e_close_window "$w"
e2e_wait_exit "$E2E_APP_PID" 20
[ "$E2E_EXIT" -eq 0 ] || { grep -v keyEventError "$E2E_TMP/app.err" >&2; e2e_fail "exit code $E2E_EXIT"; }
echo "Orca's transcript:"
spoken | sed 's/^/  /'
echo "PASS"

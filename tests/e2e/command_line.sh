#!/usr/bin/env bash
# The command line, one table: arguments, then what the program must do.
# With no display anywhere (no DISPLAY, no WAYLAND_DISPLAY, an empty runtime
# folder), -h/--help and -v/--version answer on stdout and end with 0, and a
# wrong command line gets a Russian line and the usage on stderr and ends
# with 2, without a window; an answer that cannot be written ends with 1.
# Qt's own options must still reach Qt: the program then starts ("runs":
# alive after a while, SIGTERM ends it with 0).
# @X@ stands for a private X server, given only through -display.
. "$(dirname "$0")/lib.sh"
program=$1
e2e_require xdotool
e2e_start_x
xdisplay=$DISPLAY
mkdir -p "$E2E_TMP/empty-run" && chmod 700 "$E2E_TMP/empty-run"

# arguments | exit code or "runs" | stream | a fragment it holds ("-" for none)
cases=(
  "-h|0|stdout|Использование: vantrel [-h | --help] [-v | --version]"
  "--help|0|stdout|-v, --version  показать версию программы и выйти"
  "-v|0|stdout|Vantrel 1.0"
  "--version|0|stdout|Vantrel 1.0"
  "-platform offscreen --version|0|stdout|Vantrel 1.0"
  "--frobnicate|2|stderr|vantrel: неизвестный параметр «--frobnicate»"
  "-x|2|stderr|vantrel: неизвестный параметр «-x»"
  "-hv|2|stderr|vantrel: неизвестный параметр «-hv»"
  "--version=2|2|stderr|vantrel: параметр «--version» не принимает значения"
  "-platform|2|stderr|vantrel: после «-platform» нужно значение"
  "tournament.txt|2|stderr|vantrel: лишний аргумент «tournament.txt»"
  "-platform offscreen|runs|stderr|-"
  "-platform offscreen -style Fusion|runs|stderr|-"
  "-platform offscreen -style=nosuch|runs|stderr|invalid style override 'nosuch'"
  "-display @X@|runs|stderr|-"
)

failures=0
bad() { echo "FAIL: vantrel $args: $*" >&2; failures=$((failures + 1)); }
for row in "${cases[@]}"; do
  IFS='|' read -r args want stream fragment <<<"$row"
  args=${args//@X@/$xdisplay}
  read -r -a argv <<<"$args"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$E2E_TMP/empty-run" \
    LANG=C.UTF-8 LC_ALL=C.UTF-8 "$program" "${argv[@]}" >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" &
  pid=$!
  E2E_PIDS+=($pid)
  if [ "$want" = runs ]; then
    E2E_STEP="vantrel $args"
    # What shows that it started: its window, or the line Qt writes.
    [[ "$args" == -display* ]] && e2e_wait_window "$pid" >/dev/null
    [ "$fragment" = - ] || e2e_until 60 "\"$fragment\" on $stream" grep -q -F -e "$fragment" "$E2E_TMP/$stream"
    # And that it stays: still running a while later.
    sleep 1.5
    kill -0 "$pid" 2>/dev/null && [ "$(ps -o stat= -p "$pid" | cut -c1)" != Z ] || bad "ended instead of starting"
    kill -TERM "$pid" 2>/dev/null
    want=0
  fi
  e2e_wait_exit "$pid" 15
  [ "$E2E_EXIT" -eq "$want" ] || bad "exit code $E2E_EXIT, not $want"
  other=stdout
  [ "$stream" = stdout ] && other=stderr
  if [ "$fragment" = - ]; then
    [ ! -s "$E2E_TMP/$stream" ] || bad "unexpected $stream: $(cat "$E2E_TMP/$stream")"
  else
    grep -q -F -e "$fragment" "$E2E_TMP/$stream" || bad "$stream lacks \"$fragment\": $(cat "$E2E_TMP/$stream")"
  fi
  [ ! -s "$E2E_TMP/$other" ] || bad "unexpected $other: $(cat "$E2E_TMP/$other")"
  if [ "$want" -eq 2 ]; then
    [ "$(wc -l <"$E2E_TMP/stderr")" -eq 2 ] || bad "stderr is not one line and the usage: $(cat "$E2E_TMP/stderr")"
    grep -q -F "vantrel --help" "$E2E_TMP/stderr" || bad "stderr gives no hint of --help"
  fi
  e2e_log "vantrel $args: exit $E2E_EXIT"
done
# An answer that cannot be written (a full disk, stdout closed) is a
# failure: code 1 and one line on stderr, as with any command-line program.
for args in -h --help -v --version; do
  for sink in full closed; do
    if [ "$sink" = full ]; then
      env -u DISPLAY "$program" "$args" >/dev/full 2>"$E2E_TMP/stderr" &
    else
      env -u DISPLAY "$program" "$args" >&- 2>"$E2E_TMP/stderr" &
    fi
    pid=$!
    E2E_PIDS+=($pid)
    e2e_wait_exit "$pid"
    [ "$E2E_EXIT" -eq 1 ] || bad "stdout $sink: exit code $E2E_EXIT, not 1"
    [ "$(wc -l <"$E2E_TMP/stderr")" -eq 1 ] && grep -q -F "не удалось записать в стандартный вывод" "$E2E_TMP/stderr" ||
      bad "stdout $sink: stderr is not the one line that says so: $(cat "$E2E_TMP/stderr")"
    e2e_log "vantrel $args, stdout $sink: exit $E2E_EXIT"
  done
done
# The version is the whole line, nothing around it.
env -u DISPLAY "$program" --version >"$E2E_TMP/stdout"
[ "$(cat "$E2E_TMP/stdout")" = "Vantrel 1.0" ] || bad "--version prints $(cat "$E2E_TMP/stdout")"
[ "$failures" -eq 0 ] || e2e_fail "$failures command lines did not answer as expected"
echo "PASS"

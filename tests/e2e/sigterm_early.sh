#!/usr/bin/env bash
# SIGTERM while the program is still starting ends it with code 0 at once,
# however early it comes: 40 tries, each sending the signal at one of two
# early moments, as soon as it comes. Odd tries send it the moment
# the program catches SIGTERM at all (the first thing it does), even tries
# the moment it has a second thread (Qt connecting to the display, before
# any window exists).
#
# A signal that comes while the dynamic linker is still loading the
# libraries, before any code of the program runs, ends it by the default
# action (143); no program can catch that, so no try sends it then.
. "$(dirname "$0")/lib.sh"
program=$1
e2e_start_x

# caught_term PID: whether the process catches SIGTERM (SigCgt bit 15).
caught_term() {
  local key value
  while read -r key value; do
    [ "$key" = SigCgt: ] || continue
    (( 0x$value & 0x4000 )) && return 0
    return 1
  done <"/proc/$1/status"
  return 1
}

# several_threads PID: whether the process runs more than one thread.
several_threads() {
  local tasks=(/proc/"$1"/task/*)
  [ "${#tasks[@]}" -gt 1 ]
}

for try in $(seq 1 40); do
  if [ $((try % 2)) -eq 1 ]; then moment=caught_term; else moment=several_threads; fi
  e2e_launch "$program"
  pid=$E2E_APP_PID
  sent=
  deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    # The shell that forks the program also catches signals: wait for exec.
    if [ /proc/"$pid"/exe -ef "$program" ] && "$moment" "$pid" 2>/dev/null; then
      kill -TERM "$pid" && sent=1
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
  done
  [ -n "$sent" ] || { cat "$E2E_TMP/app.err" >&2; e2e_fail "try $try: no moment to send SIGTERM ($moment)"; }
  e2e_wait_exit "$pid" 20
  [ "$E2E_EXIT" -eq 0 ] || { cat "$E2E_TMP/app.err" >&2; e2e_fail "try $try ($moment): exit code $E2E_EXIT"; }
done
e2e_log "40 early SIGTERMs, each ended with 0"
echo "PASS"

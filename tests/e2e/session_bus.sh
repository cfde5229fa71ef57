#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# The session bus at start-up. A bus that takes the connection and never
# answers (a mute socket, a bus daemon stopped with SIGSTOP, a bus that
# authenticates and then stays silent) is given up after a short wait: the
# window appears, one line on stderr says the program goes on without the
# bus, and SIGTERM ends it with 0. SIGTERM or SIGHUP while start-up still
# waits for such a bus ends it at once with 0, before the wait is over.
# Where the session names no bus, no bus daemon is started, and the user's
# bus socket in XDG_RUNTIME_DIR is taken if there is one.
. "$(dirname "$0")/lib.sh"
program=$1
here=$(dirname "$0")
e2e_require xdotool dbus-daemon
e2e_start_x
given_up="going on without the session bus"

# A stopped daemon takes no SIGTERM: wake it before the cleanup ends it.
stopped=
trap '[ -n "$stopped" ] && kill -CONT "$stopped" 2>/dev/null; e2e_cleanup' EXIT

# bad_bus KIND: a misbehaving bus on a fresh socket; sets bus and bus_log.
bad_bus() {
  bus=$E2E_TMP/bus-$1-$RANDOM
  bus_log=$bus.log
  : >"$bus_log"
  "$E2E_PY" "$here/bad_bus.py" "$1" "$bus" "$bus_log" 2>>"$E2E_TMP/bad_bus.err" &
  E2E_PIDS+=($!)
  e2e_until 30 "the $1 bus to make its socket" test -S "$bus"
  bus="unix:path=$bus"
}

# stopped_bus: a real bus daemon, stopped with SIGSTOP; sets bus.
stopped_bus() {
  local addr=$E2E_TMP/stopped-address
  dbus-daemon --session --nofork --print-address=3 3>"$addr" 2>/dev/null &
  stopped=$!
  E2E_PIDS+=($stopped)
  e2e_until 30 "dbus-daemon to give its address" test -s "$addr"
  bus=$(head -n1 "$addr")
  kill -STOP "$stopped"
}

# The window comes after the wait for the bus, which the program bounds
# itself (3 s); e2e_wait_window's 60 s leave a busy machine the rest.
for kind in mute stopped authenticates; do
  if [ "$kind" = stopped ]; then stopped_bus; else bad_bus "$kind"; fi
  DBUS_SESSION_BUS_ADDRESS=$bus e2e_launch "$program"
  e2e_wait_window "$E2E_APP_PID" >/dev/null
  lines=$(grep -c -F "$given_up" "$E2E_TMP/app.err")
  [ "$lines" -eq 1 ] || { cat "$E2E_TMP/app.err" >&2; e2e_fail "$kind bus: $lines lines say the bus was given up, not 1"; }
  kill -TERM "$E2E_APP_PID"
  e2e_wait_exit "$E2E_APP_PID"
  [ "$E2E_EXIT" -eq 0 ] || e2e_fail "$kind bus: SIGTERM after the window ended with $E2E_EXIT"
  e2e_log "$kind bus: given up, window shown, SIGTERM ended with 0"
done
kill -CONT "$stopped"
stopped=

# An end request while start-up waits for a mute bus: sent as soon as the
# bus has taken the program's connection, long before the wait is over.
for signal in TERM HUP; do
  bad_bus mute
  DBUS_SESSION_BUS_ADDRESS=$bus e2e_launch "$program"
  e2e_until 30 "the program to connect to the mute bus" grep -q accepted "$bus_log"
  kill -"$signal" "$E2E_APP_PID"
  e2e_wait_exit "$E2E_APP_PID"
  [ "$E2E_EXIT" -eq 0 ] || e2e_fail "SIG$signal while waiting for the bus: exit code $E2E_EXIT"
  ! grep -q -F "$given_up" "$E2E_TMP/app.err" ||
    e2e_fail "SIG$signal while waiting for the bus was served only after the wait: $(cat "$E2E_TMP/app.err")"
  e2e_log "SIG$signal while waiting for the bus: ended at once with 0"
done

# No bus named: nothing may be left behind. What libdbus would autolaunch
# (dbus-launch and its daemon) inherits the program's private HOME, which
# is how a left-over is found.
command -v dbus-launch >/dev/null || e2e_skip "dbus-launch is not installed (nothing could autolaunch)"
home=$E2E_TMP/home
mkdir -p "$home"
env -u DBUS_SESSION_BUS_ADDRESS HOME="$home" "$program" >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
E2E_APP_PID=$!
E2E_PIDS+=($E2E_APP_PID)
e2e_wait_window "$E2E_APP_PID" >/dev/null
kill -TERM "$E2E_APP_PID"
e2e_wait_exit "$E2E_APP_PID"
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "no bus named: SIGTERM ended with $E2E_EXIT"
left=$(grep -l -z -x -F "HOME=$home" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3)
if [ -n "$left" ]; then
  ps -o pid,args -p "$(echo $left | tr ' ' ,)" >&2
  kill $left 2>/dev/null
  e2e_fail "no bus named: a bus was started and left running"
fi
[ ! -e "$home/.dbus" ] || e2e_fail "no bus named: the program left $home/.dbus"
[ ! -s "$E2E_TMP/app.err" ] || e2e_fail "no bus named: unexpected stderr: $(cat "$E2E_TMP/app.err")"
e2e_log "no bus named: none started"

# No bus named, but the user's bus socket is there: the program is on it.
user_bus=$XDG_RUNTIME_DIR/bus
# Listening once it prints its address: its socket's file is there a
# moment earlier (bind before listen), and a connection then is refused.
dbus-daemon --session --nofork --address="unix:path=$user_bus" --print-address=3 \
  3>"$E2E_TMP/user-bus-address" 2>/dev/null &
E2E_PIDS+=($!)
e2e_until 30 "the user's bus to give its address" test -s "$E2E_TMP/user-bus-address"
env -u DBUS_SESSION_BUS_ADDRESS HOME="$home" "$program" >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
E2E_APP_PID=$!
E2E_PIDS+=($E2E_APP_PID)
e2e_wait_window "$E2E_APP_PID" >/dev/null
on_bus() {
  local name
  for name in $(dbus-send --bus="unix:path=$user_bus" --print-reply --dest=org.freedesktop.DBus \
                  /org/freedesktop/DBus org.freedesktop.DBus.ListNames | grep -o '":[0-9.]*"' | tr -d '"'); do
    dbus-send --bus="unix:path=$user_bus" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.GetConnectionUnixProcessID string:"$name" 2>/dev/null |
      grep -q -w "uint32 $E2E_APP_PID" && return 0
  done
  return 1
}
# Qt connects before the window is made; the wait only covers dbus-send.
e2e_until 30 "the program on the user's bus" on_bus
kill -TERM "$E2E_APP_PID"
e2e_wait_exit "$E2E_APP_PID"
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "the user's bus socket: SIGTERM ended with $E2E_EXIT"
e2e_log "no bus named, the user's bus socket there: the program is on it"
echo "PASS"

# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Helpers for end-to-end tests of the real program on a private X server.
# Source it from a test script:  . "$(dirname "$0")/lib.sh"
# Every process a helper starts is recorded and ended by its id on exit.
# A test that cannot run here (no Xvfb, no xdotool...) exits 77: skipped.

set -u

E2E_PIDS=()
E2E_MAIN_PID=$$
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-e2e.XXXXXX")
E2E_PY=/usr/bin/python3   # Debian's own Python has Xlib and pyatspi

e2e_cleanup() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${E2E_PIDS[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

e2e_log() { echo "e2e: $*" >&2; }
# e2e_trace WORDS: a timestamped step, only with E2E_TRACE set, to see
# where a slow or stuck run spent its time.
e2e_trace() { [ -z "${E2E_TRACE:-}" ] || echo "e2e $(date +%T.%3N): $*" >&2; }
# A failure inside $(...) ends only that subshell; the TERM makes the test
# itself fail there and then instead of going on with an empty value.
trap 'exit 1' TERM
trap 'exit 77' USR1
e2e_fail() {
  echo "FAIL: $*" >&2
  [ "$BASHPID" = "$E2E_MAIN_PID" ] || kill -TERM "$E2E_MAIN_PID"
  exit 1
}
e2e_skip() {
  echo "SKIP: $*" >&2
  [ "$BASHPID" = "$E2E_MAIN_PID" ] || kill -USR1 "$E2E_MAIN_PID"
  exit 77
}

# e2e_until SECONDS WHAT COMMAND...: runs COMMAND every 50 ms until it
# succeeds; after SECONDS fails the test with "waited SECONDS s for WHAT",
# and with what COMMAND last saw where it put that into E2E_SEEN.
e2e_until() {
  local seconds=$1 what=$2 deadline
  shift 2
  deadline=$((SECONDS + seconds))
  E2E_SEEN=
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] ||
      e2e_fail "${E2E_STEP:+$E2E_STEP: }waited $seconds s for $what${E2E_SEEN:+; saw $E2E_SEEN}"
    sleep 0.05
  done
}

# e2e_require COMMAND...: skips the test when one is missing.
e2e_require() {
  local c
  for c in "$@"; do command -v "$c" >/dev/null 2>&1 || e2e_skip "$c is not installed"; done
}

# e2e_require_python_module NAME: skips when Debian's python3 lacks it.
e2e_require_python_module() {
  "$E2E_PY" -c "import $1" 2>/dev/null || e2e_skip "python3 module $1 is not installed"
}

# e2e_start_x [WIDTHxHEIGHTxDEPTH]: a private Xvfb on a free display number
# (Xvfb picks it itself, so tests can run in parallel); exports DISPLAY and a
# private XDG_RUNTIME_DIR.
e2e_start_x() {
  e2e_require Xvfb
  local screen=${1:-1280x1024x24} fdfile="$E2E_TMP/display" i
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fdfile" 2>"$E2E_TMP/xvfb.log" &
  E2E_PIDS+=($!)
  xvfb_started() {
    kill -0 "${E2E_PIDS[-1]}" 2>/dev/null || { cat "$E2E_TMP/xvfb.log" >&2; e2e_fail "Xvfb ended at its start"; }
    [ -s "$fdfile" ]
  }
  e2e_until 30 "Xvfb to give its display number" xvfb_started
  export DISPLAY=":$(head -n1 "$fdfile")"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  export XDG_RUNTIME_DIR="$E2E_TMP/run"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  e2e_log "X server on $DISPLAY"
  e2e_trace "Xvfb ${E2E_PIDS[-1]} serves $DISPLAY"
}

# e2e_start_openbox [ARGS...]: openbox on the X server, with a HOME of its
# own in $E2E_TMP/home; returns once it manages the screen. Its name on the
# root comes at the start of its start-up; a window mapped before its event
# loop runs stays unframed and unmapped until something else wakes it, so
# the wait goes on until it has answered a request (wm_ready.py).
e2e_start_openbox() {
  e2e_require openbox xprop
  e2e_require_python_module Xlib
  mkdir -p "$E2E_TMP/home"
  HOME="$E2E_TMP/home" openbox --sm-disable "$@" >"$E2E_TMP/openbox.log" 2>&1 &
  E2E_PIDS+=($!)
  E2E_OPENBOX_PID=$!
  e2e_trace "openbox $E2E_OPENBOX_PID started"
  e2e_until 30 "openbox to name itself on the root window" e2e_openbox_running
  e2e_trace "openbox set _NET_SUPPORTING_WM_CHECK"
  local answer
  answer=$("$E2E_PY" "$(dirname "${BASH_SOURCE[0]}")/wm_ready.py" 30 2>&1) ||
    e2e_fail "openbox does not handle requests: $answer; $(tail -n 5 "$E2E_TMP/openbox.log")"
  e2e_trace "openbox manages the screen: $answer"
}
e2e_openbox_running() {
  kill -0 "$E2E_OPENBOX_PID" 2>/dev/null || { cat "$E2E_TMP/openbox.log" >&2; e2e_fail "openbox did not start"; }
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# e2e_start_session_bus: a private D-Bus session bus for the X server.
e2e_start_session_bus() {
  e2e_require dbus-daemon
  local addr="$E2E_TMP/bus-address" i
  dbus-daemon --session --nofork --print-address=3 3>"$addr" 2>/dev/null &
  E2E_PIDS+=($!)
  e2e_until 30 "the D-Bus session bus to give its address" test -s "$addr"
  export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$addr")
}

# e2e_start_accessibility: the AT-SPI bus, before the program starts, and
# Qt's bridge switched on.
e2e_start_accessibility() {
  local launcher=/usr/libexec/at-spi-bus-launcher
  [ -x "$launcher" ] || e2e_skip "at-spi-bus-launcher is not installed"
  [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || e2e_start_session_bus
  "$launcher" --launch-immediately 2>/dev/null &
  E2E_PIDS+=($!)
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  e2e_until 30 "the accessibility bus on the session bus" e2e_bus_has_name org.a11y.Bus
}

# e2e_bus_has_name NAME: whether a client owns NAME on the session bus.
e2e_bus_has_name() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

# e2e_launch PROGRAM [ARGS...]: starts it in the background; sets E2E_APP_PID;
# its output goes to $E2E_TMP/app.out and app.err.
e2e_launch() {
  # Emptied in the foreground: a wait that reads them must never find the
  # words of the previous start before this one's shell opens them.
  : >"$E2E_TMP/app.out"
  : >"$E2E_TMP/app.err"
  "$@" >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
  E2E_APP_PID=$!
  E2E_PIDS+=($E2E_APP_PID)
  e2e_trace "launched $E2E_APP_PID: $*"
}

# e2e_wait_window PID [SECONDS]: prints the id of the first visible window
# of the process; 60 s unless given, which a sanitizer build starting on two
# busy cores keeps well within.
e2e_wait_window() {
  e2e_require xdotool
  local pid=$1 seconds=${2:-60} deadline w
  deadline=$((SECONDS + seconds))
  while :; do
    w=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
    [ -n "$w" ] && { e2e_trace "window $w of process $pid is viewable"; echo "$w"; return 0; }
    kill -0 "$pid" 2>/dev/null || e2e_fail "process $pid ended before showing a window"
    [ "$SECONDS" -lt "$deadline" ] ||
      e2e_fail "waited $seconds s for a window of process $pid; saw:
$(e2e_describe_process "$pid")"
    sleep 0.05
  done
}

# e2e_describe_process PID: what the X server and the system show of the
# process and of the window manager, for a failed wait to explain itself.
e2e_describe_process() {
  local pid=$1
  ps -o pid=,stat=,etime=,time=,wchan:24= -p "$pid" 2>&1 | sed 's/^/process: /'
  if "$E2E_PY" -c 'import Xlib' 2>/dev/null; then
    "$E2E_PY" "$(dirname "${BASH_SOURCE[0]}")/x_windows.py" "$pid" 2>&1
  else
    xwininfo -root -children 2>&1
  fi
  if [ -n "${E2E_OPENBOX_PID:-}" ]; then
    ps -o pid=,stat=,etime=,time= -p "$E2E_OPENBOX_PID" 2>&1 | sed 's/^/openbox: /'
    tail -n 20 "$E2E_TMP/openbox.log" 2>/dev/null | sed 's/^/openbox.log: /'
  fi
  tail -n 20 "$E2E_TMP/app.err" 2>/dev/null | sed 's/^/app.err: /'
}

# e2e_wait_exec PARENT PROGRAM [SECONDS]: prints the id of the child of
# PARENT that runs PROGRAM. A tracer such as strace forks children of its own
# (its ptrace probes) before the one that runs the program, so the first child
# seen is not always the program.
e2e_wait_exec() {
  local parent=$1 exe seconds=${3:-30} deadline c
  exe=$(readlink -f "$2")
  deadline=$((SECONDS + seconds))
  while :; do
    for c in $(ps -o pid= --ppid "$parent"); do
      [ "$(readlink "/proc/$c/exe" 2>/dev/null)" = "$exe" ] && { echo "$c"; return 0; }
    done
    kill -0 "$parent" 2>/dev/null || e2e_fail "process $parent ended before it ran $exe"
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "waited $seconds s for a child of process $parent to run $exe"
    sleep 0.05
  done
}

# e2e_visible_windows PID: how many windows of the process are mapped.
e2e_visible_windows() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l; }

# e2e_wait_exit PID [SECONDS]: waits for the process (a child of this
# shell, so not inside $(...)) and sets E2E_EXIT to its exit code, or to 124
# after killing a process that did not end in time.
e2e_wait_exit() {
  # A longer bound only delays a failure; an end under the sanitizers on two
  # busy cores (the leak check included) takes seconds.
  local pid=$1 limit=$(( ${2:-60} > 60 ? ${2:-60} : 60 )) deadline
  deadline=$((SECONDS + limit))
  while kill -0 "$pid" 2>/dev/null; do
    # A zombie still answers kill -0; ask ps whether it has ended.
    [ "$(ps -o stat= -p "$pid" 2>/dev/null | cut -c1)" = Z ] && break
    if [ "$SECONDS" -ge "$deadline" ]; then
      e2e_log "process $pid still ran after $limit s; killed"
      kill -KILL "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      E2E_EXIT=124
      return
    fi
    sleep 0.05
  done
  E2E_EXIT=0
  wait "$pid" || E2E_EXIT=$?
}

# e2e_close_window WINDOW: what a close box does: a WM_DELETE_WINDOW message.
e2e_close_window() {
  e2e_require_python_module Xlib
  "$E2E_PY" - "$1" <<'PY'
import sys
from Xlib import X, display, protocol
d = display.Display()
w = d.create_resource_object("window", int(sys.argv[1]))
protocols = d.intern_atom("WM_PROTOCOLS")
delete = d.intern_atom("WM_DELETE_WINDOW")
ev = protocol.event.ClientMessage(window=w, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
w.send_event(ev, event_mask=X.NoEventMask)
d.sync()
PY
}

# e2e_property WINDOW NAME: the value part of one xprop line.
e2e_property() { xprop -id "$1" "$2" | sed -e 's/^[^=]*= //'; }

# e2e_screenshot WINDOW FILE: the window as shown (raised first).
e2e_screenshot() {
  e2e_require import xwininfo
  local geo
  xdotool windowraise "$1" 2>/dev/null
  sleep 0.3
  geo=$(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
        /Width:/{w=$NF} /Height:/{h=$NF} END{print w "x" h "+" x "+" y}')
  import -window root "$E2E_TMP/root.png"
  /usr/bin/convert "$E2E_TMP/root.png" -crop "$geo" +repage "$2"
}

# e2e_activate WINDOW: makes the window the active one, as a click on it
# would; without a window manager nobody else does, and after a modal box
# closes the focus falls back to the root window.
e2e_activate() {
  xdotool windowraise "$1" 2>/dev/null
  xdotool windowfocus --sync "$1" || e2e_fail "cannot focus window $1"
}

# e2e_keys WINDOW KEY...: presses the keys (xdotool's names) in WINDOW, made
# active first.
e2e_keys() {
  local win=$1
  shift
  e2e_activate "$win"
  xdotool key --delay 40 "$@"
}

# e2e_type WINDOW TEXT: types TEXT in WINDOW, made active first. A letter
# not on the keyboard's layout is typed through a remapped key, which loses
# one now and then at a shorter delay than 50 ms.
e2e_type() {
  e2e_activate "$1"
  xdotool type --delay 50 "$2"
}

# e2e_step TEXT: what the test does next, in the log and in any failure.
e2e_step() {
  E2E_STEP=$1
  e2e_log "$1"
}

# e2e_expect SECONDS CONDITION...: waits until the program's main window,
# read through AT-SPI, shows what the conditions say (see main_window.py);
# fails the test with what it shows instead.
e2e_expect() {
  local out
  out=$("$E2E_PY" "$(dirname "${BASH_SOURCE[0]}")/main_window.py" "$@") \
    || e2e_fail "${E2E_STEP:-the window}: $(echo; echo "$out")"
}

# e2e_click NAME: a left click on the centre of a control of the main window
# (Label1, BitBtn7...) or of a showing menu item ("Файл", "Файл>Выход").
e2e_click() {
  local at
  at=$("$E2E_PY" "$(dirname "${BASH_SOURCE[0]}")/main_window.py" --centre 10 "$1") \
    || e2e_fail "${E2E_STEP:-click}: nothing named $1 to click"
  xdotool mousemove $at click 1
}

# e2e_start_wayland [WIDTH HEIGHT]: a private headless Wayland compositor
# (weston) on its own socket in a private XDG_RUNTIME_DIR; exports
# WAYLAND_DISPLAY and QT_QPA_PLATFORM=wayland, and unsets DISPLAY so that
# nothing falls back to X11. Skips where weston or Qt's Wayland plug-in is
# missing.
e2e_start_wayland() {
  e2e_require weston
  local plugins i
  plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
  ls "$plugins"/platforms/libqwayland-*.so >/dev/null 2>&1 || e2e_skip "Qt's Wayland platform plug-in is not installed"
  export XDG_RUNTIME_DIR="$E2E_TMP/run"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  unset DISPLAY
  export WAYLAND_DISPLAY=vantrel-e2e
  weston --no-config --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 \
    --width="${1:-1280}" --height="${2:-1024}" >"$E2E_TMP/weston.log" 2>&1 &
  E2E_PIDS+=($!)
  weston_started() {
    kill -0 "${E2E_PIDS[-1]}" 2>/dev/null || { cat "$E2E_TMP/weston.log" >&2; e2e_fail "weston ended at its start"; }
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]
  }
  e2e_until 30 "weston's socket $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" weston_started
  export QT_QPA_PLATFORM=wayland
  e2e_log "Wayland compositor on $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
}

# e2e_set FIELD=TEXT...: puts texts into fields of the main window (Edit1...)
# through AT-SPI, as a screen reader's user can; no key is sent.
e2e_set() {
  "$E2E_PY" "$(dirname "${BASH_SOURCE[0]}")/main_window.py" --set 10 "$@" \
    || e2e_fail "${E2E_STEP:-set}: cannot set $*"
}

# e2e_press BUTTON: the Press action of a main window's button (BitBtn1...),
# or of the open message box's one button ("box"), through AT-SPI.
e2e_press() {
  "$E2E_PY" "$(dirname "${BASH_SOURCE[0]}")/main_window.py" --press 10 "$1" \
    || e2e_fail "${E2E_STEP:-press}: cannot press $1"
}

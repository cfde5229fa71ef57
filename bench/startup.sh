#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Start-up benchmark: time from exec to the main window being mapped and
# painted, and peak RSS, for the program and for two floors, run alternately
# on a private Xvfb with no window manager:
#   - the fair floor: a Qt main window of the same size with the same menu
#     bar and one line of Cyrillic text in Liberation Sans, so it sets up
#     fontconfig and loads a face as the program must;
#   - the empty window: what Qt itself costs without any text.
# It does so in three sessions: a bare X server, one with a private D-Bus
# session bus, the AT-SPI bus and Qt's accessibility on, as on a desktop, and
# a headless weston (Wayland), timed from weston's own timeline
# (bench/startup/wayland_probe.py).
# Prints the medians, both ratios, the instructions from exec to the end of
# the first paint (callgrind, one run of each: they are steady on a busy
# machine, where milliseconds are not) and whether the targets are met.
#
#   bash bench/startup.sh BUILD_DIR
#
# Settings (environment):
#   STARTUP_RUNS=15       measured runs of each program in each session
#   STARTUP_WARMUP=2      unmeasured runs of each first (page cache, font cache)
#   STARTUP_SETTLE_MS=500 idle time after the first paint before closing, so that
#                         work deferred past the first paint still counts in the RSS
#   STARTUP_SESSIONS="bare a11y wayland"  the sessions to run, in this order
#   STARTUP_INSTRUCTIONS=1 count instructions with callgrind (0: skip; it takes
#                         a few seconds a program)
#   STARTUP_STRICT=1      exit with status 3 when a target is missed
#   STARTUP_PROGRAM=path  measure another program instead of BUILD_DIR/app/vantrel
set -euo pipefail

build=${1:?usage: bench/startup.sh BUILD_DIR}
build=$(cd "$build" && pwd)
runs=${STARTUP_RUNS:-15}
warmup=${STARTUP_WARMUP:-2}
settle=${STARTUP_SETTLE_MS:-500}
sessions=${STARTUP_SESSIONS:-bare a11y wayland}
count_instructions=${STARTUP_INSTRUCTIONS:-1}
strict=${STARTUP_STRICT:-0}
probe=$build/bench/startup/startup_probe
wayland_probe=$(cd "$(dirname "$0")" && pwd)/startup/wayland_probe.py
declare -A exe=(
  [program]=${STARTUP_PROGRAM:-$build/app/vantrel}
  [fair]=$build/bench/startup/startup_fair_floor
  [empty]=$build/bench/startup/startup_minimal_window
)
names=(program fair empty)
declare -A label=([program]="program" [fair]="fair floor" [empty]="empty window")
declare -A session_title=([bare]="bare X server" [a11y]="D-Bus session, AT-SPI bus, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"
                          [wayland]="headless weston (Wayland), no session bus")

# Targets: the program against the fair floor, in every session.
time_target=1.05   # exec to the mapped window
rss_target=1.03    # peak RSS of the whole run

for f in "${exe[@]}" "$probe"; do
  [ -x "$f" ] || { echo "startup.sh: $f is missing; build the default preset first" >&2; exit 1; }
done
[[ $runs =~ ^[1-9][0-9]*$ && $warmup =~ ^[0-9]+$ && $settle =~ ^[0-9]+$ ]] ||
  { echo "startup.sh: STARTUP_RUNS, STARTUP_WARMUP and STARTUP_SETTLE_MS must be whole numbers" >&2; exit 2; }
for s in $sessions; do
  [ -n "${session_title[$s]:-}" ] || { echo "startup.sh: unknown session '$s' (bare, a11y, wayland)" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "startup.sh: Xvfb is not installed (make setup)" >&2; exit 1; }
if [[ " $sessions " == *" wayland "* ]] && ! command -v weston >/dev/null; then
  echo "startup.sh: weston is not installed: no Wayland session"
  sessions=$(tr ' ' '\n' <<<"$sessions" | grep -vx wayland | xargs)
fi
if [ "$count_instructions" = 1 ] && ! command -v valgrind >/dev/null; then
  echo "startup.sh: valgrind is not installed: no instruction counts"
  count_instructions=0
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-startup.XXXXXX")
pids=()
stop() { # pid...: ends the processes this script started, by their ids
  local pid
  for pid in "$@"; do kill "$pid" 2>/dev/null || true; done
  for pid in "$@"; do wait "$pid" 2>/dev/null || true; done
}
cleanup() {
  stop "${pids[@]}"
  rm -rf "$tmp"
}
trap cleanup EXIT

# Our own X server on the first free display; it writes the number it took.
# -noreset keeps it from resetting whenever the last client leaves.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
pids+=("$xvfb_pid")
for _ in $(seq 100); do
  grep -q '^[0-9]' "$tmp/display" 2>/dev/null && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
display=$(head -n1 "$tmp/display" 2>/dev/null | tr -d '[:space:]')
if [ -z "$display" ]; then
  echo "startup.sh: Xvfb did not start:" >&2
  cat "$tmp/xvfb.log" >&2
  exit 1
fi

# The programs see exactly this environment and nothing of the caller's
# session: the xcb platform, the system fonts, a fresh home. The bare session
# adds a session bus address that cannot be reached, so that neither the
# accessibility bridge nor D-Bus autolaunch starts anything.
mkdir -p "$tmp/home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
base_env=(env -i
  PATH=/usr/local/bin:/usr/bin:/bin
  HOME="$tmp/home"
  LANG="${LANG:-C.UTF-8}"
  DISPLAY=":$display"
  XDG_RUNTIME_DIR="$tmp/runtime"
  QT_QPA_PLATFORM=xcb)
session_pids=()

# start_session NAME: sets run_env and probe_cmd for it, starting its buses
# or its compositor if it has any.
start_session() {
  probe_cmd=("$probe")
  case "$1" in
  bare)
    run_env=("${base_env[@]}" DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/no-session-bus" NO_AT_BRIDGE=1)
    ;;
  a11y)
    command -v dbus-daemon >/dev/null && [ -x /usr/libexec/at-spi-bus-launcher ] ||
      { echo "startup.sh: dbus-daemon or at-spi-bus-launcher is missing (make setup)" >&2; exit 1; }
    : >"$tmp/bus"
    dbus-daemon --session --nofork --print-address=3 3>"$tmp/bus" 2>/dev/null &
    session_pids+=($!)
    for _ in $(seq 100); do [ -s "$tmp/bus" ] && break; sleep 0.05; done
    [ -s "$tmp/bus" ] || { echo "startup.sh: the D-Bus session bus did not start" >&2; exit 1; }
    local bus
    bus=$(head -n1 "$tmp/bus")
    "${base_env[@]}" DBUS_SESSION_BUS_ADDRESS="$bus" \
      /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    session_pids+=($!)
    # Ready once the launcher answers with the accessibility bus's address.
    local up=0
    for _ in $(seq 100); do
      if "${base_env[@]}" DBUS_SESSION_BUS_ADDRESS="$bus" dbus-send --session --print-reply \
           --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | grep -q 'unix:'; then
        up=1
        break
      fi
      sleep 0.05
    done
    [ "$up" = 1 ] || { echo "startup.sh: the AT-SPI bus did not start" >&2; exit 1; }
    run_env=("${base_env[@]}" DBUS_SESSION_BUS_ADDRESS="$bus" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    ;;
  wayland)
    # weston's timeline (its times are CLOCK_MONOTONIC) says when a surface
    # got its first content and when the output was repainted with it.
    : >"$tmp/weston.log"
    "${base_env[@]}" weston --backend=headless-backend.so --socket=vantrel-bench --idle-time=0 \
      --width=1280 --height=1024 --log="$tmp/weston.log" --logger-scopes=log,timeline \
      >"$tmp/weston.out" 2>&1 &
    session_pids+=($!)
    for _ in $(seq 100); do [ -S "$tmp/runtime/vantrel-bench" ] && break; sleep 0.05; done
    [ -S "$tmp/runtime/vantrel-bench" ] ||
      { echo "startup.sh: weston did not start:" >&2; cat "$tmp/weston.out" "$tmp/weston.log" >&2; exit 1; }
    run_env=("${base_env[@]}" DISPLAY= QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=vantrel-bench
             DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/no-session-bus" NO_AT_BRIDGE=1)
    probe_cmd=(/usr/bin/python3 "$wayland_probe" --timeline "$tmp/weston.log")
    ;;
  esac
  pids+=("${session_pids[@]}")
}

end_session() {
  [ ${#session_pids[@]} -gt 0 ] && stop "${session_pids[@]}"
  session_pids=()
  # The launcher leaves the accessibility bus's address on the root window.
  DISPLAY=":$display" xprop -root -remove AT_SPI_BUS 2>/dev/null || true
}

# One probed run; appends the probe's line to $tmp/<session>.<name>.runs when
# measured. The probe can come too late to see the first paint (it says so);
# such a run is repeated, up to twice, and any other failure stops the
# benchmark.
probe_once() { # session name measured
  local session=$1 name=$2 measured=$3 line attempt log=$tmp/$1.$2.log
  for attempt in 1 2 3; do
    if "${run_env[@]}" "${probe_cmd[@]}" --settle-ms "$settle" --timeout-ms 5000 -- "${exe[$name]}" \
         >"$tmp/out" 2>>"$log"; then
      break
    fi
    if [ "$attempt" -lt 3 ] && grep -q 'error="painted before the probe could watch it"' "$tmp/out"; then
      echo "  $name: the probe missed the first paint; repeating the run"
      continue
    fi
    echo "startup.sh: run of $name failed:" >&2
    grep '^map_ms=' "$tmp/out" >&2 || cat "$tmp/out" >&2
    tail -n 20 "$log" >&2
    exit 1
  done
  line=$(grep '^map_ms=' "$tmp/out" | tail -n1)
  if [ "$measured" = 1 ]; then
    echo "$line" >>"$tmp/$session.$name.runs"
    printf '  %-8s %s\n' "$name" "$line"
  fi
}

# Instructions from exec to the end of the first paint and flush of the
# window, under callgrind (dumped when that paint returns); "n/a" on failure.
instructions() { # name
  local name=$1 out=$tmp/cg.$1 first
  rm -f "$out".*
  "${run_env[@]}" "$probe" --settle-ms 200 --timeout-ms 120000 --close-ms 30000 -- \
    valgrind --tool=callgrind --dump-instr=no --dump-line=no \
    --dump-after='QWidgetRepaintManager::paintAndFlush*' \
    --callgrind-out-file="$out.%p" "${exe[$name]}" >"$tmp/cg.out" 2>"$tmp/cg.log" || true
  first=$(ls "$out".*.1 2>/dev/null | head -n1)
  if [ -n "$first" ]; then
    sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$first" | head -n1
  else
    echo n/a
  fi
}

# Median of one key=value field over the runs of one program.
# "none" unless every run has a figure for it.
median() { # file key
  sed -n "s/.*\\b$2=\\([0-9][0-9.]*\\).*/\\1/p" "$1" | sort -g |
    awk -v n="$runs" '{ v[NR] = $1 } END { if (NR < n) print "none";
                              else if (NR % 2) print v[(NR + 1) / 2];
                              else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "Start-up benchmark on Xvfb :$display (no window manager), sessions: $sessions; $runs runs each, alternating"
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)
echo "  machine: ${cpu:-unknown CPU}, $(nproc) CPUs, Qt $(pkg-config --modversion Qt6Widgets 2>/dev/null || echo '?')"
for name in "${names[@]}"; do printf '  %-8s %s\n' "$name:" "${exe[$name]}"; done

verdicts=()
missed=0
for session in $sessions; do
  echo
  echo "Session: ${session_title[$session]}"
  start_session "$session"
  for _ in $(seq "$warmup"); do
    for name in "${names[@]}"; do probe_once "$session" "$name" 0; done
  done
  for i in $(seq "$runs"); do
    # Rotate the order every round so that no program always runs first.
    for k in 0 1 2; do probe_once "$session" "${names[$(( (i + k) % 3 ))]}" 1; done
  done
  declare -A instr=()
  for name in "${names[@]}"; do
    instr[$name]=n/a
    # Counted on X only: the X probe knows when the first paint returns.
    [ "$count_instructions" = 1 ] && [ "$session" != wayland ] && instr[$name]=$(instructions "$name")
  done
  end_session

  # A program that does not quit on WM_DELETE_WINDOW is worth knowing about,
  # although it does not change the start-up figures. On Wayland the run is
  # ended with SIGTERM, which the floors take without a handler.
  clean='end=exit:0 '
  [ "$session" = wayland ] && clean='end=\(exit:0\|signal:15\) '
  for name in "${names[@]}"; do
    f=$tmp/$session.$name.runs
    unclean=$(grep -cv "$clean" "$f" || true)
    if [ "$unclean" -gt 0 ]; then
      echo "  note: $unclean runs of $name did not exit with status 0 when closed:" \
        "$(grep -v "$clean" "$f" | sed 's/.*end=\([^ ]*\).*/\1/' | sort | uniq -c | xargs)"
    fi
  done

  declare -A med=()
  for name in "${names[@]}"; do
    for key in map_ms paint_ms full_ms rss_kb open_rss_kb; do
      med[$name.$key]=$(median "$tmp/$session.$name.runs" "$key")
    done
  done
  window=$(sed -n 's/.*size=\([0-9x]*\).*title=\("[^"]*"\).*/\1 \2/p' "$tmp/$session.program.runs" |
             sort | uniq -c | sort -rn | head -n1 | sed 's/^ *[0-9]* //')
  window=${window:-n/a}

  result=$(awk -v runs="$runs" -v window="$window" -v tt="$time_target" -v rt="$rss_target" \
      -v title="${session_title[$session]}" \
      -v pm="${med[program.map_ms]}" -v pp="${med[program.paint_ms]}" -v pf="${med[program.full_ms]}" \
      -v pr="${med[program.rss_kb]}" -v po="${med[program.open_rss_kb]}" -v pi="${instr[program]}" \
      -v fm="${med[fair.map_ms]}" -v fp="${med[fair.paint_ms]}" -v ff="${med[fair.full_ms]}" \
      -v fr="${med[fair.rss_kb]}" -v fo="${med[fair.open_rss_kb]}" -v fi="${instr[fair]}" \
      -v em="${med[empty.map_ms]}" -v ep="${med[empty.paint_ms]}" -v ef="${med[empty.full_ms]}" \
      -v er="${med[empty.rss_kb]}" -v eo="${med[empty.open_rss_kb]}" -v ei="${instr[empty]}" '
    function ratio(a, b) { return (a == "none" || b == "none" || a == "n/a" || b == "n/a" || b == 0) ? "n/a" : sprintf("%.3f", a / b) }
    function mib(kb) { return kb == "none" ? "n/a" : sprintf("%.1f", kb / 1024) }
    function mega(n) { return n == "n/a" ? "n/a" : sprintf("%.1f M", n / 1e6) }
    function row(name, m, p, f, r, o, i) { printf "  %-26s %8s %8s %10s %9s %13s %13s\n", name, m, p, f, r, o, i }
    BEGIN {
      printf "\nMedians of %d runs, %s\n", runs, title
      printf "(ms from exec; peak RSS in MiB, whole run from wait4 and up to the close from VmHWM;\n"
      printf " instructions from exec to the end of the first paint, callgrind, one run)\n"
      row("", "mapped", "painted", "all drawn", "peak RSS", "before close", "instructions")
      row("program", pm, pp, pf, mib(pr), mib(po), mega(pi))
      row("fair floor", fm, fp, ff, mib(fr), mib(fo), mega(fi))
      row("empty window", em, ep, ef, mib(er), mib(eo), mega(ei))
      row("ratio program/fair floor", ratio(pm, fm), ratio(pp, fp), ratio(pf, ff), ratio(pr, fr), ratio(po, fo), ratio(pi, fi))
      row("ratio program/empty", ratio(pm, em), ratio(pp, ep), ratio(pf, ef), ratio(pr, er), ratio(po, eo), ratio(pi, ei))
      printf "  program window: %s\n", window
      rm = ratio(pm, fm); rr = ratio(pr, fr)
      tm = (rm != "n/a" && rm + 0 <= tt + 0); mm = (rr != "n/a" && rr + 0 <= rt + 0)
      printf "VERDICT %s: mapped %sx of the fair floor (target %sx) %s; peak RSS %sx (target %sx) %s\n",
             title, rm, tt, tm ? "met" : "NOT met", rr, rt, mm ? "met" : "NOT met"
      if (!(tm && mm)) print "MISSED"
    }' 2>&1)
  grep -v -e '^VERDICT' -e '^MISSED' <<<"$result"
  verdicts+=("$(sed -n 's/^VERDICT //p' <<<"$result")")
  grep -q '^MISSED' <<<"$result" && missed=1
done

echo
echo "Targets (the program against the fair floor):"
for v in "${verdicts[@]}"; do echo "  $v"; done
if [ "$strict" = 1 ] && [ "$missed" = 1 ]; then exit 3; fi
exit 0

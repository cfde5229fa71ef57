#!/usr/bin/env bash
# Start-up benchmark: time from exec to the main window being mapped and
# painted, and peak RSS, for the program and for an empty Qt Widgets window
# (the floor Qt itself sets), run alternately on a private Xvfb with no window
# manager. Prints the medians, the ratios and whether the targets are met.
#
#   bash bench/startup.sh BUILD_DIR
#
# Settings (environment):
#   STARTUP_RUNS=15       measured runs of each program
#   STARTUP_WARMUP=2      unmeasured runs of each first (page cache, font cache)
#   STARTUP_SETTLE_MS=500 idle time after the first paint before closing, so that
#                         work deferred past the first paint still counts in the RSS
#   STARTUP_STRICT=1      exit with status 3 when a target is missed
#   STARTUP_PROGRAM=path  measure another program instead of BUILD_DIR/app/vantrel
set -euo pipefail

build=${1:?usage: bench/startup.sh BUILD_DIR}
build=$(cd "$build" && pwd)
runs=${STARTUP_RUNS:-15}
warmup=${STARTUP_WARMUP:-2}
settle=${STARTUP_SETTLE_MS:-500}
strict=${STARTUP_STRICT:-0}
real=${STARTUP_PROGRAM:-$build/app/vantrel}
minimal=$build/bench/startup/startup_minimal_window
probe=$build/bench/startup/startup_probe

# Targets: the program may take this many times the floor's start-up and memory.
time_target=1.15
rss_target=1.2

for f in "$real" "$minimal" "$probe"; do
  [ -x "$f" ] || { echo "startup.sh: $f is missing; build the default preset first" >&2; exit 1; }
done
[[ $runs =~ ^[1-9][0-9]*$ && $warmup =~ ^[0-9]+$ && $settle =~ ^[0-9]+$ ]] ||
  { echo "startup.sh: STARTUP_RUNS, STARTUP_WARMUP and STARTUP_SETTLE_MS must be whole numbers" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "startup.sh: Xvfb is not installed (make setup)" >&2; exit 1; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-startup.XXXXXX")
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT

# Our own X server on the first free display; it writes the number it took.
# -noreset keeps it from resetting whenever the last client leaves.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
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

# Both programs see exactly this environment and nothing of the caller's
# session: the xcb platform, the system fonts, a fresh home, and a session bus
# address that cannot be reached, so that neither the accessibility bridge nor
# D-Bus autolaunch starts anything.
mkdir -p "$tmp/home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
run_env=(env -i
  PATH=/usr/local/bin:/usr/bin:/bin
  HOME="$tmp/home"
  LANG="${LANG:-C.UTF-8}"
  DISPLAY=":$display"
  XDG_RUNTIME_DIR="$tmp/runtime"
  QT_QPA_PLATFORM=xcb
  DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/no-session-bus"
  NO_AT_BRIDGE=1)

# One probed run; appends the probe's line to $tmp/<name>.runs when measured.
# The probe can come too late to see the first paint (it says so); such a run
# is repeated, up to twice, and any other failure stops the benchmark.
probe_once() { # name program measured
  local name=$1 program=$2 measured=$3 line attempt
  for attempt in 1 2 3; do
    if "${run_env[@]}" "$probe" --settle-ms "$settle" --timeout-ms 5000 -- "$program" \
         >"$tmp/out" 2>>"$tmp/$name.log"; then
      break
    fi
    if [ "$attempt" -lt 3 ] && grep -q 'error="painted before the probe could watch it"' "$tmp/out"; then
      echo "  $name: the probe missed the first paint; repeating the run"
      continue
    fi
    echo "startup.sh: run of $name failed:" >&2
    grep '^map_ms=' "$tmp/out" >&2 || cat "$tmp/out" >&2
    tail -n 20 "$tmp/$name.log" >&2
    exit 1
  done
  line=$(grep '^map_ms=' "$tmp/out" | tail -n1)
  if [ "$measured" = 1 ]; then
    echo "$line" >>"$tmp/$name.runs"
    printf '  %-8s %s\n' "$name" "$line"
  fi
}

echo "Start-up benchmark on Xvfb :$display (no window manager), $runs runs each, alternating"
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)
echo "  machine: ${cpu:-unknown CPU}, $(nproc) CPUs, Qt $(pkg-config --modversion Qt6Widgets 2>/dev/null || echo '?')"
echo "  program: $real"
echo "  minimal: $minimal"
for _ in $(seq "$warmup"); do
  probe_once program "$real" 0
  probe_once minimal "$minimal" 0
done
for i in $(seq "$runs"); do
  # Swap the order every round so that neither program always runs second.
  if (( i % 2 )); then
    probe_once program "$real" 1
    probe_once minimal "$minimal" 1
  else
    probe_once minimal "$minimal" 1
    probe_once program "$real" 1
  fi
done

# Median of one key=value field over the runs of one program.
# "none" unless every run has a figure for it.
median() { # name key
  sed -n "s/.*\\b$2=\\([0-9][0-9.]*\\).*/\\1/p" "$tmp/$1.runs" | sort -g |
    awk -v n="$runs" '{ v[NR] = $1 } END { if (NR < n) print "none";
                              else if (NR % 2) print v[(NR + 1) / 2];
                              else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# A program that does not quit on WM_DELETE_WINDOW is worth knowing about,
# although it does not change the start-up figures.
for name in program minimal; do
  unclean=$(grep -cv 'end=exit:0 ' "$tmp/$name.runs" || true)
  if [ "$unclean" -gt 0 ]; then
    echo "  note: $unclean runs of $name did not exit with status 0 when closed:" \
      "$(grep -v 'end=exit:0 ' "$tmp/$name.runs" | sed 's/.*end=\([^ ]*\).*/\1/' | sort | uniq -c | xargs)"
  fi
done

declare -A med
for name in program minimal; do
  for key in map_ms paint_ms full_ms rss_kb open_rss_kb; do
    med[$name.$key]=$(median "$name" "$key")
  done
done
window=$(sed -n 's/.*size=\([0-9x]*\).*title=\("[^"]*"\).*/\1 \2/p' "$tmp/program.runs" | sort | uniq -c |
           sort -rn | head -n1 | sed 's/^ *[0-9]* //')

awk -v runs="$runs" -v window="$window" -v tt="$time_target" -v rt="$rss_target" \
    -v pm="${med[program.map_ms]}" -v pp="${med[program.paint_ms]}" \
    -v pf="${med[program.full_ms]}" -v pr="${med[program.rss_kb]}" -v po="${med[program.open_rss_kb]}" \
    -v mm="${med[minimal.map_ms]}" -v mp="${med[minimal.paint_ms]}" \
    -v mf="${med[minimal.full_ms]}" -v mr="${med[minimal.rss_kb]}" -v mo="${med[minimal.open_rss_kb]}" \
    -v strict="$strict" '
  function ratio(a, b) { return (a == "none" || b == "none" || b == 0) ? "n/a" : sprintf("%.3f", a / b) }
  function mib(kb) { return kb == "none" ? "n/a" : sprintf("%.1f", kb / 1024) }
  BEGIN {
    printf "\nMedians of %d runs (ms from exec; peak RSS in MiB, whole run from wait4 and up to the close from VmHWM):\n", runs
    printf "  %-22s %9s %9s %11s %10s %13s\n", "", "mapped", "painted", "all drawn", "peak RSS", "before close"
    printf "  %-22s %9s %9s %11s %10s %13s\n", "program", pm, pp, pf, mib(pr), mib(po)
    printf "  %-22s %9s %9s %11s %10s %13s\n", "minimal Qt window", mm, mp, mf, mib(mr), mib(mo)
    rp = ratio(pp, mp); rr = ratio(pr, mr)
    printf "  %-22s %9s %9s %11s %10s %13s\n", "ratio program/minimal", ratio(pm, mm), rp, ratio(pf, mf), rr, ratio(po, mo)
    printf "  program window: %s\n", window
    tm = (rp != "n/a" && rp + 0 <= tt + 0); rm = (rr != "n/a" && rr + 0 <= rt + 0)
    printf "Target start-up (exec to painted) within %sx of the minimal window: %sx, %s\n", tt, rp, tm ? "met" : "NOT met"
    printf "Target peak RSS (whole run) within %sx of the minimal window: %sx, %s\n", rt, rr, rm ? "met" : "NOT met"
    if (strict == 1 && !(tm && rm)) exit 3
  }'

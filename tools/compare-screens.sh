#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Pictures of every window of the program, taken the same way each time, and
# their comparison pixel for pixel with an earlier set: the proof that work
# on start-up left every window as it was.
#
#   tools/compare-screens.sh take    PROGRAM DIR   # the pictures into DIR
#   tools/compare-screens.sh compare PROGRAM DIR   # new pictures against DIR
#
# The program runs on a private Xvfb with no window manager, so every window
# lands where it asks to be and the whole screen is the picture. The steps:
# the start, each menu open, the about window, the help box, then a whole
# tournament typed at the keyboard (the names, the options, each round), the
# congratulation box, and the table after it.
#
# A focused field's caret blinks. After each step the screen is captured
# until it changes once or 1.5 s have passed; what changes must be a caret
# (a thin upright strip), and that rectangle is masked, in both sets, when
# they are compared. Nothing else is masked.
#
# Settings (environment):
#   SCREENS_A11Y=1   run with a private D-Bus session, the AT-SPI bus and
#                    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 (default: bare X)
#   SCREENS_KEEP=DIR compare: keep the new pictures and the differences there
#
# compare exits 0 when every picture is equal, 1 when one differs, 2 when
# the pictures could not be taken.
set -euo pipefail

mode=${1:-}
program=${2:-}
dir=${3:-}
case "$mode" in take | compare) ;; *)
  echo "usage: tools/compare-screens.sh take|compare PROGRAM DIR" >&2
  exit 2 ;;
esac
[ -x "$program" ] || { echo "compare-screens: $program is not a program" >&2; exit 2; }
[ -n "$dir" ] || { echo "compare-screens: no folder given" >&2; exit 2; }
for c in Xvfb xdotool xwininfo setxkbmap import compare identify; do
  command -v "$c" >/dev/null || { echo "compare-screens: $c is not installed (make setup)" >&2; exit 2; }
done
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
# ImageMagick's own convert, whatever stands first on PATH.
convert=/usr/bin/convert

tmp=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-screens.XXXXXX")
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "compare-screens: $*" >&2; exit 2; }

if [ "$mode" = take ]; then
  mkdir -p "$dir"
  out=$(cd "$dir" && pwd)
  rm -f "$out"/*.png "$out"/*.mask
else
  [ -d "$dir" ] || fail "$dir is not a folder"
  ref=$(cd "$dir" && pwd)
  out=$tmp/new
  mkdir -p "$out"
fi

# The X server: a plain black root, the screen size the tests use.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -br -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
[ -s "$tmp/display" ] || { cat "$tmp/xvfb.log" >&2; fail "Xvfb did not start"; }
export DISPLAY=":$(head -n1 "$tmp/display")"
# A Russian keyboard with a Latin group beside it: Cyrillic is typed without
# remapping spare keys, which loses letters under load.
setxkbmap -layout ru,us || fail "cannot set the keyboard layout"
xdotool mousemove 0 0

mkdir -p "$tmp/home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
run_env=(env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$tmp/home" LANG=C.UTF-8 LC_ALL=C.UTF-8
  DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=xcb)
if [ "${SCREENS_A11Y:-0}" = 1 ]; then
  dbus-daemon --session --nofork --print-address=3 3>"$tmp/bus" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$tmp/bus" ] && break; sleep 0.05; done
  [ -s "$tmp/bus" ] || fail "no D-Bus session bus"
  bus=$(head -n1 "$tmp/bus")
  env -i PATH=/usr/bin:/bin HOME="$tmp/home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$tmp/runtime" \
    DBUS_SESSION_BUS_ADDRESS="$bus" /usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
  pids+=($!)
  sleep 0.5
  run_env+=(DBUS_SESSION_BUS_ADDRESS="$bus" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
else
  run_env+=(DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/no-session-bus" NO_AT_BRIDGE=1)
fi

(cd "$tmp/home" && exec "${run_env[@]}" "$program") >"$tmp/app.log" 2>&1 &
app=$!
pids+=($app)
win=
for _ in $(seq 200); do
  win=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n1) && [ -n "$win" ] && break
  kill -0 "$app" 2>/dev/null || { cat "$tmp/app.log" >&2; fail "the program ended before showing a window"; }
  sleep 0.05
done
[ -n "$win" ] || fail "the program showed no window"
origin=$(xwininfo -id "$win" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
                                    END { print x, y }')
read -r wx wy <<<"$origin"

activate() {
  xdotool windowraise "$win" 2>/dev/null || true
  xdotool windowfocus --sync "$win" || fail "cannot focus the main window"
}
keys() { xdotool key --delay 60 "$@"; }
type_text() { xdotool type --delay 60 "$1"; }
# click X Y: a click at a point of the main window, the pointer then parked
# in the corner of the screen, where it lights nothing up.
click_at() { xdotool mousemove $((wx + $1)) $((wy + $2)) click 1; }
park() { xdotool mousemove 0 0; }

capture() { import -window root "$1" 2>/dev/null || fail "cannot capture the screen"; }
# differing A B: the number of pixels that differ, or "error" when compare
# gives no count (a picture unreadable or of another size).
differing() {
  local out sa sb
  sa=$(identify -format '%wx%h' "$1" 2>/dev/null) || sa=
  sb=$(identify -format '%wx%h' "$2" 2>/dev/null) || sb=
  if [ -z "$sa" ] || [ "$sa" != "$sb" ]; then echo error; return; fi
  out=$(compare -metric AE "$1" "$2" null: 2>&1 >/dev/null || true)
  if [[ $out =~ ^[0-9]+(\.[0-9]+)?(e\+?[0-9]+)?$ ]]; then awk -v n="$out" 'BEGIN { print int(n) }'; else echo error; fi
}

# shot NAME: one picture of the whole screen once it has settled, and the
# caret's rectangle, if one blinks, in NAME.mask.
shot() {
  local name=$1 a=$tmp/a.png b=$tmp/b.png n box
  sleep 0.6
  capture "$a"
  : >"$out/$name.mask"
  for _ in $(seq 12); do
    sleep 0.12
    capture "$b"
    n=$(differing "$a" "$b")
    [ "$n" = error ] && fail "$name: cannot compare two captures of the screen"
    [ "$n" = 0 ] && continue
    # compare says 1 when the pictures differ, which they do here.
    compare "$a" "$b" -compose src -highlight-color white -lowlight-color black "$tmp/d.png" 2>/dev/null || true
    box=$("$convert" "$tmp/d.png" -format '%@' info:)
    # WxH+X+Y; a caret is at most a few pixels wide and one line high.
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "$name: cannot read the changing area ($box)"
    if (( BASH_REMATCH[1] > 3 || BASH_REMATCH[2] > 30 )); then
      fail "$name: the screen does not settle ($box changes, not a caret)"
    fi
    echo "$box" >"$out/$name.mask"
    break
  done
  mv "$a" "$out/$name.png"
  echo "  $name${box:+ (caret $box masked)}"
}

# focus_box: gives the keyboard to the open message box (caption "Vantrel").
focus_box() {
  local box
  for _ in $(seq 40); do
    box=$(xdotool search --all --onlyvisible --pid "$app" --name '^Vantrel$' 2>/dev/null | head -n1) && [ -n "$box" ] && break
    sleep 0.05
  done
  [ -n "$box" ] || fail "no message box is open"
  xdotool windowfocus --sync "$box"
}

# close_box: Return in the open message box, and the main window active
# again once the box has gone (without a window manager nobody else does it).
close_box() {
  keys Return
  for _ in $(seq 40); do
    xdotool search --all --onlyvisible --pid "$app" --name '^Vantrel$' >/dev/null 2>&1 || break
    sleep 0.05
  done
  sleep 0.2
  activate
}

echo "Pictures of $program on $DISPLAY$([ "${SCREENS_A11Y:-0}" = 1 ] && echo ' (accessibility on)')"
activate
shot 01-start

# The menus, each opened by a click on its title, the items unlit.
click_at 20 10
shot 02-menu-file
keys Escape
park
click_at 90 10
shot 03-menu-about
# The about window from its item: Down twice selects the second item.
keys Down Down Return
park
shot 04-about-window
about=$(xdotool search --all --onlyvisible --pid "$app" --name '^О программе$' | head -n1)
[ -n "$about" ] || fail "the about window did not open"
xdotool windowfocus --sync "$about"
keys Return
shot 05-about-closed

activate
keys F1
focus_box
shot 06-help-box
close_box
shot 07-help-closed

# A whole tournament from the keyboard, as the README describes it.
names=(Иванов Петров Сидоров Кузнецов Смирнова Волков Лебедева Морозов)
activate
for i in "${!names[@]}"; do
  [ "$i" -gt 0 ] && keys Tab
  type_text "${names[$i]}"
done
shot 08-names-typed
keys Return
shot 09-names-entered
keys Tab Tab Tab
type_text "Весенний кубок"
keys shift+Tab space
keys Tab Tab
type_text "500 руб. "
keys Tab space
shot 10-options-applied
# On through the exit button and the round buttons to the first score.
keys Tab Tab Tab Tab Tab
for s in 3 1 2 2 0 4 5 2; do type_text "$s"; keys Tab; done
for s in 2 3 1 0; do type_text "$s"; keys Tab; done
type_text 5; keys Tab; type_text 3
shot 11-scores-typed
# Back to the round buttons: Shift+Tab lands on the third, Left walks back.
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
keys Left Left space
shot 12-round-one
keys Right space
shot 13-round-two
keys Right space
focus_box
shot 14-congratulation
close_box
shot 15-champion

kill "$app" 2>/dev/null || true

[ "$mode" = take ] && { echo "wrote $(ls "$out"/*.png | wc -l) pictures to $out"; exit 0; }

# The comparison: each picture with both sets' caret rectangles painted over.
status=0
count=0
for r in "$ref"/*.png; do
  name=$(basename "$r" .png)
  n=$out/$name.png
  [ -f "$n" ] || { echo "  $name: missing from the new set"; status=1; continue; }
  draw=()
  for m in "$ref/$name.mask" "$out/$name.mask"; do
    [ -s "$m" ] || continue
    IFS='x+' read -r mw mh mx my <"$m"
    draw+=(-draw "rectangle $mx,$my $((mx + mw - 1)),$((my + mh - 1))")
  done
  if [ ${#draw[@]} -gt 0 ]; then
    "$convert" "$r" -fill black "${draw[@]}" "$tmp/r.png"
    "$convert" "$n" -fill black "${draw[@]}" "$tmp/n.png"
  else
    cp "$r" "$tmp/r.png"
    cp "$n" "$tmp/n.png"
  fi
  d=$(differing "$tmp/r.png" "$tmp/n.png")
  count=$((count + 1))
  if [ "$d" = error ]; then
    echo "  $name: cannot be compared (unreadable, or not the reference's size)"
    status=1
  elif [ "$d" = 0 ]; then
    echo "  $name: equal"
  else
    echo "  $name: $d pixels differ"
    status=1
    if [ -n "${SCREENS_KEEP:-}" ]; then
      mkdir -p "$SCREENS_KEEP"
      cp "$n" "$SCREENS_KEEP/$name.png"
      compare "$tmp/r.png" "$tmp/n.png" "$SCREENS_KEEP/$name-diff.png" 2>/dev/null || true
    fi
  fi
done
[ "$count" -gt 0 ] || { echo "compare-screens: no pictures in $ref" >&2; exit 2; }
if [ "$status" = 0 ]; then echo "All $count pictures equal."; else echo "Some pictures differ."; fi
exit "$status"

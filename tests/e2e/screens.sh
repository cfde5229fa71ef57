#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# The main window on screens of every size and scale, bare and under openbox:
# its frame lies inside the available area, at (187, 83) where it fits there,
# moved just enough where it does not, at the area's top-left corner where it
# is larger than the area; the same after the screen is resized under it.
# Then two monitors of scales 1 and 2: the window taken across grows with
# the monitor and shrinks back. Last, a scale below 1 is refused.
#   screens.sh PROGRAM
. "$(dirname "$0")/lib.sh"
program=$1
e2e_require xdotool xwininfo xprop xrandr

# name, screen, scale: the screens people use, and one too small.
rows=(
  "800x600          800x600   1"
  "1024x600         1024x600  1"
  "1280x1024        1280x1024 1"
  "1366x768@1.5     1366x768  1.5"
  "1920x1080@1.75   1920x1080 1.75"
  "2560x1440@2      2560x1440 2"
)

# frame WINDOW: the window's frame on the screen, "x y width height", in
# device pixels: the client area and menu bar and what the window manager
# puts round them (_NET_FRAME_EXTENTS: left, right, top, bottom).
frame() {
  local x y w h l=0 r=0 t=0 b=0 ext
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
      /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}')
  ext=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
  [ -n "$ext" ] && read -r l r t b <<<"$ext"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# area: the available area "x y width height": the work area a window
# manager gives, else the whole screen.
area() {
  local wa
  wa=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p' | cut -d, -f1-4 | tr -d ,)
  if [ -n "$wa" ]; then echo "$wa"; else monitor; fi
}
# monitor: the first monitor, "x y width height" (the whole screen unless
# one was set).
monitor() {
  xrandr --listmonitors | awk 'NR == 2 { split($3, g, /[x+]/); sub(/\/.*/, "", g[1]); sub(/\/.*/, "", g[2]);
      print g[3], g[4], g[1], g[2] }'
}

# expected START SIZE AREA_START AREA_SIZE: where one axis of the frame
# belongs: the designed start, pulled back inside, or the area's start.
expected() {
  local start=$1 size=$2 a0=$3 alen=$4
  if [ "$size" -gt "$alen" ]; then echo "$a0"
  elif [ $((start + size)) -gt $((a0 + alen)) ]; then echo $((a0 + alen - size))
  elif [ "$start" -lt "$a0" ]; then echo "$a0"
  else echo "$start"; fi
}

# placed WINDOW SCALE: whether the frame stands where it belongs in the area;
# the designed place scales with the window. At a fractional scale the
# program knows the screen's size only in its units, rounded: it keeps the
# frame inside the fewest device pixels that round to it, up to 2 short of
# the edge, so the place may be as much off.
placed() {
  local fx fy fw fh ax ay aw ah ex ey dx dy slack
  read -r fx fy fw fh < <(frame "$1")
  read -r ax ay aw ah < <(area)
  dx=$(awk -v s="$2" 'BEGIN{printf "%d", 187 * s + 0.5}')
  dy=$(awk -v s="$2" 'BEGIN{printf "%d", 83 * s + 0.5}')
  ex=$(expected "$dx" "$fw" "$ax" "$aw")
  ey=$(expected "$dy" "$fh" "$ay" "$ah")
  slack=$([ "$2" = 1 ] && echo 0 || echo 2)
  E2E_SEEN="frame ${fw}x${fh} at ($fx, $fy), want ($ex, $ey) in the area ${aw}x${ah}+$ax+$ay"
  [ "${fx#-}" -ge 0 ] || return 1
  (( fx >= ex - slack && fx <= ex + slack && fy >= ey - slack && fy <= ey + slack )) || return 1
  # Inside, or at the area's corner when larger than it.
  (( fw > aw ? fx == ax : fx >= ax && fx + fw <= ax + aw )) || return 1
  (( fh > ah ? fy == ay : fy >= ay && fy + fh <= ay + ah ))
}

# client_width WINDOW SCALE: the window's width is the design's in its units.
client_width() {
  local w want
  w=$(xwininfo -id "$1" | awk '/Width:/{print $NF}')
  want=$(awk -v s="$2" 'BEGIN{printf "%d", 793 * s + 0.5}')
  E2E_SEEN="${w} wide, want $want"
  (( w >= want - 1 && w <= want + 1 ))
}

# start WM SCREEN SCALE [ENV...]: a fresh X server (and openbox when WM is
# 1, openbox and a panel when it is "panel") and the program on it; sets
# main.
start() {
  local wm=$1 screen=$2 scale=$3
  shift 3
  e2e_start_x "${screen}x24"
  [ "$wm" = 0 ] || e2e_start_openbox --config-file /dev/null
  [ "$wm" = panel ] && start_panel "$screen"
  HOME="$E2E_TMP/home" DBUS_SESSION_BUS_ADDRESS=disabled: NO_AT_BRIDGE=1 QT_QPA_PLATFORM=xcb \
    QT_SCALE_FACTOR="$scale" e2e_launch env "$@" "$program"
  main=$(e2e_wait_window "$E2E_APP_PID")
  # Under openbox, the frame first: the place is by the frame.
  [ "$wm" = 0 ] || e2e_until 10 "the window framed" frame_extents "$main"
  return 0
}
# start_panel SCREEN: tint2's default panel, 30 pixels along the bottom,
# which openbox takes off the work area.
start_panel() {
  HOME="$E2E_TMP/home" tint2 >"$E2E_TMP/tint2.log" 2>&1 &
  E2E_PIDS+=($!)
  e2e_until 10 "the panel taken off the work area" work_area_below "${1#*x}"
}
work_area_below() { [ "$(xprop -root _NET_WORKAREA | sed -n 's/.*= //p' | cut -d, -f4 | tr -d ' ')" -lt "$1" ] 2>/dev/null; }
frame_extents() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -q '='; }

# stop: the program and its servers gone before the next row.
stop() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${E2E_PIDS[@]}"; do wait "$pid" 2>/dev/null; done
  E2E_PIDS=()
  # The next server writes its number afresh: no stale one to read first.
  rm -f "$E2E_TMP/display"
}

wms=(0)
command -v openbox >/dev/null 2>&1 && wms+=(1) || e2e_log "openbox is not installed: bare X only"
for wm in "${wms[@]}"; do
  under=$([ "$wm" = 1 ] && echo "under openbox" || echo "bare")
  for row in "${rows[@]}"; do
    read -r name screen scale <<<"$row"
    E2E_STEP="$name $under"
    start "$wm" "$screen" "$scale"
    e2e_until 10 "the frame in its place" placed "$main" "$scale"
    e2e_until 5 "the design's width" client_width "$main" "$scale"
    echo "  $E2E_STEP: frame $(frame "$main" | awk '{print $3 "x" $4 " at (" $1 ", " $2 ")"}')"
    stop
  done

  # The screen made smaller under the running program, and larger again.
  # Xvfb's one output keeps its one mode, so the monitor on it is what
  # changes (xrandr --setmonitor), as a desktop sees a resized screen.
  E2E_STEP="1280x1024 resized to 800x600 and back $under"
  start "$wm" 1280x1024 1
  e2e_until 10 "the frame in its place at first" placed "$main" 1
  xrandr --setmonitor small 800/211x600/158+0+0 screen >/dev/null 2>&1 || e2e_fail "$E2E_STEP: xrandr cannot resize the screen"
  e2e_until 10 "the frame inside the smaller screen" placed "$main" 1
  echo "  $E2E_STEP: at 800x600 frame $(frame "$main" | awk '{print $3 "x" $4 " at (" $1 ", " $2 ")"}')"
  xrandr --delmonitor small >/dev/null 2>&1 || e2e_fail "$E2E_STEP: xrandr cannot resize the screen back"
  e2e_until 10 "the frame back in its place" placed "$main" 1
  echo "  $E2E_STEP: back at 1280x1024 frame $(frame "$main" | awk '{print $3 "x" $4 " at (" $1 ", " $2 ")"}')"
  stop
done

# A desktop's panel makes the available area smaller than the screen: the
# frame keeps above it.
if command -v openbox >/dev/null 2>&1 && command -v tint2 >/dev/null 2>&1; then
  for screen in 1280x720 1024x600; do
    E2E_STEP="$screen under openbox with a panel"
    start panel "$screen" 1
    e2e_until 10 "the frame in its place above the panel" placed "$main" 1
    echo "  $E2E_STEP (area $(area | awk '{print $3 "x" $4}')): frame $(frame "$main" | awk '{print $3 "x" $4 " at (" $1 ", " $2 ")"}')"
    stop
  done
else
  e2e_log "openbox or tint2 is not installed: no row with a panel"
fi

# Two monitors side by side on one 3840x1600 screen, the right one at twice
# the scale: the window taken across is the design's size in its units, and
# its size limits with it, so it can still not be resized.
E2E_STEP="monitors of scales 1 and 2"
e2e_start_x 3840x1600x24
xrandr --setmonitor L 1280/338x1600/423+0+0 screen >/dev/null 2>&1 &&
  xrandr --setmonitor R 2560/676x1600/423+1280+0 none >/dev/null 2>&1 ||
  e2e_skip "xrandr cannot split the screen into monitors here"
HOME="$E2E_TMP/home" DBUS_SESSION_BUS_ADDRESS=disabled: NO_AT_BRIDGE=1 QT_QPA_PLATFORM=xcb \
  QT_SCREEN_SCALE_FACTORS="L=1;R=2" e2e_launch "$program"
main=$(e2e_wait_window "$E2E_APP_PID")
# size WINDOW W H: the client and its size limits are W x H device pixels.
size() {
  local got hints
  got=$(xwininfo -id "$1" | awk '/Width:/{w=$NF} /Height:/{h=$NF} END{print w "x" h}')
  hints=$(xprop -id "$1" WM_NORMAL_HINTS | awk '/minimum size/{mn=$(NF-2) "x" $NF} /maximum size/{mx=$(NF-2) "x" $NF}
      END{print mn, mx}')
  E2E_SEEN="window $got, limits $hints, want $2x$3"
  [ "$got" = "$2x$3" ] && [ "$hints" = "$2x$3 $2x$3" ]
}
# at WINDOW X Y [SLACK]: the frame's top-left corner is at (X, Y), or up to
# SLACK pixels left of it (the rounding at a scale, as in placed()).
at() {
  local fx fy
  read -r fx fy _ < <(frame "$1")
  E2E_SEEN="frame at ($fx, $fy)"
  (( fx <= $2 && fx >= $2 - ${4:-0} && fy == $3 ))
}
e2e_until 10 "the window at its place on the left monitor" at "$main" 187 83
e2e_until 10 "the design's size on the left monitor" size "$main" 793 596
# Taken across near the right edge: twice as large, kept inside the monitor.
xdotool windowmove "$main" 3000 100
e2e_until 10 "the window twice as large on the right monitor" size "$main" 1586 1192
e2e_until 10 "the window inside the right monitor" at "$main" $((3840 - 1586)) 100 2
xdotool windowmove "$main" 100 100
e2e_until 10 "the design's size again on the left monitor" size "$main" 793 596
e2e_until 10 "the window where it was taken back" at "$main" 100 100
xdotool windowmove "$main" 1500 100
e2e_until 10 "the window twice as large again" size "$main" 1586 1192
e2e_until 10 "the window where it was taken, since it fits there" at "$main" 1500 100
echo "  right monitor: frame $(frame "$main" | awk '{print $3 "x" $4 " at (" $1 ", " $2 ")"}')"
stop

# Below a scale of 1 Qt draws no window: the program says so in one line
# and ends with 1 instead of showing a black one.
for scale in 0.5 0.9; do
  E2E_STEP="scale $scale"
  e2e_start_x 1280x1024x24
  HOME="$E2E_TMP/home" DBUS_SESSION_BUS_ADDRESS=disabled: NO_AT_BRIDGE=1 QT_QPA_PLATFORM=xcb \
    QT_SCALE_FACTOR="$scale" e2e_launch "$program"
  e2e_wait_exit "$E2E_APP_PID" 30
  [ "$E2E_EXIT" = 1 ] || e2e_fail "$E2E_STEP: exit code $E2E_EXIT, want 1"
  lines=$(grep -c 'vantrel: cannot start: .* below 1' "$E2E_TMP/app.err")
  [ "$lines" = 1 ] || e2e_fail "$E2E_STEP: said $(cat "$E2E_TMP/app.err")"
  [ "$(e2e_visible_windows "$E2E_APP_PID")" = 0 ] || e2e_fail "$E2E_STEP: a window was shown"
  stop
done
echo "PASS: the window on every screen"

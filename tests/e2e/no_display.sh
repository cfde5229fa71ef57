#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Without a usable display the program says so in one line and ends with 1,
# instead of Qt's abort or a crash: with no display named at all, with one
# that cannot be opened, and with an 8-bit one.
. "$(dirname "$0")/lib.sh"
program=$1
mkdir -p "$E2E_TMP/run" && chmod 700 "$E2E_TMP/run"

# check NAME DISPLAY-OR-EMPTY EXPECTED-WORDS
check() {
  local display=(-u DISPLAY)
  [ -n "$2" ] && display=(DISPLAY="$2")
  set +e
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${display[@]}" XDG_RUNTIME_DIR="$E2E_TMP/run" \
    "$program" >"$E2E_TMP/out" 2>"$E2E_TMP/err"
  local code=$?
  set -e
  e2e_log "$1: exit code $code"
  cat "$E2E_TMP/err" >&2
  [ "$code" -eq 1 ] || e2e_fail "$1: exit code $code"
  grep -q "$3" "$E2E_TMP/err" || e2e_fail "$1: stderr does not say \"$3\""
  [ ! -s "$E2E_TMP/out" ] || e2e_fail "$1: unexpected output on stdout"
}

check "no display at all" "" "no display"
[ "$(wc -l <"$E2E_TMP/err")" -eq 1 ] || e2e_fail "no display at all: expected exactly one line on stderr"
# No X server listens on this number (its socket would be in /tmp/.X11-unix).
check "a display that cannot be opened" ":9876" "the display could not be opened"
# Qt's raster drawing crashed there drawing a field's caret.
e2e_start_x 1280x1024x8
check "an 8-bit display" "$DISPLAY" "the display has 8 bits per pixel"
[ "$(wc -l <"$E2E_TMP/err")" -eq 1 ] || e2e_fail "an 8-bit display: expected exactly one line on stderr"
echo "PASS"

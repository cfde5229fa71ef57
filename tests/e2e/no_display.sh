#!/usr/bin/env bash
# Without any display the program says so in one line and ends with 1,
# instead of Qt's abort.
. "$(dirname "$0")/lib.sh"
program=$1
mkdir -p "$E2E_TMP/run" && chmod 700 "$E2E_TMP/run"
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$E2E_TMP/run" \
  "$program" >"$E2E_TMP/out" 2>"$E2E_TMP/err"
code=$?
set -e
cat "$E2E_TMP/err" >&2
[ "$code" -eq 1 ] || e2e_fail "exit code $code without a display"
[ "$(wc -l <"$E2E_TMP/err")" -eq 1 ] || e2e_fail "expected one line on stderr"
grep -q 'no display' "$E2E_TMP/err" || e2e_fail "the line does not say that there is no display"
[ ! -s "$E2E_TMP/out" ] || e2e_fail "unexpected output on stdout"
echo "PASS"

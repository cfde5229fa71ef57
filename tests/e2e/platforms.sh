#!/usr/bin/env bash
# Other platform plug-ins keep the program's exit codes. One whose platform
# cannot start (linuxfb without a framebuffer) is a start-up failure: code 1
# and one line of the program's, not Qt's abort. One that takes SIGTERM over
# (vkkhrdisplay, through Qt's console handler, which ends with 1) gets the
# program's end handlers back: SIGTERM and SIGHUP end it with 0.
. "$(dirname "$0")/lib.sh"
program=$1
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
mkdir -p "$E2E_TMP/run" && chmod 700 "$E2E_TMP/run"

# run_program ARGS...: the program with no display at all, in the background.
run_program() {
  # Emptied here, not only by the redirection in the background: a wait that
  # reads it must not find the last run's words before this run starts.
  : >"$E2E_TMP/app.out"
  : >"$E2E_TMP/app.err"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$E2E_TMP/run" \
    "$program" "$@" >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
  E2E_APP_PID=$!
  E2E_PIDS+=($E2E_APP_PID)
}

# linuxfb on a framebuffer device that does not exist, wherever this runs.
[ -e "$plugins/platforms/libqlinuxfb.so" ] || e2e_skip "Qt's linuxfb plug-in is not installed"
run_program -platform "linuxfb:fb=$E2E_TMP/no-framebuffer"
e2e_wait_exit "$E2E_APP_PID"
cat "$E2E_TMP/app.err" >&2
[ "$E2E_EXIT" -eq 1 ] || e2e_fail "linuxfb without a framebuffer: exit code $E2E_EXIT, not 1"
ours=$(grep -c '^vantrel: ' "$E2E_TMP/app.err")
[ "$ours" -eq 1 ] || e2e_fail "linuxfb without a framebuffer: $ours lines of the program's, not 1"
grep -q '^vantrel: cannot start: the platform linuxfb has no screen$' "$E2E_TMP/app.err" ||
  e2e_fail "linuxfb without a framebuffer: no line says the program cannot start"
# Under the sanitizers: what the failed plug-in leaves is no report of ours.
! grep -q 'Sanitizer' "$E2E_TMP/app.err" || e2e_fail "linuxfb without a framebuffer: a sanitizer report"
e2e_log "linuxfb without a framebuffer: exit code 1, one line"

# vkkhrdisplay, where no Vulkan display can be had: the plug-in comes up,
# takes SIGTERM over, and says at the main window that it cannot show it.
[ -e "$plugins/platforms/libqvkkhrdisplay.so" ] || e2e_skip "Qt's vkkhrdisplay plug-in is not installed"
# The main window is made after the handlers are put back.
refused_window() {
  kill -0 "$E2E_APP_PID" 2>/dev/null || { cat "$E2E_TMP/app.err" >&2; e2e_fail "vkkhrdisplay: the program ended"; }
  grep -q 'only supports QWindow with surfaceType == VulkanSurface' "$E2E_TMP/app.err"
}
for signal in TERM HUP; do
  run_program -platform vkkhrdisplay
  e2e_until 60 "vkkhrdisplay to say that it cannot show the main window" refused_window
  kill -"$signal" "$E2E_APP_PID"
  e2e_wait_exit "$E2E_APP_PID"
  [ "$E2E_EXIT" -eq 0 ] || e2e_fail "vkkhrdisplay: SIG$signal ended with $E2E_EXIT, not 0"
  e2e_log "vkkhrdisplay: SIG$signal ended with 0"
done
echo "PASS"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Builds the Debian package (make package) twice from the last commit, in
# two folders at two times, and expects the same bytes; checks it with
# lintian (no error, no warning), installs it with apt, checks the installed /usr/bin/vantrel with
# hardening-check, starts it on its own X server, closes its window the way a
# close box does (WM_DELETE_WINDOW), expects exit code 0, and removes the
# package again.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

xvfb=""
app=""
scratch=$(mktemp -d)
builds=$(mktemp -d)
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  if dpkg-query -W -f='${db:Status-Abbrev}' vantrel 2>/dev/null | grep -q '^i[iWt]'; then
    $sudo apt-get remove -y -qq vantrel >/dev/null || true
  fi
  rm -rf "$scratch" "$builds"
}
trap cleanup EXIT

# Two clones of the commit, at paths of different lengths, built one after
# the other: the folder and the time must leave no trace in the package.
commit=$(git rev-parse HEAD)
git diff --quiet HEAD || echo "note: uncommitted changes are not in these builds; they build $commit"
first=$builds/a/vantrel
second=$builds/another/folder/vantrel
for tree in "$first" "$second"; do
  git clone -q --no-local "$PWD" "$tree"
  git -C "$tree" checkout -q --detach "$commit"
  start=$(date +%s)
  make -C "$tree" package JOBS="${JOBS:-$(nproc)}"
  echo "built the package in $tree in $(($(date +%s) - start)) s"
  sleep 1
done
debs=("$first"/build/package/vantrel_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "expected one vantrel .deb, found: ${debs[*]}"; exit 1; }
again=("$second"/build/package/vantrel_*.deb)
if cmp "${debs[0]}" "${again[0]}"; then
  echo "reproducible: both builds give $(sha256sum <"${debs[0]}" | cut -c1-64)"
else
  echo "the two builds differ; diffoscope's first differences:"
  diffoscope --text - "${debs[0]}" "${again[0]}" | head -n 60 || true
  exit 1
fi
mkdir -p build/package
cp "${debs[0]}" build/package/

# Lintian's informational tags are shown too; errors and warnings fail.
echo "lintian ${debs[0]}:"
lintian --info --fail-on error,warning "${debs[0]}" || { echo "lintian found errors or warnings"; exit 1; }
echo "lintian: no error, no warning"
bash .ci/check-depends.sh "${debs[0]}"

# The installed package is the machine's own: two checks on one machine
# would remove it under each other, so one at a time installs, starts and
# removes it (the lock is held until this script ends).
exec 9>/run/lock/vantrel-package-check
flock 9
$sudo apt-get install -y -qq "${debs[0]}"
[ -x /usr/bin/vantrel ] || { echo "/usr/bin/vantrel is not installed"; exit 1; }

# Debian's hardening, on the binary as packaged. Two of its lines cannot say
# yes on Debian 12: control flow protection needs every linked object marked,
# and glibc's start files (Scrt1.o, crti.o, crtn.o) are built without the
# mark, so the linker leaves it off; stack-clash protection shows only in a
# function with a frame larger than a page, which the program has none of.
# For those two, every compile unit of the program (read from the unstripped
# build's debug information) must have been compiled with the flag.
hardening-check --nocfprotection /usr/bin/vantrel | tee "$scratch/hardening"
for feature in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
               "Read-only relocations" "Immediate binding"; do
  grep -q "^ $feature: yes" "$scratch/hardening" || { echo "hardening-check: no $feature"; exit 1; }
done
readelf --debug-dump=info "$first/build/package/app/vantrel" 2>/dev/null | sed -n 's/.*DW_AT_producer.*: \(GNU .*\)/\1/p' \
  >"$scratch/producers"
units=$(grep -c '^GNU C' "$scratch/producers" || true)
[ "$units" -gt 0 ] || { echo "no compile unit found in the build's app/vantrel"; exit 1; }
for flag in -fstack-clash-protection -fcf-protection; do
  missing=$(grep '^GNU C' "$scratch/producers" | grep -c -v -e "$flag" || true)
  [ "$missing" -eq 0 ] || { echo "$missing of $units compile units built without $flag"; exit 1; }
done
echo "hardening: every feature present; all $units compile units built with stack-clash and control flow protection"

# Xvfb picks a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
[ -s "$scratch/display" ] || { echo "Xvfb did not start:"; cat "$scratch/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$scratch/display")"
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

(cd "$scratch" && exec /usr/bin/vantrel) &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --classname '^vantrel$' | head -n 1) || true
[ -n "$window" ] || { echo "the installed program showed no window"; exit 1; }
echo "window $window: $(xprop -id "$window" WM_CLASS)"

/usr/bin/python3 - "$window" <<'PY'
import sys
from Xlib import X, display, protocol
d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1]))
protocols = d.intern_atom("WM_PROTOCOLS")
delete = d.intern_atom("WM_DELETE_WINDOW")
event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                     data=(32, [delete, X.CurrentTime, 0, 0, 0]))
window.send_event(event, event_mask=X.NoEventMask)
d.flush()
PY

code=0
timeout 20 tail --pid="$app" -f /dev/null || { echo "the program did not end after WM_DELETE_WINDOW"; exit 1; }
wait "$app" || code=$?
app=""
[ "$code" -eq 0 ] || { echo "the installed program exited with $code"; exit 1; }
echo "installed program closed with exit code 0"

$sudo apt-get remove -y -qq vantrel >/dev/null
[ ! -e /usr/bin/vantrel ] || { echo "/usr/bin/vantrel is still there after apt-get remove"; exit 1; }
echo "package check OK"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# The package as Debian builds it, and what no Debian tool checks by itself:
#   1. make package's build (tools/package.sh: dpkg-buildpackage on the
#      release tarball, with the tests) into build/package;
#   2. lintian -EvIL +pedantic on the source and binary packages: no error,
#      no warning (the informational and pedantic tags are shown);
#   3. the hardening of the packaged /usr/bin/vantrel, with hardening-check,
#      and for the two features it cannot see on Debian 12, from the
#      compile units in the dbgsym package's debug information;
#   4. the same commit built again in another folder, later, with another
#      umask, time zone, locale, home, number of jobs and without the tests
#      (nocheck): the .deb must be the same, byte for byte.
# The end-to-end tests against the installed package: .ci/autopkgtest.sh.
#   debian-build.sh [<commit>]
set -euo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse "${1:-HEAD}")
jobs=${JOBS:-$(nproc)}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

start=$(date +%s)
JOBS=$jobs bash tools/package.sh --out build/package "$commit"
echo "debian build: built with its tests in $(($(date +%s) - start)) s"
out=$PWD/build/package
deb=("$out"/vantrel_*_*.deb)
dbgsym=("$out"/vantrel-dbgsym_*_*.deb)
changes=("$out"/vantrel_*_*.changes)
[ -f "${deb[0]}" ] && [ -f "${dbgsym[0]}" ] && [ -f "${changes[0]}" ] ||
  { echo "debian build: expected a .deb, a dbgsym .deb and a .changes in $out"; exit 1; }

echo "lintian -EvIL +pedantic ${changes[0]##*/}:"
code=0
lintian -EvIL +pedantic --fail-on error,warning "${changes[0]}" >"$scratch/lintian" 2>&1 || code=$?
grep -v -e '^N: ' -e 'running with root privileges' "$scratch/lintian" || true
[ "$code" -eq 0 ] || { echo "lintian found errors or warnings"; exit 1; }
echo "lintian: no error, no warning"

# Two lines of hardening-check cannot say yes on Debian 12: control flow
# protection needs every linked object marked, and glibc's start files are
# built without the mark; stack-clash protection shows only in a function
# with a frame larger than a page, which the program has none of. For those
# two, every compile unit must have been compiled with the flag.
dpkg-deb -x "${deb[0]}" "$scratch/deb"
dpkg-deb -x "${dbgsym[0]}" "$scratch/dbgsym"
hardening-check --nocfprotection "$scratch/deb/usr/bin/vantrel" | tee "$scratch/hardening"
for feature in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
               "Read-only relocations" "Immediate binding"; do
  grep -q "^ $feature: yes" "$scratch/hardening" || { echo "hardening-check: no $feature"; exit 1; }
done
find "$scratch/dbgsym" -name '*.debug' -exec readelf --debug-dump=info {} + 2>/dev/null |
  sed -n 's/.*DW_AT_producer.*: \(GNU .*\)/\1/p' >"$scratch/producers"
units=$(grep -c '^GNU C' "$scratch/producers" || true)
[ "$units" -gt 0 ] || { echo "no compile unit in the dbgsym package's debug information"; exit 1; }
for flag in -fstack-clash-protection -fcf-protection; do
  missing=$(grep '^GNU C' "$scratch/producers" | grep -c -v -e "$flag" || true)
  [ "$missing" -eq 0 ] || { echo "$missing of $units compile units built without $flag"; exit 1; }
done
echo "hardening: every feature present; all $units compile units built with stack-clash and control flow protection"

# The second build: a deeper folder, a later time, other surroundings.
again=$scratch/another/much/longer/folder
mkdir -p "$again" "$scratch/home"
start=$(date +%s)
(umask 0002 && env HOME="$scratch/home" TZ=Etc/GMT-14 LC_ALL=et_EE.UTF-8 LANG=et_EE.UTF-8 \
   DEB_BUILD_OPTIONS=nocheck JOBS=$((jobs + 1)) \
   bash tools/package.sh --out "$again" "$commit") >"$scratch/again.log" 2>&1 ||
  { tail -n 40 "$scratch/again.log"; echo "debian build: the second build failed"; exit 1; }
echo "debian build: built again (nocheck, elsewhere, later) in $(($(date +%s) - start)) s"
for built in "${deb[0]}" "${dbgsym[0]}"; do
  other=$again/${built##*/}
  if cmp -s "$built" "$other"; then
    echo "reproducible: ${built##*/} $(sha256sum <"$built" | cut -c1-64) both times"
  else
    echo "debian build: ${built##*/} differs between the two builds; diffoscope's first differences:"
    diffoscope --text - "$built" "$other" | head -n 60 || true
    exit 1
  fi
done

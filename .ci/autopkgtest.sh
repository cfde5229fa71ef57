#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# The package's autopkgtest (debian/tests: the end-to-end tests against the
# installed /usr/bin/vantrel) on the package that .ci/debian-build.sh left
# in build/package, on this machine itself (autopkgtest's null
# virtualisation: CI runs as root in a container without a display, and the
# tests start their own servers and buses). The package is removed again
# afterwards; two runs on one machine take turns.
#   autopkgtest.sh [PACKAGE_DIR]   (build/package)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/package}
debs=("$dir"/vantrel_*_*.deb)
dsc=("$dir"/vantrel_*.dsc)
[ -f "${debs[0]}" ] && [ -f "${dsc[0]}" ] || { echo "autopkgtest: no package in $dir (make package)"; exit 1; }
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

exec 9>/run/lock/vantrel-package-check
flock 9
cleanup() {
  if dpkg-query -W -f='${db:Status-Abbrev}' vantrel 2>/dev/null | grep -q '^i[iWt]'; then
    $sudo apt-get remove -y -qq vantrel >/dev/null || true
  fi
}
trap cleanup EXIT
out=$(mktemp -d)
code=0
$sudo autopkgtest --output-dir "$out/results" "${debs[0]}" "${dsc[0]}" -- null || code=$?
cat "$out/results/summary" 2>/dev/null || true
rm -rf "$out"
# 0: all passed; 2: at least one skipped, which here is a failure as well.
[ "$code" -eq 0 ] || { echo "autopkgtest failed (exit $code)"; exit 1; }
echo "autopkgtest: the end-to-end tests pass against the installed package"

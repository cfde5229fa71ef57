#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Builds the package the way Debian would: from the release tarball (make
# dist, git archive of HEAD) with dist/debian/ copied in as debian/,
# dpkg-buildpackage -us -uc -b, which checks the Build-Depends, builds with
# debhelper and runs the tests (dh_auto_test); then lintian on the result
# must find no error and no warning. The packages are left in
# build/debian-package/.
#   debian-build.sh [<commit>]
# DEB_BUILD_OPTIONS and DEB_BUILD_PROFILES pass on (nocheck: no tests, no test
# libraries).
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
tarball=$(bash tools/dist.sh "${1:-HEAD}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tar -xJf "$tarball" -C "$work"
src=$(echo "$work"/vantrel-*)
cp -a "$src/dist/debian" "$src/debian"
(cd "$src" && DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$JOBS" dpkg-buildpackage -us -uc -b)

changes=("$work"/vantrel_*.changes)
[ -f "${changes[0]}" ] || { echo "dpkg-buildpackage wrote no .changes"; exit 1; }
echo "lintian ${changes[0]##*/}:"
lintian --info --fail-on error,warning "${changes[0]}" || { echo "lintian found errors or warnings"; exit 1; }
echo "lintian: no error, no warning"
bash .ci/check-depends.sh "$work/vantrel_"*_*.deb

rm -rf build/debian-package
mkdir -p build/debian-package
cp "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo build/debian-package/
cp "$work"/*.ddeb build/debian-package/ 2>/dev/null || true
echo "debian build OK: $(cd build/debian-package && ls)"

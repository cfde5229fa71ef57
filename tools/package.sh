#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Builds the Debian source and binary packages the way Debian does: the
# release tarball of `make dist` (git archive of a commit) becomes the
# upstream tarball vantrel_<version>.orig.tar.xz, dist/debian/ of the same
# commit its debian/, and dpkg-buildpackage builds them with debhelper,
# running the tests (but the end-to-end ones, which debian/tests runs
# against the installed package). Everything lands in OUT_DIR:
#   package.sh [--out OUT_DIR] [<commit>]   (OUT_DIR: build/package)
# DEB_BUILD_OPTIONS and DEB_BUILD_PROFILES pass on (nocheck: no tests);
# JOBS (all cores unless set) becomes parallel=JOBS. The same commit gives
# the same bytes in any folder at any time.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/package
while [ $# -gt 0 ]; do
  case $1 in
    --out) out=$2; shift 2 ;;
    -*) echo "usage: $0 [--out OUT_DIR] [<commit>]" >&2; exit 2 ;;
    *) break ;;
  esac
done
commit=${1:-HEAD}
git diff --quiet HEAD 2>/dev/null || echo "package: uncommitted changes are not in the package; it builds $commit"
tarball=$(bash tools/dist.sh "$commit")
version=${tarball##*/vantrel-}
version=${version%.tar.xz}
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
cp "$tarball" "$out/vantrel_$version.orig.tar.xz"
tar -xJf "$out/vantrel_$version.orig.tar.xz" -C "$out"
src=$out/vantrel-$version
cp -a "$src/dist/debian" "$src/debian"
jobs=${JOBS:-$(nproc)}
(cd "$src" && DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$jobs" dpkg-buildpackage -us -uc)
rm -rf "$src"
echo "package: $(cd "$out" && ls)"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Writes the release tarball build/vantrel-<version>.tar.xz from git archive
# of a commit (HEAD unless named): only tracked files, under vantrel-<version>/,
# with the commit's time on every member, so the same commit gives the same
# bytes. The version is project()'s in CMakeLists.txt.
#   dist.sh [<commit>]   prints the tarball's path
set -euo pipefail
cd "$(dirname "$0")/.."
commit=${1:-HEAD}
version=$(git show "$commit:CMakeLists.txt" | sed -n 's/^project(vantrel VERSION \([0-9.]*\).*/\1/p')
[ -n "$version" ] || { echo "dist: no project(vantrel VERSION ...) in CMakeLists.txt at $commit" >&2; exit 1; }
mkdir -p build
out=build/vantrel-$version.tar.xz
git archive --format=tar --prefix="vantrel-$version/" "$commit" | xz -9 -T1 -c >"$out.tmp"
mv "$out.tmp" "$out"
echo "$out"

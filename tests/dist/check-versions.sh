#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# The version lives in one place, project() in CMakeLists.txt. Every file
# that names a release repeats it: the Debian changelog (with the package's
# revision after it), the metainfo's newest release, both manual pages and
# NEWS. Each must name the same version as its latest, and the same date
# where it gives one.
#   check-versions.sh <version> [<source dir>]
set -euo pipefail
version=$1
source=${2:-$(cd "$(dirname "$0")/../.." && pwd)}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
same() { # <what> <found> <wanted>
  [ "$2" = "$3" ] || fail "$1 says ${2:-nothing}, expected $3"
}

changelog=$source/dist/debian/changelog
# The Debian version is upstream's with the package's revision after it.
debian_version=$(dpkg-parsechangelog -l "$changelog" -S Version)
same "dist/debian/changelog's latest upstream version" "${debian_version%-*}" "$version"
# The release date, as the changelog's trailer gives it, in ISO form.
date=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)

metainfo=$source/dist/test.vantrel.Vantrel.metainfo.xml
release=$(grep -m 1 '<release ' "$metainfo" || true)
same "the metainfo's newest release" "$(sed -n 's/.*version="\([^"]*\)".*/\1/p' <<<"$release")" "$version"
same "the metainfo's newest release date" "$(sed -n 's/.*date="\([^"]*\)".*/\1/p' <<<"$release")" "$date"

for page in "$source"/dist/man/*.1; do
  th=$(grep -m 1 '^\.TH ' "$page" || true)
  same "$(basename "$page")'s footer" "$(sed -n 's/^\.TH [^"]*"[^"]*" "\([^"]*\)".*/\1/p' <<<"$th")" \
    "Vantrel $version"
  same "$(basename "$page")'s date" "$(sed -n 's/^\.TH [^"]*"\([^"]*\)".*/\1/p' <<<"$th")" "$date"
done

same "NEWS's first heading" "$(head -n 1 "$source/NEWS")" "Vantrel $version ($date)"

[ "$failures" -eq 0 ] || exit 1
echo "version $version ($date) everywhere"

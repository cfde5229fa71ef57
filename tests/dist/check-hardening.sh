#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# cmake/Hardening.cmake configures and builds wherever it runs: with
# Debian's flags where dpkg-buildflags works, and where it fails or is not
# there at all, without them and with one line saying so.
#   check-hardening.sh <source dir> <scratch dir> <C++ compiler>
set -euo pipefail
source=$1
scratch=$2
compiler=$3
ninja=$(command -v ninja) || { echo "FAIL: ninja is not installed"; exit 1; }
rm -rf "$scratch"
mkdir -p "$scratch/bin"
printf '#!/bin/sh\necho "dpkg-buildflags: cannot read the vendor" >&2\nexit 2\n' >"$scratch/bin/failing"
chmod +x "$scratch/bin/failing"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# case | extra cmake arguments | what the one Hardening line must say
cases=(
  # find_program looks neither on PATH nor in the system's folders: as
  # where no dpkg is installed.
  "absent|-DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF -DCMAKE_FIND_USE_SYSTEM_ENVIRONMENT_PATH=OFF|no dpkg-buildflags; built without Debian's flags"
  "failing|-DDPKG_BUILDFLAGS=$scratch/bin/failing|failed (2): dpkg-buildflags: cannot read the vendor; built without"
)
real=$(command -v dpkg-buildflags || true)
[ -n "$real" ] && cases+=("working|-DDPKG_BUILDFLAGS=$real|-D_FORTIFY_SOURCE=")
for row in "${cases[@]}"; do
  IFS='|' read -r name extra wanted <<<"$row"
  read -r -a extra <<<"$extra"
  build=$scratch/$name
  if ! cmake -S "$source/tests/dist/hardening" -B "$build" -G Ninja -DCMAKE_MAKE_PROGRAM="$ninja" \
         -DCMAKE_CXX_COMPILER="$compiler" -DVANTREL_SOURCE_DIR="$source" "${extra[@]}" >"$build.log" 2>&1; then
    fail "$name: does not configure: $(tail -n 5 "$build.log")"
    continue
  fi
  lines=$(grep -c '^-- Hardening:' "$build.log" || true)
  [ "$lines" -eq 1 ] || fail "$name: $lines Hardening lines, expected one"
  grep '^-- Hardening:' "$build.log" | grep -qF -- "$wanted" ||
    fail "$name: the Hardening line does not say \"$wanted\": $(grep '^-- Hardening:' "$build.log")"
  cmake --build "$build" >>"$build.log" 2>&1 || fail "$name: configures but does not build: $(tail -n 5 "$build.log")"
  [ "$failures" -ne 0 ] || echo "$name: $(grep '^-- Hardening:' "$build.log")"
done
[ "$failures" -eq 0 ] || exit 1
echo "Hardening.cmake configures and builds with and without dpkg-buildflags"

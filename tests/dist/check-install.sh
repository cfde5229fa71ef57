#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Installs the build into a scratch root under /usr, as the Debian package
# does, and checks that a desktop finds everything: the program, the entry
# that starts it, its icon at every size and as SVG, and metainfo pointing at
# the entry; and that a Debian system finds its documents: the manual pages in
# English and Russian and NEWS. Debian's licence and changelog are not part of
# a plain installation; the `debian` component, which the package adds, has
# them.
#   check-install.sh <build dir> <scratch root>
set -euo pipefail
build=$1
root=$2
source=$(cd "$(dirname "$0")/../.." && pwd)
# The tools the checks read the files with, and the package of each.
for need in file:file man:man-db lexgrog:man-db desktop-file-validate:desktop-file-utils \
            appstreamcli:appstream dpkg-parsechangelog:dpkg-dev; do
  command -v "${need%%:*}" >/dev/null ||
    { echo "FAIL: ${need%%:*} is not installed: install the Debian package ${need#*:}"; exit 1; }
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
rm -rf "$root"
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
key() { sed -n "s/^$1=//p" "$2" | head -n 1; }

usr=$root/usr
[ -x "$usr/bin/vantrel" ] || fail "no executable usr/bin/vantrel"

desktop=$usr/share/applications/vantrel.desktop
if [ -f "$desktop" ]; then
  desktop-file-validate "$desktop" || fail "installed desktop entry does not validate"
  exec_name=$(key Exec "$desktop")
  [ -x "$usr/bin/${exec_name%% *}" ] || fail "Exec=$exec_name is not an installed program"
  icon=$(key Icon "$desktop")
  for size in 16 32 48 64 128 256; do
    png=$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
    if [ -f "$png" ]; then
      file -b "$png" | grep -q "^PNG image data, $size x $size," ||
        fail "$png is not a ${size}x${size} PNG: $(file -b "$png")"
    else
      fail "no icon $icon at ${size}x${size}"
    fi
  done
  svg=$usr/share/icons/hicolor/scalable/apps/$icon.svg
  if [ -f "$svg" ]; then
    file -b "$svg" | grep -q "^SVG Scalable Vector Graphics image" || fail "$svg is not SVG: $(file -b "$svg")"
  else
    fail "no scalable icon $icon.svg"
  fi
else
  fail "no desktop entry usr/share/applications/vantrel.desktop"
fi

metainfo=$(find "$usr/share/metainfo" -name '*.metainfo.xml' 2>/dev/null | head -n 1)
if [ -n "$metainfo" ]; then
  appstreamcli validate --no-net "$metainfo" >/dev/null || fail "installed metainfo does not validate"
  id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")
  [ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "metainfo file name does not match its id $id"
  launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
  [ -f "$usr/share/applications/$launchable" ] || fail "metainfo launches $launchable, which is not installed"
else
  fail "no metainfo under usr/share/metainfo"
fi

# The manual pages: compressed without a name or time stamp (gzip -n), they
# format without a warning from groff, their NAME line is what apropos and
# whatis list, and they document the command-line options.
for page in share/man/man1/vantrel.1.gz share/man/ru/man1/vantrel.1.gz; do
  gz=$usr/$page
  if [ ! -f "$gz" ]; then fail "no manual page usr/$page"; continue; fi
  gzip -t "$gz" || { fail "usr/$page is not gzip data"; continue; }
  file -b "$gz" | grep -q -e 'was "' -e 'last modified: [A-Z]' && fail "usr/$page keeps a file name or time stamp: $(file -b "$gz")"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "usr/$page formats with warnings: $warnings"
  whatis=$(lexgrog "$gz" | sed -n 's/^[^:]*: "\(.*\)"$/\1/p')
  [[ "$whatis" == "vantrel - "?* ]] || fail "usr/$page has no NAME line for whatis: $(lexgrog "$gz")"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$gz" 2>/dev/null)
  for option in -h --help -v --version "Vantrel $version"; do
    grep -q -e "$option" <<<"$text" || fail "usr/$page does not mention $option"
  done
done

docdir=$usr/share/doc/vantrel
[ -f "$docdir/NEWS" ] || fail "no usr/share/doc/vantrel/NEWS"
for file in copyright changelog.gz; do
  [ ! -e "$docdir/$file" ] || fail "a plain installation puts Debian's $file into usr/share/doc/vantrel"
done
DESTDIR=$root cmake --install "$build" --prefix /usr --component debian >/dev/null

# The licence: a machine-readable Debian copyright file whose MIT text is
# the one in LICENSE, word for word.
copyright=$docdir/copyright
if [ -f "$copyright" ]; then
  head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
    fail "the copyright file is not in the machine-readable format"
  grep -q '^License: MIT$' "$copyright" || fail "the copyright file names no MIT licence"
  licence=$(sed -e 's/^ //' -e 's/^\.$//' "$copyright" | sed -n '/^Permission/,$p' | tr -s ' \n' ' ')
  original=$(sed -n '/^Permission/,$p' "$source/LICENSE" | tr -s ' \n' ' ')
  [ "$licence" = "$original" ] || fail "the licence text of the copyright file differs from LICENSE"
  grep -q "^Copyright: 2026 The Vantrel developers$" "$copyright" || fail "the copyright file names another holder"
else
  fail "no usr/share/doc/vantrel/copyright"
fi

# The changelog of a native package, whose latest entry is this version.
changelog=$docdir/changelog.gz
if [ -f "$changelog" ]; then
  latest=$(gzip -dc "$changelog" | dpkg-parsechangelog -l- -S Version 2>&1) ||
    fail "usr/share/doc/vantrel/changelog.gz does not parse: $latest"
  [ "$latest" = "$version" ] || fail "the changelog's latest version is $latest, the build's $version"
else
  fail "no usr/share/doc/vantrel/changelog.gz"
fi

if [ "$failures" -ne 0 ]; then
  echo "installed tree:"; (cd "$root" && find . -type f | sort)
  exit 1
fi
echo "install layout OK"

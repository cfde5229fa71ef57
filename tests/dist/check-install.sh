#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Installs the build into a scratch root under /usr, as `cmake --install`
# and the Debian package do, and checks that a desktop finds everything: the
# program, the entry that starts it, named after the AppStream ID, its icon
# at every size and as SVG, and metainfo pointing at the entry; that the
# manual pages in English and Russian are where man looks, format without a
# warning, have a NAME line for whatis and document the command line; and
# NEWS. Debian's own files (copyright, changelog) and the compression of the
# pages are the package's, which lintian checks.
#   check-install.sh <build dir> <scratch root>
set -euo pipefail
build=$1
root=$2
# The tools the checks read the files with, and the package of each.
for need in file:file man:man-db lexgrog:man-db desktop-file-validate:desktop-file-utils \
            appstreamcli:appstream; do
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

metainfo=$(find "$usr/share/metainfo" -name '*.metainfo.xml' 2>/dev/null | head -n 1)
id=""
if [ -n "$metainfo" ]; then
  appstreamcli validate --no-net "$metainfo" >/dev/null || fail "installed metainfo does not validate"
  id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")
  [ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "metainfo file name does not match its id $id"
  launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
  [ "$launchable" = "$id.desktop" ] || fail "metainfo launches $launchable, not the entry named after its id $id"
  [ -f "$usr/share/applications/$launchable" ] || fail "metainfo launches $launchable, which is not installed"
else
  fail "no metainfo under usr/share/metainfo"
fi

desktop=$usr/share/applications/${id:-none}.desktop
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
  fail "no desktop entry usr/share/applications/${id:-<id>}.desktop"
fi

# man-db runs groff in a seccomp sandbox; under a preloaded library such as
# libfaketime (which reprotest uses to vary the clock) the sandbox denies
# that library's own calls and the pipeline dies. The pages are our own, so
# the sandbox guards against nothing here.
export MAN_DISABLE_SECCOMP=1
for page in share/man/man1/vantrel.1 share/man/ru/man1/vantrel.1; do
  file=$usr/$page
  if [ ! -f "$file" ]; then fail "no manual page usr/$page"; continue; fi
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "usr/$page formats with warnings: $warnings"
  whatis=$(lexgrog "$file" | sed -n 's/^[^:]*: "\(.*\)"$/\1/p')
  [[ "$whatis" == "vantrel - "?* ]] || fail "usr/$page has no NAME line for whatis: $(lexgrog "$file")"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$file" 2>/dev/null)
  for option in -h --help -v --version "Vantrel $version"; do
    grep -q -e "$option" <<<"$text" || fail "usr/$page does not mention $option"
  done
done

[ -f "$usr/share/doc/vantrel/NEWS" ] || fail "no usr/share/doc/vantrel/NEWS"

if [ "$failures" -ne 0 ]; then
  echo "installed tree:"; (cd "$root" && find . -type f | sort)
  exit 1
fi
echo "install layout OK"

#!/usr/bin/env bash
# Installs the build into a scratch root under /usr, as the Debian package
# does, and checks that a desktop finds everything: the program, the entry
# that starts it, its icon at every size, and metainfo pointing at the entry;
# and the manual pages in English and Russian.
#   check-install.sh <build dir> <scratch root>
set -euo pipefail
build=$1
root=$2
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
  for size in 16 32 48 256; do
    png=$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
    if [ -f "$png" ]; then
      file -b "$png" | grep -q "^PNG image data, $size x $size," ||
        fail "$png is not a ${size}x${size} PNG: $(file -b "$png")"
    else
      fail "no icon $icon at ${size}x${size}"
    fi
  done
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

if [ "$failures" -ne 0 ]; then
  echo "installed tree:"; (cd "$root" && find . -type f | sort)
  exit 1
fi
echo "install layout OK"

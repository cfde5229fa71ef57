#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Debian's machine-readable copyright file says what LICENSE says: the Expat
# (MIT) text word for word, the same holder, for the upstream files and
# for debian/ alike. lintian checks the format; what it cannot know is
# LICENSE.
#   check-copyright.sh [<source dir>]
set -euo pipefail
source=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
copyright=$source/dist/debian/copyright
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
  fail "the copyright file is not in the machine-readable format"
for files in '*' 'debian/*'; do
  stanza=$(awk -v f="Files: $files" '$0 == f { on = 1 } on && /^$/ { exit } on' "$copyright")
  [ -n "$stanza" ] || { fail "no Files: $files stanza"; continue; }
  grep -q '^License: Expat$' <<<"$stanza" || fail "Files: $files is not under License: Expat"
  grep -q '^Copyright: 2026 The Vantrel developers$' <<<"$stanza" || fail "Files: $files names another holder"
done
# The stand-alone paragraph that starts with the licence's name holds its text.
licence=$(awk 'start && $0 == "License: Expat" { on = 1; next } { start = ($0 == "") } on' "$copyright" |
  sed -e 's/^ //' -e 's/^\.$//' | tr -s ' \n' ' ')
original=$(sed -n '/^Permission/,$p' "$source/LICENSE" | tr -s ' \n' ' ')
[ "$licence" = "$original" ] || fail "the licence text of the copyright file differs from LICENSE"

[ "$failures" -eq 0 ] || exit 1
echo "dist/debian/copyright: Expat, as LICENSE, for * and debian/*"

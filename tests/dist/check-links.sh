#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Every relative link of the documents resolves: to a file of the tree, and
# where it names a #section, to a heading of that file (as GitHub makes the
# section's name: lower case, punctuation dropped, spaces as hyphens).
#   check-links.sh [<source dir>]
set -euo pipefail
source=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$source"
export LC_ALL=C.UTF-8
failures=0
checked=0
anchors() { # the section names of a Markdown file, one a line
  sed -n 's/^#\{1,6\} \(.*\)$/\1/p' "$1" | tr '[:upper:]' '[:lower:]' |
    sed -e 's/[^[:alnum:] _-]//g' -e 's/ /-/g'
}
for doc in README.md HACKING.md docs/*.md bench/README.md; do
  [ -f "$doc" ] || continue
  dir=$(dirname "$doc")
  # [text](target) outside code spans; web addresses and mail are not ours.
  while read -r target; do
    checked=$((checked + 1))
    path=${target%%#*}
    anchor=""
    [[ "$target" == *"#"* ]] && anchor=${target#*#}
    file=$doc
    [ -z "$path" ] || file=$dir/$path
    if [ ! -e "$file" ]; then
      echo "FAIL: $doc links to $target, which is not there"; failures=$((failures + 1)); continue
    fi
    if [ -n "$anchor" ] && ! anchors "$file" | grep -qxF -- "$anchor"; then
      echo "FAIL: $doc links to $target: $file has no section #$anchor"; failures=$((failures + 1))
    fi
  done < <(sed 's/`[^`]*`//g' "$doc" | grep -o '\](\([^)]*\))' | sed 's/^](\(.*\))$/\1/' |
           grep -v -e '^[a-z][a-z+.-]*:' || true)
done
[ "$failures" -eq 0 ] || exit 1
[ "$checked" -gt 0 ] || { echo "FAIL: no relative link found"; exit 1; }
echo "all $checked relative links of the documents resolve"

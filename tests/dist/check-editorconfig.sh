#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# .editorconfig tells editors what .clang-format tells the formatter: the
# indent width and the column limit of the C++ files.
#   check-editorconfig.sh [<source dir>]
set -euo pipefail
source=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
failures=0
# The value of <key> in the [*.{cpp,h}] section of .editorconfig.
editorconfig() {
  sed -n '/^\[\*\.{cpp,h}\]$/,/^\[/p' "$source/.editorconfig" | sed -n "s/^$1 *= *//p"
}
clangformat() { sed -n "s/^$1: *//p" "$source/.clang-format"; }
check() { # <editorconfig key> <wanted>
  local found
  found=$(editorconfig "$1")
  [ "$found" = "$2" ] || { echo "FAIL: .editorconfig has $1 = ${found:-nothing} for C++, expected $2"; failures=$((failures + 1)); }
}
check indent_style space
check indent_size "$(clangformat IndentWidth)"
check max_line_length "$(clangformat ColumnLimit)"
[ "$failures" -eq 0 ] || exit 1
echo ".editorconfig matches .clang-format"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# .ci/check-layers.sh on small trees that Ninja and the compiler really build:
# each case writes a few files in the layers' folders, builds them with the
# include folders cmake/IncludeRoot.cmake makes, and expects the check's exit
# code and the line that names the fault.
#   check_layers.sh <check-layers.sh> <C++ compiler>
set -uo pipefail
check=$1
cxx=$2
command -v ninja >/dev/null || { echo "SKIP: ninja is not installed"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# put <path>: the case's file at <path>, from standard input. Each file names
# itself: gcc takes two "#pragma once" headers of equal text and time for one.
put() { mkdir -p "$(dirname "$tree/$1")" && { echo "// $1"; cat; } >"$tree/$1"; }

# The layers of a clean tree: each reads only itself and below, the shell
# reads Qt (a stand-in under an include folder of the system's), the core a
# generated header, the tests their support and their own helpers.
clean_tree() {
  put core/Score.h <<<'#pragma once
#include "core/Version.h"
inline int score() { return kVersion; }'
  put core/Score.cpp <<<'#include "core/Score.h"'
  put build/generated/core/Version.h <<<'#pragma once
inline constexpr int kVersion = 1;'
  put shell/boxes/Boxes.h <<<'#pragma once
#include "core/Score.h"
#include <QtCore/qglobal.h>'
  put shell/boxes/Boxes.cpp <<<'#include "shell/boxes/Boxes.h"'
  put ui/Faces.h <<<'#pragma once
#include "shell/boxes/Boxes.h"'
  put ui/Faces.cpp <<<'#include "ui/Faces.h"'
  put app/Project1.cpp <<<'#include "ui/Faces.h"'
  put tests/core/oracle/Oracle.h <<<'#pragma once'
  put tests/core/ScoreTest.cpp <<<'#include "core/Score.h"
#include "oracle/Oracle.h"'
  put tests/support/WindowTest.h <<<'#pragma once
#include <QtCore/qglobal.h>'
  put tests/shell/boxes/tst_boxes.cpp <<<'#include "shell/boxes/Boxes.h"
#include "tests/support/WindowTest.h"'
  put tests/ui/tst_faces.cpp <<<'#include "ui/Faces.h"
#include "tests/support/WindowTest.h"'
}
# Qt's headers stand outside the sources, as the system's are.
mkdir -p "$scratch/system/QtCore" && printf '// qglobal.h\n#pragma once\n' >"$scratch/system/QtCore/qglobal.h"

# build: every .cpp of the tree compiled by Ninja with its dependencies logged,
# in objects named as CMake names them (<folder>/CMakeFiles/<target>.dir/...)
# and archived, as the check takes the objects that its targets are made from.
build() {
  local root flags="" objects="" src obj
  for root in core shell ui app tests/support; do
    mkdir -p "$tree/build/include/$root/$(dirname "$root")"
    ln -sfn "$tree/$root" "$tree/build/include/$root/$root"
    flags+=" -I$tree/build/include/$root"
  done
  flags+=" -I$tree/build/generated -isystem $scratch/system"
  {
    echo "rule cxx"
    echo "  command = $cxx -std=c++20 -MD -MF \$out.d $flags -c \$in -o \$out"
    echo "  depfile = \$out.d"
    echo "  deps = gcc"
    while read -r src; do
      obj="$(dirname "$src")/CMakeFiles/t.dir/$(basename "$src").o"
      echo "build $obj: cxx $tree/$src"
      objects+=" $obj"
    done < <(cd "$tree" && find core shell ui app tests -name '*.cpp' | sort)
    echo "rule archive"
    echo "  command = ar qc \$out \$in"
    echo "build libt.a: archive$objects"
    echo "build all: phony libt.a"
    echo "default all"
  } >"$tree/build/build.ninja"
  ninja -C "$tree/build" >"$tree/ninja.log" 2>&1 || { cat "$tree/ninja.log"; return 1; }
}

# expect <name> <exit code> <text the output must hold> <change...>: a clean tree
# with the change (a shell command run in the tree) built and checked.
expect() {
  local name=$1 code=$2 text=$3 got
  shift 3
  tree="$scratch/trees/$(echo "$name" | tr -c 'a-z0-9\n' '_')"
  mkdir -p "$tree/.ci" && cp "$check" "$tree/.ci/check-layers.sh"
  clean_tree
  local change
  for change in "$@"; do (cd "$tree" && eval "$change"); done
  if ! build; then
    echo "FAIL $name: the tree did not build"
    failures=$((failures + 1))
    return
  fi
  [ -n "${AFTER_BUILD:-}" ] && (cd "$tree" && eval "$AFTER_BUILD")
  out=$(bash "$tree/.ci/check-layers.sh" "$tree/build" 2>&1)
  got=$?
  if [ "$got" -ne "$code" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL $name: exit $got (expected $code), output:"
    sed 's/^/    /' <<<"$out"
    echo "  expected to hold: $text"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

expect "a clean tree holds" 0 "holds in the 7 objects read"
expect "a shell file climbing into ui" 1 "shell/boxes/Boxes.cpp (or a header it includes) reads ui/Faces.h (ui)" \
  "echo '#include \"../../ui/Faces.h\"' >>shell/boxes/Boxes.cpp"
expect "a shell header read through its include folder climbing into ui" 1 \
  "shell/boxes/Boxes.cpp (or a header it includes) reads ui/Faces.h (ui)" \
  "echo '#include \"../../ui/Faces.h\"' >>shell/boxes/Boxes.h"
expect "ui reading app" 1 "ui/Faces.cpp (or a header it includes) reads app/Main.h (app)" \
  "put app/Main.h <<<'#pragma once' && echo '#include \"../app/Main.h\"' >>ui/Faces.cpp"
expect "the core reading Qt" 1 "core/Score.cpp (or a header it includes) reads" \
  "echo '#include <QtCore/qglobal.h>' >>core/Score.h"
expect "the core reading Qt is named as Qt" 1 "(Qt)" \
  "echo '#include <QtCore/qglobal.h>' >>core/Score.cpp"
expect "a shell test reaching the windows" 1 "tests/shell/boxes/tst_boxes.cpp (or a header it includes) reads ui/Faces.h" \
  "echo '#include \"../../../ui/Faces.h\"' >>tests/shell/boxes/tst_boxes.cpp"
expect "a core test reading the shell" 1 "tests/core/ScoreTest.cpp (or a header it includes) reads shell/boxes/Boxes.h" \
  "echo '#include \"../../shell/boxes/Boxes.h\"' >>tests/core/ScoreTest.cpp"
expect "a core test reading a window test's helper" 1 \
  "tests/core/ScoreTest.cpp (or a header it includes) reads tests/ui/Faces.h (tests/ui)" \
  "put tests/ui/Faces.h <<<'#pragma once' && echo '#include \"../ui/Faces.h\"' >>tests/core/ScoreTest.cpp"
expect "the program's code reading a test's helper" 1 "ui/Faces.cpp (or a header it includes) reads tests/support/WindowTest.h" \
  "echo '#include \"tests/support/WindowTest.h\"' >>ui/Faces.cpp"
expect "a shell file outside every room" 1 "shell/Loose.cpp lies in no room of the shell" \
  "put shell/Loose.cpp <<<'#include \"shell/boxes/Boxes.h\"'"
expect "a shell header outside every room" 1 "shell/Loose.h lies in no room of the shell" \
  "put shell/Loose.h <<<'#pragma once' && echo '#include \"shell/Loose.h\"' >>shell/boxes/Boxes.cpp"
expect "a shell test outside every room" 1 "tests/shell/tst_loose.cpp lies in no room of the shell" \
  "put tests/shell/tst_loose.cpp <<<'#include \"shell/boxes/Boxes.h\"'"
expect "two files using each other" 1 "shell/boxes/Boxes and shell/text/Fit use each other" \
  "put shell/text/Fit.h <<<'#pragma once' && put shell/text/Fit.cpp <<<'#include \"shell/boxes/Boxes.h\"' && echo '#include \"shell/text/Fit.h\"' >>shell/boxes/Boxes.cpp"
expect "two headers of one file pair using each other" 1 "ui/Faces and ui/Pens use each other" \
  "put ui/Pens.h <<<'#pragma once' && put ui/Pens.cpp <<<'#include \"ui/Pens.h\"
#include \"ui/Faces.h\"' && echo '#include \"ui/Pens.h\"' >>ui/Faces.cpp"
AFTER_BUILD="sleep 0.01; touch shell/boxes/Boxes.h" \
  expect "a tree edited since its build is refused" 2 "is not built or not current"

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }

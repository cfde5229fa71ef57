#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# The layers point one way: core <- shell <- ui <- app. A file reads only from
# its own layer or below, and the core reads no Qt at all; the tests of a
# layer (tests/core, tests/shell, tests/ui) keep to the same rule, with
# tests/support beside them. The shell lives in rooms, one folder per job
# (shell/boxes/...), and its tests in the same rooms under tests/shell. No two
# files use each other, in any layer: that is one job or a missing third file.
#
# Checked from what the compiler really read, the dependencies Ninja logged
# for each object file, not from how an #include is spelled: a shell file
# reaching "../ui/Faces.h", or a header it includes doing so, fails here just
# as "ui/Faces.h" would. So the tree must be built first, and current.
#
#   .ci/check-layers.sh [BUILD_DIR [TARGET...]]
#
# BUILD_DIR is a configured and built Ninja tree (the tree's build/default
# unless told); the objects that the TARGETs (all unless told) are built from
# are checked.
set -euo pipefail
build=${1:-$(dirname "$0")/../build/default}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(all)
[ -f "$build/build.ninja" ] || {
  echo "layer check: $build is not a configured Ninja tree (cmake --preset default)" >&2
  exit 2
}
build=$(cd "$build" && pwd -P)
cd "$(dirname "$0")/.."
src=$(pwd -P)
# Each library's include folder, build/include/<folder>, holds one link <folder>
# to its sources (cmake/IncludeRoot.cmake). A header read through the link that
# includes "../x/y.h" is found by the compiler (the link's parent is the top of
# the sources) but logged by Ninja as build/include/<folder>/x/y.h, a path that
# does not exist, so Ninja thinks it always out of date. That is a dependency
# this check reads back as the file <sources>/x/y.h and judges, not a stale log.
roots=""
if [ -d "$build/include" ]; then
  roots=$(cd "$build" && find include -mindepth 2 -type l | sed 's|^include/||' \
    | awk '{ n = split($0, p, "/"); printf "%s", p[1]; for (i = 2; i <= n / 2; i++) printf "/%s", p[i]; print "" }')
fi
outside() {
  local path=$1 root
  for root in $roots; do
    case $path in "$build/include/$root/$root/"*) return 1 ;; "$build/include/$root/"*)
      echo "$src/${path#"$build/include/$root/"}"; return 0 ;; esac
  done
  return 1
}

# A dependency log older than the sources would judge yesterday's includes.
# Only what no build can change leaves the tree looking out of date: the
# phony targets of folders without outputs, and the paths above.
declared=$(ninja -C "$build" -t targets all | sed -n 's/: phony$//p')
current=1
while read -r line; do
  case $line in
    "ninja explain: "*" is dirty") ;;
    "ninja explain: output "*" of phony edge with no inputs doesn't exist")
      line=${line#ninja explain: output }
      line=${line% of phony edge*}
      grep -qxF -- "$line" <<<"$declared" || outside "$line" >/dev/null || current=0 ;;
    "ninja explain: "*) current=0 ;;
  esac
done < <(ninja -C "$build" -n -d explain "${targets[@]}" 2>&1)
if [ "$current" -eq 0 ]; then
  echo "layer check: $build is not built or not current; build ${targets[*]} first" >&2
  exit 2
fi

mapfile -t objects < <(ninja -C "$build" -t inputs "${targets[@]}" | grep '\.o$' | sort -u)
[ ${#objects[@]} -gt 0 ] || { echo "layer check: no object files behind ${targets[*]}" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# One "object<TAB>dependency" line per dependency; an object's first one is its source.
ninja -C "$build" -t deps "${objects[@]}" | awk '
  /^[^ ]/ { object = $1; sub(/:$/, "", object); next }
  /^    / { sub(/^    /, ""); print object "\t" $0 }' >"$scratch/pairs"
# Each path as the file it is: "shell/../ui" and the include roots' links resolved.
cut -f2 "$scratch/pairs" | sort -u >"$scratch/paths"
while read -r path; do outside "$path" || echo "$path"; done <"$scratch/paths" \
  | (cd "$build" && tr '\n' '\0' | xargs -0 realpath -m --) >"$scratch/real"
[ "$(wc -l <"$scratch/paths")" -eq "$(wc -l <"$scratch/real")" ] || { echo "layer check: realpath failed" >&2; exit 2; }
paste "$scratch/paths" "$scratch/real" >"$scratch/resolved"

awk -F'\t' -v src="$src" -v build="$build" '
  BEGIN {
    rank["core"] = 1; rank["shell"] = 2; rank["ui"] = 3; rank["app"] = 4
    # Qt headers, wherever Qt is installed: .../qt6/QtCore/qstring.h, QtCore.framework/...
    qt = "/(qt[56]?|Qt[A-Z][A-Za-z]*(\\.framework)?)/"
  }
  # The layer of a file by where it lies: its top folder in the sources or in the
  # build tree (which mirrors the sources; generated/ holds generated headers).
  function where(path,    rel, part) {
    if (index(path, build "/") == 1) {
      rel = substr(path, length(build) + 2)
      sub(/^generated\//, "", rel)
    } else if (index(path, src "/") == 1) {
      rel = substr(path, length(src) + 2)
    } else {
      return path ~ qt ? "Qt" : "system"
    }
    split(rel, part, "/")
    if (part[1] in rank) return part[1]
    if (part[1] == "tests") return "tests/" part[2]
    return part[1]
  }
  function shown(path) { return index(path, src "/") == 1 ? substr(path, length(src) + 2) : path }
  # A file and its header are one unit: shell/boxes/MessageBoxes.
  function unit(path) { sub(/\.[^.\/]*$/, "", path); return path }
  # A shell file, or a shell test, outside every room: shell/X.cpp, tests/shell/tst_x.cpp.
  function roomless(path) { return path ~ /^(tests\/)?shell\/[^\/]*$/ }
  function allowed(layer, test, dep,    below) {
    if (dep == "system") return 1
    if (dep == "Qt") return layer != "core"
    if (dep in rank) return rank[dep] <= rank[layer]
    if (test && dep ~ /^tests\//) {
      below = substr(dep, 7)
      return below == "support" || (below in rank && rank[below] <= rank[layer])
    }
    return 0
  }
  FILENAME == ARGV[1] { real[$1] = $2; next }
  {
    object = $1
    if (!(object in layer)) {
      split(object, part, "/")
      test = part[1] == "tests"
      name = test ? part[2] : part[1]
      layer[object] = (name in rank) ? name : ""
      tested[object] = test
      source[object] = shown(real[$2])
      if (layer[object] != "") checked++
      if (roomless(source[object]) && !(source[object] in homeless)) homeless[source[object]] = 1
    }
    if (layer[object] == "") next
    file = shown(real[$2])
    if (file != real[$2]) {
      if (roomless(file)) homeless[file] = 1
      if (unit(file) != unit(source[object])) uses[unit(source[object]) "\t" unit(file)] = 1
    }
    dep = where(real[$2])
    if (allowed(layer[object], tested[object], dep)) next
    what = (tested[object] ? "tests/" : "") layer[object]
    line = "  " source[object] " (or a header it includes) reads " file " (" dep ")"
    if (!(line in seen)) { seen[line] = 1; broken[what] = broken[what] line "\n" }
    status = 1
  }
  END {
    for (what in broken) {
      printf "layer check: %s reads from above its layer:\n%s", what, broken[what] > "/dev/stderr"
    }
    for (file in homeless) {
      printf "layer check: %s lies in no room of the shell (shell/<room>/, tests/shell/<room>/)\n", file > "/dev/stderr"
      status = 1
    }
    for (pair in uses) {
      split(pair, u, "\t")
      if (u[1] < u[2] && ((u[2] "\t" u[1]) in uses)) {
        printf "layer check: %s and %s use each other\n", u[1], u[2] > "/dev/stderr"
        status = 1
      }
    }
    if (checked == 0) { print "layer check: no object of core, shell, ui, app or their tests" > "/dev/stderr"; exit 2 }
    if (!status) printf "layer check: core <- shell <- ui <- app, the shell in rooms, no two files using each other: holds in the %d objects read\n", checked
    exit status
  }' "$scratch/resolved" "$scratch/pairs"

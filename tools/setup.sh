#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Installs the missing Debian packages of the given groups:
#   bash tools/setup.sh GROUP...
# Two groups come from the Debian packaging itself, the one list of what
# building and testing need:
#   build  dist/debian/control's Build-Depends for the nocheck profile
#          (apt-get build-dep -P nocheck), and what the program loads at
#          run time: the literal names of its binary package's Depends
#   test   every Build-Depends (the package build's tests), the end-to-end
#          tests' Depends in dist/debian/tests/control, and tools/packages.txt's
#          [tools-tests], what the development tools' own tests run
# Every other group is a developer's, listed in tools/packages.txt.
# Before installing it prints the packages and the sizes apt reports; in an
# interactive terminal it asks (Enter means yes); with CI set, or without a
# terminal, it goes on.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
list=$here/packages.txt
control=$top/dist/debian/control
tests_control=$top/dist/debian/tests/control
groups="build test $(sed -n 's/^\[\(.*\)\]$/\1/p' "$list" | tr '\n' ' ')"
[ $# -gt 0 ] || { echo "usage: $0 GROUP... (groups: $groups)" >&2; exit 2; }

# packages_of FILE FIELD: the package names a deb822 field lists, in every
# paragraph; substitutions (${...}) and autopkgtest's @ forms left out,
# versions, architectures and profiles cut off.
packages_of() {
  awk -v field="$2" '
    /^[^ \t#][^:]*:/ { on = (tolower(substr($0, 1, index($0, ":") - 1)) == tolower(field))
                       if (on) print substr($0, index($0, ":") + 1); next }
    /^[ \t]/ && on { print }
    /^$/ { on = 0 }' "$1" |
    tr ',' '\n' | sed -e 's/[(<\[].*//' -e 's/|.*//' -e 's/[[:space:]]//g' | grep -v -e '^$' -e '^[@$]' || true
}
group_of_list() {
  awk -v g="[$1]" '
    /^\[.*\]$/ { on = ($0 == g); next }
    on { sub(/#.*/, ""); gsub(/[[:space:]]/, ""); if ($0 != "") print }' "$list"
}

for group in "$@"; do
  case " $groups " in *" $group "*) ;; *) echo "setup: no group $group (groups: $groups)" >&2; exit 2 ;; esac
done
grep -qx '\[tools-tests\]' "$list" || { echo "setup: no group [tools-tests] in $list" >&2; exit 2; }

builddep=""   # "", "nocheck" or "all"
wanted=()
for group in "$@"; do
  case $group in
    build)
      [ "$builddep" = all ] || builddep=nocheck
      mapfile -t -O "${#wanted[@]}" wanted < <(packages_of "$control" Depends) ;;
    test)
      builddep=all
      mapfile -t -O "${#wanted[@]}" wanted < <(packages_of "$tests_control" Depends; group_of_list tools-tests) ;;
    *)
      mapfile -t -O "${#wanted[@]}" wanted < <(group_of_list "$group") ;;
  esac
done
# Only what is missing: a package that is there, in any version, is left
# as it is. Installed: "ii", or "it"/"iW" while another dpkg on the machine
# runs the triggers of man-db and the like.
missing=()
for p in $(printf '%s\n' "${wanted[@]}" | sort -u); do
  dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null | grep -q '^i[iWt]' || missing+=("$p")
done
wanted=("${missing[@]}")
builddep_args=()
case $builddep in
  nocheck) builddep_args=(-P nocheck) ;;
esac

export DEBIAN_FRONTEND=noninteractive
# Another apt on this machine holds its lock for a while; wait for it.
apt=(apt-get -o DPkg::Lock::Timeout=600 --no-install-recommends)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# What apt would install: its dry run ("Inst name [old] (version ...)").
plan() {
  {
    [ -z "$builddep" ] || "${apt[@]}" build-dep --simulate "${builddep_args[@]}" "$top/dist"
    [ ${#wanted[@]} -eq 0 ] || "${apt[@]}" install --simulate "${wanted[@]}"
  } 2>/dev/null | awk '$1 == "Inst" {v = $3; if (v ~ /^\[/) v = $4; gsub(/[()]/, "", v); print $2 "=" v}' | sort -u
}
# Before any `apt-get update`, apt may know no package at all.
if ! planned=$(set -o pipefail; plan); then
  $sudo "${apt[@]}" update -qq
  planned=$(plan)
fi
[ -n "$planned" ] || exit 0
mapfile -t planned <<<"$planned"

echo "setup ($*): ${#planned[@]} packages to install, from the Debian packaging's lists and tools/packages.txt"
$sudo "${apt[@]}" update -qq
mapfile -t planned < <(plan)
sizes=$(apt-cache show --no-all-versions "${planned[@]}" 2>/dev/null |
  awk '/^Size:/ {d += $2} /^Installed-Size:/ {i += $2}
       END {printf "%.1f MB to download, %.1f MB on disk", d / 1e6, i * 1024 / 1e6}')
echo "setup: with their dependencies apt installs ${#planned[@]} packages: $sizes"
if [ -t 0 ] && [ -t 1 ] && [ -z "${CI:-}" ]; then
  read -r -p "Install them? [Y/n] " answer
  case $answer in
    "" | [Yy]*) ;;
    *) echo "setup: nothing installed"; exit 1 ;;
  esac
fi
[ -z "$builddep" ] || $sudo "${apt[@]}" build-dep -y -q "${builddep_args[@]}" "$top/dist" >/dev/null
[ ${#wanted[@]} -eq 0 ] || $sudo "${apt[@]}" install -y -q "${wanted[@]}" >/dev/null
echo "setup: installed ${planned[*]%%=*}"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Installs the missing Debian packages of the given groups of
# tools/packages.txt:  bash tools/setup.sh GROUP...
# Before installing it prints the packages and the sizes apt reports; in an
# interactive terminal it asks (Enter means yes); with CI set, or without a
# terminal, it goes on.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
list=$here/packages.txt
[ $# -gt 0 ] || { echo "usage: $0 GROUP... (groups: $(sed -n 's/^\[\(.*\)\]$/\1/p' "$list" | tr '\n' ' '))" >&2; exit 2; }

wanted=()
for group in "$@"; do
  grep -qx "\[$group\]" "$list" || { echo "setup: no group [$group] in $list" >&2; exit 2; }
  mapfile -t -O "${#wanted[@]}" wanted < <(awk -v g="[$group]" '
    /^\[.*\]$/ { on = ($0 == g); next }
    on { sub(/#.*/, ""); gsub(/[[:space:]]/, ""); if ($0 != "") print }' "$list")
done
# Installed: "ii", or "it"/"iW" while another dpkg on the machine runs the
# triggers of man-db and the like, which leaves them installed all along.
missing=()
for p in $(printf '%s\n' "${wanted[@]}" | sort -u); do
  dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null | grep -q '^i[iWt]' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Another apt on this machine holds its lock for a while; wait for it.
apt=(apt-get -o DPkg::Lock::Timeout=600)
echo "setup ($*): ${#missing[@]} Debian packages are missing: ${missing[*]}"
$sudo "${apt[@]}" update -qq
# What the install brings, from a dry run (which itself prints no sizes),
# and the sizes apt's package lists give for those packages.
mapfile -t plan < <($sudo "${apt[@]}" install --simulate --no-install-recommends "${missing[@]}" |
  awk '$1 == "Inst" {v = $3; gsub(/[()]/, "", v); print $2 "=" v}')
sizes=$(apt-cache show --no-all-versions "${plan[@]}" 2>/dev/null |
  awk '/^Size:/ {d += $2} /^Installed-Size:/ {i += $2}
       END {printf "%.1f MB to download, %.1f MB on disk", d / 1e6, i * 1024 / 1e6}')
echo "setup: with their dependencies apt installs ${#plan[@]} packages: $sizes"
if [ -t 0 ] && [ -t 1 ] && [ -z "${CI:-}" ]; then
  read -r -p "Install them? [Y/n] " answer
  case $answer in
    "" | [Yy]*) ;;
    *) echo "setup: nothing installed"; exit 1 ;;
  esac
fi
$sudo "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}" >/dev/null
echo "setup: installed ${missing[*]}"

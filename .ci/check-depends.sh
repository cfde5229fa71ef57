#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# A package's Depends names each package once: what is listed by hand must not
# repeat a library that dpkg-shlibdeps already found in the binary.
#   check-depends.sh <.deb>
set -euo pipefail
depends=$(dpkg-deb -f "$1" Depends)
repeated=$(tr ',|' '\n\n' <<<"$depends" | sed -e 's/^ *//' -e 's/[ (:].*//' | sed '/^$/d' | sort | uniq -d)
[ -z "$repeated" ] || { echo "${1##*/}: Depends names $(echo $repeated) more than once: $depends"; exit 1; }
echo "${1##*/}: Depends names every package once"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Runs every fuzz target of a build folder for a bounded time: run.sh BUILD SECONDS.
# A crash, a sanitizer report or a difference from the model fails the run.
set -euo pipefail
build=${1:?build folder}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
target="$build/fuzz/score_fuzz"
[ -x "$target" ] || { echo "fuzz: $target is not built (cmake --preset fuzz)" >&2; exit 1; }

# New inputs go to a scratch folder; the committed seeds stay as they are.
work="$build/fuzz/corpus"
artifacts="$build/fuzz/artifacts"
mkdir -p "$work" "$artifacts"
echo "fuzz: score_fuzz for ${seconds}s, seeds from fuzz/corpus"
"$target" -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 \
  -dict="$here/score.dict" -artifact_prefix="$artifacts/" "$work" "$here/corpus"

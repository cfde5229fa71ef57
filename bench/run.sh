#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Runs every benchmark of a build folder and prints its figures.
#   bash bench/run.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: bench/run.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)

# The score conversion against glibc's strtold, paired.
bench="$build/bench/score_bench"
[ -x "$bench" ] || { echo "bench: $bench is not built" >&2; exit 1; }
"$bench"

# The main window's commands, each with its relayout and repaint, offscreen.
commands="$build/bench/command_bench"
[ -x "$commands" ] || { echo "bench: $commands is not built (Google Benchmark missing?)" >&2; exit 1; }
XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}" QT_QPA_PLATFORM=offscreen "$commands"

# From a command to its box on the screen, for long texts, offscreen.
boxes="$build/bench/box_bench"
[ -x "$boxes" ] || { echo "bench: $boxes is not built (Google Benchmark missing?)" >&2; exit 1; }
XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}" QT_QPA_PLATFORM=offscreen "$boxes"

# A caret blink in a field holding a long text, against a plain QLineEdit.
fields="$build/bench/field_bench"
[ -x "$fields" ] || { echo "bench: $fields is not built (Google Benchmark missing?)" >&2; exit 1; }
XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}" QT_QPA_PLATFORM=offscreen "$fields"

# A paste of 1 and 16 MB into a field: memory beyond the text, and time.
paste="$build/bench/paste_bench"
[ -x "$paste" ] || { echo "bench: $paste is not built" >&2; exit 1; }
XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}" QT_QPA_PLATFORM=offscreen "$paste"

# Start-up time, peak RSS and instructions against the fair floor and an
# empty Qt window, bare and with the accessibility bus.
bash "$here/startup.sh" "$build"

#!/usr/bin/env bash
# Runs every benchmark of a build folder and prints its figures.
#   bash bench/run.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: bench/run.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)

# Start-up time and peak RSS against an empty Qt window.
bash "$here/startup.sh" "$build"

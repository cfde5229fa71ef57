#!/usr/bin/env bash
# Runs every benchmark of a build folder and prints its figures.
set -euo pipefail
echo "no benchmarks yet"

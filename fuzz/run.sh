#!/usr/bin/env bash
# Runs every fuzz target of a build folder for a bounded time.
set -euo pipefail
echo "no fuzz targets yet"

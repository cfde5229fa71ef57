#!/usr/bin/env bash
# The layers point one way: core <- shell <- ui <- app. A file includes only
# from its own layer or below; the core includes no Qt at all.
set -uo pipefail
cd "$(dirname "$0")/.."

status=0
# forbid <folder> <pattern> <why>: no include line under folder matches.
forbid() {
  local hits
  hits=$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*$2" "$1" || true)
  if [ -n "$hits" ]; then
    echo "layer check: $3:" >&2
    printf '  %s\n' "$hits" >&2
    status=1
  fi
}

forbid core  '(<Q|<qt|"(shell|ui|app)/)' "core/ is plain C++ and includes no Qt, shell, ui or app"
forbid shell '"(ui|app)/'                 "shell/ never includes from ui/ or app/"
forbid ui    '"app/'                      "ui/ never includes from app/"

[ "$status" -eq 0 ] && echo "layer check: core <- shell <- ui <- app holds"
exit "$status"

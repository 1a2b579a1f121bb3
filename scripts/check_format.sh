#!/usr/bin/env bash
# Fails when any C++ source differs from what the root .clang-format makes of it. The version is
# pinned (deps.sh installs it): another major version formats some constructs differently.
set -euo pipefail
cd "$(dirname "$0")/.."
fmt="${CLANG_FORMAT:-clang-format-14}"
if ! command -v "$fmt" >/dev/null; then
  echo "check_format: $fmt not found (scripts/deps.sh installs it)" >&2
  exit 1
fi
mapfile -t files < <(find engine game app tests bench -name '*.h' -o -name '*.cpp' | sort)
"$fmt" --dry-run --Werror "${files[@]}"
echo "check_format: ${#files[@]} files formatted; fix with: $fmt -i <file>"

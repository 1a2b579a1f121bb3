#!/usr/bin/env bash
# Validates the launcher and the AppStream metainfo as a desktop's software centre reads them:
# desktop-file-validate for the .desktop file, appstreamcli (offline) for the metainfo as the
# build configures it. Without a validator its check is skipped with a line saying which tool is
# missing (exit 77: ctest's "skipped"), since scripts/deps.sh installs both.
# Usage: check_desktop_files.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1
build=$2
missing=()
checked=0
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$src/dist/torvik.desktop"
  checked=$((checked + 1))
else
  missing+=("desktop-file-validate (package desktop-file-utils)")
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$build/dist/torvik.metainfo.xml"
  checked=$((checked + 1))
else
  missing+=("appstreamcli (package appstream)")
fi
for tool in "${missing[@]}"; do echo "desktop files: not checked: $tool is not installed"; done
[ "$checked" -gt 0 ] || exit 77
[ ${#missing[@]} -eq 0 ] || exit 77
echo "desktop files: valid"

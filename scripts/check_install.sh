#!/usr/bin/env bash
# Installs the built game into a temporary DESTDIR, checks that every desktop file is there and
# that the installed binary runs from its prefix, then uninstalls and checks nothing is left.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$1
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
prefix=/opt/torvik-check
export DESTDIR="$dest"
cmake --install "$build" --prefix "$prefix" >/dev/null
root="$dest$prefix"
for f in bin/torvik share/applications/torvik.desktop share/metainfo/torvik.metainfo.xml \
         share/torvik/data/catalog share/icons/hicolor/48x48/apps/torvik.png \
         share/icons/hicolor/64x64/apps/torvik.png share/icons/hicolor/128x128/apps/torvik.png \
         share/icons/hicolor/256x256/apps/torvik.png; do
  [ -e "$root/$f" ] || { echo "missing after install: $f"; exit 1; }
done
grep -q '^Exec=torvik' "$root/share/applications/torvik.desktop"
grep -q '<release version="[0-9]' "$root/share/metainfo/torvik.metainfo.xml"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/share/applications/torvik.desktop"
fi
# The installed game runs from its prefix with a home of its own, and writes nowhere else.
home=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$dest" "$home" "$work"' EXIT
(cd "$work" && env -u TORVIK_DATA -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
  HOME="$home" "$root/bin/torvik" --version | grep -q '^torvik ')
(cd "$work" && env -u TORVIK_DATA -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
  HOME="$home" "$root/bin/torvik" --headless --level 1 --seconds 1 | grep -q '"frames"')
[ -z "$(ls -A "$work")" ] || { echo "the game wrote into the current folder: $(ls -A "$work")"; exit 1; }
cmake --build "$build" --target uninstall >/dev/null
left=$(find "$root" -type f | head -5)
[ -z "$left" ] || { echo "left after uninstall: $left"; exit 1; }
echo "install check: passed"

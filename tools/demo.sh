#!/usr/bin/env bash
# Installs the built bundle into ~/.vst3, prints what a host sees of it and renders the demo.
set -euo pipefail
build="$1"
bundle="$build/Drevane_artefacts/Release/VST3/Quillmere Drevane.vst3"
host="$build/tools/host/drevane-host"
mkdir -p "$HOME/.vst3" out
rm -rf "$HOME/.vst3/Quillmere Drevane.vst3"
cp -r "$bundle" "$HOME/.vst3/"
installed="$HOME/.vst3/Quillmere Drevane.vst3"
echo "Installed: $installed"
"$host" info "$installed"
"$build/tools/gallery/drevane-gallery" out/gallery

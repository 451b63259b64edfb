#!/usr/bin/env bash
# Installs the built bundle into ~/.vst3, prints what a host sees of it and renders the
# demo signal through the installed copy into out/.
set -euo pipefail
build="${1:?usage: tools/demo.sh BUILD_DIR}"
bundle="$(cat "$build/bundle-path")"
host="$build/tools/host/drevane-host"
installed="$HOME/.vst3/$(basename "$bundle")"
seconds=16
rate=48000

mkdir -p "$HOME/.vst3" out
rm -rf "$installed"
cp -r "$bundle" "$HOME/.vst3/"
echo "Installed: $installed"
echo
"$host" info "$installed"
echo

"$host" signal --out out/demo-input.wav --seconds "$seconds" --rate "$rate" >/dev/null
echo "Rendered out/demo-input.wav (the demo signal itself)"

# One render per line: a name for out/NAME.wav, then any render options.
render() {
    local name="$1"; shift
    echo
    echo "== $name"
    "$host" render "$installed" --demo --seconds "$seconds" --rate "$rate" --out "out/$name.wav" "$@"
}

render demo-default
render follow --set mode=Follow --set texture=-6
render duck --set mode=Duck --set texture=-6
# The texture alone (input muted), so the follower's shape is easy to hear.
render follow-texture-only --set mode=Follow --set texture=0 --set mute=on
render duck-texture-only --set mode=Duck --set texture=0 --set mute=on
# The nine factory programs, each with its own generated sound.
render program-0-init --program 0
render program-1-needle-bed --program 1
render program-2-wet-window --program 2
render program-3-cassette-air --program 3
render program-4-ground-loop --program 4
render program-5-static-pulse --program 5
render program-6-storm-under --program 6
render program-7-brown-fog --program 7
render program-8-ghost-rhythm --program 8

# The UI kit's gallery: every face and state it draws, at 1x and 2x.
"$build/tools/gallery/drevane-gallery" out/gallery
echo "Rendered the UI kit gallery into out/gallery/"

# The editor as a host opens it, at its default and its largest size, with the demo signal
# playing in real time so the live displays move. Under a virtual screen big enough for the
# largest size (the window must lie wholly on the screen to be read).
editor_png() {
    local size="$1" out="$2"
    echo
    echo "== editor --size $size --play"
    xvfb-run -a -s "-screen 0 2560x1600x24" "$host" editor "$installed" --size "$size" --play --png "$out"
}
editor_png default out/editor.png
editor_png largest out/editor-largest.png

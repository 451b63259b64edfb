#!/usr/bin/env bash
# The render cost per stereo frame of the Windows bundle under Wine beside the Linux bundle,
# in one run (both Release builds; make bench-windows).
#   tools/windows/bench.sh LINUX_RELEASE_BUILD WINDOWS_RELEASE_BUILD
set -euo pipefail
linux_build="$(cd "${1:?usage: bench.sh LINUX_RELEASE_BUILD WINDOWS_RELEASE_BUILD}" && pwd)"
windows_build="$(cd "${2:?usage: bench.sh LINUX_RELEASE_BUILD WINDOWS_RELEASE_BUILD}" && pwd)"
source "$(dirname "$0")/wine-prefix.sh" "$(dirname "$windows_build")/wine-prefix"

linux_bundle="$(cat "$linux_build/bundle-path")"
windows_bundle="Z:$(tr / '\\' < "$windows_build/bundle-path")"
options=(--seconds 10 --block 512 --runs 9)

cost() { sed -n 's/.*fastest \([0-9.]*\),.*/\1/p'; }
echo "== Linux bundle"
linux_out=$("$linux_build/tools/host/drevane-host" bench "$linux_bundle" "${options[@]}" 2>/dev/null)
echo "$linux_out"
echo "== Windows bundle under Wine"
windows_out=$("$wine" "$windows_build/tools/host/drevane-host.exe" bench "$windows_bundle" "${options[@]}" 2>/dev/null | tr -d '\r')
echo "$windows_out"
l=$(echo "$linux_out" | cost) w=$(echo "$windows_out" | cost)
awk -v l="$l" -v w="$w" 'BEGIN { printf "Windows under Wine / Linux: %.2f (target: at most 1.3)\n", w / l }'

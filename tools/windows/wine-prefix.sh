# Sourced by the Wine scripts: Debian's Wine with a prefix of the project's own, made on first
# use, and a trap that stops only that prefix's wineserver when the script ends.
#   source tools/windows/wine-prefix.sh PREFIX
export WINEPREFIX="${1:?usage: source wine-prefix.sh PREFIX}"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" # no Mono or Gecko installer prompts
wine=/usr/lib/wine/wine64                   # Debian's Wine; not on PATH
wineserver=/usr/lib/wine/wineserver

stop_wine() { "$wineserver" -k >/dev/null 2>&1 || true; }
trap stop_wine EXIT

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Making the Wine prefix in $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot -i >/dev/null 2>&1
fi
# Windows that no window manager looks after: under bare Xvfb Wine would otherwise wait for
# one each time a window is shown or hidden.
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1

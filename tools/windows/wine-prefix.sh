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
# No debugger for a program that crashes: Wine's default starts winedbg, whose crash dialog
# waits under Xvfb for a click that never comes. With a debugger that cannot start ("false"
# is no program of the prefix) and Auto on (off would ask in a message box), the program ends
# at once after Wine's "Unhandled ..." line with a failure status (5 for a page fault, the
# low byte of c0000005).
aedebug='HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug'
"$wine" reg add "$aedebug" /v Debugger /d false /f >/dev/null 2>&1
"$wine" reg add "$aedebug" /v Auto /d 1 /f >/dev/null 2>&1

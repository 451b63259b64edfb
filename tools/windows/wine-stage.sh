#!/usr/bin/env bash
# The Windows stage's runs under Wine, all in the one X session it is started in (make
# test-windows starts it under xvfb-run): the Windows processor and editor tests, then the
# comparison of the Windows bundle with the Linux one through both host programs.
#   tools/windows/wine-stage.sh WINDOWS_BUILD LINUX_BUILD
# The Wine prefix lives beside the Windows build folders (build/windows/wine-prefix), made on
# first use; at the end only that prefix's wineserver is stopped. Each run has a time limit
# (DREVANE_WINE_RUN_LIMIT seconds, 30 minutes unless set): a program that hangs inside Wine
# (damaged Windows Media files opened one after another can hang Wine's ASF reader) fails the
# stage instead of stalling it. A program that crashes ends at once (the prefix starts no
# debugger): Wine's "Unhandled ..." line names the exception, the run's FAILED line the
# program and its exit status (5 for a page fault).
set -euo pipefail
windows_build="$(cd "${1:?usage: wine-stage.sh WINDOWS_BUILD LINUX_BUILD}" && pwd)"
linux_build="$(cd "${2:?usage: wine-stage.sh WINDOWS_BUILD LINUX_BUILD}" && pwd)"

source "$(dirname "$0")/wine-prefix.sh" "$(dirname "$windows_build")/wine-prefix"

bundle="$(cat "$windows_build/bundle-path")"
limit="${DREVANE_WINE_RUN_LIMIT:-1800}"
status=0
run() {
    local name="$1"; shift
    echo "== $name"
    local t0=$SECONDS result=0
    timeout --kill-after=30 "$limit" "$@" || result=$?
    if [ $result -eq 0 ]; then
        echo "== $name: passed in $((SECONDS - t0)) s"
    else
        [ $result -eq 124 ] && echo "== $name: still running after $limit s, stopped"
        echo "== $name: FAILED after $((SECONDS - t0)) s, exit status $result"
        status=1
    fi
}

cd "$windows_build/tests"
run "processor tests under Wine (test_processor.exe)" "$wine" ./test_processor.exe --gtest_brief=1
run "editor tests under Wine (test_editor.exe)" "$wine" ./test_editor.exe --gtest_brief=1
run "Windows bundle against the Linux bundle (test_wine)" \
    env DREVANE_WINDOWS_BUNDLE="$bundle" DREVANE_WINDOWS_HOST="$windows_build/tools/host/drevane-host.exe" \
        DREVANE_WINE="$wine" "$linux_build/tests/test_wine" --gtest_brief=1
exit $status

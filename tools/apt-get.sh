#!/usr/bin/env bash
# apt-get with its arguments, waiting for another package manager to let go of the package
# locks first: on a freshly booted machine the system's own unattended upgrade often holds them
# for minutes. apt-get refuses at once when a lock is held (apt-get update and the download
# directory do not wait even with DPkg::Lock::Timeout), so it is tried again every few seconds,
# saying which lock and which process it waits for, for at most APT_LOCK_WAIT seconds (600).
# A lock still held then fails with apt's own message and status, as a plain apt-get does.
set -u

wait_seconds=${APT_LOCK_WAIT:-600}
deadline=$(( $(date +%s) + wait_seconds ))
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

while :; do
    apt-get "$@" 2> "$errors"
    status=$?
    if [ "$status" -eq 0 ] || ! grep -q 'Could not get lock' "$errors" || [ "$(date +%s)" -ge "$deadline" ]; then
        cat "$errors" >&2
        exit "$status"
    fi
    held=$(grep -m1 'Could not get lock' "$errors" | sed -E 's/^E: //')
    echo "Waiting for the package lock, up to $(( deadline - $(date +%s) )) s more: $held" >&2
    sleep 5
done

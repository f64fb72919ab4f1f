#!/usr/bin/env bash
# Runs test_accessibility.py on a virtual X server and in a D-Bus session
# of its own, whose accessibility bus at-spi2-core starts on demand; with
# Debian's own Python, where pyatspi lives, even when another comes first
# on PATH. The X server is asked for one display number after another
# until one is free, so that tests running side by side never share one.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
scratch=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; wait 2>/dev/null; rm -rf "$scratch"' EXIT

# Starts Xvfb on display $1; succeeds once it accepts clients.
start_xvfb() {
    : >"$scratch/display"
    Xvfb ":$1" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
        3>"$scratch/display" 2>"$scratch/xvfb.log" &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$scratch/display" ] && return 0
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=""
    return 1
}

first=$((100 + $$ % 400))
for display in $(seq "$first" $((first + 50))); do
    [ -e "/tmp/.X$display-lock" ] && continue
    start_xvfb "$display" && break
done
[ -n "$xvfb" ] || { cat "$scratch/xvfb.log" >&2; echo "no virtual X server" >&2; exit 1; }
export DISPLAY=":$display"
unset XAUTHORITY
status=0
dbus-run-session -- /usr/bin/python3 "$here/test_accessibility.py" "$@" || status=$?
if [ "$status" -ne 0 ]; then
    kill -0 "$xvfb" 2>/dev/null || echo "the virtual X server on :$display has ended" >&2
    cat "$scratch/xvfb.log" >&2
fi
exit "$status"

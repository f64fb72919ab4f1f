#!/usr/bin/env bash
# Runs test_accessibility.py on a virtual X server and in a D-Bus session
# of its own, whose accessibility bus at-spi2-core starts on demand; with
# Debian's own Python, where pyatspi lives, even when another comes first
# on PATH. The X server picks a free display itself, so that tests running
# side by side never race for one.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
scratch=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
[ -s "$scratch/display" ] || { cat "$scratch/xvfb.log"; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$scratch/display")"
unset XAUTHORITY
dbus-run-session -- /usr/bin/python3 "$here/test_accessibility.py" "$@"

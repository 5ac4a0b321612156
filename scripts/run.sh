#!/usr/bin/env bash
# Installs what is needed, builds and starts the program. Without a display
# it starts a virtual one with a window manager and a tray host and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting the program on a virtual display (Xvfb) with a tray."
    echo "Take a look with: DISPLAY=\$(cat build/virtual-display) import -window root shot.png"
    exec 3>build/virtual-display.fd
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -s build/virtual-display.fd ] && break; sleep 0.1; done
    export DISPLAY=":$(head -n1 build/virtual-display.fd)"
    echo "$DISPLAY" > build/virtual-display
    trap 'kill $xvfb_pid 2>/dev/null' EXIT
    openbox >/dev/null 2>&1 &
    trayer --edge top --align right --widthtype request --height 24 --SetDockType true >/dev/null 2>&1 &
    sleep 1
    echo "Virtual display $DISPLAY"
    build/src/velmorici "$@"
else
    exec build/src/velmorici "$@"
fi

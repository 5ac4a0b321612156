#!/usr/bin/env bash
# Installs every Debian package the program, its tests and its benchmarks
# need. Runs apt-get through sudo when not root.
set -euo pipefail

packages=(
    # build
    g++ cmake ninja-build pkg-config ccache
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n libgl-dev
    libasound2-dev libbenchmark-dev
    # sanitizers and fuzzing
    clang libclang-rt-14-dev
    # desktop tests: a virtual display, a window manager, a tray host, driving
    # from outside, the accessibility bus, captured sound
    xvfb xauth openbox trayer xdotool x11-utils imagemagick dbus-x11 at-spi2-core
    python3-pyatspi alsa-utils sox fonts-dejavu-core desktop-file-utils
    # a shifted wall clock for one program (snoozing without waiting)
    faketime
    # the Debian package and its checks
    debhelper dpkg-dev lintian appstream man-db groff-base
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

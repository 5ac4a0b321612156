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
    # the Debian package and its checks
    debhelper dpkg-dev lintian appstream man-db groff-base
    # the tests run under a Turkish locale too
    locales
    # a clock the desktop tests move, a desktop notification service
    faketime dunst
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

# The unit and widget tests run under tr_TR.UTF-8 as well as C.UTF-8.
if ! locale -a 2>/dev/null | grep -qix 'tr_TR.utf8'; then
    echo "Generating the locale tr_TR.UTF-8"
    if ! grep -qx 'tr_TR.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        if grep -q '^# *tr_TR.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
            as_root sed -i 's/^# *tr_TR.UTF-8 UTF-8/tr_TR.UTF-8 UTF-8/' /etc/locale.gen
        else
            echo 'tr_TR.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen > /dev/null
        fi
    fi
    as_root locale-gen
fi

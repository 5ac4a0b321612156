#!/usr/bin/env bash
# Builds the Debian package, installs it, and checks it as a user meets it:
# the installed program runs from its launcher on a virtual desktop as an
# ordinary user, the manual page, AppStream metadata and launcher validate,
# lintian reports no error or warning. Then the package is removed and
# purged: no file of it may be left, and the user's data, settings and
# autostart entry must be as the program left them.
set -euo pipefail
cd "$(dirname "$0")/.."

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
apt_get() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -y -q "$@"
}
installed() {
    dpkg-query -W -f='${Status}' velmorici 2>/dev/null | grep -q 'install ok installed'
}

scripts/package.sh
debs=(build-deb/velmorici_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL: expected one package, found ${debs[*]}"; exit 1; }
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)

# The desktop test runs as this user, who cannot write /usr/bin, as no user
# of an installed program can; its HOME outlives the package.
user=nobody
work=$(mktemp -d /tmp/velmorici-package.XXXXXX)
chmod 755 "$work"
mkdir -p "$work/tests" "$work/artefacts" "$work/home"
cp tests/e2e/desktop.py tests/e2e/e2e_package.py "$work/tests/"
as_root chown "$user:" "$work/artefacts" "$work/home"
chmod 700 "$work/home"
# An X server started by an ordinary user needs the socket folder made by root.
as_root install -d -m 1777 /tmp/.X11-unix

cleanup() {
    if installed; then apt_get purge velmorici > /dev/null; fi
    rm -rf build-deb/artefacts
    mkdir -p build-deb/artefacts
    cp -r "$work/artefacts/." build-deb/artefacts/ 2> /dev/null || true
    as_root rm -rf "$work"
}
trap cleanup EXIT

passed=0
failed=0
pass() {
    echo "PASS: $*"
    passed=$((passed + 1))
}
fail() {
    echo "FAIL: $*"
    failed=$((failed + 1))
}
check() { # check "what" command...
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

# A package of the same version that is already installed would be kept.
if installed; then apt_get purge velmorici > /dev/null; fi
# Which of the package's folders were there before it, owned by others.
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | grep -v '^\.\?$' > "$work/paths"
while read -r path; do
    if [ -e "$path" ]; then echo "$path"; fi
done < "$work/paths" > "$work/there-before"

echo "== Installing $deb"
apt_get install "./$deb"
dpkg -L velmorici | grep -vx '/\.' > "$work/package-files"

check "no maintainer scripts" \
    test -z "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'preinst|postinst|prerm|postrm')"
check "lintian reports no error and no warning" lintian --fail-on error,warning "$deb"
check "the launcher validates" desktop-file-validate /usr/share/applications/velmorici.desktop
metainfo=/usr/share/metainfo/org.example.velmorici.metainfo.xml
check "the AppStream metadata validates" appstreamcli validate --pedantic --no-net "$metainfo"
mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
check "the package's tree validates for AppStream" \
    appstreamcli validate-tree --pedantic --no-net "$work/root"
check "man finds the manual page" test "$(man -w velmorici)" = /usr/share/man/man1/velmorici.1.gz
check "man finds the Turkish manual page" \
    test "$(man -L tr -w velmorici)" = /usr/share/man/tr/man1/velmorici.1.gz
check "the installed program names the package's version" \
    test "$(env -u DISPLAY /usr/bin/velmorici --version)" = "Velmorıcı ${version%%-*}"

echo "== The installed program on a virtual desktop, as $user"
check "the installed program from its launcher" \
    as_root runuser -u "$user" -- env PYTHONDONTWRITEBYTECODE=1 \
    /usr/bin/python3 "$work/tests/e2e_package.py" /usr/bin/velmorici "$work/artefacts" "$work/home"

# What the user's files hold: their names and contents.
home_state() {
    (cd "$work/home" && find . -path ./.cache -prune -o -print0 | sort -z |
        xargs -0 -I{} sh -c 'if [ -f "$1" ]; then sha256sum "$1"; else echo "$1"; fi' sh {})
}
home_state > "$work/home-before"
check "the test made the user's data folder" test -f "$work/home/.local/share/Velmor/zamanlar.000"

# The package's paths still there that were not there before it.
left_behind() {
    while read -r path; do
        if [ -e "$path" ] && ! grep -qxF "$path" "$work/there-before"; then echo "$path"; fi
    done < "$work/package-files"
}

echo "== Removing the package, then purging it"
apt_get remove velmorici
left=$(left_behind)
check "no file of the package is left after removing it" test -z "$left"
[ -z "$left" ] || echo "left behind: $left"
# With no configuration files, removing leaves nothing for a purge to do:
# dpkg forgets the package, and apt-get would not find one to purge.
check "dpkg keeps nothing of the package after removing it" \
    test -z "$(dpkg-query -W -f='${Status}' velmorici 2> /dev/null | grep -v not-installed)"
as_root dpkg --purge velmorici
check "dpkg keeps nothing of the package after purging it" \
    test -z "$(dpkg-query -W -f='${Status}' velmorici 2> /dev/null | grep -v not-installed)"
left=$(left_behind)
check "no file of the package is left after purging it" test -z "$left"
[ -z "$left" ] || echo "left behind: $left"
check "no autostart marker beside the installed program" test ! -e /usr/bin/ilkbasla.ini
home_state > "$work/home-after"
check "the user's data, settings and autostart entry are untouched" \
    diff "$work/home-before" "$work/home-after"

echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

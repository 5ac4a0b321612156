#!/usr/bin/env bash
# Builds the Debian package into build-deb/ (velmorici_<version>_<arch>.deb).
# dpkg-buildpackage writes its results beside the source folder and its build
# files inside it, so it runs on a copy of the work tree in build-deb/source/
# and nothing lands outside the checkout.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

out=build-deb
copy=$out/source/velmorici
rm -rf "$out/source"
mkdir -p "$copy"
rm -f "$out"/velmorici*_*.deb "$out"/velmorici*_*.ddeb "$out"/velmorici_*.buildinfo \
    "$out"/velmorici_*.changes

# The files git knows of, or would add, as they are in the work tree; build
# folders and other ignored files stay out.
git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
        [ -e "$file" ] && printf '%s\0' "$file"
    done |
    tar --create --null --files-from=- | tar --extract --directory="$copy"

# debhelper gives the build a HOME of its own; the compiler cache stays the
# user's, and the copy's fixed path lets it hit across package builds.
if command -v ccache > /dev/null; then
    CCACHE_DIR=${CCACHE_DIR:-$(ccache -k cache_dir)}
    export CCACHE_DIR
fi

(cd "$copy" && dpkg-buildpackage --build=binary --no-sign -j"$(nproc)")
mv "$out"/source/velmorici*_*.*deb "$out"/source/velmorici_*.buildinfo \
    "$out"/source/velmorici_*.changes "$out"/
rm -rf "$out/source"
ls "$out"/velmorici_*.deb

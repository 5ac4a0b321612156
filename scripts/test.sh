#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: the fuzz targets for
# a bounded time, the unit and widget tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the whole suite, end-to-end tests on a
# virtual desktop included, on the normal build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

echo "== Fuzzing (libFuzzer, clang)"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVELMORICI_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build-fuzz -j "$jobs" --target fuzz_taskfile fuzz_note fuzz_position fuzz_number fuzz_notebox \
    fuzz_positionrace fuzz_repeatfile
ctest --test-dir build-fuzz --output-on-failure -j "$jobs"

echo "== Sanitizers (AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake -S . -B build-asan -G Ninja -DVELMORICI_SANITIZE=ON -DVELMORICI_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=Debug > /dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE e2e --timeout 900

echo "== All tests"
scripts/build.sh
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 900

echo "== The Debian package"
scripts/test-package.sh

#!/usr/bin/python3
"""`velmorici --help`, `-h` and `--version` answer without a display and touch no file.

The program runs from a folder of its own (where a start would leave the
autostart marker), with an empty HOME, empty XDG folders and no display.

Usage: info_arguments.py <path of velmorici> <project version>
"""

import os
import shutil
import subprocess
import sys
import tempfile


def listing(root):
    return sorted(os.path.relpath(os.path.join(folder, name), root)
                  for folder, folders, files in os.walk(root) for name in folders + files)


def main():
    program, version = sys.argv[1], sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory(prefix="velmorici-info-") as root:
        home = os.path.join(root, "home")
        runtime = os.path.join(root, "runtime")
        program_dir = os.path.join(root, "program")
        for folder in (home, runtime, program_dir):
            os.makedirs(folder, mode=0o700)
        copy = shutil.copy2(program, os.path.join(program_dir, "velmorici"))
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("DISPLAY", "WAYLAND", "QT_", "XDG_", "DBUS_"))}
        env.update({"HOME": home, "XDG_RUNTIME_DIR": runtime, "LC_ALL": "C.UTF-8"})
        before = listing(root)

        def run(argument, stdout=subprocess.PIPE):
            return subprocess.run([copy, argument], env=env, stdout=stdout,
                                  stderr=subprocess.PIPE, timeout=30)

        for argument in ("--help", "-h"):
            result = run(argument)
            text = result.stdout.decode("utf-8")
            if result.returncode != 0:
                failures.append(f"{argument}: exit code {result.returncode}")
            if not text.startswith("Kullanım: velmorici [ayarla]\n") or "--version" not in text:
                failures.append(f"{argument}: the usage reads {text!r}")
            if result.stderr:
                failures.append(f"{argument}: printed on stderr {result.stderr!r}")

        result = run("--version")
        if result.returncode != 0:
            failures.append(f"--version: exit code {result.returncode}")
        if result.stdout.decode("utf-8") != f"Velmorıcı {version}\n":
            failures.append(f"--version reads {result.stdout!r}, not the version {version}")

        # An answer that could not be written is no success.
        with open("/dev/full", "wb") as full:
            result = run("--version", stdout=full)
        if result.returncode != 1:
            failures.append(f"--version into a full disk: exit code {result.returncode}, not 1")

        after = listing(root)
        if after != before:
            failures.append(f"files appeared: {sorted(set(after) - set(before))}")

    for failure in failures:
        print("FAIL: " + failure)
    if failures:
        return 1
    print("PASS: --help, -h and --version answer and leave every folder as it was")
    return 0


if __name__ == "__main__":
    sys.exit(main())

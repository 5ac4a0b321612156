#!/usr/bin/python3
"""The program as the Debian package installs it, started from its launcher.

The installed executable runs where it is (a folder its user cannot write),
by the command line of the installed launcher: to its tray icon and its main
window. No autostart marker is kept beside it; the first start writes the
autostart entry its ticked box promises, and "ayarla" with start with the
computer ticked writes it again; both start the installed path.
HOME is a folder given from outside, so that the data folder, the settings
and the autostart entry can be looked at after the package is removed.

Usage: e2e_package.py <installed executable> <artefacts folder> <home folder>
       [<installed launcher>]
"""

import os
import shlex
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import check, run_group, wait_for  # noqa: E402

LAUNCHER = "/usr/share/applications/velmorici.desktop"
AUTOSTART = "Bilgisayar açılınca Velmorıcı otomatik çalışsın"
# Two buttons read "Kaydet"; the settings save is the one with this tooltip.
SAVE_SETTINGS_TIP = (" Ses ile uyarma durumunda yada açılışta çalışma durumunda değişiklik "
                     "yapılırsa onaylamak için bu butona basmak gereklidir. ")


def launcher_command(path):
    """The Exec line of a desktop entry as an argument list, field codes left out."""
    in_entry = False
    with open(path, encoding="utf-8") as entry:
        for line in entry.read().splitlines():
            if line.startswith("["):
                in_entry = line == "[Desktop Entry]"
            elif in_entry and line.startswith("Exec="):
                return [word for word in shlex.split(line[len("Exec="):])
                        if not (len(word) == 2 and word.startswith("%"))]
    raise AssertionError(f"{path} has no Exec line")


def end_from_tray(d, program):
    d.open_tray_menu()
    d.pick_last_menu_entry()
    program.check_ended_normally(10)


def installed(d, launcher):
    with d.scenario_of("p01-installed-start", "the installed program from its launcher"):
        with d.step("the launcher's command is the installed executable"):
            command = launcher_command(launcher)
            found = shutil.which(command[0], path=d.env.get("PATH"))
            check(found and os.path.realpath(found) == d.program_path,
                  f"the launcher runs {command!r}, found at {found}, not {d.program_path}")
            check(not os.access(d.program_dir, os.W_OK),
                  f"this user can write {d.program_dir}: run the test as an ordinary user")
            check(not os.path.exists(d.marker_file),
                  f"{d.marker_file} is there before the start (left by a start as root?)")
        program = d.start_program(command=command)
        with d.step("it comes up to its tray icon"):
            d.tray_icon(timeout=30)
            check(program.running(), "the program ended")
            d.screenshot("tray")
        with d.step("a double click on the tray icon shows the main window"):
            d.double_click_tray_icon()
            main = d.main_window(program)
            caption = d.count_caption(main)
            check(caption == "Görev kaydı yapılmadı.", f"the count caption reads {caption!r}")
            d.screenshot("main-window")
        with d.step("the data folder is made and no marker lies beside the executable"):
            for name in ("zamanlar.000", "zamanlar.sil"):
                path = os.path.join(d.default_data_folder, name)
                check(os.path.isfile(path), f"{path} is missing")
            check(not os.path.exists(d.marker_file), f"{d.marker_file} was made")
        with d.step("the first start keeps the promise of its ticked box: an autostart entry "
                    "that starts the installed executable"):
            check(os.path.isfile(d.autostart_file), f"{d.autostart_file} is missing")
            with open(d.autostart_file, encoding="utf-8") as entry:
                lines = entry.read().splitlines()
            check(f'Exec="{d.program_path}"' in lines,
                  f"the entry does not start {d.program_path}: {lines!r}")
        with d.step("the tray menu's last entry ends it"):
            end_from_tray(d, program)

    with d.scenario_of("p02-installed-autostart", "start with the computer, installed"):
        program = d.start_program("ayarla", command=command)
        with d.step("'ayarla': tick start with the computer, 'Kaydet'"):
            d.tray_icon(timeout=30)
            d.double_click_tray_icon()
            main = d.main_window(program)
            box = d.find(main, "check box", AUTOSTART)
            if not d.checked(box):
                d.press(box)
            wait_for(lambda: d.checked(d.find(main, "check box", AUTOSTART)), 5,
                     what="start with the computer to be ticked")
            d.press(main, "push button", "Kaydet", description=SAVE_SETTINGS_TIP)
            wait_for(lambda: os.path.isfile(d.autostart_file), 5, what="the autostart entry")
        with d.step("the autostart entry starts the installed executable"):
            with open(d.autostart_file, encoding="utf-8") as entry:
                lines = entry.read().splitlines()
            check(f'Exec="{d.program_path}"' in lines,
                  f"the entry does not start {d.program_path}: {lines!r}")
            check(not os.path.exists(d.marker_file), f"{d.marker_file} was made")
        with d.step("the tray menu's last entry ends it"):
            end_from_tray(d, program)


def main():
    if len(sys.argv) < 4:
        print(__doc__.split("Usage: ")[1])
        return 2
    launcher = sys.argv[4] if len(sys.argv) > 4 else LAUNCHER
    return run_group("package", lambda d: installed(d, launcher), budget=200, in_place=True,
                     home=sys.argv[3])


if __name__ == "__main__":
    sys.exit(main())

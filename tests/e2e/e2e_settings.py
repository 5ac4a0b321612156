#!/usr/bin/python3
"""Changing the settings with the command line "ayarla", and seeing them at the next start.

8. The settings layout; the sound unticked, the loop interval 2000, start
   with the computer ticked, "Kaydet": the settings file and the autostart
   entry hold them; a start afterwards shows them.

Usage: e2e_settings.py <path of velmorici> <artefacts folder>
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import check, run_group, wait_for  # noqa: E402

SOUND = "Velmorırken ses ile uyar"
AUTOSTART = "Bilgisayar açılınca Velmorıcı otomatik çalışsın"
# Two buttons read "Kaydet"; the settings save is the one with this tooltip.
SAVE_SETTINGS_TIP = (" Ses ile uyarma durumunda yada açılışta çalışma durumunda değişiklik "
                     "yapılırsa onaylamak için bu butona basmak gereklidir. ")


def frame_enabled(d, main, caption):
    return d.enabled(d.find(main, "panel", caption))


def set_check(d, main, name, ticked):
    box = d.find(main, "check box", name)
    if d.checked(box) != ticked:
        d.press(box)
    wait_for(lambda: d.checked(d.find(main, "check box", name)) == ticked, 5,
             what=f"{name!r} to be {'ticked' if ticked else 'unticked'}")


def settings(d):
    with d.scenario_of("s08-settings", "the settings panel"):
        program = d.start_program("ayarla")
        with d.step("'ayarla' starts in the tray with the settings layout"):
            d.tray_icon(timeout=20)
            d.double_click_tray_icon()
            main = d.main_window(program)
            check(frame_enabled(d, main, " Ayarlar "), "the settings frame takes no input")
            check(not frame_enabled(d, main, " Notunuz "), "the note frame takes input")
            check(not frame_enabled(d, main, " Bekleyen görevler "), "the task frame takes input")
            check(not d.enabled(d.find(main, "push button", "Kutuları temizle ve saklan")),
                  "'Kutuları temizle ve saklan' takes input")
            d.screenshot("settings-layout")
        with d.step("type 2000, untick the sound, tick start with the computer"):
            d.set_text(d.find(main, "text", "Döngü aralığı"), "2000")
            wait_for(lambda: d.text_of(d.find(main, "text", "Döngü aralığı")) == "2000", 5,
                     what="the loop interval to read 2000")
            set_check(d, main, SOUND, False)
            wait_for(lambda: not d.enabled(d.find(main, "text", "Döngü aralığı")), 5,
                     what="the loop interval to grey out with the sound")
            set_check(d, main, AUTOSTART, True)
            folder = d.text_of(d.find(main, "text", "Veri yolu"))
            d.screenshot("changed")
        with d.step("'Kaydet' stores them without a message"):
            d.press(main, "push button", "Kaydet", description=SAVE_SETTINGS_TIP)
            def saved():
                settings = d.read_settings() if os.path.isfile(d.settings_file) else {}
                # The data folder is the save's last write.
                return settings if "datakonum" in settings.get("Baslarken", {}) else None
            stored = wait_for(saved, 5, what="the settings file")
            check(not [w for w in d.top_levels(program, role=("alert", "dialog"))
                       if d.is_showing(w)], "a message box came up")
        with d.step("the settings file holds them"):
            want = {"Ses Ayarı": {"Durum": "0", "Frekans": "2000"},
                    "Baslarken": {"Onay": "1", "datakonum": folder}}
            for section, keys in want.items():
                for key, value in keys.items():
                    got = stored.get(section, {}).get(key)
                    check(got == value, f"{section}/{key} is {got!r}, not {value!r}: {stored!r}")
        with d.step("the autostart entry starts this program"):
            check(os.path.isfile(d.autostart_file), f"{d.autostart_file} is missing")
            with open(d.autostart_file, encoding="utf-8") as entry:
                lines = entry.read().splitlines()
            check("[Desktop Entry]" in lines, f"the entry reads {lines!r}")
            check(f'Exec="{d.program_path}"' in lines,
                  f"the entry does not start {d.program_path}: {lines!r}")
        with d.step("the program ends through the tray menu"):
            d.open_tray_menu()
            d.pick_last_menu_entry()
            program.check_ended_normally(10)

        again = d.start_program()
        with d.step("a start afterwards shows the stored settings"):
            d.tray_icon(timeout=20)
            d.double_click_tray_icon()
            main = d.main_window(again)
            check(not d.checked(d.find(main, "check box", SOUND)), "the sound box is ticked")
            text = d.find(main, "text", "Döngü aralığı")
            check(d.text_of(text) == "2000", f"the loop interval reads {d.text_of(text)!r}")
            check(d.checked(d.find(main, "check box", AUTOSTART)), "the autostart box is unticked")
            check(not frame_enabled(d, main, " Ayarlar "),
                  "the settings frame takes input in the normal layout")
            d.screenshot("next-start")


if __name__ == "__main__":
    sys.exit(run_group("settings", settings, budget=200))

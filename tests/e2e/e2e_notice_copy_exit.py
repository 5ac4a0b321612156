#!/usr/bin/python3
"""Starting over stored tasks, a second copy, and ending from the tray.

6. A past task in the task file: Alt+F4 on the splash does not stop the start;
   the warning window comes up; "Tamam" closes it.
7. A second copy says the program already runs and ends; the first runs on.
9. At the due minute of the other stored task its reminder opens; the tray
   menu's last entry then ends the program and takes the icon with it. The
   next start lists the raised task again, as past, and warns of it.

The data folder is one chosen in the settings, not the default one.

Usage: e2e_notice_copy_exit.py <path of velmorici> <artefacts folder>
"""

import datetime
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import (avoid_midnight, check, next_free_minute, run_group, wait_for)  # noqa: E402

NOTICE_TEXT = ("Velmorıcı programınız sistem tarihinden eski tarihe veya saate ait görev(ler) "
               "tespit etti.Bu görevleri silmezseniz bilgisayarınız her yeniden açılışında veya "
               "programınız her yeniden başlatılışında bu görevler velmorilir. Bu görevleri "
               "kontrol ettikten sonra silebilirsiniz.")
DUE_NOTE = "Faturayı öde, İş Bankası şubesi"
PAST_NOTE = "Dünkü görev"


def prepare(d):
    """A chosen data folder holding one task still to come and one already past."""
    avoid_midnight(d.log)
    folder = os.path.join(d.root, "veri") + "/"
    os.makedirs(folder)
    os.makedirs(os.path.dirname(d.settings_file), exist_ok=True)
    with open(d.settings_file, "w", encoding="utf-8") as settings:
        settings.write(f"[Baslarken]\ndatakonum={folder}\n")
    due = next_free_minute(lead_seconds=25)
    past = datetime.datetime.now() - datetime.timedelta(days=1)
    records = [f"{due:%d.%m.%Y%H%M}4711", f"{past:%d.%m.%Y}1000815"]
    with open(os.path.join(folder, "zamanlar.000"), "wb") as tasks:
        tasks.write("".join(r + "\r\n" for r in records).encode("cp1254"))
    for number, note in (("4711", DUE_NOTE), ("815", PAST_NOTE)):
        with open(os.path.join(folder, number), "wb") as file:
            file.write(note.encode("cp1254") + b"\r\n")
    d.log(f"    the stored task falls due at {due:%H:%M}")
    return folder, due


def past_task_notice(d, folder):
    with d.scenario_of("s06-past-task-notice", "a past task in the task file at start"):
        with open(os.path.join(folder, "zamanlar.000"), "rb") as tasks:
            stored = tasks.read()
        program = d.start_program()
        with d.step("Alt+F4 on the splash leaves it up"):
            splash = wait_for(lambda: d.windows(title="^Velmorıcı$"), 15, interval=0.05,
                              what="the splash window")[0]
            d.close_with_close_box(splash)
            time.sleep(0.3)
            check(program.running(), "the program ended with the splash")
        with d.step("the window 'Eski görev(ler) bulundu!' comes up on top"):
            window = d.window_by_title("Eski görev\\(ler\\) bulundu!", timeout=20)
            state = d.wm_state(window)
            check("_NET_WM_STATE_ABOVE" in state, f"the notice is not above others: {state.strip()}")
            notice = d.top_level(program, "Eski görev(ler) bulundu!")
            text = d.text_of(d.find(notice, "text", "Not"))
            check(text == NOTICE_TEXT, f"the notice reads {text!r}")
            buttons = [b.name for b in d.find_all(notice, "push button") if d.is_showing(b)]
            check(buttons == ["Tamam"], f"the notice offers {buttons!r}")
            d.tray_icon()
            d.screenshot("notice")
        with d.step("once active, 'Tamam' explains itself"):
            d.activate(window)
            wait_for(lambda: d.find(notice, "push button", "Tamam").description
                     == "Tamam tuşu onaylamak için :)", 5, what="the tooltip of 'Tamam'")
        with d.step("'Tamam' closes it and touches no file"):
            d.press(notice, "push button", "Tamam")
            wait_for(lambda: not d.windows(title="^Eski görev\\(ler\\) bulundu!$"), 5,
                     what="the notice to close")
            with open(os.path.join(folder, "zamanlar.000"), "rb") as tasks:
                check(tasks.read() == stored, "the task file changed")
            check(program.running(), "the program ended with the notice")
            d.screenshot("closed")
    return program


def second_copy(d, first):
    with d.scenario_of("s07-second-copy", "a second copy"):
        with d.step("a second start says 'Velmorıcı programı zaten çalışıyor!'"):
            second = d.start_program()
            texts, _ = d.answer_box(second, "Tamam", expect_text="Velmorıcı programı zaten çalışıyor!",
                                    title="Velmorıcı", timeout=25)
        with d.step("the second copy ends"):
            second.check_ended_normally(10)
        with d.step("the first runs on with its one tray icon"):
            check(first.running(), "the first copy ended")
            icons = [w for w in d.windows(classname="^velmorici$")
                     if d.window_geometry(w)["WIDTH"] <= 64]
            check(len(icons) == 1, f"{len(icons)} tray icons are shown")
            check(os.path.exists(d.lock_file), f"the lock {d.lock_file} is gone")
            d.screenshot("first-runs-on")


def exit_with_reminder_open(d, program, folder, due):
    with d.scenario_of("s09-exit-with-reminder-open", "the tray menu ends the program"):
        with d.step(f"the reminder of {due:%H:%M} opens"):
            time.sleep(max(0.0, (due - datetime.datetime.now()).total_seconds() - 1))
            wait_for(lambda: d.windows(title="^Notunuz var$"), 90, interval=0.2,
                     what="the reminder window")
            notes = [note for _, note in wait_for(lambda: d.reminder_windows(program), 10,
                                                  what="the reminder on the accessibility bus")]
            check(notes == [DUE_NOTE], f"the reminder shows {notes!r}")
        with d.step("the tray menu opens on a right click"):
            d.open_tray_menu()
            d.screenshot("tray-menu")
        with d.step("its last entry ends the program at once"):
            d.pick_last_menu_entry()
            program.check_ended_normally(10)
        with d.step("the icon and the reminder window are gone"):
            check(not d.windows(classname="^velmorici$"), "a window of the program is still shown")
            check(not d.windows(title="^Notunuz var$"), "the reminder window is still shown")
            check(os.path.isfile(os.path.join(folder, "4711")),
                  "the raised task's note file went with the program")
            d.screenshot("ended")
        with d.step("the next start lists the raised task again and warns of it"):
            again = d.start_program()
            d.window_by_title("Eski görev\\(ler\\) bulundu!", timeout=20)
            lines = d.read_lines(os.path.join(folder, "zamanlar.000"))
            check(f"{due:%d.%m.%Y%H%M}4711" in lines, f"the task file holds {lines!r}")
            check(not os.path.exists(os.path.join(folder, "zamanlar.bek")),
                  "the raised tasks' file is left over")
            d.screenshot("raised-task-back")
            d.open_tray_menu()
            d.pick_last_menu_entry()
            again.check_ended_normally(10)


def scenarios(d):
    folder, due = prepare(d)
    program = past_task_notice(d, folder)
    second_copy(d, program)
    exit_with_reminder_open(d, program, folder, due)


if __name__ == "__main__":
    sys.exit(run_group("notice-copy-exit", scenarios, budget=540))

#!/usr/bin/python3
"""Postponing a reminder with one click, editing a task, a repeating task.

17. The program runs on a shifted clock (libfaketime). A task falls due, its
    reminder comes up; "&Değiştir/Ertele", then "+5 dk" (heard as "5 dakika
    ertele"): the task is back in zamanlar.000 five minutes from the current
    minute. The clock jumps five minutes ahead, as after a suspend, and the
    reminder comes back.
18. The main window lists a repeating task (drawn with " ↻", heard as
    repeating); a double click on it opens "Görevi düzenle" with its date,
    time, note and "Tekrar"; a new hour confirmed moves the record and keeps
    the rule beside the task file.

Usage: e2e_snooze_repeat.py <path of velmorici> <artefacts folder>
"""

import datetime
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import FAKETIME_LIBRARY, check, run_group, wait_for  # noqa: E402

NOTE = "İlaç vakti: tansiyon, tok karnına"
REPEATING_NOTE = "Haftalık toplantı: şube müdürü"
SNOOZED = "815"
REPEATING = "4711"
# The postponements as a screen reader names them, with their captions.
SNOOZE_BUTTONS = {"+5 dk": "5 dakika ertele", "+10 dk": "10 dakika ertele",
                  "+30 dk": "30 dakika ertele", "+1 saat": "1 saat ertele",
                  "Yarın": "Yarına ertele"}
REPEAT_SPOKEN = ", yinelenen görev"


class ShiftedClock:
    """The program's wall clock: the real one plus an offset kept in a file."""

    def __init__(self, folder):
        self.path = os.path.join(folder, "faketime-offset")
        self.offset = 0.0

    def set_offset(self, seconds):
        self.offset = seconds
        temporary = self.path + ".new"
        with open(temporary, "w") as file:
            file.write(f"{int(round(seconds)):+d}\n")
        os.replace(temporary, self.path)

    def now(self):
        return datetime.datetime.now() + datetime.timedelta(seconds=self.offset)

    def set_now(self, moment):
        self.set_offset((moment - datetime.datetime.now()).total_seconds())

    def env(self):
        return {"LD_PRELOAD": FAKETIME_LIBRARY, "FAKETIME_TIMESTAMP_FILE": self.path,
                "FAKETIME_NO_CACHE": "1", "FAKETIME_DONT_FAKE_MONOTONIC": "1",
                "FAKETIME_DONT_RESET": "1"}


def record(moment, number):
    return f"{moment:%d.%m.%Y%H%M}{number}"


def write_cp1254(path, text):
    with open(path, "wb") as file:
        file.write(text.encode("cp1254"))


def form_closed(d, program, title="Görev değişikliği"):
    return not any(d.is_showing(w) for w in d.top_levels(program, name=title))


def snooze(d, clock):
    with d.scenario_of("s17-snooze", "'+5 dk' on a shifted clock, and the reminder comes back"):
        folder = d.default_data_folder
        os.makedirs(folder, exist_ok=True)
        # The program's clock stands 25 s before a minute when it starts.
        real = datetime.datetime.now()
        due = (real + datetime.timedelta(minutes=2)).replace(second=0, microsecond=0)
        clock.set_now(due - datetime.timedelta(seconds=25))
        repeating_at = (due + datetime.timedelta(days=2)).replace(hour=9, minute=0)
        write_cp1254(os.path.join(folder, "zamanlar.000"),
                     record(due, SNOOZED) + "\r\n" + record(repeating_at, REPEATING) + "\r\n")
        write_cp1254(os.path.join(folder, SNOOZED), NOTE + "\r\n")
        write_cp1254(os.path.join(folder, REPEATING), REPEATING_NOTE + "\r\n")
        write_cp1254(os.path.join(folder, "zamanlar.tkr"),
                     f"{REPEATING};Her hafta;{repeating_at:%d.%m.%Y};09:00\r\n")
        d.log(f"    the program's clock reads {clock.now():%d.%m.%Y %H:%M:%S}; "
              f"the task falls due at {due:%H:%M}")
        program = d.start_program(env=clock.env())
        with d.step(f"'Notunuz var' comes up at {due:%H:%M} of the shifted clock"):
            d.tray_icon(timeout=20)
            wait_for(lambda: d.reminder_windows(program), 60, interval=0.2,
                     what="the reminder window")
            window, note = d.reminder_windows(program)[0]
            check(note == NOTE, f"the reminder shows {note!r}")
            late = (clock.now() - due).total_seconds()
            check(0 <= late <= 16, f"the reminder came {late:.1f} s into its minute")
        with d.step("'Değiştir/Ertele' opens 'Görev değişikliği' with the row of postponements"):
            d.press(window, "push button", "Değiştir/Ertele")
            form = d.top_level(program, "Görev değişikliği")
            for caption, spoken in SNOOZE_BUTTONS.items():
                button = d.find(form, "push button", spoken)
                check(d.text_of(button) in (caption, spoken),
                      f"the button {spoken!r} reads {d.text_of(button)!r}")
            d.screenshot("snooze-row")
        with d.step("'+5 dk' confirms five minutes from the current minute"):
            pressed = clock.now()
            d.press(form, "push button", SNOOZE_BUTTONS["+5 dk"])
            wait_for(lambda: form_closed(d, program), 5, what="'Görev değişikliği' to close")
            target = pressed.replace(second=0, microsecond=0) + datetime.timedelta(minutes=5)
            lines = d.read_lines(os.path.join(folder, "zamanlar.000"))
            # The press may reach the program as a new minute begins.
            later = target + datetime.timedelta(minutes=1)
            if record(later, SNOOZED) in lines:
                target = later
            check(record(target, SNOOZED) in lines,
                  f"zamanlar.000 holds {lines!r}, not {record(target, SNOOZED)!r}")
            check(not d.reminder_windows(program), "a reminder is still open")
        with d.step("five minutes later on the program's clock the reminder is back"):
            clock.set_now(target - datetime.timedelta(seconds=3))
            d.log(f"    the clock jumped to {clock.now():%H:%M:%S}")
            wait_for(lambda: d.reminder_windows(program), 30, interval=0.2,
                     what="the snoozed reminder")
            window, note = d.reminder_windows(program)[0]
            check(note == NOTE, f"the reminder shows {note!r}")
            heading = d.text_by_tooltip(window, "label", " İlgili notun tarih ve saatidir. ")
            check(heading.startswith(f"{target:%d.%m.%Y - %H:%M}"), f"its heading reads {heading!r}")
            d.screenshot("snoozed-reminder-back")
        with d.step("'Sil' ends it"):
            d.press(window, "push button", "Sil")
            wait_for(lambda: not d.reminder_windows(program), 5, what="the reminder to close")
    return program


def double_click_item(d, main, text):
    view = d.find(main, "list", "Bekleyen görevler")
    view.clearCache()
    for index in range(view.childCount):
        item = view.getChildAtIndex(index)
        if item is not None and item.name == text:
            extents = item.queryComponent().getExtents(d.atspi().DESKTOP_COORDS)
            x, y = extents.x + min(40, extents.width // 2), extents.y + extents.height // 2
            d.x(["xdotool", "mousemove", str(x), str(y), "click", "--repeat", "2",
                 "--delay", "80", "1"])
            return
    raise AssertionError(f"no entry {text!r} in List1")


def edit_repeating(d, program, clock):
    with d.scenario_of("s18-edit-repeat", "a repeating task in the list and its edit form"):
        folder = d.default_data_folder
        lines = d.read_lines(os.path.join(folder, "zamanlar.000"))
        entry_record = next(line for line in lines if line.endswith(REPEATING))
        entry = f"{entry_record[:10]} - {entry_record[10:12]}:{entry_record[12:14]}"
        with d.step("the main window lists the repeating task"):
            d.double_click_tray_icon()
            main = d.main_window(program)
            items = d.list_items(main, "Bekleyen görevler")
            check(entry + REPEAT_SPOKEN in items,
                  f"the list reads {items!r}, not {entry + REPEAT_SPOKEN!r}")
            d.screenshot("repeating-in-list")
        with d.step("a double click opens 'Görevi düzenle' with the task and its rule"):
            double_click_item(d, main, entry + REPEAT_SPOKEN)
            form = d.top_level(program, "Görev değişikliği")
            heading = d.find(form, "label", "Görevi düzenle")
            check(heading is not None, "no heading 'Görevi düzenle'")
            note = d.text_of(d.find(form, "text", "Notunuz"))
            check(note == REPEATING_NOTE, f"the edit form shows the note {note!r}")
            combo = d.find_combo(form, " Görevin ne sıklıkla yinelenmesini istediğinizi seçin. ")
            check(d.text_of(combo) == "Her hafta", f"'Tekrar' shows {d.text_of(combo)!r}")
            d.screenshot("edit-form")
        with d.step("a new hour confirmed moves the record; the rule stays beside it"):
            d.pick_combo_item(form, " Yeni saati seçebilirsiniz. ", "11")
            d.press(form, "push button", "Değişikliği Onayla")
            wait_for(lambda: form_closed(d, program), 5, what="the edit form to close")
            lines = d.read_lines(os.path.join(folder, "zamanlar.000"))
            moved = entry_record[:10] + "1100" + REPEATING
            check(moved in lines, f"zamanlar.000 holds {lines!r}, not {moved!r}")
            with open(os.path.join(folder, "zamanlar.tkr"), "rb") as file:
                side = file.read().decode("cp1254")
            want = f"{REPEATING};Her hafta;{entry_record[:10]};11:00\r\n"
            check(side == want, f"zamanlar.tkr holds {side!r}, not {want!r}")
            items = d.list_items(main, "Bekleyen görevler")
            moved_entry = f"{entry_record[:10]} - 11:00" + REPEAT_SPOKEN
            check(moved_entry in items, f"the list reads {items!r}, not {moved_entry!r}")
            d.screenshot("edited")


def scenarios(d):
    if not os.path.isfile(FAKETIME_LIBRARY):
        print("SKIP: missing libfaketime (faketime); scripts/install-deps.sh installs it")
        sys.exit(77)
    clock = ShiftedClock(d.group_dir)
    program = snooze(d, clock)
    edit_repeating(d, program, clock)
    check(program.running(), "the program ended on its own")


if __name__ == "__main__":
    sys.exit(run_group("snooze-repeat", scenarios, budget=400))

#!/usr/bin/python3
"""No reminder missed: a clock that jumps, and a reminder noticed on any desktop.

11. The program runs under a wall clock moved by the test (libfaketime with
    a time file) while its monotonic clock runs on, as across a laptop's
    sleep. The clock jumps from 14:00 over 14:30 to 15:10: the task due at
    14:30 comes up once, at the next tick, showing its own date and time,
    top-most and marked as wanting attention, with its note on the
    accessibility bus; a desktop notification (dunst) carries its date,
    time and the first line of its note, and goes when "&Sil" answers it.

Usage: e2e_never_miss.py <path of velmorici> <artefacts folder>
"""

import datetime
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import (FAKETIME_LIBRARY, NOTIFICATION_TOOLS, check, exactly,  # noqa: E402
                     run_group, wait_for)

START = datetime.datetime(2027, 2, 10, 14, 0, 20)
LABEL2 = "10.02.2027 - 14:30 Görevinin içeriği..."


def write_data(d):
    folder = d.default_data_folder
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "zamanlar.000"), "wb") as file:
        file.write(b"10.02.20271430815\r\n10.02.20271600816\r\n")
    with open(os.path.join(folder, "815"), "wb") as file:
        file.write("Doktor randevusu\r\nkimlik kartını al\r\n".encode("cp1254"))
    with open(os.path.join(folder, "816"), "wb") as file:
        file.write(b"sonra\r\n")


def clock_jump(d):
    with d.scenario_of("s11-clock-jump", "the wall clock jumps over a task's minute"):
        with d.step("a notification service and the program under a faked clock"):
            d.start_notification_service()
            write_data(d)
            program = d.start_program(env=d.faked_clock(START))
            d.tray_icon(timeout=25)
            wait_for(lambda: d.applications(program.pid), 20,
                     what="the program on the accessibility bus")
            time.sleep(1)
            check(not d.reminder_windows(program), "a reminder came up before its time")
            check(d.notifications_displayed() == 0, "a notification came up before its time")
        with d.step("the clock jumps from 14:00 to 15:10: the 14:30 task comes up once"):
            d.move_clock(70 * 60)
            reminders = wait_for(lambda: exactly(1, d.reminder_windows(program)), 25,
                                 what="the reminder of 14:30")
            window, note = reminders[0]
            check(note.startswith("Doktor randevusu"), f"the reminder shows the note {note!r}")
            labels = d.label_texts(window)
            check(LABEL2 in labels, f"the reminder shows {labels!r}, not its own time")
            d.screenshot("late-reminder")
        with d.step("it is top-most, wants attention and tells a screen reader its note"):
            x_window = d.window_by_title("Notunuz var")
            state = d.wm_state(x_window)
            check("_NET_WM_STATE_ABOVE" in state, f"the reminder is not top-most: {state}")
            check("_NET_WM_STATE_DEMANDS_ATTENTION" in state,
                  f"the reminder does not ask for attention: {state}")
            check(window.description == LABEL2 + "\nDoktor randevusu\nkimlik kartını al",
                  f"the reminder's accessible description is {window.description!r}")
        with d.step("a desktop notification carries its date, time and first note line"):
            wait_for(lambda: d.notifications_displayed() == 1, 10,
                     what="one notification to show")
            calls = d.notification_calls()
            check('"Notunuz var"' in calls, "the notification's summary is not 'Notunuz var'")
            check('"10.02.2027 - 14:30\nDoktor randevusu"' in calls,
                  "the notification does not carry the task's date, time and first line:\n"
                  + calls[-2000:])
            d.screenshot("notification")
        with d.step("the next ticks raise it no second time"):
            time.sleep(17)
            check(len(d.reminder_windows(program)) == 1, "the task came up a second time")
            lines = d.read_lines(os.path.join(d.default_data_folder, "zamanlar.000"))
            check(lines == ["10.02.20271600816"], f"the task file holds {lines!r}")
        with d.step("'&Sil' answers it and the notification goes"):
            d.press(window, "push button", "Sil")
            wait_for(lambda: not d.reminder_windows(program), 10, what="the reminder to close")
            wait_for(lambda: d.notifications_displayed() == 0, 10,
                     what="the notification to go")
            check("CloseNotification" in d.notification_calls(),
                  "the program did not withdraw its notification")
            check(program.running(), "the program ended")
            d.screenshot("answered")


if __name__ == "__main__":
    sys.exit(run_group("never-miss", clock_jump, budget=200,
                       tools=NOTIFICATION_TOOLS + [FAKETIME_LIBRARY]))

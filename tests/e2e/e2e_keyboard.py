#!/usr/bin/python3
"""Velmorıcı with the keyboard alone: xdotool keys, no clicks in any window.

12. Compose and save two tasks (Enter on the default button, Ctrl+S), delete
    one from the list (Delete, then the question answered by its key), hide
    the window with Escape.
13. Answer the reminder: reach it with the desktop's Alt+Tab, Tab through its
    buttons, reschedule it in the rescheduling window with a new time and an
    edited note, confirmed with Enter.
14. In the settings layout ("ayarla"): a new loop interval saved with Enter,
    Enter in the data folder box answered No.

Only the tray icon is clicked, to bring the main window up: a tray host of
the XEmbed kind, as this desktop has, offers no key for its icons.
The program's clock starts at 2026-12-05 14:04:35 (libfaketime), so the
task saved for 14:05 falls due within a minute.

Usage: e2e_keyboard.py <path of velmorici> <artefacts folder>
"""

import os
import re
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import check, exactly, run_group, wait_for  # noqa: E402

CLOCK = "2026-12-05 14:04:35"
NOTE_KEPT = "Dis hekimi"
NOTE_DELETED = "Silinecek not"
EDITED = " (ertelendi)"


def focused(d, window):
    """The control that has the keyboard focus inside a window, or None."""
    pyatspi = d.atspi()
    found = []

    def walk(node, depth):
        if node is None or depth > 40 or found:
            return
        try:
            if node.getState().contains(pyatspi.STATE_FOCUSED) and depth > 0:
                found.append(node)
                return
            if node.getRoleName() in ("list", "table", "combo box"):
                return
            for index in range(node.childCount):
                walk(node.getChildAtIndex(index), depth + 1)
        except Exception:
            return

    window.clearCache()
    walk(window, 0)
    return found[0] if found else None


def focus_is(d, window, role, name):
    def check_focus():
        node = focused(d, window)
        return node is not None and node.getRoleName() == role and node.name == name
    wait_for(check_focus, 5, what=f"the focus on the {role} {name!r}")


def type_text(d, text):
    d.x(["xdotool", "type", "--delay", "40", text])


def task_lines(d):
    return d.read_lines(os.path.join(d.default_data_folder, "zamanlar.000"))


def compose_and_delete(d, program):
    with d.scenario_of("s12-keyboard-compose", "compose, save and delete with keys"):
        with d.step("the window comes up with the focus in the note box"):
            d.tray_icon(timeout=20)
            d.double_click_tray_icon()
            main = d.main_window(program)
            focus_is(d, main, "text", "Notunuz")
        with d.step("a note for 14:05, Enter on the minute saves it, Enter confirms"):
            type_text(d, NOTE_KEPT)
            d.key("Tab")
            focus_is(d, main, "table", "Not tarihi")
            d.key("Tab")
            focus_is(d, main, "combo box", "Saat")
            type_text(d, "14")
            d.key("Tab")
            focus_is(d, main, "combo box", "Dakika")
            type_text(d, "05")
            d.key("Return")
            d.answer_box_by_key(program, "Return", title="Görevlere Ekle")
            wait_for(lambda: exactly(1, d.list_items(main, "Bekleyen görevler")), 5,
                     what="the task in the list")
            focus_is(d, main, "text", "Notunuz")
        with d.step("a second note for 16:30, saved with Ctrl+S"):
            type_text(d, NOTE_DELETED)
            d.key("Tab", "Tab")
            type_text(d, "16")
            d.key("Tab")
            type_text(d, "30")
            d.key("ctrl+s")
            d.answer_box_by_key(program, "Return", title="Görevlere Ekle")
            items = wait_for(lambda: exactly(2, d.list_items(main, "Bekleyen görevler")), 5,
                             what="two tasks in the list")
            check(items == ["05.12.2026 - 14:05", "05.12.2026 - 16:30"], f"the list reads {items!r}")
            d.screenshot("saved")
        with d.step("Tab to the list, the second task, Delete, Yes by its key"):
            # The calendar, the hour, the minute, "Tekrar", the two buttons.
            d.key("Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab")
            focus_is(d, main, "list", "Bekleyen görevler")
            d.key("Home", "Down")
            d.key("Delete")
            texts = d.answer_box_by_key(program, "alt+e", title="Görev Sil")
            check("05.12.2026 - 16:30 silinecek eminmisiniz?" in texts, f"the question reads {texts!r}")
            items = wait_for(lambda: exactly(1, d.list_items(main, "Bekleyen görevler")), 5,
                             what="one task left")
            check(items == ["05.12.2026 - 14:05"], f"the list reads {items!r}")
            lines = task_lines(d)
            check(len(lines) == 1 and lines[0].startswith("05.12.20261405"),
                  f"zamanlar.000 holds {lines!r}")
        with d.step("Escape hides the window"):
            d.key("Escape")
            wait_for(lambda: not d.main_window_x(), 5, what="the window to hide")
    return lines[0][14:]


def answer_reminder(d, program, number):
    with d.scenario_of("s13-keyboard-reminder", "answer and reschedule a reminder with keys"):
        with d.step("the reminder comes up without the focus; Alt+Tab reaches it"):
            reminder = wait_for(lambda: exactly(1, d.reminder_windows(program)), 60,
                                what="the reminder")[0][0]
            x_window = d.window_by_title("Notunuz var")
            check(d.active_window() != x_window, "the reminder took the focus")
            d.key("alt+Tab")
            wait_for(lambda: d.active_window() == x_window, 5, what="Alt+Tab to reach it")
            focus_is(d, reminder, "push button", "Sil")
            d.screenshot("reminder")
        with d.step("Tab, Tab to 'Değiştir/Ertele', Enter"):
            d.key("Tab")
            focus_is(d, reminder, "text", "Not")
            d.key("Tab")
            focus_is(d, reminder, "push button", "Değiştir/Ertele")
            d.key("Return")
            form = d.top_level(program, "Görev değişikliği")
        with d.step("Alt+Tab to the rescheduling window, 17:45, the note edited, Enter"):
            d.key("alt+Tab")
            focus_is(d, form, "table", "Yeni tarih")
            d.key("Tab")
            focus_is(d, form, "combo box", "Yeni saat")
            type_text(d, "17")
            d.key("Tab")
            type_text(d, "45")
            d.key("Tab")
            focus_is(d, form, "text", "Notunuz")
            d.key("ctrl+End")
            type_text(d, EDITED)
            d.screenshot("rescheduling")
            d.key("Tab")
            focus_is(d, form, "push button", "5 dakika ertele")
            # Past the other postponements to the confirmation.
            d.key("Tab", "Tab", "Tab", "Tab", "Tab")
            focus_is(d, form, "push button", "Değişikliği Onayla")
            d.key("Return")
            wait_for(lambda: not [w for w in d.top_levels(program, name="Görev değişikliği")
                                  if d.is_showing(w)], 10, what="the window to close")
        with d.step("the task is back at 17:45 with the edited note"):
            lines = task_lines(d)
            check(lines == [f"05.12.20261745{number}"], f"zamanlar.000 holds {lines!r}")
            with open(os.path.join(d.default_data_folder, number), "rb") as file:
                content = file.read()
            check(content == (NOTE_KEPT + EDITED).encode("cp1254") + b"\r\n",
                  f"the note file holds {content!r}")


def settings_by_keys(d):
    with d.scenario_of("s14-keyboard-settings", "the settings layout with keys"):
        program = d.start_program("ayarla")
        with d.step("the window comes up with the focus on the sound box"):
            d.tray_icon(timeout=20)
            d.double_click_tray_icon()
            main = d.main_window(program)
            focus_is(d, main, "check box", "Velmorırken ses ile uyar")
        with d.step("Tab to the loop interval, 1500, Enter saves"):
            d.key("Tab")
            focus_is(d, main, "text", "Döngü aralığı")
            d.key("ctrl+a")
            type_text(d, "1500")
            d.key("Return")
            wait_for(lambda: os.path.isfile(d.settings_file)
                     and d.read_settings().get("Ses Ayarı", {}).get("Frekans") == "1500",
                     5, what="Frekans=1500 in the settings file")
        with d.step("Tab to the data folder, Enter asks; Enter answers No"):
            d.key("Tab", "Tab", "Tab")
            focus_is(d, main, "text", "Veri yolu")
            d.key("Return")
            d.answer_box_by_key(program, "Return", title="Data konumu değişikliği",
                                expect_text="Data konumu değiştirildiğinde program yeniden "
                                            "başlatılmalıdır!")
            d.answer_box_by_key(program, "Return", title="Data konumu değişikliği",
                                expect_text="Değişiklikten vazgeçtiniz!")
            d.screenshot("settings")


def keyboard(d):
    program = d.start_program(clock=CLOCK)
    number = compose_and_delete(d, program)
    answer_reminder(d, program, number)
    os.kill(program.pid, signal.SIGTERM)
    program.wait_end(10)
    settings_by_keys(d)


if __name__ == "__main__":
    sys.exit(run_group("keyboard", keyboard, budget=220))

#!/usr/bin/python3
"""Every window as a screen reader hears it, through the accessibility bus.

11. The splash, the past-task notice, the main window, a message box, two
    reminders of one minute and the rescheduling window: every control has a
    Turkish name a person would say (not empty, not its object name, not a
    name made for a program), windows are windows or dialogs, the pending
    list has one item per task and no hidden ones, and each reminder is
    announced by an alert holding its date line and its note, while the
    focus stays where it was.

The program's clock starts at 2026-12-05 14:04:50 (libfaketime), so the
tasks of 14:05 fall due within seconds.

Usage: e2e_accessibility.py <path of velmorici> <artefacts folder>
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import check, exactly, run_group, wait_for  # noqa: E402

CLOCK = "2026-12-05 14:04:50"
TASKS = {"815": ("05.12.20261405815", "Diş hekimi, saat 14:05"),
         "818": ("05.12.20261405818", "Fatura öde"),
         "816": ("06.12.20261000816", "Toplantı"),
         "817": ("04.12.20260900817", "Geçmiş görev")}
NOTICE = "Eski görev(ler) bulundu!"

# The roles a person moves to or is told of: each needs a name to be heard by.
CONTROL_ROLES = {"push button", "toggle button", "check box", "radio button", "text", "entry",
                 "password text", "combo box", "list", "list box", "table", "tree",
                 "spin button", "slider", "link", "image", "alert", "menu item", "calendar",
                 "page tab"}
WINDOW_ROLES = {"frame", "dialog", "alert"}
TURKISH_LETTERS = set("abcçdefgğhıijklmnoöprsştuüvyzâîû" "ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZÂÎÛ")
PROGRAM_NAME = re.compile(r"[A-Za-z][0-9]|_|[a-z][A-Z]")
RECORD = re.compile(r"\d{2}\.\d{2}\.\d{4}\d{5,}")


def object_names():
    """Every window and control name of the program (docs/names.md)."""
    table = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs",
                         "names.md")
    names = set()
    with open(table, encoding="utf-8") as file:
        for line in file:
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) >= 3 and cells[1] and cells[1] not in ("Name", "---"):
                names.add(cells[1])
    return names


NAMES = object_names()


def heard_wrong(name):
    """Why a name is not one a person would say, or None."""
    if not name or not name.strip():
        return "no name"
    if name in NAMES or name.startswith("qt_"):
        return "its object name"
    if any(c.isalpha() and c not in TURKISH_LETTERS for c in name):
        return "not Turkish text"
    if not any(c.isalpha() for c in name):
        return "no word in it"
    if PROGRAM_NAME.search(name):
        return "a name made for a program"
    return None


def audit(d, window, title):
    """The faults a screen reader user meets in a window, as texts."""
    faults = []
    role = window.getRoleName()
    if role not in WINDOW_ROLES:
        faults.append(f"{title}: the window reports the role {role!r}")
    if not window.name:
        faults.append(f"{title}: the window has no name")

    def walk(node, path, depth):
        if node is None or depth > 40:
            return
        try:
            node_role = node.getRoleName()
            name = node.name
            count = node.childCount
        except Exception:
            return
        here = f"{path}/{node_role}"
        if depth > 0 and node_role in CONTROL_ROLES:
            why = heard_wrong(name)
            if why:
                faults.append(f"{title}: {here} is heard as {name!r} ({why})")
        if node_role in ("list", "table", "calendar"):
            if node_role == "list" and d.is_showing(node):
                items = [node.getChildAtIndex(i) for i in range(count)]
                hidden = [i.name for i in items if i is not None and not d.is_showing(i)]
                raw = [i.name for i in items if i is not None and RECORD.fullmatch(i.name or "")]
                if hidden or raw:
                    faults.append(f"{title}: the list {name!r} reports hidden items "
                                  f"{(hidden + raw)[:4]!r}")
            return
        for index in range(count):
            try:
                walk(node.getChildAtIndex(index), here, depth + 1)
            except Exception:
                continue

    window.clearCache()
    walk(window, "", 0)
    return faults


def write_tasks(d):
    folder = d.default_data_folder
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "zamanlar.000"), "wb") as file:
        for record, _ in TASKS.values():
            file.write(record.encode("cp1254") + b"\r\n")
    for number, (_, note) in TASKS.items():
        with open(os.path.join(folder, number), "wb") as file:
            file.write(note.encode("cp1254") + b"\r\n")


class AlertListener:
    """Hears the alerts the program shows, as a screen reader does."""

    def __init__(self, d):
        from gi.repository import GLib
        self.context = GLib.MainContext.default()
        self.heard = []
        self.pyatspi = d.atspi()
        self.pyatspi.Registry.registerEventListener(self._event,
                                                    "object:state-changed:showing")

    def _event(self, event):
        try:
            if event.detail1 == 1 and event.source.getRoleName() == "alert":
                self.heard.append(event.source.name)
        except Exception:
            pass

    def pump(self):
        while self.context.pending():
            self.context.iteration(False)
        return self.heard

    def close(self):
        self.pyatspi.Registry.deregisterEventListener(self._event, "object:state-changed:showing")


def accessibility(d):
    faults = []
    write_tasks(d)
    with d.scenario_of("s11-accessibility", "every window as a screen reader hears it"):
        listener = AlertListener(d)
        program = d.start_program(clock=CLOCK)
        with d.step("the splash"):
            splash = d.top_level(program, "Velmorıcı", role=WINDOW_ROLES | {"filler"}, timeout=10)
            faults += audit(d, splash, "splash")
        with d.step("the past-task notice, announced"):
            notice = d.top_level(program, NOTICE, role=None, timeout=20)
            faults += audit(d, notice, "notice")
            wait_for(lambda: any(h.startswith(NOTICE) for h in listener.pump()), 10,
                     what="the notice to be announced")
            d.screenshot("notice")
        with d.step("the main window"):
            d.tray_icon(timeout=20)
            d.double_click_tray_icon()
            main = d.main_window(program)
            faults += audit(d, main, "main window")
            items = d.list_items(main, "Bekleyen görevler")
            check(len(items) == len(TASKS) or len(items) == len(TASKS) - 2,
                  f"the list reads {items!r}")
            d.screenshot("main")
        with d.step("a message box"):
            d.press(main, "push button", "Sil")
            box = wait_for(lambda: [w for w in d.top_levels(program, role=("alert", "dialog"))
                                    if d.is_showing(w) and w.name == "Uyarı"], 10,
                           what="the warning box")[0]
            faults += audit(d, box, "message box")
            d.answer_box(program, "Tamam", title="Uyarı")
        with d.step("two reminders of one minute, each announced, the focus kept"):
            active_before = d.active_window()
            reminders = wait_for(lambda: exactly(2, d.reminder_windows(program)), 40,
                                 what="two reminders")
            for window, note in reminders:
                faults += audit(d, window, f"reminder {note!r}")
                alerts = [a.name for a in d.find_all(window, "alert")]
                check(any("05.12.2026 - 14:05 Görevinin içeriği..." in a and note in a
                          for a in alerts), f"the reminder's alert reads {alerts!r}")
            wanted = {TASKS["815"][1], TASKS["818"][1]}
            wait_for(lambda: all(any(n in h for h in listener.pump()) for n in wanted), 10,
                     what="both reminders to be announced")
            check(d.active_window() == active_before,
                  "a reminder took the focus from the window in use")
            d.screenshot("reminders")
        with d.step("the rescheduling window"):
            d.press(reminders[0][0], "push button", "Değiştir/Ertele")
            form = d.top_level(program, "Görev değişikliği")
            faults += audit(d, form, "rescheduling")
            d.screenshot("rescheduling")
        listener.close()
        with d.step("no control is heard by a wrong name"):
            for fault in faults:
                d.log("    " + fault)
            check(not faults, f"{len(faults)} faults, the first: {faults[:3]!r}")


if __name__ == "__main__":
    sys.exit(run_group("accessibility", accessibility, budget=200))

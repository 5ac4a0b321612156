#!/usr/bin/python3
"""Every window wholly on the screen, at the desktop's scale.

15. On a screen of the given size and at the given QT_SCALE_FACTOR: the
    splash, the past-task notice, the main window, two reminders of one
    minute and the rescheduling window each lie wholly on the screen; the
    main window comes back where the user moved it; the reminders of one
    minute cascade. Screenshots of each are kept.

The program's clock starts at 2026-12-05 14:04:58 (libfaketime).

Usage: e2e_screens.py <path of velmorici> <artefacts folder> <WxH> <scale>
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import check, exactly, run_group, wait_for  # noqa: E402

CLOCK = "2026-12-05 14:04:58"
TASKS = {"815": ("05.12.20261405815", "Diş hekimi"),
         "818": ("05.12.20261405818", "Fatura öde"),
         "817": ("04.12.20260900817", "Geçmiş görev")}


def write_tasks(d):
    folder = d.default_data_folder
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "zamanlar.000"), "wb") as file:
        for record, _ in TASKS.values():
            file.write(record.encode("cp1254") + b"\r\n")
    for number, (_, note) in TASKS.items():
        with open(os.path.join(folder, number), "wb") as file:
            file.write(note.encode("cp1254") + b"\r\n")


def frame_of(d, window):
    """The window with its frame, as (x, y, width, height) on the screen."""
    geometry = d.window_geometry(window)
    text = d.x(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], check_rc=False)
    left = right = top = bottom = 0
    if "=" in text:
        left, right, top, bottom = (int(v) for v in text.split("=", 1)[1].split(","))
    return (geometry["X"] - left, geometry["Y"] - top, geometry["WIDTH"] + left + right,
            geometry["HEIGHT"] + top + bottom)


def on_screen(d, window, what, width, height):
    x, y, w, h = frame_of(d, window)
    d.log(f"    {what}: {w}x{h} at {x},{y}")
    check(x >= 0 and y >= 0 and x + w <= width and y + h <= height,
          f"{what} ({w}x{h} at {x},{y}) is not wholly on the {width}x{height} screen")
    return x, y, w, h


def screens(d, size, scale):
    width, height = (int(v) for v in size.split("x"))
    write_tasks(d)
    with d.scenario_of(f"s15-screens-{size}-scale{scale}", f"{size} at scale {scale}"):
        program = d.start_program(clock=CLOCK, scale=scale)
        with d.step("the splash"):
            splash = wait_for(lambda: d.windows(title="^Velmorıcı$"), 15, interval=0.05,
                              what="the splash")[0]
            on_screen(d, splash, "the splash", width, height)
            d.screenshot("splash")
        with d.step("the past-task notice"):
            notice = d.window_by_title("Eski görev\\(ler\\) bulundu!", timeout=20)
            wait_for(lambda: d.window_geometry(notice)["WIDTH"] > 1, 5, what="the notice")
            on_screen(d, notice, "the notice", width, height)
            d.screenshot("notice")
            d.press(d.top_level(program, "Eski görev(ler) bulundu!"), "push button", "Tamam")
        with d.step("the main window"):
            d.tray_icon(timeout=20)
            d.double_click_tray_icon()
            main = d.main_window(program)
            window = wait_for(lambda: d.main_window_x(), 10, what="the main window")[0]
            on_screen(d, window, "the main window", width, height)
            check(d.find(main, "push button", "Kutuları temizle ve saklan"),
                  "the hide button is missing")
            d.screenshot("main-window")
        with d.step("moved, hidden with Escape, shown again: where it was left"):
            x, y, w, h = frame_of(d, window)
            target = (max(0, (width - w) // 3), max(0, (height - h) // 2))
            d.x(["xdotool", "windowmove", str(window), str(target[0]), str(target[1])])
            wait_for(lambda: frame_of(d, window)[:2] != (x, y) or (x, y) == target, 5,
                     what="the window to move")
            moved = frame_of(d, window)
            d.activate(window)
            d.key("Escape")
            wait_for(lambda: not d.main_window_x(), 5, what="the window to hide")
            d.double_click_tray_icon()
            window = wait_for(lambda: d.main_window_x(), 10, what="the main window again")[0]
            # The program places it in its own pixels: at scale 2 a frame at an odd
            # screen pixel comes back one pixel beside it.
            slack = int(float(scale)) - 1

            def back():
                now = frame_of(d, window)
                return all(abs(a - b) <= slack for a, b in zip(now, moved))
            wait_for(back, 5,
                     what=f"the window back at {moved[:2]} (it is at {frame_of(d, window)[:2]})")
        with d.step("two reminders of one minute cascade, on the screen"):
            reminders = wait_for(lambda: exactly(2, d.windows(title="^Notunuz var$")), 40,
                                 what="two reminders")
            frames = [on_screen(d, r, f"reminder {i + 1}", width, height)
                      for i, r in enumerate(reminders)]
            check(frames[0][:2] != frames[1][:2], f"the reminders lie on one another: {frames!r}")
            d.screenshot("reminders")
        with d.step("the rescheduling window"):
            reminder = wait_for(lambda: exactly(2, d.reminder_windows(program)), 10,
                                what="the reminders on the bus")[0][0]
            d.press(reminder, "push button", "Değiştir/Ertele")
            d.top_level(program, "Görev değişikliği")
            form = wait_for(lambda: [w for w in d.windows(classname="^velmorici$")
                                     if d.window_name(w) == "Görev değişikliği"], 10,
                            what="the rescheduling window on the display")[0]
            on_screen(d, form, "the rescheduling window", width, height)
            d.screenshot("rescheduling")


def main():
    size, scale = sys.argv[3], sys.argv[4]
    del sys.argv[3:]
    return run_group(f"screens-{size}-scale{scale}", lambda d: screens(d, size, scale),
                     budget=200, size=size)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""A desktop without any tray host.

10. The main window is not hidden, since a hidden window with no icon could
    never come back; the close box and "Kutuları temizle ve saklan" minimise
    it instead of hiding it, and starting the program again brings it
    back after the message of the second copy. A tray host that starts later gets the icon,
    and from then on closing hides the window into it.

Usage: e2e_no_tray.py <path of velmorici> <artefacts folder>
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import check, run_group, wait_for  # noqa: E402


def window_state(d, window):
    """'iconic', 'normal' or 'withdrawn', as the window manager keeps it."""
    text = d.x(["xprop", "-id", str(window), "WM_STATE"], check_rc=False)
    if "Iconic" in text:
        return "iconic"
    if "Normal" in text:
        return "normal"
    return "withdrawn"


def no_tray(d):
    with d.scenario_of("s10-no-tray-host", "a start on a display without a tray host"):
        program = d.start_program()
        with d.step("after the splash the main window is not hidden"):
            wait_for(lambda: d.main_window_x(visible=False), 20, what="the main window to exist")
            window = d.main_window_x(visible=False)[0]
            # Shown, or minimised where it can be found: never withdrawn.
            state = wait_for(lambda: window_state(d, window) != "withdrawn" and window_state(
                d, window), 15, what="the main window to be shown or minimised")
            d.log(f"    the main window starts {state}")
            check(program.running(), "the program ended")
            check(not d.tray_icon_present(), "a tray icon shows without a tray host")
            d.screenshot("after-start")
        with d.step("the window can be brought to the front as any window"):
            d.activate(window)
            wait_for(lambda: window_state(d, window) == "normal" and d.main_window_x(), 5,
                     what="the main window to show")
            main = d.main_window(program)
            caption = d.count_caption(main)
            check(caption == "Görev kaydı yapılmadı.", f"the count caption reads {caption!r}")
            d.screenshot("shown")
        with d.step("the close box minimises it"):
            d.close_with_close_box(window)
            wait_for(lambda: window_state(d, window) == "iconic", 5,
                     what="the main window to be minimised")
            check(program.running(), "the close box ended the program")
        with d.step("'Kutuları temizle ve saklan' minimises it"):
            d.activate(window)
            wait_for(lambda: window_state(d, window) == "normal", 5, what="the main window to show")
            main = d.main_window(program)
            d.press(main, "push button", "Kutuları temizle ve saklan")
            wait_for(lambda: window_state(d, window) == "iconic", 5,
                     what="the main window to be minimised")
        with d.step("starting the program again brings the window back"):
            second = d.start_program()
            d.answer_box(second, "Tamam", expect_text="Velmorıcı programı zaten çalışıyor!",
                         title="Velmorıcı", timeout=25)
            second.check_ended_normally(10)
            wait_for(lambda: window_state(d, window) == "normal" and d.main_window_x(), 10,
                     what="the running copy to show its main window")
            d.main_window(program)
            check(program.running(), "the first copy ended")
            d.screenshot("back-after-second-start")
            d.close_with_close_box(window)
            wait_for(lambda: window_state(d, window) == "iconic", 5,
                     what="the main window to be minimised again")
        with d.step("a tray host started later gets the icon"):
            d.start_helper("trayer", ["trayer", "--edge", "top", "--align", "right",
                                      "--widthtype", "request", "--height", "24",
                                      "--SetDockType", "true", "--transparent", "false",
                                      "--tint", "0x4060a0"])
            d.tray_icon(timeout=15)
        with d.step("from then on the close box hides the window into the tray"):
            d.activate(window)
            wait_for(lambda: window_state(d, window) == "normal", 5, what="the main window to show")
            d.close_with_close_box(window)
            wait_for(lambda: window_state(d, window) == "withdrawn" and not d.main_window_x(), 5,
                     what="the main window to hide")
            time.sleep(0.5)
            check(d.tray_icon_present(), "the tray icon went")
            d.double_click_tray_icon()
            d.main_window(program)
            d.screenshot("back-from-tray")


if __name__ == "__main__":
    sys.exit(run_group("no-tray", no_tray, tray=False, budget=200))

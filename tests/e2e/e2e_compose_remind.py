#!/usr/bin/python3
"""A user's first day with Velmorıcı, in one program run.

1. First start with nothing stored: the splash, then only the tray icon; the
   data folder and the marker file are created.
2. A double click on the tray icon brings the main window.
3. Two notes are composed and saved for the same coming minute.
4. The window is closed to the tray; at the due minute the reminders come up
   on top without taking the focus, with the rising tones.
5. One reminder is moved to a new hour with an edited note (Alt+F4 on the
   rescheduling window asks first, and "Hayır" keeps it), the other deleted.

Usage: e2e_compose_remind.py <path of velmorici> <artefacts folder>
"""

import datetime
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import (avoid_midnight, check, exactly, next_free_minute, read_samples,  # noqa: E402
                     run_group, tones_of, wait_for, TONE_SAMPLES)

NOTE_MOVED = "Toplantı: şube müdürüyle görüş, İzmir çağrısı"
NOTE_DELETED = "Çiçekleri sula ğüşıöç"
EDITED_SUFFIX = " (ertelendi)"
SWEEP = [0, 100, 200, 300, 400, 500, 600, 700]  # the default loop interval 750


def first_start(d):
    with d.scenario_of("s01-first-start", "first start with nothing stored"):
        program = d.start_program()
        with d.step("the splash shows"):
            shown_at = None
            splash = wait_for(lambda: d.windows(title="^Velmorıcı$"), 15, interval=0.05,
                              what="the splash window")[0]
            shown_at = time.monotonic()
            d.screenshot("splash")
            check(not d.tray_icon_present(), "the tray icon came before the splash went")
            check("_NET_WM_STATE_ABOVE" in d.wm_state(splash),
                  f"the splash is not kept above other windows: {d.wm_state(splash).strip()}")
        with d.step("the splash goes after about three seconds"):
            wait_for(lambda: splash not in d.windows(title="^Velmorıcı$"), 15, interval=0.05,
                     what="the splash to close")
            shown_for = time.monotonic() - shown_at
            d.log(f"    the splash was up for {shown_for:.2f} s")
            check(2.5 <= shown_for <= 6.0, f"the splash was up for {shown_for:.2f} s, not about 3 s")
        with d.step("the tray icon is there and no main window shows"):
            d.tray_icon()
            time.sleep(1.0)  # a window shown by mistake would be mapped by now
            check(not d.main_window_x(), "a main window is visible after the start")
            check(program.running(), "the program ended")
            d.screenshot("tray-only")
        with d.step("the data folder holds zamanlar.000 and zamanlar.sil"):
            folder = d.default_data_folder
            for name in ("zamanlar.000", "zamanlar.sil"):
                path = os.path.join(folder, name)
                check(os.path.isfile(path), f"{path} is missing")
                check(os.path.getsize(path) == 0, f"{path} is not empty")
        with d.step("the marker file lies beside the executable"):
            check(os.path.isfile(d.marker_file), f"{d.marker_file} is missing")
            with open(d.marker_file, "rb") as marker:
                content = marker.read()
            check(content == b"otomatik=0\r\n", f"the marker file holds {content!r}")
    return program


def window_from_tray(d, program):
    with d.scenario_of("s02-tray-double-click", "double click on the tray icon"):
        with d.step("double click on the tray icon"):
            d.double_click_tray_icon()
            main = d.main_window(program)
            check(d.main_window_x(), "the main window is not mapped on the display")
        with d.step("the count caption reads 'Görev kaydı yapılmadı.'"):
            caption = d.count_caption(main)
            check(caption == "Görev kaydı yapılmadı.", f"the count caption reads {caption!r}")
            d.screenshot("main-window")
    return main


def save_note(d, program, main, note, hour, minute):
    rich = d.find(main, "text", "Notunuz")
    d.set_text(rich, note)
    wait_for(lambda: d.text_of(rich) == note, 5, what="the note box to hold the note")
    d.pick_combo_item(main, " Saati buradan seçebilirsiniz. ", hour)
    d.pick_combo_item(main, " Dakikayı buradan seçebilirsiniz. ", minute)
    d.press(main, "push button", "Notu kaydet")
    texts, _ = d.answer_box(program, "Tamam", title="Görevlere Ekle")
    check("Emin misiniz ?" in texts, f"the confirmation reads {texts!r}")
    wait_for(lambda: d.text_of(d.find(main, "text", "Notunuz")) == "", 5,
             what="the note box to be emptied by the save")


def compose(d, program, main):
    with d.scenario_of("s03-compose-save", "compose and save a task for the next minute"):
        avoid_midnight(d.log)
        due = next_free_minute(lead_seconds=20)
        date, hour, minute = due.strftime("%d.%m.%Y"), due.strftime("%H"), due.strftime("%M")
        d.log(f"    the tasks fall due at {date} {hour}:{minute}")
        entry = f"{date} - {hour}:{minute}"
        folder = d.default_data_folder
        numbers = {}
        for note in (NOTE_MOVED, NOTE_DELETED):
            with d.step(f"write {note!r}, pick {hour}:{minute}, 'Notu kaydet', confirm"):
                before = set(d.read_lines(os.path.join(folder, "zamanlar.000")))
                save_note(d, program, main, note, hour, minute)
            with d.step("zamanlar.000 and the note file hold the task"):
                lines = d.read_lines(os.path.join(folder, "zamanlar.000"))
                new = [line for line in lines if line not in before]
                check(len(new) == 1, f"zamanlar.000 gained {new!r}")
                match = re.fullmatch(re.escape(date + hour + minute) + r"(\d{1,8})", new[0])
                check(match, f"the new record {new[0]!r} is not {date}{hour}{minute}<number>")
                number = match.group(1)
                with open(os.path.join(folder, number), "rb") as file:
                    content = file.read()
                check(content == note.encode("cp1254") + b"\r\n",
                      f"the note file {number} holds {content!r}")
                numbers[note] = number
        with d.step("both were saved before their minute began"):
            check(datetime.datetime.now() < due, "composing took too long: the minute has begun")
        with d.step("the list shows both tasks and the caption counts them"):
            items = wait_for(lambda: exactly(2, d.list_items(main, "Bekleyen görevler")), 5,
                             what="two entries in the list")
            check(items == [entry, entry], f"the list shows {items!r}, not twice {entry!r}")
            caption = d.count_caption(main)
            check(caption == "2 görev kayıtlı.", f"the count caption reads {caption!r}")
            d.screenshot("saved")
    return due, numbers


def remind(d, program, main, due, numbers):
    with d.scenario_of("s04-reminder", "the reminder at the due minute"):
        folder = d.default_data_folder
        with d.step("close the main window with its close box"):
            window = d.main_window_x()[0]
            d.close_with_close_box(window)
            wait_for(lambda: not d.main_window_x(), 5, what="the main window to hide")
            check(d.tray_icon_present(), "the tray icon went with the window")
            check(program.running(), "the program ended")
        with d.step("the user works in a window of another program"):
            d.start_helper("user-window", ["xmessage", "-name", "velmorici-e2e-user",
                                               "-geometry", "360x90+30+560",
                                               "Kullanicinin kendi penceresi"])
            user_window = wait_for(lambda: d.windows(classname="^velmorici-e2e-user$"), 10,
                                   what="the user's window")[0]
            d.activate(user_window)
            wait_for(lambda: d.active_window() == user_window, 5, what="the user's window to be active")
            check(not d.capture_files(), "tones were played before any reminder")
        with d.step(f"'Notunuz var' comes up within 15 s of {due:%H:%M}"):
            time.sleep(max(0.0, (due - datetime.datetime.now()).total_seconds() - 1))
            wait_for(lambda: d.windows(title="^Notunuz var$"), 90, interval=0.1,
                     what="the reminder window")
            late = (datetime.datetime.now() - due).total_seconds()
            d.log(f"    the first reminder came {late:.1f} s into the minute")
            check(-0.5 <= late <= 16.0, f"the reminder came {late:.1f} s after the minute began")
        with d.step("the second reminder of the same minute follows at the next tick"):
            windows = wait_for(lambda: exactly(2, d.windows(title="^Notunuz var$")), 20,
                               interval=0.2, what="a second reminder window")
            late = (datetime.datetime.now() - due).total_seconds()
            d.log(f"    the second reminder came {late:.1f} s into the minute")
            check(late < 60, "the second reminder came after its minute")
        with d.step("both are top-most and neither took the focus"):
            for window in windows:
                state = d.wm_state(window)
                check("_NET_WM_STATE_ABOVE" in state, f"reminder {window} is not above others: {state.strip()}")
            active = d.active_window()
            check(active == user_window,
                  f"the active window is {active}, not the user's window {user_window}")
            check(d.focused_window() not in windows, "a reminder window holds the input focus")
        with d.step("each window shows its note and its moment"):
            reminders = wait_for(lambda: exactly(2, d.reminder_windows(program)), 10,
                                 what="both reminders on the accessibility bus")
            notes = sorted(note for _, note in reminders)
            check(notes == sorted([NOTE_MOVED, NOTE_DELETED]), f"the reminders show {notes!r}")
            heading = f"{due:%d.%m.%Y} - {due:%H}:{due:%M} Görevinin içeriği..."
            for window, _ in reminders:
                shown = d.text_by_tooltip(window, "label", " İlgili notun tarih ve saatidir. ")
                check(shown == heading, f"a reminder's heading reads {shown!r}, not {heading!r}")
            d.screenshot("reminders")
        with d.step("the tasks have left zamanlar.000, their notes stay"):
            lines = d.read_lines(os.path.join(folder, "zamanlar.000"))
            check(lines == [], f"zamanlar.000 still holds {lines!r}")
            for number in numbers.values():
                check(os.path.isfile(os.path.join(folder, number)), f"note file {number} is gone")
        with d.step("the captured tones are 0, 100 ... 700 Hz, 50 ms each, once per reminder"):
            expected = len(SWEEP) * TONE_SAMPLES
            wait_for(lambda: exactly(2, [f for f in d.capture_files()
                                         if os.path.getsize(f) >= 2 * expected]),
                     10, what="two whole sweeps in the capture")
            time.sleep(0.5)  # nothing more may follow
            for path in d.capture_files():
                samples = read_samples(path)
                check(len(samples) == expected,
                      f"{os.path.basename(path)} holds {len(samples)} samples, not {expected}")
                tones = tones_of(samples)
                described = ", ".join(f"{f:.0f} Hz" for f, _, _ in tones)
                d.log(f"    {os.path.basename(path)}: {described}")
                for (frequency, peak, _), want in zip(tones, SWEEP):
                    if want == 0:
                        check(peak == 0, f"the first 50 ms are not silent in {path}: {described}")
                    else:
                        check(abs(frequency - want) <= want * 0.02 and peak > 1000,
                              f"a tone of {want} Hz reads {frequency:.1f} Hz (peak {peak}) in "
                              f"{path}: {described}")


def reschedule_and_delete(d, program, numbers):
    with d.scenario_of("s05-reschedule-delete", "'&Değiştir/Ertele' and '&Sil'"):
        folder = d.default_data_folder
        moved = numbers[NOTE_MOVED]
        deleted = numbers[NOTE_DELETED]
        with d.step("'Değiştir/Ertele' on the first reminder opens 'Görev değişikliği'"):
            window = next(w for w, note in d.reminder_windows(program) if note == NOTE_MOVED)
            d.press(window, "push button", "Değiştir/Ertele")
            form = d.top_level(program, "Görev değişikliği")
            wait_for(lambda: [n for _, n in d.reminder_windows(program)] == [NOTE_DELETED], 5,
                     what="the reminder window to close")
            shown = d.text_by_tooltip(form, "label", " İlgili notun görev numarası. Velmorıcı "
                                                     "notlarınızı görev numaraları ile takip eder. ")
            check(shown == moved, f"'Görev değişikliği' shows task number {shown!r}, not {moved}")
        with d.step("Alt+F4 on 'Görev değişikliği' asks first; 'Hayır' keeps it open"):
            d.close_with_close_box(d.window_by_title("G.*rev de.*", timeout=10))
            texts, _ = d.answer_box(program, "Hayır", title="Görev değişikliği", timeout=10)
            check(any("Not : Tamamlanmayan işlem silinecektir." in t for t in texts),
                  f"the box reads {texts!r}")
            time.sleep(0.3)
            check(d.is_showing(form), "'Görev değişikliği' closed")
        with d.step("a new hour and an edited note, '&Değişikliği Onayla'"):
            combo = d.find_combo(form, " Yeni saati seçebilirsiniz. ")
            # A moment before the current minute would get the past
            # question: in the day's last hour the task moves to 23:59.
            hour_now = int(d.text_of(combo))
            new_hour = f"{min(hour_now + 1, 23):02d}"
            d.pick_combo_item(form, " Yeni saati seçebilirsiniz. ", new_hour)
            if hour_now == 23:
                d.pick_combo_item(form, " Yeni dakikayı seçebilirsiniz. ", "59")
            rich = d.find(form, "text", "Notunuz")
            edited = d.text_of(rich) + EDITED_SUFFIX
            check(d.text_of(rich) == NOTE_MOVED, f"the note box holds {d.text_of(rich)!r}")
            d.set_text(rich, edited)
            new_date = d.text_by_tooltip(form, "label", " Seçtiğiniz yeni not tarihi. ")
            new_time = d.text_by_tooltip(form, "label", " Seçtiğiniz yeni not saati ve dakikası. ")
            check(new_time.startswith(new_hour), f"the new time reads {new_time!r}")
            d.screenshot("change")
            d.press(form, "push button", "Değişikliği Onayla")
            wait_for(lambda: not d.top_levels(program, name="Görev değişikliği") or not any(
                d.is_showing(w) for w in d.top_levels(program, name="Görev değişikliği")), 5,
                what="'Görev değişikliği' to close")
        with d.step("the record is back under the same task number with the edited note"):
            lines = d.read_lines(os.path.join(folder, "zamanlar.000"))
            check(lines == [new_date + new_time + moved],
                  f"zamanlar.000 holds {lines!r}, not {[new_date + new_time + moved]!r}")
            with open(os.path.join(folder, moved), "rb") as file:
                content = file.read()
            check(content == edited.encode("cp1254") + b"\r\n", f"the note file holds {content!r}")
        with d.step("'Sil' on the second reminder deletes its note file"):
            window = next(w for w, note in d.reminder_windows(program) if note == NOTE_DELETED)
            d.press(window, "push button", "Sil")
            wait_for(lambda: not d.reminder_windows(program), 5, what="the reminder to close")
            check(not os.path.exists(os.path.join(folder, deleted)),
                  f"the note file {deleted} is still there")
            check(os.path.isfile(os.path.join(folder, moved)), "the moved task's note went too")
        with d.step("the main window's caption reads '1 Görev bekliyor'"):
            d.double_click_tray_icon()
            main = d.main_window(program)
            caption = d.count_caption(main)
            check(caption == "1 Görev bekliyor", f"the count caption reads {caption!r}")
            items = d.list_items(main, "Bekleyen görevler")
            entry = f"{new_date} - {new_time[:2]}:{new_time[2:]}"
            check(len(items) == 1 and items[0].startswith(entry),
                  f"the list shows {items!r}, not {entry!r}")
            d.screenshot("after-delete")


def scenarios(d):
    program = first_start(d)
    main = window_from_tray(d, program)
    due, numbers = compose(d, program, main)
    remind(d, program, main, due, numbers)
    reschedule_and_delete(d, program, numbers)
    check(program.running(), "the program ended on its own")


if __name__ == "__main__":
    sys.exit(run_group("compose-remind", scenarios, budget=540))

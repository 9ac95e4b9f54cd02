"""End-to-end: on each of the six rule tabs the real program previews a
rename of the three files of its start-up folder, applies it and undoes it.
The grid, the status bar, the buttons and the folder on disk are checked
after every step; "Reset" then clears the tab before the next one."""

import argparse
import datetime
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import torvane_at as at

SETTINGS = """[Settings]
MinNumVal=0
MaxNumVal=9
MinAlphVal=a
MaxAlphVal=z
[General]
StartupFolder={files}
ApplyInSubFolder=N
"""

# Distinct sizes tell on disk which file took which name.
FILES = {"notes.txt": 10, "photo-1.jpg": 20, "photo-2.jpg": 30}
ORIGINAL = ["notes.txt", "photo-1.jpg", "photo-2.jpg"]

# The program runs in the C locale: English month abbreviations.
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]

RENAMED_ALL = "3 file(s) renamed successfully."


class MainWindow:
    def __init__(self, program):
        self.program = program
        self.window = program.window("frame", "Torvane", timeout=30)
        at.wait_for("the splash to close",
                    lambda: not [w for w in program.showing_windows() if w.getRoleName() == "dialog"],
                    timeout=10)
        self.grid = at.Table(at.find(self.window, "table", "Files"))
        self.message = at.status_panel(self.window, "Message")
        self.buttons = {name: at.find(self.window, "push button", name)
                        for name in ("Preview", "Apply", "Undo", "Reset")}

    def control(self, role_name, name):
        return at.find_showing(self.window, role_name, name)

    def labelled(self, role_name, label):
        return at.find_labelled(self.window, role_name, label)

    def select_tab(self, caption, probe_role, probe_name):
        """Brings a tab to the front; one of its controls showing tells that
        it is there."""
        self.program.check_no_dialog()
        at.press(at.find(self.window, "page tab", caption))
        at.find_showing(self.window, probe_role, probe_name)

    def press(self, button):
        self.program.check_no_dialog()
        at.press_when_enabled(self.buttons[button])

    def wait_message(self, expected, timeout=10.0):
        try:
            at.wait_for(f"the Message panel to read '{expected}'",
                        lambda: self.message.name == expected, timeout)
        except at.TestFailure as failure:
            raise at.TestFailure(f"{failure}; it reads '{self.message.name}'") from None

    def check_buttons(self, apply_enabled, undo_enabled, step):
        states = (at.is_enabled(self.buttons["Apply"]), at.is_enabled(self.buttons["Undo"]))
        at.check(states == (apply_enabled, undo_enabled),
                 f"after {step}: Apply/Undo enabled {states}, expected {(apply_enabled, undo_enabled)}")


def folder_contents(program):
    """Name and size of every file in the start-up folder."""
    return {name: os.path.getsize(os.path.join(program.files_dir, name))
            for name in os.listdir(program.files_dir)}


def check_disk(program, names, step):
    """The folder holds exactly the given names, each with the size of the
    original file at the same position."""
    expected = {name: FILES[original] for name, original in zip(names, ORIGINAL)}
    found = folder_contents(program)
    at.check(found == expected, f"after {step} the folder holds {found}, expected {expected}")


def rename_on_tab(main, tab, expected, set_inputs, check_reset):
    at.log(f"--- {tab}")
    set_inputs()

    main.press("Preview")
    main.grid.wait_column("New File Name", expected, program=main.program)
    main.wait_message("Done.")
    at.check(main.grid.column("File Name") == ORIGINAL,
             f"{tab}: Preview changed the File Name column:\n{main.grid.describe()}")
    check_disk(main.program, ORIGINAL, f"{tab} Preview")
    main.check_buttons(True, False, f"{tab} Preview")
    at.log(f"preview: {expected}")

    main.press("Apply")
    main.grid.wait_column("New File Name", ["Rename File (OK)"] * 3, program=main.program)
    main.wait_message(RENAMED_ALL)
    at.check(main.grid.column("File Name") == expected,
             f"{tab}: after Apply the File Name column is not the new names:\n{main.grid.describe()}")
    check_disk(main.program, expected, f"{tab} Apply")
    main.check_buttons(False, True, f"{tab} Apply")
    at.log("applied")

    main.press("Undo")
    main.grid.wait_column("New File Name", ["Undo (OK)"] * 3, program=main.program)
    main.wait_message(RENAMED_ALL)
    at.check(main.grid.column("File Name") == ORIGINAL,
             f"{tab}: after Undo the File Name column is not the old names:\n{main.grid.describe()}")
    check_disk(main.program, ORIGINAL, f"{tab} Undo")
    main.check_buttons(False, False, f"{tab} Undo")
    at.check(main.grid.checked("") == [True] * 3,
             f"{tab}: the check marks changed:\n{main.grid.describe()}")
    at.log("undone")

    main.press("Reset")
    at.wait_for(f"the {tab} tab to be reset", check_reset, timeout=10)


def box_reads(box, text):
    return at.text_of(box) == text


def alpha_numeric(main):
    main.select_tab("AlphaNumeric", "text", "Padding Mask")
    start = main.control("text", "Start With")
    padding = main.control("text", "Padding Mask")
    after = main.control("check box", "Insert After")

    def set_inputs():
        at.set_checked(main.control("radio button", "Numeric"), True)
        at.set_text(start, "7")
        at.set_text(padding, "00")
        at.set_checked(after, True)

    def reset():
        return box_reads(start, "0") and box_reads(padding, "") and not at.is_checked(after)

    rename_on_tab(main, "AlphaNumeric", ["07notes.txt", "08photo-1.jpg", "09photo-2.jpg"], set_inputs, reset)


def insert_delete(main):
    main.select_tab("Insert/Delete", "text", "At Character Position")
    text = main.control("text", "Insert")
    position = main.control("text", "At Character Position")

    def set_inputs():
        at.set_checked(main.control("radio button", "Insert"), True)
        at.set_text(text, "_x")
        at.set_text(position, "6")

    def reset():
        return box_reads(text, "") and box_reads(position, "1")

    rename_on_tab(main, "Insert/Delete", ["notes_x.txt", "photo_x-1.jpg", "photo_x-2.jpg"], set_inputs, reset)


def replace_remove(main):
    main.select_tab("Replace/Remove", "text", "This")
    this = main.control("text", "This")
    with_box = main.control("text", "With")
    all_occurance = main.control("check box", "All Occurance")

    def set_inputs():
        at.set_checked(main.control("radio button", "Replace"), True)
        # Not case sensitive: the capital O finds the small ones.
        at.check(not at.is_checked(main.control("check box", "Case Sensitive")), "Case Sensitive starts checked")
        at.set_text(this, "O")
        at.set_text(with_box, "0")
        at.set_checked(all_occurance, True)

    def reset():
        return box_reads(this, "") and box_reads(with_box, "") and not at.is_checked(all_occurance)

    rename_on_tab(main, "Replace/Remove", ["n0tes.txt", "ph0t0-1.jpg", "ph0t0-2.jpg"], set_inputs, reset)


def prefix_suffix(main):
    main.select_tab("Prefix/Suffix", "text", "Prefix")
    prefix = main.control("text", "Prefix")
    suffix = main.control("text", "Suffix")

    def set_inputs():
        at.set_text(prefix, "2024_")
        at.set_text(suffix, "_v2")

    def reset():
        return box_reads(prefix, "") and box_reads(suffix, "")

    rename_on_tab(main, "Prefix/Suffix", ["2024_notes_v2.txt", "2024_photo-1_v2.jpg", "2024_photo-2_v2.jpg"],
                  set_inputs, reset)


def date_tab(main):
    main.select_tab("Date", "spin button", "Start From")
    start_date = main.control("spin button", "Start From")
    step = main.control("text", "Increment By")
    sep1 = main.control("text", "Separator 1")
    sep2 = main.control("text", "Separator 2")
    prefix = main.control("text", "Prefix")
    suffix = main.control("text", "Suffix")
    main.labelled("combo box", "Period")

    # "Reset" puts today's date into "Start From"; a reset that straddles
    # midnight is done again. The press lands later: a prefix that it
    # clears tells when.
    for _ in range(3):
        at.set_text(prefix, "before reset")
        before = datetime.date.today()
        main.press("Reset")
        at.wait_for("Reset to clear the date prefix", lambda: box_reads(prefix, ""), timeout=5)
        if datetime.date.today() == before:
            break
    today = before
    shown = f"{today.day} {MONTHS[today.month - 1]} {today.year}"
    at.wait_for(f"'Start From' to show {shown}", lambda: at.text_of(start_date) == shown, timeout=5)

    def name(days, extension):
        d = today + datetime.timedelta(days=days)
        return f"IMG_{d.day:02d}-{MONTHS[d.month - 1]}-{d.year:04d}_d.{extension}"

    def set_inputs():
        at.set_text(step, "2")
        at.set_text(sep1, "-")
        at.set_text(sep2, "-")
        at.set_text(prefix, "IMG_")
        at.set_text(suffix, "_d")

    def reset():
        return (box_reads(step, "1") and box_reads(sep1, "") and box_reads(sep2, "")
                and box_reads(prefix, "") and box_reads(suffix, ""))

    rename_on_tab(main, "Date", [name(0, "txt"), name(2, "jpg"), name(4, "jpg")], set_inputs, reset)


def general(main):
    main.select_tab("General", "check box", "Reverse File Name")
    case = main.labelled("combo box", "Convert File Name to")
    reverse = main.control("check box", "Reverse File Name")

    def set_inputs():
        at.choose(case, "Upper Case")
        at.set_checked(reverse, True)

    def reset():
        return case.name == "None" and not at.is_checked(reverse)

    rename_on_tab(main, "General", ["SETON.txt", "1-OTOHP.jpg", "2-OTOHP.jpg"], set_inputs, reset)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True, help="the built torvane executable")
    args = parser.parse_args()
    at.run_in_session(timeout=110)

    with at.Program(args.program, SETTINGS, FILES) as program:
        program.start()
        program.application(timeout=30)
        main_window = MainWindow(program)
        main_window.grid.wait_column("File Name", ORIGINAL, timeout=20)
        at.check(main_window.grid.checked("") == [True] * 3,
                 f"not every row is checked after loading:\n{main_window.grid.describe()}")
        try:
            for tab in (alpha_numeric, insert_delete, replace_remove, prefix_suffix, date_tab, general):
                tab(main_window)
            program.check_no_dialog()
        except at.TestFailure:
            at.log(f"the program's output:\n{program.output()}")
            raise
        status = program.stop()
        at.check(status == 0, f"the program ended with status {status}")
    at.log("PASS")


if __name__ == "__main__":
    try:
        main()
    except at.TestFailure as failure:
        at.log(f"FAIL: {failure}")
        sys.exit(1)

"""End-to-end: on each of the six rule tabs the real program previews a
rename of the three files of its start-up folder, applies it and undoes it.
The grid, the status bar, the buttons and the folder on disk are checked
after every step; "Reset" then clears the tab before the next one."""

import collections
import datetime
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import torvane_at as at

# Distinct sizes tell on disk which file took which name.
FILES = {"notes.txt": 10, "photo-1.jpg": 20, "photo-2.jpg": 30}
ORIGINAL = ["notes.txt", "photo-1.jpg", "photo-2.jpg"]

# The program runs in the C locale: English month abbreviations.
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]

RENAMED_ALL = "3 file(s) renamed successfully."


class MainWindow:
    def __init__(self, program):
        self.program = program
        self.window = program.main_window()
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


def box_reads(box, text):
    return at.text_of(box) == text


# A control that a tab's rename sets: give() sets it, is_reset() tells that
# "Reset" has put its first value back.
Input = collections.namedtuple("Input", "give is_reset")


def typed(box, text, after_reset=""):
    return Input(lambda: at.set_text(box, text), lambda: box_reads(box, after_reset))


def ticked(box):
    return Input(lambda: at.set_checked(box, True), lambda: not at.is_checked(box))


def chosen(combo, item, after_reset):
    return Input(lambda: at.choose(combo, item), lambda: combo.name == after_reset)


def rename_on_tab(main, tab, expected, inputs, option=None):
    """Picks the option button of that name, if any, sets the inputs in
    their order and runs Preview, Apply, Undo and Reset."""
    at.log(f"--- {tab}")
    if option is not None:
        at.set_checked(main.control("radio button", option), True)
    for control in inputs:
        control.give()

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
    at.wait_for(f"the {tab} tab to be reset", lambda: all(control.is_reset() for control in inputs), timeout=10)


def alpha_numeric(main):
    main.select_tab("AlphaNumeric", "text", "Padding Mask")
    rename_on_tab(main, "AlphaNumeric", ["07notes.txt", "08photo-1.jpg", "09photo-2.jpg"], [
        typed(main.control("text", "Start With"), "7", after_reset="0"),
        typed(main.control("text", "Padding Mask"), "00"),
        ticked(main.control("check box", "Insert After")),
    ], option="Numeric")


def insert_delete(main):
    main.select_tab("Insert/Delete", "text", "At Character Position")
    rename_on_tab(main, "Insert/Delete", ["notes_x.txt", "photo_x-1.jpg", "photo_x-2.jpg"], [
        typed(main.control("text", "Insert"), "_x"),
        typed(main.control("text", "At Character Position"), "6", after_reset="1"),
    ], option="Insert")


def replace_remove(main):
    main.select_tab("Replace/Remove", "text", "This")
    # Not case sensitive: the capital O finds the small ones.
    at.check(not at.is_checked(main.control("check box", "Case Sensitive")), "Case Sensitive starts checked")
    rename_on_tab(main, "Replace/Remove", ["n0tes.txt", "ph0t0-1.jpg", "ph0t0-2.jpg"], [
        typed(main.control("text", "This"), "O"),
        typed(main.control("text", "With"), "0"),
        ticked(main.control("check box", "All Occurance")),
    ], option="Replace")


def prefix_suffix(main):
    main.select_tab("Prefix/Suffix", "text", "Prefix")
    rename_on_tab(main, "Prefix/Suffix", ["2024_notes_v2.txt", "2024_photo-1_v2.jpg", "2024_photo-2_v2.jpg"], [
        typed(main.control("text", "Prefix"), "2024_"),
        typed(main.control("text", "Suffix"), "_v2"),
    ])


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

    rename_on_tab(main, "Date", [name(0, "txt"), name(2, "jpg"), name(4, "jpg")], [
        typed(step, "2", after_reset="1"),
        typed(sep1, "-"),
        typed(sep2, "-"),
        typed(prefix, "IMG_"),
        typed(suffix, "_d"),
    ])


def general(main):
    main.select_tab("General", "check box", "Reverse File Name")
    rename_on_tab(main, "General", ["SETON.txt", "1-OTOHP.jpg", "2-OTOHP.jpg"], [
        chosen(main.labelled("combo box", "Convert File Name to"), "Upper Case", after_reset="None"),
        ticked(main.control("check box", "Reverse File Name")),
    ])


def main():
    executable = at.program_argument()
    at.run_in_session(timeout=110)

    with at.Program(executable, at.STARTUP_SETTINGS, FILES) as program:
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
        program.stop_cleanly()
    at.log("PASS")


if __name__ == "__main__":
    at.run_script(main)

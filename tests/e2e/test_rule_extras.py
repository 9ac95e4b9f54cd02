"""End-to-end: the controls beside the six tabs' own, driven through the
accessibility bus. "Regular Expression" on Replace/Remove renames by a
pattern with a group and refuses an invalid one with one message; "Date
Source" names files by their own modification times; a rule set saved from
the File menu comes back from the "Rule Sets" submenu, and the command line
previews it in the same folder as the window does; "Delete Rule Set..." then
removes it."""

import datetime
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import torvane_at as at

FILES = {"notes.txt": 10, "photo-1.jpg": 20, "photo-2.jpg": 30}
ORIGINAL = ["notes.txt", "photo-1.jpg", "photo-2.jpg"]
# Local modification times, one per file.
MODIFIED = {
    "notes.txt": datetime.datetime(2021, 2, 3, 4, 5, 6),
    "photo-1.jpg": datetime.datetime(2022, 7, 8, 9, 10, 11),
    "photo-2.jpg": datetime.datetime(2023, 12, 31, 23, 59, 58),
}


def stamp(name):
    m = MODIFIED[name]
    return f"IMG_{m:%Y%m%d_%H%M%S}"


class MainWindow:
    def __init__(self, program):
        self.program = program
        self.window = program.main_window()
        self.grid = at.Table(at.find(self.window, "table", "Files"))
        self.message = at.status_panel(self.window, "Message")

    def control(self, role_name, name):
        return at.find_showing(self.window, role_name, name)

    def button(self, name):
        return at.find(self.window, "push button", name)

    def press(self, name):
        self.program.check_no_dialog()
        at.press_when_enabled(self.button(name))

    def select_tab(self, caption, probe_role, probe_name):
        self.program.check_no_dialog()
        at.press(at.find(self.window, "page tab", caption))
        at.find_showing(self.window, probe_role, probe_name)

    def menu_item(self, *path):
        """Opens the menus of path with generated clicks, as a person does,
        and clicks its last item. The menu bar's items are in the window;
        an open menu is a window of its own."""
        at.click(at.find_showing(self.window, "menu item", path[0]))
        app = self.program.application()
        for name in path[1:]:
            at.click(at.find_showing(app, "menu item", name))


def on_disk(program):
    return sorted(os.listdir(program.files_dir))


def regular_expression(main):
    at.log("--- Regular Expression")
    main.select_tab("Replace/Remove", "text", "This")
    box = main.control("check box", "Regular Expression")
    at.check(not at.is_checked(box), "Regular Expression starts checked")
    at.set_checked(box, True)
    at.set_text(main.control("text", "This"), r"photo-(\d)")
    at.set_text(main.control("text", "With"), "p$1")
    main.press("Preview")
    expected = ["notes.txt", "p1.jpg", "p2.jpg"]
    main.grid.wait_column("New File Name", expected, program=main.program)
    main.press("Apply")
    # notes.txt keeps its name: no rename, said so, and not undone.
    main.grid.wait_column("New File Name", ["Unchanged", "Rename File (OK)", "Rename File (OK)"],
                          program=main.program)
    at.wait_for("the folder to hold the new names", lambda: on_disk(main.program) == sorted(expected))
    main.press("Undo")
    main.grid.wait_column("New File Name", ["Unchanged", "Undo (OK)", "Undo (OK)"], program=main.program)

    # An expression that does not compile: one message, nothing planned.
    at.set_text(main.control("text", "This"), "photo-(")
    main.press("Preview")
    alert = main.program.window("alert", lambda name: True, timeout=10)
    texts = [at.text_of(n) for n in at.find_all(alert, "label")]
    at.check(any("not valid" in t and "position 8" in t for t in texts), f"the message reads {texts}")
    at.press(at.find(alert, "push button", "OK"))
    at.wait_for("the message to close", lambda: not main.program.showing_windows("alert"), timeout=10)
    at.check(main.grid.column("New File Name") == ["", "", ""], f"a plan is shown:\n{main.grid.describe()}")
    at.check(not at.is_enabled(main.button("Apply")), "Apply is enabled after an invalid expression")

    main.press("Reset")
    at.wait_for("Reset to clear Regular Expression", lambda: not at.is_checked(box), timeout=10)


def date_source(main):
    at.log("--- Date Source")
    main.select_tab("Date", "spin button", "Start From")
    source = at.find_labelled(main.window, "combo box", "Date Source")
    at.check(source.name == "Running Date", f"Date Source starts at '{source.name}'")
    at.choose(source, "File Modified")
    start = main.control("spin button", "Start From")
    at.wait_for("'Start From' to be disabled", lambda: not at.is_enabled(start), timeout=5)
    at.choose(at.find_labelled(main.window, "combo box", "Part 1"), "YYYY")
    at.set_text(main.control("text", "Separator 1"), "MM")
    at.choose(at.find_labelled(main.window, "combo box", "Part 2 "), "DD")
    at.set_text(main.control("text", "Separator 2"), "_hhnn")
    at.choose(at.find_labelled(main.window, "combo box", "Part 3"), "ss")
    at.set_text(main.control("text", "Prefix"), "IMG_")
    main.press("Preview")
    main.grid.wait_column("New File Name", [stamp(n) + os.path.splitext(n)[1] for n in ORIGINAL],
                          program=main.program)


def rule_sets(main):
    at.log("--- Rule sets")
    main.program.check_no_dialog()
    main.menu_item("File", "Save Rule Set...")
    dialog = main.program.window("dialog", "Save Rule Set", timeout=10)
    at.set_text(at.find(dialog, "text", "Rule set name"), "Camera names")
    at.press(at.find(dialog, "push button", "OK"))
    at.wait_for("the dialog to close", lambda: not main.program.showing_windows("dialog"), timeout=10)
    main.program.check_no_dialog()

    # Reset, another tab in front, then the set brings the tab back.
    main.press("Reset")
    source = at.find_labelled(main.window, "combo box", "Date Source")
    at.wait_for("Reset to choose Running Date", lambda: source.name == "Running Date", timeout=10)
    main.select_tab("General", "check box", "Reverse File Name")
    main.menu_item("File", "Rule Sets", "Camera names")
    at.wait_for("the set to bring its Date Source back", lambda: source.name == "File Modified", timeout=10)
    main.press("Preview")
    expected = [stamp(n) + os.path.splitext(n)[1] for n in ORIGINAL]
    main.grid.wait_column("New File Name", expected, program=main.program)
    return expected


def delete_rule_set(main):
    at.log("--- Delete Rule Set")
    main.program.check_no_dialog()
    main.menu_item("File", "Delete Rule Set...")
    dialog = main.program.window("dialog", "Delete Rule Set", timeout=10)
    sets = at.find_labelled(dialog, "combo box", "Rule set to delete:")
    at.check(sets.name == "Camera names", f"the list offers '{sets.name}'")
    at.press(at.find(dialog, "push button", "OK"))
    at.wait_for("the dialog to close", lambda: not main.program.showing_windows("dialog"), timeout=10)
    main.program.check_no_dialog()
    path = os.path.join(main.program.app_dir, "Settings", "RuleSets.ini")
    with open(path, encoding="utf-8") as f:
        left = f.read()
    at.check("[Camera names]" not in left, f"RuleSets.ini still holds the set:\n{left}")


def command_line(program, expected):
    at.log("--- Command line")
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    run = subprocess.run([program.executable, "--rule-set", "camera names", program.files_dir],
                         capture_output=True, text=True, env=env, timeout=60)
    at.check(run.returncode == 0 and run.stderr == "",
             f"the command line ended with {run.returncode}: {run.stderr}")
    rows = run.stdout.splitlines()
    at.check(rows == [f"{old}\t{new}" for old, new in zip(ORIGINAL, expected)], f"it printed {rows}")


def main():
    executable = at.program_argument()
    at.run_in_session(timeout=150)

    with at.Program(executable, at.STARTUP_SETTINGS, FILES) as program:
        for name, when in MODIFIED.items():
            seconds = time.mktime(when.timetuple())
            os.utime(os.path.join(program.files_dir, name), (seconds, seconds))
        program.start()
        program.application(timeout=30)
        main_window = MainWindow(program)
        main_window.grid.wait_column("File Name", ORIGINAL, timeout=20)
        try:
            regular_expression(main_window)
            date_source(main_window)
            expected = rule_sets(main_window)
            command_line(program, expected)
            delete_rule_set(main_window)
            program.check_no_dialog()
        except at.TestFailure:
            at.log(f"the program's output:\n{program.output()}")
            raise
        program.stop_cleanly()
    at.log("PASS")


if __name__ == "__main__":
    at.run_script(main)

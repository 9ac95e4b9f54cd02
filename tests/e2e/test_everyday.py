"""End-to-end: everyday use of the real window with the keyboard and the
headings. Tab leaves the file grid and Shift+Tab comes back, Space toggles
the current row's check, Alt+Down moves the checked rows, a click on "File
Name" sorts photo1, photo2, photo10 in natural order and the numbering of a
preview follows it, the window title names the folder after a folder change
and F5 reads it again, and the step box is spoken as "Decrement By" once
"Decrement" is chosen.

With TORVANE_SCREENSHOTS set to a folder, the grid after the heading sort and
its preview is saved there as grid-sorted.png."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import torvane_at as at

FILES = {"photo10.jpg": 10, "photo2.jpg": 20, "photo1.jpg": 30}


def key(*keys):
    """Keys as a person types them, to the window that has the focus."""
    subprocess.run(["xdotool", "key", "--delay", "50"] + list(keys), check=True)


def is_focused(node):
    import pyatspi
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def click_at(node):
    import pyatspi
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    at.check(w > 0 and h > 0, f"'{node.name}' has no extent on the screen")
    pyatspi.Registry.generateMouseEvent(x + w // 2, y + h // 2, "b1c")


def screenshot(name):
    folder = os.environ.get("TORVANE_SCREENSHOTS")
    if folder:
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["import", "-window", "root", os.path.join(folder, name)], check=True)
        at.log(f"screenshot {name}")


class MainWindow:
    def __init__(self, program):
        self.program = program
        self.window = program.main_window()
        self.table = at.find(self.window, "table", "Files")
        self.grid = at.Table(self.table)
        self.message = at.status_panel(self.window, "Message")

    def button(self, name):
        return at.find(self.window, "push button", name)

    def press(self, name):
        self.program.check_no_dialog()
        at.press_when_enabled(self.button(name))

    def wait_checks(self, expected, step):
        try:
            at.wait_for(f"the checks to read {expected}", lambda: self.grid.checked("") == expected, 10)
        except at.TestFailure as failure:
            raise at.TestFailure(f"{step}: {failure}; the grid showed:\n{self.grid.describe()}") from None

    def click_heading(self, heading):
        # Two clicks on one heading closer than the double-click time are a
        # double-click, not a second sort.
        time.sleep(0.6)
        click_at(self.grid.table.getColumnHeader(self.grid.column_index(heading)))

    def click_cell(self, row, heading):
        click_at(self.grid.cell(row, self.grid.column_index(heading)))


def keyboard(main):
    names = ["photo1.jpg", "photo10.jpg", "photo2.jpg"]  # the listing's order
    main.grid.wait_column("File Name", names, program=main.program)

    # A click into the grid activates the window and makes row 1 current.
    main.click_cell(0, "File Name")
    at.wait_for("the grid to have the focus", lambda: is_focused(main.table), 10)
    select_all = main.button("Select All")
    key("Tab")
    at.wait_for("Tab to move on to 'Select All'", lambda: is_focused(select_all) and not is_focused(main.table), 10)
    key("shift+Tab")
    at.wait_for("Shift+Tab to come back to the grid", lambda: is_focused(main.table), 10)
    at.log("Tab leaves the grid, Shift+Tab comes back")

    main.wait_checks([True, True, True], "after the listing")
    key("space")
    main.wait_checks([False, True, True], "Space on row 1")
    key("space")
    main.wait_checks([True, True, True], "Space again")
    at.log("Space toggles the current row")

    main.press("Deselect All")
    main.wait_checks([False, False, False], "Deselect All")
    main.click_cell(0, "File Name")
    key("space")
    main.wait_checks([True, False, False], "Space after Deselect All")
    key("alt+Down")
    main.grid.wait_column("File Name", ["photo10.jpg", "photo1.jpg", "photo2.jpg"], program=main.program)
    main.wait_checks([False, True, False], "Alt+Down")
    at.log("Alt+Down moves the checked row")
    main.press("Select All")
    main.wait_checks([True, True, True], "Select All")


def heading_sort(main):
    main.click_heading("File Name")
    main.grid.wait_column("File Name", ["photo1.jpg", "photo2.jpg", "photo10.jpg"], program=main.program)
    main.wait_checks([True, True, True], "the sort")
    main.press("Preview")
    # "AlphaNumeric" as it starts: numbers from 0 in place of the names.
    main.grid.wait_column("New File Name", ["0.jpg", "1.jpg", "2.jpg"], program=main.program)
    screenshot("grid-sorted.png")
    at.check(main.grid.column("File Name") == ["photo1.jpg", "photo2.jpg", "photo10.jpg"],
             f"the preview moved the rows:\n{main.grid.describe()}")
    at.log("the heading sorts naturally and the numbers follow")

    main.click_heading("File Name")
    main.grid.wait_column("File Name", ["photo10.jpg", "photo2.jpg", "photo1.jpg"], program=main.program)
    main.press("Preview")
    main.grid.wait_column("New File Name", ["0.jpg", "1.jpg", "2.jpg"], program=main.program)
    at.log("a second click reverses the order, and the numbers follow again")


def spoken_step_box(main):
    at.set_checked(at.find_showing(main.window, "radio button", "Decrement"), True)
    at.find_showing(main.window, "text", "Decrement By")
    at.check(not [n for n in at.find_all(main.window, "text", "Increment By") if at.is_showing(n)],
             "a showing box is still spoken as 'Increment By'")
    at.log("the step box is spoken as 'Decrement By'")


def folder_change(main, program, other):
    expected = f"Torvane - {program.files_dir}"
    at.check(main.window.name == expected, f"the window is named '{main.window.name}', expected '{expected}'")
    # The tree shows the files folder selected, "other" after it (the
    # folders of the test's root in order: app, files, other), maybe below
    # the tree's edge: a click on "files" and the Down arrow get there.
    tree = at.find(main.window, "tree", "Folders")
    files = os.path.basename(program.files_dir)
    # A click lands where the item was drawn when its place was read: while
    # the tree still settles (a folder made just before the start appears
    # through its watch), it may land beside; then it is made again.
    deadline = time.monotonic() + 20
    while True:
        item = at.wait_for(f"the folder '{files}' in the tree",
                           lambda: next((n for n in at.find_all(tree, None, files) if at.is_showing(n)), None), 10)
        click_at(item)
        try:
            at.wait_for("the tree to have the focus", lambda: is_focused(tree), 2)
            break
        except at.TestFailure:
            if time.monotonic() > deadline:
                raise
    key("Down")
    expected = f"Torvane - {other}"
    at.wait_for(f"the window to be named '{expected}'", lambda: main.window.name == expected, 10)
    main.grid.wait_column("File Name", ["x.txt"], program=program)
    at.log("the title names the new folder")

    with open(os.path.join(other, "y.txt"), "wb") as f:
        f.write(b"y")
    key("F5")
    main.grid.wait_column("File Name", ["x.txt", "y.txt"], program=program)
    at.check(main.window.name == expected, f"after F5 the window is named '{main.window.name}'")
    at.log("F5 reads the folder again")


def main_body(program_path):
    with at.Program(program_path, at.STARTUP_SETTINGS, FILES) as program:
        other = os.path.join(program.root, "other")
        os.makedirs(other)
        with open(os.path.join(other, "x.txt"), "wb") as f:
            f.write(b"x")
        program.start()
        main = MainWindow(program)
        keyboard(main)
        heading_sort(main)
        spoken_step_box(main)
        folder_change(main, program, other)
        program.check_no_dialog()
        program.stop_cleanly()


def main():
    program_path = at.program_argument()
    at.run_in_session(timeout=200)
    main_body(program_path)
    at.log("PASS")


if __name__ == "__main__":
    at.run_script(main)

"""End-to-end: a start without the splash ("Show the splash window at start"
off), the folder tree showing a folder made while the program runs, and
Ctrl+L ("Go to Folder...") taking a typed path: a folder is selected and
listed, a path that is no folder is said so in a message box."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import torvane_at as at

FILES = {"a.txt": 1}
SETTINGS = at.STARTUP_SETTINGS + "ShowSplash=N\n"


def key(*keys):
    """Keys as a person types them, to the window that has the focus."""
    subprocess.run(["xdotool", "key", "--delay", "50"] + list(keys), check=True)


def focus_main_window():
    """Without a window manager the window starts inactive: give it the focus."""
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Torvane"], capture_output=True,
                         text=True, check=True).stdout.split()
    at.check(ids, "no visible Torvane window for xdotool")
    subprocess.run(["xdotool", "windowfocus", "--sync", ids[0]], check=True)


def tree_names(tree):
    """The names of the folder tree's rows (its cells), read directly. The
    tree may change while it is read (its folders are watched): a row gone
    meanwhile is left out."""
    children = (tree.getChildAtIndex(i) for i in range(tree.childCount))
    return [child.name for child in children if child is not None]


def go_to(program, path):
    """Ctrl+L, the path typed into the dialog's box, Enter."""
    key("ctrl+l")
    dialog = program.window("dialog", "Go to Folder", timeout=20)
    box = at.find(dialog, "text", "Folder")
    at.set_text(box, path)
    at.press(at.find(dialog, "push button", "OK"))
    at.wait_for("the dialog to close", lambda: not at.is_showing(dialog), timeout=10)


def main():
    executable = at.program_argument()
    at.run_in_session(timeout=200)

    with at.Program(executable, SETTINGS, FILES) as program:
        program.start()
        program.application(timeout=30)

        # No splash before the main window: the first window that shows is it.
        def first_window():
            if program.showing_windows("dialog"):
                raise at.TestFailure("a dialog (the splash) showed before the main window")
            return program.showing_windows("frame")
        at.wait_for("the main window", first_window, timeout=30)
        main_window = program.main_window()
        grid = at.Table(at.find(main_window, "table", "Files"))
        at.wait_for("a.txt in the grid", lambda: grid.column("File Name") == ["a.txt"], timeout=20)
        at.log("the main window showed at once, without the splash")

        # A folder beside the start-up folder, made while the program runs,
        # appears in the tree: the start-up folder's parent is expanded.
        elsewhere = os.path.join(program.root, "elsewhere")
        os.makedirs(os.path.join(elsewhere, "inner"))
        for name in ("x1.jpg", "x2.jpg"):
            with open(os.path.join(elsewhere, "inner", name), "wb") as f:
                f.write(b"x")
        tree = at.find(main_window, "tree", "Folders")
        at.wait_for("'elsewhere' in the folder tree", lambda: "elsewhere" in tree_names(tree), timeout=15)
        at.log("the folder made while running shows in the tree")

        # Ctrl+L with a folder's path: selected and listed.
        focus_main_window()
        target = os.path.join(elsewhere, "inner")
        go_to(program, target)
        at.wait_for("the two files of 'inner' in the grid",
                    lambda: grid.column("File Name") == ["x1.jpg", "x2.jpg"], timeout=20)
        at.wait_for("the title to name the folder", lambda: target in main_window.name, timeout=10)
        at.wait_for("'inner' in the tree", lambda: "inner" in tree_names(tree), timeout=10)
        at.log(f"Ctrl+L went to {target}")

        # A path that is no folder: a message box says so, nothing changes.
        focus_main_window()
        missing = os.path.join(program.root, "no-such-folder")
        go_to(program, missing)
        alert = program.window("alert", lambda name: True, timeout=20)
        texts = [at.text_of(n) for n in at.find_all(alert, "label")]
        at.check(any(f"{missing} is not a folder." in t for t in texts), f"the message box reads {texts}")
        at.press(at.find(alert, "push button", "OK"))
        at.wait_for("the message box to close", lambda: not program.showing_windows("alert"), timeout=10)
        at.check(grid.column("File Name") == ["x1.jpg", "x2.jpg"], "the grid changed after a bad path")
        at.log("a path that is no folder was said so")

        program.stop_cleanly()
    at.log("PASS")


if __name__ == "__main__":
    at.run_script(main)

"""End-to-end: the "List" tab, driven through the accessibility bus. "Copy
Old Names" puts the checked files' base names into "New Names"; the lines are
then edited as a person edits them (one word typed over in place, two lines
traded, which makes the files trade names), previewed, applied and checked
on the disk, and put back with Undo."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import torvane_at as at

# Each file holds its own name, so that a swap on the disk shows in the contents.
ORIGINAL = ["01 intro.mp3", "02 outro.mp3", "03 song.mp3", "cover.jpg"]
COPIED = "01 intro\n02 outro\n03 song\ncover"
EDITED = "01 Intro\n02 song\n03 outro\ncover"
RENAMED = ["01 Intro.mp3", "02 song.mp3", "03 outro.mp3", "cover.jpg"]


def on_disk(program):
    return sorted(os.listdir(program.files_dir), key=str.lower)


def contents(program):
    """Each file's name with the name it was made under."""
    out = {}
    for name in os.listdir(program.files_dir):
        with open(os.path.join(program.files_dir, name), encoding="utf-8") as f:
            out[name] = f.read()
    return out


class MainWindow:
    def __init__(self, program):
        self.program = program
        self.window = program.main_window()
        self.grid = at.Table(at.find(self.window, "table", "Files"))

    def press(self, name):
        self.program.check_no_dialog()
        at.press_when_enabled(at.find_showing(self.window, "push button", name))

    def new_names(self):
        return at.find_showing(self.window, "text", "New Names")


def edit_lines(main):
    """Types over one word in place, then trades lines 2 and 3 as a paste of
    the whole text would."""
    box = main.new_names()
    editable = box.queryEditableText()
    start = COPIED.index("intro")
    at.check(editable.deleteText(start, start + 1), "the box refused to delete a character")
    at.check(editable.insertText(start, "I", 1), "the box refused to take a character")
    at.wait_for("the box to show the word typed over",
                lambda: at.text_of(box) == COPIED.replace("intro", "Intro"), timeout=10)
    at.set_text(box, EDITED)


def main():
    executable = at.program_argument()
    at.run_in_session(timeout=150)

    with at.Program(executable, at.STARTUP_SETTINGS) as program:
        for name in ORIGINAL:
            with open(os.path.join(program.files_dir, name), "w", encoding="utf-8") as f:
                f.write(name)
        program.start()
        program.application(timeout=30)
        main_window = MainWindow(program)
        main_window.grid.wait_column("File Name", ORIGINAL, timeout=20)
        try:
            at.log("--- Copy Old Names")
            at.press(at.find(main_window.window, "page tab", "List"))
            main_window.press("Copy Old Names")
            at.wait_for("the box to hold the checked files' base names",
                        lambda: at.text_of(main_window.new_names()) == COPIED, timeout=10)

            at.log("--- An edit of the lines, previewed")
            edit_lines(main_window)
            main_window.press("Preview")
            main_window.grid.wait_column("New File Name", RENAMED, program=program)

            at.log("--- Apply: the two songs trade names")
            main_window.press("Apply")
            at.wait_for("the files to be renamed", lambda: on_disk(program) == RENAMED)
            made_as = contents(program)
            at.check(made_as["02 song.mp3"] == "02 outro.mp3" and made_as["03 outro.mp3"] == "03 song.mp3",
                     f"the files hold {made_as}")

            at.log("--- Undo")
            main_window.press("Undo")
            at.wait_for("Undo to put the names back", lambda: on_disk(program) == ORIGINAL)
            at.check(all(name == text for name, text in contents(program).items()),
                     f"after Undo the files hold {contents(program)}")
            program.check_no_dialog()
        except at.TestFailure:
            at.log(f"the program's output:\n{program.output()}")
            raise
        program.stop_cleanly()
    at.log("PASS")


if __name__ == "__main__":
    at.run_script(main)

"""End-to-end: the rename history outlives the program. A first run applies
a prefix in folder "one", a second run one in folder "two", and the command
line one in folder "three"; between them one file of folder "one" is renamed
by hand. The third run opens File > Rename History..., which tells the
window's batches from the command line's and names the rule tab by its
caption. "Undo Batch" on the oldest batch (folder "one") asks first: No
leaves everything, Yes renames back all but the file renamed by hand, which
is listed; the newer batches are untouched, and Files... of the undone batch
reads "Undone" for the files put back."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import torvane_at as at

ORIGINAL = ["a.txt", "b.txt", "c.txt"]
SIZES = {"a.txt": 10, "b.txt": 20, "c.txt": 30}


def write_settings(program, folder):
    with open(os.path.join(program.app_dir, "Settings", "Settings.ini"), "w") as f:
        f.write(at.STARTUP_SETTINGS.replace("{files}", folder))


def folder_contents(folder):
    return {name: os.path.getsize(os.path.join(folder, name)) for name in os.listdir(folder)}


def check_folder(folder, expected, step):
    found = folder_contents(folder)
    at.check(found == expected, f"after {step} {folder} holds {found}, expected {expected}")


def apply_prefix(program, prefix, expected):
    """One run: the start-up folder's three files get the prefix."""
    program.start()
    program.application(timeout=30)
    window = program.main_window()
    grid = at.Table(at.find(window, "table", "Files"))
    grid.wait_column("File Name", ORIGINAL, timeout=20)
    at.press(at.find(window, "page tab", "Prefix/Suffix"))
    at.set_text(at.find_showing(window, "text", "Prefix"), prefix)
    at.press_when_enabled(at.find(window, "push button", "Preview"))
    grid.wait_column("New File Name", expected, program=program)
    at.press_when_enabled(at.find(window, "push button", "Apply"))
    grid.wait_column("New File Name", ["Rename File (OK)"] * 3, program=program)
    program.stop_cleanly()


def apply_from_the_command_line(program, folder):
    """torvane --rule-set Prefix --apply FOLDER, with the same copy's settings
    and history."""
    with open(os.path.join(program.app_dir, "Settings", "RuleSets.ini"), "w") as f:
        f.write('[Prefix]\nTab=PrefixSuffix\nSaved=2026-12-25T09:00:00.000Z\ntxtPrefix="cli_"\n')
    env = dict(os.environ, LC_ALL="C.UTF-8", XDG_STATE_HOME=os.path.join(program.root, "state"))
    run = subprocess.run([program.executable, "--rule-set", "Prefix", "--apply", folder], env=env,
                         capture_output=True, text=True, timeout=60)
    at.check(run.returncode == 0, f"the command line ended with {run.returncode}: {run.stdout}{run.stderr}")


def answer(program, question, button):
    """The message box asking question, answered with button."""
    box = program.window("alert", "Torvane", timeout=10)
    texts = " ".join(at.text_of(n) for n in at.find_all(box, "label"))
    at.check(question in texts, f"the box asks: {texts}")
    at.press(at.find(box, "push button", button))

    def asking():
        # Another box (the report after Yes) may follow at once.
        return any(question in " ".join(at.text_of(n) for n in at.find_all(w, "label"))
                   for w in program.showing_windows("alert"))
    at.wait_for("the question to close", lambda: not asking(), timeout=10)


def open_history(program, window):
    """File > Rename History..., clicked as a person would: the item opens a
    modal window."""
    program.check_no_dialog()
    bar = at.find(window, "menu bar")
    at.click(at.find(bar, "menu item", "File"))

    def shown_item():
        # The open menu is a window of its own or a child of the bar's item.
        for root in [bar] + program.windows():
            for node in at.find_all(root, "menu item", "Rename History..."):
                if at.is_showing(node) and at.is_enabled(node):
                    return node
        return None
    item = at.wait_for("the menu item 'Rename History...'", shown_item, timeout=10)
    at.click(item)
    return program.window("dialog", "Rename History", timeout=10)


def main():
    executable = at.program_argument()
    at.run_in_session(timeout=170)

    with at.Program(executable, at.STARTUP_SETTINGS) as program:
        one = os.path.join(program.files_dir, "one")
        two = os.path.join(program.files_dir, "two")
        three = os.path.join(program.files_dir, "three")
        for folder in (one, two, three):
            os.makedirs(folder)
            for name, size in SIZES.items():
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(b"x" * size)
        try:
            write_settings(program, one)
            apply_prefix(program, "old_", ["old_a.txt", "old_b.txt", "old_c.txt"])
            write_settings(program, two)
            apply_prefix(program, "new_", ["new_a.txt", "new_b.txt", "new_c.txt"])
            apply_from_the_command_line(program, three)
            check_folder(three, {"cli_a.txt": 10, "cli_b.txt": 20, "cli_c.txt": 30}, "the command line")
            at.log("three batches applied: two runs of the window, one of the command line")

            # Between the runs a person renames one file of the older batch.
            os.rename(os.path.join(one, "old_b.txt"), os.path.join(one, "by_hand.txt"))

            program.start()
            program.application(timeout=30)
            window = program.main_window()
            history = open_history(program, window)
            batches = at.Table(at.find(history, "table", "Batches"))
            folder_column = batches.column_index("Folder")
            at.wait_for("the three batches in the list", lambda: batches.table.nRows == 3, timeout=10)
            rows = batches.rows()
            at.check([row[folder_column] for row in rows] == [three + "/", two + "/", one + "/"],
                     f"the history lists, newest first:\n{batches.describe()}")
            at.check([row[batches.column_index("From")] for row in rows] == ["Command line", "Window", "Window"]
                     and [row[batches.column_index("Rule Tab")] for row in rows] == ["Prefix/Suffix"] * 3,
                     f"the batches' origins and rule tabs read:\n{batches.describe()}")
            at.check(rows[2][batches.column_index("Files Renamed")] == "3 of 3"
                     and rows[2][batches.column_index("Undone")] == "No",
                     f"the oldest batch reads:\n{batches.describe()}")

            # The oldest batch: a click on its row, then "Undo Batch", which
            # asks first; No renames nothing.
            at.click(batches.cell(2, folder_column))
            at.wait_for("the oldest batch to be selected", lambda: batches.table.isRowSelected(2), timeout=5)
            undo_batch = at.find(history, "push button", "Undo Batch")
            at.press_when_enabled(undo_batch)
            answer(program, f"Undo the renaming of 3 file(s) in {one}?", "No")
            check_folder(one, {"old_a.txt": 10, "by_hand.txt": 20, "old_c.txt": 30}, "No to the question")
            at.check(batches.table.nRows == 3, f"No added a batch:\n{batches.describe()}")

            at.press_when_enabled(undo_batch)
            answer(program, f"Undo the renaming of 3 file(s) in {one}?", "Yes")
            report = program.window("alert", "Torvane", timeout=10)
            texts = " ".join(at.text_of(n) for n in at.find_all(report, "label"))
            at.check("2 file(s) renamed back." in texts and "old_b.txt: renamed since" in texts,
                     f"the report reads: {texts}")
            at.press(at.find(report, "push button", "OK"))
            at.wait_for("the report to close", lambda: not program.showing_windows("alert"), timeout=10)

            check_folder(one, {"a.txt": 10, "by_hand.txt": 20, "c.txt": 30}, "Undo Batch")
            check_folder(two, {"new_a.txt": 10, "new_b.txt": 20, "new_c.txt": 30}, "Undo Batch")
            check_folder(three, {"cli_a.txt": 10, "cli_b.txt": 20, "cli_c.txt": 30}, "Undo Batch")
            at.wait_for("the list to show the undo", lambda: batches.table.nRows == 4, timeout=10)
            rows = batches.rows()
            at.check(rows[0][batches.column_index("Batch")] == "History undo"
                     and rows[0][batches.column_index("From")] == "Window"
                     and rows[3][batches.column_index("Undone")] == "Yes",
                     f"after the undo the history lists:\n{batches.describe()}")

            # Files... of the undone batch: what became of each file.
            at.click(batches.cell(3, folder_column))
            at.wait_for("the undone batch to be selected", lambda: batches.table.isRowSelected(3), timeout=5)
            at.press_when_enabled(at.find(history, "push button", "Files..."))
            files_window = program.window("dialog", "Files of the Batch", timeout=10)
            files = at.Table(at.find(files_window, "table", "Files of the batch"))
            at.wait_for("the batch's three files", lambda: files.table.nRows == 3, timeout=10)
            outcomes = {row[files.column_index("Old Name")]: row[files.column_index("Outcome")]
                        for row in files.rows()}
            at.check(outcomes == {"a.txt": "Undone", "b.txt": "Renamed", "c.txt": "Undone"},
                     f"the undone batch's files read:\n{files.describe()}")
            at.press(at.find(files_window, "push button", "Close"))
            at.wait_for("the files window to close",
                        lambda: not any(w.name == "Files of the Batch" for w in program.showing_windows("dialog")),
                        timeout=10)

            at.press(at.find(history, "push button", "Close"))
            at.wait_for("the history to close", lambda: not program.showing_windows("dialog"), timeout=10)
            message = at.status_panel(window, "Message")
            at.wait_for("the summary in the Message panel",
                        lambda: message.name == "2 file(s) renamed successfully.", timeout=10)
            program.check_no_dialog()
        except at.TestFailure:
            at.log(f"the program's output:\n{program.output()}")
            raise
        program.stop_cleanly()
    at.log("PASS")


if __name__ == "__main__":
    at.run_script(main)

"""End-to-end: the rename history outlives the program. A first run applies
a prefix in folder "one", a second run one in folder "two"; between the
second run and a third, one file of folder "one" is renamed by hand. The
third run opens File > Rename History..., undoes the older batch (folder
"one") and finds the file renamed by hand left alone and listed, the others
back under their old names, and the newer batch untouched."""

import os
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
        for folder in (one, two):
            os.makedirs(folder)
            for name, size in SIZES.items():
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(b"x" * size)
        try:
            write_settings(program, one)
            apply_prefix(program, "old_", ["old_a.txt", "old_b.txt", "old_c.txt"])
            write_settings(program, two)
            apply_prefix(program, "new_", ["new_a.txt", "new_b.txt", "new_c.txt"])
            at.log("two batches applied in two runs")

            # Between the runs a person renames one file of the older batch.
            os.rename(os.path.join(one, "old_b.txt"), os.path.join(one, "by_hand.txt"))

            program.start()
            program.application(timeout=30)
            window = program.main_window()
            history = open_history(program, window)
            batches = at.Table(at.find(history, "table", "Batches"))
            folder_column = batches.column_index("Folder")
            at.wait_for("the two batches in the list", lambda: batches.table.nRows == 2, timeout=10)
            rows = batches.rows()
            at.check([row[folder_column] for row in rows] == [two + "/", one + "/"],
                     f"the history lists, newest first:\n{batches.describe()}")
            at.check(rows[1][batches.column_index("Files Renamed")] == "3 of 3"
                     and rows[1][batches.column_index("Undone")] == "No",
                     f"the older batch reads:\n{batches.describe()}")

            # The older batch: a click on its row, then "Undo Batch".
            at.click(batches.cell(1, folder_column))
            at.wait_for("the older batch to be selected", lambda: batches.table.isRowSelected(1), timeout=5)
            at.press_when_enabled(at.find(history, "push button", "Undo Batch"))
            report = program.window("alert", "Torvane", timeout=10)
            texts = " ".join(at.text_of(n) for n in at.find_all(report, "label"))
            at.check("2 file(s) renamed back." in texts and "old_b.txt: renamed since" in texts,
                     f"the report reads: {texts}")
            at.press(at.find(report, "push button", "OK"))
            at.wait_for("the report to close", lambda: not program.showing_windows("alert"), timeout=10)

            check_folder(one, {"a.txt": 10, "by_hand.txt": 20, "c.txt": 30}, "Undo Batch")
            check_folder(two, {"new_a.txt": 10, "new_b.txt": 20, "new_c.txt": 30}, "Undo Batch")
            at.wait_for("the list to show the undo", lambda: batches.table.nRows == 3, timeout=10)
            rows = batches.rows()
            at.check(rows[0][batches.column_index("Batch")] == "History undo"
                     and rows[2][batches.column_index("Undone")] == "Yes",
                     f"after the undo the history lists:\n{batches.describe()}")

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

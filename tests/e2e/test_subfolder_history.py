"""End-to-end: an Apply that renames in the sub-folders too is one entry of
the rename history, undone with one "Undo Batch". The sub-folder question
says that the history can undo them and lists each file in its details; the
history lists the command once ("FOLDER and its sub-folders"); Undo Batch
asks about every file of it and puts back all folders, with no file left
alone to report; the undo is one entry too."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import test_history as th
import torvane_at as at

FILES = {"a.txt": 10, "b.txt": 20, os.path.join("one", "c.txt"): 30, os.path.join("two", "deep", "d.txt"): 40}
RENAMED = {"w_a.txt": 10, "w_b.txt": 20, os.path.join("one", "w_c.txt"): 30,
           os.path.join("two", "deep", "w_d.txt"): 40}


def tree(folder):
    found = {}
    for top, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(top, name)
            found[os.path.relpath(path, folder)] = os.path.getsize(path)
    return found


def main():
    executable = at.program_argument()
    at.run_in_session(timeout=150)

    settings = at.STARTUP_SETTINGS.replace("ApplyInSubFolder=N", "ApplyInSubFolder=Y")
    with at.Program(executable, settings) as program:
        files = program.files_dir
        for name, size in FILES.items():
            os.makedirs(os.path.dirname(os.path.join(files, name)), exist_ok=True)
            with open(os.path.join(files, name), "wb") as f:
                f.write(b"x" * size)
        try:
            program.start()
            program.application(timeout=30)
            window = program.main_window()
            grid = at.Table(at.find(window, "table", "Files"))
            grid.wait_column("File Name", ["a.txt", "b.txt"], timeout=20)
            at.press(at.find(window, "page tab", "Prefix/Suffix"))
            at.set_text(at.find_showing(window, "text", "Prefix"), "w_")
            at.press_when_enabled(at.find(window, "push button", "Preview"))
            grid.wait_column("New File Name", ["w_a.txt", "w_b.txt"], program=program)
            at.press_when_enabled(at.find(window, "push button", "Apply"))
            th.answer(program, "File > Rename History can undo them.", "Yes")
            grid.wait_column("New File Name", ["Rename File (OK)"] * 2, program=program)
            at.check(tree(files) == RENAMED, f"after Apply the folders hold {tree(files)}")
            at.log("Apply renamed this folder and its sub-folders")

            history = th.open_history(program, window)
            batches = at.Table(at.find(history, "table", "Batches"))
            at.wait_for("the command in the list", lambda: batches.table.nRows >= 1, timeout=10)
            rows = batches.rows()
            at.check(len(rows) == 1, f"one Apply is {len(rows)} entries:\n{batches.describe()}")
            at.check(rows[0][batches.column_index("Folder")] == files + "/ and its sub-folders"
                     and rows[0][batches.column_index("Files Renamed")] == "4 of 4"
                     and rows[0][batches.column_index("Batch")] == "Apply",
                     f"the entry reads:\n{batches.describe()}")

            at.click(batches.cell(0, batches.column_index("Folder")))
            at.wait_for("the entry to be selected", lambda: batches.table.isRowSelected(0), timeout=5)
            at.press_when_enabled(at.find(history, "push button", "Undo Batch"))
            th.answer(program, f"Undo the renaming of 4 file(s) in {files} and its sub-folders?", "Yes")
            at.log("Undo Batch asked about the whole command")
            at.wait_for("Undo Batch to put back every folder", lambda: tree(files) == FILES, timeout=20)

            at.wait_for("the list to show the undo", lambda: batches.table.nRows == 2, timeout=10)
            rows = batches.rows()
            at.check(rows[0][batches.column_index("Batch")] == "History undo"
                     and rows[0][batches.column_index("Files Renamed")] == "4 of 4"
                     and rows[1][batches.column_index("Undone")] == "Yes",
                     f"after the undo the history lists:\n{batches.describe()}")
            at.press(at.find(history, "push button", "Close"))
            at.wait_for("the history to close", lambda: not program.showing_windows("dialog"), timeout=10)
            program.check_no_dialog()
            at.log("one Undo Batch put back every folder")
        except at.TestFailure:
            at.log(f"the program's output:\n{program.output()}")
            raise
        program.stop_cleanly()
    at.log("PASS")


if __name__ == "__main__":
    at.run_script(main)

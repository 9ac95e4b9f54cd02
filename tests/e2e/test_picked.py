"""End-to-end: the real window renames what the user picked.

Two files of two folders given as arguments open in one grid, the "Folder"
column naming each one's folder and only they checked; Apply renames both
(one entry of the rename history) and Undo puts both back in one step. With
"Include Folders" the folders are rows: one is renamed with its contents
intact, two exchange their names, and with "List Sub-Folders" too a folder
and a file inside it are renamed in one Apply and undone in one step. With
"List Sub-Folders" alone the sub-folders' files are listed, previewed,
renamed and undone."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import test_everyday as te
import test_history as th
import torvane_at as at


def tree(folder):
    """Every entry below folder: "path" for a file (with its size), "path/"
    for a folder."""
    found = {}
    for top, folders, names in os.walk(folder):
        for name in folders:
            found[os.path.relpath(os.path.join(top, name), folder) + "/"] = None
        for name in names:
            path = os.path.join(top, name)
            found[os.path.relpath(path, folder)] = os.path.getsize(path)
    return found


def make(folder, files):
    for name, size in files.items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(b"x" * size)


def wait_tree(folder, expected, what):
    try:
        at.wait_for(what, lambda: tree(folder) == expected, timeout=20)
    except at.TestFailure as failure:
        raise at.TestFailure(f"{failure}: the folder holds {tree(folder)}") from None


class Window(te.MainWindow):
    def prefix(self, text):
        at.press(at.find(self.window, "page tab", "Prefix/Suffix"))
        at.set_text(at.find_showing(self.window, "text", "Prefix"), text)

    def check_only(self, names):
        """The rows of these names checked, every other row unchecked."""
        self.press("Deselect All")
        rows = self.grid.table.nRows
        self.wait_checks([False] * rows, "Deselect All")
        wanted = [name in names for name in self.grid.column("File Name")]
        for row, checked in enumerate(wanted):
            if checked:
                self.click_cell(row, "")
        self.wait_checks(wanted, f"checking {names}")

    def apply(self, renamed):
        self.press("Apply")
        self.grid.wait_column("New File Name", renamed, program=self.program)

    def history_rows(self):
        history = th.open_history(self.program, self.window)
        batches = at.Table(at.find(history, "table", "Batches"))
        at.wait_for("the history's list", lambda: batches.table.nRows >= 1, timeout=10)
        rows = [dict(zip(batches.headers(), row)) for row in batches.rows()]
        at.press(at.find(history, "push button", "Close"))
        at.wait_for("the history to close", lambda: not self.program.showing_windows("dialog"), timeout=10)
        return rows


def two_folders_from_the_arguments(executable):
    with at.Program(executable, at.STARTUP_SETTINGS, arguments=["{files}/one/a.txt", "{files}/two/c.txt"]) as program:
        files = program.files_dir
        before = {"one/a.txt": 10, "one/b.txt": 20, "two/c.txt": 30}
        make(files, before)
        before = tree(files)
        try:
            program.start()
            main = Window(program)
            main.grid.wait_column("File Name", ["a.txt", "b.txt", "c.txt"], timeout=20, program=program)
            at.check(main.grid.column("Folder") == ["one", "one", "two"], f"the grid reads:\n{main.grid.describe()}")
            main.wait_checks([True, False, True], "the arguments")
            at.log("two files of two folders open in one grid, only they checked")

            main.prefix("w_")
            main.press("Preview")
            main.grid.wait_column("New File Name", ["w_a.txt", "", "w_c.txt"], program=program)
            main.apply(["Rename File (OK)", "", "Rename File (OK)"])
            wait_tree(files, {"one/": None, "two/": None, "one/w_a.txt": 10, "one/b.txt": 20, "two/w_c.txt": 30},
                      "Apply to rename in both folders")
            rows = main.history_rows()
            at.check(len(rows) == 1 and rows[0]["Folder"] == files + "/ and its sub-folders"
                     and rows[0]["Files Renamed"] == "2 of 2" and rows[0]["Batch"] == "Apply",
                     f"the history lists {rows}")
            at.log("one Apply renamed both folders' files: one entry of the history")

            main.press("Undo")
            main.grid.wait_column("New File Name", ["Undo (OK)", "", "Undo (OK)"], program=program)
            wait_tree(files, before, "Undo to put both back")
            rows = main.history_rows()
            at.check(len(rows) == 2 and rows[0]["Batch"] == "Undo" and rows[1]["Undone"] == "Yes",
                     f"after Undo the history lists {rows}")
            at.log("one Undo put both folders back")
        except at.TestFailure:
            at.log(f"the program's output:\n{program.output()}")
            raise
        program.stop_cleanly()


def folders_as_rows(executable):
    with at.Program(executable, at.STARTUP_SETTINGS) as program:
        files = program.files_dir
        make(files, {"top.txt": 5, "a/in-a.txt": 10, "b/in-b.txt": 20, "pics/p.jpg": 30, "pics/deep/q.jpg": 40})
        try:
            program.start()
            main = Window(program)
            main.grid.wait_column("File Name", ["top.txt"], timeout=20, program=program)
            at.set_checked(at.find(main.window, "check box", "Include Folders"), True)
            main.grid.wait_column("File Name", ["a", "b", "pics", "top.txt"], program=program)
            at.check(main.grid.column("Size") == ["", "", "", "1 KB"]
                     and main.grid.column("Extension") == ["", "", "", "txt"],
                     f"a folder shows no size and no extension:\n{main.grid.describe()}")

            main.check_only(["pics"])
            main.prefix("old_")
            main.press("Preview")
            main.grid.wait_column("New File Name", ["", "", "old_pics", ""], program=program)
            main.apply(["", "", "Rename File (OK)", ""])
            main.grid.wait_column("File Name", ["a", "b", "old_pics", "top.txt"], program=program)
            wait_tree(files, {"a/": None, "b/": None, "old_pics/": None, "old_pics/deep/": None, "top.txt": 5,
                              "a/in-a.txt": 10, "b/in-b.txt": 20, "old_pics/p.jpg": 30, "old_pics/deep/q.jpg": 40},
                      "the folder to be renamed with its contents")
            at.log("a folder renamed with its contents intact")

            main.check_only(["a", "b"])
            at.press(at.find(main.window, "page tab", "List"))
            at.set_text(at.find_showing(main.window, "text", "New Names"), "b\na")
            main.press("Preview")
            main.grid.wait_column("New File Name", ["b", "a", "", ""], program=program)
            main.apply(["Rename File (OK)", "Rename File (OK)", "", ""])
            wait_tree(files, {"a/": None, "b/": None, "old_pics/": None, "old_pics/deep/": None, "top.txt": 5,
                              "b/in-a.txt": 10, "a/in-b.txt": 20, "old_pics/p.jpg": 30, "old_pics/deep/q.jpg": 40},
                      "the two folders to exchange their names")
            at.log("two folders exchanged their names")

            at.set_checked(at.find(main.window, "check box", "List Sub-Folders"), True)
            names = ["a", "b", "old_pics", "top.txt", "in-b.txt", "in-a.txt", "deep", "p.jpg", "q.jpg"]
            main.grid.wait_column("File Name", names, program=program)
            at.check(main.grid.column("Folder") == ["", "", "", "", "a", "b", "old_pics", "old_pics", "old_pics/deep"],
                     f"the grid reads:\n{main.grid.describe()}")
            main.check_only(["old_pics", "p.jpg"])
            main.prefix("n_")
            main.press("Preview")
            main.grid.wait_column("New File Name", ["", "", "n_old_pics", "", "", "", "", "n_p.jpg", ""],
                                  program=program)
            main.apply(["", "", "Rename File (OK)", "", "", "", "", "Rename File (OK)", ""])
            renamed = {"a/": None, "b/": None, "n_old_pics/": None, "n_old_pics/deep/": None, "top.txt": 5,
                       "b/in-a.txt": 10, "a/in-b.txt": 20, "n_old_pics/n_p.jpg": 30, "n_old_pics/deep/q.jpg": 40}
            wait_tree(files, renamed, "the folder and the file inside it to be renamed")
            main.grid.wait_column("Folder", ["", "", "", "", "a", "b", "n_old_pics", "n_old_pics", "n_old_pics/deep"],
                                  program=program)
            main.press("Undo")
            main.grid.wait_column("New File Name", ["", "", "Undo (OK)", "", "", "", "", "Undo (OK)", ""],
                                  program=program)
            wait_tree(files, {"a/": None, "b/": None, "old_pics/": None, "old_pics/deep/": None, "top.txt": 5,
                              "b/in-a.txt": 10, "a/in-b.txt": 20, "old_pics/p.jpg": 30, "old_pics/deep/q.jpg": 40},
                      "one Undo to put back the folder and the file")
            at.log("a folder and a file inside it renamed in one Apply and undone in one step")

            at.set_checked(at.find(main.window, "check box", "Include Folders"), False)
            names = ["top.txt", "in-b.txt", "in-a.txt", "p.jpg", "q.jpg"]
            main.grid.wait_column("File Name", names, program=program)
            at.check(main.grid.column("Folder") == ["", "a", "b", "old_pics", "old_pics/deep"],
                     f"the grid reads:\n{main.grid.describe()}")
            main.wait_checks([True] * 5, "the sub-folders' files listed")
            main.prefix("s_")
            main.press("Preview")
            main.grid.wait_column("New File Name", ["s_" + n for n in names], program=program)
            main.apply(["Rename File (OK)"] * 5)
            wait_tree(files, {"a/": None, "b/": None, "old_pics/": None, "old_pics/deep/": None, "s_top.txt": 5,
                              "b/s_in-a.txt": 10, "a/s_in-b.txt": 20, "old_pics/s_p.jpg": 30,
                              "old_pics/deep/s_q.jpg": 40}, "the sub-folders' files to be renamed")
            main.press("Undo")
            main.grid.wait_column("New File Name", ["Undo (OK)"] * 5, program=program)
            wait_tree(files, {"a/": None, "b/": None, "old_pics/": None, "old_pics/deep/": None, "top.txt": 5,
                              "b/in-a.txt": 10, "a/in-b.txt": 20, "old_pics/p.jpg": 30, "old_pics/deep/q.jpg": 40},
                      "Undo to put back the sub-folders' files")
            at.log("the sub-folders' files listed, previewed, renamed and undone")
            program.check_no_dialog()
        except at.TestFailure:
            at.log(f"the program's output:\n{program.output()}")
            raise
        program.stop_cleanly()


def main():
    executable = at.program_argument()
    at.run_in_session(timeout=220)
    two_folders_from_the_arguments(executable)
    folders_as_rows(executable)
    at.log("PASS")


if __name__ == "__main__":
    at.run_script(main)

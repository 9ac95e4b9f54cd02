"""End-to-end: the program starts from its own folder with a settings file
whose start-up folder holds three files, shows its splash and then the main
window, whose grid and status bar describe the three files."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import torvane_at as at

FILES = {"a.txt": 0, "b.txt": 1025, "c.dat": 1536000}


def main():
    executable = at.program_argument()
    at.run_in_session(timeout=150)

    with at.Program(executable, at.STARTUP_SETTINGS, FILES) as program:
        program.start()
        app = program.application(timeout=30)
        at.log(f"on the accessibility bus as '{app.name}'")

        # The splash comes first, alone; then it goes and the main window shows.
        splash = at.wait_for("the splash", lambda: program.showing_windows("dialog"), timeout=30)[0]
        labels = [at.text_of(n) for n in at.find_all(splash, "label")]
        at.check("Torvane 1.0 Build 9" in labels, f"splash labels: {labels}")
        at.check(not program.showing_windows("frame"), "the main window shows while the splash is up")

        main_window = program.main_window()
        at.log("splash gone, main window 'Torvane' showing")

        grid = at.Table(at.find(main_window, "table"))
        headers = grid.headers()
        at.log(f"grid columns: {headers}")
        for heading in ("File Name", "New File Name", "Size", "Extension", "Modified"):
            at.check(heading in headers, f"column '{heading}' missing from {headers}")

        def file_rows():
            names = grid.column("File Name")
            return names if sorted(n for n in names if n) == sorted(FILES) else None
        names = at.wait_for("the three files in the grid", file_rows, timeout=20)
        sizes = dict(zip(names, grid.column("Size")))
        extensions = dict(zip(names, grid.column("Extension")))
        at.log(f"sizes: {sizes}")
        at.check(names == ["a.txt", "b.txt", "c.dat"], f"rows out of name order: {names}")
        at.check(sizes == {"a.txt": "0 KB", "b.txt": "2 KB", "c.dat": "1,500 KB"}, f"sizes: {sizes}")
        at.check(extensions == {"a.txt": "txt", "b.txt": "txt", "c.dat": "dat"}, f"extensions: {extensions}")

        # A folder change checks every row.
        checks = grid.checked("")
        at.check(checks == [True, True, True], f"check boxes after loading: {checks}")

        files_panel = at.status_panel(main_window, "Files")
        at.check(files_panel.name == "3 file(s) found", f"Files panel: '{files_panel.name}'")

        program.stop_cleanly()

    # A folder that cannot be opened, given by a file manager (standard error
    # goes to a file, a display is there): exit 2, and the message in a box.
    missing = "/nonexistent-torvane-folder"
    with at.Program(executable, at.STARTUP_SETTINGS, FILES, arguments=[missing]) as program:
        program.start()
        alert = program.window("alert", lambda name: True, timeout=30)
        texts = [at.text_of(n) for n in at.find_all(alert, "label")]
        at.check(any(missing in t for t in texts), f"the message box reads {texts}")
        at.press(at.find(alert, "push button", "OK"))
        code = program.proc.wait(timeout=20)
        at.check(code == 2, f"exit status {code}")
        at.check(missing in program.output(), "the message is not on standard error too")
    at.log("PASS")


if __name__ == "__main__":
    at.run_script(main)

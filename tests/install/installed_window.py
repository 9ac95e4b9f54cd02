"""The installed program, started on a folder named on its command line by a
user who cannot write to the install tree: the grid lists that folder (not
the start-up folder), Preferences names the user's settings file, and its
OK writes that file.

    installed_window.py --program PREFIX/bin/torvane --settings-file FILE
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import torvane_at as at

FILES = {"holiday 1.jpg": 10, "holiday 2.jpg": 20, "notes.txt": 30}


def arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True, help="the installed torvane executable")
    parser.add_argument("--settings-file", required=True, help="where OK in Preferences must write")
    return parser.parse_args()


def main():
    args = arguments()
    at.run_in_session(timeout=150)
    at.check(not os.path.exists(args.settings_file), f"{args.settings_file} exists before the run")

    with at.Program(args.program, None, FILES, arguments=["{files}"], in_place=True) as program:
        program.start()
        main_window = program.main_window()
        grid = at.Table(at.find(main_window, "table"))
        grid.wait_column("File Name", sorted(FILES), timeout=20, program=program)
        at.check(grid.checked("") == [True] * len(FILES), f"check marks: {grid.checked('')}")
        at.log(f"the grid lists the folder of the command line: {sorted(FILES)}")

        # No window manager: a click makes the window active, then the menu
        # is opened as a person opens it.
        at.click(at.status_panel(main_window, "Files"))
        menu_bar = at.find(main_window, "menu bar")
        menu = at.wait_for("the menu File", lambda: at.find_all(menu_bar, None, "File"), timeout=10)[0]
        at.log(f"menu File: role {menu.getRoleName()}")
        at.click(menu)

        def preferences():
            for node in at.find_all(menu, None, "Preferences") + [
                    n for w in program.windows() if w is not None for n in at.find_all(w, None, "Preferences")]:
                if at.is_showing(node) and node.getRoleName() != "dialog":
                    return node
            return None
        item = at.wait_for("the item Preferences to show", preferences, timeout=10)
        at.log(f"item Preferences: role {item.getRoleName()}")
        at.click(item)
        dialog = program.window("dialog", "Preferences", timeout=15)

        shown = at.find(dialog, "label", "Settings file")
        at.check(shown.description == args.settings_file,
                 f"Preferences names '{shown.description}', not '{args.settings_file}'")
        at.check(not os.path.exists(args.settings_file), "the settings file appeared before OK")
        at.press(at.find(dialog, "push button", "OK"))
        at.wait_for("Preferences to close", lambda: not program.showing_windows("dialog"), timeout=10)
        at.wait_for(f"{args.settings_file} to be written", lambda: os.path.isfile(args.settings_file), timeout=10)
        at.log(f"OK wrote {args.settings_file}")

        program.stop_cleanly()
    at.log("PASS")


if __name__ == "__main__":
    at.run_script(main)

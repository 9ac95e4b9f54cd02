"""The installed program, started on a folder named on its command line by a
user who cannot write to the install tree: the grid lists that folder (not
the start-up folder), "Torvane Help" hands the installed help page to
xdg-open (a stand-in that notes what it got), Preferences names the user's
settings file, and its OK writes that file.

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


def menu_item(program, main_window, menu_name, item_name):
    """Opens a menu of the menu bar and clicks one of its items, as a person
    does: an item's accessible action would wait for a modal dialog it opens."""
    menu_bar = at.find(main_window, "menu bar")
    menu = at.wait_for(f"the menu {menu_name}", lambda: at.find_all(menu_bar, None, menu_name), timeout=10)[0]
    at.click(menu)

    def item():
        for node in at.find_all(menu, None, item_name) + [
                n for w in program.windows() if w is not None for n in at.find_all(w, None, item_name)]:
            if at.is_showing(node) and node.getRoleName() == "menu item":
                return node
        return None
    at.click(at.wait_for(f"the item {item_name} to show", item, timeout=10))


def main():
    args = arguments()
    at.run_in_session(timeout=150)
    at.check(not os.path.exists(args.settings_file), f"{args.settings_file} exists before the run")
    help_page = os.path.join(os.path.dirname(os.path.dirname(args.program)), "share/doc/torvane/html/index.html")
    at.check(os.path.isfile(help_page), f"{help_page} is not installed")

    with at.Program(args.program, None, FILES, arguments=["{files}"], in_place=True) as program:
        # A stand-in xdg-open first on the program's PATH notes the address.
        stand_in = os.path.join(program.root, "bin")
        opened = os.path.join(program.root, "opened")
        os.makedirs(stand_in)
        with open(os.path.join(stand_in, "xdg-open"), "w") as f:
            f.write(f"#!/bin/sh\necho \"$1\" > '{opened}'\n")
        os.chmod(os.path.join(stand_in, "xdg-open"), 0o755)
        os.environ["PATH"] = stand_in + os.pathsep + os.environ.get("PATH", "")
        program.start()
        main_window = program.main_window()
        grid = at.Table(at.find(main_window, "table"))
        grid.wait_column("File Name", sorted(FILES), timeout=20, program=program)
        at.check(grid.checked("") == [True] * len(FILES), f"check marks: {grid.checked('')}")
        at.log(f"the grid lists the folder of the command line: {sorted(FILES)}")

        # No window manager: a click makes the window active.
        at.click(at.status_panel(main_window, "Files"))
        menu_item(program, main_window, "Help", "Torvane Help")
        at.wait_for("xdg-open to be started", lambda: os.path.isfile(opened), timeout=10)
        with open(opened) as f:
            address = f.read().strip()
        at.check(address == "file://" + help_page, f"xdg-open got '{address}', not the page {help_page}")
        program.check_no_dialog()
        at.log(f"Torvane Help handed {address} to xdg-open")

        menu_item(program, main_window, "File", "Preferences")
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

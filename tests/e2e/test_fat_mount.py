"""End-to-end: a folder on a FAT image mounted through FUSE (fusefat), whose
file system offers neither a rename that never replaces a file nor hard
links. The preview warns on every row without blocking, Apply asks whether
to rename with a check before each file (No leaves everything, Yes renames),
and Undo renames back without asking again. Needs root for the mount; without
it, or without the tools, the test says why and passes."""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import torvane_at as at

ORIGINAL = ["a.txt", "b.txt", "c.txt"]
RENAMED = ["fat_a.txt", "fat_b.txt", "fat_c.txt"]
WARNING = "this file system cannot rename without risking to replace a file that appears meanwhile"
QUESTION = "Rename with a check before each file instead?"


def why_no_mount():
    if os.geteuid() != 0:
        return "the FAT mount needs root"
    if shutil.which("fusefat") is None or shutil.which("mkfs.vfat", path="/usr/sbin:/sbin") is None:
        return "fusefat or mkfs.vfat is not installed (scripts/test.sh installs them)"
    if not os.access("/dev/fuse", os.R_OK | os.W_OK):
        return "/dev/fuse is not usable"
    return ""


def mount_fat(program):
    image = os.path.join(program.root, "fat.img")
    with open(image, "wb") as f:
        f.truncate(4 * 1024 * 1024)
    subprocess.run([shutil.which("mkfs.vfat", path="/usr/sbin:/sbin"), image], check=True,
                   capture_output=True, timeout=60)
    subprocess.run(["fusefat", "-o", "rw+", image, program.files_dir], check=True, capture_output=True, timeout=60)


def on_disk(program):
    return sorted(os.listdir(program.files_dir))


def answer(program, button):
    box = program.window("alert", "Torvane", timeout=10)
    texts = " ".join(at.text_of(n) for n in at.find_all(box, "label"))
    at.check(QUESTION in texts, f"Apply asked: {texts}")
    at.press(at.find(box, "push button", button))
    at.wait_for("the question to close", lambda: not program.showing_windows("alert"), timeout=10)


def main():
    executable = at.program_argument()
    reason = why_no_mount()
    if reason:
        at.log(f"SKIP: {reason}")
        return
    at.run_in_session(timeout=150)

    with at.Program(executable, at.STARTUP_SETTINGS) as program:
        mount_fat(program)
        try:
            for name in ORIGINAL:
                with open(os.path.join(program.files_dir, name), "w") as f:
                    f.write(name)
            program.start()
            program.application(timeout=30)
            window = program.main_window()
            grid = at.Table(at.find(window, "table", "Files"))
            grid.wait_column("File Name", ORIGINAL, timeout=20)
            at.press(at.find(window, "page tab", "Prefix/Suffix"))
            at.set_text(at.find_showing(window, "text", "Prefix"), "fat_")
            at.press_when_enabled(at.find(window, "push button", "Preview"))
            grid.wait_column("New File Name", RENAMED, program=program)
            column = grid.column_index("New File Name")
            for row in range(len(ORIGINAL)):
                said = grid.cell(row, column).description
                at.check(said == WARNING, f"row {row + 1} is described as '{said}', not the warning")
            conflicts = at.status_panel(window, "Conflicts")
            at.check(at.text_of(conflicts) == "", f"a warning counted as a conflict: '{at.text_of(conflicts)}'")
            at.log("the preview warns on every row and blocks none")

            apply_button = at.find(window, "push button", "Apply")
            at.press_when_enabled(apply_button)
            answer(program, "No")
            at.check(on_disk(program) == ORIGINAL, f"No renamed files: {on_disk(program)}")
            at.log("answered No: nothing renamed")

            at.press_when_enabled(apply_button)
            answer(program, "Yes")
            grid.wait_column("New File Name", ["Rename File (OK)"] * 3, program=program)
            at.check(on_disk(program) == RENAMED, f"after Yes the folder holds {on_disk(program)}")
            at.log("answered Yes: every file renamed with a check before it")

            at.press_when_enabled(at.find(window, "push button", "Undo"))
            at.wait_for("Undo to put the names back", lambda: on_disk(program) == ORIGINAL, timeout=20)
            program.check_no_dialog()
            at.log("Undo renamed back without asking again")
            program.stop_cleanly()
        finally:
            if program.running():
                program.stop()
            subprocess.run(["umount", "-l", program.files_dir], capture_output=True, timeout=60)


if __name__ == "__main__":
    at.run_script(main)

"""End-to-end: Apply on a folder of 100,000 files shows its progress in the
status bar while it runs. The test makes no accessibility call during the
batch (each would wait for its end): it watches the disk to know that the
batch runs, takes two pictures of the screen a little apart, and requires
the "Message" panel to differ between them, so the window repainted during
the batch. The summary after it is the one the batch always wrote.

With TORVANE_SCREENSHOTS set to a folder, the two pictures are saved there as
progress.png and progress-later.png."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import torvane_at as at

COUNT = 100000


def renamed_count(folder):
    return sum(1 for name in os.listdir(folder) if name.startswith("x_"))


def grab(path):
    subprocess.run(["import", "-window", "root", path], check=True)


def panel_pixels(picture, extents):
    """The raw pixels of the panel's rectangle in a picture of the screen."""
    x, y, w, h = extents
    return subprocess.run(["convert", picture, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "rgb:-"],
                          check=True, capture_output=True).stdout


def main_body(program_path, pictures):
    with at.Program(program_path, at.STARTUP_SETTINGS) as program:
        for i in range(COUNT):
            with open(os.path.join(program.files_dir, f"f_{i:06d}.txt"), "wb"):
                pass
        program.start()
        window = program.main_window(timeout=120)
        message = at.status_panel(window, "Message")
        files = at.status_panel(window, "Files")
        at.wait_for("the folder to be listed", lambda: files.name == f"{COUNT} file(s) found", 120)

        at.press(at.find(window, "page tab", "Prefix/Suffix"))
        at.set_text(at.find_showing(window, "text", "Prefix"), "x_")
        at.press_when_enabled(at.find(window, "push button", "Preview"))
        at.wait_for("the preview", lambda: message.name == "Done.", 120)
        program.check_no_dialog()

        import pyatspi
        extents = message.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        at.press_when_enabled(at.find(window, "push button", "Apply"))

        # From here on until the batch ends: the disk and the screen only.
        # A tenth renamed: the batch has run longer than the delay before its
        # first progress text.
        at.wait_for("a tenth of the files renamed", lambda: renamed_count(program.files_dir) >= COUNT // 10, 60,
                    interval=0.02)
        first, second = os.path.join(pictures, "progress.png"), os.path.join(pictures, "progress-later.png")
        grab(first)
        time.sleep(0.4)
        grab(second)
        done_at_second = renamed_count(program.files_dir)
        at.check(done_at_second < COUNT, "the batch ended before the second picture: no progress could be seen")
        at.check(panel_pixels(first, extents) != panel_pixels(second, extents),
                 "the Message panel looked the same twice during the batch")
        at.log(f"the Message panel changed while the batch ran ({done_at_second} of {COUNT} renamed)")

        at.wait_for("the summary", lambda: message.name == f"{COUNT} file(s) renamed successfully.", 180)
        at.check(renamed_count(program.files_dir) == COUNT, "not every file was renamed")
        program.check_no_dialog()
        program.stop_cleanly()


def main():
    program_path = at.program_argument()
    at.run_in_session(timeout=400)
    keep = os.environ.get("TORVANE_SCREENSHOTS")
    pictures = tempfile.mkdtemp(prefix="torvane-progress-")
    try:
        main_body(program_path, pictures)
        if keep:
            os.makedirs(keep, exist_ok=True)
            for name in ("progress.png", "progress-later.png"):
                shutil.copy(os.path.join(pictures, name), keep)
    finally:
        shutil.rmtree(pictures, ignore_errors=True)
    at.log("PASS")


if __name__ == "__main__":
    at.run_script(main)

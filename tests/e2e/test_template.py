"""End-to-end: the "Template" tab, driven through the accessibility bus. A
folder of music and photos is renamed by the music's tags to "[Track:2] -
[Title]" (the photos, without tags, are blocked and keep their names), put
back with Undo, then the photos are renamed by their date taken to
"[Taken:YYYYMMDD]_[Name]"; that template saved as a rule set gives the same
preview on the command line as in the window."""

import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import torvane_at as at

# name: (track, title) for the music, date taken for the photos.
MUSIC = {"a.mp3": ("1", "Intro"), "b.mp3": ("12", "Outro")}
PHOTOS = {"DSC_0001.JPG": "2023:07:14 10:15:32", "DSC_0002.JPG": "2024:01:02 08:00:00"}
ORIGINAL = ["a.mp3", "b.mp3", "DSC_0001.JPG", "DSC_0002.JPG"]


def id3v2_frame(frame_id, text):
    body = b"\x00" + text.encode("latin-1")  # encoding 0: Latin-1
    return frame_id.encode() + struct.pack(">I", len(body)) + b"\x00\x00" + body


def syncsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])


def write_mp3(path, track, title):
    """An ID3v2.3 tag with track, title and artist, then twenty silent MPEG-1
    layer III frames."""
    frames = id3v2_frame("TRCK", track) + id3v2_frame("TIT2", title) + id3v2_frame("TPE1", "Kraftband")
    tag = b"ID3\x03\x00\x00" + syncsafe(len(frames)) + frames
    frame = b"\xff\xfb\x90\x64" + b"\x00" * 413
    with open(path, "wb") as f:
        f.write(tag + frame * 20)


def write_photo(path, taken):
    subprocess.run(["convert", "-size", "8x8", "xc:red", path], check=True, timeout=60)
    subprocess.run(["exiv2", "-M", f"set Exif.Photo.DateTimeOriginal Ascii {taken}", path], check=True, timeout=60)


def on_disk(program):
    return sorted(os.listdir(program.files_dir), key=str.lower)


class MainWindow:
    def __init__(self, program):
        self.program = program
        self.window = program.main_window()
        self.grid = at.Table(at.find(self.window, "table", "Files"))
        self.conflicts = at.status_panel(self.window, "Conflicts")

    def press(self, name):
        self.program.check_no_dialog()
        at.press_when_enabled(at.find(self.window, "push button", name))

    def template(self, text):
        self.program.check_no_dialog()
        at.set_text(at.find_showing(self.window, "text", "Template"), text)

    def answer(self, button):
        alert = self.program.window("alert", lambda name: True, timeout=10)
        at.press(at.find(alert, "push button", button))
        at.wait_for("the message to close", lambda: not self.program.showing_windows("alert"), timeout=10)

    def menu_item(self, *path):
        at.click(at.find_showing(self.window, "menu item", path[0]))
        app = self.program.application()
        for name in path[1:]:
            at.click(at.find_showing(app, "menu item", name))


def music(main):
    at.log("--- Music by its tags")
    at.press(at.find(main.window, "page tab", "Template"))
    at.find_showing(main.window, "push button", "Insert Token")
    main.template("[Track:2] - [Title]")
    main.press("Preview")
    expected = ["01 - Intro.mp3", "12 - Outro.mp3", "DSC_0001.JPG", "DSC_0002.JPG"]
    main.grid.wait_column("New File Name", expected, program=main.program)
    at.wait_for("two conflicts", lambda: at.text_of(main.conflicts) == "2 conflict(s)", timeout=10)
    main.press("Apply")
    main.answer("Yes")  # rename the files that can be renamed
    at.wait_for("the music to be renamed", lambda: on_disk(main.program) == expected)
    main.press("Undo")
    at.wait_for("Undo to put the names back", lambda: on_disk(main.program) == ORIGINAL)


def photos(main):
    at.log("--- Photos by their date taken")
    main.press("Reset")
    at.wait_for("Reset to empty the template",
                lambda: at.text_of(at.find_showing(main.window, "text", "Template")) == "", timeout=10)
    main.template("[Taken:YYYYMMDD]_[Name]")
    main.press("Preview")
    expected = ["a.mp3", "b.mp3", "20230714_DSC_0001.JPG", "20240102_DSC_0002.JPG"]
    main.grid.wait_column("New File Name", expected, program=main.program)
    return expected


def rule_set_on_the_command_line(main, expected):
    at.log("--- The template as a rule set on the command line")
    main.program.check_no_dialog()
    main.menu_item("File", "Save Rule Set...")
    dialog = main.program.window("dialog", "Save Rule Set", timeout=10)
    at.set_text(at.find(dialog, "text", "Rule set name"), "Photo dates")
    at.press(at.find(dialog, "push button", "OK"))
    at.wait_for("the dialog to close", lambda: not main.program.showing_windows("dialog"), timeout=10)
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    run = subprocess.run([main.program.executable, "--rule-set", "photo dates", main.program.files_dir],
                         capture_output=True, text=True, env=env, timeout=60)
    reason = "\tno date taken in this file"
    want = [f"{old}\t{new}" + (reason if old == new else "") for old, new in zip(ORIGINAL, expected)]
    at.check(run.stdout.splitlines() == want, f"it printed {run.stdout.splitlines()}, not {want}")
    at.check(run.returncode == 1, f"the command line ended with {run.returncode}: {run.stderr}")
    at.check(on_disk(main.program) == ORIGINAL, "the command line's preview renamed files")

    main.press("Apply")
    main.answer("Yes")
    at.wait_for("the photos to be renamed", lambda: on_disk(main.program) == sorted(expected, key=str.lower))


def main():
    executable = at.program_argument()
    at.run_in_session(timeout=150)

    with at.Program(executable, at.STARTUP_SETTINGS) as program:
        for name, (track, title) in MUSIC.items():
            write_mp3(os.path.join(program.files_dir, name), track, title)
        for name, taken in PHOTOS.items():
            write_photo(os.path.join(program.files_dir, name), taken)
        program.start()
        program.application(timeout=30)
        main_window = MainWindow(program)
        main_window.grid.wait_column("File Name", ORIGINAL, timeout=20)
        try:
            music(main_window)
            expected = photos(main_window)
            rule_set_on_the_command_line(main_window, expected)
            program.check_no_dialog()
        except at.TestFailure:
            at.log(f"the program's output:\n{program.output()}")
            raise
        program.stop_cleanly()
    at.log("PASS")


if __name__ == "__main__":
    at.run_script(main)

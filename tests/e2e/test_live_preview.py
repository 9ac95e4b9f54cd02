"""End-to-end: with "Preview While Typing" on, a keystroke after Apply runs a
preview but keeps Undo, and Undo then puts the batch back. Typed into the
Prefix box through the accessibility bus, as a screen reader user would."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import torvane_at as at

ORIGINAL = ["a.txt", "b.txt"]


def on_disk(program):
    return sorted(os.listdir(program.files_dir))


def main():
    executable = at.program_argument()
    at.run_in_session(timeout=120)

    settings = at.STARTUP_SETTINGS + "PreviewWhileTyping=Y\n"
    with at.Program(executable, settings, files={name: 10 for name in ORIGINAL}) as program:
        try:
            program.start()
            program.application(timeout=30)
            window = program.main_window()
            grid = at.Table(at.find(window, "table", "Files"))
            grid.wait_column("File Name", ORIGINAL, timeout=20)
            at.press(at.find(window, "page tab", "Prefix/Suffix"))
            prefix = at.find_showing(window, "text", "Prefix")
            at.set_text(prefix, "p")
            grid.wait_column("New File Name", ["pa.txt", "pb.txt"], program=program)
            at.press_when_enabled(at.find(window, "push button", "Apply"))
            grid.wait_column("New File Name", ["Rename File (OK)"] * 2, program=program)
            at.check(on_disk(program) == ["pa.txt", "pb.txt"], f"Apply left {on_disk(program)}")
            undo = at.find(window, "push button", "Undo")
            at.check(at.is_enabled(undo), "Undo is off right after Apply")

            at.set_text(prefix, "pq")
            grid.wait_column("New File Name", ["pqpa.txt", "pqpb.txt"], program=program)
            at.check(at.is_enabled(undo), "the preview while typing took Undo away")
            at.log("a keystroke after Apply previewed and kept Undo")

            at.press(undo)
            at.wait_for("Undo to put the names back", lambda: on_disk(program) == ORIGINAL, timeout=20)
            at.wait_for("Apply to be off with the plan dropped",
                        lambda: not at.is_enabled(at.find(window, "push button", "Apply")), timeout=10)
            program.check_no_dialog()
            at.log("Undo put the batch back")
        except at.TestFailure:
            at.log(f"the program's output:\n{program.output()}")
            raise
        program.stop_cleanly()
    at.log("PASS")


if __name__ == "__main__":
    at.run_script(main)

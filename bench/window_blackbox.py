#!/usr/bin/python3
"""The real window timed from outside, as a user feels it.

Starts the built program (bin/torvane, which starts the window's executable in
its place) as its own process on a folder of N empty files, and drives it over
the accessibility bus as a screen reader would: waits for the listing, types
the prefix "x_" into the Prefix box, presses Preview, Apply and Undo, and takes
each time from the press until the "Message" panel shows the summary. Beside
it, in the same run and before each start of the program, the plain
renameat2(RENAME_NOREPLACE) loop over the same files (bench_window --loop).
Memory: the process's peak resident memory (VmHWM) after each step of the
first run, less that of the same program opened on an empty folder, per file.

    cmake --preset release && cmake --build --preset release
    /usr/bin/python3 bench/window_blackbox.py --program build/release/bin/torvane [--files 100000] [--fs shm,tmp] [--runs 3]

With --tree, the folder holds 100 sub-folders of 1,000 files instead: the
time from the press of "List Sub-Folders" until the grid counts them all,
beside one single-threaded walk with a status call per entry (find -printf
'%s', a process timed from exec to exit), and Apply over the tree's rows
beside the loop over each sub-folder in turn.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

import torvane_at as at  # noqa: E402

SETTINGS = """[Settings]
MinNumVal=0
MaxNumVal=9
MinAlphVal=a
MaxAlphVal=z
[General]
StartupFolder={folder}
ApplyInSubFolder=N
ShowSplash=N
"""

FILE_NAME = "photo_{:07d}.jpg"  # as bench_window --loop names them


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def wait_text(label, expected, timeout, done=lambda: True):
    """Polls a panel until it reads expected and done() holds (Apply and Undo
    end on the same text: the disk tells them apart); the time it first did."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if at.text_of(label) == expected and done():
            return time.monotonic()
        time.sleep(0.005)
    raise at.TestFailure(f"the panel never read '{expected}' (it reads '{at.text_of(label)}')")


def open_program(executable, folder, expected_files):
    """Starts the program on folder; (program, window, seconds to the listing)."""
    settings = SETTINGS.replace("{folder}", folder)
    if os.path.exists(os.path.join(os.path.dirname(executable), "..", "libexec", "torvane", "torvane-window")):
        program = at.Program(executable, settings)
    else:
        # A build of one executable (before the window had its own): run in
        # place, its portable settings beside it.
        os.makedirs(os.path.join(os.path.dirname(executable), "Settings"), exist_ok=True)
        with open(os.path.join(os.path.dirname(executable), "Settings", "Settings.ini"), "w") as f:
            f.write(settings)
        program = at.Program(executable, settings, in_place=True)
    started = time.monotonic()
    program.start()
    window = program.main_window(timeout=120)
    files = at.status_panel(window, "Files", timeout=120)
    listed = wait_text(files, expected_files, 300)
    return program, window, listed - started


def timed_press(window, button, message, expected, done=lambda: True):
    node = at.find(window, "push button", button)
    at.wait_for(f"{button} to be enabled", lambda: at.is_enabled(node), timeout=60)
    pressed = time.monotonic()
    at.press(node)
    return wait_text(message, expected, 600, done) - pressed


def loop_seconds(loop_program, folder, n, run):
    out = subprocess.run([loop_program, "--loop", folder, str(n), str(run)], check=True, capture_output=True,
                         text=True).stdout
    times = dict(line.rsplit(" ", 1) for line in out.splitlines() if line)
    return float(times[f"loop_apply {run}"]), float(times[f"loop_undo {run}"])


def run_on(fs_name, base, executable, loop_program, n, runs):
    tempfile.tempdir = base
    work = tempfile.mkdtemp(prefix="torvane-blackbox-")
    rows = []
    try:
        folder = os.path.join(work, "files")
        empty = os.path.join(work, "empty")
        os.makedirs(folder)
        os.makedirs(empty)
        for i in range(n):
            open(os.path.join(folder, FILE_NAME.format(i)), "wb").close()

        program, _, _ = open_program(executable, empty, "No file found")
        empty_peak = peak_kib(program.proc.pid)
        program.stop()
        program.cleanup()

        figures = {key: [] for key in ("open", "preview", "apply", "undo", "loop_apply", "loop_undo")}
        memory = {}
        renamed = f"{n} file(s) renamed successfully."
        for run in range(runs):
            loop_apply, loop_undo = loop_seconds(loop_program, folder, n, run)
            figures["loop_apply"].append(loop_apply)
            figures["loop_undo"].append(loop_undo)
            program, window, opened = open_program(executable, folder, f"{n} file(s) found")
            try:
                pid = program.proc.pid
                figures["open"].append(opened)
                memory.setdefault("opened", peak_kib(pid))
                message = at.status_panel(window, "Message")
                at.press(at.find(window, "page tab", "Prefix/Suffix"))
                at.set_text(at.find_showing(window, "text", "Prefix"), "x_")
                figures["preview"].append(timed_press(window, "Preview", message, "Done."))
                memory.setdefault("preview", peak_kib(pid))
                last = os.path.join(folder, FILE_NAME.format(n - 1))
                first_renamed = os.path.join(folder, "x_" + FILE_NAME.format(0))
                figures["apply"].append(
                    timed_press(window, "Apply", message, renamed, lambda: os.path.exists(first_renamed)))
                at.check(not os.path.exists(last), "Apply left files")
                memory.setdefault("apply", peak_kib(pid))
                first = os.path.join(folder, FILE_NAME.format(0))
                figures["undo"].append(timed_press(window, "Undo", message, renamed, lambda: os.path.exists(last)))
                at.check(os.path.exists(first) and not os.path.exists(first_renamed), "Undo left files")
                memory.setdefault("undo", peak_kib(pid))
            finally:
                program.stop()
                program.cleanup()
        med = {key: statistics.median(values) for key, values in figures.items()}
        rows.append(f"| renameat2 loop, Apply's order | {fs_name} | {n} | {med['loop_apply'] * 1000:.1f} ms | |")
        rows.append(f"| start to the listing shown | {fs_name} | {n} | {med['open'] * 1000:.1f} ms | "
                    f"{med['open'] / med['loop_apply']:.3f} |")
        rows.append(f"| Preview, press to \"Done.\" | {fs_name} | {n} | {med['preview'] * 1000:.1f} ms | "
                    f"{med['preview'] / med['loop_apply']:.3f} |")
        rows.append(f"| Apply, press to the summary | {fs_name} | {n} | {med['apply'] * 1000:.1f} ms | "
                    f"{med['apply'] / med['loop_apply']:.3f} |")
        rows.append(f"| Undo, press to the summary | {fs_name} | {n} | {med['undo'] * 1000:.1f} ms | "
                    f"{med['undo'] / med['loop_undo']:.3f} |")
        per_file = " / ".join(f"{(memory[k] - empty_peak) * 1024 / n:.0f} B" for k in ("opened", "preview", "apply",
                                                                                      "undo"))
        rows.append(f"| memory a file above the empty window (opened / preview / apply / undo) | {fs_name} | {n} | "
                    f"{per_file} | |")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return rows


def tree_on(fs_name, base, executable, loop_program, runs):
    tempfile.tempdir = base
    work = tempfile.mkdtemp(prefix="torvane-blackbox-")
    folders, per_folder = 100, 1000
    n = folders * per_folder
    rows = []
    try:
        root = os.path.join(work, "tree")
        for f in range(folders):
            sub = os.path.join(root, f"sub_{f:03d}")
            os.makedirs(sub)
            for i in range(per_folder):
                open(os.path.join(sub, FILE_NAME.format(i)), "wb").close()
        figures = {key: [] for key in ("walk", "list", "apply", "loop")}
        renamed = f"{n} file(s) renamed successfully."
        for run in range(runs):
            walked = time.monotonic()
            subprocess.run(["find", root, "-printf", "%s\n"], check=True, stdout=subprocess.DEVNULL)
            figures["walk"].append(time.monotonic() - walked)
            figures["loop"].append(sum(loop_seconds(loop_program, os.path.join(root, f"sub_{f:03d}"), per_folder,
                                                    run)[0] for f in range(folders)))
            program, window, _ = open_program(executable, root, "No file found")
            try:
                files = at.status_panel(window, "Files")
                box = at.find(window, "check box", "List Sub-Folders")
                pressed = time.monotonic()
                at.run_action(box, ("toggle", "Toggle"))
                figures["list"].append(wait_text(files, f"{n} file(s) found", 300) - pressed)
                message = at.status_panel(window, "Message")
                at.press(at.find(window, "page tab", "Prefix/Suffix"))
                at.set_text(at.find_showing(window, "text", "Prefix"), "y_")
                timed_press(window, "Preview", message, "Done.")
                last = os.path.join(root, f"sub_{folders - 1:03d}", "y_" + FILE_NAME.format(per_folder - 1))
                figures["apply"].append(
                    timed_press(window, "Apply", message, renamed, lambda: os.path.exists(last)))
                timed_press(window, "Undo", message, renamed, lambda: not os.path.exists(last))
            finally:
                program.stop()
                program.cleanup()
        med = {key: statistics.median(values) for key, values in figures.items()}
        rows.append(f"| find -printf '%s', one thread, 100 x 1000 | {fs_name} | {n} | {med['walk'] * 1000:.1f} ms | |")
        rows.append(f"| List Sub-Folders, press to the count | {fs_name} | {n} | {med['list'] * 1000:.1f} ms | "
                    f"{med['list'] / med['walk']:.3f} |")
        rows.append(f"| renameat2 loop, each sub-folder in turn | {fs_name} | {n} | {med['loop'] * 1000:.1f} ms | |")
        rows.append(f"| Apply over the tree's rows, press to the summary | {fs_name} | {n} | "
                    f"{med['apply'] * 1000:.1f} ms | {med['apply'] / med['loop']:.3f} |")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True, help="the built bin/torvane")
    parser.add_argument("--loop", help="bench_window, for its --loop (default: beside the program)")
    parser.add_argument("--files", type=int, default=100000)
    parser.add_argument("--fs", default="shm,tmp")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--tree", action="store_true", help="100 sub-folders of 1,000 files, List Sub-Folders on")
    args = parser.parse_args()
    at.run_in_session(timeout=3600)
    executable = os.path.abspath(args.program)
    loop_program = os.path.abspath(args.loop or os.path.join(os.path.dirname(executable), "bench_window"))
    bases = {"shm": "/dev/shm", "tmp": tempfile.gettempdir()}
    print("| step | fs | N | median | ratio to the loop |\n|---|---|---|---|---|")
    for fs in args.fs.split(","):
        name = fs if fs == "tmp" else "/dev/shm"
        rows = (tree_on(name, bases[fs], executable, loop_program, args.runs) if args.tree
                else run_on(name, bases[fs], executable, loop_program, args.files, args.runs))
        for row in rows:
            print(row, flush=True)


if __name__ == "__main__":
    at.run_script(main)

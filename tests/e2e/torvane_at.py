"""Drives the real Torvane program through the accessibility bus (AT-SPI).

A test script calls run_in_session() first: it runs the script again inside
its own X server (Xvfb) and session bus, where Program starts the copied
executable and the helpers below find its widgets by role and name. Every
wait has a timeout; nothing here waits for ever.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SESSION_MARK = "TORVANE_E2E_SESSION"
XVFB_SERVER_ARGS = "-screen 0 1280x800x24 -nolisten tcp"

# Counters 0 to 9 and a to z, the start-up folder the test's own files folder
# (Program puts its path for {files}), sub-folders left alone.
STARTUP_SETTINGS = """[Settings]
MinNumVal=0
MaxNumVal=9
MinAlphVal=a
MaxAlphVal=z
[General]
StartupFolder={files}
ApplyInSubFolder=N
"""


class TestFailure(Exception):
    pass


class DisplayLost(Exception):
    """The program could not reach the session's X server: the server, not
    the program, failed. The session is started again with a new server."""


# The inner run's exit status when the display was lost, and how many
# servers a test tries before it gives up.
DISPLAY_LOST = 75
SESSION_ATTEMPTS = 3


def log(text):
    print(text, flush=True)


def check(condition, text):
    if not condition:
        raise TestFailure(text)


def run_script(body):
    """Runs a test script's body; a failed check ends the script with
    status 1."""
    try:
        body()
    except TestFailure as failure:
        log(f"FAIL: {failure}")
        sys.exit(1)
    except DisplayLost as lost:
        log(f"the X server could not be reached: {lost}")
        sys.exit(DISPLAY_LOST)


def program_argument():
    """The built executable, given to the script as --program."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True, help="the built torvane executable")
    return parser.parse_args().program


def run_in_session(timeout):
    """Runs this script again inside its own X server and session bus, unless
    it already runs there. Returns None inside the session; outside it ends
    the process with the inner run's exit status."""
    if os.environ.get(SESSION_MARK) == "1":
        return None
    for tool in ("Xvfb", "dbus-run-session"):
        if shutil.which(tool) is None:
            log(f"FAIL: {tool} is not installed (scripts/setup.sh installs it)")
            sys.exit(1)
    for attempt in range(1, SESSION_ATTEMPTS + 1):
        xvfb, display = _start_xvfb()
        env = dict(os.environ)
        env[SESSION_MARK] = "1"
        env["DISPLAY"] = display
        env.pop("WAYLAND_DISPLAY", None)
        proc = subprocess.Popen(["dbus-run-session", "--", sys.executable] + sys.argv, env=env,
                                start_new_session=True)
        try:
            status = proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            log(f"FAIL: the test did not finish within {timeout} s")
            _kill_group(proc)
            status = 1
        _kill_group(xvfb)
        if status != DISPLAY_LOST:
            break
        log(f"X server {display} lost (attempt {attempt} of {SESSION_ATTEMPTS})")
    sys.exit(1 if status == DISPLAY_LOST else status)


def _start_xvfb():
    """Starts Xvfb on a display it chooses itself. With -displayfd the server
    takes the first free display and writes its number only once it accepts
    connections, so tests started together never share a display or race its
    start-up. Returns the process and the DISPLAY value."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end)] + XVFB_SERVER_ARGS.split(),
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 30
    with os.fdopen(read_end, "rb", buffering=0) as pipe:
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = pipe.read(16)
            if not chunk:
                break
            number += chunk
    if not number.strip().isdigit():
        log("FAIL: Xvfb did not start")
        _kill_group(xvfb)
        sys.exit(1)
    return xvfb, ":" + number.strip().decode()


def _kill_group(proc):
    for sig, grace in ((signal.SIGTERM, 5), (signal.SIGKILL, 5)):
        try:
            os.killpg(proc.pid, sig)
        except ProcessLookupError:
            return
        try:
            proc.wait(timeout=grace)
            return
        except subprocess.TimeoutExpired:
            continue


def wait_for(what, probe, timeout=20.0, interval=0.1):
    """Polls probe() until it returns something true and returns that."""
    deadline = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < deadline:
        try:
            result = probe()
            if result:
                return result
        except (TestFailure, DisplayLost):
            raise  # a verdict of the probe, not a passing glitch
        except Exception as error:  # the tree changes under our feet
            last_error = error
        time.sleep(interval)
    detail = f" (last error: {last_error})" if last_error else ""
    raise TestFailure(f"timed out after {timeout} s waiting for {what}{detail}")


class Program:
    """A copy of the program in a temporary folder (the command bin/torvane
    and the window's executable it starts, libexec/torvane/torvane-window,
    laid out as an install lays them), with its own Settings/Settings.ini
    beside the command (app_dir), started with accessibility on. With in_place
    the executable is started where it lies (an installed copy) and finds its
    settings by itself; settings_text is then unused. arguments go on its
    command line, "{files}" in them standing for the test's files folder."""

    def __init__(self, executable, settings_text, files=None, arguments=(), in_place=False):
        self.root = tempfile.mkdtemp(prefix="torvane-e2e-")
        self.app_dir = os.path.join(self.root, "app", "bin")
        self.files_dir = os.path.join(self.root, "files")
        os.makedirs(self.files_dir)
        if in_place:
            self.executable = executable
        else:
            os.makedirs(os.path.join(self.app_dir, "Settings"))
            self.executable = os.path.join(self.app_dir, "torvane")
            shutil.copy2(executable, self.executable)
            window = os.path.join("libexec", "torvane", "torvane-window")
            os.makedirs(os.path.join(self.root, "app", "libexec", "torvane"))
            shutil.copy2(os.path.join(os.path.dirname(executable), "..", window),
                         os.path.join(self.root, "app", window))
            with open(os.path.join(self.app_dir, "Settings", "Settings.ini"), "w") as f:
                f.write(settings_text.replace("{files}", self.files_dir))
        for name, size in (files or {}).items():
            with open(os.path.join(self.files_dir, name), "wb") as f:
                f.write(b"x" * size)
        self.arguments = [a.replace("{files}", self.files_dir) for a in arguments]
        self.proc = None
        self.log_path = os.path.join(self.root, "torvane.log")
        self._log_file = None
        self._pyatspi = None

    @property
    def pyatspi(self):
        if self._pyatspi is None:
            import pyatspi  # only inside the session
            self._pyatspi = pyatspi
        return self._pyatspi

    def start(self):
        env = dict(os.environ)
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_QPA_PLATFORM"] = "xcb"
        env["LC_ALL"] = "C.UTF-8"
        # The rename history lives beside the program's copy, not in the user's state.
        env["XDG_STATE_HOME"] = os.path.join(self.root, "state")
        env.pop("QT_ACCESSIBILITY", None)
        self._log_file = open(self.log_path, "wb")
        self.proc = subprocess.Popen([self.executable] + self.arguments, cwd=self.root, env=env,
                                     stdout=self._log_file, stderr=subprocess.STDOUT)
        log(f"started {self.executable} (pid {self.proc.pid})")

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def application(self, timeout=20.0):
        """The program's node on the accessibility bus, found by its pid."""
        def probe():
            if not self.running():
                said = self.output()
                if "could not connect to display" in said:
                    raise DisplayLost(said.splitlines()[0] if said else "")
                check(False, "the program ended early; its output:\n" + said)
            desktop = self.pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.get_process_id() == self.proc.pid:
                    return app
            return None
        return wait_for("the program on the accessibility bus", probe, timeout)

    def windows(self):
        app = self.application()
        return [app.getChildAtIndex(i) for i in range(app.childCount)]

    def window(self, role_name, name, timeout=20.0):
        """A showing top-level window by role ("frame", "dialog", "alert")
        and name, or by a test of its name when name is callable."""
        matches = name if callable(name) else (lambda n: n == name)
        def probe():
            for w in self.windows():
                if w is not None and w.getRoleName() == role_name and matches(w.name) and is_showing(w):
                    return w
            return None
        return wait_for(f"{role_name} '{name}'", probe, timeout)

    def showing_windows(self, role_name=None):
        return [w for w in self.windows()
                if w is not None and is_showing(w) and (role_name is None or w.getRoleName() == role_name)]

    def main_window(self, timeout=30.0):
        """The main window once it shows and the splash has gone."""
        window = self.window("frame", is_main_title, timeout=timeout)
        wait_for("the splash to close", lambda: not self.showing_windows("dialog"), timeout=10)
        return window

    def check_no_dialog(self):
        """Fails with the texts of any dialog or message box that shows:
        accessibility actions reach the main window behind a modal one,
        which a person's clicks cannot."""
        for w in self.showing_windows():
            if w.getRoleName() in ("dialog", "alert"):
                texts = [text_of(n) for n in find_all(w, "label")]
                raise TestFailure(f"{w.getRoleName()} '{w.name}' is showing: {texts}")

    def stop(self, timeout=15.0):
        """Closes the program with its Exit button, or by its pid when that
        does not end it."""
        if self.running():
            try:
                main = self.window("frame", is_main_title, timeout=5.0)
                press(find(main, "push button", "Exit"))
                self.proc.wait(timeout=timeout)
                log("the program ended through its Exit button")
            except Exception as error:
                log(f"closing through Exit failed ({error}); ending pid {self.proc.pid}")
        if self.running():
            self.proc.terminate()
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait(timeout=5)
        if self._log_file:
            self._log_file.close()
            self._log_file = None
        return self.proc.returncode if self.proc else None

    def stop_cleanly(self):
        """Closes the program and fails unless it ended with status 0."""
        status = self.stop()
        check(status == 0, f"the program ended with status {status}")

    def output(self):
        if self._log_file:
            self._log_file.flush()
        try:
            with open(self.log_path, "rb") as f:
                return f.read().decode("utf-8", "replace")
        except OSError:
            return ""

    def cleanup(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        try:
            self.stop()
        finally:
            self.cleanup()
        return False


def is_showing(node):
    import pyatspi
    states = node.getState()
    return states.contains(pyatspi.STATE_SHOWING) or states.contains(pyatspi.STATE_VISIBLE)


# Tables and trees expose one child per cell: a grid of 100,000 files would
# take minutes to walk. Their cells are read through the Table interface.
CELL_ROLES = ("table", "tree", "tree table")


def descendants(node, max_nodes=20000):
    """Every node below node, depth first, not looking into tables and trees
    below it."""
    stack = [node]
    seen = 0
    while stack and seen < max_nodes:
        current = stack.pop()
        seen += 1
        yield current
        try:
            if current is not node and current.getRoleName() in CELL_ROLES:
                continue
            count = current.childCount
        except Exception:
            continue
        for i in reversed(range(count)):
            try:
                child = current.getChildAtIndex(i)
            except Exception:
                child = None
            if child is not None:
                stack.append(child)


def find_all(root, role_name=None, name=None):
    return [n for n in descendants(root)
            if (role_name is None or n.getRoleName() == role_name) and (name is None or n.name == name)]


def is_main_title(name):
    """The main window is named "Torvane", followed by " - " and the current
    folder once one is chosen."""
    return name == "Torvane" or name.startswith("Torvane - ")


def find(root, role_name, name=None, timeout=10.0):
    """The first node below root with that role (and name), waited for."""
    def probe():
        found = find_all(root, role_name, name)
        return found[0] if found else None
    label = f"{role_name} '{name}'" if name is not None else role_name
    return wait_for(label, probe, timeout)


def text_of(node):
    """The text a node shows: its text interface when it has one, else its
    name."""
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return node.name
    except Exception:
        return node.name


def find_showing(root, role_name, name=None, timeout=10.0):
    """The first showing node below root with that role (and name): the
    pages of the tab strip that are not in front hold controls of the same
    names."""
    def probe():
        found = [n for n in find_all(root, role_name, name) if is_showing(n)]
        return found[0] if found else None
    label = f"a showing {role_name} '{name}'" if name is not None else f"a showing {role_name}"
    return wait_for(label, probe, timeout)


def find_labelled(root, role_name, label, timeout=10.0):
    """The first showing node with that role that a label with that text
    names. Combo boxes are spoken as their current text; their label tells
    them apart."""
    import pyatspi

    def labels_of(node):
        names = []
        for relation in node.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
        return names

    def probe():
        for n in find_all(root, role_name):
            if is_showing(n) and label in labels_of(n):
                return n
        return None
    return wait_for(f"a showing {role_name} labelled '{label}'", probe, timeout)


def click(node):
    """A generated left click at the middle of a node, as a person's: for
    menu items, whose accessible action would wait for a modal dialog they
    open."""
    import pyatspi
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    check(w > 0 and h > 0, f"'{node.name}' has no extent on the screen")
    pyatspi.Registry.generateMouseEvent(x + w // 2, y + h // 2, "b1c")


def is_enabled(node):
    import pyatspi
    return node.getState().contains(pyatspi.STATE_ENABLED)


def run_action(node, names):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in names:
            action.doAction(i)
            return
    offered = [action.getName(i) for i in range(action.nActions)]
    raise TestFailure(f"'{node.name}' has none of the actions {names} (it offers {offered})")


def press(node):
    """Runs a node's Press (or Click) action. Qt delivers it a little later:
    poll for its effect."""
    run_action(node, ("press", "click", "Press", "Click"))


def press_when_enabled(node, timeout=10.0):
    """Presses a button once it is enabled; a disabled one offers no action."""
    wait_for(f"'{node.name}' to be enabled", lambda: is_enabled(node), timeout)
    press(node)


def set_checked(node, checked, timeout=5.0):
    """Brings a check box or option button to the wanted state with its
    Toggle action."""
    if is_checked(node) != checked:
        run_action(node, ("toggle", "Toggle"))
    wait_for(f"'{node.name}' to be {'checked' if checked else 'unchecked'}",
             lambda: is_checked(node) == checked, timeout)


def set_text(node, text, timeout=5.0):
    """Replaces the text of a text box through its EditableText interface,
    as a paste would, and waits until the box shows it."""
    if not node.queryEditableText().setTextContents(text):
        raise TestFailure(f"the box '{node.name}' refused the text '{text}'")
    wait_for(f"the box '{node.name}' to show '{text}'", lambda: text_of(node) == text, timeout)


def choose(combo, item_name, timeout=10.0):
    """Picks an item of a combo box as a person does: opens its list and
    clicks the item. (An item's own Toggle action moves the highlight in the
    list without choosing it.)"""
    import pyatspi
    if combo.name == item_name:
        return
    deadline = time.monotonic() + timeout
    while True:
        run_action(combo, ("ShowMenu",))
        listing = find(combo, "list", timeout=5.0)
        wait_for(f"the list of the combo box '{combo.name}'", lambda: is_showing(listing), 5.0)
        item = find(listing, "list item", item_name, timeout=5.0)

        # The item may reach past the list's frame: click where both overlap,
        # once the list has stopped moving.
        previous = [None]

        def target():
            ix, iy, iw, ih = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            lx, ly, lw, lh = listing.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            left, right = max(ix, lx), min(ix + iw, lx + lw)
            top, bottom = max(iy, ly), min(iy + ih, ly + lh)
            point = ((left + right) // 2, (top + bottom) // 2) if right > left and bottom > top else None
            steady = point is not None and point == previous[0]
            previous[0] = point
            return point if steady else None
        x, y = wait_for(f"the item '{item_name}' to settle in its list", target, 5.0)
        pyatspi.Registry.generateMouseEvent(x, y, "b1c")
        try:
            wait_for(f"the combo box to show '{item_name}'", lambda: combo.name == item_name, 3.0)
            return
        except TestFailure:
            if time.monotonic() >= deadline:
                raise


class Table:
    """A table's headers and cell texts."""

    def __init__(self, node):
        self.node = node
        self.table = node.queryTable()

    def headers(self):
        result = []
        for c in range(self.table.nColumns):
            header = self.table.getColumnHeader(c)
            result.append(header.name if header is not None else self.table.getColumnDescription(c))
        return result

    def rows(self):
        result = []
        for r in range(self.table.nRows):
            row = []
            for c in range(self.table.nColumns):
                cell = self.table.getAccessibleAt(r, c)
                row.append(text_of(cell) if cell is not None else "")
            result.append(row)
        return result

    def column_index(self, heading):
        headers = self.headers()
        check(heading in headers, f"no column '{heading}' in {headers}")
        return headers.index(heading)

    def column(self, heading):
        index = self.column_index(heading)
        return [row[index] for row in self.rows()]

    def cell(self, row, column):
        return self.table.getAccessibleAt(row, column)

    def checked(self, heading):
        """The checked state of every cell of a check box column."""
        index = self.column_index(heading)
        return [is_checked(self.cell(r, index)) for r in range(self.table.nRows)]

    def describe(self):
        """The headers and every row, for a failure message; the cells of
        the check box column (the one without a heading) show as [x] or [ ]."""
        try:
            headers = self.headers()
            lines = [" | ".join(headers)]
            for r, row in enumerate(self.rows()):
                shown = [("[x]" if is_checked(self.cell(r, c)) else "[ ]") if headers[c] == "" else text
                         for c, text in enumerate(row)]
                lines.append(" | ".join(shown))
        except Exception as error:
            return f"(the grid could not be read: {error})"
        return "\n".join("    " + line for line in lines)

    def wait_column(self, heading, expected, timeout=10.0, program=None):
        """Waits until the column shows exactly the expected texts, top to
        bottom. Fails at once when a dialog shows up (given the program), and
        on a time-out shows what the grid held."""
        def probe():
            if program is not None:
                program.check_no_dialog()
            return self.column(heading) == expected
        try:
            wait_for(f"column '{heading}' to read {expected}", probe, timeout)
        except TestFailure as failure:
            raise TestFailure(f"{failure}; the grid showed:\n{self.describe()}") from None


def is_checked(node):
    import pyatspi
    return node is not None and node.getState().contains(pyatspi.STATE_CHECKED)


def status_panel(window, key, timeout=10.0):
    """The status bar panel with that key ("Message", "Files", "Clock"): a
    label of the status bar whose description is the key, so that its name
    is the text it shows."""
    def probe():
        for bar in find_all(window, "status bar"):
            for label in find_all(bar, "label"):
                if label.description == key:
                    return label
        return None
    try:
        return wait_for(f"the status bar panel '{key}'", probe, timeout)
    except TestFailure as failure:
        seen = [(label.name, label.description) for bar in find_all(window, "status bar")
                for label in find_all(bar, "label")]
        raise TestFailure(f"{failure}; status bar labels (name, description): {seen}") from None

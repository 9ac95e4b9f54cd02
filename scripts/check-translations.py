#!/usr/bin/env python3
"""Checks the translations: every .ts file finished and up to date with the
sources (lupdate finds no text the file lacks), and no plain literal shown in
a widget in the folders that are translated. Prints what it finds and exits 1
when something is missing."""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent
# Every source: its texts go through tr() or QCoreApplication::translate.
COVERED = ["src"]
# A caption handed to a widget, a status panel, a message box or an error as
# a plain literal.
SHOWN = re.compile(
    r'(?:setText|setWindowTitle|setToolTip|setTitle|setPlaceholderText|addAction|addMenu|addTab|setTabText'
    r'|ShowStatusMessage|ShowProgress|Message|WorkflowError'
    r'|QMessageBox::\w+|new (?:QLabel|QPushButton|QCheckBox|QRadioButton|QGroupBox|QAction)'
    r'|named<\w+>\("\w+",)\s*\(?\s*QStringLiteral\("([^"]*[A-Za-z][^"]*)"\)')
# Names, not words: the program's name is the same in every language.
NOT_WORDS = {"Torvane"}
problems = []


def unfinished(ts):
    tree = ET.parse(ts)
    for message in tree.getroot().iter("message"):
        translation = message.find("translation")
        if translation is not None and translation.get("type") == "unfinished":
            problems.append(f"{ts.name}: unfinished: {message.find('source').text!r}")


def up_to_date(ts):
    lupdate = shutil.which("lupdate") or "/usr/lib/qt6/bin/lupdate"
    with tempfile.TemporaryDirectory() as tmp:
        copy = pathlib.Path(tmp) / ts.name
        shutil.copy(ts, copy)
        subprocess.run([lupdate, "-silent", "-no-obsolete", str(ROOT / "src"), "-ts", str(copy)], check=True,
                       capture_output=True)
        before = len(ET.parse(ts).getroot().findall(".//message"))
        tree = ET.parse(copy)
        for message in tree.getroot().iter("message"):
            if message.find("translation").get("type") == "unfinished":
                problems.append(f"{ts.name}: not yet in the file: {message.find('source').text!r}")
        if len(tree.getroot().findall(".//message")) != before:
            problems.append(f"{ts.name}: lupdate changes the number of texts; run scripts/update-translations.sh")


def literals():
    for entry in COVERED:
        path = ROOT / entry
        files = [path] if path.is_file() else sorted(path.rglob("*.cpp"))
        for source in files:
            for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
                for match in SHOWN.finditer(line):
                    if match.group(1) in NOT_WORDS:
                        continue
                    problems.append(f"{source.relative_to(ROOT)}:{number}: not translated: \"{match.group(1)}\"")


for ts in sorted((ROOT / "translations").glob("*.ts")):
    unfinished(ts)
    up_to_date(ts)
literals()
for problem in problems:
    print(problem)
print(f"translations: {len(problems)} problem(s)")
sys.exit(1 if problems else 0)

#!/bin/bash
# Starts Torvane from the build: installs what is missing and builds the
# program alone (no tests). Its settings live in the user's configuration
# folder (~/.config/torvane), so a clean build keeps them. Arguments go to
# the program (a folder, or files of one folder).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<'TEXT'
No display: Torvane is a desktop program and needs a desktop session.
Run this from a terminal of the desktop, or with a virtual screen:
    xvfb-run -a bash scripts/run.sh
Without any display, `bash scripts/test.sh` builds and tests everything.
TEXT
    exit 1
fi
bash scripts/setup.sh --program-only
exec build/debug/bin/torvane "$@"

#!/bin/bash
# Installs what is missing, builds the debug preset and starts the program.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: start Torvane from a desktop session (build/debug/bin/torvane)." >&2
    exit 1
fi
exec build/debug/bin/torvane

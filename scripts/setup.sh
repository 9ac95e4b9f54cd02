#!/bin/bash
# Shared set-up for run.sh and test.sh on Debian 12: installs the packages
# that are missing (asking for sudo only when not root), then configures and
# builds the debug preset into build/debug. Arguments name further packages
# to install (the test command's tools); --program-only, first, builds the
# program alone.
set -euo pipefail

target=()
if [ "${1:-}" = "--program-only" ]; then
    target=(--target torvane)
    shift
fi

cd "$(dirname "${BASH_SOURCE[0]}")/.."

packages=(
    qt6-base-dev cmake ninja-build g++ libgmp-dev libicu-dev libexiv2-dev libsqlite3-dev
    xvfb xauth python3-pyatspi at-spi2-core dbus xdotool imagemagick
    "$@"
)

bash scripts/install-missing.sh "${packages[@]}"

cmake --preset debug
cmake --build --preset debug -j "$(nproc)" "${target[@]}"

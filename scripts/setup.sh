#!/bin/bash
# Shared set-up for run.sh and test.sh on Debian 12: installs the packages
# that are missing (asking for sudo only when not root), then configures and
# builds the debug preset into build/debug. Arguments name further packages
# to install (the test command's tools).
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

packages=(
    qt6-base-dev cmake ninja-build g++ libgmp-dev
    xvfb xauth python3-pyatspi at-spi2-core dbus xdotool imagemagick
    "$@"
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

cmake --preset debug
cmake --build --preset debug -j "$(nproc)"

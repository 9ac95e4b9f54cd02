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
    qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n locales cmake ninja-build g++ libgmp-dev libicu-dev libexiv2-dev libsqlite3-dev libtag1-dev zlib1g-dev libblkid-dev libxcb1-dev
    xvfb xauth python3-pyatspi at-spi2-core dbus xdotool imagemagick
    "$@"
)

bash scripts/install-missing.sh "${packages[@]}"

# The translation tests start the program under German and French locales;
# generate them where the machine lacks them (Qt reads LANG without them, the
# C library's own texts and formats need them).
missing_locales=()
for locale in de_DE fr_FR; do
    locale -a 2>/dev/null | grep -qix "$locale.utf8" || missing_locales+=("$locale.UTF-8 UTF-8")
done
if [ "${#missing_locales[@]}" -gt 0 ]; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    for line in "${missing_locales[@]}"; do
        grep -qxF "$line" /etc/locale.gen 2>/dev/null || echo "$line" | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
    done
    "${as_root[@]}" locale-gen
fi

cmake --preset debug
cmake --build --preset debug -j "$(nproc)" "${target[@]}"

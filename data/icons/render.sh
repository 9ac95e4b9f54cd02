#!/bin/bash
# Renders the program's PNG icons from torvane.svg with rsvg-convert (Debian
# package librsvg2-bin). The PNGs are committed, so a build needs no SVG
# renderer; run this after changing the SVG.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "$here/hicolor/${size}x${size}"
    rsvg-convert -w "$size" -h "$size" -o "$here/hicolor/${size}x${size}/torvane.png" "$here/torvane.svg"
done
echo "rendered $(ls "$here"/hicolor | tr '\n' ' ')"

#!/bin/bash
# Rebuilds data/help.chm from the pages in this folder with chmcmd (Debian
# package fp-utils). The built file is committed, so a normal build does not
# need chmcmd.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if ! command -v chmcmd >/dev/null; then
    echo "chmcmd not found: install the Debian package fp-utils" >&2
    exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$here"/*.html "$here"/*.css "$here"/*.hhc "$here"/*.hhk "$here"/torvane.hhp "$work"/
(cd "$work" && chmcmd torvane.hhp >"$work/chmcmd.log" 2>&1) || { cat "$work/chmcmd.log" >&2; exit 1; }
cp "$work/help.chm" "$here/../help.chm"
echo "wrote $(cd "$here/.." && pwd)/help.chm"

#!/bin/bash
# Refreshes translations/*.ts from the sources: new texts are added as
# unfinished, texts no longer in the code are dropped.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
for language in de fr; do
    "$lupdate" -no-obsolete -locations relative -source-language en -target-language "$language" src \
        -ts "translations/torvane_$language.ts" "$@"
done

#!/bin/bash
# Installs what is missing, builds the debug preset and runs every test,
# the end-to-end test of the real window under Xvfb included.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
ctest --preset debug
bash scripts/fuzz.sh

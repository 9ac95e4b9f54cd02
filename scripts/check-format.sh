#!/bin/bash
# Fails when a C++ source differs from the project's .clang-format, so the
# style cannot drift. `clang-format -i FILE` mends a file it names.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/install-missing.sh clang-format
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "Formatting: every C++ source matches .clang-format."

#!/bin/bash
# Installs what is missing, builds the debug preset and runs every test,
# the end-to-end test of the real window under Xvfb, the install into a
# temporary prefix, the Debian package (installed with apt and removed again,
# as root) and a bounded fuzzing run included.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# The fault tests mount a small FAT image through FUSE, and the tests of
# foreign file systems a FAT and an exFAT image; the fuzzers need clang;
# the install tests validate the desktop entry, the metainfo and the package;
# the EXIF tests write their images' tags with the exiv2 tool; the crash
# sweep renames through bindfs, a FUSE mount without RENAME_NOREPLACE.
bash scripts/setup.sh dosfstools fusefat exfat-fuse exfatprogs clang-14 libclang-rt-14-dev desktop-file-utils appstream lintian exiv2 bindfs
bash scripts/check-format.sh
bash scripts/fuzz.sh
ctest --preset debug

#!/bin/bash
# Builds the libFuzzer targets with clang and the address and
# undefined-behaviour sanitizers (preset "fuzz", build/fuzz), replays every
# input that once crashed a target, then fuzzes each target for a bounded
# time starting from its committed seed corpus.
# TORVANE_FUZZ_SECONDS sets the time per target (default 20).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds="${TORVANE_FUZZ_SECONDS:-20}"
targets=(fuzz_decode fuzz_inifile fuzz_rules)

bash scripts/install-missing.sh clang-14 libclang-rt-14-dev

cmake --preset fuzz
cmake --build build/fuzz --target "${targets[@]}" -j "$(nproc)"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for target in "${targets[@]}"; do
    binary="build/fuzz/fuzz/$target"
    regressions=(fuzz/regressions/"$target"/*)
    if [ -e "${regressions[0]}" ]; then
        echo "== $target: replaying ${#regressions[@]} regression input(s)"
        "$binary" "${regressions[@]}"
    fi
    # New inputs go to a scratch copy; the committed corpus stays small.
    mkdir -p "$scratch/$target"
    cp fuzz/corpus/"$target"/* "$scratch/$target"/
    echo "== $target: fuzzing for $seconds s"
    "$binary" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="build/fuzz/$target-" "$scratch/$target"
done

#!/bin/bash
# Builds the libFuzzer targets with clang and the address and
# undefined-behaviour sanitizers (preset "fuzz", build/fuzz), replays every
# input that once crashed a target, then fuzzes each target from its committed
# seed corpus.
#
# By default each target makes a fixed number of executions from a fixed
# seed (about 20 s each; TORVANE_FUZZ_RUNS sets one number for all), so a run
# gives the same verdict every time on the same code: the test command must
# not fail at random. To explore, set TORVANE_FUZZ_SECONDS: each target then
# runs that long from a random seed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

declare -A runs=([fuzz_decode]=1000000 [fuzz_inifile]=100000 [fuzz_rules]=10000 [fuzz_template]=500000)
bounds_of() {
    if [ -n "${TORVANE_FUZZ_SECONDS:-}" ]; then
        echo "-max_total_time=$TORVANE_FUZZ_SECONDS"
    else
        echo "-seed=1 -runs=${TORVANE_FUZZ_RUNS:-${runs[$1]}}"
    fi
}
targets=(fuzz_decode fuzz_inifile fuzz_rules fuzz_template)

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
    read -ra bounds <<<"$(bounds_of "$target")"
    echo "== $target: fuzzing (${bounds[*]})"
    "$binary" "${bounds[@]}" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="build/fuzz/$target-" "$scratch/$target"
done

#!/bin/bash
# Peak resident memory of the large runs with the programs' own allocator settings beside the same runs
# with every freed page given back at once (MALLOC_CONF=dirty_decay_ms:0,muzzy_decay_ms:0, which jemalloc
# reads over the settings compiled in): opening 4x and 16x the large project in the main window
# (bench/mainopen_bench) and generating the macro of 4x the large project, made again and made first
# (bench/macrogenerate_bench). A process's peak covers all it ran, so each row runs in a process of its
# own, RUNS times with each setting; prints the median peak of each setting in MB and their ratio. Goal:
# the programs' settings peak at most 1.25 times as high. Without jemalloc linked (LW_JEMALLOC=OFF) both
# columns are the C library's.
#
#   bench/peakmemory_compare.sh [BUILD_DIR] [RUNS]   (default build/release, 3; needs LW_BENCH=ON)
#
# Needs GNU time: apt-get install time. Pin it to one core for steadier runs: taskset -c 2 bench/...
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
runs=${2:-3}
for tool in /usr/bin/time "$build/bench/mainopen_bench" "$build/bench/macrogenerate_bench"; do
    if [ ! -x "$tool" ]; then
        echo "missing $tool (apt-get install time; build mainopen_bench and macrogenerate_bench)" >&2
        exit 2
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The peak of one run of a benchmark row in a process of its own, in KB; the setting is "" or a
# MALLOC_CONF text.
peak_kb() {
    local bench=$1 filter=$2 conf=$3
    if ! MALLOC_CONF=$conf /usr/bin/time -f "%M" -o "$work/peak" "$build/bench/$bench" \
        --benchmark_filter="$filter" > "$work/out" 2>&1; then
        echo "$bench $filter failed:" >&2
        tail -5 "$work/out" >&2
        exit 1
    fi
    tail -n 1 "$work/peak"
}

# The median of RUNS peaks of a row with one setting, in KB.
median_peak_kb() {
    local run
    for run in $(seq 1 "$runs"); do peak_kb "$1" "$2" "$3"; done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

printf "%-34s %12s %14s %7s\n" "row" "settings MB" "given back MB" "ratio"
row() {
    local name=$1 bench=$2 filter=$3 own back
    own=$(median_peak_kb "$bench" "$filter" "")
    back=$(median_peak_kb "$bench" "$filter" "dirty_decay_ms:0,muzzy_decay_ms:0")
    awk -v n="$name" -v o="$own" -v b="$back" 'BEGIN { printf "%-34s %12.0f %14.0f %7.2f\n", n, o / 1024, b / 1024, o / b }'
}
row "open 4x (40 pieces)" mainopen_bench 'BM_OpenProjectInMainWindow/pieces:40/measurements:800/'
row "open 16x (160 pieces)" mainopen_bench 'BM_OpenProjectInMainWindow/pieces:160/measurements:3200/'
row "macro generation 4x, made again" macrogenerate_bench 'BM_GenerateMacroScaled/4$'
row "macro generation 4x, made first" macrogenerate_bench 'BM_FirstGenerationScaled/4$'

#!/bin/bash
# A style drawn afresh (a window's Show, a switch of styles) beside one edit's redraw, in instructions:
# `redraw_bench --compare=fresh|edit N` under callgrind, counting only FreshDrawOnce or EditRedrawOnce
# (the large project of bench/largeproject.h, its window open and laid out first). Prints the instructions
# of N of each (default 3), per draw, and the fresh draw's as a multiple of the edit's.
#
#   bench/freshdraw_compare.sh [BUILD_DIR] [N]      (default build/release, 3; needs LW_BENCH=ON)
#
# Needs valgrind: apt-get install valgrind.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
count=${2:-3}
bench=$build/bench/redraw_bench
for tool in valgrind "$bench"; do
    if ! command -v "$tool" >/dev/null; then
        echo "missing $tool (apt-get install valgrind; build redraw_bench with -DLW_BENCH=ON)" >&2
        exit 2
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The instructions counted inside FUNCTION while redraw_bench runs MODE.
instructions() {
    local mode=$1 function=$2
    valgrind --tool=callgrind --callgrind-out-file="$work/$mode.out" \
        --toggle-collect="(anonymous namespace)::$function(*" \
        "$bench" --compare="$mode" "$count" > "$work/$mode.log" 2>&1 || {
        echo "redraw_bench --compare=$mode failed:" >&2
        tail -n 5 "$work/$mode.log" >&2
        exit 1
    }
    awk '/^summary:/ { print $2 }' "$work/$mode.out"
}

fresh=$(instructions fresh FreshDrawOnce)
edit=$(instructions edit EditRedrawOnce)
printf '%-28s %15s %15s\n' "" "instructions" "per draw"
printf '%-28s %15d %15d\n' "fresh draws ($count)" "$fresh" $((fresh / count))
printf '%-28s %15d %15d\n' "edits' redraws ($count)" "$edit" $((edit / count))
awk -v f="$fresh" -v e="$edit" 'BEGIN { printf "fresh draw / edit redraw     %.3f\n", f / e }'

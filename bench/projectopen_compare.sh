#!/bin/bash
# Opening the generated 5.5 MB project beside xmllint on the same file: runs bench/projectfiles_bench
# (reading alone, and the whole open: reading as Open does, the project's macro and its parse) with
# repetitions and takes each one's lowest CPU time; runs `xmllint --noout` (and, for reference, with
# --stream, which builds no tree) on the file three times each and takes the lowest CPU time (user +
# system). The project file holds several top-level elements, where xmllint would stop at the second,
# so xmllint reads it inside one enclosing element. Prints every figure, the ratios and the goals.
#
#   bench/projectopen_compare.sh [BUILD_DIR] [REPETITIONS]   (default build/release, 7; needs LW_BENCH=ON)
#
# Needs GNU time and xmllint: apt-get install time libxml2-utils.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
repetitions=${2:-7}
bench=$build/bench/projectfiles_bench
for tool in /usr/bin/time xmllint "$bench"; do
    if ! command -v "$tool" >/dev/null; then
        echo "missing $tool (apt-get install time libxml2-utils; build with -DLW_BENCH=ON)" >&2
        exit 2
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
project=$work/project.lw4

# The benchmark writes the project it reads to the path and keeps it there.
LW_BENCH_PROJECT_FILE=$project "$bench" --benchmark_filter='BM_OpenProject' \
    --benchmark_repetitions="$repetitions" --benchmark_format=json > "$work/open.json"

# The lowest CPU time of each benchmark's repetitions, with the step counters of that repetition:
# "NAME CPU_MS READ_MS MACRO_MS PARSE_MS MACRO_MB" a line (0 where a benchmark has no such counter).
awk '
    /"run_name":/ { gsub(/[",]/, "", $2); name = $2 }
    /"run_type":/ { iteration = ($2 ~ /iteration/) }
    /"cpu_time":/ { gsub(/,/, "", $2); cpu = $2 + 0 }
    /"read_ms":/ { gsub(/,/, "", $2); c["read"] = $2 + 0 }
    /"macro_ms":/ { gsub(/,/, "", $2); c["macro"] = $2 + 0 }
    /"parse_ms":/ { gsub(/,/, "", $2); c["parse"] = $2 + 0 }
    /"macro_MB":/ { gsub(/,/, "", $2); c["mb"] = $2 + 0 }
    /^    }/ {
        if (iteration && (!(name in best) || cpu < best[name])) {
            best[name] = cpu
            line[name] = sprintf("%s %.2f %.2f %.2f %.2f %.3f", name, cpu, c["read"], c["macro"], c["parse"], c["mb"])
        }
        delete c
    }
    END { for (n in line) print line[n] }
' "$work/open.json" > "$work/open.txt"
read -r _ read_cpu _ < <(grep '^BM_OpenProject ' "$work/open.txt")
read -r _ whole_cpu whole_read whole_macro whole_parse macro_mb < <(grep '^BM_OpenProjectWhole ' "$work/open.txt")

{ echo "<Project>"; cat "$project"; echo "</Project>"; } > "$work/project.xml"

# Runs a command three times; prints the lowest CPU milliseconds.
lowest_ms() {
    local best=""
    for run in 1 2 3; do
        /usr/bin/time -f "%U %S" -o "$work/time" "$@" > /dev/null 2>&1 || true
        read -r user sys < "$work/time"
        ms=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.0f", (u + s) * 1000 }')
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    echo "$best"
}

tree_ms=$(lowest_ms xmllint --noout "$work/project.xml")
stream_ms=$(lowest_ms xmllint --noout --stream "$work/project.xml")
bytes=$(stat -c %s "$project")

awk -v b="$bytes" -v r="$read_cpu" -v w="$whole_cpu" -v wr="$whole_read" -v wm="$whole_macro" -v wp="$whole_parse" \
    -v mb="$macro_mb" -v t="$tree_ms" -v s="$stream_ms" -v n="$repetitions" 'BEGIN {
    printf "project file: %.2f MB; lowest CPU of %d repetitions (benchmarks), of 3 runs (xmllint)\n", b / 1e6, n
    printf "reading (BM_OpenProject)                 %8.1f ms CPU\n", r
    printf "whole open (BM_OpenProjectWhole)         %8.1f ms CPU  (goal: at most 150 ms)\n", w
    printf "  of it: Open %.1f ms (reading, kinds applied, dependency analysis), macro %.1f ms (%.2f MB), parse %.1f ms (wall, that repetition)\n", wr, wm, mb, wp
    printf "xmllint --noout                          %8.1f ms CPU\n", t
    printf "xmllint --noout --stream                 %8.1f ms CPU\n", s
    printf "whole open / xmllint --noout: %.2f (goal: at most 1.5); reading / xmllint --noout: %.2f\n", w / t, r / t
    printf "whole open / xmllint --stream: %.2f; reading / xmllint --stream: %.2f\n", w / s, r / s
}'

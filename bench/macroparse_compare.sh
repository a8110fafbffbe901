#!/bin/bash
# Parse speed and memory of the macro front end beside Lua's: writes a macro of 40,000 functions and the
# equivalent Lua program, runs `macrorun --tree` and `luac5.4 -p` on them three times each, and reports the
# lowest CPU time (user + system), the ratio, MB/s and the peak memory per source byte; then the large
# project's macro (bench/largeproject.h): its size, parse time, peak and the memory its tree keeps, also
# projected for a project ten times as large.
#
#   bench/macroparse_compare.sh [BUILD_DIR]      (default build/release; needs LW_BENCH=ON)
#
# Needs GNU time and Lua 5.4: apt-get install time lua5.4.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
macrorun=$build/tools/macrorun/macrorun
largemacro=$build/bench/largemacro_bench
for tool in /usr/bin/time luac5.4 "$macrorun" "$largemacro"; do
    if ! command -v "$tool" >/dev/null; then
        echo "missing $tool (apt-get install time lua5.4; build with -DLW_BENCH=ON)" >&2
        exit 2
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Function I of 40,000, in the macro and in Lua.
awk 'BEGIN { for (i = 0; i < 40000; i++) printf \
    "double g%d;\nf%d(double a, double b)\n{\n  double x, y[3];\n  x = a * 2 + b / 3 - 1.5;\n" \
    "  if (x > 10) { y[0] = x; } else { y[1] = -x; }\n  while (x < 100) { x = x + 1; }\n" \
    "  s = \"text %d\";\n  return f%d(x, g%d);\n}\n", i, i, i, i, i }' > "$work/pair.mac"
awk 'BEGIN { for (i = 0; i < 40000; i++) printf \
    "g%d = 0\nfunction f%d(a, b)\n  local x, y = 0, {}\n  x = a * 2 + b / 3 - 1.5\n" \
    "  if x > 10 then y[0] = x else y[1] = -x end\n  while x < 100 do x = x + 1 end\n" \
    "  s = \"text %d\"\n  return f%d(x, g%d)\nend\n", i, i, i, i, i }' > "$work/pair.lua"

# Runs a command three times; prints the lowest CPU seconds and the lowest peak resident kilobytes.
lowest() {
    local best_cpu="" best_kb=""
    for run in 1 2 3; do
        /usr/bin/time -f "%U %S %M" -o "$work/time" "$@" > /dev/null
        read -r user sys kb < "$work/time"
        cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')
        if [ -z "$best_cpu" ] || awk -v a="$cpu" -v b="$best_cpu" 'BEGIN { exit !(a < b) }'; then best_cpu=$cpu; fi
        if [ -z "$best_kb" ] || [ "$kb" -lt "$best_kb" ]; then best_kb=$kb; fi
    done
    echo "$best_cpu $best_kb"
}

bytes_of() { stat -c %s "$1"; }

mac_bytes=$(bytes_of "$work/pair.mac")
lua_bytes=$(bytes_of "$work/pair.lua")
read -r mac_cpu mac_kb < <(lowest "$macrorun" --tree "$work/pair.mac")
read -r lua_cpu lua_kb < <(lowest luac5.4 -p "$work/pair.lua")

awk -v mb="$mac_bytes" -v lb="$lua_bytes" -v mc="$mac_cpu" -v lc="$lua_cpu" -v mk="$mac_kb" -v lk="$lua_kb" 'BEGIN {
    printf "40,000 functions              bytes      CPU s     MB/s    peak MB  peak B/byte\n"
    printf "macrorun --tree           %10d %10.2f %8.1f %10.1f %12.1f\n", mb, mc, mb / mc / 1e6, mk * 1024 / 1e6, mk * 1024 / mb
    printf "luac5.4 -p                %10d %10.2f %8.1f %10.1f %12.1f\n", lb, lc, lb / lc / 1e6, lk * 1024 / 1e6, lk * 1024 / lb
    printf "CPU ratio macrorun / luac: %.2f (goal: at most 2.5); peak per source byte: %.1f (goal: at most 15)\n", mc / lc, mk * 1024 / mb
}'

pair_kept=$("$largemacro" --kept "$work/pair.mac")
awk -v line="$pair_kept" 'BEGIN {
    n = split(line, f, /[ =]/)
    for (i = 1; i < n; i += 2) v[f[i]] = f[i + 1]
    printf "its tree kept after the parse: %.1f MB (%.1f B/byte); the parse alone %.3f s CPU (first), %.3f s (lowest)\n",
        v["kept_bytes"] / 1e6, v["kept_bytes"] / v["bytes"], v["first_parse_cpu_s"], v["lowest_parse_cpu_s"]
}'

# The large project's macro: parse time and kept memory in-process, peak through macrorun --tree.
"$largemacro" --write-macro "$work/large.mac" 1
read -r large_cpu large_kb < <(lowest "$macrorun" --tree "$work/large.mac")
kept_line=$("$largemacro" --kept "$work/large.mac")
echo
echo "large project (10 pieces x 20 styles x 50 points, 200 measurements): $kept_line"
awk -v line="$kept_line" -v cpu="$large_cpu" -v kb="$large_kb" 'BEGIN {
    n = split(line, f, /[ =]/)
    for (i = 1; i < n; i += 2) v[f[i]] = f[i + 1]
    b = v["bytes"]; kept = v["kept_bytes"]
    printf "macro %.2f MB; parse %.3f s CPU (first), %.3f s (lowest); macrorun --tree %.2f s CPU, peak %.1f MB (%.1f B/byte)\n",
        b / 1e6, v["first_parse_cpu_s"], v["lowest_parse_cpu_s"], cpu, kb * 1024 / 1e6, kb * 1024 / b
    printf "tree kept after the parse: %.1f MB (%.1f B/byte)\n", kept / 1e6, kept / b
    printf "ten times as large, projected: macro %.1f MB, parse %.2f s CPU, peak %.0f MB, %.0f MB kept from open to close\n",
        10 * b / 1e6, 10 * v["first_parse_cpu_s"], 10 * kb * 1024 / 1e6, 10 * kept / 1e6
}'

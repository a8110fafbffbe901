#!/bin/bash
# Runaway work on long texts, measured from outside: how long a loop that works on a 16 MB text takes to
# meet the step budget beside a plain loop of the same budget (macrorun --budget), and the peak memory of
# `lwdump --evaluate` on a project of PIECES pieces whose code points each keep two 8 MB texts in text
# objects (every style's chain runs the code points of the pieces before it, so later styles keep more).
#
#   bench/textwork_compare.sh [BUILD_DIR] [BUDGET] [PIECES]   (defaults build/release, 20000000, 14)
#
# Each loop prints its wall seconds, the rounds it made and its time as a multiple of the plain loop's;
# a loop still running after 120 s is cut off and shown as such. Needs GNU time: apt-get install time.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
budget=${2:-20000000}
pieces=${3:-14}
macrorun=$build/tools/macrorun/macrorun
lwdump=$build/tools/lwdump/lwdump
for tool in /usr/bin/time "$macrorun" "$lwdump"; do
    if ! command -v "$tool" >/dev/null; then
        echo "missing $tool (apt-get install time; build the tools first)" >&2
        exit 2
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The program: s a text of 2^24 digits, then rounds of the statement until the budget runs out.
program() {
    printf 'string s; double n, r, i, k, a[2];\ndouble f(string x) { return 1; }\n'
    printf 'main() { s = "1"; for (i = 0; i < 24; i++) { s = s + s; }\n'
    printf '  for (n = 0; n < 1000000000; n++) { %s } }\n' "$1"
}

# Wall seconds of a run of the statement's loop, and the rounds it made.
run_loop() {
    program "$1" > "$work/loop.mac"
    /usr/bin/time -o "$work/time" -f "%e" timeout 120 "$macrorun" --budget "$budget" "$work/loop.mac" \
        > "$work/out" 2> /dev/null
    local status=$?
    local seconds rounds
    seconds=$(tail -n 1 "$work/time")
    rounds=$(sed -n 's/^n = //p' "$work/out")
    if [ "$status" -eq 124 ]; then rounds="cut off"; fi
    echo "$seconds ${rounds:-?}"
}

read -r plain _ < <(run_loop 'k = k + 1;')
printf "budget %d steps; plain loop %.2f s\n" "$budget" "$plain"
printf "%-30s %8s %10s %8s\n" "loop on a 16 MB text" "seconds" "rounds" "x plain"
while IFS= read -r statement; do
    read -r seconds rounds < <(run_loop "$statement")
    printf "%-30s %8.2f %10s %8.1f\n" "$statement" "$seconds" "$rounds" "$(echo "$seconds / $plain" | bc -l)"
done <<'LOOPS'
s -= 0;
s *= 1;
s %= 7;
k += s;
r = 1 == s;
s++;
r = -s;
r = a[s];
r = f(s);
loomwise_write(s);
prompt(s);
dialog_box(s);
debug(s);
run_command(s);
measure_table(s);
pop_up(s, s);
set_layer(1, s, "L", "RED");
LOOPS

# A project of pieces whose code points each keep two 8 MB texts.
for ((p = 1; p <= pieces; p++)); do
    cat <<PIECE
<MainView>
  <View>
    <Caption>Piece$p</Caption>
    <Point>
      <PointName>Start</PointName>
      <Type>Start</Type>
    </Point>
    <Code>
      <PointName>Keep$p</PointName>
      <CodeData>string s; object t; double n; s = "x"; for (n = 0; n != 23; n++) { s = s + s; }
t = newobject("text"); set_text(t, s); t = newobject("text"); set_text(t, s);
@Point[Keep$p].X = $p;</CodeData>
      <Type>Code</Type>
    </Code>
  </View>
</MainView>
PIECE
done > "$work/kept.lw4"
/usr/bin/time -o "$work/time" -f "%e %M" "$lwdump" --evaluate "$work/kept.lw4" \
    --defs "$root/tests/data/runtime/evaluation" > /dev/null 2> "$work/err"
read -r seconds kb < "$work/time"
printf "lwdump --evaluate, %d pieces keeping two 8 MB texts each: %.2f s, peak %.0f MB, %d \"Too much text\" messages\n" \
    "$pieces" "$seconds" "$(echo "$kb / 1024" | bc -l)" "$(grep -c 'Too much text' "$work/err")"

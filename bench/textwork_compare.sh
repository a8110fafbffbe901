#!/bin/bash
# Runaway work on long texts, measured from outside: how long a loop that works on a 16 MB text takes to
# meet the step budget beside a plain loop of the same budget (macrorun), how long a code point that
# hands a 16 MB text to built-ins takes to meet the evaluation's budget beside an empty endless code
# point (lwdump --evaluate), and the peak memory of `lwdump --evaluate` on a project of PIECES pieces
# whose code points each keep two 8 MB texts in text objects (every style's chain runs the code points
# of the pieces before it, so later styles keep more).
#
#   bench/textwork_compare.sh [BUILD_DIR] [BUDGET] [PIECES]   (defaults build/release, default, 14)
#
# BUDGET "default" runs macrorun at its own default budget; a small budget such as 20000000 lets the
# making of the text hide the cost of the loops. Each loop runs beside a plain loop (each code point
# beside an empty endless one) started with it, so that both meet the same load on a busy machine, and
# prints its wall seconds, the rounds it made and its time as a multiple of the one beside it; a loop
# still running after 120 s is cut off and shown as such. Needs GNU time: apt-get install time.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
budget=${2:-default}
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

# The program: s a text of 2^24 digits (t one of 2^23, q an empty selection, which a statement may give
# an object in its first round), then rounds of the statement until the budget runs out.
program() {
    printf 'string s, t; double n, r, i, k, a[2]; selection q;\ndouble f(string x) { return 1; }\n'
    printf 'double g(string x, string y) { return 1; }\n'
    printf 'double h(string x) { x = x + "1"; return 1; }\n'
    printf 'main() { s = "1"; for (i = 0; i < 24; i++) { s = s + s; }\n'
    printf '  t = "1"; for (i = 0; i < 23; i++) { t = t + t; } q = newselection("OBJECT");\n'
    printf '  for (n = 0; n < 1000000000; n++) { %s } }\n' "$1"
}

# Wall seconds of a run of the statement's loop, and the rounds it made; TAG names its files.
run_loop() {
    local tag=$2
    program "$1" > "$work/loop$tag.mac"
    local limit=()
    if [ "$budget" != default ]; then limit=(--budget "$budget"); fi
    /usr/bin/time -o "$work/time$tag" -f "%e" timeout 120 "$macrorun" "${limit[@]}" "$work/loop$tag.mac" \
        > "$work/out$tag" 2> /dev/null
    local status=$?
    local seconds rounds
    seconds=$(tail -n 1 "$work/time$tag")
    rounds=$(sed -n 's/^n = //p' "$work/out$tag")
    if [ "$status" -eq 124 ]; then rounds="cut off"; fi
    echo "$seconds ${rounds:-?}"
}

# The statement's loop and a plain loop started beside it, so that both meet the same load: the
# loop's seconds and rounds, then the plain loop's seconds.
run_beside_plain() {
    run_loop 'k = k + 1;' plain > "$work/beside" &
    local loop
    loop=$(run_loop "$1" text)
    wait
    echo "$loop $(cut -d ' ' -f 1 "$work/beside")"
}

read -r plain _ < <(run_loop 'k = k + 1;' alone)
printf "budget %s steps; plain loop alone %.2f s; each loop below runs beside a plain loop started with it\n" \
    "$budget" "$plain"
printf "%-30s %8s %10s %8s %8s\n" "loop on a 16 MB text" "seconds" "rounds" "plain s" "x plain"
while IFS= read -r statement; do
    read -r seconds rounds beside < <(run_beside_plain "$statement")
    printf "%-30s %8.2f %10s %8.2f %8.1f\n" "$statement" "$seconds" "$rounds" "$beside" \
        "$(echo "$seconds / $beside" | bc -l)"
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
r = g(s, s);
r = h(t);
loomwise_write(s);
prompt(s);
dialog_box(s);
dialog_box("T", s, r);
dialog_box("T", "P", s);
r = is_function(s);
symbol(q, s, 0, 0);
if (n == 0) { select(q, newobject("poly")); } symbol(q, s, 0, 0);
line(s);
start_pict_dialog(s);
debug(s);
run_command(s);
measure_table(s);
pop_up(s, s);
set_layer(1, s, "L", "RED");
LOOPS

# A project of one piece whose code point runs the code given.
codepoint_project() {
    cat <<PIECE
<MainView>
  <View>
    <Caption>Piece1</Caption>
    <Point>
      <PointName>Start</PointName>
      <Type>Start</Type>
    </Point>
    <Code>
      <PointName>Loop</PointName>
      <CodeData>$1</CodeData>
      <Type>Code</Type>
    </Code>
  </View>
</MainView>
PIECE
}

# Wall seconds of the evaluation of a code point that makes the 16 MB text, then runs the statement in
# an endless loop until the evaluation's budget ends it; TAG names its files.
run_codepoint() {
    local tag=$2
    codepoint_project "string s; double n, r, i; selection q; s = \"1\"; for (i = 0; i != 24; i++) { s = s + s; }
q = newselection(\"OBJECT\");
for (n = 0; n != -1; n++) { $1 }" > "$work/loop$tag.lw4"
    /usr/bin/time -o "$work/time$tag" -f "%e" timeout 120 "$lwdump" --evaluate "$work/loop$tag.lw4" \
        --defs "$root/tests/data/runtime/evaluation" > /dev/null 2> "$work/err$tag"
    if [ $? -eq 124 ]; then echo "120"; else tail -n 1 "$work/time$tag"; fi
}

# The statement's code point and an empty endless one started beside it: both their seconds.
run_beside_empty() {
    run_codepoint 'r = 1;' empty > "$work/beside" &
    local loop
    loop=$(run_codepoint "$1" text)
    wait
    echo "$loop $(cat "$work/beside")"
}

read -r empty < <(run_codepoint 'r = 1;' alone)
printf "code point at the evaluation's budget: empty endless loop alone %.2f s; each below beside an empty one\n" \
    "$empty"
printf "%-30s %8s %8s %8s\n" "code point loop, 16 MB text" "seconds" "empty s" "x empty"
while IFS= read -r statement; do
    read -r seconds beside < <(run_beside_empty "$statement")
    printf "%-30s %8.2f %8.2f %8.1f\n" "$statement" "$seconds" "$beside" "$(echo "$seconds / $beside" | bc -l)"
done <<'LOOPS'
loomwise_write(s);
dialog_box(s);
line(s);
start_pict_dialog(s);
dialog_box("T", s, r);
dialog_box("T", "P", s);
r = pop_up(s, s);
r = is_function(s);
symbol(q, s, 0, 0);
if (n == 0) { select(q, newobject("poly")); } symbol(q, s, 0, 0);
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

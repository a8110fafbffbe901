#!/usr/bin/env bash
# Checks that clang, the compiler of the fuzz build, accepts every source file of a configured and built
# tree: clang -fsyntax-only over the tree's compile commands, JOBS at once. With OTHER, a tree clang has
# built already, only the sources OTHER does not compile are checked.
# Usage: clangcheck.sh BUILD [JOBS [OTHER]]
set -euo pipefail
build=${1:?usage: clangcheck.sh BUILD [JOBS [OTHER]]}
jobs=${2:-$(nproc)}
other=${3:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

list=$(mktemp)
trap 'rm -f "$list" "$list.all"' EXIT
skip=()
if [ -n "$other" ]; then
  skip=(-DOTHER_COMMANDS="$other/compile_commands.json" -DOTHER_BUILD="$(cd "$other" && pwd)")
fi
cmake -DCOMMANDS="$build/compile_commands.json" -DBUILD="$(cd "$build" && pwd)" "${skip[@]}" \
  -DOUT="$list.all" -P "$here/clangcheck_commands.cmake"
# A source built alike for several programs (the fuzz targets' replay main) is checked once.
sort -u "$list.all" >"$list"
rm -f "$list.all"

# Errors only: the warnings are the build's own compiler's to give.
if ! xargs -d '\n' -r -n 1 -P "$jobs" sh -c 'eval "$1 -w"' clangcheck <"$list"; then
  echo "clang refuses a source file (see above); the fuzz build would fail" >&2
  exit 1
fi
echo "clang accepts all $(wc -l <"$list") source files of $build${other:+ that $other does not build}"

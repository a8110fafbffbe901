#!/usr/bin/env bash
# Pictures of the program as a user sees it: builds the release preset's program, lw_snapshots and
# lw_designer_walk, then runs them under a virtual X server, each with a fresh personal files folder.
#   tools/screenshots.sh [OUT]   the standard set into OUT (default build/screenshots), the designer's
#                                first pattern into OUT/designer
#   tools/screenshots.sh --docs  the designer's first pattern again, and the pictures that README.md
#                                shows copied into docs/pictures
set -euo pipefail
cd "$(dirname "$0")/.."
docs=false
if [[ "${1:-}" == "--docs" ]]; then
  docs=true
  shift
fi
out=$(realpath -m "${1:-build/screenshots}")
build=${LW_BUILD_DIR:-build/release}
if [[ ! -d "$build" ]]; then cmake --preset release >/dev/null; fi
cmake --build "$build" --target loomwise lw_snapshots lw_designer_walk
documents=$(mktemp -d)
trap 'rm -rf "$documents"' EXIT

# Runs a picture program under its own virtual display with an empty personal files folder.
run() {
  rm -rf "$documents"/*
  LOOMWISE_DOCUMENTS="$documents" LOOMWISE_PROGRAM_DIR="$(realpath "$build/src/app")" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
}

if $docs; then
  walk=$(mktemp -d)
  trap 'rm -rf "$documents" "$walk"' EXIT
  run "$build/tools/snapshots/lw_designer_walk" "$walk"
  mkdir -p docs/pictures
  for name in 02-style-manager 05-measurement-table 06-coordinate-point 11-logic-point 13-outline \
    19-pattern 22-macro-created; do
    cp "$walk/$name.png" "docs/pictures/$name.png"
  done
  echo "Pictures in docs/pictures"
  exit 0
fi
mkdir -p "$out"
run "$build/tools/snapshots/lw_snapshots" "$out"
run "$build/tools/snapshots/lw_designer_walk" "$out/designer"
echo "Pictures in $out"

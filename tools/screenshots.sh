#!/usr/bin/env bash
# Pictures of the program as a user sees it: builds the release preset's program and lw_snapshots, then
# runs lw_snapshots under a virtual X server with a fresh personal files folder. PNGs go to the folder
# given (default build/screenshots).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/screenshots}")
build=${LW_BUILD_DIR:-build/release}
if [[ ! -d "$build" ]]; then cmake --preset release >/dev/null; fi
cmake --build "$build" --target loomwise lw_snapshots
documents=$(mktemp -d)
trap 'rm -rf "$documents"' EXIT
mkdir -p "$out"
LOOMWISE_DOCUMENTS="$documents" LOOMWISE_PROGRAM_DIR="$(realpath "$build/src/app")" \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tools/snapshots/lw_snapshots" "$out"
echo "Pictures in $out"

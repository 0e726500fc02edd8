#!/usr/bin/env bash
# Runs one scenario script headless in a fresh data folder. Screenshots land in
# scenario-output/NAME/ beside the executable, to be looked at after the run.
# A line "# args: ..." in the script adds command-line options (e.g. --seed 7).
set -euo pipefail
game=$(readlink -f "$1"); resources=$(readlink -f "$2"); script=$(readlink -f "$3")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out="$(dirname "$game")/scenario-output/$(basename "$script" .txt)"
mkdir -p "$out"
cd "$out"
args=$(sed -n 's/^# args: //p' "$script" | head -1)
eval "extra=($args)"
exec "$game" --headless --data-dir "$data" --resources "$resources" "${extra[@]}" --script "$script"

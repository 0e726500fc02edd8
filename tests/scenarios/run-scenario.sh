#!/usr/bin/env bash
# Runs one scenario script headless in a fresh data folder.
# A line "# args: ..." in the script adds command-line options (e.g. --seed 7).
set -euo pipefail
game=$1; resources=$2; script=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
args=$(sed -n 's/^# args: //p' "$script" | head -1)
eval "extra=($args)"
exec "$game" --headless --data-dir "$data" --resources "$resources" "${extra[@]}" --script "$script"

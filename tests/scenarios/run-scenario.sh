#!/usr/bin/env bash
# Runs one scenario script headless in a fresh data folder.
# A line "# args: ..." in the script adds command-line options (e.g. --seed 7).
# A line "# restart" ends one run of the game and starts the next on the same
# data folder, so that what follows reads the saved record back.
set -euo pipefail
game=$1; resources=$2; script=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
args=$(sed -n 's/^# args: //p' "$script" | head -1)
eval "extra=($args)"
name=$(basename "$script")
awk -v dir="$data" -v name="$name" \
  'BEGIN { part = 1; file = dir "/" name ".part" part }
   /^# restart[[:space:]]*$/ { close(file); part++; file = dir "/" name ".part" part; next }
   { print > file }' "$script"
for part in $(ls "$data"/"$name".part* | sort -V); do
  "$game" --headless --data-dir "$data" --resources "$resources" "${extra[@]}" --script "$part"
done

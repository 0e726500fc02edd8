#!/usr/bin/env bash
# Runs one scenario script headless in a fresh data folder. Screenshots land in
# scenario-output/NAME/ beside the executable, to be looked at after the run.
# A line "# args: ..." in the script adds command-line options (e.g. --seed 7).
# The game asks no time server, unless a line "# server: Name: value" starts
# the time server (the 4th argument) on 127.0.0.1, answering with that header.
# A line "# restart" ends one run of the game and starts the next on the same
# data folder, so that what follows reads the saved record back.
set -euo pipefail
game=$(readlink -f "$1"); resources=$(readlink -f "$2"); script=$(readlink -f "$3")
time_server=${4:+$(readlink -f "$4")}
data=$(mktemp -d)
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
  rm -rf "$data"
}
trap cleanup EXIT
out="$(dirname "$game")/scenario-output/$(basename "$script" .txt)"
mkdir -p "$out"
cd "$out"
args=$(sed -n 's/^# args: //p' "$script" | head -1)
eval "extra=($args)"

net=(--time-server off)
header=$(sed -n 's/^# server: //p' "$script" | head -1)
if [ -n "$header" ]; then
  [ -x "$time_server" ] || { echo "$script: \"# server:\" needs the time server program" >&2; exit 2; }
  "$time_server" "$header" >"$data/server-port" &
  server_pid=$!
  for _ in $(seq 200); do [ -s "$data/server-port" ] && break; sleep 0.02; done
  port=$(head -1 "$data/server-port")
  [ -n "$port" ] || { echo "$script: the time server did not start" >&2; exit 2; }
  net=(--time-server "http://127.0.0.1:$port/")
fi

# One run per part of the script between "# restart" lines, all on one data folder.
name=$(basename "$script")
mkdir -p "$data/parts" "$data/save"
awk -v dir="$data/parts" -v name="$name" \
  'BEGIN { part = 1; file = dir "/" name ".part" part }
   /^# restart[[:space:]]*$/ { close(file); part++; file = dir "/" name ".part" part; next }
   { print > file }' "$script"
for part in $(ls "$data/parts"/"$name".part* | sort -V); do
  "$game" --headless --data-dir "$data/save" --resources "$resources" "${net[@]}" "${extra[@]}" --script "$part"
done

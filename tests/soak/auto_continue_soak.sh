#!/usr/bin/env bash
# The game left farming map 1 with auto-continue on: the real game, headless,
# driven by a generated script for MINUTES minutes of play (default 60) at
# battle speed SPEED (default 1). Resident memory is read after every minute
# of play; the run fails when the last reading is more than 5 % above the
# reading after the first minute.
#
#   tests/soak/auto_continue_soak.sh build/tornq build/resources [MINUTES] [SPEED]
set -euo pipefail
game=$(readlink -f "$1"); resources=$(readlink -f "$2")
minutes=${3:-60}; speed=${4:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script="$work/soak.txt"
{
  echo "set-hero 0 1:3"; echo "set-hero 1 2:3"; echo "set-hero 2 3:3"
  echo "set-hero 3 4:3"; echo "set-hero 4 5:3"; echo "set-hero 5 6:3:4"
  echo "save"
  echo "toggle 隐私相关/隐私勾选Toggle on"
  echo "click 开始游戏"
  echo "click Middle/出征"
  echo "click Middle/地图区域/#0"
  echo "click all/ObjectImage/开始"
  echo "toggle 战斗控制/自动挑战 on"
  for ((m = 1; m <= minutes; m++)); do
    echo "wait 60"
    echo "state RenownNum"
  done
  echo "wait 30"  # alive while the last reading is taken
} >"$script"

mkdir -p "$work/data"
# Line-buffered, so that each minute's line arrives while that minute's memory is read.
coproc GAME { exec stdbuf -oL "$game" --headless --data-dir "$work/data" --resources "$resources" --time-server off \
  --seed 1 --battle-speed "$speed" --script "$script"; }
pid=$GAME_PID
exec {out}<&"${GAME[0]}"
first=; last=; minute=0; started=$(date +%s)
while IFS= read -r line <&"$out"; do
  minute=$((minute + 1))
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  [ -z "$first" ] && first=$rss
  last=$rss
  echo "minute $minute: $line, resident ${rss} kB"
done
wait "$pid" || { echo "the game failed (status $?)" >&2; exit 1; }
echo "played $minute minutes at x$speed in $(( $(date +%s) - started )) s; resident after the first minute ${first} kB, at the end ${last} kB"
if [ "$minute" -lt "$minutes" ] || [ -z "$first" ]; then echo "the run stopped early" >&2; exit 1; fi
if [ $((last * 100)) -gt $((first * 105)) ]; then
  echo "resident memory grew by more than 5 %" >&2
  exit 1
fi

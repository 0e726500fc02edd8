#!/usr/bin/env bash
# The game in a real window, as a new player meets it: a virtual X display
# with a small window manager, driven by xdotool. It scrolls the full map list
# with the wheel down to the trial tower, goes back home with Esc, measures
# the idle home screen's CPU (printed), switches fullscreen and back with F11, and
# starts once more with --window fullscreen.
# Screenshots of each step land in OUT (look at them).
# Usage: window_test.sh TORNQ RESOURCES OUT
# Exits 77 (skipped, saying why) when there is no Xvfb, window manager or xdotool.
set -euo pipefail
game=$(readlink -f "$1"); resources=$(readlink -f "$2"); out=$3
mkdir -p "$out"; out=$(readlink -f "$out")
for tool in Xvfb openbox xdotool import; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup-deps.sh test installs it)"; exit 77; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A display of our own: Xvfb picks a free number and writes it down.
Xvfb -displayfd 6 -screen 0 1280x1024x24 -nolisten tcp 6>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "SKIP: Xvfb did not start: $(tail -1 "$work/xvfb.log")"; exit 77; }
export DISPLAY=":$(head -1 "$work/display")"
openbox --sm-disable >"$work/wm.log" 2>&1 &
pids+=($!)
sleep 1

# The save opens every map and the tower, so that the tower is last of the list.
data="$work/data"
mkdir -p "$data"
printf 'set-state ChallengeMapId 12\nset-state CurTowerLayer 1\nsave\n' >"$work/seed.txt"
"$game" --resources "$resources" --data-dir "$data" --time-server off --script "$work/seed.txt" >/dev/null 2>&1 ||
  fail "could not prepare the save"

SDL_AUDIODRIVER=dummy "$game" --resources "$resources" --data-dir "$data" --time-server off >"$work/game.log" 2>&1 &
game_pid=$!
pids+=("$game_pid")
win=
for _ in $(seq 100); do
  win=$(xdotool search --sync --onlyvisible --pid "$game_pid" 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "the game opened no window: $(tail -3 "$work/game.log")"
sleep 1

# The window shows the 1080 x 1920 design area at 540 x 960: half size.
at() { echo "$(($1 / 2)) $(($2 / 2))"; }
click_design() {
  # shellcheck disable=SC2046
  xdotool mousemove --window "$win" $(at "$1" "$2") click 1
  sleep 0.4
}
shot() { import -window root "$out/$1.png"; }
geometry() { xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p'; }

shot 1-start
click_design 190 1755   # the privacy toggle
click_design 540 960    # 开始游戏
click_design 540 1500   # 出征
shot 2-map-list
# The wheel over the list, at a point between two entries.
xdotool mousemove --window "$win" $(at 540 700)
for _ in $(seq 30); do xdotool click 5; sleep 0.02; done
sleep 0.5
shot 3-map-list-scrolled
cmp -s "$out/2-map-list.png" "$out/3-map-list-scrolled.png" && fail "the wheel did not scroll the map list"

xdotool key --window "$win" Escape
sleep 0.5
shot 4-home
cmp -s "$out/3-map-list-scrolled.png" "$out/4-home.png" && fail "Esc did not leave the map list"

# The idle home screen's CPU, over a window long enough to smooth out a busy
# machine. A figure for the log (TORNQ_IDLE_SECONDS sets the window), not a
# check: other work on the machine moves it.
tick=$(getconf CLK_TCK)
secs=${TORNQ_IDLE_SECONDS:-10}
t0=$(awk '{print $14 + $15}' "/proc/$game_pid/stat")
sleep "$secs"
t1=$(awk '{print $14 + $15}' "/proc/$game_pid/stat")
echo "idle home screen: $(((t1 - t0) * 100 / (secs * tick)))% of one core over $secs s"

before=$(geometry)
xdotool key --window "$win" F11
sleep 1.5
full=$(geometry)
shot 5-fullscreen
[ "$full" = "1280x1024" ] || fail "F11 gave a window of $full, not the screen's 1280x1024"
xdotool key --window "$win" F11
sleep 1.5
back=$(geometry)
shot 6-windowed
[ "$back" = "$before" ] || fail "leaving fullscreen gave $back, not the window's $before"
kill -0 "$game_pid" || fail "the game has gone"
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true

SDL_AUDIODRIVER=dummy "$game" --resources "$resources" --data-dir "$data" --time-server off --window fullscreen \
  >"$work/game.log" 2>&1 &
game_pid=$!
pids+=("$game_pid")
win=
for _ in $(seq 100); do
  win=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "the game opened no window with --window fullscreen"
sleep 1.5
started=$(geometry)
shot 7-started-fullscreen
[ "$started" = "1280x1024" ] || fail "--window fullscreen gave a window of $started"
xdotool key --window "$win" F11
sleep 1.5
left=$(geometry)
[ "$left" = "540x960" ] || fail "leaving a fullscreen start gave $left, not 540x960"
echo "window $before, fullscreen $full, back to $back; started fullscreen $started, left to $left; screenshots in $out"

#!/usr/bin/env bash
# Runs every fuzz target in BUILD_DIR/fuzz for SECONDS each on WORKERS workers
# (default 1), starting from its seed corpus under tests/fuzz/corpus/NAME.
# Fails on the first crash, leak, timeout or sanitizer report (an undefined-
# behaviour report stops the run as a crash does); the input that found it is
# copied into the seed corpus, so that every later run tries it again.
set -euo pipefail
build=$1; seconds=${2:-20}; workers=${3:-1}
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:abort_on_error=1:print_stacktrace=1}
shopt -s nullglob
for f in "$build"/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  work=$(mktemp -d)
  mkdir "$work/corpus" "$work/found"
  seeds=tests/fuzz/corpus/${name#fuzz_}
  [ -d "$seeds" ] && cp -r "$seeds"/. "$work/corpus"/ 2>/dev/null || true
  echo "-- $name (${seconds}s, $workers worker(s))"
  status=0
  "$f" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 \
    -fork="$workers" -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0 \
    -artifact_prefix="$work/found/" "$work/corpus" >"$work/log" 2>&1 || status=$?
  findings=("$work"/found/*)
  if [ "$status" -ne 0 ] || [ ${#findings[@]} -gt 0 ] || grep -qE "runtime error:|ERROR: (Address|Leak|Undefined)Sanitizer" "$work/log"; then
    tail -40 "$work/log"
    mkdir -p "$seeds"
    for input in "${findings[@]}"; do
      cp "$input" "$seeds/found-$(basename "$input")"
      echo "kept $(basename "$input") as $seeds/found-$(basename "$input")"
    done
    exit 1
  fi
  rm -rf "$work"
done

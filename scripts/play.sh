#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh game
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTORNQ_TESTS=OFF >/dev/null
cmake --build build-release --target tornq -j "$(nproc)"
exec build-release/tornq "$@"

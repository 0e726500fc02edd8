#!/usr/bin/env bash
# Builds everything and runs every test: unit and scenario tests, the mono
# interop checks, the unit tests again under address and undefined-behaviour
# sanitizers, and a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh test
jobs=$(nproc)

echo "== build and test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORNQ_TESTS=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizers"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTORNQ_TESTS=ON -DTORNQ_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs" -L unit

echo "== fuzz"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORNQ_TESTS=OFF -DTORNQ_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzz_targets
scripts/run-fuzzers.sh build-fuzz "${TORNQ_FUZZ_SECONDS:-20}"
echo "== all tests passed"

#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test through CTest, then gives each fuzzing target a short run.
# Prints how long each stage took and the total at the end (also when a
# stage fails), so that the run's time on CI can be watched as it grows.
set -euo pipefail
cd "$(dirname "$0")"

qm_started=$SECONDS
qm_times=()
qm_report() {
  local status=$?
  local total=$((SECONDS - qm_started))
  echo
  echo "test.sh timings:"
  local line
  for line in "${qm_times[@]}"; do echo "  $line"; done
  printf '  total: %d min %02d s%s\n' $((total / 60)) $((total % 60)) "$([ "$status" -eq 0 ] || echo " (failed)")"
}
trap qm_report EXIT
# qm_stage NAME COMMAND...: runs the command and records its time.
qm_stage() {
  local name=$1
  shift
  local start=$SECONDS
  "$@"
  local took=$((SECONDS - start))
  qm_times+=("$(printf '%-12s %d min %02d s' "$name:" $((took / 60)) $((took % 60)))")
}

qm_stage "packages" source ./deps.sh

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs="$(nproc)"

qm_stage "configure" cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_BENCH=OFF
qm_stage "build" cmake --build build/test -j"$jobs"
qm_stage "ctest" ctest --test-dir build/test --output-on-failure -j"$jobs"

# libFuzzer needs clang; each target runs for a fixed short time as a test
# (tests/fuzz/CMakeLists.txt), side by side. Longer campaigns: see README.
qm_stage "fuzz build" bash -c 'CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_FUZZ=ON -DQM_BENCH=OFF >/dev/null && cmake --build build/fuzz -j"$1"' _ "$jobs"
qm_stage "fuzz runs" ctest --test-dir build/fuzz --output-on-failure -j"$jobs"

#!/usr/bin/env bash
# The main job: build the plug-in and the reference host, then play the demo
# session, which writes out/demo.svg and out/serial-tools.svg, the shape
# tools' session (out/shape-tools.svg) and the insert and pull tools' session
# (out/insert-pull-tools.svg), with their PNG pictures when rsvg-convert is there.
set -euo pipefail
cd "$(dirname "$0")"
source ./deps.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQM_TESTS=OFF -DQM_BENCH=ON
cmake --build build/release -j"$(nproc)"

mkdir -p out
build/release/bin/quillhost play samples/demo.qhs
build/release/bin/quillhost play samples/shape-tools.qhs
build/release/bin/quillhost play samples/insert-pull-tools.qhs
if command -v rsvg-convert >/dev/null; then
  rsvg-convert -b white -o out/demo.png out/demo.svg
  rsvg-convert -b white -o out/serial-tools.png out/serial-tools.svg
  rsvg-convert -b white -o out/shape-tools.png out/shape-tools.svg
  rsvg-convert -b white -o out/insert-pull-tools.png out/insert-pull-tools.svg
fi
echo "Wrote out/demo.svg, out/serial-tools.svg, out/shape-tools.svg and out/insert-pull-tools.svg"

#!/bin/sh
# Rewrites docs/circular-slider.png from the dial's own drawing.
# Usage: controls/picture/make-picture.sh BUILD_DIR   (for example build/h10)
set -eu
build=${1:?build directory}
root=$(cd "$(dirname "$0")/../.." && pwd)
cmake --build "$build" --target dial_picture
svg=$(mktemp --suffix=.svg)
trap 'rm -f "$svg"' EXIT
"$build/bin/dial_picture" "$svg"
rsvg-convert --format=png --output="$root/docs/circular-slider.png" "$svg"

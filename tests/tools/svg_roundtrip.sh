#!/usr/bin/env bash
# Opens every SVG file under the given folders in quillhost, saves it, renders
# the original and the saved file with rsvg-convert at 96 x 96 pixels and
# compares the two renderings (render_compare: more than 1 % of the pixels
# off by more than 48 of 255 is a difference). Prints each file that differs
# with the reasons the import gave, then the share of files that came back
# the same; fails when that share is below MIN_PERCENT.
#
#   svg_roundtrip.sh QUILLHOST RENDER_COMPARE WORK_FOLDER MIN_PERCENT FOLDER...
#
# Files rsvg-convert cannot render to begin with are counted apart.
set -uo pipefail

if (($# < 5)); then
  echo "usage: svg_roundtrip.sh QUILLHOST RENDER_COMPARE WORK_FOLDER MIN_PERCENT FOLDER..." >&2
  exit 2
fi
quillhost=$1 compare=$2 work=$3 min_percent=$4
shift 4
mkdir -p "$work"

total=0 same=0 unrenderable=0
differing=()
while IFS= read -r -d '' file; do
  if ! rsvg-convert -w 96 -h 96 -o "$work/before.png" "$file" 2>/dev/null; then
    unrenderable=$((unrenderable + 1))
    continue
  fi
  total=$((total + 1))
  rm -f "$work/after.svg" "$work/after.png"
  printf 'open "%s"\nsave "%s"\n' "$file" "$work/after.svg" >"$work/session.qhs"
  if ! "$quillhost" play "$work/session.qhs" >"$work/log.txt" 2>&1; then
    differing+=("$file: not opened or saved: $(grep -v '^warning' "$work/log.txt" | tail -n 1)")
    continue
  fi
  if ! rsvg-convert -w 96 -h 96 -o "$work/after.png" "$work/after.svg" 2>/dev/null; then
    differing+=("$file: the saved file does not render")
    continue
  fi
  if verdict=$("$compare" "$work/before.png" "$work/after.png"); then
    same=$((same + 1))
    continue
  fi
  # The import's warnings, each kind once, without file, line and element.
  reasons=$(grep '^warning' "$work/log.txt" | sed -E 's/^warning: [^>]*>: //; s/^warning: //' | sort -u | head -n 4 |
            paste -sd ';' -)
  differing+=("$file: ${verdict#differs: }; ${reasons:-no warning from the import}")
done < <(find "$@" -name '*.svg' -type f -print0 | sort -z)

for line in "${differing[@]}"; do echo "differs: $line"; done
percent=$(awk -v s="$same" -v t="$total" 'BEGIN { printf "%.1f", t ? 100 * s / t : 100 }')
echo "same after a round trip: $same of $total files ($percent %); $unrenderable not renderable to begin with"
awk -v p="$percent" -v m="$min_percent" 'BEGIN { exit !(p + 0 >= m + 0) }'

// How the bitmap view and button fit a picture into their rectangle: either
// fill it, or keep a height/width ratio anchored at the top-left corner.
#pragma once

#include <cstdint>

namespace qm {

// A width and height in pixels.
struct BitmapSize {
  std::int32_t widthPx = 0;
  std::int32_t heightPx = 0;
  friend bool operator==(const BitmapSize&, const BitmapSize&) = default;
};

// The size a picture takes in an item rectangle of `itemWidthPx` x
// `itemHeightPx`. With `aspect` (height / width) positive and finite the
// picture keeps that ratio and is as large as fits: the full width when the
// ratio is flatter than the rectangle, else the full height, the other side
// rounded to the nearest pixel. Any other `aspect` (0 by convention) fills the
// rectangle. An empty rectangle (a side <= 0) gives {0, 0}.
BitmapSize FitBitmap(std::int32_t itemWidthPx, std::int32_t itemHeightPx, double aspect);

// The button keeps this many pixels of its rectangle on every side for its
// raised or sunken edge; the picture goes inside.
inline constexpr std::int32_t kBitmapButtonEdgePx = 2;

}  // namespace qm

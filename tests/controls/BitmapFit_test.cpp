/*
 * Checks FitBitmap, which fits a picture whose aspect is height over width into a rectangle and
 * returns its pixel size. A picture flatter than the rectangle keeps the full width, and its
 * height is aspect times width rounded to the nearest pixel; otherwise it keeps the height. Empty
 * or negative rectangles give 0 by 0, and an aspect that is not a positive finite number fills the
 * rectangle.
 */
#include "controls/BitmapFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qm {
namespace {

TEST(BitmapFitTest, Cases) {
  struct Case {
    const char* name;
    std::int32_t width, height;
    double aspect;
    BitmapSize expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"aspect 0 fills", 40, 30, 0.0, {40, 30}},
      {"flatter than the rectangle keeps the width", 40, 30, 0.5, {40, 20}},
      {"taller than the rectangle keeps the height", 40, 30, 1.5, {20, 30}},
      {"the rectangle's own ratio fills", 40, 30, 0.75, {40, 30}},
      {"a wide rectangle still compares as a fraction", 100, 20, 0.1, {100, 10}},
      {"square picture in a wide rectangle", 100, 20, 1.0, {20, 20}},
      {"square picture in a tall rectangle", 20, 100, 1.0, {20, 20}},
      {"the other side rounds to the nearest pixel", 30, 30, 1.0 / 3.0, {30, 10}},
      {"rounding up", 7, 7, 0.5, {7, 4}},
      {"empty width", 0, 30, 0.5, {0, 0}},
      {"empty height", 40, 0, 0.5, {0, 0}},
      {"negative size", -5, 30, 0.5, {0, 0}},
      {"negative aspect fills", 40, 30, -1.0, {40, 30}},
      {"NaN aspect fills", 40, 30, nan, {40, 30}},
      {"infinite aspect fills", 40, 30, inf, {40, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitBitmap(c.width, c.height, c.aspect), c.expected);
  }
}

// The fitted picture never leaves the rectangle and keeps the ratio within
// the pixel its rounding costs.
TEST(BitmapFitTest, FitsInsideAndKeepsTheRatio) {
  for (std::int32_t w : {1, 3, 16, 33, 100}) {
    for (std::int32_t h : {1, 5, 16, 47, 100}) {
      for (double aspect : {0.1, 0.5, 0.75, 1.0, 1.3, 2.0, 9.0}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " aspect " + std::to_string(aspect));
        const BitmapSize s = FitBitmap(w, h, aspect);
        EXPECT_LE(s.widthPx, w);
        EXPECT_LE(s.heightPx, h);
        // For 40x30 the rectangle's ratio is 0.75. Aspect 0.5 is flatter, so the result is 40 by
        // 20. Aspect exactly 0.75 is not flatter, so it keeps the height, with width 30 / 0.75 =
        // 40.
        const bool flatter = aspect < static_cast<double>(h) / w;
        EXPECT_EQ(flatter ? s.widthPx : s.heightPx, flatter ? w : h);
        if (flatter) {
          // Half a pixel is the most that rounding to the nearest whole pixel can move the
          // computed side.
          EXPECT_LE(std::abs(s.heightPx - aspect * w), 0.5);
        } else {
          EXPECT_LE(std::abs(s.widthPx - h / aspect), 0.5);
        }
      }
    }
  }
}

}  // namespace
}  // namespace qm

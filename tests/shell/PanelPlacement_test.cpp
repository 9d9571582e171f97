/*
 * Checks the helpers that place panels on screen. They cover the cascade of positions for new
 * windows, the off-screen test for a window of given size, and rounding a double to a whole pixel.
 * They also cover the scale factor between two measurements and the conversion between stored and
 * screen points. That conversion multiplies by the scale for versions above 17 and divides by it
 * otherwise, and it must round-trip without drifting.
 */
#include "shell/PanelPlacement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using qm::ScreenPoint;

TEST(NextCascadeLocation, StepsFromOneNinthAndRestartsAfterSixPositions) {
  // NextCascadeLocation reads and advances this counter, which is the only state carried between
  // calls.
  std::int32_t cascade = 0;
  const ScreenPoint screen{1920, 1080};  // ninths 213 (truncated) and 120
  const std::int32_t expectedOffsets[] = {0, 64, 128, 192, 256, 320, 0, 64};
  for (std::int32_t d : expectedOffsets) {
    SCOPED_TRACE(d);
    // Each call returns the screen's ninths plus the current offset, then steps the counter by 64;
    // after 320 the counter goes back to 0.
    EXPECT_EQ(qm::NextCascadeLocation(cascade, screen), (ScreenPoint{213 + d, 120 + d}));
  }
}

TEST(NextCascadeLocation, AnOffsetOutsideTheCascadeStartsAgain) {
  const std::int32_t starts[] = {-64, 321, std::numeric_limits<std::int32_t>::max()};
  for (std::int32_t start : starts) {
    SCOPED_TRACE(start);
    std::int32_t cascade = start;
    // On a 900 by 900 screen both ninths are 100. An out-of-range counter gives offset 0 and is
    // left one step on, even at the int32 maximum, where one more step would not fit.
    EXPECT_EQ(qm::NextCascadeLocation(cascade, {900, 900}), (ScreenPoint{100, 100}));
    EXPECT_EQ(cascade, qm::kCascadeStepPx);
  }
}

TEST(IsOffScreen, EdgesOfTheUsableArea) {
  struct Case {
    const char* name;
    ScreenPoint location;
    bool offScreen;
  };
  // Window 200 x 100 on 1000 x 800: x up to 900, y up to 750 stay.
  const Case cases[] = {
      {"origin", {0, 0}, false},
      {"negative x", {-1, 10}, true},
      {"negative y", {10, -1}, true},
      {"right limit", {900, 10}, false},
      {"past right limit", {901, 10}, true},
      {"bottom limit", {10, 750}, false},
      {"past bottom limit", {10, 751}, true},
      {"far away", {1 << 30, 1 << 30}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The usable limits are the screen size minus the window size: 1000 - 200 = 900 and 800 -
    // 50... no, 800 - 100 would be 700, yet 750 stays, so only half the window height is taken
    // off.
    EXPECT_EQ(qm::IsOffScreen(c.location, {200, 100}, {1000, 800}), c.offScreen);
  }
}

TEST(RoundToPixel, HalfAwayFromZeroAndSaturates) {
  struct Case {
    double value;
    std::int32_t expected;
  };
  // Halves go away from zero (-1.5 to -2, 2.5 to 3), out-of-range values clamp to the int32
  // limits, and NaN becomes 0.
  const Case cases[] = {{0.5, 1},
                        {-0.5, -1},
                        {1.49, 1},
                        {-1.5, -2},
                        {2.5, 3},
                        {1e12, std::numeric_limits<std::int32_t>::max()},
                        {-1e12, std::numeric_limits<std::int32_t>::min()},
                        {std::nan(""), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(qm::RoundToPixel(c.value), c.expected);
  }
}

TEST(PanelScaleFactor, RatioOrOneWhenUnmeasurable) {
  // 300 / 200 = 1.5; a zero or NaN measurement falls back to 1.
  EXPECT_DOUBLE_EQ(qm::PanelScaleFactor(300, 200), 1.5);
  EXPECT_DOUBLE_EQ(qm::PanelScaleFactor(0, 200), 1.0);
  EXPECT_DOUBLE_EQ(qm::PanelScaleFactor(300, 0), 1.0);
  EXPECT_DOUBLE_EQ(qm::PanelScaleFactor(300, std::nan("")), 1.0);
}

TEST(StoredToScreen, MultipliesOnNewHostsAndDividesOnOldOnes) {
  EXPECT_EQ(qm::StoredToScreen({10, -3}, 1.25, 27), (ScreenPoint{13, -4}));  // 12.5, -3.75
  EXPECT_EQ(qm::StoredToScreen({10, -3}, 2.0, 17), (ScreenPoint{5, -2}));    // 5, -1.5
  EXPECT_EQ(qm::StoredToScreen({10, 20}, 0.0, 27), (ScreenPoint{10, 20}));   // unusable scale
}

// A panel closed at some pixels and created again must come back there.
TEST(ScreenToStored, ReadsBackToTheSamePixels) {
  const double scales[] = {1.0, 1.25, 1.5, 0.75, 0.5, 2.0};
  const std::int32_t versions[] = {17, 18, 27};
  const ScreenPoint locations[] = {{0, 0}, {1, 1}, {100, 37}, {1919, 1079}, {333, 777}, {-5, 12}};
  for (double scale : scales)
    for (std::int32_t version : versions)
      for (ScreenPoint px : locations) {
        SCOPED_TRACE(std::to_string(scale) + " v" + std::to_string(version) + " " + std::to_string(px.x) + "," +
                     std::to_string(px.y));
        // A full round trip, screen to stored and back, at each scale, version and location.
        const ScreenPoint back = qm::StoredToScreen(qm::ScreenToStored(px, scale, version), scale, version);
        // Stored points step by the factor on the screen: where it exceeds
        // one pixel, only every other pixel (at 2) can be met exactly.
        const double factor = version > 17 ? scale : 1.0 / scale;
        // The allowed error is half the factor rounded up, in whole pixels. At a factor of 2
        // (scale 2 on version 27, or 0.5 on 17) that is one pixel; 1.25, 1.33 and 1.5 also give
        // one. Where the factor is at most 1 it is 0.
        const int slack = factor > 1.0 ? static_cast<int>(std::ceil(factor)) / 2 : 0;
        EXPECT_LE(std::abs(back.x - px.x), slack);
        EXPECT_LE(std::abs(back.y - px.y), slack);
      }
}

// Closing and reopening again and again must not creep.
TEST(ScreenToStored, ASecondRoundTripLandsWhereTheFirstDid) {
  const double scales[] = {1.25, 1.5, 0.75, 2.0};
  for (double scale : scales)
    for (std::int32_t version : {17, 27})
      for (std::int32_t px = 0; px < 40; ++px) {
        SCOPED_TRACE(std::to_string(scale) + " v" + std::to_string(version) + " " + std::to_string(px));
        const ScreenPoint once = qm::StoredToScreen(qm::ScreenToStored({px, px}, scale, version), scale, version);
        const ScreenPoint twice = qm::StoredToScreen(qm::ScreenToStored(once, scale, version), scale, version);
        // The second trip must land exactly where the first did, so repeated closing and reopening
        // never moves the panel.
        EXPECT_EQ(twice, once);
      }
}

}  // namespace

#include "controls/CircularSliderGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace qm {
namespace {

// The option views' reading: the usual mathematical angle, 0 right, 90 up.
DialState MathAngleDial(std::int32_t position = 0) {
  DialState s;
  s.minimum = -180;
  s.maximum = 180;
  s.position = position;
  s.zeroAngleDeg = 90;
  s.counterClockwise = true;
  return s;
}

TEST(DialLayoutTest, SquareCentreRadiusAndKnob) {
  struct Case {
    const char* name;
    std::int32_t width, height;
    DialLayout expected;
  };
  const Case cases[] = {
      {"square 100", 100, 100, {100, {50, 50}, 50, 8}},
      {"wide takes the height", 120, 60, {60, {30, 30}, 30, 5}},
      {"tall takes the width", 48, 200, {48, {24, 24}, 24, 4}},
      {"odd side truncates the centre", 101, 101, {101, {50, 50}, 50, 8}},
      {"35 pixels has the small knob", 35, 35, {35, {17, 17}, 17, 2}},
      {"36 pixels has a twelfth", 36, 36, {36, {18, 18}, 18, 3}},
      {"12 pixels keeps the small knob", 12, 12, {12, {6, 6}, 6, 2}},
      {"empty", 0, 50, {0, {0, 0}, 0, 2}},
      {"negative counts as empty", -10, 50, {0, {0, 0}, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LayoutDial(c.width, c.height), c.expected);
  }
}

TEST(DialPositionTest, PointsAroundTheCentre) {
  const DialPoint centre{50, 50};
  struct Case {
    const char* name;
    DialState state;
    DialPoint point;
    std::int32_t expected;
  };
  DialState plain;  // 0..359, 0 at the top, clockwise
  DialState ccw = plain;
  ccw.counterClockwise = true;
  DialState zero90 = plain;
  zero90.zeroAngleDeg = 90;
  const Case cases[] = {
      {"math dial: right is 0", MathAngleDial(), {90, 50}, 0},
      {"math dial: up is 90", MathAngleDial(), {50, 10}, 90},
      {"math dial: left is the wrap", MathAngleDial(), {10, 50}, -180},
      {"math dial: down is -90", MathAngleDial(), {50, 90}, -90},
      {"math dial: up-right is 45", MathAngleDial(), {80, 20}, 45},
      {"math dial: just above left is 179", MathAngleDial(), {10, 49}, 179},
      {"math dial: just below left is -179", MathAngleDial(), {10, 51}, -179},
      {"math dial: the centre reads as down", MathAngleDial(), {50, 50}, -90},
      {"plain: top is 0", plain, {50, 0}, 0},
      {"plain: right is 90", plain, {100, 50}, 90},
      {"plain: bottom is 180", plain, {50, 100}, 180},
      {"plain: left is 270", plain, {0, 50}, 270},
      {"plain: just left of the top is 359", plain, {49, -50}, 359},
      {"plain: the centre is 180", plain, {50, 50}, 180},
      {"counter-clockwise: left is 90", ccw, {0, 50}, 90},
      {"counter-clockwise: right is 270", ccw, {100, 50}, 270},
      {"zero angle 90: right is 0", zero90, {100, 50}, 0},
      {"zero angle 90: top is 270", zero90, {50, 0}, 270},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DialPositionFromPoint(c.state, centre, c.point), c.expected);
  }
}

TEST(DialPositionTest, DegenerateRangesGiveTheMinimum) {
  struct Case {
    const char* name;
    std::int32_t minimum, maximum;
  };
  const Case cases[] = {{"one position", 5, 5}, {"maximum below minimum", 10, -10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialState s;
    s.minimum = c.minimum;
    s.maximum = c.maximum;
    s.position = c.minimum;
    s.zeroAngleDeg = 30;
    EXPECT_FALSE(IsDialRangeUsable(s));
    for (DialPoint p : {DialPoint{0, 0}, DialPoint{99, 3}, DialPoint{50, 99}, DialPoint{50, 50}}) {
      EXPECT_EQ(DialPositionFromPoint(s, {50, 50}, p), c.minimum);
    }
    EXPECT_EQ(DialKnobAngleDeg(s), 30);
  }
}

// Points at exact 45-degree multiples meet zero angles at the same
// multiples (where the floating angle could come out a hair below the zero
// angle) and zero angles of more than a full turn either way: the position
// stays in the range.
TEST(DialPositionTest, DiagonalsOnTheZeroAngleStayInRange) {
  for (std::int32_t zero = -720; zero <= 720; zero += 45) {
    for (bool ccw : {false, true}) {
      for (std::int32_t d = 1; d <= 300; ++d) {
        for (DialPoint p : {DialPoint{d, d}, DialPoint{-d, d}, DialPoint{d, -d}, DialPoint{-d, -d}}) {
          DialState s = MathAngleDial();
          s.zeroAngleDeg = zero;
          s.counterClockwise = ccw;
          const double a = DialAngleFromPoint(s, {0, 0}, p);
          ASSERT_GE(a, 0.0);
          ASSERT_LT(a, 360.0);
          const std::int32_t pos = DialPositionFromPoint(s, {0, 0}, p);
          ASSERT_GE(pos, s.minimum);
          ASSERT_LE(pos, s.maximum);
        }
      }
    }
  }
}

// Taking the zero angle off once and adding or subtracting 360 once left a
// zero angle of -720 reading the point up-left of the centre as 675 degrees,
// far past the range's last position. A zero angle is the same direction
// after any number of full turns.
TEST(DialPositionTest, ZeroAngleBeyondAFullTurnReadsLikeItsDirection) {
  const DialPoint centre{60, 60};
  const DialPoint points[] = {{0, 0}, {120, 60}, {60, 119}, {13, 77}, {60, 60}};
  for (std::int32_t turns : {-3, -2, -1, 1, 2}) {
    for (std::int32_t zero : {0, 45, 200}) {
      for (bool ccw : {false, true}) {
        SCOPED_TRACE(std::to_string(zero) + (turns < 0 ? " minus " : " plus ") + std::to_string(std::abs(turns)) +
                     " turns" + (ccw ? " ccw" : ""));
        DialState near;
        near.zeroAngleDeg = zero;
        near.counterClockwise = ccw;
        DialState far = near;
        far.zeroAngleDeg = zero + 360 * turns;
        for (DialPoint p : points) {
          EXPECT_EQ(DialPositionFromPoint(far, centre, p), DialPositionFromPoint(near, centre, p));
          EXPECT_EQ(DialKnobAngleDeg(far), DialKnobAngleDeg(near));
        }
      }
    }
  }
  DialState exact;
  exact.zeroAngleDeg = -720;
  EXPECT_EQ(DialPositionFromPoint(exact, {60, 60}, {0, 0}), 315);
}

TEST(DialKnobAngleTest, Readings) {
  struct Case {
    const char* name;
    DialState state;
    std::int32_t expected;
  };
  DialState plain;
  plain.position = 90;
  DialState last = plain;
  last.position = 359;  // 359 * 360 / 359 = 360: back at the top
  DialState wide;       // a range wider than a turn: one unit per degree
  wide.maximum = 999;
  wide.position = 725;
  DialState negativeZero;
  negativeZero.zeroAngleDeg = -1000;
  DialState ccwZero;
  ccwZero.counterClockwise = true;
  const Case cases[] = {
      {"math dial 0 points right", MathAngleDial(0), 90},
      {"math dial 90 points up", MathAngleDial(90), 0},
      {"math dial 180 points left", MathAngleDial(180), 270},
      {"math dial -180 points left", MathAngleDial(-180), 270},
      {"math dial -90 points down", MathAngleDial(-90), 180},
      {"plain 90 points right", plain, 90},
      {"the last of 0..359 is the top", last, 0},
      {"wide range wraps", wide, 5},
      {"a zero angle below -360 still wraps into the turn", negativeZero, 80},
      {"counter-clockwise 0 stays at the top", ccwZero, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DialKnobAngleDeg(c.state), c.expected);
  }
}

TEST(DialKnobCenterTest, CompassPoints) {
  struct Case {
    const char* name;
    std::int32_t angle;
    DialPoint expected;
  };
  // Radius 50, knob 8: the knob runs on a circle of 39 around (50, 50).
  const Case cases[] = {
      {"top", 0, {50, 11}},    {"right", 90, {89, 50}},       {"bottom", 180, {50, 89}},
      {"left", 270, {11, 50}}, {"upper right", 45, {78, 22}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DialKnobCenter({50, 50}, 50, 8, c.angle), c.expected);
  }
}

// Position -> knob centre -> position over the whole range. The knob centre
// is a whole pixel, so the way back may land in a neighbouring sector: allow
// the sectors that half a pixel's diagonal spans at the knob's track, plus
// the one a sector edge can cost, counted around the turn.
TEST(DialKnobCenterTest, PositionKnobPositionRoundTrip) {
  struct Range {
    const char* name;
    DialState state;
  };
  DialState plain;
  DialState small;
  small.minimum = 0;
  small.maximum = 7;
  DialState offsetZero;
  offsetZero.minimum = 10;
  offsetZero.maximum = 100;
  offsetZero.zeroAngleDeg = 200;
  const Range ranges[] = {{"math angles", MathAngleDial()},
                          {"0..359", plain},
                          {"eight steps", small},
                          {"10..100 from 200 degrees", offsetZero}};
  for (const Range& r : ranges) {
    for (bool ccw : {false, true}) {
      for (std::int32_t side : {24, 36, 60, 100, 257, 600}) {
        SCOPED_TRACE(std::string(r.name) + (ccw ? " ccw" : " cw") + " side " + std::to_string(side));
        DialState s = r.state;
        s.counterClockwise = ccw;
        const DialLayout layout = LayoutDial(side, side);
        const double track = layout.radiusPx - layout.knobRadiusPx - kDialKnobInsetPx;
        const std::int64_t count = std::int64_t{s.maximum} - s.minimum + 1;
        const double pixelDeg = std::atan(std::numbers::sqrt2 / 2 / track) * 180.0 / std::numbers::pi;
        const std::int64_t allowed = static_cast<std::int64_t>(std::ceil(pixelDeg * count / 360.0)) + 1;
        for (std::int32_t pos = s.minimum; pos <= s.maximum; ++pos) {
          s.position = pos;
          const DialPoint knob =
              DialKnobCenter(layout.center, layout.radiusPx, layout.knobRadiusPx, DialKnobAngleDeg(s));
          const std::int32_t back = DialPositionFromPoint(s, layout.center, knob);
          std::int64_t diff = std::llabs(std::int64_t{back} - pos) % count;
          diff = std::min(diff, count - diff);
          ASSERT_LE(diff, allowed) << "position " << pos << " came back as " << back;
        }
      }
    }
  }
}

// Where the knob sits for a position must be where a click selects that
// position: the knob of a click's position lies on the clicked ray.
TEST(DialKnobCenterTest, ClickThenKnobFollowsThePointer) {
  const DialLayout layout = LayoutDial(200, 200);
  for (bool ccw : {false, true}) {
    for (int deg = 0; deg < 360; deg += 15) {
      SCOPED_TRACE(std::to_string(deg) + (ccw ? " ccw" : " cw"));
      DialState s = MathAngleDial();
      s.counterClockwise = ccw;
      const double rad = deg * std::numbers::pi / 180.0;
      const DialPoint click{layout.center.x + static_cast<int>(std::lround(std::sin(rad) * 80)),
                            layout.center.y - static_cast<int>(std::lround(std::cos(rad) * 80))};
      s.position = DialPositionFromPoint(s, layout.center, click);
      const std::int32_t knobDeg = DialKnobAngleDeg(s);
      int gap = std::abs(knobDeg - deg) % 360;
      gap = std::min(gap, 360 - gap);
      EXPECT_LE(gap, 1) << "knob at " << knobDeg;
    }
  }
}

}  // namespace
}  // namespace qm

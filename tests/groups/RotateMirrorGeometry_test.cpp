// The rotate mirror's construction: centre, sector paths for every count,
// copy transforms, guides and the reset table.
#include "groups/rotatemirror/RotateMirrorGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/Matrix.h"

namespace qm {
namespace {

constexpr double kTol = 1e-9;
constexpr double kPiD = std::numbers::pi;

// ASSERT_EQ returns from this helper on a size mismatch, so the loop never indexes past the
// shorter vector.
void ExpectPoints(const std::vector<AIRealPoint>& actual, const std::vector<AIRealPoint>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].h, expected[i].h, kTol) << "point " << i;
    EXPECT_NEAR(actual[i].v, expected[i].v, kTol) << "point " << i;
  }
}

// The bounds are given as left, top, right, bottom, so this box is 40 wide and 60 high, with its
// middle at (30, 50). The centre is the middle plus the fraction times the size. −0.5 reaches the
// left-bottom corner (10, 20), and (2, 1) gives (30 + 80, 50 + 60).
TEST(MirrorCentre, DefaultsGiveTheLeftBottomCorner) {
  const AIRealRect bounds{10, 80, 50, 20};
  const AIRealPoint c = MirrorCentre(bounds, -0.5, -0.5);
  EXPECT_DOUBLE_EQ(c.h, 10);
  EXPECT_DOUBLE_EQ(c.v, 20);
  const AIRealPoint middle = MirrorCentre(bounds, 0, 0);
  EXPECT_DOUBLE_EQ(middle.h, 30);
  EXPECT_DOUBLE_EQ(middle.v, 50);
  const AIRealPoint farOut = MirrorCentre(bounds, 2, 1);
  EXPECT_DOUBLE_EQ(farOut.h, 30 + 80);
  EXPECT_DOUBLE_EQ(farOut.v, 50 + 60);
}

// Box 0..100 × 0..100 with the centre at its left-bottom corner, as the
// defaults place it; the flipped cases mirror the box so the centre sits at
// its right-bottom corner.
TEST(SectorPath, CutsOneSectorForEveryCount) {
  const AIRealRect box{0, 100, 100, 0};
  const AIRealPoint C{0, 0};
  const AIRealRect flippedBox{-100, 100, 0, 0};
  // These values give where the bounding ray, or the mirror axis, crosses the top edge at y = 100.
  const double t8 = 100 * std::tan(kPiD / 4);   // ray at 45°
  const double t16 = 100 * std::tan(kPiD / 8);  // mirror axis at 67.5°
  struct Case {
    const char* name;
    bool mirror;
    std::int32_t n;
    bool flip;
    AIRealRect box;
    std::vector<AIRealPoint> expected;
  } cases[] = {
      {"rotation n=1: half box", false, 1, false, box, {{0, 100}, {0, 0}, {100, 0}, {100, 100}}},
      {"rotation n=2: half box", false, 2, false, box, {{0, 100}, {0, 0}, {100, 0}, {100, 100}}},
      {"rotation n=3: meets the right edge",
       false,
       3,
       false,
       box,
       {{0, 100}, {0, 0}, {100, 100 * std::tan(-kPiD / 6)}, {100, 100}}},
      {"rotation n=4: quarter", false, 4, false, box, {{0, 100}, {0, 0}, {100, 0}, {100, 100}}},
      {"rotation n=5: meets the top",
       false,
       5,
       false,
       box,
       {{0, 100}, {0, 0}, {100 / std::tan(kPiD / 2 - 2 * kPiD / 5), 100}}},
      {"rotation n=8: meets the top at 45°", false, 8, false, box, {{0, 100}, {0, 0}, {t8, 100}}},
      {"rotation n=8 flipped: to the left", false, 8, true, flippedBox, {{0, 100}, {0, 0}, {-t8, 100}}},
      {"mirror n=1: half box", true, 1, false, box, {{0, 100}, {0, 0}, {100, 0}, {100, 100}}},
      {"mirror n=2: quarter", true, 2, false, box, {{0, 100}, {0, 0}, {100, 0}, {100, 100}}},
      {"mirror n=8: meets the top at 67.5°", true, 8, false, box, {{0, 100}, {0, 0}, {t16, 100}}},
      {"mirror n=8 flipped", true, 8, true, flippedBox, {{0, 100}, {0, 0}, {-t16, 100}}},
  };
  // Each case must yield a path; an empty optional stops the case before the points are compared.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = SectorPath(c.mirror, c.n, c.flip, c.box, C);
    ASSERT_TRUE(path.has_value());
    ExpectPoints(*path, c.expected);
  }
}

// From eight sectors on the bounding ray meets the top edge within the box.
TEST(SectorPath, LargeCountsMeetTheTopInsideTheBox) {
  // From eight sectors on, the bounding ray leaves through the top edge. The path is then a
  // triangle, and its third point lies on y = 100 with h inside 0..100.
  const AIRealRect box{0, 100, 100, 0};
  for (std::int32_t n : {8, 9, 12, 100, 32767}) {
    for (bool mirror : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "n=" << n << " mirror=" << mirror);
      const auto path = SectorPath(mirror, n, false, box, {0, 0});
      ASSERT_TRUE(path.has_value());
      ASSERT_EQ(path->size(), 3u);
      EXPECT_NEAR((*path)[2].v, 100, kTol);
      EXPECT_GE((*path)[2].h, 0);
      EXPECT_LE((*path)[2].h, 100 + kTol);
    }
  }
}

// Eight copies are made. Copy k turns a probe 10 to the right of the centre by k × 45°, or by −45°
// per step when flipped.
TEST(CopyTransforms, TurnEachCopyByOneMoreSector) {
  const AIRealPoint C{10, 20};
  struct Case {
    const char* name;
    bool flip;
    double stepRad;
  } cases[] = {{"anticlockwise", false, kPiD / 4}, {"flipped turns clockwise", true, -kPiD / 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto transforms = CopyTransforms(8, c.flip, C);
    ASSERT_EQ(transforms.size(), 8u);
    const AIRealPoint probe{C.h + 10, C.v};
    for (std::size_t k = 0; k < transforms.size(); ++k) {
      const AIRealPoint p = TransformPoint(transforms[k], probe);
      // std::remainder wraps the expected angle into −π..π, the range atan2 returns. For example,
      // 7 × 45° = 315° compares as −45°.
      EXPECT_NEAR(std::atan2(p.v - C.v, p.h - C.h), std::remainder(k * c.stepRad, 2 * kPiD), 1e-9) << k;
      // An unchanged distance of 10 shows that each transform is a pure turn about C, with no
      // scaling or shift.
      EXPECT_NEAR(std::hypot(p.h - C.h, p.v - C.v), 10, 1e-9);
    }
  }
  // One sector still yields a single transform, the identity copy.
  EXPECT_EQ(CopyTransforms(1, false, C).size(), 1u);
}

// With eight sectors, the flipped axis at 5π/8 is the unflipped 3π/8 mirrored across the vertical.
TEST(MirrorAxis, LiesHalfASectorFromTheUpRay) {
  // Eight sectors: the axis is 22.5° from the vertical, 67.5° from the x axis.
  EXPECT_NEAR(MirrorAxisAngle(SectorAngle(8, false)), 3 * kPiD / 8, 1e-12);
  EXPECT_NEAR(MirrorAxisAngle(SectorAngle(8, true)), 5 * kPiD / 8, 1e-12);
}

// Each cross stroke has three points, running 8 either side of C and through it: the horizontal
// stroke first, then the vertical.
TEST(Guides, CrossAndSectorEdgeAroundTheCentre) {
  const AIRealPoint C{50, 60};
  const auto cross = CentreCross(C);
  ASSERT_EQ(cross.size(), 2u);
  ExpectPoints(cross[0], {{42, 60}, C, {58, 60}});
  ExpectPoints(cross[1], {{50, 52}, C, {50, 68}});

  // Eight sectors, no tilt: up from the centre to 200 above the box top, then
  // out along the edge 45° clockwise from the vertical.
  const auto guide = SectorEdgeGuide(C, 100, SectorAngle(8, false), 0);
  // The guide reaches 200 above the box top: 100 + 200 − 60 = 240 from a centre at height 60, so
  // its first point is (50, 300).
  const double r = 100 + 200 - 60;
  ExpectPoints(guide, {{50, 300}, C, {50 + r * std::sin(kPiD / 4), 60 + r * std::cos(kPiD / 4)}});
  // A tilt turns the whole guide about the centre.
  const auto tilted = SectorEdgeGuide(C, 100, SectorAngle(8, false), kPiD / 2);
  ExpectPoints(tilted, {{50 - r, 60}, C, {50 - r * std::cos(kPiD / 4), 60 + r * std::sin(kPiD / 4)}});
}

// The reset index runs over 24 rows, 0..23, and wraps at both ends. Shift steps forward, Shift
// with Alt steps back, and without Shift Alt is ignored.
TEST(Reset, StepsAndWrapsTheIndexAndCopiesTheRow) {
  struct Case {
    const char* name;
    std::int16_t from;
    bool shift;
    bool alt;
    std::int16_t to;
  } cases[] = {
      {"no shift keeps the row", 7, false, false, 7},
      {"no shift ignores alt", 7, false, true, 7},
      {"shift steps on", 7, true, false, 8},
      {"shift from the last row wraps to 0", 23, true, false, 0},
      {"shift and alt from 0 wraps to 23", 0, true, true, 23},
      {"shift and alt steps back", 5, true, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StepResetIndex(c.from, c.shift, c.alt), c.to);
  }

  RotateMirrorPGParams record;
  record.resetIndex = 0;
  record.showCenter = 0;
  record.showEdges = 0;
  // With Shift, index 0 steps to 1 before row 1 is copied: centre (−0.5, −0.5), tilt −π/2, flip
  // on. Both guide switches also turn on.
  ApplyReset(record, true, false);
  EXPECT_EQ(record.resetIndex, 1);
  EXPECT_DOUBLE_EQ(record.centerX, -0.5);
  EXPECT_DOUBLE_EQ(record.centerY, -0.5);
  EXPECT_DOUBLE_EQ(record.tilt, -kPiD / 2);
  EXPECT_EQ(record.flip, 1);
  EXPECT_EQ(record.showCenter, 1);
  EXPECT_EQ(record.showEdges, 1);

  // Without Shift, index 12 stays and row 12 is copied, while showEdges keeps its cleared value.
  record.showEdges = 0;
  record.resetIndex = 12;
  ApplyReset(record, false, false);
  EXPECT_DOUBLE_EQ(record.centerX, 0.5);
  EXPECT_DOUBLE_EQ(record.centerY, 0.5);
  EXPECT_DOUBLE_EQ(record.tilt, kPiD);
  EXPECT_EQ(record.flip, 0);
  EXPECT_EQ(record.showEdges, 0) << "only Shift turns the guides on";
}

}  // namespace
}  // namespace qm

/*
 * Checks the absolute rotate and resize of one curve. CurvePair takes the hit curve and the click
 * parameter and picks the anchor that stays fixed and the one that moves. AbsRotateMatrix and
 * AbsResizeMatrix turn a wanted angle or distance into a matrix about the fixed anchor, and
 * TransformCurve applies that matrix to the path again and returns the two anchor edits. ReadAngle
 * and ReadDistance give the current measures, and applying what they read must leave the moving
 * anchor where it is. Coincident anchors, NaN or infinite values and factors that overflow give no
 * matrix and no reading.
 */
#include "tools/segment/AbsoluteGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "geometry/Geometry.h"
#include "geometry/GeometryMatchers.h"
#include "geometry/Matrix.h"

namespace qm {
namespace {

using test::PointEq;
using test::PointNear;

// Used as a click parameter and as a coordinate, to check that each is refused.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTol = 1e-9;

// Turns degrees into the radians the functions take. Degrees(90) is the angle of a chord pointing
// straight up (+v), as the "up" read-out case shows.
double Degrees(double deg) { return deg / kDegreesPerRadian; }

// A corner anchor (corner flag 1) whose in and out points both sit on the anchor, that is,
// retracted.
AIPathSegment Plain(double x, double y) { return {{x, y}, {x, y}, {x, y}, 1}; }

// An open three-anchor path whose curve 1 runs from A (0,0) up to B
// (0,50), with direction points on both ends and a smooth B.
std::vector<AIPathSegment> Upright() {
  // Fields run p, in, out, corner. A has a retracted in point and its out point at (0,20). B is
  // smooth (flag 0) with in (-10,40) and out (10,60). The third anchor only gives curve 2, which
  // these cases never touch.
  return {{{0, 0}, {0, 0}, {0, 20}, 0}, {{0, 50}, {-10, 40}, {10, 60}, 0}, Plain(100, 100)};
}

TEST(CurvePair, TheFixedAnchorIsTheOneNearerTheClick) {
  const std::vector<AIPathSegment> path = Upright();
  // At t 0.2 the start A is nearer, so A (index 0) stays and B moves. At exactly 0.5 the end wins,
  // so B stays and the moving point is A at (0,0).
  const std::optional<MeasuredPair> nearStart = CurvePair(path, false, 1, 0.2);
  ASSERT_TRUE(nearStart);
  EXPECT_EQ(nearStart->fixedIndex, 0);
  EXPECT_EQ(nearStart->movingIndex, 1);
  const std::optional<MeasuredPair> nearEnd = CurvePair(path, false, 1, 0.5);
  ASSERT_TRUE(nearEnd);
  EXPECT_EQ(nearEnd->fixedIndex, 1);
  EXPECT_THAT(nearEnd->moving, PointEq(AIRealPoint{0, 0}));
  EXPECT_FALSE(CurvePair(path, false, 0, 0.2)) << "index 0 of an open path names no curve";
  // A NaN click parameter picks no anchor at all.
  EXPECT_FALSE(CurvePair(path, false, 1, kNaN));
}

TEST(AbsoluteCurveEdit, RotateAndResizeCarryTheMovingEnd) {
  struct Case {
    const char* name;
    double t;
    bool rotate;
    double value;  // radians or points
    std::optional<AIPathSegment> fixed;
    std::optional<AIPathSegment> moving;
  };
  // In every case the moving anchor carries both its direction points, but the fixed anchor turns
  // or scales only the direction point on this curve. In the second case B.out stays at (10,60),
  // while B.in, 10 left of and 10 below B, turns -90 degrees to (-10,60). Resize to 100 scales the
  // chord of 50 by 2 about A, and -50 gives factor -1, a point reflection through A.
  const Case cases[] = {
      // Angle 0: the chord runs from the fixed anchor toward +x; the turn
      // is -90 degrees about A.
      {"rotate to 0 about the start", 0.2, true, 0.0, AIPathSegment{{0, 0}, {0, 0}, {20, 0}, 1},
       AIPathSegment{{50, 0}, {40, 10}, {60, -10}, 1}},
      {"rotate to 180 about the end", 0.8, true, kPi, AIPathSegment{{0, 50}, {-10, 60}, {10, 60}, 1},
       AIPathSegment{{-50, 50}, {-50, 50}, {-30, 50}, 1}},
      {"resize to 100 doubles about the start", 0.1, false, 100, AIPathSegment{{0, 0}, {0, 0}, {0, 40}, 1},
       AIPathSegment{{0, 100}, {-20, 80}, {20, 120}, 1}},
      {"a negative distance mirrors through the fixed anchor", 0.1, false, -50,
       AIPathSegment{{0, 0}, {0, 0}, {0, -20}, 1}, AIPathSegment{{0, -50}, {10, -40}, {-10, -60}, 1}},
  };
  const std::vector<AIPathSegment> path = Upright();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<MeasuredPair> pair = CurvePair(path, false, 1, c.t);
    ASSERT_TRUE(pair);
    const std::optional<AIRealMatrix> m = c.rotate ? AbsRotateMatrix(*pair, c.value) : AbsResizeMatrix(*pair, c.value);
    ASSERT_TRUE(m);
    // TransformCurve gets the same path, index and t as CurvePair, so it finds the same pair. The
    // edits come fixed anchor first, then moving anchor.
    const std::optional<AnchorEdits> edits = TransformCurve(path, false, 1, c.t, *m);
    ASSERT_TRUE(edits);
    ASSERT_EQ(edits->size(), 2u);
    EXPECT_EQ((*edits)[0].index, pair->fixedIndex);
    EXPECT_EQ((*edits)[1].index, pair->movingIndex);
    const AIPathSegment& f = (*edits)[0].segment;
    const AIPathSegment& g = (*edits)[1].segment;
    EXPECT_THAT(f.p, PointNear(c.fixed->p, kTol));
    EXPECT_THAT(f.in, PointNear(c.fixed->in, kTol));
    EXPECT_THAT(f.out, PointNear(c.fixed->out, kTol));
    EXPECT_THAT(g.p, PointNear(c.moving->p, kTol));
    EXPECT_THAT(g.in, PointNear(c.moving->in, kTol));
    EXPECT_THAT(g.out, PointNear(c.moving->out, kTol));
    // Both edited anchors come back as corners, even B, which was smooth, since only one side of a
    // fixed anchor moves.
    EXPECT_TRUE(f.corner && g.corner);
    // A retracted direction point stays retracted exactly.
    if (pair->fixedIndex == 0) {
      EXPECT_THAT(f.in, PointEq(f.p));
    } else {
      EXPECT_THAT(g.in, PointEq(g.p));
    }
  }
}

TEST(AbsoluteMatrices, MeasuresOnCoincidentAnchors) {
  const MeasuredPair same{{10, 10}, {10, 10}, 0, 1};
  // The anchors are 0.0004 apart, close enough that the pair counts as coincident for a resize and
  // for a distance read-out.
  const MeasuredPair close{{10, 10}, {10.0004, 10}, 0, 1};
  // A resize has no factor: nothing changes (the mend of a zero divisor).
  EXPECT_FALSE(AbsResizeMatrix(same, 100));
  EXPECT_FALSE(AbsResizeMatrix(close, 100));
  // A rotate still turns by the angle itself (the pair's direction is 0).
  const std::optional<AIRealMatrix> turn = AbsRotateMatrix(same, Degrees(90));
  ASSERT_TRUE(turn);
  // (20,10) lies 10 to the right of the pair at (10,10), so a quarter turn about it gives (10,20).
  EXPECT_THAT(TransformPoint(*turn, {20, 10}), PointNear(AIRealPoint{10, 20}, kTol));
  // A read-out on them reads nothing.
  EXPECT_FALSE(ReadAngle(same));
  EXPECT_FALSE(ReadDistance(same));
  EXPECT_FALSE(ReadDistance(close));
}

TEST(AbsoluteMatrices, ReadOutsAndTheValuesTheyGiveBack) {
  struct Case {
    const char* name;
    MeasuredPair pair;
    double angle;
    double distance;
  };
  // The third case shows that an angle pointing toward -x reads as +π, not -π. The last case's
  // atan2(-4,-3) is about -126.87 degrees, and its 3-4-5 triangle gives distance 5.
  const Case cases[] = {
      {"along +x", {{0, 0}, {50, 0}, 0, 1}, 0, 50},
      {"up", {{0, 0}, {0, 50}, 0, 1}, Degrees(90), 50},
      {"toward -x is +180", {{10, 10}, {-20, 10}, 0, 1}, kPi, 30},
      {"down-left", {{0, 0}, {-3, -4}, 0, 1}, std::atan2(-4.0, -3.0), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(*ReadAngle(c.pair), c.angle, kTol);
    EXPECT_NEAR(*ReadDistance(c.pair), c.distance, kTol);
    // Applying the read value changes nothing.
    const std::optional<AIRealMatrix> rotate = AbsRotateMatrix(c.pair, c.angle);
    const std::optional<AIRealMatrix> resize = AbsResizeMatrix(c.pair, c.distance);
    ASSERT_TRUE(rotate && resize);
    EXPECT_THAT(TransformPoint(*rotate, c.pair.moving), PointNear(c.pair.moving, 1e-9));
    EXPECT_THAT(TransformPoint(*resize, c.pair.moving), PointNear(c.pair.moving, 1e-9));
    // Any other value carries the moving anchor to exactly that measure.
    const AIRealPoint turned = TransformPoint(*AbsRotateMatrix(c.pair, Degrees(-45)), c.pair.moving);
    EXPECT_NEAR(Angle(c.pair.fixed, turned), Degrees(-45), 1e-9);
    const AIRealPoint stretched = TransformPoint(*AbsResizeMatrix(c.pair, 123.5), c.pair.moving);
    EXPECT_NEAR(Distance(c.pair.fixed, stretched), 123.5, 1e-9);
  }
}

TEST(AbsoluteMatrices, NonFiniteValuesGiveNoMatrix) {
  const MeasuredPair pair{{0, 0}, {50, 0}, 0, 1};
  EXPECT_FALSE(AbsRotateMatrix(pair, kNaN));
  EXPECT_FALSE(AbsResizeMatrix(pair, std::numeric_limits<double>::infinity()));
  // A NaN coordinate in the pair itself is refused as well. In the next call, the largest double
  // over a chord of 0.001 needs a factor about a thousand times larger, which overflows.
  EXPECT_FALSE(AbsResizeMatrix({{0, 0}, {kNaN, 0}, 0, 1}, 10));
  // A factor that overflows is no matrix either.
  EXPECT_FALSE(AbsResizeMatrix({{0, 0}, {0.001, 0}, 0, 1}, std::numeric_limits<double>::max()));
}

}  // namespace
}  // namespace qm

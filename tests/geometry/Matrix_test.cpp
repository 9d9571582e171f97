/*
 * Checks the matrix builders and Concat by mapping points through TransformPoint and comparing the
 * results with hand formulas. Scaling, rotation and mirroring about a pivot are tried over the
 * kProbes points and every kPivots centre, and Concat(m1, m2) must apply m1 first. MatrixNear
 * checks whole matrices where a round trip should return the identity.
 */
#include "geometry/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GeometryMatchers.h"
#include "geometry/Geometry.h"

namespace qm {
namespace {

using test::MatrixNear;
using test::PointEq;
using test::PointNear;

double Degrees(double deg) { return deg / kDegreesPerRadian; }

// Probes cover the origin, both unit axes, fractional values and large coordinates, which is why
// several tolerances grow with |h| + |v|.
const AIRealPoint kProbes[] = {{0, 0}, {1, 0}, {0, 1}, {-3.5, 2.25}, {120, -75}, {1e4, 3e4}};

TEST(Matrix, HostConvention) {
  // A point maps to (a x + c y + tx, b x + d y + ty).
  const AIRealMatrix m{2, 3, 5, 7, 11, 13};
  // Integer entries keep the mapping exact: (1, 0) gives (2 + 11, 3 + 13) = (13, 16) and (0, 1)
  // gives (5 + 11, 7 + 13) = (16, 20), which tells a, b apart from c, d.
  EXPECT_THAT(TransformPoint(m, {1, 0}), PointEq(AIRealPoint{13, 16}));
  EXPECT_THAT(TransformPoint(m, {0, 1}), PointEq(AIRealPoint{16, 20}));
  EXPECT_THAT(TransformPoint(MatrixTranslate(3, 4), {1, 2}), PointEq(AIRealPoint{4, 6}));
  EXPECT_THAT(TransformPoint(MatrixScale(2, -3), {1, 2}), PointEq(AIRealPoint{2, -6}));
  for (const AIRealPoint& p : kProbes) EXPECT_THAT(TransformPoint(MatrixIdentity(), p), PointEq(p));
}

TEST(Matrix, PositiveRotationTurnsCounterClockwiseWithYUp) {
  // 1e-15 covers cos(pi/2) being about 6e-17 rather than 0 in doubles.
  EXPECT_THAT(TransformPoint(MatrixRotate(kPi / 2), {1, 0}), PointNear(AIRealPoint{0, 1}, 1e-15));
  EXPECT_THAT(TransformPoint(MatrixRotate(kPi / 2), {0, 1}), PointNear(AIRealPoint{-1, 0}, 1e-15));
}

TEST(Matrix, ConcatAppliesFirstThenSecond) {
  const AIRealMatrix scale = MatrixScale(2, 2);
  const AIRealMatrix move = MatrixTranslate(1, 0);
  // Scaling first sends (1, 0) to (2, 0) and the move gives (3, 0); the other order gives (2, 0)
  // then (4, 0), so the first argument is applied first.
  EXPECT_THAT(TransformPoint(Concat(scale, move), {1, 0}), PointEq(AIRealPoint{3, 0}));
  EXPECT_THAT(TransformPoint(Concat(move, scale), {1, 0}), PointEq(AIRealPoint{4, 0}));

  // Against applying the two in turn, for general matrices.
  const AIRealMatrix m1{0.5, -1.25, 2, 0.75, 3, -4};
  const AIRealMatrix m2{-1.5, 0.25, 0.5, 2, -7, 9};
  for (const AIRealPoint& p : kProbes) {
    SCOPED_TRACE(::testing::PrintToString(p));
    const AIRealPoint expected = TransformPoint(m2, TransformPoint(m1, p));
    EXPECT_THAT(TransformPoint(Concat(m1, m2), p), PointNear(expected, 1e-9 * (1 + std::fabs(p.h) + std::fabs(p.v))));
  }
  // A tolerance of 0 demands every entry exactly equal, since MatrixNear accepts only differences
  // no larger than the tolerance.
  EXPECT_THAT(Concat(MatrixIdentity(), m1), MatrixNear(m1, 0));
  EXPECT_THAT(Concat(m1, MatrixIdentity()), MatrixNear(m1, 0));
}

const AIRealPoint kPivots[] = {{0, 0}, {10, -20}, {-333.25, 512.5}};

TEST(Matrix, ScaleAboutKeepsThePivot) {
  for (const AIRealPoint& c : kPivots) {
    SCOPED_TRACE(::testing::PrintToString(c));
    // The negative factor flips v about the pivot: each probe must land at c + (3 Δh, -0.5 Δv).
    const AIRealMatrix m = MatrixScaleAbout(c, 3, -0.5);
    EXPECT_THAT(TransformPoint(m, c), PointNear(c, 1e-12));
    for (const AIRealPoint& p : kProbes) {
      const AIRealPoint expected{c.h + 3 * (p.h - c.h), c.v - 0.5 * (p.v - c.v)};
      EXPECT_THAT(TransformPoint(m, p), PointNear(expected, 1e-9));
    }
  }
}

TEST(Matrix, ScaleAboutThenMoveMovesThePivot) {
  for (const AIRealPoint& c : kPivots) {
    SCOPED_TRACE(::testing::PrintToString(c));
    const AIRealMatrix m = MatrixScaleAboutThenMove(c, 0.25, 4, 7, -9);
    // The pivot ends at c + (7, -9), and every probe must match scaling about c followed by that
    // move.
    EXPECT_THAT(TransformPoint(m, c), PointNear(c + AIRealPoint{7, -9}, 1e-12));
    for (const AIRealPoint& p : kProbes) {
      EXPECT_THAT(TransformPoint(m, p),
                  PointNear(TransformPoint(MatrixScaleAbout(c, 0.25, 4), p) + AIRealPoint{7, -9}, 1e-9));
    }
  }
}

TEST(Matrix, RotateAboutTurnsAroundThePivot) {
  for (const AIRealPoint& c : kPivots) {
    for (double deg : {30.0, 90.0, -135.0, 180.0}) {
      SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(c) << " by " << deg);
      const AIRealMatrix m = MatrixRotateAbout(c, Degrees(deg));
      EXPECT_THAT(TransformPoint(m, c), PointNear(c, 1e-9));
      // A point 5 units from c at 20 degrees must end 5 units away at 20 + deg.
      const AIRealPoint p = c + Polar(5, Degrees(20));
      EXPECT_THAT(TransformPoint(m, p), PointNear(c + Polar(5, Degrees(20 + deg)), 1e-9));
      // Round trip.
      const AIRealMatrix back = Concat(m, MatrixRotateAbout(c, Degrees(-deg)));
      EXPECT_THAT(back, MatrixNear(MatrixIdentity(), 1e-9));
    }
  }
}

// Independent oracle: the mirror in the line through c at angle a sends
// c + (x, y) to c + (x cos 2a + y sin 2a, x sin 2a - y cos 2a).
AIRealPoint Mirror(const AIRealPoint& c, double a, const AIRealPoint& p) {
  const double x = p.h - c.h, y = p.v - c.v;
  return {c.h + x * std::cos(2 * a) + y * std::sin(2 * a), c.v + x * std::sin(2 * a) - y * std::cos(2 * a)};
}

TEST(Matrix, ReflectAboutMirrorsInTheLine) {
  for (const AIRealPoint& c : kPivots) {
    // 200 degrees lies past 180, so it also checks that a line angle and that angle plus pi give
    // the same mirror.
    for (double deg : {0.0, 30.0, 90.0, 135.0, -60.0, 200.0}) {
      SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(c) << " at " << deg);
      const double a = Degrees(deg);
      const AIRealMatrix m = MatrixReflectAbout(c, a);
      for (const AIRealPoint& p : kProbes) {
        EXPECT_THAT(TransformPoint(m, p), PointNear(Mirror(c, a, p), 1e-8 * (1 + std::fabs(p.h) + std::fabs(p.v))));
      }
      // Points on the line stay; the normal turns round.
      EXPECT_THAT(TransformPoint(m, c + Polar(8, a)), PointNear(c + Polar(8, a), 1e-9));
      EXPECT_THAT(TransformPoint(m, c + Polar(8, a + kPi / 2)), PointNear(c - Polar(8, a + kPi / 2), 1e-9));
      // Mirroring twice is the identity; the line at a + pi is the same line.
      EXPECT_THAT(Concat(m, m), MatrixNear(MatrixIdentity(), 1e-9));
      EXPECT_THAT(MatrixReflectAbout(c, a + kPi), MatrixNear(m, 1e-9));
      // A mirror reverses orientation.
      EXPECT_NEAR(m.a * m.d - m.b * m.c, -1, 1e-12);
    }
  }
}

TEST(Matrix, TwoMirrorsMakeARotation) {
  const AIRealPoint c{4, -7};
  const double a1 = Degrees(10), a2 = Degrees(55);
  // Mirroring in the line at 10 degrees and then in the one at 55 degrees is a rotation by 2 × 45
  // = 90 degrees about the shared pivot.
  const AIRealMatrix both = Concat(MatrixReflectAbout(c, a1), MatrixReflectAbout(c, a2));
  EXPECT_THAT(both, MatrixNear(MatrixRotateAbout(c, 2 * (a2 - a1)), 1e-9));
}

}  // namespace
}  // namespace qm

/*
 * Checks the point helpers, LineIntersect, SnapUp and CornerFrame, mostly through tables of named
 * cases that each loop tags with SCOPED_TRACE so a failure names its case. LineIntersect and
 * CornerFrame are compared with small independent oracles, CrossIntersect and Decompose, whose
 * tolerances grow with the size of the coordinates. The edge rules for near-vertical,
 * near-parallel and near-collinear input are pinned with hand-worked points. Angles are in radians
 * with y pointing up, and Degrees converts the degree values the cases are written in.
 */
#include "geometry/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "GeometryMatchers.h"

namespace qm {
namespace {

using test::PointEq;
using test::PointNear;

// NaN and infinity stand for unusable input: the tests below expect no intersection, no frame, or
// an unchanged SnapUp value for them.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Dividing a degree count by degrees per radian gives radians, the unit that Angle, Polar and
// CornerFrame work in.
double Degrees(double deg) { return deg / kDegreesPerRadian; }

// ---- Point operations

TEST(PointOps, AngleIsDirectionOfSecondPointSeenFromFirstInYUpCoordinates) {
  // Expected angles follow y-up directions, so a target straight above gives +pi/2 and one below
  // gives -pi/2; west gives +pi rather than -pi, and coincident points must give 0.
  struct Case {
    const char* name;
    AIRealPoint from, to;
    double expected;
  } cases[] = {
      {"east", {1, 1}, {5, 1}, 0},
      {"north is up", {1, 1}, {1, 4}, kPi / 2},
      {"west", {1, 1}, {-3, 1}, kPi},
      {"south is negative", {1, 1}, {1, -2}, -kPi / 2},
      {"north-east", {0, 0}, {2, 2}, kPi / 4},
      {"south-west", {0, 0}, {-2, -2}, -3 * kPi / 4},
      {"same point", {3, 3}, {3, 3}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so each angle must come out
    // almost exactly; south-west at -3pi/4 checks the negative half beyond -pi/2.
    EXPECT_DOUBLE_EQ(Angle(c.from, c.to), c.expected);
  }
}

// A 3-4-5 triangle gives exactly 5, so EXPECT_EQ demands an exact result in both argument orders
// and 0 for one point. In the far-apart case the squares would be 9e400 and 1.6e401, past the
// double range near 1.8e308, so Distance must avoid forming them directly.
TEST(PointOps, DistanceIsEuclideanAndSymmetric) {
  EXPECT_EQ(Distance({1, 2}, {4, 6}), 5);
  EXPECT_EQ(Distance({4, 6}, {1, 2}), 5);
  EXPECT_EQ(Distance({7, 7}, {7, 7}), 0);
  // No overflow in the squares for far-apart points.
  EXPECT_DOUBLE_EQ(Distance({0, 0}, {3e200, 4e200}), 5e200);
}

TEST(PointOps, PolarAndAngleRoundTrip) {
  // The origin is off zero so the round trip also covers translation; deg runs from -175 in 28
  // steps of 12.5 up to 175, staying strictly between -180 and 180 so the expected angle needs no
  // wrapping by 2pi.
  const AIRealPoint origin{10, -20};
  for (double deg = -175; deg <= 180; deg += 12.5) {
    SCOPED_TRACE(deg);
    const AIRealPoint q = origin + Polar(7, Degrees(deg));
    EXPECT_NEAR(Distance(origin, q), 7, 1e-12);
    EXPECT_NEAR(Angle(origin, q), Degrees(deg), 1e-12);
  }
  // cos(pi/2) in doubles is about 6e-17 rather than 0, so the result is checked within 1e-15
  // instead of exactly.
  EXPECT_THAT(Polar(2, kPi / 2), PointNear(AIRealPoint{0, 2}, 1e-15));
}

TEST(PointOps, EqualIsExact) {
  // Equal compares coordinates exactly: 0.0 and -0.0 compare equal, 2.0000000000000004 is the next
  // double after 2 and counts as unequal, and NaN is never equal to itself.
  EXPECT_TRUE(Equal({1.5, -2}, {1.5, -2}));
  EXPECT_TRUE(Equal({0.0, 0.0}, {-0.0, -0.0}));
  EXPECT_FALSE(Equal({1, 2}, {1 + 1e-15, 2}));
  EXPECT_FALSE(Equal({1, 2}, {1, 2.0000000000000004}));
  EXPECT_FALSE(Equal({kNaN, 0}, {kNaN, 0}));
}

// ---- LineIntersect

// Independent oracle for well-conditioned lines: the parametric solution by
// cross products.
AIRealPoint CrossIntersect(const AIRealPoint& p1, const AIRealPoint& p2, const AIRealPoint& p3, const AIRealPoint& p4) {
  const AIRealPoint d1 = p2 - p1;
  const AIRealPoint d2 = p4 - p3;
  // denom is the cross product of the two directions and is zero for parallel lines, so this
  // oracle is only fed the well-conditioned lines below.
  const double denom = d1.h * d2.v - d1.v * d2.h;
  const AIRealPoint w = p3 - p1;
  const double t = (w.h * d2.v - w.v * d2.h) / denom;
  return p1 + d1 * t;
}

// Two lines, each given by two points on it; the points need not bound the crossing.
struct IntersectCase {
  const char* name;
  AIRealPoint p1, p2, p3, p4;
};

// Lines far from vertical, horizontal and parallel, where any correct
// construction agrees with the oracle.
const IntersectCase kGeneralLines[] = {
    {"diagonals of a square", {0, 0}, {1, 1}, {0, 2}, {2, 0}},
    {"steep and shallow", {-3, -7}, {1, 5}, {-10, 2}, {10, 3}},
    {"intersection outside both segments", {0, 0}, {1, 0.5}, {20, 0}, {21, 3}},
    {"negative coordinates", {-100, -50}, {-90, -45}, {-80, -60}, {-95, -40}},
    {"large offsets", {10000, 20000}, {10010, 20003}, {10002, 19990}, {10004, 20010}},
};

TEST(LineIntersect, AgreesWithCrossProductSolutionOnGeneralLines) {
  for (const IntersectCase& c : kGeneralLines) {
    SCOPED_TRACE(c.name);
    const AIRealPoint expected = CrossIntersect(c.p1, c.p2, c.p3, c.p4);
    // The tolerance grows with the result's size: the large-offsets case lands near (10000, 20000)
    // and allows about 3e-5.
    const double tol = 1e-9 * (1 + std::fabs(expected.h) + std::fabs(expected.v));
    const std::optional<AIRealPoint> hit = LineIntersect(c.p1, c.p2, c.p3, c.p4);
    ASSERT_TRUE(hit.has_value());
    EXPECT_THAT(*hit, PointNear(expected, tol));

    // Neither the order of the lines nor the direction of either line matters.
    const std::optional<AIRealPoint> variants[] = {
        LineIntersect(c.p3, c.p4, c.p1, c.p2),
        LineIntersect(c.p2, c.p1, c.p3, c.p4),
        LineIntersect(c.p1, c.p2, c.p4, c.p3),
    };
    // Each variant swaps the two lines or reverses one line's points; all must give the oracle's
    // point.
    for (const std::optional<AIRealPoint>& v : variants) {
      ASSERT_TRUE(v.has_value());
      EXPECT_THAT(*v, PointNear(expected, tol));
    }

    // Moving both lines moves the intersection with them.
    const AIRealPoint shift{-37.25, 512.5};
    // Shifting all four points by the same vector must shift the crossing by it; the tolerance is
    // ten times the one above.
    const std::optional<AIRealPoint> moved = LineIntersect(c.p1 + shift, c.p2 + shift, c.p3 + shift, c.p4 + shift);
    ASSERT_TRUE(moved.has_value());
    EXPECT_THAT(*moved, PointNear(expected + shift, 1e-8 * (1 + std::fabs(expected.h) + std::fabs(expected.v))));
  }
}

TEST(LineIntersect, VerticalAndFlatRules) {
  struct Case {
    const char* name;
    AIRealPoint p1, p2, p3, p4;
    AIRealPoint expected;
  } cases[] = {
      // Exact values: every step of the construction is exact in doubles.
      {"line 1 vertical", {3, 0}, {3, 5}, {0, 1}, {1, 3}, {3, 7}},
      {"line 2 vertical", {0, 1}, {1, 3}, {3, 0}, {3, 5}, {3, 7}},
      // Below the tolerance a line is vertical at its second point's x.
      {"line 1 nearly vertical takes p2.x", {2.0005, 0}, {2, 5}, {0, 0}, {4, 4}, {2, 2}},
      {"line 2 nearly vertical takes p4.x", {0, 0}, {4, 4}, {2.0005, 0}, {2, 5}, {2, 2}},
      // A nearly flat line 1 meets a vertical line at p2's height.
      {"flat line 1 against vertical line 2", {0, 1}, {10, 1.005}, {4, -3}, {4, 8}, {4, 1.005}},
      {"exactly flat line 1 against vertical line 2", {0, 6}, {10, 6}, {4, -3}, {4, 8}, {4, 6}},
      {"flat line 2 against vertical line 1", {4, -3}, {4, 8}, {0, 6}, {10, 6}, {4, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<AIRealPoint> hit = LineIntersect(c.p1, c.p2, c.p3, c.p4);
    ASSERT_TRUE(hit.has_value());
    // 1e-12 leaves room only for rounding; the nearly vertical cases expect x = 2 from p2 or p4,
    // not the 2.0005 of the other point.
    EXPECT_THAT(*hit, PointNear(c.expected, 1e-12));
  }
}

// Each case must give no value. The near-parallel case has slopes 1 and 1.0009, the near-vertical
// one moves x by 0.0009 per unit of height, and the overflowing slope is 1e308 / 0.01, about
// 1e310, beyond the double range.
TEST(LineIntersect, NoIntersection) {
  const IntersectCase cases[] = {
      {"parallel", {0, 0}, {1, 1}, {0, 1}, {1, 2}},
      {"same line", {0, 0}, {1, 1}, {2, 2}, {3, 3}},
      {"slopes closer than the tolerance", {0, 0}, {1, 1}, {0, 5}, {1000, 1005.9}},
      {"both vertical", {1, 0}, {1, 1}, {2, 0}, {2, 1}},
      {"both vertical on one line", {1, 0}, {1, 1}, {1, 2}, {1, 3}},
      {"both nearly vertical", {1, 0}, {1.0009, 1}, {2, 0}, {1.9991, 1}},
      {"both lines degenerate", {1, 1}, {1, 1}, {4, 4}, {4, 4}},
      {"NaN coordinate", {kNaN, 0}, {1, 1}, {0, 2}, {2, 0}},
      {"infinite coordinate", {0, 0}, {kInf, 1}, {0, 2}, {2, 0}},
      {"overflowing slope", {0, 0}, {0.01, 1e308}, {0, 2}, {2, 0}},
  };
  for (const IntersectCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(LineIntersect(c.p1, c.p2, c.p3, c.p4).has_value());
  }
}

TEST(LineIntersect, SlopeToleranceBoundary) {
  // Slopes 1 and 1.0011 differ by more than the tolerance: they still meet.
  const std::optional<AIRealPoint> hit = LineIntersect({0, 0}, {1, 1}, {0, 5.5}, {1000, 1006.6});
  ASSERT_TRUE(hit.has_value());
  // These near-parallel lines meet near (-5000, -5000), where rounding is magnified, so the check
  // allows 1e-6.
  EXPECT_THAT(*hit, PointNear(CrossIntersect({0, 0}, {1, 1}, {0, 5.5}, {1000, 1006.6}), 1e-6));
}

// ---- SnapUp

TEST(SnapUp, NextMultipleAboveWithTruncatedQuotient) {
  // Every expected value fits (trunc(x / unit) + 1) × unit: -25 / 20 = -1.25 truncates to -1,
  // giving 0, and 98305 / 3 = 32768.33 truncates to 32768, giving 32769 × 3, which rules out a
  // quotient wrapped at 16 bits. Negative x can land more than one unit above x, as -5 goes to 20.
  struct Case {
    const char* name;
    double x, unit, expected;
  } cases[] = {
      {"below one unit", 0.5, 20, 20},
      {"exact multiple moves up", 20, 20, 40},
      {"exact multiple moves up again", 40, 20, 60},
      {"zero", 0, 20, 20},
      {"just below a multiple", 39.999, 20, 40},
      {"just above a multiple", 40.001, 20, 60},
      {"fractional unit", 2.3, 0.5, 2.5},
      {"negative truncates toward zero", -5, 20, 20},
      {"negative beyond one unit", -25, 20, 0},
      {"negative exact multiple", -40, 20, -20},
      {"largest 16-bit quotient", 32767 * 2 + 1, 2, 32768 * 2},
      {"quotient past 16 bits is not wrapped", 32768 * 3 + 1, 3, 32769 * 3},
      {"very large quotient", 1e9 + 0.5, 1, 1e9 + 1},
      {"very negative quotient", -40000.5, 1, -39999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Exact equality holds because every expected value here is an exact double.
    EXPECT_EQ(SnapUp(c.x, c.unit), c.expected);
  }
}

TEST(SnapUp, UnusableInputLeavesValueUnchanged) {
  struct Case {
    const char* name;
    double x, unit;
  } cases[] = {
      {"zero unit", 13, 0},
      {"negative unit", 13, -5},
      {"NaN unit", 13, kNaN},
      {"infinite unit", 13, kInf},
      {"infinite value", kInf, 5},
      {"negative infinite value", -kInf, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Zero, negative, NaN or infinite units and infinite values must come back as x itself.
    EXPECT_EQ(SnapUp(c.x, c.unit), c.x);
  }
  // A NaN value is checked with isnan because NaN never compares equal, so EXPECT_EQ would fail
  // even on a pass-through.
  EXPECT_TRUE(std::isnan(SnapUp(kNaN, 5)));
}

TEST(SnapUp, ResultIsAMultipleAboveWithinOneUnit) {
  for (double unit : {0.25, 1.0, 7.5, 20.0}) {
    // Only nonnegative x is swept, since a negative x can end more than one unit below its result.
    // Repeated += 0.37 makes x inexact, so the gap bound carries a relative slack of 1e-12 and the
    // quotient only has to be within 1e-9 of a whole number.
    for (double x = 0; x < 200; x += 0.37) {
      SCOPED_TRACE(::testing::Message() << "x " << x << " unit " << unit);
      const double snapped = SnapUp(x, unit);
      EXPECT_GT(snapped, x);
      EXPECT_LE(snapped - x, unit * (1 + 1e-12));
      EXPECT_NEAR(snapped / unit, std::round(snapped / unit), 1e-9);
    }
  }
}

// ---- CornerFrame

// Independent oracle: write R - S = u (P - S) + v (N - S) by Cramer's rule;
// the frame's corners are S + u (P - S) and S + v (N - S).
struct Decomposition {
  AIRealPoint A, B;
  double u, v;
};

Decomposition Decompose(const AIRealPoint& P, const AIRealPoint& S, const AIRealPoint& N, const AIRealPoint& R) {
  const AIRealPoint e1 = P - S;
  const AIRealPoint e2 = N - S;
  const AIRealPoint r = R - S;
  // det is the cross product of the two edges and is zero when P, S and N are collinear, which
  // CornerFrame must reject. For P (10, 0), S (0, 0), N (0, 10), R (3, 4): det = 100, u = 0.3, v =
  // 0.4, A = (3, 0), B = (0, 4).
  const double det = e1.h * e2.v - e1.v * e2.h;
  const double u = (r.h * e2.v - r.v * e2.h) / det;
  const double v = (e1.h * r.v - e1.v * r.h) / det;
  return {S + e1 * u, S + e2 * v, u, v};
}

// P and N lie on the two edges leaving corner S, and R is the point decomposed along them.
struct FrameCase {
  const char* name;
  AIRealPoint P, S, N, R;
};

// Corners of several shapes with R in each of the four sectors between the
// edge lines: (u > 0, v > 0) inside, (u < 0, v < 0) opposite, mixed at the sides.
const FrameCase kFrameCases[] = {
    {"right angle, inside", {10, 0}, {0, 0}, {0, 10}, {3, 4}},
    {"right angle, opposite sector", {10, 0}, {0, 0}, {0, 10}, {-3, -4}},
    {"right angle, beyond S on P's line", {10, 0}, {0, 0}, {0, 10}, {-3, 4}},
    {"right angle, beyond S on N's line", {10, 0}, {0, 0}, {0, 10}, {3, -4}},
    {"acute, inside", {10, 0}, {0, 0}, {5, 5}, {6, 2}},
    {"acute, opposite sector", {10, 0}, {0, 0}, {5, 5}, {-6, -2}},
    {"obtuse, inside", {20, 10}, {5, 5}, {-10, 12}, {4, 9}},
    {"obtuse, side sector", {20, 10}, {5, 5}, {-10, 12}, {12, 0}},
    {"R beyond P", {10, 0}, {0, 0}, {0, 10}, {25, 30}},
    {"short edges, far R", {1, 0}, {0, 0}, {0.5, 1}, {-40, 70}},
};

void ExpectFrameMatchesOracle(const FrameCase& c) {
  const std::optional<CornerFrameResult> frame = CornerFrame(c.P, c.S, c.N, c.R);
  // ASSERT_TRUE returns only from this helper, so a failed case skips its remaining checks while
  // the caller's loop goes on with the next case.
  ASSERT_TRUE(frame.has_value());
  const Decomposition d = Decompose(c.P, c.S, c.N, c.R);
  // The tolerance grows with R's distance from S, since far points such as (-40, 70) give large u
  // and v; aP and aN must match Angle from S within 1e-15.
  const double tol = 1e-7 * (1 + Distance(c.S, c.R));
  EXPECT_THAT(frame->A, PointNear(d.A, tol));
  EXPECT_THAT(frame->B, PointNear(d.B, tol));
  EXPECT_THAT(frame->R, PointNear(c.R, tol));
  EXPECT_NEAR(frame->aP, Angle(c.S, c.P), 1e-15);
  EXPECT_NEAR(frame->aN, Angle(c.S, c.N), 1e-15);
}

TEST(CornerFrame, CornersMatchDecompositionAlongTheEdges) {
  for (const FrameCase& c : kFrameCases) {
    SCOPED_TRACE(c.name);
    ExpectFrameMatchesOracle(c);
  }
}

TEST(CornerFrame, SymmetricVariantsMatchDecomposition) {
  // Rotations put the edges at every direction, including along -x where the
  // angles wrap and along the vertical where LineIntersect switches rules.
  struct Variant {
    const char* name;
    // A plain function pointer, which the captureless lambdas below convert to. Each general
    // rotation sends x to Polar(1, angle) and y to Polar(1, angle + 90 degrees), so 127 and 340
    // are 37 and 250 plus 90.
    AIRealPoint (*map)(const AIRealPoint&);
  } variants[] = {
      {"mirrored in x", [](const AIRealPoint& p) { return AIRealPoint{-p.h, p.v}; }},
      {"mirrored in y", [](const AIRealPoint& p) { return AIRealPoint{p.h, -p.v}; }},
      {"translated", [](const AIRealPoint& p) { return AIRealPoint{p.h + 1234.5, p.v - 678.25}; }},
      {"rotated 37 degrees", [](const AIRealPoint& p) { return Polar(1, Degrees(37)) * p.h + Polar(1, Degrees(127)) * p.v; }},
      {"rotated 90 degrees", [](const AIRealPoint& p) { return AIRealPoint{-p.v, p.h}; }},
      {"rotated 180 degrees", [](const AIRealPoint& p) { return AIRealPoint{-p.h, -p.v}; }},
      {"rotated 250 degrees", [](const AIRealPoint& p) { return Polar(1, Degrees(250)) * p.h + Polar(1, Degrees(340)) * p.v; }},
  };
  // Mirrors reverse the turning sense from P to N, yet A must stay on P's edge and B on N's.
  for (const FrameCase& c : kFrameCases) {
    SCOPED_TRACE(c.name);
    for (const Variant& v : variants) {
      SCOPED_TRACE(v.name);
      ExpectFrameMatchesOracle({c.name, v.map(c.P), v.map(c.S), v.map(c.N), v.map(c.R)});
    }
    // This trace stays active to the end of the loop body and names the swap check: swapping P and
    // N must swap A and B.
    SCOPED_TRACE("P and N swapped");
    const std::optional<CornerFrameResult> frame = CornerFrame(c.P, c.S, c.N, c.R);
    const std::optional<CornerFrameResult> swapped = CornerFrame(c.N, c.S, c.P, c.R);
    // Here ASSERT_TRUE ends the whole test, not just this case.
    ASSERT_TRUE(frame && swapped);
    EXPECT_THAT(swapped->A, PointNear(frame->B, 1e-9));
    EXPECT_THAT(swapped->B, PointNear(frame->A, 1e-9));
  }
}

TEST(CornerFrame, SectorDecidesWhichSideOfSEachCornerLies) {
  // With edges along +x and +y, A is (R.h, 0) and B is (0, R.v), so a negative coordinate puts
  // that corner beyond S. The edge angles come out exactly 0 and pi/2, so EXPECT_EQ is used for
  // them.
  const AIRealPoint P{10, 0}, S{0, 0}, N{0, 10};
  struct Case {
    const char* name;
    AIRealPoint R;
    AIRealPoint A, B;
  } cases[] = {
      {"inside: both towards their neighbours", {3, 4}, {3, 0}, {0, 4}},
      {"opposite: both beyond S", {-3, -4}, {-3, 0}, {0, -4}},
      {"side: A beyond S", {-3, 4}, {-3, 0}, {0, 4}},
      {"side: B beyond S", {3, -4}, {3, 0}, {0, -4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<CornerFrameResult> frame = CornerFrame(P, S, N, c.R);
    ASSERT_TRUE(frame.has_value());
    EXPECT_THAT(frame->A, PointNear(c.A, 1e-12));
    EXPECT_THAT(frame->B, PointNear(c.B, 1e-12));
    EXPECT_THAT(frame->R, PointNear(c.R, 1e-12));
    EXPECT_EQ(frame->aP, 0);
    EXPECT_EQ(frame->aN, kPi / 2);
  }
}

TEST(CornerFrame, FailsWithoutAFrame) {
  const AIRealPoint P{10, 0}, S{0, 0}, N{0, 10};
  // Rejected inputs: R on either edge line or its extension past S, or within 0.01 degree of one
  // (0.009 is tried), a neighbour equal to S, and P, S and N on one line in either direction.
  const FrameCase cases[] = {
      {"R equals S", P, S, N, S},
      {"R on edge S-P", P, S, N, {4, 0}},
      {"R on edge S-P beyond P", P, S, N, {40, 0}},
      {"R on the extension of S-P beyond S", P, S, N, {-4, 0}},
      {"R on edge S-N", P, S, N, {0, 4}},
      {"R on the extension of S-N beyond S", P, S, N, {0, -4}},
      {"R within 0.01 degree of edge S-P", P, S, N, S + Polar(50, Degrees(0.009))},
      {"R within 0.01 degree of the extension of S-N", P, S, N, S + Polar(50, Degrees(-90.009))},
      {"P equals S", S, S, N, {3, 4}},
      {"N equals S", P, S, S, {3, 4}},
      {"P, S and N on one line", {-10, 0}, S, {10, 0}, {3, 4}},
      {"P and N on the same side", {10, 0}, S, {20, 0}, {3, 4}},
      {"NaN reference point", P, S, N, {kNaN, 1}},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(CornerFrame(c.P, c.S, c.N, c.R).has_value());
  }
}

TEST(CornerFrame, JustOutsideTheAngleToleranceSucceeds) {
  const AIRealPoint P{10, 0}, S{0, 0}, N{0, 10};
  // Each angle is 0.011 degree past a rejected line: edge S-P at 0, edge S-N at 90, S-P's
  // extension at 180 and S-N's extension at -90. With 0.009 rejected above, the angle tolerance
  // lies between the two.
  for (double deg : {0.011, 89.989, 180.011, -89.989}) {
    SCOPED_TRACE(deg);
    const AIRealPoint R = S + Polar(50, Degrees(deg));
    const std::optional<CornerFrameResult> frame = CornerFrame(P, S, N, R);
    ASSERT_TRUE(frame.has_value());
    EXPECT_THAT(frame->R, PointNear(R, 1e-6));
  }
}

// Regression: an edge pointing along -x has direction pi; a reference point
// just below that edge has a direction near -pi, so the two differ by almost
// 2pi and a test for "near 0 or pi" alone let it through, giving a collapsed
// frame (B on S) for a point that lies on the edge line.
TEST(CornerFrame, EdgeAlongNegativeXRejectsReferencePointJustBelowIt) {
  // P along -x gives Angle pi; offsets of ±0.005 degree put R just above or below the -x axis,
  // with directions near pi and near -pi, and both must be rejected as lying on the edge line.
  const AIRealPoint S{0, 0}, N{0, 10};
  const AIRealPoint P{-10, 0};
  for (double offsetDeg : {0.005, -0.005}) {
    SCOPED_TRACE(offsetDeg);
    EXPECT_FALSE(CornerFrame(P, S, N, S + Polar(30, kPi + Degrees(offsetDeg))).has_value());
    // The same corner mirrored in y, where the bug showed on the other side.
    EXPECT_FALSE(CornerFrame(P, S, AIRealPoint{0, -10}, S + Polar(30, kPi + Degrees(offsetDeg))).has_value());
  }
}

}  // namespace
}  // namespace qm

// Smart round's geometry over plain segment arrays, without a host.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "QMCodes.h"
#include "effects/smartround/SmartRoundCore.h"
#include "geometry/ArcTables.h"

namespace {

using namespace qm::smart_round;
using qm::SmartRoundParams;

constexpr double kPi = std::numbers::pi;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

AIPathSegment C(double x, double y) { return AIPathSegment{{x, y}, {x, y}, {x, y}, 1}; }

std::vector<AIPathSegment> Polygon(std::initializer_list<AIRealPoint> points) {
  std::vector<AIPathSegment> out;
  for (const AIRealPoint& p : points) out.push_back(C(p.h, p.v));
  return out;
}

SmartRoundParams Params(double convex, double concave, bool curvature = false) {
  SmartRoundParams p;
  p.nLength = convex;
  p.uLength = concave;
  p.nLength_f = 1;
  p.uLength_f = 1;
  p.curvatureConstraint_f = curvature ? 1 : 0;
  return p;
}

struct Rounded {
  ASErr err = 0;
  RoundOutput out;
};

Rounded Round(const SmartRoundParams& params, const std::vector<AIPathSegment>& segments, bool closed,
              std::vector<std::int16_t> selection = {}, std::vector<std::int16_t> marks = {}) {
  Rounded r;
  RoundInput in;
  in.segments = segments;
  in.closed = closed;
  in.orientationPositive = SignedArea(segments, closed) >= 0;
  in.selection = selection;
  in.marks = marks;
  r.err = RoundSegments(params, in, r.out);
  return r;
}

double Dist(const AIRealPoint& a, const AIRealPoint& b) { return std::hypot(a.h - b.h, a.v - b.v); }
double HandleLength(const AIRealPoint& anchor, const AIRealPoint& handle) { return Dist(anchor, handle); }

bool Has(const std::vector<AIPathSegment>& segments, AIRealPoint p) {
  for (const auto& s : segments)
    if (s.p.h == p.h && s.p.v == p.v) return true;
  return false;
}

// A clockwise equilateral triangle of side 100.
const double kH = 50 * std::sqrt(3.0);
std::vector<AIPathSegment> Triangle() { return Polygon({{0, 0}, {50, kH}, {100, 0}}); }

// A clockwise square (y up) from (0, 0).
std::vector<AIPathSegment> Square(double side) { return Polygon({{0, 0}, {0, side}, {side, side}, {side, 0}}); }

TEST(SmartRoundCore, SquareCornersBecomeQuarterArcsNearTheMaximum) {
  const auto r = Round(Params(7.2, 3.6), Square(100), true);
  ASSERT_EQ(r.err, qm::kNoErr);
  ASSERT_TRUE(r.out.changed);
  const auto& s = r.out.segments;
  ASSERT_EQ(s.size(), 8u);
  // The placement accepts a length within 0.1 of the maximum, and the second
  // search on a side already divided lands elsewhere than the first.
  const AIRealPoint corners[4] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
  std::vector<double> reaches;
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE("corner " + std::to_string(c));
    const AIRealPoint& back = s[2 * c].p;
    const AIRealPoint& fwd = s[2 * c + 1].p;
    EXPECT_NEAR(Dist(back, corners[c]), 7.2, 0.1);
    EXPECT_NEAR(Dist(fwd, corners[c]), 7.2, 0.1);
    reaches.push_back(Dist(back, corners[c]));
    reaches.push_back(Dist(fwd, corners[c]));
    // A quarter arc: both handles 0.5000003621320015 * 1.1045696 * r long
    // with r the anchors' distance over sqrt 2.
    const double r90 = Dist(back, fwd) / std::sqrt(2.0);
    const double handle = 0.5000003621320015 * 1.1045696 * r90;
    EXPECT_NEAR(HandleLength(back, s[2 * c].out), handle, 1e-9);
    EXPECT_NEAR(HandleLength(fwd, s[2 * c + 1].in), handle, 1e-9);
  }
  EXPECT_NEAR(reaches[1], 7.19, 0.005);  // first search on a whole side
  EXPECT_NEAR(reaches[2], 7.13, 0.005);  // second search, on the side the first one divided
}

TEST(SmartRoundCore, NeighboursShareTheMidpointOfAShortSide) {
  struct Case {
    const char* name;
    std::vector<AIPathSegment> shape;
    double convex, concave;
    std::vector<AIRealPoint> expected;
  };
  const Case cases[] = {
      {"square of side 10", Square(10), 7.2, 3.6, {{0, 5}, {5, 10}, {10, 5}, {5, 0}}},
      {"equilateral triangle, large maxima", Triangle(), 500, 500, {{25, kH / 2}, {75, kH / 2}, {50, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = Round(Params(c.convex, c.concave), c.shape, true);
    ASSERT_EQ(r.err, qm::kNoErr);
    ASSERT_TRUE(r.out.changed);
    ASSERT_EQ(r.out.segments.size(), c.expected.size());
    for (const AIRealPoint& p : c.expected) {
      bool found = false;
      for (const auto& s : r.out.segments) found = found || Dist(s.p, p) < 0.1;
      EXPECT_TRUE(found) << p.h << "," << p.v;
    }
    // Every anchor is the meeting of two arcs: both of its handles are out.
    for (const auto& s : r.out.segments) {
      EXPECT_GT(HandleLength(s.p, s.in), 1.0);
      EXPECT_GT(HandleLength(s.p, s.out), 1.0);
    }
  }
}

TEST(SmartRoundCore, TriangleClosingArcIsTangentAtBothEnds) {
  const auto r = Round(Params(500, 500), Triangle(), true);
  ASSERT_TRUE(r.out.changed);
  const auto& s = r.out.segments;
  ASSERT_EQ(s.size(), 3u);
  // The arc from the last output anchor back to the first: its handles lie
  // along the sides (the anchors' other handles point the opposite way).
  const auto& last = s.back();
  const auto& first = s.front();
  const double crossLast = (last.out.h - last.p.h) * (last.in.v - last.p.v) - (last.out.v - last.p.v) * (last.in.h - last.p.h);
  const double crossFirst =
      (first.out.h - first.p.h) * (first.in.v - first.p.v) - (first.out.v - first.p.v) * (first.in.h - first.p.h);
  EXPECT_NEAR(crossLast, 0, 1e-6);
  EXPECT_NEAR(crossFirst, 0, 1e-6);
  EXPECT_NEAR(HandleLength(last.p, last.out), HandleLength(first.p, first.in), 1e-9);
}

TEST(SmartRoundCore, PathsLeftAsTheyAre) {
  // A 175-degree anchor between two straight runs, among rounded corners.
  const double dip = 50 * std::tan(2.5 * kPi / 180);
  struct Case {
    const char* name;
    SmartRoundParams params;
    std::vector<AIPathSegment> shape;
    bool closed;
  };
  SmartRoundParams off = Params(7.2, 3.6);
  off.nLength_f = 0;
  off.uLength_f = 0;
  const Case cases[] = {
      {"both maxima 0", Params(0, 0), Square(100), true},
      {"both switches off", off, Square(100), true},
      {"175-degree anchor alone", Params(7.2, 3.6), Polygon({{0, 0}, {50, dip}, {100, 0}}), false},
      {"open path of two anchors", Params(7.2, 3.6), Polygon({{0, 0}, {50, 50}}), false},
      {"closed path of one anchor", Params(7.2, 3.6), Polygon({{0, 0}}), true},
      {"empty path", Params(7.2, 3.6), {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = Round(c.params, c.shape, c.closed);
    EXPECT_EQ(r.err, qm::kNoErr);
    EXPECT_FALSE(r.out.changed);
  }
  // The 175-degree anchor stays in a path whose other corners are rounded.
  const auto r = Round(Params(7.2, 3.6), Polygon({{0, 0}, {50, dip}, {100, 0}, {100, -100}, {0, -100}}), true);
  ASSERT_TRUE(r.out.changed);
  EXPECT_TRUE(Has(r.out.segments, {50, dip}));
  EXPECT_EQ(r.out.segments.size(), 9u);
}

TEST(SmartRoundCore, OnlySelectedCornersAreRounded) {
  SmartRoundParams p = Params(7.2, 3.6);
  p.selectedCornersOnly = 1;
  const auto r = Round(p, Square(100), true, {1, 0, 1, 0});
  ASSERT_TRUE(r.out.changed);
  EXPECT_EQ(r.out.segments.size(), 6u);
  EXPECT_FALSE(Has(r.out.segments, {0, 0}));
  EXPECT_TRUE(Has(r.out.segments, {0, 100}));
  EXPECT_FALSE(Has(r.out.segments, {100, 100}));
  EXPECT_TRUE(Has(r.out.segments, {100, 0}));
  // Without the switch the states do not matter.
  p.selectedCornersOnly = 0;
  EXPECT_EQ(Round(p, Square(100), true, {1, 0, 1, 0}).out.segments.size(), 8u);
}

TEST(SmartRoundCore, OpenPathEndsStayAndANearEndGetsAZeroLengthSegment) {
  {
    SCOPED_TRACE("ends far away");
    const auto r = Round(Params(7.2, 3.6), Polygon({{0, 0}, {100, 0}, {100, 100}}), false);
    ASSERT_TRUE(r.out.changed);
    ASSERT_EQ(r.out.segments.size(), 4u);
    EXPECT_EQ(r.out.segments.front().p.h, 0);
    EXPECT_EQ(r.out.segments.back().p.v, 100);
  }
  {
    SCOPED_TRACE("an end nearer than the maximum");
    const auto r = Round(Params(7.2, 3.6), Polygon({{0, 0}, {5, 0}, {5, 100}}), false);
    ASSERT_TRUE(r.out.changed);
    const auto& s = r.out.segments;
    ASSERT_EQ(s.size(), 4u);
    // The end anchor stays with its in-handle on itself, and the new anchor
    // sits exactly on it.
    EXPECT_EQ(s[0].p.h, 0);
    EXPECT_EQ(s[0].p.v, 0);
    EXPECT_EQ(s[0].out.h, 0);
    EXPECT_EQ(s[0].out.v, 0);
    EXPECT_EQ(s[1].p.h, 0);
    EXPECT_EQ(s[1].p.v, 0);
    EXPECT_NEAR(s[2].p.v, 5, 0.1);  // the same length on the other side
  }
}

TEST(SmartRoundCore, ConvexAndConcaveShareTheirSpanInTheRatioOfTheirMaxima) {
  // A clockwise step: (0,0) up to (0,20), right to (20,20), down 6 to
  // (20,14): a convex corner at (20,20) and a concave one at (20,14) 6 apart.
  const auto shape = Polygon({{0, 0}, {0, 20}, {20, 20}, {20, 14}, {40, 14}, {40, 0}});
  const auto r = Round(Params(7.2, 3.6), shape, true);
  ASSERT_TRUE(r.out.changed);
  // 7.2 : 3.6 splits the 6 into 4 and 2: one shared anchor at (20, 16).
  int near = 0;
  for (const auto& s : r.out.segments)
    if (Dist(s.p, {20, 16}) < 0.1) ++near;
  EXPECT_EQ(near, 1);
}

TEST(SmartRoundCore, OrientationAndBlowMarksDecideWhichMaximumApplies) {
  const auto square = Square(100);
  RoundInput in;
  in.segments = square;
  in.closed = true;
  RoundOutput out;
  const SmartRoundParams convexOnly = Params(7.2, 0);
  in.orientationPositive = true;
  ASSERT_EQ(RoundSegments(convexOnly, in, out), qm::kNoErr);
  EXPECT_TRUE(out.changed) << "clockwise with a positive area: outward corners are convex";
  in.orientationPositive = false;
  ASSERT_EQ(RoundSegments(convexOnly, in, out), qm::kNoErr);
  EXPECT_FALSE(out.changed) << "the other orientation makes them concave, whose maximum is 0";

  // A negative convex length with mark 4 turns the anchor's orientation.
  SmartRoundParams negative = Params(-7.2, 0);
  const std::vector<std::int16_t> marks(4, kMarkFlipWithConvexLength);
  in.orientationPositive = true;
  in.marks = marks;
  ASSERT_EQ(RoundSegments(negative, in, out), qm::kNoErr);
  EXPECT_FALSE(out.changed);
  in.marks = {};
  ASSERT_EQ(RoundSegments(negative, in, out), qm::kNoErr);
  EXPECT_TRUE(out.changed);

  EXPECT_GT(SignedArea(square, true), 0);
  const auto ccw = Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  EXPECT_NEAR(SignedArea(ccw, true), -10000, 1e-9);
}

TEST(SmartRoundCore, ClassifyCornerTable) {
  const Maxima both{7.2, 3.6};
  const double eff = 170 * kPi / 180;
  const AIPathSegment origin = C(0, 0);
  struct Case {
    const char* name;
    AIPathSegment previous, next;
    Maxima maxima;
    bool orientation;
    bool selectedOnly;
    std::int16_t selection;
    std::uint16_t expected;
  };
  const double y175 = 100 * std::tan(5.0 * kPi / 180);
  const double y165 = 100 * std::tan(15.0 * kPi / 180);
  const Case cases[] = {
      {"straight on", C(-100, 0), C(100, 0), both, true, false, 1, kSmooth},
      {"175 degrees", C(-100, 0), C(100, y175), both, true, false, 1, kSmooth},
      {"165 degrees", C(-100, 0), C(100, y165), both, true, false, 1, kConcave},
      {"165 degrees the other way", C(-100, 0), C(100, -y165), both, true, false, 1, kConvex},
      {"right angle, other orientation", C(-100, 0), C(0, 100), both, false, false, 1, kConvex},
      {"right angle", C(-100, 0), C(0, 100), both, true, false, 1, kConcave},
      {"concave maximum 0", C(-100, 0), C(0, 100), {7.2, 0}, true, false, 1, kSkipped},
      {"not selected", C(-100, 0), C(0, -100), both, true, true, 0, kSkipped},
      {"selected", C(-100, 0), C(0, -100), both, true, true, 1, kConvex},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClassifyCorner(c.previous, origin, c.next, c.maxima, eff, c.orientation, c.selectedOnly, c.selection),
              c.expected);
  }
}

TEST(SmartRoundCore, ParallelTangentsGetTheHalfCircleHandle) {
  // Tangents both along +x, 10 apart: half a circle of radius 5, whose one
  // cubic has handles of 10 * 0.5 * 1.3333464.
  AIPathSegment a{{0, 0}, {-10, 0}, {0, 0}, 0};
  AIPathSegment b{{0, 10}, {0, 10}, {-10, 10}, 0};
  SetRoundArcHandles(a, b);
  EXPECT_NEAR(a.out.h, 6.666732, 1e-12);
  EXPECT_NEAR(a.out.v, 0, 1e-12);
  EXPECT_NEAR(b.in.h, 6.666732, 1e-12);
  EXPECT_NEAR(b.in.v, 10, 1e-12);
}

TEST(SmartRoundCore, ArcHandlesFollowTheArcAngle) {
  // Anchors on two tangents meeting at the origin at an angle; the handles
  // point at the tangents' crossing and have the table's length.
  struct Case {
    double degrees;  // arc angle
  };
  for (const Case c : {Case{30}, Case{90}, Case{135}}) {
    SCOPED_TRACE(c.degrees);
    const double th = c.degrees * kPi / 180;
    // A on the negative x axis moving +x; B on the ray at angle th moving away.
    AIPathSegment a{{-10, 0}, {-20, 0}, {-10, 0}, 0};
    const AIRealPoint dir{std::cos(th), std::sin(th)};
    AIPathSegment b{{10 * dir.h, 10 * dir.v}, {10 * dir.h, 10 * dir.v}, {20 * dir.h, 20 * dir.v}, 0};
    SetRoundArcHandles(a, b);
    const double chord = Dist(a.p, b.p);
    const double g = qm::ArcTableFactor(th) * chord * 0.5 / std::sin(th / 2) * 1.1045696;
    EXPECT_NEAR(HandleLength(a.p, a.out), g, 1e-9);
    EXPECT_NEAR(HandleLength(b.p, b.in), g, 1e-9);
    EXPECT_NEAR(a.out.v, 0, 1e-9);
    EXPECT_GT(a.out.h, a.p.h);
  }
  // An arc flatter than 0.1 degree (whose tangents are not yet parallel)
  // changes nothing.
  const double flat = 0.08 * kPi / 180;
  AIPathSegment a{{0, 0}, {-10, 0}, {0, 0}, 0};
  AIPathSegment b{{100, 0}, {100, 0}, {100 - 10 * std::cos(flat), -10 * std::sin(flat)}, 0};
  SetRoundArcHandles(a, b);
  EXPECT_EQ(a.out.h, 0);
  EXPECT_EQ(a.out.v, 0);
  EXPECT_EQ(b.in.h, 100);
}

TEST(SmartRoundCore, CurvatureLimitedPartCutsAtThirtyDegrees) {
  const double k = 0.5522847498307936 * 100;
  Bezier quarter{{100, 0}, {100, k}, {k, 100}, {0, 100}};
  Bezier cut = quarter;
  ASSERT_EQ(CurvatureLimitedPart(cut), 1);
  // The first part of a quarter circle whose ends turn by 30 degrees in all
  // covers about a third of it.
  const double angle = std::atan2(cut.p3.v, cut.p3.h);
  EXPECT_NEAR(angle, 30.0 * kPi / 180, 1.0 * kPi / 180);
  Bezier line{{0, 0}, {30, 0}, {70, 0}, {100, 0}};
  EXPECT_EQ(CurvatureLimitedPart(line), 0);
  Bezier tiny{{0, 0}, {0.2, 0.2}, {0.3, 0.1}, {0.4, 0}};
  EXPECT_EQ(CurvatureLimitedPart(tiny), 0);
  Bezier corner{{0, 0}, {0, 0}, {100, 100}, {100, 100}};
  EXPECT_EQ(CurvatureLimitedPart(corner), 0) << "retracted handles have no direction";
}

TEST(SmartRoundCore, CurvatureConstraintKeepsTheAnchorBeforeATightCurve) {
  // The corner at (0,0) turns from a straight side into a quarter circle of
  // radius 10 about (10,0). Without the constraint its anchor on the curve
  // is 7.2 along it (41 degrees round); with it no further than where the
  // curve has turned 30 degrees.
  const double k = 0.5522847498307936 * 10;
  const std::vector<AIPathSegment> shape = {
      C(-100, 0),
      AIPathSegment{{0, 0}, {0, 0}, {0, k}, 1},
      AIPathSegment{{10, 10}, {10 - k, 10}, {10, 10}, 0},
      C(60, 10),
      C(60, -100),
      C(-100, -100),
  };
  auto curveReach = [&](bool constrained) {
    const auto r = Round(Params(7.2, 7.2, constrained), shape, true);
    EXPECT_TRUE(r.out.changed);
    double reach = -1;
    for (const auto& s : r.out.segments)
      if (std::fabs(Dist(s.p, {10, 0}) - 10) < 0.01 && s.p.v > 0.5 && s.p.h < 9.5)
        reach = std::atan2(s.p.v, 10 - s.p.h);
    return reach;  // the angle round the circle from (0,0)
  };
  EXPECT_NEAR(curveReach(false), 0.72, 0.011);
  const double constrained = curveReach(true);
  EXPECT_GT(constrained, 29.0 * kPi / 180);
  EXPECT_LE(constrained, 30.5 * kPi / 180);
}

TEST(SmartRoundCore, ACornerWhoseSearchesFindNoAnchorStaysWithTheAnchorsItPassed) {
  // The corner at (0,0) has a side of 1e9 behind a smooth anchor 3 away:
  // the search passes that anchor, then cannot place 7.2 on the long side.
  // Every corner next to the spike keeps its point; the two corners away
  // from it are rounded.
  const auto shape = Polygon({{0, 0}, {0, 3}, {0, 1e9}, {100, 1e9}, {100, 200}, {300, 200}, {300, 0}});
  const auto r = Round(Params(7.2, 3.6), shape, true);
  ASSERT_EQ(r.err, qm::kNoErr);
  ASSERT_TRUE(r.out.changed);
  EXPECT_TRUE(Has(r.out.segments, {0, 0}));
  EXPECT_TRUE(Has(r.out.segments, {0, 3}));
  EXPECT_TRUE(Has(r.out.segments, {100, 200}));
  EXPECT_FALSE(Has(r.out.segments, {300, 200}));
  EXPECT_FALSE(Has(r.out.segments, {300, 0}));
  EXPECT_EQ(r.out.segments.size(), 9u);
}

TEST(SmartRoundCore, AClosedPathWithOneCornerIsNotSwallowedWhole) {
  // A drop: one corner at (0,0), one smooth anchor at (100,0); about 230
  // round.
  const std::vector<AIPathSegment> drop = {
      AIPathSegment{{0, 0}, {50, 30}, {50, -30}, 1},
      AIPathSegment{{100, 0}, {100, -30}, {100, 30}, 0},
  };
  const auto swallowed = Round(Params(200, 200), drop, true);
  EXPECT_EQ(swallowed.err, qm::kNoErr);
  EXPECT_FALSE(swallowed.out.changed);
  const auto rounded = Round(Params(10, 10), drop, true);
  ASSERT_TRUE(rounded.out.changed);
  EXPECT_EQ(rounded.out.segments.size(), 3u);
}

TEST(SmartRoundCore, BadInputAnswersACodeAndChangesNothing) {
  auto nanCoordinate = Square(100);
  nanCoordinate[2].out.h = kNaN;
  std::vector<AIPathSegment> tooMany;
  for (int i = 0; i < kMaxSegments + 1; ++i) tooMany.push_back(C(i % 2 ? i : -i, i));
  SmartRoundParams angle = Params(7.2, 3.6);
  angle.effectiveAngle = kNaN;
  struct Case {
    const char* name;
    SmartRoundParams params;
    std::vector<AIPathSegment> shape;
    ASErr expected;
  };
  const Case cases[] = {
      {"NaN convex length", Params(kNaN, 3.6), Square(100), qm::kBadParameterErr},
      {"infinite concave length", Params(7.2, std::numeric_limits<double>::infinity()), Square(100),
       qm::kBadParameterErr},
      {"NaN effective angle", angle, Square(100), qm::kBadParameterErr},
      {"NaN handle", Params(7.2, 3.6), nanCoordinate, qm::kBadParameterErr},
      {"above 31999 segments", Params(7.2, 3.6), tooMany, qm::kTooManySegmentsErr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = Round(c.params, c.shape, true);
    EXPECT_EQ(r.err, c.expected);
    EXPECT_FALSE(r.out.changed);
  }
}

TEST(SmartRoundCore, HugeLengthsAndCoordinatesStayFinite) {
  struct Case {
    const char* name;
    SmartRoundParams params;
    std::vector<AIPathSegment> shape;
  };
  const Case cases[] = {
      {"maxima near the largest double", Params(1e308, 1e308), Square(100)},
      {"huge square", Params(7.2, 3.6), Square(1e12)},
      {"tiny square", Params(7.2, 3.6), Square(1e-9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = Round(c.params, c.shape, true);
    EXPECT_EQ(r.err, qm::kNoErr);
    for (const auto& s : r.out.segments) {
      EXPECT_TRUE(std::isfinite(s.p.h) && std::isfinite(s.p.v));
      EXPECT_TRUE(std::isfinite(s.in.h) && std::isfinite(s.in.v));
      EXPECT_TRUE(std::isfinite(s.out.h) && std::isfinite(s.out.v));
    }
  }
}

TEST(SmartRoundCore, ARoundingThatWouldPassTheSegmentLimitLeavesThePath) {
  // 31998 corners of a star-like polygon: every corner gets two anchors, so
  // the result passes the limit and the path is left alone.
  std::vector<AIPathSegment> star;
  const int n = kMaxSegments - 1;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * i / n;
    const double r = i % 2 ? 10000 : 10100;
    star.push_back(C(r * std::cos(a), -r * std::sin(a)));
  }
  const auto r = Round(Params(7.2, 3.6), star, true);
  EXPECT_EQ(r.err, qm::kTooManySegmentsErr);
  EXPECT_FALSE(r.out.changed);
}

}  // namespace

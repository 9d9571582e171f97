/*
 * Checks the direct segment edits: bending a curve by dragging a point on it, moving anchors and
 * direction points, and the symmetric bend, which sets a curve's two inner direction points from a
 * ratio to the chord and an angle. It also covers their read-outs, making an anchor smooth,
 * inserting and deleting anchors, fitting an arc between tangents, the arc anchor drag, the
 * direction line record and which lines show after a gesture. CurveOfHit's rule underlies the
 * rest: curve k runs from anchor k-1 to anchor k, and on a closed path curve 0 is the closing
 * curve from the last anchor to the first. Edits return a new segment list or result, and give
 * nothing when the input is not finite, a chord is zero or the edit would change nothing.
 */
#include "tools/segment/SegmentGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "geometry/ArcTables.h"
#include "geometry/Geometry.h"
#include "geometry/GeometryMatchers.h"

namespace qm {
namespace {

using test::PointEq;
using test::PointNear;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kTol = 1e-9;

double Degrees(double deg) { return deg / kDegreesPerRadian; }

AIPathSegment Plain(double x, double y) { return {{x, y}, {x, y}, {x, y}, 1}; }
AIPathSegment SmoothAt(AIRealPoint p, AIRealPoint in, AIRealPoint out) { return {p, in, out, 0}; }

AIRealPoint Bezier(const AIPathSegment& a, const AIPathSegment& b, double t) {
  const double s = 1 - t;
  // The cubic Bézier point at t, in Bernstein form, from a's anchor and out point and b's in point
  // and anchor. The insert and arc checks compare shapes with it.
  return a.p * (s * s * s) + a.out * (3 * s * s * t) + b.in * (3 * s * t * t) + b.p * (t * t * t);
}

// The open straight segment (0,0) -> (300,0).
std::vector<AIPathSegment> Straight() { return {Plain(0, 0), Plain(300, 0)}; }

// A closed square, corner anchors (0,0), (300,0), (300,300), (0,300).
std::vector<AIPathSegment> Square() { return {Plain(0, 0), Plain(300, 0), Plain(300, 300), Plain(0, 300)}; }

TEST(CurveOfHit, NamesTheCurveEndingAtTheHitIndex) {
  struct Case {
    const char* name;
    int n;
    bool closed;
    int k;
    std::optional<std::pair<int, int>> ends;
  };
  // Curve k has ends (k-1, k), and on a closed path k 0 gives (n-1, 0). An index of n or more,
  // index 0 on an open path and a one-anchor path all give no curve.
  const Case cases[] = {
      {"inner curve", 4, false, 2, std::pair{1, 2}},
      {"closing curve of a closed path", 4, true, 0, std::pair{3, 0}},
      {"index 0 on an open path is no curve", 4, false, 0, std::nullopt},
      {"outside the path", 4, true, 4, std::nullopt},
      {"one anchor has no curve", 1, true, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<CurveEnds> ends = CurveOfHit(c.n, c.closed, c.k);
    ASSERT_EQ(ends.has_value(), c.ends.has_value());
    if (ends) {
      EXPECT_EQ(ends->a, c.ends->first);
      EXPECT_EQ(ends->b, c.ends->second);
    }
  }
}

TEST(BendCurve, AStraightSegmentPulledAtOneThirdGetsItsHandlesPulledOutFirst) {
  // The drag runs from the hit point (100,0) to (100,90).
  const std::optional<std::vector<AIPathSegment>> out =
      BendCurve(Straight(), false, 1, 1.0 / 3, {{100, 0}, {100, 90}});
  ASSERT_TRUE(out);
  // Out at a third of the chord, then 2/3 of the drag; in likewise with 1/3.
  EXPECT_THAT((*out)[0].out, PointNear(AIRealPoint{100, 60}, kTol));
  EXPECT_THAT((*out)[1].in, PointNear(AIRealPoint{200, 30}, kTol));
  // Both ends come out as corners.
  EXPECT_EQ((*out)[0].corner, 1);
  EXPECT_EQ((*out)[1].corner, 1);
  // The far sides stay retracted.
  EXPECT_THAT((*out)[0].in, PointEq(AIRealPoint{0, 0}));
  EXPECT_THAT((*out)[1].out, PointEq(AIRealPoint{300, 0}));
}

TEST(BendCurve, TheClosingCurveRunsFromTheLastAnchorToTheFirst) {
  // The closing curve runs from (0,300) to (0,0). At t 0.5 both direction points start a third in,
  // at (0,200) and (0,100), and each takes half of the -40 drag.
  const std::optional<std::vector<AIPathSegment>> out = BendCurve(Square(), true, 0, 0.5, {{0, 150}, {-40, 150}});
  ASSERT_TRUE(out);
  EXPECT_THAT((*out)[3].out, PointNear(AIRealPoint{-20, 200}, kTol));
  EXPECT_THAT((*out)[0].in, PointNear(AIRealPoint{-20, 100}, kTol));
  EXPECT_THAT((*out)[1].in, PointEq(AIRealPoint{300, 0})) << "other curves stay";
}

TEST(BendCurve, ASmoothAnchorsOtherHandleTurnsWithTheDraggedOne) {
  // Anchor 1 smooth with handles along x; the curve 1 -> 2 is bent upward.
  const std::vector<AIPathSegment> path = {Plain(0, 0), SmoothAt({100, 0}, {50, 0}, {150, 0}), Plain(300, 0)};
  // At t 0 the whole drag lands on anchor 1's out point, moving it from (150,0) to (150,50) and
  // turning it from 0 to 45 degrees.
  const std::optional<std::vector<AIPathSegment>> out = BendCurve(path, false, 2, 0.0, {{100, 0}, {100, 50}});
  ASSERT_TRUE(out);
  const AIPathSegment& s = (*out)[1];
  EXPECT_THAT(s.out, PointNear(AIRealPoint{150, 50}, kTol));
  // The in handle keeps length 50 and turns by the same 45 degrees.
  EXPECT_THAT(s.in, PointNear(AIRealPoint{100 - 50 / std::sqrt(2.0), -50 / std::sqrt(2.0)}, kTol));
  EXPECT_EQ(s.corner, 0);
}

TEST(MoveAnchor, HandlesFollowAndRetractedOnesStayRetractedExactly) {
  std::vector<AIPathSegment> path = {Plain(0.1, 0.3), SmoothAt({10, 0}, {10, -5}, {13, 0})};
  // Retracted points are set to the new position itself, so they compare exactly equal, even
  // though adding the move's offset to 0.1 and 0.3 need not give 7.7 and 1.9 exactly.
  std::optional<std::vector<AIPathSegment>> out = MoveAnchor(path, 0, {7.7, 1.9});
  ASSERT_TRUE(out);
  EXPECT_THAT((*out)[0].in, PointEq(AIRealPoint{7.7, 1.9}));
  EXPECT_THAT((*out)[0].out, PointEq(AIRealPoint{7.7, 1.9}));
  out = MoveAnchor(path, 1, {20, 5});
  ASSERT_TRUE(out);
  // Points that are not retracted move by the anchor's offset, (10,5).
  EXPECT_THAT((*out)[1].in, PointEq(AIRealPoint{20, 0}));
  EXPECT_THAT((*out)[1].out, PointEq(AIRealPoint{23, 5}));
  EXPECT_FALSE(MoveAnchor(path, 1, {10, 0})) << "already there";
}

TEST(DragDirectionPoint, SmoothTurnsTheOppositeAltBreaksIt) {
  const std::vector<AIPathSegment> path = {SmoothAt({0, 0}, {-30, 0}, {10, 0}), Plain(100, 0)};
  // Drags the out point from (10,0) to (0,20), with the last argument false.
  std::optional<std::vector<AIPathSegment>> out = DragDirectionPoint(path, 0, DirectionSide::kOut, {0, 20}, false);
  ASSERT_TRUE(out);
  // The smooth anchor's in point keeps its length of 30 and points opposite the new out point,
  // straight down.
  EXPECT_THAT((*out)[0].in, PointNear(AIRealPoint{0, -30}, kTol));
  EXPECT_EQ((*out)[0].corner, 0);
  out = DragDirectionPoint(path, 0, DirectionSide::kOut, {0, 20}, true);
  ASSERT_TRUE(out);
  // With the last argument true, the in point stays where it was and the anchor becomes a corner.
  EXPECT_THAT((*out)[0].in, PointEq(AIRealPoint{-30, 0}));
  EXPECT_EQ((*out)[0].corner, 1);
}

// The symmetric bend with both values fixed, ratio 1/3 and 30 degrees.
SymmetricSettings BothFixed() { return {true, 1.0 / 3, true, Degrees(30)}; }

TEST(SymmetricCurveDrag, BothFixedGivesOneCurvePerSideOfTheChordWhereverThePointerIs) {
  struct Case {
    const char* name;
    AIRealPoint pointer;
    double t;
    double sign;  // +1 bulge above the chord, -1 below
  };
  // sign says which side of the chord the pointer is on. Neither its distance from the chord nor t
  // changes the result.
  const Case cases[] = {
      {"above, near A", {40, 10}, 0.2, 1},
      {"far above, near B", {500, 400}, 0.8, 1},
      {"above, left of A", {-50, 1}, 0.3, 1},
      {"below, near A", {40, -10}, 0.2, -1},
      {"far below, near B", {250, -300}, 0.9, -1},
  };
  // The same cases on the chord reversed (B -> A) and on a slanted chord.
  for (double rotationDeg : {0.0, 180.0, 123.0, -70.0}) {
    const AIRealPoint a{0, 0};
    // B sits 300 from A in the rotated direction.
    const AIRealPoint b = Polar(300, Degrees(rotationDeg));
    const std::vector<AIPathSegment> path = {Plain(a.h, a.v), Plain(b.h, b.v)};
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(rotationDeg));
      // The pointer turns about A together with the chord, keeping its distance from A.
      const AIRealPoint pointer =
          Polar(std::hypot(c.pointer.h, c.pointer.v), Angle({0, 0}, c.pointer) + Degrees(rotationDeg));
      // The settings' fields run in order: ratio held, ratio, angle held, angle.
      const std::optional<SymmetricResult> r =
          SymmetricCurveDrag(path, false, 1, c.t, {a, pointer}, BothFixed());
      ASSERT_TRUE(r);
      const double g = Degrees(rotationDeg);
      // A.out is the ratio 1/3 of 300, that is 100, at 30 degrees to the chord toward the
      // pointer's side. B.in mirrors it from B's end, 180 degrees round from the chord less the
      // signed angle.
      EXPECT_THAT(r->segments[0].out, PointNear(a + Polar(100, g + c.sign * Degrees(30)), 1e-9));
      EXPECT_THAT(r->segments[1].in, PointNear(b + Polar(100, g + kPi - c.sign * Degrees(30)), 1e-9));
      EXPECT_NEAR(r->ratio, 1.0 / 3, 1e-12);
      // The reported angle carries the sign of the side.
      EXPECT_NEAR(r->angle, c.sign * Degrees(30), 1e-12);
      EXPECT_EQ(r->segments[0].corner, 1);
      EXPECT_EQ(r->segments[1].corner, 1);
    }
  }
}

// SymmetricSettings{} holds neither value, so the drag itself sets them.
TEST(SymmetricCurveDrag, FreeDragMirrorsTheDrivenHandleAndMeasuresIt) {
  const std::optional<SymmetricResult> r =
      SymmetricCurveDrag(Straight(), false, 1, 0.25, {{75, 0}, {75, 40}}, SymmetricSettings{});
  ASSERT_TRUE(r);
  // A.out: one third out, then 3/4 of the drag.
  EXPECT_THAT(r->segments[0].out, PointNear(AIRealPoint{100, 30}, kTol));
  // B.in mirrors A.out across the chord's perpendicular bisector, x 150.
  EXPECT_THAT(r->segments[1].in, PointNear(AIRealPoint{200, 30}, kTol));
  // The ratio read back is the driven handle's length over the chord of 300, and the angle is its
  // direction from the chord.
  EXPECT_NEAR(r->ratio, std::hypot(100.0, 30.0) / 300, 1e-12);
  EXPECT_NEAR(r->angle, std::atan2(30.0, 100.0), 1e-12);
  // construction[1] is the driven direction point.
  EXPECT_THAT(r->construction[1], PointNear(AIRealPoint{100, 30}, kTol));
}

TEST(SymmetricCurveDrag, OneFixedValueHoldsItAndKeepsTheOther) {
  struct Case {
    const char* name;
    SymmetricSettings settings;
    AIRealPoint out;
  };
  // Free, the B-side point would go to (200,0) + (0,60)·0.75 = (200,45).
  const double len = std::hypot(100.0, 45.0);
  // A.out would mirror that point to (100,45) from A at (0,0), giving this length and direction.
  const double ang = std::atan2(45.0, 100.0);
  // With ratio 0.5 held, the handle is 150 long along the free direction. With 60 degrees held, it
  // keeps the free length.
  const Case cases[] = {
      {"fixed ratio keeps the direction", {true, 0.5, false, 0}, Polar(150, ang)},
      {"fixed angle keeps the length", {false, 0, true, Degrees(60)}, Polar(len, Degrees(60))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<SymmetricResult> r =
        SymmetricCurveDrag(Straight(), false, 1, 0.75, {{225, 0}, {225, 60}}, c.settings);
    ASSERT_TRUE(r);
    EXPECT_THAT(r->segments[0].out, PointNear(c.out, 1e-9));
    // B.in is A.out mirrored across x 150.
    EXPECT_THAT(r->segments[1].in, PointNear(AIRealPoint{300 - c.out.h, c.out.v}, 1e-9));
  }
}

TEST(SymmetricEdits, AZeroChordChangesNothing) {
  const std::vector<AIPathSegment> path = {SmoothAt({5, 5}, {0, 0}, {10, 20}), SmoothAt({5, 5}, {0, 20}, {9, 9})};
  // Both anchors sit at (5,5), so there is no chord to take a ratio or an angle from.
  EXPECT_FALSE(SymmetricCurveDrag(path, false, 1, 0.2, {{5, 5}, {50, 50}}, BothFixed()));
  EXPECT_FALSE(SymmetricPointDrag(path, false, 0, DirectionSide::kOut, {50, 50}, BothFixed()));
  EXPECT_FALSE(ReadCurveEnd(path, false, 1, 0.2));
  EXPECT_FALSE(ReadDirectionPoint(path, false, 1, DirectionSide::kIn));
}

TEST(SymmetricPointDrag, TheOtherEndMirrorsAndTheOwnerBecomesACorner) {
  std::vector<AIPathSegment> path = Straight();
  // B becomes smooth with a retracted in point and out (330,0), and a third anchor gives it a
  // curve after it.
  path[1] = SmoothAt({300, 0}, {300, 0}, {330, 0});
  path.push_back(Plain(400, 0));
  // Dragging B's in point to (250,50) drives curve 1.
  const std::optional<SymmetricResult> r =
      SymmetricPointDrag(path, false, 1, DirectionSide::kIn, {250, 50}, SymmetricSettings{});
  ASSERT_TRUE(r);
  EXPECT_THAT(r->segments[1].in, PointEq(AIRealPoint{250, 50}));
  // A.out mirrors B.in across the bisector x 150. Its offset of (50,50) gives the 45 degrees read
  // back.
  EXPECT_THAT(r->segments[0].out, PointNear(AIRealPoint{50, 50}, kTol));
  // B's out side is left alone, so B becomes a corner.
  EXPECT_EQ(r->segments[1].corner, 1);
  EXPECT_NEAR(r->angle, Degrees(45), 1e-12);
  // Anchor 2 is the last anchor of an open path.
  EXPECT_FALSE(SymmetricPointDrag(path, false, 2, DirectionSide::kOut, {450, 10}, SymmetricSettings{}))
      << "an open path's last out point starts no curve";
  // B.out is already at (330,0).
  EXPECT_FALSE(SymmetricPointDrag(path, false, 1, DirectionSide::kOut, {330, 0}, SymmetricSettings{}))
      << "already there";
}

TEST(ReadCurveEnd, MeasuresTheNearerEndAndReadsRetractedAsZero) {
  const std::vector<AIPathSegment> path = {SmoothAt({0, 0}, {0, 0}, {50, -50}), Plain(200, 0)};
  // t 0.3 is nearer A, so A's out (50,-50) is measured: a length of √5000 over a chord of 200.
  std::optional<SymmetricReading> r = ReadCurveEnd(path, false, 1, 0.3);
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->ratio, std::hypot(50.0, 50.0) / 200, 1e-12);
  // The angle reads as a positive 45 degrees, although the out point lies on the -v side of the
  // chord.
  EXPECT_NEAR(r->angle, Degrees(45), 1e-12) << "the magnitude";
  // Near B, the retracted in point reads ratio 0 and angle 0.
  r = ReadCurveEnd(path, false, 1, 0.7);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->ratio, 0);
  EXPECT_EQ(r->angle, 0);
}

// Found by fuzzing: finite points so far apart that their distances
// overflow read out as NaN, which a read-out must never show or store.
TEST(ReadCurveEnd, DistancesThatOverflowReadNothing) {
  const std::vector<AIPathSegment> path = {SmoothAt({-1e308, 0}, {-1e308, 0}, {1e308, 1e308}),
                                           Plain(1e308, 0)};
  EXPECT_FALSE(ReadCurveEnd(path, false, 1, 0.3));
  EXPECT_FALSE(ReadDirectionPoint(path, false, 0, DirectionSide::kOut));
}

TEST(MakeSmooth, TurnsOppositeTheReferenceKeepingTheLength) {
  struct Case {
    const char* name;
    std::vector<AIPathSegment> path;
    bool closed;
    bool onCurve;
    int k;
    double t;
    DirectionSide side;
    int anchor;
    AIRealPoint in, out;
    int corner;
  };
  // In the first case, B.out points +v, so B.in keeps its length √500 from (80,10) and turns to
  // point -v. In the second, anchor 1's in is retracted, and anchor 0's out (0,40) lies below it,
  // so anchor 1's out keeps length 30 and turns up to (0,130). In the fourth, the retracted out is
  // first set to 30, a third of the 90-long chord, pointing away from anchor 0. The fifth case
  // only sets the corner flag to 1. In the sixth, anchor 0's out turns away from (0,50) to
  // (0,-30).
  const Case cases[] = {
      {"curve near B: B.in opposite B.out",
       {Plain(0, 0), {{100, 0}, {80, 10}, {100, 30}, 1}, Plain(200, 0)}, false, true, 1, 0.8,
       DirectionSide::kIn, 1, {100, 0 - std::hypot(20.0, 10.0)}, {100, 30}, 0},
      {"curve near A with retracted other side: the previous anchor's out point is the reference",
       {{{0, 0}, {0, 0}, {0, 40}, 1}, {{0, 100}, {0, 100}, {30, 100}, 1}, Plain(200, 100)}, false, true, 2, 0.1,
       DirectionSide::kOut, 1, {0, 100}, {0, 130}, 0},
      {"retracted on the curve with no outer neighbour: only a corner",
       {SmoothAt({0, 0}, {0, 0}, {0, 0}), Plain(200, 0)}, false, true, 1, 0.1, DirectionSide::kOut, 0,
       {0, 0}, {0, 0}, 0},
      {"retracted on the curve is pulled out to a third first",
       {Plain(0, 0), {{100, 0}, {100, 0}, {100, 0}, 1}, Plain(100, 90)}, false, true, 2, 0.2, DirectionSide::kOut, 1,
       {100, 0}, {130, 0}, 0},
      {"direction point on an open end: only a corner",
       {SmoothAt({0, 0}, {0, 0}, {30, 30}), Plain(100, 0)}, false, false, 0, 0, DirectionSide::kOut, 0, {0, 0},
       {30, 30}, 1},
      {"direction point of a closed path's anchor 0: the last anchor's out point",
       {{{0, 0}, {0, 0}, {30, 0}, 1}, Plain(100, 0), {{50, 50}, {50, 50}, {0, 50}, 1}}, true, false, 0, 0,
       DirectionSide::kOut, 0, {0, 0}, {0, -30}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::vector<AIPathSegment>> out =
        c.onCurve ? MakeSmoothOnCurve(c.path, c.closed, c.k, c.t) : MakeSmoothAtPoint(c.path, c.closed, c.k, c.side);
    // The case with no outer neighbour expects no result, so it is picked out by its name.
    if (std::string(c.name).starts_with("retracted on the curve with no")) {
      EXPECT_FALSE(out);
      continue;
    }
    ASSERT_TRUE(out);
    // Only the named anchor's points and flag are checked.
    const AIPathSegment& s = (*out)[static_cast<std::size_t>(c.anchor)];
    EXPECT_THAT(s.in, PointNear(c.in, 1e-9));
    EXPECT_THAT(s.out, PointNear(c.out, 1e-9));
    EXPECT_EQ(s.corner, c.corner);
  }
  const std::vector<AIPathSegment> path = {Plain(0, 0), Plain(100, 0)};
  // Anchor 0's out point is retracted, so there is nothing to turn.
  EXPECT_FALSE(MakeSmoothAtPoint(path, false, 0, DirectionSide::kOut)) << "a retracted point is not turned";
}

TEST(InsertAnchor, SplitsTheCurveWithoutChangingItsShape) {
  // A curve with out (30,90) and in (170,120), so the split is not of a straight segment.
  const std::vector<AIPathSegment> path = {{{0, 0}, {0, 0}, {30, 90}, 1}, {{200, 0}, {170, 120}, {200, 0}, 1}};
  for (double t : {0.1, 0.5, 0.73}) {
    SCOPED_TRACE(t);
    const std::optional<InsertedAnchor> r = InsertAnchor(path, false, 1, t, {0, 0});
    ASSERT_TRUE(r);
    ASSERT_EQ(r->segments.size(), 3u);
    EXPECT_EQ(r->index, 1);
    const auto& s = r->segments;
    // The new anchor lies on the old curve at t, is smooth and takes index 1.
    EXPECT_THAT(s[1].p, PointNear(Bezier(path[0], path[1], t), 1e-9));
    EXPECT_EQ(s[1].corner, 0);
    // Both halves trace the old curve.
    for (double u : {0.25, 0.5, 0.75}) {
      // The first half at u traces the old curve at u·t, and the second half at t + u(1-t), as a
      // split at t that keeps the shape requires.
      EXPECT_THAT(Bezier(s[0], s[1], u), PointNear(Bezier(path[0], path[1], u * t), 1e-9));
      EXPECT_THAT(Bezier(s[1], s[2], u), PointNear(Bezier(path[0], path[1], t + u * (1 - t)), 1e-9));
    }
  }
}

TEST(InsertAnchor, OnTheClosingCurveItIsAppendedAndAStraightSegmentTakesTheHitPoint) {
  // The hit point (0,150) is halfway up the closing side, which runs from (0,300) to (0,0).
  const std::optional<InsertedAnchor> r = InsertAnchor(Square(), true, 0, 0.5, {0, 150});
  ASSERT_TRUE(r);
  ASSERT_EQ(r->segments.size(), 5u);
  // On the closing curve, the new anchor goes after the last anchor, at index 4, and anchor 0
  // stays first.
  EXPECT_EQ(r->index, 4);
  EXPECT_THAT(r->segments[4].p, PointEq(AIRealPoint{0, 150}));
  // On a straight segment the new anchor takes the hit point itself, with its in point retracted.
  EXPECT_THAT(r->segments[4].in, PointEq(AIRealPoint{0, 150}));
  EXPECT_THAT(r->segments[0].p, PointEq(AIRealPoint{0, 0}));
}

TEST(DeleteAnchor, RemovesOneAnchorAndEmptiesAOneAnchorPath) {
  std::optional<std::vector<AIPathSegment>> out = DeleteAnchor(Square(), 2);
  ASSERT_TRUE(out);
  ASSERT_EQ(out->size(), 3u);
  // Removing index 2 shifts (0,300) down to index 2.
  EXPECT_THAT((*out)[2].p, PointEq(AIRealPoint{0, 300}));
  out = DeleteAnchor(std::vector<AIPathSegment>{Plain(1, 1)}, 0);
  ASSERT_TRUE(out);
  EXPECT_TRUE(out->empty()) << "the caller disposes of the path";
  // Index 4 of the four-anchor square is out of range.
  EXPECT_FALSE(DeleteAnchor(Square(), 4));
}

TEST(FitArc, AQuarterTurnGetsTheTablesQuarterArcHandles) {
  // Tangents: along +x at (0,0), along +y at (100,100): a quarter circle of
  // radius 100 centred at (0,100).
  AIPathSegment s = {{0, 0}, {0, 0}, {10, 0}, 1};
  // s.out points +x from (0,0), and e.in lies below e, so e's tangent runs +v into it.
  AIPathSegment e = {{100, 100}, {100, 90}, {100, 100}, 1};
  // FitArc rewrites s.out and e.in in place.
  FitArc(s, e);
  // The quarter-turn handle length is the table's factor for π/2, times the radius of 100, times
  // kArcTableScale, laid along each tangent.
  const double len = ArcTableFactor(kPi / 2) * 100 * kArcTableScale;
  EXPECT_THAT(s.out, PointNear(AIRealPoint{len, 0}, 1e-9));
  EXPECT_THAT(e.in, PointNear(AIRealPoint{100, 100 - len}, 1e-9));
}

TEST(FitArc, ParallelTangentsGiveAHalfCircleAndANearlyStraightArcIsLeftAlone) {
  // Both tangents point +v, parallel to each other, with the anchors 100 apart.
  AIPathSegment s = {{0, 0}, {0, 0}, {0, 10}, 1};
  AIPathSegment e = {{100, 0}, {100, 10}, {100, 0}, 1};
  FitArc(s, e);
  // The half circle's handles are the anchor distance of 100 times kHalfCircleHandleFactor, both
  // toward +v.
  const double len = 100 * kHalfCircleHandleFactor;
  EXPECT_THAT(s.out, PointNear(AIRealPoint{0, len}, 1e-9));
  EXPECT_THAT(e.in, PointNear(AIRealPoint{100, len}, 1e-9));

  // Vertical tangents 0.0015 rad apart: the normals still meet, the arc is
  // under 0.1 degree.
  AIPathSegment a = {{0, 0}, {0, 0}, {0, 10}, 1};
  // b's in point is 0.015 off vertical over a length of 10, giving tangents 0.0015 rad apart.
  AIPathSegment b = {{0, 100}, {0.015, 90}, {0, 100}, 1};
  const AIPathSegment a0 = a, b0 = b;
  FitArc(a, b);
  // So slight an arc leaves both points exactly as they were.
  EXPECT_THAT(a.out, PointEq(a0.out));
  EXPECT_THAT(b.in, PointEq(b0.in));
}

TEST(ArcAnchorDrag, AClosedTwoAnchorPathBecomesAFullCircleOnTheDiameter) {
  // Two smooth anchors on a closed path. Anchor 1 is dragged from (100,0) to (200,0), so the
  // diameter runs from (0,0) to (200,0).
  const std::vector<AIPathSegment> path = {SmoothAt({0, 0}, {0, -10}, {0, 10}), SmoothAt({100, 0}, {100, 10}, {100, -10})};
  const std::optional<std::vector<AIPathSegment>> out = ArcAnchorDrag(path, true, 1, {200, 0}, false);
  ASSERT_TRUE(out);
  const auto& s = *out;
  EXPECT_THAT(s[1].p, PointEq(AIRealPoint{200, 0}));
  const AIRealPoint centre{100, 0};
  // Each half's middle lies on the circle of radius 100 and the two halves
  // bulge to opposite sides.
  const AIRealPoint mid1 = Bezier(s[0], s[1], 0.5), mid2 = Bezier(s[1], s[0], 0.5);
  EXPECT_NEAR(Distance(mid1, centre), 100, 1e-3);
  EXPECT_NEAR(Distance(mid2, centre), 100, 1e-3);
  // Opposite signs of v put the two halves on opposite sides of the diameter.
  EXPECT_LT(mid1.v * mid2.v, 0);
  EXPECT_EQ(s[0].corner, 0);
  EXPECT_EQ(s[1].corner, 0);
}

TEST(ArcAnchorDrag, TwoCornersOrAnOpenPathMakeAStraightSegment) {
  const std::vector<AIPathSegment> path = {Plain(0, 0), Plain(100, 0)};
  for (bool closed : {false, true}) {
    SCOPED_TRACE(closed);
    // Corners at both ends make the curve straight, whether the path is open or closed, with the
    // dragged anchor's points retracted onto its new place.
    const std::optional<std::vector<AIPathSegment>> out = ArcAnchorDrag(path, closed, 1, {150, 50}, false);
    ASSERT_TRUE(out);
    EXPECT_THAT((*out)[1].out, PointEq(AIRealPoint{150, 50}));
    EXPECT_THAT((*out)[1].in, PointEq(AIRealPoint{150, 50}));
  }
  // (0,0.0001) is all but on anchor 0, leaving no diameter.
  EXPECT_FALSE(ArcAnchorDrag(path, true, 1, {0, 0.0001}, false)) << "onto the other anchor";
}

// Centre of the circle through three points.
AIRealPoint Circumcentre(AIRealPoint a, AIRealPoint b, AIRealPoint c) {
  // d is four times the triangle's signed area. It is zero for collinear points, so the formula
  // needs three points that turn.
  const double d = 2 * (a.h * (b.v - c.v) + b.h * (c.v - a.v) + c.h * (a.v - b.v));
  const double a2 = a.h * a.h + a.v * a.v, b2 = b.h * b.h + b.v * b.v, c2 = c.h * c.h + c.v * c.v;
  return {(a2 * (b.v - c.v) + b2 * (c.v - a.v) + c2 * (a.v - b.v)) / d,
          (a2 * (c.h - b.h) + b2 * (a.h - c.h) + c2 * (b.h - a.h)) / d};
}

TEST(ArcAnchorDrag, ASmoothAnchorBetweenSmoothNeighboursTakesTheCircleThroughAllThree) {
  // Five smooth anchors on a closed path; anchor 2 is dragged.
  std::vector<AIPathSegment> path;
  const AIRealPoint anchors[] = {{0, 0}, {100, -20}, {200, 0}, {200, 150}, {0, 150}};
  // Each anchor is smooth, with direction points (-10,5) and (10,-5) off it.
  for (const AIRealPoint& p : anchors) path.push_back(SmoothAt(p, p + AIRealPoint{-10, 5}, p + AIRealPoint{10, -5}));
  const AIRealPoint to{210, 40};
  const std::optional<std::vector<AIPathSegment>> out = ArcAnchorDrag(path, true, 2, to, false);
  ASSERT_TRUE(out);
  const AIPathSegment& x = (*out)[2];
  EXPECT_EQ(x.corner, 0);
  // The circle through the dragged anchor and its two neighbours, with the neighbours read from
  // the output.
  const AIRealPoint centre = Circumcentre((*out)[1].p, to, (*out)[3].p);
  const AIRealPoint radius = to - centre;
  // Both direction lines lie on the tangent, on opposite sides.
  for (const AIRealPoint& handle : {x.in, x.out}) {
    const AIRealPoint d = handle - to;
    // The cosine between each direction line and the radius must be zero, which means the line is
    // tangent.
    EXPECT_NEAR((d.h * radius.h + d.v * radius.v) / (std::hypot(d.h, d.v) * std::hypot(radius.h, radius.v)), 0, 1e-9);
  }
  const AIRealPoint din = x.in - to, dout = x.out - to;
  // A negative dot product puts in and out on opposite sides of the anchor.
  EXPECT_LT(din.h * dout.h + din.v * dout.v, 0);
}

TEST(ArcAnchorDrag, TheEndOfAnOpenPathNextToACornerMakesThatCurveStraight) {
  const std::vector<AIPathSegment> path = {Plain(0, 0), Plain(100, 0), Plain(200, 50)};
  // The open path's end, anchor 2, is dragged, and its neighbour, anchor 1, is a corner.
  const std::optional<std::vector<AIPathSegment>> out = ArcAnchorDrag(path, false, 2, {220, 80}, false);
  ASSERT_TRUE(out);
  EXPECT_THAT((*out)[2].in, PointEq(AIRealPoint{220, 80}));
  EXPECT_THAT((*out)[1].out, PointEq(AIRealPoint{100, 0}));
}

TEST(ArcAnchorDrag, ShiftTogglesTheAnchorsStatusInPlace) {
  // Corner anchor 1 between corner neighbours: toggled smooth, it takes the
  // circle through its neighbours.
  const std::vector<AIPathSegment> path = {Plain(0, 0), Plain(100, 100), Plain(200, 0)};
  // With the last argument true the anchor's status is toggled, and the drag target is the
  // anchor's own place.
  std::optional<std::vector<AIPathSegment>> out = ArcAnchorDrag(path, false, 1, {100, 100}, true);
  ASSERT_TRUE(out);
  EXPECT_EQ((*out)[1].corner, 0);
  // The circle through (0,0), (100,100) and (200,0) has its centre at (100,0), so its tangent at
  // the top lies at v 100.
  EXPECT_NEAR((*out)[1].in.v, 100, 1e-9) << "the tangent at the top of the circle is level";
  EXPECT_NEAR((*out)[1].out.v, 100, 1e-9);
  // Without the toggle, the corner stays a corner.
  out = ArcAnchorDrag(path, false, 1, {100, 100}, false);
  ASSERT_TRUE(out);
  EXPECT_EQ((*out)[1].corner, 1);
  EXPECT_THAT((*out)[1].in, PointEq(AIRealPoint{100, 100})) << "corner between corners stays straight";
}

TEST(DirectionLine, TargetsAndEdits) {
  // An anchor hit has no target; a closed path's closing curve near its
  // start edits the last anchor's out point, near its end anchor 0's in
  // point.
  EXPECT_FALSE(DirectionTargetOf(4, true, kHitAnchor, 2, 0));
  std::optional<DirectionTarget> t = DirectionTargetOf(4, true, kHitSegment, 0, 0.2);
  ASSERT_TRUE(t);
  // Curve 0 of the closed four-anchor path runs from anchor 3 to anchor 0, and t 0.2 is near
  // anchor 3.
  EXPECT_EQ(t->anchor, 3);
  EXPECT_EQ(t->side, DirectionSide::kOut);
  t = DirectionTargetOf(4, true, kHitSegment, 0, 0.8);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->anchor, 0);
  EXPECT_EQ(t->side, DirectionSide::kIn);

  struct Case {
    const char* name;
    int fixLength, fixDirection;
    AIPathSegment segment;
    std::optional<AIRealPoint> out;
  };
  // The record asks for length 30 and direction 90 degrees, +v. With both held, the out point goes
  // 30 up from (10,10). Direction alone keeps the existing length of 10. A retracted point has no
  // length to keep, so direction alone leaves it retracted, while length alone lays 30 toward +h,
  // at angle 0.
  const Case cases[] = {
      {"both fixed", 1, 1, SmoothAt({10, 10}, {0, 10}, {20, 10}), AIRealPoint{10, 40}},
      {"direction only keeps the length", 1 - 1, 1, SmoothAt({10, 10}, {0, 10}, {20, 10}), AIRealPoint{10, 20}},
      {"direction only on a retracted point stays retracted", 0, 1, Plain(10, 10), AIRealPoint{10, 10}},
      {"length only on a retracted point points right", 1, 0, Plain(10, 10), AIRealPoint{40, 10}},
      {"neither changes nothing", 0, 0, Plain(10, 10), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixDirLineParams record;
    record.fixLength = c.fixLength;
    record.fixDirection = c.fixDirection;
    record.length = 30;
    record.direction = Degrees(90);
    const std::vector<AIPathSegment> path = {c.segment, Plain(100, 100)};
    // Edits anchor 0's out point.
    const std::optional<std::vector<AIPathSegment>> out =
        ApplyDirectionLine(path, {0, DirectionSide::kOut}, record);
    ASSERT_EQ(out.has_value(), c.out.has_value());
    if (!out) continue;
    EXPECT_THAT((*out)[0].out, PointNear(*c.out, 1e-9));
    // Every edit makes the anchor a corner.
    EXPECT_EQ((*out)[0].corner, 1);
  }
}

TEST(SegmentEdits, InputThatIsNotFiniteChangesNothing) {
  // Each non-finite value is tried as a path coordinate, a drag point, a parameter, a held ratio
  // and a record length.
  for (double bad : {kNaN, kInf, -kInf}) {
    SCOPED_TRACE(bad);
    const std::vector<AIPathSegment> badPath = {Plain(bad, 0), Plain(100, 0), Plain(200, 100)};
    const std::vector<AIPathSegment> path = {Plain(0, 0), Plain(100, 0), Plain(200, 100)};
    EXPECT_FALSE(BendCurve(badPath, false, 1, 0.5, {{50, 0}, {50, 10}}));
    EXPECT_FALSE(BendCurve(path, false, 1, 0.5, {{50, 0}, {bad, 10}}));
    EXPECT_FALSE(BendCurve(path, false, 1, bad, {{50, 0}, {50, 10}}));
    EXPECT_FALSE(MoveAnchor(path, 1, {bad, 0}));
    EXPECT_FALSE(DragDirectionPoint(path, 1, DirectionSide::kOut, {0, bad}, false));
    EXPECT_FALSE(SymmetricCurveDrag(path, false, 1, 0.5, {{50, 0}, {bad, 10}}, BothFixed()));
    EXPECT_FALSE(SymmetricCurveDrag(path, false, 1, 0.5, {{50, 0}, {50, 10}}, {true, bad, true, 1}));
    EXPECT_FALSE(SymmetricPointDrag(badPath, false, 1, DirectionSide::kOut, {0, 1}, BothFixed()));
    EXPECT_FALSE(InsertAnchor(path, false, 1, bad, {50, 0}));
    EXPECT_FALSE(ArcAnchorDrag(path, false, 1, {bad, 0}, false));
    EXPECT_FALSE(ArcAnchorDrag(badPath, false, 1, {100, 50}, false));
    FixDirLineParams record;
    // Only the length is set here.
    record.length = bad;
    EXPECT_FALSE(ApplyDirectionLine(path, {1, DirectionSide::kOut}, record));
  }
  // Coordinates so large that the arithmetic overflows give no result
  // rather than infinite points.
  const std::vector<AIPathSegment> huge = {Plain(-1e308, 0), Plain(1e308, 0)};
  EXPECT_FALSE(SymmetricCurveDrag(huge, false, 1, 0.5, {{0, 0}, {0, 10}}, SymmetricSettings{}));
  // Where the arithmetic stays in range the answer is a finite path.
  const std::vector<AIPathSegment> hugeTriangle = {Plain(-1e308, 0), Plain(0, 1), Plain(1e308, 0)};
  // The drag may be refused, so only a result that comes back is checked for finite points.
  if (const auto out = ArcAnchorDrag(hugeTriangle, true, 1, {0, 1e308}, false)) {
    for (const AIPathSegment& s : *out) {
      EXPECT_TRUE(std::isfinite(s.p.h) && std::isfinite(s.p.v) && std::isfinite(s.in.h) && std::isfinite(s.in.v) &&
                  std::isfinite(s.out.h) && std::isfinite(s.out.v));
    }
  }
}

TEST(LineDisplayMarks, WhichLinesShowAfterAGesture) {
  using M = AnchorMark;
  constexpr M kN = M::kNone;
  struct Case {
    const char* name;
    int n;
    bool closed;
    std::int32_t part;
    int k;
    int display;
    std::vector<AnchorMark> marks;
  };
  // Display 0 marks every anchor kPoint, and display 2 marks every anchor kInAndOut. Display 1
  // marks only what the gesture edited: both lines of a hit anchor, or of the anchor owning a hit
  // in or out point, and for a hit curve the start's out and the end's in. Curve 0 of a closed
  // path puts kOut on the last anchor and kIn on the first. The unknown display 7 acts like 1, and
  // an index that names no curve or anchor marks nothing.
  const Case cases[] = {
      {"none: every anchor a point", 4, true, kHitSegment, 1, 0, {M::kPoint, M::kPoint, M::kPoint, M::kPoint}},
      {"all: every anchor with both lines", 3, false, kHitAnchor, 0, 2, {M::kInAndOut, M::kInAndOut, M::kInAndOut}},
      {"edited anchor", 4, true, kHitAnchor, 2, 1, {kN, kN, M::kInAndOut, kN}},
      {"edited in point shows both lines of its anchor", 3, false, kHitIn, 1, 1, {kN, M::kInAndOut, kN}},
      {"edited curve: start out, end in", 4, false, kHitSegment, 2, 1, {kN, M::kOut, M::kIn, kN}},
      {"closing curve: last anchor out, first in", 4, true, kHitSegment, 0, 1, {M::kIn, kN, kN, M::kOut}},
      {"curve 0 of an open path names no curve", 3, false, kHitSegment, 0, 1, {kN, kN, kN}},
      {"index past the end (anchor deleted) marks nothing", 3, true, kHitAnchor, 3, 1, {kN, kN, kN}},
      {"an unknown setting shows the edited", 2, false, kHitOut, 0, 7, {M::kInAndOut, kN}},
      {"no anchors", 0, false, kHitAnchor, 0, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Compares the whole vector, one mark per anchor.
    EXPECT_EQ(LineDisplayMarks(c.n, c.closed, c.part, c.k, c.display), c.marks);
  }
}

}  // namespace
}  // namespace qm

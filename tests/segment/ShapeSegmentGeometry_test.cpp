/*
 * Tests the segment-reshaping helpers by building small paths of AIPathSegment values (anchor p,
 * in point, out point, corner flag) and comparing the results with points worked out by hand. The
 * half-ellipse table chains three calls. CurveOfHit turns a hit index into the curve's two end
 * anchors. HalfEllipseHeight turns the mode, drag, Shift and path area into a signed height.
 * HalfEllipse then inserts the apex anchor. An empty optional from any helper means the path is
 * left unchanged, and many cases check exactly that refusal.
 */
#include "tools/segment/ShapeSegmentGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "geometry/Geometry.h"
#include "geometry/GeometryMatchers.h"

namespace qm {
namespace {

using test::PointEq;
using test::PointNear;

// Used to check that a non-finite pointer or drag is refused rather than producing a shape.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTol = 1e-9;
// Handle-length ratio for a quarter circle; the tests multiply it by a radius or half chord, e.g.
// h = kK * 100 for a circle of radius 100.
constexpr double kK = kKappa;

// Both direction points sit on the anchor (retracted) and the corner flag is 1, so the segment is
// a plain corner.
AIPathSegment Plain(double x, double y) { return {{x, y}, {x, y}, {x, y}, 1}; }

// Evaluates the cubic from a.p through a.out and b.in to b.p in Bernstein form; at t = 0.5 the
// four weights are 1/8, 3/8, 3/8, 1/8.
AIRealPoint Bezier(const AIPathSegment& a, const AIPathSegment& b, double t) {
  const double s = 1 - t;
  return a.p * (s * s * s) + a.out * (3 * s * s * t) + b.in * (3 * s * t * t) + b.p * (t * t * t);
}

// A closed square running counter-clockwise (negative area), anchors
// (0,0), (300,0), (300,300), (0,300); its bottom edge is curve 1.
std::vector<AIPathSegment> Square() { return {Plain(0, 0), Plain(300, 0), Plain(300, 300), Plain(0, 300)}; }
// The same square running clockwise (positive area): (0,0), (0,300),
// (300,300), (300,0); its bottom edge is the closing curve 0, from (300,0)
// to (0,0).
std::vector<AIPathSegment> ClockwiseSquare() { return {Plain(0, 0), Plain(0, 300), Plain(300, 300), Plain(300, 0)}; }

TEST(SignedPathArea, ClockwiseIsPositiveAndOpenPathsCloseByAChord) {
  // 300 × 300 gives magnitude 90000; only the anchor order decides the sign.
  EXPECT_NEAR(SignedPathArea(Square()), -90000, 1e-6);
  EXPECT_NEAR(SignedPathArea(ClockwiseSquare()), 90000, 1e-6);
  // The open L closes with the chord from (0,300) back to (0,0).
  const std::vector<AIPathSegment> open = {Plain(0, 0), Plain(300, 0), Plain(300, 300), Plain(0, 300)};
  // Same anchors as Square() but treated as open, yet the area matches, which shows the open path
  // is closed by a chord.
  EXPECT_NEAR(SignedPathArea(open), -90000, 1e-6);
  // A full circle of four quarter arcs: pi r^2 up to the cubic's error.
  const double r = 100, h = kK * r;
  // Each quarter arc's handles are h long and tangent to the circle; the area is compared with a
  // 0.1 % tolerance because the cubic only approximates the arc.
  const std::vector<AIPathSegment> circle = {{{r, 0}, {r, -h}, {r, h}, 0},
                                             {{0, r}, {h, r}, {-h, r}, 0},
                                             {{-r, 0}, {-r, h}, {-r, -h}, 0},
                                             {{0, -r}, {-h, -r}, {h, -r}, 0}};
  EXPECT_NEAR(SignedPathArea(circle), -kPi * r * r, kPi * r * r * 1e-3);
  // A single anchor encloses nothing, so the area is exactly zero.
  EXPECT_EQ(SignedPathArea(std::vector<AIPathSegment>{Plain(5, 5)}), 0);
}

// Sets only the three fields the height code reads; fixedHeight is a fraction of the half chord,
// so 1.0 on the 300-long chord puts the apex 150 from it.
EllipseSegParams Params(HeightMode mode, double snapUnit = 0.2, double fixedHeight = 1.0) {
  EllipseSegParams p;
  p.heightMode = static_cast<std::int16_t>(mode);
  p.snapUnit = snapUnit;
  p.fixedHeight = fixedHeight;
  return p;
}

// In each case, k is the hit curve, apex is the expected new anchor or nullopt for "no change",
// and index is where the anchor must land.
TEST(HalfEllipse, TheApexStandsWhereTheModeAndTheSideSay) {
  struct Case {
    const char* name;
    std::vector<AIPathSegment> path;
    int k;
    EllipseSegParams params;
    SegmentDrag drag;
    bool shift;
    std::optional<AIRealPoint> apex;
    int index;
  };
  // Start and end of the drag coincide at the chord's middle, so free mode sees zero height.
  const SegmentDrag still{{150, 0}, {150, 0}};
  // Snap steps are snapUnit × half chord = 0.2 × 150 = 30; a drag of 75 is 2.5 steps, truncated to
  // 2 (60), and −89 is −2.97 steps, truncated to −2 (−60). For ClockwiseSquare the hit is the
  // closing curve, so the apex is appended at index 4.
  const Case cases[] = {
      // Both squares bulge outward (down) with a fixed height: n points
      // into the counter-clockwise square and out of the clockwise one.
      {"fixed 100 %, negative area: away from n", Square(), 1, Params(HeightMode::kFixed), still, false,
       AIRealPoint{150, -150}, 1},
      {"fixed 100 %, negative area, Shift: toward n", Square(), 1, Params(HeightMode::kFixed), still, true,
       AIRealPoint{150, 150}, 1},
      {"fixed 100 %, positive area: toward n, after the last anchor", ClockwiseSquare(), 0,
       Params(HeightMode::kFixed), still, false, AIRealPoint{150, -150}, 4},
      {"fixed 100 %, positive area, Shift", ClockwiseSquare(), 0, Params(HeightMode::kFixed), still, true,
       AIRealPoint{150, 150}, 4},
      {"fixed -50 %", Square(), 1, Params(HeightMode::kFixed, 0.2, -0.5), still, false, AIRealPoint{150, 75}, 1},
      {"free drag follows the drag along n", Square(), 1, Params(HeightMode::kFree), {{150, 0}, {170, 75}}, false,
       AIRealPoint{150, 75}, 1},
      {"free drag without a move is the chord with a middle anchor", Square(), 1, Params(HeightMode::kFree), still,
       false, AIRealPoint{150, 0}, 1},
      {"free drag ignores Shift", Square(), 1, Params(HeightMode::kFree), {{150, 0}, {150, -30}}, true,
       AIRealPoint{150, -30}, 1},
      {"snap cuts to whole steps toward zero", Square(), 1, Params(HeightMode::kSnap, 0.2), {{150, 0}, {150, 75}},
       false, AIRealPoint{150, 60}, 1},
      {"snap below the chord", Square(), 1, Params(HeightMode::kSnap, 0.2), {{150, 0}, {150, -89}}, false,
       AIRealPoint{150, -60}, 1},
      {"snap step of 0 changes nothing", Square(), 1, Params(HeightMode::kSnap, 0.0), {{150, 0}, {150, 75}}, false,
       std::nullopt, 0},
      {"zero-length chord changes nothing", {Plain(0, 0), Plain(0, 0), Plain(0, 300)}, 1, Params(HeightMode::kFixed),
       still, false, std::nullopt, 0},
      {"a mode outside the three changes nothing", Square(), 1, Params(static_cast<HeightMode>(7)), still, false,
       std::nullopt, 0},
      {"index 0 of an open path is no curve", {Plain(0, 0), Plain(300, 0)}, 0, Params(HeightMode::kFixed), still,
       false, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.path.size());
    // Every four-anchor case is one of the squares, so size alone tells whether the path is
    // closed.
    const bool closed = n == 4;
    // For index 0 of an open path there is no curve, so this yields nothing and the case expects
    // no output.
    const std::optional<CurveEnds> curve = CurveOfHit(n, closed, c.k);
    std::optional<InsertedAnchor> out;
    if (curve) {
      const std::optional<double> height = HalfEllipseHeight(c.path[curve->a].p, c.path[curve->b].p, c.params,
                                                             c.drag, c.shift, SignedPathArea(c.path));
      // HalfEllipse runs only when a height came back; a refused height also means no change.
      if (height) out = HalfEllipse(c.path, closed, c.k, *height);
    }
    ASSERT_EQ(out.has_value(), c.apex.has_value());
    if (!out) continue;
    // Exactly one anchor is inserted.
    ASSERT_EQ(out->segments.size(), c.path.size() + 1);
    EXPECT_EQ(out->index, c.index);
    const AIPathSegment& apex = out->segments[out->index];
    EXPECT_THAT(apex.p, PointNear(*c.apex, kTol));
    EXPECT_FALSE(apex.corner);
    // The apex's direction points run parallel to the chord, kappa half
    // chords long.
    EXPECT_NEAR(apex.in.v, apex.p.v, kTol);
    // The handle length is kK × half chord, i.e. kK × 150.
    EXPECT_NEAR(std::fabs(apex.out.h - apex.p.h), kK * 150, kTol);
  }
}

TEST(HalfEllipse, FixedFullHeightIsAHalfCircleWithCornersAtTheChord) {
  // A height of −1.0 in half-chord units gives a full half circle of radius 150 below the chord.
  const std::optional<InsertedAnchor> out = HalfEllipse(Square(), true, 1, -1.0);
  ASSERT_TRUE(out);
  const std::vector<AIPathSegment>& s = out->segments;
  EXPECT_TRUE(s[0].corner);
  EXPECT_TRUE(s[2].corner);
  // The chord's ends become corners whose handles point straight down, perpendicular to the chord.
  EXPECT_THAT(s[0].out, PointNear(AIRealPoint{0, -kK * 150}, kTol));
  EXPECT_THAT(s[2].in, PointNear(AIRealPoint{300, -kK * 150}, kTol));
  // Every point of both halves lies on the circle about the chord's middle
  // (the cubic's own error is below 0.03 %).
  for (int half = 0; half < 2; ++half) {
    // A step of 0.125 is exact in binary, so t reaches 1.0 and each half is sampled at 9 points
    // including both ends.
    for (double t = 0; t <= 1.0; t += 0.125) {
      const AIRealPoint p = Bezier(s[half], s[half + 1], t);
      EXPECT_NEAR(Distance(p, {150, 0}), 150, 150 * 3e-4) << "half " << half << " t " << t;
      // No sample rises above the chord, so the bulge stays on one side.
      EXPECT_LE(p.v, kTol);
    }
  }
  // The rest of the path is untouched.
  EXPECT_THAT(s[3].p, PointEq(AIRealPoint{300, 300}));
  EXPECT_THAT(s[4].p, PointEq(AIRealPoint{0, 300}));
}

TEST(HalfEllipse, AFullPathCannotTakeAnotherAnchor) {
  std::vector<AIPathSegment> full;
  // Alternating heights keep every chord nonzero, so only the anchor count can cause the refusal.
  for (int i = 0; i < kMaxAnchors; ++i) full.push_back(Plain(i, (i % 2) * 10.0));
  // At kMaxAnchors there is no room for the apex; one anchor fewer succeeds.
  EXPECT_FALSE(HalfEllipse(full, false, 1, 1.0));
  full.pop_back();
  EXPECT_TRUE(HalfEllipse(full, false, 1, 1.0));
}

TEST(HalfEllipse, SnapCountIsHeldTo16Bits) {
  // 1e9 steps would wrap in a 16-bit count; it stays at the largest.
  const std::optional<double> height =
      HalfEllipseHeight({0, 0}, {300, 0}, Params(HeightMode::kSnap, 0.001), {{0, 0}, {0, 1e9}}, false, 1);
  ASSERT_TRUE(height);
  EXPECT_NEAR(*height, 32767 * 0.001, 1e-9);
  // A NaN drag in free mode gives no height at all.
  EXPECT_FALSE(HalfEllipseHeight({0, 0}, {300, 0}, Params(HeightMode::kFree), {{0, 0}, {0, kNaN}}, false, 1));
}

// An open run P (0,0) -> R (100,0) -> S (200,100) -> T (200,200) of
// corners: R's tangent is horizontal (from P), S's vertical (from T); they
// meet at I = (200,0).
std::vector<AIPathSegment> Bend() { return {Plain(0, 0), Plain(100, 0), Plain(200, 100), Plain(200, 200)}; }

TEST(SmoothOvalize, TheQuarterEllipseFitsTheCornerOfTheTangents) {
  struct Case {
    const char* name;
    std::vector<AIPathSegment> path;
    bool closed;
    int k;
    bool shift;
    std::optional<std::pair<AIRealPoint, AIRealPoint>> points;  // R.out, S.in
    bool rCorner;
    bool sCorner;
    int r;
    int s;
  };
  std::vector<AIPathSegment> withHandles = Bend();
  // This in point lies on R's tangent line and is not retracted, so R is expected to stay smooth
  // rather than become a corner.
  withHandles[1].in = {50, 0};      // R's own tangent, not retracted: R stays smooth
  withHandles[2].out = {200, 160};  // S's own tangent
  const Case cases[] = {
      {"inscribed in the corner at I", Bend(), false, 2, false,
       std::pair{AIRealPoint{100 + kK * 100, 0}, AIRealPoint{200, 100 - kK * 100}}, true, true, 1, 2},
      {"Shift: centred at I", Bend(), false, 2, true,
       std::pair{AIRealPoint{100, kK * 100}, AIRealPoint{200 - kK * 100, 100}}, true, true, 1, 2},
      {"own direction points keep the anchors smooth", withHandles, false, 2, false,
       std::pair{AIRealPoint{100 + kK * 100, 0}, AIRealPoint{200, 100 - kK * 100}}, false, false, 1, 2},
      {"the closing curve wraps to its neighbours", Bend(), true, 0, false,
       std::pair{AIRealPoint{200, 200 - kK * 200}, AIRealPoint{kK * 200, 0}}, true, true, 3, 0},
      {"first curve of an open path", Bend(), false, 1, false, std::nullopt, false, false, 0, 0},
      {"last curve of an open path", Bend(), false, 3, false, std::nullopt, false, false, 0, 0},
      {"three anchors", {Plain(0, 0), Plain(100, 0), Plain(200, 100)}, true, 1, false, std::nullopt, false, false, 0,
       0},
      {"parallel tangents", {Plain(0, 0), Plain(100, 0), Plain(200, 100), Plain(300, 100)}, false, 2, false,
       std::nullopt, false, false, 0, 0},
      {"both tangents vertical", Square(), true, 1, false, std::nullopt, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The nullopt cases have no neighbour on one side, or tangents that never meet (parallel, or
    // both vertical on the square's bottom edge).
    const std::optional<std::vector<AIPathSegment>> out = SmoothOvalize(c.path, c.closed, c.k, c.shift);
    ASSERT_EQ(out.has_value(), c.points.has_value());
    if (!out) continue;
    EXPECT_THAT((*out)[c.r].out, PointNear(c.points->first, 1e-9));
    EXPECT_THAT((*out)[c.s].in, PointNear(c.points->second, 1e-9));
    // corner is an integer flag, so it is compared as nonzero.
    EXPECT_EQ((*out)[c.r].corner != 0, c.rCorner);
    EXPECT_EQ((*out)[c.s].corner != 0, c.sCorner);
    // Only the curve's own direction points change.
    for (std::size_t i = 0; i < c.path.size(); ++i) {
      EXPECT_THAT((*out)[i].p, PointEq(c.path[i].p));
      if (static_cast<int>(i) != c.s) {
        EXPECT_THAT((*out)[i].in, PointEq(c.path[i].in));
      }
      if (static_cast<int>(i) != c.r) {
        EXPECT_THAT((*out)[i].out, PointEq(c.path[i].out));
      }
    }
  }
}

TEST(EdgeOvalize, BetweenParallelTangentsTheEllipseMeetsOneEndSquare) {
  // R (0,0) with the tangent x = 0 from P, S (100,100) with x = 100 from
  // T: the foot of S's normal on R's line is F = (0,100).
  const std::vector<AIPathSegment> up = {Plain(0, -100), Plain(0, 0), Plain(100, 100), Plain(100, 200)};
  // P above R: the neighbour runs on past F, so the centred form is found.
  const std::vector<AIPathSegment> past = {Plain(0, 300), Plain(0, 0), Plain(100, 100), Plain(100, 200)};
  struct Case {
    const char* name;
    std::vector<AIPathSegment> path;
    bool shift;
    std::optional<std::pair<AIRealPoint, AIRealPoint>> points;  // R.out, S.in
    bool corners;
  };
  // Inscribed: R's handle runs up its own tangent toward F, and S's handle runs horizontally, so
  // the ellipse meets S's tangent square.
  const std::pair inscribed{AIRealPoint{0, kK * 100}, AIRealPoint{100 - kK * 100, 100}};
  const std::pair centred{AIRealPoint{kK * 100, 0}, AIRealPoint{100, 100 - kK * 100}};
  // For the slanted case, the foot of S = (100,0) on the line y = x is (50,50); kK × RF moves
  // R.out by 50kK in each coordinate, and S.in moves the same way toward F.
  const Case cases[] = {
      {"inscribed", up, false, inscribed, true},
      {"Shift: centred", up, true, centred, true},
      {"reference beyond the foot: centred", past, false, centred, true},
      {"reference beyond the foot, Shift: inscribed", past, true, inscribed, true},
      {"slanted parallel tangents",
       {Plain(-100, -100), Plain(0, 0), Plain(100, 0), Plain(200, 100)}, false,
       std::pair{AIRealPoint{50 * kK, 50 * kK}, AIRealPoint{100 - 50 * kK, 50 * kK}}, true},
      {"tangents not parallel", {Plain(0, -100), Plain(0, 0), Plain(100, 100), Plain(200, 200)}, false, std::nullopt,
       false},
      {"one vertical, one not", {Plain(0, -100), Plain(0, 0), Plain(100, 100), Plain(101, 200)}, false, std::nullopt,
       false},
      {"foot within 1 pt of R", {Plain(0, -100), Plain(0, 0), Plain(100, 0.5), Plain(100, 200)}, false, std::nullopt,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every path here is open with the curve between anchors 1 and 2, so R is index 1 and S is
    // index 2.
    const std::optional<std::vector<AIPathSegment>> out = EdgeOvalize(c.path, false, 2, c.shift);
    ASSERT_EQ(out.has_value(), c.points.has_value());
    if (!out) continue;
    EXPECT_THAT((*out)[1].out, PointNear(c.points->first, 1e-9));
    EXPECT_THAT((*out)[2].in, PointNear(c.points->second, 1e-9));
    EXPECT_EQ((*out)[1].corner != 0, c.corners);
    EXPECT_EQ((*out)[2].corner != 0, c.corners);
  }
}

TEST(Linearize, TheCurveBecomesAStraightLineThroughThePointer) {
  // A (0,0) with an in point, B (100,50) with an out point, the curve bent.
  const std::vector<AIPathSegment> path = {{{0, 0}, {-10, 5}, {30, 40}, 0}, {{100, 50}, {70, 60}, {110, 60}, 0}};
  struct Case {
    const char* name;
    std::vector<AIPathSegment> path;
    LineAxis axis;
    AIRealPoint pointer;
    std::optional<std::array<AIPathSegment, 2>> out;
  };
  // Horizontal at y = 20: A rises by 20, so its in point goes from (−10,5) to (−10,25); B drops by
  // 30, so its out point goes from (110,60) to (110,30). The in and out points facing the line are
  // retracted onto the anchors, and both anchors become corners.
  const Case cases[] = {
      {"horizontal at the pointer's y", path, LineAxis::kHorizontal, {40, 20},
       std::array{AIPathSegment{{0, 20}, {-10, 25}, {0, 20}, 1}, AIPathSegment{{100, 20}, {100, 20}, {110, 30}, 1}}},
      {"vertical at the pointer's x", path, LineAxis::kVertical, {30, 999},
       std::array{AIPathSegment{{30, 0}, {20, 5}, {30, 0}, 1}, AIPathSegment{{30, 50}, {30, 50}, {40, 60}, 1}}},
      {"horizontal with equal x", {Plain(10, 0), Plain(10, 50)}, LineAxis::kHorizontal, {0, 20}, std::nullopt},
      {"vertical with equal y", {Plain(0, 7), Plain(50, 7)}, LineAxis::kVertical, {20, 0}, std::nullopt},
      {"pointer not finite", path, LineAxis::kHorizontal, {0, kNaN}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::vector<AIPathSegment>> out = Linearize(c.path, false, 1, c.axis, c.pointer);
    ASSERT_EQ(out.has_value(), c.out.has_value());
    if (!out) continue;
    for (int i = 0; i < 2; ++i) EXPECT_THAT((*out)[i], test::SegmentEq((*c.out)[i]));
  }
}

TEST(Linearize, AnAnchorDragMovesOnlyAcross) {
  const std::vector<AIPathSegment> path = {{{0, 0}, {0, 0}, {30, 40}, 0}, Plain(100, 50)};
  // A horizontal axis moves only v: anchor 0 and its direction points all rise by 10, and the
  // pointer's h of 80 is ignored; the corner flag stays 0.
  const std::optional<std::vector<AIPathSegment>> up = MoveAnchorAcross(path, 0, LineAxis::kHorizontal, {80, 10});
  ASSERT_TRUE(up);
  EXPECT_THAT((*up)[0], test::SegmentEq(AIPathSegment{{0, 10}, {0, 10}, {30, 50}, 0}));
  EXPECT_THAT((*up)[1], test::SegmentEq(path[1]));
  const std::optional<std::vector<AIPathSegment>> side = MoveAnchorAcross(path, 1, LineAxis::kVertical, {60, 0});
  ASSERT_TRUE(side);
  EXPECT_THAT((*side)[1], test::SegmentEq(Plain(60, 50)));
  // A move that changes nothing returns no path.
  EXPECT_FALSE(MoveAnchorAcross(path, 1, LineAxis::kHorizontal, {0, 50})) << "already at that height";
  EXPECT_FALSE(MoveAnchorAcross(path, 2, LineAxis::kHorizontal, {0, 10})) << "no such anchor";
}

}  // namespace
}  // namespace qm

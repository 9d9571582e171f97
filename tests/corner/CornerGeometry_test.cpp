/*
 * Tests the corner tools that replace one anchor of a path with a fillet, a reversed fillet, an
 * oval, a reversed oval, an L-shaped notch or a bevel. Each tool takes the segments, the closed
 * flag, the corner to change, a params record and a drag. The side tools take the corner as -1 and
 * an anchor index for a vertex drag, or as two neighbouring curve indices for a two-side click.
 * Every tool returns nullopt for an unusable corner or a non-finite result; otherwise its result
 * carries a CornerEdit with the anchor index, the new segments and, for some tools, three
 * construction points. ApplyCornerEdit splices the new segments into the path in place of that
 * anchor.
 */
#include "tools/corner/CornerGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Divides by kDegreesPerRadian, so the value it returns is in radians.
double Degrees(double deg) { return deg / kDegreesPerRadian; }

// Both handles sit on the anchor, so the edges meeting there are straight lines; corner is set to
// 1.
AIPathSegment Plain(double x, double y) { return {{x, y}, {x, y}, {x, y}, 1}; }

// An open path whose anchor 1 is a right-angle corner at the origin, the
// previous edge going up and the next going right: inside the corner is the
// first quadrant.
std::vector<AIPathSegment> RightCorner() { return {Plain(0, 100), Plain(0, 0), Plain(100, 0)}; }

// An open path whose anchor 1 is a corner at the origin with the next edge
// in direction `rotationDeg` and the previous edge `openingDeg` further
// counter-clockwise.
std::vector<AIPathSegment> CornerOpening(double openingDeg, double rotationDeg = 0) {
  // The neighbours are 100 units from the origin: the previous one at rotation + opening and the
  // next one at rotation. The corner's inside is the sector between them, counter-clockwise from
  // the next edge.
  const AIRealPoint p = Polar(100, Degrees(rotationDeg + openingDeg));
  const AIRealPoint n = Polar(100, Degrees(rotationDeg));
  return {Plain(p.h, p.v), Plain(0, 0), Plain(n.h, n.v)};
}

// Difference of two directions, brought into [-pi, pi].
double DirectionDifference(double a, double b) { return std::remainder(a - b, kTwoPi); }

// A closed square whose anchor 0 is the right-angle corner of RightCorner():
// previous anchor 3 above it, next anchor 1 to its right.
std::vector<AIPathSegment> Square() { return {Plain(0, 0), Plain(100, 0), Plain(100, 100), Plain(0, 100)}; }

// A press on the anchor at the origin and the pointer at `current`.
CornerDrag DragTo(AIRealPoint current) { return {{0, 0}, current}; }

double HandleLength(const AIRealPoint& anchor, const AIRealPoint& direction) { return Distance(anchor, direction); }

// ---- The six tools through one door, for the rules they share.

enum class Tool { Round, RevRound, Oval, RevOval, Rect, Bevel };
// Each shared rule is checked over this list, so all six tools are held to it.
constexpr Tool kAllTools[] = {Tool::Round, Tool::RevRound, Tool::Oval, Tool::RevOval, Tool::Rect, Tool::Bevel};

const char* Name(Tool tool) {
  switch (tool) {
    case Tool::Round:
      return "round";
    case Tool::RevRound:
      return "reverse round";
    case Tool::Oval:
      return "oval";
    case Tool::RevOval:
      return "reverse oval";
    case Tool::Rect:
      return "L-shaped";
    case Tool::Bevel:
      return "bevel";
  }
  return "?";
}

// Vertex drag on corner k with each tool's factory record (free drag).
std::optional<CornerEdit> Drag(Tool tool, const std::vector<AIPathSegment>& segs, bool closed, int k,
                               const CornerDrag& drag) {
  // Each tool returns its own result type, but every one has an edit member. This generic lambda
  // reduces any of them to the common CornerEdit, so a refusal stays nullopt.
  auto edit = [](const auto& result) -> std::optional<CornerEdit> {
    if (!result) return std::nullopt;
    return result->edit;
  };
  switch (tool) {
    case Tool::Round:
      // The round tools take the anchor index alone. The side tools get -1 as the first index, k
      // as the second and equalSides false, which is the vertex-drag form.
      return edit(RoundCorner(segs, closed, k, RoundCornerParams{}, drag));
    case Tool::RevRound:
      return edit(RevRoundCorner(segs, closed, k, RevRoundCornerParams{}, drag));
    case Tool::Oval:
      return edit(OvalCorner(segs, closed, -1, k, false, OvalCornerParams{}, drag));
    case Tool::RevOval:
      return edit(RevOvalCorner(segs, closed, -1, k, false, RevOvalCornerParams{}, drag));
    case Tool::Rect:
      return edit(RectCorner(segs, closed, -1, k, false, RectCornerParams{}, drag));
    case Tool::Bevel:
      return edit(BevelCorner(segs, closed, -1, k, false, BevelCornerParams{}, drag));
  }
  return std::nullopt;
}

// A drag into the corner that every tool turns into a shape.
constexpr AIRealPoint kInside{30, 40};

TEST(CornerTools, EveryToolShapesAPlainCorner) {
  for (Tool tool : kAllTools) {
    SCOPED_TRACE(Name(tool));
    // kInside, {30, 40}, lies off both edges and off the bisector, so each tool has a defined
    // sector and a non-trivial size to work from.
    const std::optional<CornerEdit> edit = Drag(tool, RightCorner(), false, 1, DragTo(kInside));
    ASSERT_TRUE(edit.has_value());
    EXPECT_EQ(edit->index, 1);
    EXPECT_GE(edit->segments.size(), 2u);
  }
}

TEST(CornerTools, HandlesOrCurvesAtTheCornerLeaveItUnchanged) {
  struct Case {
    const char* name;
    int segment;  // 0 previous, 1 corner, 2 next
    bool inPoint;
    bool changes;
  } cases[] = {
      {"previous anchor's out handle (first edge curved)", 0, false, false},
      {"corner's in handle", 1, true, false},
      {"corner's out handle", 1, false, false},
      {"next anchor's in handle (second edge curved)", 2, true, false},
      // Handles on the far sides of the neighbours do not touch the corner.
      {"previous anchor's in handle", 0, true, true},
      {"next anchor's out handle", 2, false, true},
  };
  for (const Case& c : cases) {
    std::vector<AIPathSegment> segs = RightCorner();
    // Moving one handle by {7, 3} bends the curve it belongs to. The corner is refused only when
    // that curve is one of the two edges meeting at anchor 1.
    AIPathSegment& s = segs[static_cast<std::size_t>(c.segment)];
    (c.inPoint ? s.in : s.out) = s.p + AIRealPoint{7, 3};
    for (Tool tool : kAllTools) {
      SCOPED_TRACE(std::string(c.name) + ", " + Name(tool));
      EXPECT_EQ(Drag(tool, segs, false, 1, DragTo(kInside)).has_value(), c.changes);
    }
  }
}

TEST(CornerTools, OnlyAnchorsWithTwoNeighboursAreCorners) {
  // An open path's first and last anchors have a single neighbour. The same anchors become corners
  // once the path is closed. A path of two segments, or none, has no corner even when it is
  // closed.
  const std::vector<AIPathSegment> open = {Plain(0, 0), Plain(0, 100), Plain(100, 100), Plain(100, 0)};
  for (Tool tool : kAllTools) {
    SCOPED_TRACE(Name(tool));
    // An open path's ends.
    EXPECT_FALSE(Drag(tool, open, false, 0, {{0, 0}, {30, 40}}).has_value());
    EXPECT_FALSE(Drag(tool, open, false, 3, {{100, 0}, {70, 40}}).has_value());
    // The same anchors of the closed path are corners.
    EXPECT_TRUE(Drag(tool, open, true, 0, {{0, 0}, {30, 40}}).has_value());
    EXPECT_TRUE(Drag(tool, open, true, 3, {{100, 0}, {70, 40}}).has_value());
    // Indices outside the path.
    EXPECT_FALSE(Drag(tool, open, true, -1, {{0, 0}, {30, 40}}).has_value());
    EXPECT_FALSE(Drag(tool, open, true, 4, {{0, 0}, {30, 40}}).has_value());
    // Two segments make no corner, closed or not.
    const std::vector<AIPathSegment> two = {Plain(0, 100), Plain(0, 0)};
    EXPECT_FALSE(Drag(tool, two, true, 1, DragTo(kInside)).has_value());
    EXPECT_FALSE(Drag(tool, two, true, 0, DragTo(kInside)).has_value());
    EXPECT_FALSE(Drag(tool, {}, true, 0, DragTo(kInside)).has_value());
  }
}

TEST(CornerTools, PointerOnAnEdgeLineOrOnTheAnchorChangesNothing) {
  // The anchor itself and points on either edge line or its extension (x = 0 or y = 0) leave no
  // sector to build in.
  const AIRealPoint pointers[] = {{0, 0}, {0, 40}, {0, -40}, {40, 0}, {-40, 0}};
  for (const AIRealPoint& pointer : pointers) {
    for (Tool tool : kAllTools) {
      SCOPED_TRACE(::testing::PrintToString(pointer) + ", " + Name(tool));
      EXPECT_FALSE(Drag(tool, RightCorner(), false, 1, DragTo(pointer)).has_value());
    }
  }
}

TEST(CornerTools, InputThatIsNotFiniteChangesNothing) {
  struct Case {
    const char* name;
    std::vector<AIPathSegment> segs;
    CornerDrag drag;
  } cases[] = {
      {"NaN pointer", RightCorner(), DragTo({kNaN, 40})},
      {"infinite pointer", RightCorner(), DragTo({30, kInf})},
      {"infinite corner anchor", {Plain(0, 100), Plain(kInf, 0), Plain(100, 0)}, DragTo(kInside)},
      {"NaN previous anchor", {Plain(kNaN, 100), Plain(0, 0), Plain(100, 0)}, DragTo(kInside)},
      {"infinite next anchor", {Plain(0, 100), Plain(0, 0), Plain(-kInf, 0)}, DragTo(kInside)},
  };
  for (const Case& c : cases) {
    for (Tool tool : kAllTools) {
      SCOPED_TRACE(std::string(c.name) + ", " + Name(tool));
      EXPECT_FALSE(Drag(tool, c.segs, false, 1, c.drag).has_value());
    }
  }
}

// ---- Round corner

TEST(RoundCorner, RightAngleWithFixedRadiusIsOneQuarterCircle) {
  // Mode 2 uses fixedRadius regardless of the drag. Each tangent point's handle runs 50 x kKappa
  // towards the corner, and the other handle stays on the anchor. The construction points are the
  // first tangent point, the centre and the second tangent point.
  RoundCornerParams record;
  record.mode = 2;
  record.fixedRadius = 50;
  const std::optional<RoundCornerResult> result = RoundCorner(RightCorner(), false, 1, record, DragTo(kInside));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->radius, 50);
  const CornerEdit& edit = result->edit;
  EXPECT_EQ(edit.index, 1);
  ASSERT_EQ(edit.segments.size(), 2u);
  const double h = 50 * kKappa;
  const AIPathSegment& t1 = edit.segments[0];
  const AIPathSegment& t2 = edit.segments[1];
  EXPECT_THAT(t1.p, PointNear(AIRealPoint{0, 50}, kTol));
  EXPECT_THAT(t1.in, PointEq(t1.p));
  EXPECT_THAT(t1.out, PointNear(AIRealPoint{0, 50 - h}, kTol));
  EXPECT_EQ(t1.corner, 1);
  EXPECT_THAT(t2.p, PointNear(AIRealPoint{50, 0}, kTol));
  EXPECT_THAT(t2.in, PointNear(AIRealPoint{50 - h, 0}, kTol));
  EXPECT_THAT(t2.out, PointEq(t2.p));
  EXPECT_EQ(t2.corner, 1);
  ASSERT_TRUE(edit.construction.has_value());
  EXPECT_THAT((*edit.construction)[0], PointEq(t1.p));
  EXPECT_THAT((*edit.construction)[1], PointNear(AIRealPoint{50, 50}, kTol));
  EXPECT_THAT((*edit.construction)[2], PointEq(t2.p));

  // Anchor 1 becomes two anchors, so the path grows from 3 to 4 while its ends keep their places.
  std::vector<AIPathSegment> path = RightCorner();
  ApplyCornerEdit(path, edit);
  ASSERT_EQ(path.size(), 4u);
  EXPECT_THAT(path[0].p, PointEq(AIRealPoint{0, 100}));
  EXPECT_THAT(path[1].p, PointEq(t1.p));
  EXPECT_THAT(path[2].p, PointEq(t2.p));
  EXPECT_THAT(path[3].p, PointEq(AIRealPoint{100, 0}));
}

TEST(RoundCorner, RadiusAndSectorFollowModeAndPointer) {
  struct Case {
    const char* name;
    std::int16_t mode;
    AIRealPoint pointer;
    double radius;
    AIRealPoint centre;
  } cases[] = {
      // Free drag from the anchor along the bisector puts the centre under
      // the pointer: r = |drag| sin 45 degrees.
      {"free drag", 0, {30, 30}, 30, {30, 30}},
      {"free drag off the bisector", 0, {30, 40}, 50 * std::sin(kPi / 4), {50 / std::sqrt(2.0), 50 / std::sqrt(2.0)}},
      {"snap rounds the radius up", 1, {30, 30}, 40, {40, 40}},
      {"fixed radius", 2, {1, 200}, 50, {50, 50}},
      // The sector of the pointer, not the path's inside, holds the fillet.
      {"opposite sector builds on both extensions", 2, {-30, -30}, 50, {-50, -50}},
      {"side sector", 2, {-1, 2}, 50, {-50, 50}},
      // Tangent points beyond the neighbours are not limited.
      {"radius larger than the edges", 2, {30, 30}, 500, {500, 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoundCornerParams record;
    record.mode = c.mode;
    // fixedRadius matters only in mode 2. The other modes get 50 so that any use of it would show
    // in their results.
    record.fixedRadius = c.mode == 2 ? c.radius : 50;
    const std::optional<RoundCornerResult> result = RoundCorner(RightCorner(), false, 1, record, DragTo(c.pointer));
    ASSERT_TRUE(result.has_value());
    EXPECT_NEAR(result->radius, c.radius, kTol);
    ASSERT_TRUE(result->edit.construction.has_value());
    const AIRealPoint centre = (*result->edit.construction)[1];
    // The tolerance scales with the radius, because the 500 case has coordinates large enough that
    // a fixed 1e-9 would fail on rounding alone.
    EXPECT_THAT(centre, PointNear(c.centre, 1e-9 * c.radius));
    // Tangent points: the feet of the centre on the edge lines, in path order.
    ASSERT_EQ(result->edit.segments.size(), 2u);
    EXPECT_THAT(result->edit.segments[0].p, PointNear(AIRealPoint{0, c.centre.v}, 1e-9 * c.radius));
    EXPECT_THAT(result->edit.segments[1].p, PointNear(AIRealPoint{c.centre.h, 0}, 1e-9 * c.radius));
  }
}

TEST(RoundCorner, PressWithoutMovingChangesNothingUnlessTheRadiusIsFixed) {
  // A press that does not move leaves the pointer on the anchor, so there is no sector even for a
  // fixed radius. For the nudge {0.05, 0.05}, free drag gives r = 0.0707 x sin 45 degrees = 0.05,
  // below the 0.1 floor, while snap makes it 20.
  const CornerDrag press{{0, 0}, {0, 0}};
  RoundCornerParams record;
  for (std::int16_t mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    record.mode = mode;
    EXPECT_FALSE(RoundCorner(RightCorner(), false, 1, record, press).has_value());
  }
  // A tiny move: free drag stays below 0.1, snap raises the radius to one
  // unit and the fixed radius needs only the sector.
  const CornerDrag nudge = DragTo({0.05, 0.05});
  record.mode = 0;
  EXPECT_FALSE(RoundCorner(RightCorner(), false, 1, record, nudge).has_value());
  record.mode = 1;
  const std::optional<RoundCornerResult> snapped = RoundCorner(RightCorner(), false, 1, record, nudge);
  ASSERT_TRUE(snapped.has_value());
  EXPECT_EQ(snapped->radius, 20);
  record.mode = 2;
  EXPECT_TRUE(RoundCorner(RightCorner(), false, 1, record, nudge).has_value());
}

TEST(RoundCorner, NearlyStraightCornersAreRefused) {
  RoundCornerParams record;
  record.mode = 2;
  // The pointer above the edges, in the wide sector: its half opening must
  // stay half a degree off a right angle, so the edges a degree off a line.
  EXPECT_FALSE(RoundCorner(CornerOpening(179.1), false, 1, record, DragTo({5, 40})).has_value());
  EXPECT_FALSE(RoundCorner(CornerOpening(180.9), false, 1, record, DragTo({5, 40})).has_value());
  EXPECT_TRUE(RoundCorner(CornerOpening(178.9), false, 1, record, DragTo({5, 40})).has_value());
  EXPECT_TRUE(RoundCorner(CornerOpening(181.1), false, 1, record, DragTo({5, 40})).has_value());
}

// However the right angle is turned, its fillet is a quarter arc: one
// segment with both handles kappa times the radius.
TEST(RoundCorner, ARightAngleGivesOneSegmentAtEveryRotation) {
  RoundCornerParams record;
  record.mode = 2;
  record.fixedRadius = 50;
  // The edges are turned in 5-degree steps, with the pointer on the inside bisector. The kappa
  // literal, 0.5522848, is the handle factor for a quarter circle.
  for (double rotation = 0; rotation < 360; rotation += 5) {
    SCOPED_TRACE(rotation);
    const std::optional<RoundCornerResult> result =
        RoundCorner(CornerOpening(90, rotation), false, 1, record, DragTo(Polar(30, Degrees(rotation + 45))));
    ASSERT_TRUE(result.has_value());
    const std::vector<AIPathSegment>& segs = result->edit.segments;
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_NEAR(Distance(segs[0].p, segs[0].out), 50 * 0.5522848, 1e-6);
    EXPECT_NEAR(Distance(segs[1].p, segs[1].in), 50 * 0.5522848, 1e-6);
  }
}

TEST(RoundCorner, ArcStaysOnItsCircleWithTangentHandlesAtEveryOpening) {
  // Rotations put the edges on both sides of the zero direction, where the
  // sector arithmetic wraps.
  // Right angles have a test of their own below.
  for (const double rotation : {0.0, 95.0, 190.0, 285.0, 340.0}) {
    // The openings run 10, 35, ..., 160. Each sector is tried: the inside one, opening `opening`;
    // the side one, opening 180 - opening; and the opposite one, opening `opening`.
    for (double opening = 10; opening <= 170; opening += 25) {
      struct Pointer {
        const char* where;
        double bisectorDeg;  // of the sector that holds the pointer
        double sectorDeg;    // opening of that sector
      } pointers[] = {
          {"inside", opening / 2, opening},
          {"side sector", 90 + opening / 2, 180 - opening},
          {"opposite sector", 180 + opening / 2, opening},
      };
      for (const Pointer& p : pointers) {
        SCOPED_TRACE(::testing::Message() << "rotation " << rotation << ", opening " << opening << ", " << p.where);
        RoundCornerParams record;
        record.mode = 2;
        record.fixedRadius = 40;
        const double bisector = Degrees(rotation + p.bisectorDeg);
        const std::optional<RoundCornerResult> result =
            RoundCorner(CornerOpening(opening, rotation), false, 1, record, DragTo(Polar(30, bisector)));
        ASSERT_TRUE(result.has_value());
        const std::vector<AIPathSegment>& segs = result->edit.segments;
        const AIRealPoint C = (*result->edit.construction)[1];
        // The fillet sits in the pointer's sector, its centre on the bisector.
        EXPECT_NEAR(DirectionDifference(Angle({0, 0}, C), bisector), 0, 1e-9);
        // The centre lies at r / sin(half the sector) from the corner. The arc sweeps 180 degrees
        // minus the sector. A sweep up to 90 degrees is one Bézier curve (two anchors); a larger
        // one is split at a middle anchor. For example, an inside opening of 35 sweeps 145 and
        // gives three anchors.
        EXPECT_NEAR(Distance({0, 0}, C), 40 / std::sin(Degrees(p.sectorDeg) / 2), 1e-9);
        const double sweep = Degrees(180 - p.sectorDeg);
        ASSERT_EQ(segs.size(), sweep <= kPi / 2 ? 2u : 3u);
        for (const AIPathSegment& s : segs) EXPECT_NEAR(Distance(C, s.p), 40, 1e-9);
        // End handles run from the tangent points along the edges towards
        // the corner, perpendicular to the radius.
        const AIPathSegment& first = segs.front();
        const AIPathSegment& last = segs.back();
        EXPECT_NEAR(HandleLength(first.p, first.out), ArcHandleLength(sweep, 40, ArcHandleRole::Outer), 1e-9);
        EXPECT_NEAR(HandleLength(last.p, last.in), ArcHandleLength(sweep, 40, ArcHandleRole::Outer), 1e-9);
        EXPECT_LT(Distance(first.out, {0, 0}), Distance(first.p, {0, 0}));
        EXPECT_LT(Distance(last.in, {0, 0}), Distance(last.p, {0, 0}));
        const AIRealPoint r1 = first.p - C;
        const AIRealPoint h1 = first.out - first.p;
        // A zero dot product of radius and handle means the handle is tangent. The looser 1e-7
        // allows for the product of two lengths of about 40.
        EXPECT_NEAR(r1.h * h1.h + r1.v * h1.v, 0, 1e-7);
        // The first tangent point is on the previous edge's line.
        EXPECT_NEAR(std::sin(Angle({0, 0}, first.p) - Degrees(rotation + opening)), 0, 1e-9);
        if (segs.size() == 3) {
          const AIPathSegment& m = segs[1];
          EXPECT_EQ(m.corner, 0);
          EXPECT_NEAR(HandleLength(m.p, m.in), ArcHandleLength(sweep, 40, ArcHandleRole::Middle), 1e-9);
          EXPECT_NEAR(HandleLength(m.p, m.out), ArcHandleLength(sweep, 40, ArcHandleRole::Middle), 1e-9);
          // The in handle looks back towards the first tangent point.
          EXPECT_LT(Distance(m.in, first.p), Distance(m.out, first.p));
          // The middle anchor sits on the bisector, between the centre and
          // the corner.
          EXPECT_NEAR(Distance({0, 0}, m.p) + 40, Distance({0, 0}, C), 1e-9);
        }
      }
    }
  }
}

TEST(RoundCorner, RadiusThatIsNotFiniteChangesNothing) {
  RoundCornerParams record;
  // A drag whose press point is NaN is refused even in free mode. For both round tools, a fixed
  // radius that is not finite is refused as well.
  EXPECT_FALSE(RoundCorner(RightCorner(), false, 1, record, {{kNaN, 0}, kInside}).has_value());
  record.mode = 2;
  for (const double radius : {kNaN, kInf, -kInf}) {
    SCOPED_TRACE(radius);
    record.fixedRadius = radius;
    EXPECT_FALSE(RoundCorner(RightCorner(), false, 1, record, DragTo(kInside)).has_value());
    RevRoundCornerParams reverse;
    reverse.mode = 2;
    reverse.fixedRadius = radius;
    EXPECT_FALSE(RevRoundCorner(RightCorner(), false, 1, reverse, DragTo(kInside)).has_value());
  }
}

// ---- Reverse round corner

TEST(RevRoundCorner, QuarterOpeningIsOneSegmentWithKappaHandles) {
  // The reversed fillet is an arc centred on the corner itself, so it has no construction points.
  // At (0, 50) the out handle runs along the tangent to (h, 50).
  RevRoundCornerParams record;
  record.mode = 2;
  record.fixedRadius = 50;
  const std::optional<RoundCornerResult> result = RevRoundCorner(RightCorner(), false, 1, record, DragTo(kInside));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->radius, 50);
  const CornerEdit& edit = result->edit;
  EXPECT_FALSE(edit.construction.has_value());
  ASSERT_EQ(edit.segments.size(), 2u);
  const double h = 50 * kKappa;
  // Centred on the corner; each handle points along the circle towards the
  // other anchor.
  EXPECT_THAT(edit.segments[0].p, PointNear(AIRealPoint{0, 50}, kTol));
  EXPECT_THAT(edit.segments[0].in, PointEq(edit.segments[0].p));
  EXPECT_THAT(edit.segments[0].out, PointNear(AIRealPoint{h, 50}, kTol));
  EXPECT_THAT(edit.segments[1].p, PointNear(AIRealPoint{50, 0}, kTol));
  EXPECT_THAT(edit.segments[1].in, PointNear(AIRealPoint{50, h}, kTol));
  EXPECT_THAT(edit.segments[1].out, PointEq(edit.segments[1].p));
}

TEST(RevRoundCorner, RadiusIsTheDragLengthItself) {
  struct Case {
    std::int16_t mode;
    double radius;
  } cases[] = {{0, 50}, {1, 60}, {2, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    RevRoundCornerParams record;
    record.mode = c.mode;
    record.fixedRadius = 50;
    const std::optional<RoundCornerResult> result = RevRoundCorner(RightCorner(), false, 1, record, DragTo({30, 40}));
    ASSERT_TRUE(result.has_value());
    EXPECT_NEAR(result->radius, c.radius, kTol);
    EXPECT_THAT(result->edit.segments[0].p, PointNear(AIRealPoint{0, c.radius}, kTol));
  }
  RevRoundCornerParams freeDrag;
  EXPECT_FALSE(RevRoundCorner(RightCorner(), false, 1, freeDrag, DragTo({0.05, 0.05})).has_value());
}

TEST(RevRoundCorner, ArcIsCentredOnTheCornerWithTangentHandles) {
  struct Case {
    const char* name;
    double opening;
    double pointerDeg;
    double bisectorDeg;  // of the sector that holds the pointer
    std::size_t segments;
  } cases[] = {
      {"narrow corner", 30, 15, 15, 2},
      {"wide corner", 150, 70, 75, 3},
      {"side sector of a narrow corner", 30, 100, 105, 3},
      {"opposite sector", 60, 200, 210, 2},
      // A degree off straight the corner is still cut, by about half a
      // circle, on the pointer's side in every orientation.
      {"nearly straight", 179.7, 85, 89.85, 3},
      {"nearly straight the other way", 180.3, 85, 90.15, 3},
      {"nearly straight, pointer below", 179.7, 265, 269.85, 3},
      {"nearly straight the other way, pointer below", 180.3, 265, 270.15, 3},
  };
  // Rotations put the edges on both sides of the zero direction, where the
  // sector arithmetic wraps.
  for (const double rotation : {0.0, 95.0, 190.0, 285.0, 340.0}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "rotation " << rotation << ", " << c.name);
      RevRoundCornerParams record;
      record.mode = 2;
      record.fixedRadius = 40;
      const std::optional<RoundCornerResult> result = RevRoundCorner(
          CornerOpening(c.opening, rotation), false, 1, record, DragTo(Polar(30, Degrees(rotation + c.pointerDeg))));
      ASSERT_TRUE(result.has_value());
      const std::vector<AIPathSegment>& segs = result->edit.segments;
      ASSERT_EQ(segs.size(), c.segments);
      for (const AIPathSegment& s : segs) EXPECT_NEAR(Distance({0, 0}, s.p), 40, 1e-9);
      // The first anchor is on the previous edge's line, the last on the
      // next edge's line, and the arc bulges into the pointer's sector.
      EXPECT_NEAR(std::sin(Angle({0, 0}, segs.front().p) - Degrees(rotation + c.opening)), 0, 1e-9);
      EXPECT_NEAR(std::sin(Angle({0, 0}, segs.back().p) - Degrees(rotation)), 0, 1e-9);
      // With only two anchors there is no middle anchor, so the chord's midpoint is used; its
      // direction from the centre is still the bisector.
      const AIRealPoint middle = c.segments == 3 ? segs[1].p : (segs[0].p + segs[1].p) * 0.5;
      EXPECT_NEAR(DirectionDifference(Angle({0, 0}, middle), Degrees(rotation + c.bisectorDeg)), 0, 1e-9);
      // Every handle is tangent to the circle and the outer ones point
      // along the arc towards the next anchor of the arc.
      for (const AIPathSegment& s : segs) {
        for (const AIRealPoint& d : {s.in, s.out}) {
          const AIRealPoint radial = s.p;
          const AIRealPoint handle = d - s.p;
          EXPECT_NEAR(radial.h * handle.h + radial.v * handle.v, 0, 1e-7);
        }
      }
      const AIRealPoint out = segs[0].out - segs[0].p;
      const AIRealPoint toNext = segs[1].p - segs[0].p;
      // A positive dot product means the first anchor's out handle leans towards the second anchor
      // rather than away along the tangent. The check that follows does the same for the last in
      // handle.
      EXPECT_GT(out.h * toNext.h + out.v * toNext.v, 0);
      const AIRealPoint in = segs.back().in - segs.back().p;
      const AIRealPoint toPrev = segs[segs.size() - 2].p - segs.back().p;
      EXPECT_GT(in.h * toPrev.h + in.v * toPrev.v, 0);
      if (c.segments == 3) {
        const AIPathSegment& m = segs[1];
        EXPECT_EQ(m.corner, 0);
        EXPECT_LT(Distance(m.in, segs[0].p), Distance(m.out, segs[0].p));
      }
    }
  }
}

// ---- Side corners: oval, reverse oval, L-shaped, bevel

TEST(OvalCorner, FreeDragTakesBothSidesFromThePointer) {
  // In free drag the pointer {30, 40} sets side1 = 40 along the previous edge and side2 = 30 along
  // the next edge. The outer corner (30, 40) is the middle construction point. The oval's handles
  // are the side times kKappa, aimed at the corner.
  const std::optional<SideCornerResult> oval =
      OvalCorner(RightCorner(), false, -1, 1, false, OvalCornerParams{}, DragTo({30, 40}));
  ASSERT_TRUE(oval.has_value());
  EXPECT_NEAR(oval->lastSide1, 40, kTol);
  EXPECT_NEAR(oval->lastSide2, 30, kTol);
  EXPECT_FALSE(oval->equalSides);
  ASSERT_EQ(oval->edit.segments.size(), 2u);
  const AIPathSegment& a = oval->edit.segments[0];
  const AIPathSegment& b = oval->edit.segments[1];
  // Handles aim at the corner: the curve bulges towards it.
  EXPECT_THAT(a.p, PointNear(AIRealPoint{0, 40}, kTol));
  EXPECT_THAT(a.in, PointEq(a.p));
  EXPECT_THAT(a.out, PointNear(AIRealPoint{0, 40 - 40 * kKappa}, kTol));
  EXPECT_THAT(b.p, PointNear(AIRealPoint{30, 0}, kTol));
  EXPECT_THAT(b.in, PointNear(AIRealPoint{30 - 30 * kKappa, 0}, kTol));
  EXPECT_THAT(b.out, PointEq(b.p));
  ASSERT_TRUE(oval->edit.construction.has_value());
  EXPECT_THAT((*oval->edit.construction)[1], PointEq(AIRealPoint{30, 40}));

  const std::optional<SideCornerResult> reverse =
      RevOvalCorner(RightCorner(), false, -1, 1, false, RevOvalCornerParams{}, DragTo({30, 40}));
  ASSERT_TRUE(reverse.has_value());
  ASSERT_EQ(reverse->edit.segments.size(), 2u);
  // Handles parallel to the other edge: the curve bulges away.
  EXPECT_THAT(reverse->edit.segments[0].out, PointNear(AIRealPoint{30 * kKappa, 40}, kTol));
  EXPECT_THAT(reverse->edit.segments[1].in, PointNear(AIRealPoint{30, 40 * kKappa}, kTol));
  ASSERT_TRUE(reverse->edit.construction.has_value());
}

TEST(RectCorner, FreeDragPutsTheMiddleAnchorExactlyAtThePointer) {
  // The pointer has many significant digits and is compared with PointEq, so the middle anchor
  // must be the pointer itself, not a value recomputed from the sides.
  const AIRealPoint pointer{31.123456789, 47.000000001};
  const std::optional<SideCornerResult> result =
      RectCorner(CornerOpening(73), false, -1, 1, false, RectCornerParams{}, DragTo(pointer));
  ASSERT_TRUE(result.has_value());
  ASSERT_EQ(result->edit.segments.size(), 3u);
  EXPECT_FALSE(result->edit.construction.has_value());
  for (const AIPathSegment& s : result->edit.segments) {
    EXPECT_THAT(s.in, PointEq(s.p));
    EXPECT_THAT(s.out, PointEq(s.p));
    EXPECT_EQ(s.corner, 1);
  }
  EXPECT_THAT(result->edit.segments[1].p, PointEq(pointer));
  // The two new sides run parallel to the edges.
  const AIRealPoint a = result->edit.segments[0].p;
  const AIRealPoint b = result->edit.segments[2].p;
  // Segment 0 is on the previous edge, and its side to the pointer must be parallel to the next
  // edge at 0 degrees. The side from segment 2 must be parallel to the previous edge at 73
  // degrees.
  EXPECT_NEAR(std::sin(Angle(a, pointer)), 0, 1e-9);
  EXPECT_NEAR(std::sin(Angle(b, pointer) - Degrees(73)), 0, 1e-9);
}

TEST(SideCorners, VertexDragModesBuildInThePointersQuadrant) {
  struct Case {
    const char* name;
    std::int16_t mode;
    AIRealPoint pointer;
    AIRealPoint A, outer, B;
    double lastSide1, lastSide2;
  } cases[] = {
      {"snap each side up", 1, {30, 45}, {0, 60}, {40, 60}, {40, 0}, 60, 40},
      {"fixed side inside", 2, {30, 40}, {0, 50}, {50, 50}, {50, 0}, 50, 50},
      // A side beyond the corner is stored negative.
      {"fixed side, upper left", 2, {-30, 40}, {0, 50}, {-50, 50}, {-50, 0}, 50, -50},
      {"fixed side, lower left", 2, {-30, -40}, {0, -50}, {-50, -50}, {-50, 0}, -50, -50},
      {"fixed side, lower right", 2, {30, -40}, {0, -50}, {50, -50}, {50, 0}, -50, 50},
      {"free drag, lower left", 0, {-30, -40}, {0, -40}, {-30, -40}, {-30, 0}, -40, -30},
      // Modes the tool does not have act as free drag.
      {"unknown mode", 3, {30, 40}, {0, 40}, {30, 40}, {30, 0}, 40, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OvalCornerParams record;
    record.mode = c.mode;
    const std::optional<SideCornerResult> oval =
        OvalCorner(RightCorner(), false, -1, 1, false, record, DragTo(c.pointer));
    ASSERT_TRUE(oval.has_value());
    EXPECT_THAT(oval->edit.segments[0].p, PointNear(c.A, kTol));
    EXPECT_THAT((*oval->edit.construction)[1], PointNear(c.outer, kTol));
    EXPECT_THAT(oval->edit.segments[1].p, PointNear(c.B, kTol));
    EXPECT_NEAR(oval->lastSide1, c.lastSide1, kTol);
    EXPECT_NEAR(oval->lastSide2, c.lastSide2, kTol);

    // The L-shaped corner and the bevel size their sides the same way.
    RectCornerParams rect;
    rect.mode = c.mode;
    const std::optional<SideCornerResult> notch =
        RectCorner(RightCorner(), false, -1, 1, false, rect, DragTo(c.pointer));
    ASSERT_TRUE(notch.has_value());
    EXPECT_THAT(notch->edit.segments[1].p, PointNear(c.outer, kTol));
    EXPECT_NEAR(notch->lastSide2, c.lastSide2, kTol);
    // Mode 3 is skipped for the bevel, because mode 3 is its fixed-face mode rather than an
    // unknown one.
    if (c.mode != 3) {
      BevelCornerParams bevel;
      bevel.mode = c.mode;
      const std::optional<BevelCornerResult> chamfer =
          BevelCorner(RightCorner(), false, -1, 1, false, bevel, DragTo(c.pointer));
      ASSERT_TRUE(chamfer.has_value());
      EXPECT_THAT(chamfer->edit.segments[0].p, PointNear(c.A, kTol));
      EXPECT_THAT(chamfer->edit.segments[1].p, PointNear(c.B, kTol));
      EXPECT_NEAR(chamfer->lastSide, c.lastSide1, kTol);
      EXPECT_NEAR(chamfer->lastSecond, c.lastSide2, kTol);
    }
  }
}

TEST(SideCorners, EqualSidesTakeTheLongerSideUnsigned) {
  struct Case {
    const char* name;
    AIRealPoint pointer;
    AIRealPoint A, outer, B;
  } cases[] = {
      {"first side longer", {30, 40}, {0, 40}, {40, 40}, {40, 0}},
      {"second side longer", {45, 20}, {0, 45}, {45, 45}, {45, 0}},
      {"opposite sector", {-30, -40}, {0, -40}, {-40, -40}, {-40, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double side = std::max(std::fabs(c.pointer.h), std::fabs(c.pointer.v));
    const std::optional<SideCornerResult> rect =
        RectCorner(RightCorner(), false, -1, 1, true, RectCornerParams{}, DragTo(c.pointer));
    ASSERT_TRUE(rect.has_value());
    EXPECT_TRUE(rect->equalSides);
    EXPECT_THAT(rect->edit.segments[0].p, PointNear(c.A, kTol));
    EXPECT_THAT(rect->edit.segments[1].p, PointNear(c.outer, kTol));
    EXPECT_THAT(rect->edit.segments[2].p, PointNear(c.B, kTol));
    EXPECT_NEAR(rect->lastSide1, side, kTol);
    EXPECT_NEAR(rect->lastSide2, side, kTol);

    // The bevel stores the face it made instead of the second side.
    const std::optional<BevelCornerResult> bevel =
        BevelCorner(RightCorner(), false, -1, 1, true, BevelCornerParams{}, DragTo(c.pointer));
    ASSERT_TRUE(bevel.has_value());
    EXPECT_TRUE(bevel->equalSides);
    EXPECT_NEAR(bevel->lastSide, side, kTol);
    // The bevel's face joins the two side points. With equal sides s on a right angle it is s x
    // sqrt 2, and that is the value lastSecond must hold.
    EXPECT_NEAR(bevel->lastSecond, side * std::sqrt(2.0), kTol);
    EXPECT_NEAR(bevel->lastSecond, Distance(bevel->edit.segments[0].p, bevel->edit.segments[1].p), kTol);
  }
}

TEST(SideCorners, TwoSideClickAroundAnchorZeroOfAClosedPath) {
  struct Case {
    const char* name;
    int first, second;
    int corner;
    AIRealPoint A, B;
    double lastSide1, lastSide2;
  } cases[] = {
      // Curves are named by their end anchor: 0 is the closing curve 3-0,
      // 1 the curve 0-1.
      {"closing curve first", 0, 1, 0, {0, 30}, {60, 0}, 30, 60},
      {"closing curve second: sides exchange", 1, 0, 0, {0, 60}, {30, 0}, 60, 30},
      {"around the last anchor", 3, 0, 3, {30, 100}, {0, 40}, 30, 60},
      {"around the last anchor, reversed", 0, 3, 3, {60, 100}, {0, 70}, 60, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OvalCornerParams record;
    record.side1 = 30;
    record.side2 = 60;
    // The pointer plays no part in a two-side click.
    const CornerDrag drag{{-500, 7}, {900, -3}};
    const std::optional<SideCornerResult> result = OvalCorner(Square(), true, c.first, c.second, false, record, drag);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->edit.index, c.corner);
    EXPECT_THAT(result->edit.segments[0].p, PointNear(c.A, kTol));
    EXPECT_THAT(result->edit.segments[1].p, PointNear(c.B, kTol));
    EXPECT_NEAR(result->lastSide1, c.lastSide1, kTol);
    EXPECT_NEAR(result->lastSide2, c.lastSide2, kTol);
  }

  // Anchor 0 replaced: the first new anchor becomes the path's first.
  OvalCornerParams record;
  record.side1 = 30;
  record.side2 = 60;
  std::vector<AIPathSegment> path = Square();
  // On a closed path, replacing anchor 0 puts the new anchors at 0 and 1. The old anchors 1 to 3
  // shift to 2 to 4, so the path grows from 4 to 5.
  const std::optional<SideCornerResult> result = OvalCorner(path, true, 0, 1, false, record, {});
  ASSERT_TRUE(result.has_value());
  ApplyCornerEdit(path, result->edit);
  ASSERT_EQ(path.size(), 5u);
  EXPECT_THAT(path[0].p, PointNear(AIRealPoint{0, 30}, kTol));
  EXPECT_THAT(path[1].p, PointNear(AIRealPoint{60, 0}, kTol));
  EXPECT_THAT(path[2].p, PointEq(AIRealPoint{100, 0}));
  EXPECT_THAT(path[4].p, PointEq(AIRealPoint{0, 100}));
}

TEST(SideCorners, TwoSideClickNeedsTwoSegmentsMeetingAtACorner) {
  const std::vector<AIPathSegment> open = {Plain(0, 0), Plain(0, 100), Plain(100, 100), Plain(100, 0)};
  struct Case {
    const char* name;
    std::vector<AIPathSegment> segs;
    bool closed;
    int first, second;
  } cases[] = {
      {"not neighbours", Square(), true, 1, 3},        {"same segment", Square(), true, 2, 2},
      {"wrap on an open path", open, false, 3, 0},     {"wrap on an open path, reversed", open, false, 0, 3},
      {"segment past the end", Square(), true, 3, 4},  {"negative second", Square(), true, 0, -1},
      {"other negative first", Square(), true, -2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(OvalCorner(c.segs, c.closed, c.first, c.second, false, OvalCornerParams{}, {}).has_value());
    EXPECT_FALSE(BevelCorner(c.segs, c.closed, c.first, c.second, false, BevelCornerParams{}, {}).has_value());
  }
  // The interior corner between segments 1 and 2 of the open path.
  EXPECT_TRUE(OvalCorner(open, false, 1, 2, false, OvalCornerParams{}, {}).has_value());
  EXPECT_TRUE(OvalCorner(open, false, 2, 1, false, OvalCornerParams{}, {}).has_value());
}

TEST(SideCorners, NegativeSidesLieOnTheExtensionsBeyondTheCorner) {
  struct Case {
    const char* name;
    double side1, side2;
    AIRealPoint A, outer, B;
  } cases[] = {
      {"negative first side", -30, 60, {0, -30}, {60, -30}, {60, 0}},
      {"negative second side", 30, -60, {0, 30}, {-60, 30}, {-60, 0}},
      {"both negative", -30, -60, {0, -30}, {-60, -30}, {-60, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BevelCornerParams record;
    record.side1 = c.side1;
    record.side2 = c.side2;
    const std::optional<BevelCornerResult> result = BevelCorner(Square(), true, 0, 1, false, record, {});
    ASSERT_TRUE(result.has_value());
    EXPECT_THAT(result->edit.segments[0].p, PointNear(c.A, kTol));
    EXPECT_THAT((*result->edit.construction)[1], PointNear(c.outer, kTol));
    EXPECT_THAT(result->edit.segments[1].p, PointNear(c.B, kTol));
    EXPECT_NEAR(result->lastSide, c.side1, kTol);
    EXPECT_NEAR(result->lastSecond, c.side2, kTol);
  }
}

TEST(SideCorners, VanishingOrUnusableSidesChangeNothing) {
  struct Case {
    const char* name;
    double side1, side2;
  } cases[] = {
      {"zero side", 0, 60},
      {"side below 0.001", 30, -0.0009},
      {"NaN side", kNaN, 60},
      {"infinite side", 30, kInf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectCornerParams record;
    record.side1 = c.side1;
    record.side2 = c.side2;
    // A side of zero, below 0.001 in size, or not finite is refused.
    EXPECT_FALSE(RectCorner(Square(), true, 0, 1, false, record, {}).has_value());
  }
  // Sides that fit a double but put the outer corner beyond it.
  RectCornerParams huge;
  huge.side1 = 1.5e308;
  huge.side2 = 1.5e308;
  // Each side of 1.5e308 fits in a double, but on a 60-degree corner the outer corner adds two
  // such vectors and overflows. The result is not finite, so the tool refuses.
  EXPECT_FALSE(RectCorner(CornerOpening(60), false, 1, 2, false, huge, {}).has_value());

  OvalCornerParams fixed;
  fixed.mode = 2;
  for (const double side : {kNaN, kInf, -kInf}) {
    SCOPED_TRACE(side);
    fixed.fixedSide = side;
    // In the fixed mode with equal sides, the fixed side is used and is refused when it is not
    // finite.
    EXPECT_FALSE(OvalCorner(RightCorner(), false, -1, 1, true, fixed, DragTo(kInside)).has_value());
  }
}

TEST(SideCorners, NeighbourAnchorsTooCloseLeaveTheCornerUnchanged) {
  struct Case {
    const char* name;
    AIRealPoint P, N;
    bool changes;
  } cases[] = {
      {"previous anchor within 0.1 of the corner", {0.05, 0.09}, {100, 0}, false},
      {"previous anchor 0.1 away in one coordinate", {0.05, 0.15}, {100, 0}, true},
      {"previous anchor within 0.1 of the next", {0.5, 0}, {0.45, 0.09}, false},
      {"previous anchor 0.1 away from the next in one coordinate", {0.5, 0}, {0.45, 0.2}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<AIPathSegment> segs = {Plain(c.P.h, c.P.v), Plain(0, 0), Plain(c.N.h, c.N.v)};
    OvalCornerParams record;
    record.mode = 2;
    EXPECT_EQ(OvalCorner(segs, false, -1, 1, false, record, DragTo({-0.3, -0.7})).has_value(), c.changes);
    EXPECT_EQ(OvalCorner(segs, false, 1, 2, false, record, {}).has_value(), c.changes);
  }
}

TEST(BevelCorner, FixedFaceSizesBothSidesFromTheOpening) {
  struct Case {
    const char* name;
    double opening;
    AIRealPoint pointer;
    double cornerAngle;
  } cases[] = {
      {"right angle", 90, {30, 40}, kPi / 2},
      {"60 degrees inside", 60, Polar(30, Degrees(30)), kPi / 3},
      // The side sector of a 60-degree corner opens 120 degrees.
      {"60 degrees, side sector", 60, Polar(30, Degrees(120)), 2 * kPi / 3},
      {"60 degrees, opposite sector", 60, Polar(30, Degrees(210)), kPi / 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BevelCornerParams record;
    record.mode = 3;
    record.fixedFace = 50;
    const std::optional<BevelCornerResult> result =
        BevelCorner(CornerOpening(c.opening), false, -1, 1, false, record, DragTo(c.pointer));
    ASSERT_TRUE(result.has_value());
    EXPECT_NEAR(result->cornerAngle, c.cornerAngle, 1e-12);
    const double side = 50 / (2 * std::sin(c.cornerAngle / 2));
    ASSERT_EQ(result->edit.segments.size(), 2u);
    const AIRealPoint A = result->edit.segments[0].p;
    const AIRealPoint B = result->edit.segments[1].p;
    EXPECT_NEAR(Distance({0, 0}, A), side, kTol);
    EXPECT_NEAR(Distance({0, 0}, B), side, kTol);
    EXPECT_NEAR(Distance(A, B), 50, kTol);
    EXPECT_NEAR(std::fabs(result->lastSide), side, kTol);
    EXPECT_NEAR(std::fabs(result->lastSecond), side, kTol);
    for (const AIPathSegment& s : result->edit.segments) {
      EXPECT_THAT(s.in, PointEq(s.p));
      EXPECT_THAT(s.out, PointEq(s.p));
      EXPECT_EQ(s.corner, 1);
    }
  }
  // Right angle: 50 / (2 sin 45 degrees).
  BevelCornerParams record;
  record.mode = 3;
  const std::optional<BevelCornerResult> right =
      BevelCorner(RightCorner(), false, -1, 1, false, record, DragTo(kInside));
  ASSERT_TRUE(right.has_value());
  EXPECT_THAT(right->edit.segments[0].p, PointNear(AIRealPoint{0, 35.35533905932738}, 1e-9));
  EXPECT_THAT(right->edit.segments[1].p, PointNear(AIRealPoint{35.35533905932738, 0}, 1e-9));
}

TEST(BevelCorner, EdgesFoldedOntoEachOtherChangeNothing) {
  // Both neighbours lie on the positive x axis, so the edges have no opening between them. Every
  // mode refuses, with the pointer on either side of them.
  const std::vector<AIPathSegment> folded = {Plain(100, 0), Plain(0, 0), Plain(60, 0)};
  BevelCornerParams record;
  for (std::int16_t mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(mode);
    record.mode = mode;
    EXPECT_FALSE(BevelCorner(folded, false, -1, 1, false, record, DragTo({30, 40})).has_value());
    EXPECT_FALSE(BevelCorner(folded, false, -1, 1, false, record, DragTo({-30, 40})).has_value());
  }
}

TEST(ApplyCornerEdit, ReplacesOneSegmentByTheNewOnes) {
  const std::vector<AIPathSegment> triangle = {Plain(0, 0), Plain(100, 0), Plain(50, 80)};
  std::vector<AIPathSegment> path = triangle;
  // Index 0 replaces the first anchor and keeps the rest in order. Index 2, the last anchor, is
  // replaced by three anchors at the end.
  ApplyCornerEdit(path, {0, {Plain(1, 1), Plain(2, 2)}, std::nullopt});
  ASSERT_EQ(path.size(), 4u);
  EXPECT_THAT(path[0].p, PointEq(AIRealPoint{1, 1}));
  EXPECT_THAT(path[1].p, PointEq(AIRealPoint{2, 2}));
  EXPECT_THAT(path[2].p, PointEq(AIRealPoint{100, 0}));
  EXPECT_THAT(path[3].p, PointEq(AIRealPoint{50, 80}));

  path = triangle;
  ApplyCornerEdit(path, {2, {Plain(1, 1), Plain(2, 2), Plain(3, 3)}, std::nullopt});
  ASSERT_EQ(path.size(), 5u);
  EXPECT_THAT(path[2].p, PointEq(AIRealPoint{1, 1}));
  EXPECT_THAT(path[4].p, PointEq(AIRealPoint{3, 3}));

  // An index outside the path, -1 or 3, leaves the path unchanged rather than inserting anything.
  for (int index : {-1, 3}) {
    path = triangle;
    ApplyCornerEdit(path, {index, {Plain(1, 1)}, std::nullopt});
    EXPECT_EQ(path.size(), 3u);
  }
}

}  // namespace
}  // namespace qm

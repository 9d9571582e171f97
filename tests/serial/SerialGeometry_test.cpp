/*
 * Checks the serial drawing tools' geometry with GoogleTest. Each step function takes a path and a
 * cursor and returns a TailEdit, which keeps the anchors before edit.first and replaces the rest.
 * Most tests are tables of cases run under SCOPED_TRACE. Each case applies the returned edit with
 * Applied, then checks anchors, handles and corner flags against hand-worked numbers. Arc checks
 * rebuild the expected handle length from the arc table helpers. The closing tests feed
 * non-finite, huge or damaged input and expect either no step or a bounded one.
 */
#include "tools/serial/SerialGeometry.h"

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

using test::PointNear;

// Default tolerance for point comparisons; several checks pass their own bound instead, down to 0
// where a point must come through unchanged.
constexpr double kTol = 1e-9;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Converts degrees to the radians that the params take and the steps report, by dividing by
// kDegreesPerRadian.
double Degrees(double deg) { return deg / kDegreesPerRadian; }

// Builds a corner anchor at (x, y) through CornerAnchor; most paths in these tests are made only
// of these.
AIPathSegment Plain(double x, double y) { return CornerAnchor({x, y}); }

// The path after `edit`: everything before edit.first kept, the rest
// replaced.
std::vector<AIPathSegment> Applied(std::vector<AIPathSegment> path, const TailEdit& edit) {
  // Truncating first and then appending rebuilds the path the tool would leave. For example,
  // edit.first of 1 on a two-anchor path keeps only anchor 0, so the edit's first segment replaces
  // the old last anchor.
  path.resize(static_cast<std::size_t>(edit.first));
  path.insert(path.end(), edit.segments.begin(), edit.segments.end());
  return path;
}

// A zero dot product means perpendicular vectors; the arc checks use it to test that a handle is
// tangent to its circle.
double Dot(const AIRealPoint& p, const AIRealPoint& q) { return p.h * q.h + p.v * q.v; }

// Difference of two directions, in [-pi, pi].
double Turn(double a, double b) { return std::remainder(a - b, kTwoPi); }

// ---- Serial line

struct LineCase {
  // Shown by SCOPED_TRACE, so a failing assertion names its case.
  const char* name;
  std::vector<AIPathSegment> path;
  AIRealPoint cursor;
  // By the case names, 0 leaves the length free, 1 snaps it to snapLength steps and 2 uses the
  // fixed length set in the loop.
  std::int16_t lengthMode;
  double snapLength;
  bool snapAngle;
  // Given in degrees; Degrees converts it before it reaches the params.
  double snapAngleDeg;
  // Modifier keys passed straight to SerialLinePoint.
  bool shift;
  bool ctrl;
  // Every anchor of the path after the edit is applied; each one is expected to be a corner.
  std::vector<AIRealPoint> anchorsAfter;
  double length;
  // Expected step->angle, written in degrees and compared in radians.
  double angleDeg;
};

TEST(SerialLine, PointsFollowLengthAndAngleModes) {
  // In the first case the cursor (90, 30) points along atan2(30, 90), about 18.4 degrees, which
  // snaps to 15. The new anchor therefore lies 100 along 15 degrees, at (c15, s15).
  const double c15 = 100 * std::cos(Degrees(15)), s15 = 100 * std::sin(Degrees(15));
  // Worked values: 75 is 1.5 steps of 50 and rounds away from zero to 2 steps, 100; (33, 44) and
  // (30, 40) give free lengths 55 and 50; a 20 point drag is expected to give one full step of 50
  // rather than none. With one anchor and Shift, that anchor moves to the cursor and the length is
  // still taken from (0, 0).
  const LineCase cases[] = {
      {"fixed length 100 with 15 degree snapping", {Plain(0, 0)}, {90, 30}, 2, 50, true, 15, false, false,
       {{0, 0}, {c15, s15}}, 100, 15},
      {"snap 50 with a 20 point drag gives one step", {Plain(0, 0)}, {0, 20}, 1, 50, false, 15, false, false,
       {{0, 0}, {0, 50}}, 50, 90},
      {"snap 50 rounds 75 half away from zero", {Plain(0, 0)}, {75, 0}, 1, 50, false, 15, false, false,
       {{0, 0}, {100, 0}}, 100, 0},
      {"a snap length below 1 point is free", {Plain(0, 0)}, {33, 44}, 1, 0.5, false, 15, false, false,
       {{0, 0}, {33, 44}}, 55, std::atan2(44, 33) * kDegreesPerRadian},
      {"an angle step below one degree does not snap", {Plain(0, 0)}, {30, 40}, 0, 50, true, 0.5, false, false,
       {{0, 0}, {30, 40}}, 50, std::atan2(40, 30) * kDegreesPerRadian},
      {"Ctrl suspends the fixed length", {Plain(0, 0)}, {30, 40}, 2, 50, true, 15, false, true,
       {{0, 0}, {30, 40}}, 50, std::atan2(40, 30) * kDegreesPerRadian},
      {"Shift replaces the last anchor", {Plain(0, 0), Plain(100, 0)}, {50, 50}, 0, 50, false, 15, true, false,
       {{0, 0}, {50, 50}}, std::hypot(50, 50), 45},
      {"Shift on a one-anchor drawing moves the anchor", {Plain(0, 0)}, {50, 50}, 0, 50, false, 15, true, false,
       {{50, 50}}, std::hypot(50, 50), 45},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    SerialLineParams params;
    params.lengthMode = c.lengthMode;
    params.snapLength = c.snapLength;
    // Shared by every case; the fixed-length cases expect exactly this 100.
    params.fixedLength = 100;
    params.snapAngleOn = c.snapAngle ? 1 : 0;
    params.snapAngle = Degrees(c.snapAngleDeg);
    // ASSERT_TRUE returns from the whole test function, so a missing step also skips every case
    // after it.
    const std::optional<SerialLineStep> step = SerialLinePoint(c.path, c.cursor, params, c.shift, c.ctrl);
    ASSERT_TRUE(step);
    const std::vector<AIPathSegment> after = Applied(c.path, step->edit);
    ASSERT_EQ(after.size(), c.anchorsAfter.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_THAT(after[i].p, PointNear(c.anchorsAfter[i], 1e-9)) << "anchor " << i;
      EXPECT_TRUE(after[i].corner);
    }
    EXPECT_NEAR(step->length, c.length, 1e-9);
    EXPECT_NEAR(step->angle, Degrees(c.angleDeg), 1e-12);
  }
}

// The last anchor has handles on both sides. Drawing a line from it is expected to keep its in
// point, pull its out point onto the anchor and make it a corner, so the curve into it is
// untouched and the new segment is straight. An edit.first of 1 means that anchor comes back as
// segments[0] and the new one as segments[1].
TEST(SerialLine, TheReferenceAnchorLosesItsOutPointAndTheNewOneHasNone) {
  AIPathSegment curved = Plain(100, 0);
  curved.in = {80, 10};
  curved.out = {120, -10};
  curved.corner = false;
  const std::vector<AIPathSegment> path = {Plain(0, 0), curved};
  const std::optional<SerialLineStep> step = SerialLinePoint(path, {150, 50}, SerialLineParams{}, false, false);
  ASSERT_TRUE(step);
  ASSERT_EQ(step->edit.first, 1);
  ASSERT_EQ(step->edit.segments.size(), 2u);
  const AIPathSegment& r = step->edit.segments[0];
  EXPECT_THAT(r.in, PointNear(AIRealPoint{80, 10}, 0)) << "the in point stays";
  EXPECT_THAT(r.out, PointNear(r.p, 0));
  EXPECT_TRUE(r.corner);
  const AIPathSegment& n = step->edit.segments[1];
  EXPECT_THAT(n.in, PointNear(n.p, 0));
  EXPECT_THAT(n.out, PointNear(n.p, 0));
}

// SerialLineSnaps is expected to report snapping when angle snapping is on or the length is fixed
// (mode 2), to report none with default params, and to report none while Ctrl is held even with
// angle snapping on.
TEST(SerialLine, AnchorSnappingIsOnlyForFreeUnsnappedLines) {
  SerialLineParams params;
  EXPECT_FALSE(SerialLineSnaps(params, false));
  params.snapAngleOn = 1;
  EXPECT_TRUE(SerialLineSnaps(params, false));
  EXPECT_FALSE(SerialLineSnaps(params, true)) << "Ctrl suspends the settings' snapping";
  params.snapAngleOn = 0;
  params.lengthMode = 2;
  EXPECT_TRUE(SerialLineSnaps(params, false));
}

// ---- Serial curve

AIPathSegment Smooth(AIRealPoint p, AIRealPoint in, AIRealPoint out) { return {p, in, out, 0}; }

// Q is (0, 0) and the click P is (100, 0), so the chord is 100. Q's out point goes three quarters
// along, to (75, 0), and P's in point a quarter beyond, to (125, 0). Dragging to (100, 40) shifts
// both by (0, 40), still 50 apart, while P stays at the click.
TEST(SerialCurve, PlainClickPutsControlPointsAtThreeQuartersAndAQuarterBeyond) {
  const std::vector<AIPathSegment> path = {Plain(-50, 0), Plain(0, 0)};
  struct Case {
    const char* name;
    AIRealPoint cursor;
    AIRealPoint qOut;
    AIRealPoint pIn;
  };
  const Case cases[] = {
      {"plain click", {100, 0}, {75, 0}, {125, 0}},
      {"dragging moves both together, half a chord apart", {100, 40}, {75, 40}, {125, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second argument is the click P and the third the current cursor; false selects the plain
    // form.
    const std::optional<TailEdit> edit = SerialCurveStep(path, {100, 0}, c.cursor, false);
    ASSERT_TRUE(edit);
    ASSERT_EQ(edit->first, 1);
    ASSERT_EQ(edit->segments.size(), 2u);
    EXPECT_THAT(edit->segments[0].out, PointNear(c.qOut, kTol));
    EXPECT_TRUE(edit->segments[0].corner);
    EXPECT_THAT(edit->segments[1].p, PointNear(AIRealPoint{100, 0}, 0));
    EXPECT_THAT(edit->segments[1].in, PointNear(c.pIn, kTol));
    EXPECT_THAT(edit->segments[1].out, PointNear(AIRealPoint{100, 0}, 0)) << "the new anchor has no out point";
    EXPECT_TRUE(edit->segments[1].corner);
  }
}

// With Shift (the true passed in), Q's out point follows Q's tangent instead of the chord. In the
// first case the in point (-30, 0) gives a tangent along +x. Q's out point goes 50 along it, to
// (50, 0), and P's in point lies half the chord from there along the chord's 45 degrees.
TEST(SerialCurve, SmoothFormLeavesAlongTheTangent) {
  struct Case {
    const char* name;
    std::vector<AIPathSegment> path;
    AIRealPoint P;
    AIRealPoint C;
    AIRealPoint qOut;
    AIRealPoint pIn;
    // Whether Q is expected to be a corner after the step.
    bool qCorner;
  };
  // Half the chord from Q (0, 0) to P (100, 100), about 70.71; at 45 degrees that is 50 on each
  // axis, so the first case's pIn is (100, 50).
  const double half = std::hypot(100, 100) / 2;
  // In the second case Q's in point is retracted, so the direction from the previous anchor (-100,
  // -100), which is 45 degrees, is used. Q's out point lands on (100, 100) and Q becomes a corner.
  // A tangent parallel to the chord, or a single anchor before, gives the plain form's 75 and 125.
  const Case cases[] = {
      {"a smooth anchor stays smooth",
       {Plain(-100, 0), Smooth({0, 0}, {-30, 0}, {0, 0})},
       {100, 100},
       {100, 50},
       {50, 0},
       {50 + half * std::cos(kPi / 4), half * std::sin(kPi / 4)},
       false},
      {"a retracted in point takes the previous out point's direction and makes a corner",
       {Plain(-100, -100), Plain(0, 0)},
       {100, 0},
       {100, 100},
       {100, 100},
       {150, 100},
       true},
      {"a tangent parallel to the chord falls back to the plain form",
       {Plain(-100, 0), Smooth({0, 0}, {-30, 0}, {0, 0})},
       {100, 0},
       {100, 0},
       {75, 0},
       {125, 0},
       true},
      {"Shift with one anchor before is the plain form", {Plain(0, 0)}, {100, 0}, {100, 0}, {75, 0}, {125, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<TailEdit> edit = SerialCurveStep(c.path, c.P, c.C, true);
    ASSERT_TRUE(edit);
    ASSERT_EQ(edit->segments.size(), 2u);
    EXPECT_THAT(edit->segments[0].out, PointNear(c.qOut, 1e-9));
    EXPECT_THAT(edit->segments[1].in, PointNear(c.pIn, 1e-9));
    EXPECT_EQ(edit->segments[0].corner != 0, c.qCorner);
  }
}

// Only the middle two of the four points are checked; for a start at (0, 0) and a click at (100,
// 0) they are the handles (75, 0) and (125, 0).
TEST(SerialCurve, ConstructionRunsThroughTheNewCurvesFourPoints) {
  const std::optional<TailEdit> edit = SerialCurveStep(std::vector<AIPathSegment>{Plain(0, 0)}, {100, 0}, {100, 0},
                                                       false);
  ASSERT_TRUE(edit);
  const std::vector<AIRealPoint> lines = SerialCurveConstruction(*edit);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_THAT(lines[1], PointNear(AIRealPoint{75, 0}, kTol));
  EXPECT_THAT(lines[2], PointNear(AIRealPoint{125, 0}, kTol));
}

// ---- Serial arc

SerialArcParams FreeArc() {
  // Mode 0 for both leaves radius and angle to follow the cursor; the arc tests start from this
  // and set only the fields they exercise.
  SerialArcParams params;
  params.radiusMode = 0;
  params.angleMode = 0;
  return params;
}

// Every anchor of the arc part of `after` (from index `from`) lies on the
// circle; the handles are tangent and of the table's length.
void ExpectCircularArc(const std::vector<AIPathSegment>& after, std::size_t from, AIRealPoint centre, double r,
                       double pieceRad) {
  // Handle length for one piece of pieceRad radians on radius r, so callers must pass each piece's
  // angle, not the whole sweep.
  const double handle = ArcTableFactor(pieceRad) * r * kArcTableScale;
  for (std::size_t i = from; i < after.size(); ++i) {
    SCOPED_TRACE("anchor " + std::to_string(i));
    EXPECT_NEAR(Distance(centre, after[i].p), r, 1e-9);
    // The last anchor's out point is left unchecked. The first anchor's in point belongs to
    // whatever came before the arc.
    if (i + 1 < after.size()) {
      EXPECT_NEAR(Distance(after[i].p, after[i].out), handle, 1e-9);
      // A zero dot product of the out handle with the radius vector means the handle is tangent to
      // the circle.
      EXPECT_NEAR(Dot(after[i].out - after[i].p, after[i].p - centre), 0, 1e-7);
    }
    if (i > from) {
      EXPECT_NEAR(Distance(after[i].p, after[i].in), handle, 1e-9);
    }
  }
}

// Radius 50 and 90 degrees. From (0, 0) heading +x, a left quarter about (0, 50) ends at (50, 50).
// The next, heading +y, ends at (0, 100). The third heads -x with the click on its right, so it
// turns about (0, 150) to (-50, 150).
TEST(SerialArc, FixedRadiusAndAngleAddQuarterCirclesContinuingThePath) {
  SerialArcParams params;
  params.radiusMode = 2;
  params.radiusFixed = 50;
  params.angleMode = 2;
  params.angleFixed = Degrees(90);
  std::vector<AIPathSegment> path = {Plain(-100, 0), Plain(0, 0)};
  // Left turns, then a right turn: each quarter leaves in the direction the
  // path arrived in.
  const AIRealPoint clicks[] = {{30, 40}, {20, 120}, {-80, 160}};
  const AIRealPoint ends[] = {{50, 50}, {0, 100}, {-50, 150}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("click " + std::to_string(k));
    // Read before the edit, so the rewritten last anchor's out point can be compared with the
    // direction the path arrived in.
    const double arriving = SerialTravelDirection(path, std::nullopt).value();
    const std::optional<SerialArcStep> step = SerialArcPiece(path, clicks[k], params, false, false, std::nullopt);
    ASSERT_TRUE(step);
    ASSERT_EQ(step->edit.segments.size(), 2u) << "one piece for a quarter";
    EXPECT_NEAR(step->radius, 50, 1e-9);
    EXPECT_NEAR(step->angle, Degrees(90), 1e-12);
    const AIPathSegment& e = step->edit.segments[0];
    EXPECT_NEAR(Turn(Angle(e.p, e.out), arriving), 0, 1e-9);
    EXPECT_NEAR(Distance(e.p, e.out), 0.5000003621320015 * 50 * kArcTableScale, 1e-9);
    // Applying each step before the next click makes the new end the reference for the next
    // quarter.
    path = Applied(path, step->edit);
    EXPECT_THAT(path.back().p, PointNear(ends[k], 1e-9));
    EXPECT_TRUE(path.back().corner);
    EXPECT_THAT(path.back().out, PointNear(ends[k], 1e-9)) << "the end has no out point";
  }
  // path[1] is (0, 0), where the straight line meets the first quarter; path[2] is (50, 50),
  // between two quarters.
  EXPECT_TRUE(path[1].corner) << "a line's end with a retracted in point turns a corner";
  EXPECT_FALSE(path[2].corner) << "an arc's end continues smoothly";
}

// 200 degrees split into three pieces of about 66.7 degrees, so the edit holds the rewritten last
// anchor plus three new ones. E (0, 0) and the cursor (40, 40) are both 40 from the centre (0,
// 40).
TEST(SerialArc, TwoHundredDegreesComeInThreePieces) {
  SerialArcParams params = FreeArc();
  params.angleMode = 2;
  params.angleFixed = Degrees(200);
  const std::vector<AIPathSegment> path = {Plain(-100, 0), Plain(0, 0)};
  const std::optional<SerialArcStep> step = SerialArcPiece(path, {40, 40}, params, false, false, std::nullopt);
  ASSERT_TRUE(step);
  ASSERT_EQ(step->edit.segments.size(), 4u);
  const std::vector<AIPathSegment> after = Applied(path, step->edit);
  // The centre is (0, 40): on the normal at E and equally far from E and
  // the cursor.
  ExpectCircularArc(after, 1, {0, 40}, 40, Degrees(200) / 3);
  EXPECT_FALSE(after[2].corner);
  EXPECT_FALSE(after[3].corner);
  EXPECT_TRUE(after[4].corner);
  // E sits at -90 degrees about the centre, so 200 degrees on puts the end at 110 degrees, radius
  // 40, about (0, 40).
  EXPECT_THAT(after[4].p, PointNear(AIRealPoint{0, 40} + Polar(40, Degrees(-90 + 200)), 1e-9));
}

// The path heads +x from (0, 0). The arc is expected to leave along that heading and turn toward
// the cursor; a cursor behind forces a sweep past 180 degrees. Shift makes it leave at 180 degrees
// instead, which sends a point ahead the long way round.
TEST(SerialArc, ChoiceOfTheArcFollowsTheTravelAndShift) {
  struct Case {
    const char* name;
    AIRealPoint cursor;
    bool reversed;
    double leavingDeg;  // direction of E's new out point
    bool longWay;       // sweep above 180 degrees
  };
  const Case cases[] = {
      {"ahead and to the left: the short way", {30, 40}, false, 0, false},
      {"ahead and to the right: the short way", {30, -40}, false, 0, false},
      {"behind: round the long way, still leaving forward", {-30, 40}, false, 0, true},
      {"Shift: leaves backward", {-30, 40}, true, 180, false},
      {"Shift toward a point ahead: backward and round", {30, 40}, true, 180, true},
  };
  const std::vector<AIPathSegment> path = {Plain(-100, 0), Plain(0, 0)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<SerialArcStep> step = SerialArcPiece(path, c.cursor, FreeArc(), c.reversed, false,
                                                             std::nullopt);
    ASSERT_TRUE(step);
    const AIPathSegment& e = step->edit.segments[0];
    // Turn wraps the difference, so leaving at 180 or -180 both compare as zero.
    EXPECT_NEAR(Turn(Angle(e.p, e.out), Degrees(c.leavingDeg)), 0, 1e-9);
    EXPECT_EQ(step->angle > kPi, c.longWay) << step->angle;
    EXPECT_THAT(step->edit.segments.back().p, PointNear(c.cursor, 1e-9)) << "free modes end at the cursor";
  }
}

// Each case expects no step: a cursor nearer than 0.1 to the last anchor; a cursor on the tangent
// line, where no circle touches both; non-finite coordinates; a fixed zero radius; or a lone
// anchor with no start direction.
TEST(SerialArc, NothingIsDrawnWhereNoArcFits) {
  const std::vector<AIPathSegment> path = {Plain(-100, 0), Plain(0, 0)};
  struct Case {
    const char* name;
    AIRealPoint cursor;
  };
  const Case cases[] = {
      {"within 0.1 point of the last anchor", {0.09, -0.09}},
      {"on the tangent line: no circle", {100, 0}},
      {"not a number", {kNaN, 5}},
      {"infinite", {kInf, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(SerialArcPiece(path, c.cursor, FreeArc(), false, false, std::nullopt));
  }
  SerialArcParams zero = FreeArc();
  zero.radiusMode = 2;
  zero.radiusFixed = 0;
  EXPECT_FALSE(SerialArcPiece(path, {30, 40}, zero, false, false, std::nullopt)) << "a zero radius draws nothing";
  EXPECT_FALSE(SerialArcPiece(std::vector<AIPathSegment>{Plain(0, 0)}, {30, 40}, FreeArc(), false, false,
                              std::nullopt))
      << "a lone anchor without a start direction has no travel";
}

TEST(SerialArc, RadiusAndAngleModes) {
  const std::vector<AIPathSegment> path = {Plain(-100, 0), Plain(0, 0)};
  struct Case {
    const char* name;
    std::int16_t radiusMode;
    double radiusSnap;
    std::int16_t angleMode;
    bool ctrl;
    double radius;
    double angleDeg;  // negative: not checked
  };
  // The cursor (40, 40) lies on the circle of radius 40 about (0, 40), a
  // quarter turn from E.
  const Case cases[] = {
      {"free", 0, 50, 0, false, 40, 90},
      {"snapped radius rounds 40 up to one step of 50", 1, 50, 0, false, 50, 90},
      {"a snap step below 1 point leaves the radius free", 1, 0.5, 0, false, 40, 90},
      {"snapped angle of 45 degree steps", 0, 50, 1, false, 40, 90},
      {"Ctrl suspends the fixed modes", 2, 50, 2, true, 40, 90},
      {"fixed radius and angle", 2, 50, 2, false, 25, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SerialArcParams params = FreeArc();
    params.radiusMode = c.radiusMode;
    params.radiusSnap = c.radiusSnap;
    params.radiusFixed = 25;
    params.angleMode = c.angleMode;
    params.angleFixed = Degrees(30);
    // The centre in the arc check is (0, radius) because the path heads +x from (0, 0) and turns
    // left toward the cursor, so each circle touches E with its centre straight above it.
    const std::optional<SerialArcStep> step = SerialArcPiece(path, {40, 40}, params, false, c.ctrl, std::nullopt);
    ASSERT_TRUE(step);
    EXPECT_NEAR(step->radius, c.radius, 1e-9);
    EXPECT_NEAR(step->angle, Degrees(c.angleDeg), 1e-9);
    ExpectCircularArc(Applied(path, step->edit), 1, {0, c.radius}, c.radius, step->angle);
  }
  SerialArcParams snapAngle = FreeArc();
  snapAngle.angleMode = 1;
  snapAngle.angleSnap = Degrees(45);
  // (40 sin 100°, 40 - 40 cos 100°) is 100° round the circle: snaps to 90°.
  const AIRealPoint at100 = AIRealPoint{0, 40} + Polar(40, Degrees(-90 + 100));
  const std::optional<SerialArcStep> step = SerialArcPiece(path, at100, snapAngle, false, false, std::nullopt);
  ASSERT_TRUE(step);
  EXPECT_NEAR(step->angle, Degrees(90), 1e-9);
  EXPECT_THAT(step->edit.segments.back().p, PointNear(AIRealPoint{40, 40}, 1e-9));
}

// A single anchor has no travel of its own; a start direction of 0 radians makes the arc leave
// along +x, and the anchor stays a corner.
TEST(SerialArc, StartDirectionGivesALoneAnchorItsTravel) {
  const std::vector<AIPathSegment> path = {Plain(0, 0)};
  const std::optional<SerialArcStep> step = SerialArcPiece(path, {30, 40}, FreeArc(), false, false, 0.0);
  ASSERT_TRUE(step);
  const AIPathSegment& e = step->edit.segments[0];
  EXPECT_NEAR(e.out.v, 0, 1e-12);
  EXPECT_GT(e.out.h, 0) << "leaves the first anchor pointing right";
  EXPECT_TRUE(e.corner);
}

// Here radiusMode chooses the straight line's length. Fixed is 50; a cursor behind flips the line
// to -x; free length is the cursor's distance, 50; a snap of 20 turns 50 (2.5 steps) into 3 steps,
// 60. A lone anchor heads at the cursor, or 50 along +y with a start of pi/2.
TEST(SerialTangent, LinesAlongTheTravel) {
  struct Case {
    const char* name;
    std::vector<AIPathSegment> path;
    AIRealPoint cursor;
    std::int16_t radiusMode;
    std::optional<double> start;
    AIRealPoint end;
  };
  const Case cases[] = {
      {"fixed length along the travel", {Plain(-100, 0), Plain(0, 0)}, {30, 40}, 2, std::nullopt, {50, 0}},
      {"a cursor behind turns the line round", {Plain(-100, 0), Plain(0, 0)}, {-30, 10}, 2, std::nullopt, {-50, 0}},
      {"free length is the cursor's distance", {Plain(-100, 0), Plain(0, 0)}, {30, 40}, 0, std::nullopt, {50, 0}},
      {"snap 20 rounds 50 half away to 60", {Plain(-100, 0), Plain(0, 0)}, {30, 40}, 1, std::nullopt, {60, 0}},
      {"a lone anchor goes toward the cursor", {Plain(0, 0)}, {30, 40}, 0, std::nullopt, {30, 40}},
      {"a lone anchor with a start direction", {Plain(0, 0)}, {30, 40}, 0, kPi / 2, {0, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SerialArcParams params = FreeArc();
    params.radiusMode = c.radiusMode;
    params.radiusFixed = 50;
    params.radiusSnap = 20;
    const std::optional<SerialArcStep> step = SerialTangentLine(c.path, c.cursor, params, false, c.start);
    ASSERT_TRUE(step);
    const std::vector<AIPathSegment> after = Applied(c.path, step->edit);
    ASSERT_EQ(after.size(), c.path.size() + 1);
    EXPECT_THAT(after.back().p, PointNear(c.end, 1e-9));
    EXPECT_TRUE(after[after.size() - 2].corner);
    // For this tool step->radius carries the new line's length.
    EXPECT_NEAR(step->radius, Distance(after[after.size() - 2].p, c.end), 1e-9);
  }
}

// Anchors (0, 0) and (50, 50) and the click (100, 0) lie on the circle of radius 50 about (50, 0).
// The arc runs 180 degrees through M in two 90 degree pieces. An edit.first of 0 means the start
// anchor is rewritten as well.
TEST(SerialThreePoint, StartArcThroughTheSecondClick) {
  const std::vector<AIPathSegment> path = {Plain(0, 0), Plain(50, 50)};
  const std::optional<SerialArcStep> step = SerialThreePointArc(path, {100, 0}, FreeArc(), false);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->edit.first, 0);
  const std::vector<AIPathSegment> after = Applied(path, step->edit);
  ASSERT_EQ(after.size(), 3u) << "180 degrees in two pieces";
  EXPECT_THAT(after[1].p, PointNear(AIRealPoint{50, 50}, 1e-9));
  EXPECT_THAT(after[2].p, PointNear(AIRealPoint{100, 0}, 1e-9));
  ExpectCircularArc(after, 0, {50, 0}, 50, Degrees(90));
  EXPECT_NEAR(step->angle, kPi, 1e-12);

  // A click about 0.07 from M, the second anchor, is expected only to move M there, leaving two
  // anchors.
  const std::optional<SerialArcStep> near = SerialThreePointArc(path, {50.05, 49.95}, FreeArc(), false);
  ASSERT_TRUE(near);
  const std::vector<AIPathSegment> moved = Applied(path, near->edit);
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_THAT(moved[1].p, PointNear(AIRealPoint{50.05, 49.95}, 0)) << "close to M only moves M";

  // (0, 0), (50, 50) and (100, 100) are collinear, and two coincident anchors leave no circle
  // either, so neither draws.
  EXPECT_FALSE(SerialThreePointArc(path, {100, 100}, FreeArc(), false)) << "three points on a line";
  EXPECT_FALSE(SerialThreePointArc(std::vector<AIPathSegment>{Plain(0, 0), Plain(0, 0)}, {100, 0}, FreeArc(), false));
}

// ---- Closing

struct CloseCase {
  const char* name;
  std::vector<AIPathSegment> path;
  // The anchor count passed to SerialClose; three-anchor paths close against 3 and not against 4.
  int minAnchors;
  bool align;
  bool closes;
  // Expected position of the first anchor after closing; only read when closes is true.
  AIRealPoint firstAfter;
};

// The last anchor (0.05, -0.05) is about 0.071 from the first, so the path closes. (0.1, 0) is
// exactly 0.1 away and does not, so the limit is strict. With align the first anchor is expected
// at (0, 0) rather than (0.0005, 0).
TEST(SerialClosing, ReleaseOnTheFirstAnchorCloses) {
  const CloseCase cases[] = {
      {"a square's fourth click within 0.1 closes",
       {Plain(0.0005, 0), Plain(100, 0), Plain(100, 100), Plain(0, 100), Plain(0.05, -0.05)}, 4, true, true,
       {0, 0}},
      {"without alignment the first anchor stays",
       {Plain(0.0005, 0), Plain(100, 0), Plain(100, 100), Plain(0, 100), Plain(0.05, -0.05)}, 3, false, true,
       {0.0005, 0}},
      {"0.1 away does not close", {Plain(0, 0), Plain(100, 0), Plain(100, 100), Plain(0, 100), Plain(0.1, 0)}, 4,
       true, false, {}},
      {"a line needs four anchors", {Plain(0, 0), Plain(100, 0), Plain(0.05, 0.05)}, 4, true, false, {}},
      {"a curve closes with three", {Plain(0, 0), Plain(100, 0), Plain(0.05, 0.05)}, 3, true, true, {0, 0}},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<SerialClosing> closing = SerialClose(c.path, c.minAnchors, c.align);
    ASSERT_EQ(closing.has_value(), c.closes);
    if (!closing) continue;
    EXPECT_THAT(closing->first.p, PointNear(c.firstAfter, 0));
    // The closed path's first anchor takes the last anchor's in point, so the curve that led into
    // the closing click ends on the first anchor.
    EXPECT_THAT(closing->first.in, PointNear(c.path.back().in, 0)) << "takes the last anchor's in point";
  }
}

// The first anchor's out point runs +x, and the last anchor's in point runs almost exactly -x from
// (0.01, 0). The two lines are opposite, so the first anchor becomes smooth. Tilting the in point
// to (-20, 10) makes them meet at an angle, and it stays a corner.
TEST(SerialClosing, TheFirstAnchorIsSmoothWhenItsLinesAreOpposite) {
  AIPathSegment first = {{0, 0}, {0, 0}, {30, 0}, 1};
  AIPathSegment last = {{0.01, 0}, {-20, 0.001}, {0.01, 0}, 1};
  const std::vector<AIPathSegment> straight = {first, Plain(100, 0), Plain(100, 100), last};
  ASSERT_TRUE(SerialClose(straight, 3, false));
  EXPECT_FALSE(SerialClose(straight, 3, false)->first.corner);
  last.in = {-20, 10};
  const std::vector<AIPathSegment> bent = {first, Plain(100, 0), Plain(100, 100), last};
  EXPECT_TRUE(SerialClose(bent, 3, false)->first.corner);
}

// Anchors come back in reverse order with in and out swapped and the corner flag kept, so (50,
// 0)'s old out (60, -5) becomes its in.
TEST(SerialPaths, ReversingExchangesDirectionPoints) {
  const std::vector<AIPathSegment> path = {{{0, 0}, {0, 0}, {10, 0}, 1}, {{50, 0}, {40, 5}, {60, -5}, 0},
                                           Plain(100, 0)};
  const std::vector<AIPathSegment> reversed = ReversedPath(path);
  ASSERT_EQ(reversed.size(), 3u);
  EXPECT_THAT(reversed[0].p, PointNear(AIRealPoint{100, 0}, 0));
  EXPECT_THAT(reversed[1].in, PointNear(AIRealPoint{60, -5}, 0));
  EXPECT_THAT(reversed[1].out, PointNear(AIRealPoint{40, 5}, 0));
  EXPECT_THAT(reversed[2].in, PointNear(AIRealPoint{10, 0}, 0));
  EXPECT_EQ(reversed[1].corner, 0);
}

// A NaN or infinite cursor, or a NaN already in the path, is expected to give no edit from every
// tool, so nothing non-finite enters a drawing.
TEST(SerialPaths, NonFiniteInputChangesNothing) {
  const std::vector<AIPathSegment> broken = {Plain(0, 0), Plain(kNaN, 0)};
  const std::vector<AIPathSegment> good = {Plain(0, 0), Plain(100, 0)};
  const AIRealPoint bad[] = {{kNaN, 0}, {0, kInf}, {-kInf, kInf}};
  SerialLineParams line;
  for (const AIRealPoint& p : bad) {
    EXPECT_FALSE(SerialLinePoint(good, p, line, false, false));
    EXPECT_FALSE(SerialCurveStep(good, p, p, false));
    EXPECT_FALSE(SerialTangentLine(good, p, FreeArc(), false, std::nullopt));
    EXPECT_FALSE(SerialThreePointArc(good, p, FreeArc(), false));
  }
  EXPECT_FALSE(SerialLinePoint(broken, {1, 1}, line, false, false));
  EXPECT_FALSE(SerialCurveStep(broken, {1, 1}, {1, 1}, true));
  EXPECT_FALSE(SerialArcPiece(broken, {1, 1}, FreeArc(), false, false, std::nullopt));
  EXPECT_FALSE(SerialClose(broken, 2, true));
  // Huge but finite coordinates whose results overflow are refused too.
  const std::vector<AIPathSegment> huge = {Plain(-1e308, 0), Plain(1e308, 0)};
  line.lengthMode = 2;
  line.fixedLength = 1e308;
  EXPECT_FALSE(SerialLinePoint(huge, {1.5e308, 0}, line, false, false));
  EXPECT_FALSE(SerialArcPiece(huge, {-1e308, 1e308}, FreeArc(), false, false, std::nullopt));
}

// Each case damages one arc setting. A step that is still produced must hold at most five
// segments, so an absurd angle or snap step cannot multiply the pieces.
TEST(SerialPaths, DamagedRecordsDrawNothingOrSomethingFinite) {
  const std::vector<AIPathSegment> path = {Plain(-100, 0), Plain(0, 0)};
  struct Case {
    const char* name;
    std::int16_t radiusMode;
    double radiusFixed;
    std::int16_t angleMode;
    double angleFixed;
    double angleSnap;
    bool draws;
    std::size_t maxSegments;
  };
  // NaN or negative angles and negative or infinite radii draw nothing; angle or snap values of
  // 1e300, and modes 7 and -3, still draw within the segment bound.
  const Case cases[] = {
      {"angle not a number", 0, 50, 2, kNaN, 1, false, 0},
      {"angle beyond any count of pieces", 0, 50, 2, 1e300, 1, true, 5},
      {"negative angle", 0, 50, 2, -1, 1, false, 0},
      {"snap step beyond any angle", 0, 50, 1, 1, 1e300, true, 5},
      {"negative radius", 2, -50, 0, 1, 1, false, 0},
      {"infinite radius", 2, kInf, 0, 1, 1, false, 0},
      {"a mode no button stands for is free", 7, 50, -3, 1, 1, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SerialArcParams params = FreeArc();
    params.radiusMode = c.radiusMode;
    params.radiusFixed = c.radiusFixed;
    params.angleMode = c.angleMode;
    params.angleFixed = c.angleFixed;
    params.angleSnap = c.angleSnap;
    const std::optional<SerialArcStep> step = SerialArcPiece(path, {30, 40}, params, false, false, std::nullopt);
    EXPECT_EQ(step.has_value(), c.draws);
    if (step) {
      EXPECT_LE(step->edit.segments.size(), c.maxSegments);
    }
  }
  // A NaN fixed length refuses the step. A NaN length step and an infinite angle step are expected
  // to be ignored, so the anchor lands exactly on the cursor.
  SerialLineParams line;
  line.lengthMode = 2;
  line.fixedLength = kNaN;
  EXPECT_FALSE(SerialLinePoint(path, {30, 40}, line, false, false));
  line.lengthMode = 1;
  line.snapLength = kNaN;
  line.snapAngleOn = 1;
  line.snapAngle = kInf;
  const std::optional<SerialLineStep> free = SerialLinePoint(path, {30, 40}, line, false, false);
  ASSERT_TRUE(free) << "steps that are no numbers do not snap";
  EXPECT_THAT(free->edit.segments.back().p, PointNear(AIRealPoint{30, 40}, 0));
}

}  // namespace
}  // namespace qm

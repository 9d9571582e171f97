/*
 * Checks the curve engine's three area operations, CombineAreas, OffsetArea and OutlineStroke,
 * against areas, contour counts and distances worked out by hand. Shapes are built from straight
 * cubics and four-cubic circles by the helpers at the top. Results are measured with the host's
 * signed area and with a numeric point-to-curve distance, and every result is also checked to be
 * closed, chained end to start and finite. Each operation answers an object whose value is empty
 * when the input is refused, so tests assert the value is present before reading it.
 */
#include "pathops/CurveEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "pathops/ArtShapes.h"
#include "pathops/PathOps.h"
#include "svg/SvgImport.h"

namespace {

using namespace quillhost::pathops;

constexpr double kPi = std::numbers::pi;
// Scales the radius to the handle length of a quarter-circle cubic in Circle; for radius 50 it
// gives about 27.61.
constexpr double kKappa = 0.5522847498307936;

AIRealPoint P(double x, double y) { return {x, y}; }

// A straight piece is a cubic whose handles sit on its own end points; IsLine recognises exactly
// this form.
Bezier Line(AIRealPoint a, AIRealPoint b) { return {{a, a, b, b}}; }

Contour Polygon(const std::vector<AIRealPoint>& points, bool reversed = false) {
  std::vector<AIRealPoint> pts = points;
  if (reversed) std::reverse(pts.begin(), pts.end());
  Contour c;
  // The modulo joins the last point back to the first, so n points give n pieces, the last running
  // back to the start.
  for (std::size_t i = 0; i < pts.size(); ++i) c.pieces.push_back(Line(pts[i], pts[(i + 1) % pts.size()]));
  return c;
}

// Counter-clockwise in y-up coordinates unless reversed.
Contour Square(double x, double y, double size, bool reversed = false) {
  return Polygon({P(x, y), P(x + size, y), P(x + size, y + size), P(x, y + size)}, reversed);
}

// The circle of four cubics, counter-clockwise unless reversed, starting
// at its rightmost point.
Contour Circle(double cx, double cy, double r, bool reversed = false) {
  // k is the handle offset from each anchor. Each of the four pieces runs a quarter turn from one
  // compass anchor to the next.
  const double k = kKappa * r;
  Contour c;
  const AIRealPoint e = P(cx + r, cy), n = P(cx, cy + r), w = P(cx - r, cy), s = P(cx, cy - r);
  c.pieces = {
      {{e, P(cx + r, cy + k), P(cx + k, cy + r), n}},
      {{n, P(cx - k, cy + r), P(cx - r, cy + k), w}},
      {{w, P(cx - r, cy - k), P(cx - k, cy - r), s}},
      {{s, P(cx + k, cy - r), P(cx + r, cy - k), e}},
  };
  if (reversed) {
    std::reverse(c.pieces.begin(), c.pieces.end());
    // Reversing needs both the piece order and each piece's direction flipped. Swapping p0 with p3
    // and p1 with p2 traces the same cubic backwards, so the chain stays joined end to start.
    for (Bezier& b : c.pieces) std::swap(b.p[0], b.p[3]), std::swap(b.p[1], b.p[2]);
  }
  return c;
}

// Uses the host's sign convention noted at ShapeArea, so a counter-clockwise Square or Circle
// measures negative. Callers take std::abs where they want the size.
double ContourArea(const Contour& c) { return quillhost::SignedArea(ContourSegments(c), true); }

// Host sign: clockwise positive.
double ShapeArea(const Shape& s) {
  // Holes run opposite to their outer contour, so their areas subtract. For a 30 square with a
  // reversed 10 square inside, the sum is 900 - 100 = 800.
  double sum = 0;
  for (const Contour& c : s) sum += ContourArea(c);
  return sum;
}

// Each piece ends at one anchor, so on a closed contour the piece count is the anchor count.
std::size_t Anchors(const Shape& s) {
  std::size_t n = 0;
  for (const Contour& c : s) n += c.pieces.size();
  return n;
}

bool IsLine(const Bezier& b) {
  // The comparison is exact, so only pieces built the way Line builds them count as lines; nearly
  // straight curves do not.
  const auto same = [](AIRealPoint a, AIRealPoint c) { return a.h == c.h && a.v == c.v; };
  return same(b.p[0], b.p[1]) && same(b.p[2], b.p[3]);
}

double Dist(AIRealPoint a, AIRealPoint b) { return std::hypot(a.h - b.h, a.v - b.v); }

// The distance from q to a cubic: the best of a dense sampling, refined by
// golden-section search around it.
double DistanceToBezier(AIRealPoint q, const Bezier& b) {
  constexpr int kSamples = 64;
  int best = 0;
  double bestDist = std::numeric_limits<double>::infinity();
  for (int k = 0; k <= kSamples; ++k) {
    const double d = Dist(PointAt(b, static_cast<double>(k) / kSamples), q);
    if (d < bestDist) bestDist = d, best = k;
  }
  // The bracket spans one sample step on each side of the best sample, clamped to [0, 1]. With 64
  // samples that is at most 2/64 of the parameter range.
  double lo = std::max(0.0, (best - 1.0) / kSamples), hi = std::min(1.0, (best + 1.0) / kSamples);
  const double g = (std::sqrt(5.0) - 1) / 2;
  // Each step discards the outer part of the bracket on the farther side, using the golden ratio g
  // of about 0.618. After 80 steps the bracket has shrunk by 0.618 to the 80th power, far below
  // double precision. This assumes the distance has a single minimum inside the bracket.
  for (int i = 0; i < 80; ++i) {
    const double m1 = hi - g * (hi - lo), m2 = lo + g * (hi - lo);
    if (Dist(PointAt(b, m1), q) < Dist(PointAt(b, m2), q))
      hi = m2;
    else
      lo = m1;
  }
  // Taking the minimum with the best sample means the refinement can only improve on the sampled
  // answer.
  return std::min(bestDist, Dist(PointAt(b, (lo + hi) / 2), q));
}

double DistanceToShape(AIRealPoint q, const Shape& s) {
  double best = std::numeric_limits<double>::infinity();
  for (const Contour& c : s) {
    for (const Bezier& b : c.pieces) {
      // The control polygon's box holds the piece: skip far pieces.
      double lo[2] = {b.p[0].h, b.p[0].v}, hi[2] = {b.p[0].h, b.p[0].v};
      for (const AIRealPoint& p : b.p) {
        lo[0] = std::min(lo[0], p.h), hi[0] = std::max(hi[0], p.h);
        lo[1] = std::min(lo[1], p.v), hi[1] = std::max(hi[1], p.v);
      }
      // dx and dy are the gaps from q to the box along each axis, zero when q lies within the
      // box's span on that axis.
      const double dx = std::max({lo[0] - q.h, 0.0, q.h - hi[0]});
      const double dy = std::max({lo[1] - q.v, 0.0, q.v - hi[1]});
      // A cubic stays inside the hull of its control points, so the distance to their box is a
      // lower bound. A piece whose box is no nearer than the best so far cannot win and is
      // skipped.
      if (std::hypot(dx, dy) >= best) continue;
      best = std::min(best, DistanceToBezier(q, b));
    }
  }
  return best;
}

// The largest distance of points along every piece of `result` from the
// distance `expected` to `source`.
double WorstOffsetError(const Shape& result, const Shape& source, double expected) {
  double worst = 0;
  for (const Contour& c : result) {
    for (const Bezier& b : c.pieces) {
      for (int k = 0; k < 8; ++k) {
        // Takes eight samples per piece at t = 1/16, 3/16 and so on up to 15/16, which stay off
        // the end points where pieces meet.
        worst = std::max(worst, std::abs(DistanceToShape(PointAt(b, (k + 0.5) / 8), source) - expected));
      }
    }
  }
  return worst;
}

// Outer contours clockwise (positive host area), each followed by holes
// running the other way, every contour a closed chain.
void ExpectWellFormed(const Shape& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const Contour& c = s[i];
    EXPECT_TRUE(c.closed);
    for (std::size_t k = 0; k < c.pieces.size(); ++k) {
      const Bezier& a = c.pieces[k];
      const Bezier& b = c.pieces[(k + 1) % c.pieces.size()];
      // The comparison is exact, so consecutive pieces must share their joining point bit for bit.
      // The modulo also checks that the last piece returns to the first.
      EXPECT_EQ(a.p[3].h, b.p[0].h);
      EXPECT_EQ(a.p[3].v, b.p[0].v);
      for (const AIRealPoint& p : a.p) EXPECT_TRUE(std::isfinite(p.h) && std::isfinite(p.v));
    }
    if (i == 0) {
      EXPECT_GT(ContourArea(c), 0) << "the first contour is an outer one";
    }
  }
}

// One CombineAreas case holds operand a with its own fill rule, operand b, which is always read
// under non-zero, the operation, and the expected contour count and host area of the result.
struct AreaCase {
  const char* name;
  Shape a;
  FillRule ruleA;
  Shape b;
  ClipOp op;
  std::size_t contours;
  double area;
};

TEST(CurveEngine, PathologicalCombinations) {
  const Contour circleOuter = Circle(0, 0, 50);
  const Contour circleInner = Circle(0, 0, 20);
  const double outerArea = std::abs(ContourArea(circleOuter));
  const double innerArea = std::abs(ContourArea(circleInner));
  // twice repeats the same four pieces, circling the centre two times in one contour, so the
  // winding inside is 2.
  Contour twice = Circle(0, 0, 50);
  for (const Bezier& b : Circle(0, 0, 50).pieces) twice.pieces.push_back(b);
  // Visiting the corners in the order (0,0), (10,10), (10,0), (0,10) makes the edges cross at
  // (5,5). That gives two triangles of area 25 each, so 2 contours and area 50 under either rule.
  const Contour bowTie = Polygon({P(0, 0), P(10, 10), P(10, 0), P(0, 10)});
  // The copy is moved by 1e-7 on both axes. The union still comes out as one 10 by 10 square, and
  // the difference leaves no sliver contours.
  Contour shifted = Square(1e-7, 1e-7, 10);
  const AreaCase cases[] = {
      {"identical squares, unite", {Square(0, 0, 10)}, FillRule::NonZero, {Square(0, 0, 10)}, ClipOp::Union, 1, 100},
      {"identical squares, minus front",
       {Square(0, 0, 10)},
       FillRule::NonZero,
       {Square(0, 0, 10)},
       ClipOp::Difference,
       0,
       0},
      {"identical squares drawn oppositely, unite",
       {Square(0, 0, 10)},
       FillRule::NonZero,
       {Square(0, 0, 10, true)},
       ClipOp::Union,
       1,
       100},
      {"abutting squares, unite", {Square(0, 0, 10)}, FillRule::NonZero, {Square(10, 0, 10)}, ClipOp::Union, 1, 200},
      {"abutting squares, intersect",
       {Square(0, 0, 10)},
       FillRule::NonZero,
       {Square(10, 0, 10)},
       ClipOp::Intersect,
       0,
       0},
      {"a copy shifted by 1e-7, unite", {Square(0, 0, 10)}, FillRule::NonZero, {shifted}, ClipOp::Union, 1, 100},
      {"a copy shifted by 1e-7, minus front",
       {Square(0, 0, 10)},
       FillRule::NonZero,
       {shifted},
       ClipOp::Difference,
       0,
       0},
      {"concentric circles, non-zero", {circleOuter, circleInner}, FillRule::NonZero, {}, ClipOp::Union, 1, outerArea},
      {"concentric circles, even-odd",
       {circleOuter, circleInner},
       FillRule::EvenOdd,
       {},
       ClipOp::Union,
       2,
       outerArea - innerArea},
      {"concentric circles, minus front",
       {circleOuter},
       FillRule::NonZero,
       {circleInner},
       ClipOp::Difference,
       2,
       outerArea - innerArea},
      {"a bow-tie", {bowTie}, FillRule::NonZero, {}, ClipOp::Union, 2, 50},
      {"a bow-tie, even-odd", {bowTie}, FillRule::EvenOdd, {}, ClipOp::Union, 2, 50},
      {"a circle traced twice, even-odd", {twice}, FillRule::EvenOdd, {}, ClipOp::Union, 0, 0},
      {"a circle traced twice, non-zero", {twice}, FillRule::NonZero, {}, ClipOp::Union, 1, outerArea},
      {"a hole under non-zero (drawn the other way)",
       {Square(0, 0, 30), Square(10, 10, 10, true)},
       FillRule::NonZero,
       {},
       ClipOp::Union,
       2,
       800},
      {"no hole under non-zero (drawn the same way)",
       {Square(0, 0, 30), Square(10, 10, 10)},
       FillRule::NonZero,
       {},
       ClipOp::Union,
       1,
       900},
      {"a hole under even-odd (drawn the same way)",
       {Square(0, 0, 30), Square(10, 10, 10)},
       FillRule::EvenOdd,
       {},
       ClipOp::Union,
       2,
       800},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases with an empty b test operand a alone, resolved under its own fill rule.
    const auto r = CombineAreas(c.a, c.ruleA, c.b, FillRule::NonZero, c.op);
    ASSERT_TRUE(r.value);
    EXPECT_EQ(r.value->size(), c.contours);
    // The tolerance is relative for areas above 1 and 1e-6 absolute below, so empty results must
    // measure within 1e-6 of zero.
    EXPECT_NEAR(ShapeArea(*r.value), c.area, 1e-6 * std::max(1.0, c.area));
    ExpectWellFormed(*r.value);
  }
}

TEST(CurveEngine, PathologicalOffsets) {
  struct Case {
    const char* name;
    Shape area;
    double distance;
    JoinKind join;
    std::size_t contours;
    double expected;
  };
  // Worked areas for the 10 square. Inset by 5 or more nothing is left. Inset by 2 leaves 6 by 6 =
  // 36. Grown by 2 with miters gives 14 by 14 = 196. Round corners give the 100 square, four 10 by
  // 2 side strips (80) and four quarter discs of radius 2. Bevels cut a triangle of area 2 from
  // each corner of the mitred 196, leaving 188. The frame grown by 6 loses its hole (10 - 12 < 0)
  // and measures 42 by 42; inset by 2 it becomes 26 by 26 around a 14 by 14 hole. A NaN expected
  // value skips the area check.
  const Case cases[] = {
      {"a square inset past half its width", {Square(0, 0, 10)}, -6, JoinKind::Miter, 0, 0},
      {"a square inset to exactly nothing", {Square(0, 0, 10)}, -5, JoinKind::Round, 0, 0},
      {"a square inset, miter", {Square(0, 0, 10)}, -2, JoinKind::Miter, 1, 36},
      {"a square grown, miter", {Square(0, 0, 10)}, 2, JoinKind::Miter, 1, 196},
      {"a square grown, round",
       {Square(0, 0, 10)},
       2,
       JoinKind::Round,
       1,
       100 + 80 + std::abs(ContourArea(Circle(0, 0, 2)))},
      {"a square grown, bevel", {Square(0, 0, 10)}, 2, JoinKind::Bevel, 1, 196 - 8},
      {"a frame's hole closes", {Square(0, 0, 30), Square(10, 10, 10, true)}, 6, JoinKind::Miter, 1, 42 * 42},
      {"a frame's hole grows", {Square(0, 0, 30), Square(10, 10, 10, true)}, -2, JoinKind::Miter, 2, 26 * 26 - 14 * 14},
      {"a bow-tie grown: one piece",
       {Polygon({P(0, 0), P(10, 10), P(10, 0), P(0, 10)})},
       1,
       JoinKind::Round,
       1,
       std::nan("")},
      {"zero distance is the clean area", {Square(0, 0, 10, true)}, 0, JoinKind::Miter, 1, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The distance is signed: negative insets, positive grows. At zero, the clockwise square comes
    // back unchanged as one contour of 100.
    const auto r = OffsetArea(c.area, FillRule::NonZero, c.distance, c.join, 4);
    ASSERT_TRUE(r.value);
    EXPECT_EQ(r.value->size(), c.contours);
    if (!std::isnan(c.expected)) {
      EXPECT_NEAR(ShapeArea(*r.value), c.expected, 1e-6 * std::max(1.0, c.expected));
    }
    ExpectWellFormed(*r.value);
  }
}

TEST(CurveEngine, ACircleCroppedByASquareKeepsExactArcs) {
  const Shape circle = {Circle(0, 0, 50)};
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "square drawn clockwise" : "square drawn counter-clockwise");
    // The square spans -40 to 40. Its sides cut the radius-50 circle, and its corners, 40·√2 ≈
    // 56.6 from the centre, lie outside it. So the result alternates four arcs with four straight
    // edges.
    const auto r =
        CombineAreas(circle, FillRule::NonZero, {Square(-40, -40, 80, reversed)}, FillRule::NonZero, ClipOp::Intersect);
    ASSERT_TRUE(r.value);
    ASSERT_EQ(r.value->size(), 1u);
    std::size_t curves = 0, lines = 0;
    for (const Bezier& b : r.value->front().pieces) {
      if (IsLine(b)) {
        ++lines;
        // Straight edges lie on the square's sides.
        EXPECT_NEAR(std::max(std::abs(b.p[0].h), std::abs(b.p[0].v)), 40, 1e-9);
        continue;
      }
      ++curves;
      // Staying within 1e-9 of the source circle shows the arcs are the source cubics cut at the
      // crossings rather than refitted curves.
      for (int k = 0; k <= 10; ++k) EXPECT_LT(DistanceToShape(PointAt(b, k / 10.0), circle), 1e-9);
    }
    EXPECT_EQ(curves, 4u);
    EXPECT_EQ(lines, 4u);
    ExpectWellFormed(*r.value);
  }
}

TEST(CurveEngine, TwoCirclesUniteWithTheAnchorsAPersonWouldDraw) {
  const auto r =
      CombineAreas({Circle(0, 0, 50)}, FillRule::NonZero, {Circle(60, 0, 50, true)}, FillRule::NonZero, ClipOp::Union);
  ASSERT_TRUE(r.value);
  ASSERT_EQ(r.value->size(), 1u);
  // Three anchors of each circle stay outside the other; the two crossings
  // are the others.
  EXPECT_EQ(Anchors(*r.value), 8u);
  const Shape sources = {Circle(0, 0, 50), Circle(60, 0, 50)};
  for (const Bezier& b : r.value->front().pieces) {
    for (int k = 0; k <= 10; ++k) EXPECT_LT(DistanceToShape(PointAt(b, k / 10.0), sources), 1e-9);
  }
  // The crossings are where the circles of four cubics meet, not where
  // their polygons did.
  std::size_t crossings = 0;
  for (const Bezier& b : r.value->front().pieces) {
    // Circles of radius 50 centred at x 0 and x 60 cross on the line x = 30, midway between the
    // centres. A piece starting there begins at a crossing.
    if (std::abs(b.p[0].h - 30) < 1e-6) {
      ++crossings;
      // A crossing must lie on both source cubics within 1e-12, so it was found on the curves
      // themselves.
      EXPECT_LT(DistanceToShape(b.p[0], {Circle(0, 0, 50)}), 1e-12);
      EXPECT_LT(DistanceToShape(b.p[0], {Circle(60, 0, 50)}), 1e-12);
    }
  }
  EXPECT_EQ(crossings, 2u);
}

TEST(CurveEngine, TheOutlineOfACirclesStrokeFollowsTheTrueOffset) {
  const Shape circle = {Circle(100, 100, 50)};
  struct Case {
    const char* name;
    StrokeAlign align;
    double outer, inner;  // distances of the two contours from the circle
  };
  // The width of 10 is split by alignment. Centred puts 5 on each side. Inside and outside put the
  // whole 10 on one side and leave the other contour on the circle.
  const Case cases[] = {
      {"centred", StrokeAlign::Center, 5, 5},
      {"inside", StrokeAlign::Inside, 0, 10},
      {"outside", StrokeAlign::Outside, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrokeStyle strokeStyle;
    strokeStyle.widthPt = 10;
    strokeStyle.join = JoinKind::Miter;
    strokeStyle.align = c.align;
    const auto r = OutlineStroke(circle, FillRule::NonZero, strokeStyle);
    ASSERT_TRUE(r.value);
    // The stroke of a closed circle is a ring of two contours. The checks below read contour 0 as
    // the outer one and contour 1 as the inner one.
    ASSERT_EQ(r.value->size(), 2u);
    ExpectWellFormed(*r.value);
    EXPECT_LE(WorstOffsetError({r.value->at(0)}, circle, c.outer), kFitTolerancePt);
    EXPECT_LE(WorstOffsetError({r.value->at(1)}, circle, c.inner), kFitTolerancePt);
    // A few smooth anchors a person would draw, not a polygon.
    EXPECT_LE(Anchors(*r.value), 24u);
    // Where the outline follows the circle itself, it is the circle's own
    // pieces.
    if (c.outer == 0) {
      EXPECT_LT(WorstOffsetError({r.value->at(0)}, circle, 0), 1e-9);
    }
    if (c.inner == 0) {
      EXPECT_LT(WorstOffsetError({r.value->at(1)}, circle, 0), 1e-9);
    }
  }
}

TEST(CurveEngine, MiterAndBevelCornersWhereTheSvgRulePutsThem) {
  // A right angle at (100, 0) of an open polyline, half-width 5: the miter
  // reaches sqrt 2 half-widths, under a limit of 1.5 and over one of 1.4.
  const Contour elbow{{Line(P(0, 0), P(100, 0)), Line(P(100, 0), P(100, 100))}, false};
  struct Case {
    const char* name;
    JoinKind join;
    double limit;
    bool tip;
  };
  const Case cases[] = {
      {"miter within the limit", JoinKind::Miter, 1.5, true},
      {"miter over the limit: bevel", JoinKind::Miter, 1.4, false},
      {"bevel", JoinKind::Bevel, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrokeStyle strokeStyle;
    strokeStyle.widthPt = 10;
    strokeStyle.join = c.join;
    strokeStyle.miterLimit = c.limit;
    const auto r = OutlineStroke({elbow}, FillRule::NonZero, strokeStyle);
    ASSERT_TRUE(r.value);
    ASSERT_EQ(r.value->size(), 1u);
    bool hasTip = false, hasBevelEnds = false;
    for (const Bezier& b : r.value->front().pieces) {
      // The corner is at (100,0) and the outer side of the turn lies at x > 100, y < 0. So the
      // miter tip is (105,-5), and a bevel instead joins (100,-5) to (105,0).
      hasTip |= Dist(b.p[0], P(105, -5)) < 1e-9;
      hasBevelEnds |= Dist(b.p[0], P(100, -5)) < 1e-9 || Dist(b.p[0], P(105, 0)) < 1e-9;
    }
    EXPECT_EQ(hasTip, c.tip);
    EXPECT_EQ(hasBevelEnds, !c.tip);
    // The two 100 by 10 strips give 2000. They overlap in a 5 by 5 square on the inner side, while
    // the miter adds a 5 by 5 square on the outer side, so the mitred total is 2000. A bevel keeps
    // only half of the outer square: 2000 - 12.5 = 1987.5.
    const double area = 2 * 100 * 10 + (c.tip ? 0 : -12.5);
    EXPECT_NEAR(ShapeArea(*r.value), area, 1e-6 * area);
  }
}

TEST(CurveEngine, CapsOfAnOpenLine) {
  const Contour line{{Line(P(0, 0), P(100, 0))}, false};
  struct Case {
    CapKind cap;
    double area;
  };
  // Round caps are arcs of cubics: together the area of the circle of four.
  const double roundCaps = std::abs(ContourArea(Circle(0, 0, 5)));
  for (const Case& c :
       {Case{CapKind::Butt, 1000}, Case{CapKind::Projecting, 1100}, Case{CapKind::Round, 1000 + roundCaps}}) {
    SCOPED_TRACE(static_cast<int>(c.cap));
    StrokeStyle strokeStyle;
    strokeStyle.widthPt = 10;
    strokeStyle.cap = c.cap;
    const auto r = OutlineStroke({line}, FillRule::NonZero, strokeStyle);
    ASSERT_TRUE(r.value);
    ASSERT_EQ(r.value->size(), 1u);
    EXPECT_NEAR(ShapeArea(*r.value), c.area, 1e-6 * c.area);
    if (c.cap == CapKind::Round) {
      // Cap arcs are cubics, so their points may stray from the true half-width of 5. The bound
      // allows 3e-4 of it, that is 0.0015.
      EXPECT_LE(WorstOffsetError(*r.value, {line}, 5), 5 * 3e-4);
      EXPECT_EQ(Anchors(*r.value), 6u);
    }
  }
}

TEST(CurveEngine, BadInputGivesNoResult) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Shape good = {Square(0, 0, 10)};
  const Shape notANumber = {Polygon({P(0, 0), P(nan, 1), P(3, 3)})};
  const Shape infinite = {Polygon({P(0, 0), P(inf, 1), P(3, 3)})};
  // A finite but enormous coordinate is refused just like NaN and infinity.
  const Shape huge = {Polygon({P(0, 0), P(1e300, 1), P(3, 3)})};
  for (const Shape* bad : {&notANumber, &infinite, &huge}) {
    EXPECT_FALSE(CombineAreas(*bad, FillRule::NonZero, good, FillRule::NonZero, ClipOp::Union).value);
    EXPECT_FALSE(OffsetArea(*bad, FillRule::NonZero, 1, JoinKind::Round, 4).value);
    EXPECT_FALSE(OutlineStroke(*bad, FillRule::NonZero, StrokeStyle{}).value);
  }
  // A zero stroke width, a NaN offset distance and an infinite last argument to OffsetArea are
  // refused as well.
  StrokeStyle zero;
  zero.widthPt = 0;
  EXPECT_FALSE(OutlineStroke(good, FillRule::NonZero, zero).value);
  EXPECT_FALSE(OffsetArea(good, FillRule::NonZero, nan, JoinKind::Round, 4).value);
  EXPECT_FALSE(OffsetArea(good, FillRule::NonZero, 1, JoinKind::Miter, inf).value);
  // Empty and degenerate input: nothing left, no failure.
  const Shape point = {Contour{{Line(P(1, 1), P(1, 1))}, true}};
  // The contour's one piece starts and ends at (1,1), so it encloses nothing. The call succeeds
  // with an empty shape rather than failing.
  for (const Shape* empty : {&point}) {
    const auto r = CombineAreas(*empty, FillRule::NonZero, {}, FillRule::NonZero, ClipOp::Union);
    ASSERT_TRUE(r.value);
    EXPECT_TRUE(r.value->empty());
  }
  // Two empty operands also give a present but empty value; the value is dereferenced directly
  // after the call.
  EXPECT_TRUE(CombineAreas({}, FillRule::NonZero, {}, FillRule::NonZero, ClipOp::Union).value->empty());
}

// Icons shipped by the system's icon theme: every path of each, stroked
// with round joins and caps, so that the outline's boundary is exactly the
// points at half the width from the paths.
TEST(CurveEngine, OutlinesOfRealIconsStayOnTheTrueOffset) {
  const std::filesystem::path theme = "/usr/share/icons/Adwaita/scalable";
  const char* icons[] = {"places/user-home-symbolic.svg", "emblems/emblem-favorite-symbolic.svg",
                         "actions/edit-find-symbolic.svg", "status/weather-clear-symbolic.svg"};
  // The test is skipped rather than failed when the theme directory is missing, so its outcome
  // depends on the machine.
  if (!std::filesystem::exists(theme)) GTEST_SKIP() << "the icon theme is not installed (deps.sh installs it)";
  for (const char* icon : icons) {
    SCOPED_TRACE(icon);
    std::ifstream in(theme / icon);
    ASSERT_TRUE(in) << "missing icon";
    std::stringstream text;
    text << in.rdbuf();
    const auto imported = quillhost::ImportSvg(text.str());
    ASSERT_TRUE(imported.document);
    Shape source;
    // Only path nodes become contours; other art is passed over. Paths whose contour has no pieces
    // are dropped.
    for (const quillhost::ArtId id : imported.document->allArt()) {
      const quillhost::ArtNode* node = imported.document->find(id);
      if (node->type != quillhost::ArtType::Path) continue;
      Contour c = PathContour(node->segments, node->closed);
      if (!c.pieces.empty()) source.push_back(std::move(c));
    }
    ASSERT_FALSE(source.empty());
    StrokeStyle strokeStyle;
    // A width of 0.5 puts the outline at 0.25 from the paths, the distance checked at the end.
    strokeStyle.widthPt = 0.5;
    strokeStyle.join = JoinKind::Round;
    strokeStyle.cap = CapKind::Round;
    const auto r = OutlineStroke(source, FillRule::NonZero, strokeStyle);
    ASSERT_TRUE(r.value);
    ASSERT_FALSE(r.value->empty());
    ExpectWellFormed(*r.value);
    // Every sampled outline point must lie at 0.25 from the nearest source path, within the fit
    // tolerance plus a small rounding margin.
    EXPECT_LE(WorstOffsetError(*r.value, source, 0.25), kFitTolerancePt + 1e-6);
  }
}

}  // namespace

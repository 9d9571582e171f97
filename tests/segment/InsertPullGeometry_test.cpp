/*
 * Checks the segment geometry behind the insert, duplicate, parallelize, intersection and pull
 * edits. ReverseSegments, MirrorSegments and InsertMapping are the building blocks: a copied
 * source curve or path is taken end for end, reflected across its chord, and scaled and turned so
 * that its chord lands on the target curve's chord. The single-curve edits return a list of anchor
 * writes, each an index with a new segment, which Written looks up; InsertPath and the pull return
 * whole segment lists instead. The pull walks a given arc length each way from the hit, measured
 * through the BezierMeasures passed in, and replaces that stretch with three anchors around a
 * peak. Curve k runs from anchor k-1 to anchor k, and on a closed path curve 0 is the closing
 * curve from the last anchor to the first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "geometry/Geometry.h"
#include "geometry/GeometryMatchers.h"
#include "geometry/Matrix.h"
#include "tools/segment/InsertGeometry.h"
#include "tools/segment/PullGeometry.h"

namespace qm {
namespace {

using test::PointEq;
using test::PointNear;

constexpr double kTol = 1e-9;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

AIPathSegment Plain(double x, double y) { return {{x, y}, {x, y}, {x, y}, 1}; }
// Like Plain, but with any points; the corner flag defaults to 1.
AIPathSegment Seg(AIRealPoint p, AIRealPoint in, AIRealPoint out, short corner = 1) { return {p, in, out, corner}; }

// The anchor write for `index`, which must be there.
const AIPathSegment& Written(const std::vector<AnchorWrite>& writes, int index) {
  // Linear search, so if several writes share an index the first one is taken. On a miss it
  // records a non-fatal failure and falls back to the first write, so the remaining checks still
  // run.
  for (const AnchorWrite& w : writes)
    if (w.index == index) return w.segment;
  ADD_FAILURE() << "anchor " << index << " not written";
  return writes.front().segment;
}

// ---- Reverse and mirror

TEST(ReverseSegments, RunsTheDrawingTheOtherWay) {
  // Reversal reverses the order and swaps each anchor's in and out points, keeping its corner
  // flag. back[0] is the old (100,0) with out (90,5) and in (110,0). Reversing twice gives the
  // original back.
  const std::vector<AIPathSegment> segs = {Seg({0, 0}, {-1, 0}, {10, 5}), Seg({100, 0}, {90, 5}, {110, 0}, 0)};
  const std::vector<AIPathSegment> back = ReverseSegments(segs);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_THAT(back[0].p, PointEq(AIRealPoint{100, 0}));
  EXPECT_THAT(back[0].out, PointEq(AIRealPoint{90, 5}));
  EXPECT_THAT(back[0].in, PointEq(AIRealPoint{110, 0}));
  EXPECT_EQ(back[0].corner, 0);
  EXPECT_THAT(back[1].in, PointEq(AIRealPoint{10, 5}));
  const std::vector<AIPathSegment> again = ReverseSegments(back);
  EXPECT_THAT(again[0].out, PointEq(segs[0].out));
  EXPECT_THAT(again[1].in, PointEq(segs[1].in));
}

TEST(MirrorSegments, ReflectsAcrossTheChordKeepingItsEndsAndRetractedPoints) {
  // A slanted chord: (0,0) -> (100,100), a bump to its left.
  const std::vector<AIPathSegment> segs = {Plain(0, 0), Seg({0, 100}, {0, 100}, {0, 100}), Plain(100, 100)};
  // The middle anchor (0,100) reflects across the line through (0,0) and (100,100) to (100,0). The
  // end anchors and their retracted points stay where they were.
  const std::optional<std::vector<AIPathSegment>> m = MirrorSegments(segs);
  ASSERT_TRUE(m);
  EXPECT_THAT((*m)[0].p, PointEq(AIRealPoint{0, 0}));
  EXPECT_THAT((*m)[0].out, PointEq(AIRealPoint{0, 0}));
  EXPECT_THAT((*m)[2].p, PointEq(AIRealPoint{100, 100}));
  EXPECT_THAT((*m)[2].in, PointEq(AIRealPoint{100, 100}));
  EXPECT_THAT((*m)[1].p, PointNear(AIRealPoint{100, 0}, kTol));
  EXPECT_FALSE(MirrorSegments(std::vector<AIPathSegment>{Plain(5, 5), Plain(9, 9), Plain(5, 5)}))
      << "a zero chord gives no line";
}

TEST(InsertMapping, TakesTheSourceChordOntoTheTarget) {
  // The arguments are the source chord's ends, then the target's. A source chord of 100 along +x
  // maps onto a target of 200 along +v, a scale of 2 and a quarter turn, so (20,30) becomes
  // (40,60) and then (-60,40).
  const std::optional<AIRealMatrix> m = InsertMapping({0, 0}, {100, 0}, {0, 0}, {0, 200});
  ASSERT_TRUE(m);
  EXPECT_THAT(TransformPoint(*m, {100, 0}), PointNear(AIRealPoint{0, 200}, kTol));
  EXPECT_THAT(TransformPoint(*m, {20, 30}), PointNear(AIRealPoint{-60, 40}, kTol));
  // A zero source chord or a NaN coordinate gives no mapping.
  EXPECT_FALSE(InsertMapping({1, 1}, {1, 1}, {0, 0}, {5, 5}));
  EXPECT_FALSE(InsertMapping({0, 0}, {1, kNaN}, {0, 0}, {5, 5}));
}

// ---- Segment insert

// One curve (0,0) -> (300,0) with its bump near the start, above the chord.
std::vector<AIPathSegment> BumpNearStart() { return {Seg({0, 0}, {0, 0}, {30, 60}), Plain(300, 0)}; }

TEST(InsertSegment, OntoTheCurveItWasCopiedFrom) {
  // Source and target are the same curve, with the source picked at t 0.3, in its start half.
  const std::vector<AIPathSegment> curve = BumpNearStart();
  const SourceCurve source{curve[0], curve[1]};
  struct Case {
    const char* name;
    double targetT;
    bool shift;
    AIRealPoint startOut;
    AIRealPoint endIn;
  };
  // When the target half matches the source half, the copy sits as drawn. When it does not, the
  // copy runs end for end, so the bump's control point (30,60) comes 30 from the other end, at
  // (270,60). Shift adds a reflection across the chord. With matching halves that makes a half
  // turn, taking (30,60) to (270,-60); with opposite halves it is a plain mirror, giving (30,-60).
  const Case cases[] = {
      {"same half: unchanged", 0.2, false, {30, 60}, {300, 0}},
      {"other half: end for end, same side", 0.8, false, {0, 0}, {270, 60}},
      {"same half with Shift: half a turn", 0.2, true, {0, 0}, {270, -60}},
      {"other half with Shift: mirrored in place", 0.8, true, {30, -60}, {300, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto out = InsertSegment(curve, false, 1, c.targetT, source, 0.3, c.shift);
    ASSERT_TRUE(out);
    EXPECT_THAT(Written(*out, 0).p, PointEq(AIRealPoint{0, 0})) << "the target anchors stay";
    EXPECT_THAT(Written(*out, 1).p, PointEq(AIRealPoint{300, 0}));
    EXPECT_THAT(Written(*out, 0).out, PointNear(c.startOut, kTol));
    EXPECT_THAT(Written(*out, 1).in, PointNear(c.endIn, kTol));
    EXPECT_EQ(Written(*out, 0).corner, 1);
  }
}

TEST(InsertSegment, ScalesAndTurnsOntoAnotherCurve) {
  // The source chord runs from (0,0) to (100,0). Its out (20,30) and in (80,30) map through the
  // InsertMapping case's scale of 2 and quarter turn to (-60,40) and (-60,160).
  const SourceCurve source{Seg({0, 0}, {0, 0}, {20, 30}), Seg({100, 0}, {80, 30}, {100, 0})};
  // Target: the closing curve of a closed path, (0,0) last -> (0,200) first.
  const std::vector<AIPathSegment> target = {Plain(0, 200), Plain(-50, 100), Plain(0, 0)};
  // Both parameters are 0.3, both start halves, so the copy is not taken end for end.
  const auto out = InsertSegment(target, true, 0, 0.3, source, 0.3, false);
  ASSERT_TRUE(out);
  // The closing curve starts at anchor 2 and ends at anchor 0, so those are the indices written.
  EXPECT_THAT(Written(*out, 2).out, PointNear(AIRealPoint{-60, 40}, kTol));
  EXPECT_THAT(Written(*out, 0).in, PointNear(AIRealPoint{-60, 160}, kTol));
  const SourceCurve point{Plain(5, 5), Plain(5, 5)};
  EXPECT_FALSE(InsertSegment(target, true, 0, 0.3, point, 0.3, false)) << "a zero source chord does nothing";
  EXPECT_FALSE(InsertSegment(target, false, 0, 0.3, source, 0.3, false)) << "no curve ends at 0 on an open path";
}

// ---- Segment duplicate

TEST(DuplicateSegment, CopiesTheShapeOnlyMoved) {
  // An uneven source bump (0,0) -> (100,0).
  const SourceCurve source{Seg({0, 0}, {0, 0}, {10, 40}), Seg({100, 0}, {60, 20}, {100, 0})};
  // Target curve 1 runs from (200,100) to (400,100), a chord of 200. The copy keeps the source's
  // chord of 100, so one target anchor has to move.
  const std::vector<AIPathSegment> right = {Seg({200, 100}, {190, 90}, {200, 100}), Seg({400, 100}, {400, 100}, {420, 110})};
  // The same chord, run the other way, from (400,100) to (200,100).
  const std::vector<AIPathSegment> left = {Plain(400, 100), Plain(200, 100)};
  struct Case {
    const char* name;
    const std::vector<AIPathSegment>& target;
    double t;
    bool shift, flipH, flipV;
    AIRealPoint a, aIn, aOut, b, bIn, bOut;
  };
  // At t 0.2 the start stays and the end anchor moves to 100 along, taking its outer direction
  // point with it: (420,110) becomes (320,110). At t 0.8 the start moves instead, and its in point
  // goes from (190,90) to (290,90). The reversed target keeps (400,100), and the source's end,
  // with in (60,20), becomes the start with out (360,120). flipH negates v offsets, so out (10,40)
  // lands at (210,60). flipV swaps the ends, so in (60,20) becomes the start's out (240,120).
  const Case cases[] = {
      {"keeps the start, a translated copy", right, 0.2, false, false, false,
       {200, 100}, {190, 90}, {210, 140}, {300, 100}, {260, 120}, {320, 110}},
      {"keeps the end", right, 0.8, false, false, false,
       {300, 100}, {290, 90}, {310, 140}, {400, 100}, {360, 120}, {420, 110}},
      {"a target running the other way takes it reversed", left, 0.2, false, false, false,
       {400, 100}, {400, 100}, {360, 120}, {300, 100}, {310, 140}, {300, 100}},
      {"vertical-axis flip", right, 0.2, false, false, true,
       {200, 100}, {190, 90}, {240, 120}, {300, 100}, {290, 140}, {320, 110}},
      {"horizontal-axis flip", right, 0.2, false, true, false,
       {200, 100}, {190, 90}, {210, 60}, {300, 100}, {260, 80}, {320, 110}},
      {"Shift ignores the flips", right, 0.2, true, true, true,
       {200, 100}, {190, 90}, {210, 140}, {300, 100}, {260, 120}, {320, 110}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // After the source come shift, then flipH, then flipV.
    const auto out = DuplicateSegment(c.target, false, 1, c.t, source, c.shift, c.flipH, c.flipV);
    ASSERT_TRUE(out);
    const AIPathSegment& a = Written(*out, 0);
    const AIPathSegment& b = Written(*out, 1);
    EXPECT_THAT(a.p, PointNear(c.a, kTol));
    EXPECT_THAT(a.in, PointNear(c.aIn, kTol));
    EXPECT_THAT(a.out, PointNear(c.aOut, kTol));
    EXPECT_THAT(b.p, PointNear(c.b, kTol));
    EXPECT_THAT(b.in, PointNear(c.bIn, kTol));
    EXPECT_THAT(b.out, PointNear(c.bOut, kTol));
    // Both written anchors come back as corners.
    EXPECT_EQ(a.corner, 1);
    EXPECT_EQ(b.corner, 1);
  }
}

// ---- Path insert

TEST(InsertPath, InsertsTheInnerAnchorsScaledAndTurned) {
  // Target: (100,100) -> (100,180) inside a closed triangle.
  const std::vector<AIPathSegment> target = {Plain(100, 100), Plain(100, 180), Plain(0, 140)};
  // Target curve 1 runs 80 up, from (100,100) to (100,180). Every source chord is 40 along +x, so
  // inner anchors scale by 2 and take a quarter turn, as in the InsertMapping case.
  const std::vector<AIPathSegment> two = {Seg({0, 0}, {0, 0}, {10, 10}), Plain(40, 0)};
  // The inner anchor of three is smooth (flag 0), to check that flags survive the insert.
  const std::vector<AIPathSegment> three = {Plain(0, 0), Seg({5, 10}, {0, 10}, {10, 10}, 0), Plain(40, 0)};
  const std::vector<AIPathSegment> five = {Plain(0, 0), Plain(10, 10), Plain(20, 0), Plain(30, 10), Plain(40, 0)};
  struct Case {
    const char* name;
    const std::vector<AIPathSegment>& source;
    double t;
    bool shift;
    std::size_t count;
    AIRealPoint firstInserted;
  };
  // count is the three target anchors plus the source's inner anchors. five's (10,10) maps to
  // (20,20), turns to (-20,20) and is offset to (80,120). three's (5,10) lands at (80,110) as
  // drawn. Taken end for end it sits 5 from the far end, at (80,170). Shift mirrors across the
  // chord x=100 to give (120,110), or with the near half makes a half turn to (120,170).
  const Case cases[] = {
      {"two anchors insert none", two, 0.2, false, 3, {}},
      {"five anchors insert three", five, 0.2, false, 6, {80, 120}},
      {"near half: as drawn", three, 0.2, false, 4, {80, 110}},
      {"far half: end for end on the same side", three, 0.8, false, 4, {80, 170}},
      {"far half with Shift: mirrored only", three, 0.8, true, 4, {120, 110}},
      {"near half with Shift: half a turn", three, 0.2, true, 4, {120, 170}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto out = InsertPath(target, true, 1, c.t, c.source, c.shift);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->size(), c.count);
    // The target's own anchors keep their positions, and the start keeps its corner flag.
    EXPECT_THAT(out->front().p, PointEq(AIRealPoint{100, 100}));
    EXPECT_THAT(out->back().p, PointEq(AIRealPoint{0, 140}));
    EXPECT_EQ(out->front().corner, 1);
    if (c.count > 3) {
      EXPECT_THAT((*out)[1].p, PointNear(c.firstInserted, kTol));
    }
  }
  // The inner anchors keep their corner flags; a two-anchor source sets the
  // start's out point (scaled 2, turned 90 degrees).
  EXPECT_EQ((*InsertPath(target, true, 1, 0.2, three, false))[1].corner, 0);
  // With no inner anchors, the source's out (10,10) goes onto the target start's out point: scaled
  // to (20,20), turned to (-20,20), giving (80,120).
  EXPECT_THAT((*InsertPath(target, true, 1, 0.2, two, false))[0].out, PointNear(AIRealPoint{80, 120}, kTol));
  // Into the closing curve the inner anchors go after the last anchor.
  const auto closing = InsertPath(target, true, 0, 0.2, five, false);
  // Curve 0 is the closing curve from anchor 2 back to anchor 0, so the three new anchors follow
  // index 2, which keeps (0,140).
  ASSERT_TRUE(closing);
  ASSERT_EQ(closing->size(), 6u);
  EXPECT_THAT((*closing)[2].p, PointEq(AIRealPoint{0, 140}));
  // A one-anchor source and a source whose chord is zero are both refused.
  EXPECT_FALSE(InsertPath(target, true, 1, 0.2, std::vector<AIPathSegment>{Plain(1, 1)}, false));
  EXPECT_FALSE(InsertPath(target, true, 1, 0.2, std::vector<AIPathSegment>{Plain(1, 1), Plain(1, 1)}, false));
}

// ---- Segment parallelize

TEST(ParallelizeSegment, TurnsTheChordAndSlidesTheFarAnchor) {
  // A -> B at 45 degrees; B's neighbour N straight above B.
  const std::vector<AIPathSegment> keepStart = {Seg({0, 0}, {0, 0}, {20, 20}), Seg({100, 100}, {90, 90}, {100, 120}),
                                                Plain(100, 200)};
  // N below A; A -> B at 45 degrees, B fixed.
  const std::vector<AIPathSegment> keepEnd = {Plain(0, -100), Plain(0, 0), Plain(100, 100)};
  struct Case {
    const char* name;
    const std::vector<AIPathSegment>& segs;
    int k;
    double t;
    AIRealPoint refA, refB;
    int moved;
    AIRealPoint to;
  };
  // In the first case A (0,0) stays, since t 0.2 is near the start. The chord turns to the
  // reference's horizontal direction, and B slides to where that line meets the line x=100 through
  // B's neighbour N (100,200), at (100,0). A reversed reference gives the same point. In keepEnd,
  // curve 2 runs from A (0,0) to B (100,100) and t 0.8 keeps B, so A slides to where the
  // horizontal through B meets x=0, at (0,100).
  const Case cases[] = {
      {"start fixed, far anchor on its neighbour's line", keepStart, 1, 0.2, {0, 0}, {100, 0}, 1, {100, 0}},
      {"a reference pointing back is taken reversed", keepStart, 1, 0.2, {100, 0}, {0, 0}, 1, {100, 0}},
      {"end fixed", keepEnd, 2, 0.8, {0, 50}, {10, 50}, 1, {0, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto out = ParallelizeSegment(c.segs, false, c.k, c.t, c.refA, c.refB);
    ASSERT_TRUE(out);
    EXPECT_THAT(Written(*out, c.moved).p, PointNear(c.to, 1e-6));
  }
  // The far anchor's direction points move with it, the near one's out
  // point turns with the chord.
  const auto out = ParallelizeSegment(keepStart, false, 1, 0.2, {0, 0}, {100, 0});
  // The chord turned by -45 degrees. B's in point, (-10,-10) from B, turns to (-√200, 0) from B's
  // new place at (100,0), and A's out (20,20) turns to (√800, 0).
  EXPECT_THAT(Written(*out, 1).in, PointNear(AIRealPoint{100 - std::sqrt(200.0), 0}, 1e-6));
  EXPECT_THAT(Written(*out, 0).out, PointNear(AIRealPoint{std::sqrt(800.0), 0}, 1e-6));
  // Without a neighbour the far anchor stays on the turned chord.
  const std::vector<AIPathSegment> alone = {Plain(0, 0), Plain(100, 100)};
  // With no neighbour, B keeps the chord length √20000 and turns to the vertical reference.
  EXPECT_THAT(Written(*ParallelizeSegment(alone, false, 1, 0.2, {0, 0}, {0, 10}), 1).p,
              PointNear(AIRealPoint{0, std::sqrt(20000.0)}, 1e-6));
  // A closed two-anchor path is refused, and so are a zero reference and a zero chord.
  EXPECT_FALSE(ParallelizeSegment(alone, true, 1, 0.2, {0, 0}, {0, 10})) << "closed, two anchors";
  EXPECT_FALSE(ParallelizeSegment(alone, false, 1, 0.2, {3, 3}, {3, 3})) << "zero reference";
  EXPECT_FALSE(ParallelizeSegment(std::vector<AIPathSegment>{Plain(0, 0), Plain(0, 0)}, false, 1, 0.2, {0, 0}, {1, 0}))
      << "zero chord";
}

// ---- Intersection simplify

TEST(SimplifyIntersection, CutsAtTheCrossingAndKeepsOneSide) {
  // Curve 1 (0,0)->(100,0) crosses curve 4 (50,100)->(50,-50) at (50,0).
  const std::vector<AIPathSegment> open = {Plain(0, 0), Plain(100, 0), Plain(100, 100), Plain(50, 100),
                                           Plain(50, -50)};
  // d and i name the two crossing curves, and other asks for the side away from the one kept by
  // default.
  struct Case {
    const char* name;
    bool closed;
    int d, i;
    bool other;
    std::vector<AIRealPoint> anchors;
    bool closedAfter;
  };
  // The inner loop (100,0), (100,100), (50,100) gains the crossing (50,0) and closes. The outer
  // side keeps curve 1's start, the crossing and curve 4's end, and stays open on the open path.
  // The second case names the two curves in the other order.
  const Case cases[] = {
      {"the longer inner side stays and closes", false, 1, 4, false, {{100, 0}, {100, 100}, {50, 100}, {50, 0}}, true},
      {"Shift keeps the outer side", false, 4, 1, true, {{0, 0}, {50, 0}, {50, -50}}, false},
      {"closed, outer side", true, 1, 4, true, {{0, 0}, {50, 0}, {50, -50}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto out = SimplifyIntersection(open, c.closed, c.d, c.i, c.other);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->segments.size(), c.anchors.size());
    for (std::size_t j = 0; j < c.anchors.size(); ++j) EXPECT_THAT(out->segments[j].p, PointNear(c.anchors[j], kTol));
    EXPECT_EQ(out->closed, c.closedAfter);
  }
  std::vector<AIPathSegment> curved = open;
  // Pulling one direction point off anchor 3 makes curve 4 curved.
  curved[3].out = {50, 90};
  struct Refusal {
    const char* name;
    const std::vector<AIPathSegment>& segs;
    bool closed;
    int d, i;
  };
  const std::vector<AIPathSegment> parallel = {Plain(0, 0), Plain(100, 0), Plain(100, 50), Plain(0, 50), Plain(-9, 50)};
  const std::vector<AIPathSegment> three = {Plain(0, 0), Plain(100, 0), Plain(50, 50)};
  // Each refusal is a pair that cannot be cut: curves that share an anchor, one curve twice, a
  // curve that is not straight, curve 0 on an open path, or two level lines that never cross. On
  // the closed five-anchor path, curve 0 starts at anchor 4, where curve 4 ends. In the closed
  // triangle, every two curves share an anchor.
  const Refusal refusals[] = {
      {"adjacent", open, false, 1, 2},
      {"same curve", open, false, 2, 2},
      {"curved", curved, false, 1, 4},
      {"closed wrap-around neighbours", open, true, 0, 4},
      {"no curve 0 on an open path", open, false, 0, 3},
      {"parallel", parallel, false, 1, 3},
      {"three anchors", three, true, 0, 2},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    EXPECT_FALSE(SimplifyIntersection(r.segs, r.closed, r.d, r.i, false));
  }
}

// ---- Pull deformation

const BezierMeasures& Measures() {
  // Built once and shared by every pull and length call.
  static const BezierMeasures m = PlainBezierMeasures();
  return m;
}

std::vector<AIPathSegment> Square() { return {Plain(0, 0), Plain(300, 0), Plain(300, 300), Plain(0, 300)}; }

TEST(PathLength, SumsEveryCurve) {
  // The square's four sides of 300 add to 1200 when closed; when open, the closing side is left
  // out.
  EXPECT_NEAR(*PathLength(Square(), true, Measures()), 1200, 1e-9);
  EXPECT_NEAR(*PathLength(Square(), false, Measures()), 900, 1e-9);
  // A quarter circle of radius 100.
  const double k = 100 * kKappa;
  // kKappa sets the handles for a quarter circle, whose length is about 50π, near 157.08. The
  // tolerance allows for a cubic only approximating a circle.
  const std::vector<AIPathSegment> arc = {Seg({100, 0}, {100, 0}, {100, k}), Seg({0, 100}, {k, 100}, {0, 100})};
  EXPECT_NEAR(*PathLength(arc, false, Measures()), 50 * kPi, 0.03);
}

TEST(PullDeform, ReplacesTheStretchByThreeAnchors) {
  const std::vector<AIPathSegment> line = {Plain(0, 0), Plain(300, 0)};
  const std::vector<AIPathSegment> steps = {Plain(0, 0), Plain(10, 0), Plain(20, 0), Plain(30, 0), Plain(100, 0)};
  const std::vector<AIPathSegment> shortStart = {Plain(0, 0), Plain(10, 0), Plain(100, 0)};
  struct Case {
    const char* name;
    const std::vector<AIPathSegment>& segs;
    bool closed;
    // The hit holds the anchor-or-curve flag, the index and the parameter.
    PullHit hit;
    double half;
    std::vector<AIRealPoint> anchors;
  };
  // Curve 1 of line runs from 0 to 300, so t 0.5 is at 150 and half 10 cuts from 140 to 160. An
  // anchor hit on steps' (20,0) with half 15 reaches 5 and 35, dropping (10,0) and (30,0). On
  // shortStart, curve 1 runs from 0 to 10, so the backward walk from 5 stops at the path's start
  // while the forward walk reaches 25. On the square, 200 back from (150,0) turns the corner to
  // (0,50), and the result starts at (300,300). With half 595, the walks end 10 apart at (145,300)
  // and (155,300).
  const Case cases[] = {
      {"inside one curve", line, false, {false, 1, 0.5}, 10, {{0, 0}, {140, 0}, {150, 50}, {160, 0}, {300, 0}}},
      {"over anchors either side of an anchor hit", steps, false, {true, 2, 0}, 15,
       {{0, 0}, {5, 0}, {150, 50}, {35, 0}, {100, 0}}},
      {"an open path's walk stops at its end", shortStart, false, {false, 1, 0.5}, 20,
       {{0, 0}, {150, 50}, {25, 0}, {100, 0}}},
      {"closed, round the corners", Square(), true, {false, 1, 0.5}, 200,
       {{300, 300}, {0, 300}, {0, 50}, {150, 50}, {300, 50}}},
      {"closed, an anchor hit", Square(), true, {true, 1, 0}, 50,
       {{0, 0}, {250, 0}, {150, 50}, {300, 50}, {300, 300}, {0, 300}}},
      {"closed, the walks meet inside one curve", Square(), true, {false, 1, 0.5}, 595,
       {{145, 300}, {150, 50}, {155, 300}}},
  };
  for (const PullShape shape : {PullShape::kRound, PullShape::kSharp}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(shape == PullShape::kRound ? "round" : "sharp");
      // (150,50) is the peak, and both shapes must give the same anchor positions.
      const std::optional<PullResult> out = PullDeform(c.segs, c.closed, c.hit, {150, 50}, c.half, shape, Measures());
      ASSERT_TRUE(out);
      EXPECT_EQ(out->halfWidth, c.half);
      ASSERT_EQ(out->segments.size(), c.anchors.size());
      for (std::size_t j = 0; j < c.anchors.size(); ++j)
        EXPECT_THAT(out->segments[j].p, PointNear(c.anchors[j], kPullLengthTolerance)) << j;
    }
  }
}

TEST(PullDeform, RoundAndSharpShapes) {
  const std::vector<AIPathSegment> line = {Plain(0, 0), Plain(300, 0)};
  const auto round = PullDeform(line, false, {false, 1, 0.5}, {150, 50}, 30, PullShape::kRound, Measures());
  ASSERT_TRUE(round);
  const std::vector<AIPathSegment>& r = round->segments;
  // r[1] and r[3] lie 60 apart, at 120 and 180, so h is 10. Each direction point beside the
  // stretch and at the peak sits a sixth of that span away, level with its anchor.
  const double h = (r[3].p.h - r[1].p.h) / 6;
  EXPECT_THAT(r[1].out, PointNear(AIRealPoint{r[1].p.h + h, 0}, 1e-6)) << "continues the kept curve";
  EXPECT_THAT(r[2].in, PointNear(AIRealPoint{150 - h, 50}, 1e-6));
  EXPECT_THAT(r[2].out, PointNear(AIRealPoint{150 + h, 50}, 1e-6));
  EXPECT_THAT(r[3].in, PointNear(AIRealPoint{r[3].p.h - h, 0}, 1e-6));
  EXPECT_EQ(r[1].corner, 0);
  EXPECT_EQ(r[2].corner, 0);
  EXPECT_EQ(r[3].corner, 0);

  // A curve kept beside the stretch is not bent by a sharp peak.
  const std::vector<AIPathSegment> bow = {Seg({0, 0}, {0, 0}, {0, 100}), Seg({300, 0}, {300, 100}, {300, 0})};
  // A symmetric bow whose direction points rise 100 over each end.
  const auto sharp = PullDeform(bow, false, {false, 1, 0.5}, {150, 200}, 30, PullShape::kSharp, Measures());
  ASSERT_TRUE(sharp);
  const std::vector<AIPathSegment>& s = sharp->segments;
  ASSERT_EQ(s.size(), 5u);
  EXPECT_THAT(s[1].out, PointEq(s[1].p));
  EXPECT_THAT(s[2].in, PointEq(s[2].p));
  EXPECT_THAT(s[2].out, PointEq(s[2].p));
  EXPECT_THAT(s[3].in, PointEq(s[3].p));
  // Only the sides facing the stretch, and the peak's own points, are retracted. B1's other side
  // keeps part of the old curve.
  EXPECT_FALSE(Equal(s[1].in, s[1].p)) << "B1 keeps the in point of the piece before it";
  EXPECT_FALSE(Equal(s[3].out, s[3].p));
  EXPECT_EQ(s[2].corner, 1);
  // The piece before B1 lies on the old curve: its middle is the old
  // curve's point at a quarter of B1's parameter... checked by length.
  const double kept = *PathLength(std::vector<AIPathSegment>{s[0], s[1]}, false, Measures());
  // The hit at t 0.5 on the symmetric bow splits its length in half, and the walk takes 30 from
  // that half.
  const double whole = *PathLength(bow, false, Measures());
  EXPECT_NEAR(kept, whole / 2 - 30, 2 * kPullLengthTolerance);
}

// On curves the kept part of the path is the path less the stretch: the
// walks measure arc length and the splits keep the curves that stay.
TEST(PullDeform, KeepsThePathLessTheStretchOnCurves) {
  const double k = 100 * kKappa;
  const std::vector<AIPathSegment> circle = {Seg({100, 0}, {100, -k}, {100, k}, 0), Seg({0, 100}, {k, 100}, {-k, 100}, 0),
                                             Seg({-100, 0}, {-100, k}, {-100, -k}, 0), Seg({0, -100}, {-k, -100}, {k, -100}, 0)};
  // Four smooth quarter arcs of radius 100, about 200π in all.
  const double whole = *PathLength(circle, true, Measures());
  const AIRealPoint peak{0, 300};
  struct Case {
    const char* name;
    PullHit hit;
    double half;
  };
  const Case cases[] = {
      {"inside one arc", {false, 1, 0.5}, 20},
      {"over an anchor", {false, 1, 0.3}, 60},
      {"over two anchors", {false, 2, 0.5}, 150},
      {"from an anchor", {true, 2, 0}, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto out = PullDeform(circle, true, c.hit, peak, c.half, PullShape::kRound, Measures());
    ASSERT_TRUE(out);
    const std::vector<AIPathSegment>& r = out->segments;
    const std::size_t n = r.size();
    // at stays n unless some anchor sits exactly on the peak.
    std::size_t at = n;
    for (std::size_t j = 0; j < n; ++j)
      if (Equal(r[j].p, peak)) at = j;
    ASSERT_LT(at, n);
    double peakCurves = 0;
    // These are the curves into and out of the peak. (at + n - 1) % n wraps to the last anchor
    // when the peak is anchor 0.
    for (std::size_t j : {(at + n - 1) % n, at}) {
      peakCurves += *PathLength(std::vector<AIPathSegment>{r[j], r[(j + 1) % n]}, false, Measures());
    }
    const double kept = *PathLength(r, true, Measures()) - peakCurves;
    // The two peak curves take the place of exactly twice the half width of arc, so the rest must
    // be the original length less that.
    EXPECT_NEAR(kept, whole - 2 * c.half, 2 * kPullLengthTolerance);
    for (const AIPathSegment& seg : r) EXPECT_TRUE(std::isfinite(seg.in.h) && std::isfinite(seg.out.v));
  }
}

// A pull whose walks would go round a closed path more than once is held
// to half its length: the peak's three anchors are all that is left.
TEST(PullDeform, AWalkCoveringAWholeClosedPathLeavesThePeaksThreeAnchors) {
  for (const PullShape shape : {PullShape::kRound, PullShape::kSharp}) {
    // Half 700 exceeds half the square's length, 600, so both walks stop at the point opposite the
    // hit, (150,300), which then appears on both sides of the peak.
    const auto out = PullDeform(Square(), true, {false, 1, 0.5}, {150, 150}, 700, shape, Measures());
    ASSERT_TRUE(out);
    EXPECT_NEAR(out->halfWidth, 600, 1e-9);
    ASSERT_EQ(out->segments.size(), 3u);
    EXPECT_THAT(out->segments[0].p, PointNear(AIRealPoint{150, 300}, kPullLengthTolerance));
    EXPECT_THAT(out->segments[1].p, PointEq(AIRealPoint{150, 150}));
    EXPECT_THAT(out->segments[2].p, PointNear(AIRealPoint{150, 300}, kPullLengthTolerance));
    for (const AIPathSegment& seg : out->segments) {
      EXPECT_TRUE(std::isfinite(seg.in.h) && std::isfinite(seg.out.v));
    }
  }
}

TEST(PullDeform, RefusesWhatItCannotWalk) {
  // Its three sides add to under 0.7.
  const std::vector<AIPathSegment> tiny = {Plain(0, 0), Plain(0.2, 0), Plain(0.2, 0.2)};
  const std::vector<AIPathSegment> line = {Plain(0, 0), Plain(300, 0)};
  BezierMeasures failing = PlainBezierMeasures();
  // A length measure that always fails must make the whole pull fail.
  failing.length = [](const CubicPoints&) -> std::optional<double> { return std::nullopt; };
  EXPECT_FALSE(PullDeform(tiny, true, {false, 1, 0.5}, {0, 5}, 5, PullShape::kRound, Measures()))
      << "a closed path shorter than a point";
  EXPECT_FALSE(PullDeform(line, false, {false, 0, 0.5}, {0, 5}, 5, PullShape::kRound, Measures())) << "no curve";
  // Index 2 on a two-anchor path names no anchor.
  EXPECT_FALSE(PullDeform(line, false, {true, 2, 0}, {0, 5}, 5, PullShape::kRound, Measures())) << "no anchor";
  EXPECT_FALSE(PullDeform(line, false, {false, 1, 0.5}, {0, kNaN}, 5, PullShape::kRound, Measures()));
  EXPECT_FALSE(PullDeform(line, false, {false, 1, 0.5}, {0, 5}, 5, PullShape::kRound, failing));
}

}  // namespace
}  // namespace qm

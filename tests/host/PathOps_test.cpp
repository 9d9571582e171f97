/*
 * Checks the path geometry functions directly on a Document: signed area of cubic paths against
 * closed forms and a Gauss-Legendre quadrature, stroke expansion for each cap, join and miter
 * limit, boolean operations and their fill rule, offsets, and an SVG write and read of expanded
 * art. Free helpers build clockwise squares and circles, plus reversed or moved copies to test
 * sign and translation. The PathOpsTest fixture owns a 400 x 400 document, which table-driven
 * cases reset by assignment; PathsUnder and ExpectCleanResult check each result's paths. Failure
 * cases compare the art list before and after each call.
 */
#include "pathops/PathOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "QMCodes.h"
#include "QMSuites.h"
#include "SvgTestSupport.h"
#include "svg/SvgExport.h"

namespace {

using namespace svgtest;
using quillhost::ArtSignedArea;
using quillhost::ExpandArt;
using quillhost::SignedArea;

constexpr double kPi = std::numbers::pi;

// Reversing the anchors alone would run each cubic with its handles swapped. Exchanging in and out
// as well traces the same shape backwards, which flips the area's sign.
std::vector<AIPathSegment> Reversed(std::vector<AIPathSegment> segs) {
  std::reverse(segs.begin(), segs.end());
  for (AIPathSegment& s : segs) std::swap(s.in, s.out);
  return segs;
}

// Anchors and both handles move together, so the shape is unchanged.
std::vector<AIPathSegment> Translated(std::vector<AIPathSegment> segs, double dx, double dy) {
  for (AIPathSegment& s : segs) {
    for (AIRealPoint* p : {&s.p, &s.in, &s.out}) *p = {p->h + dx, p->v + dy};
  }
  return segs;
}

// The circle of four cubics, clockwise in y-up coordinates.
std::vector<AIPathSegment> Circle(double cx, double cy, double r) {
  const double k = 0.5522847498307936 * r;
  return {
      {{cx, cy + r}, {cx - k, cy + r}, {cx + k, cy + r}, 0},
      {{cx + r, cy}, {cx + r, cy + k}, {cx + r, cy - k}, 0},
      {{cx, cy - r}, {cx + k, cy - r}, {cx - k, cy - r}, 0},
      {{cx - r, cy}, {cx - r, cy - k}, {cx - r, cy + k}, 0},
  };
}

std::vector<AIPathSegment> Square(double x, double y, double size) {
  // Clockwise in y-up: up the left side first.
  return {Corner(x, y), Corner(x, y + size), Corner(x + size, y + size), Corner(x + size, y)};
}

// The same area by quadrature of Green's theorem, counter-clockwise
// positive: 1/2 of the integral of x dy - y dx. Three Gauss-Legendre nodes
// integrate its degree-5 polynomial on each cubic exactly.
double QuadratureArea(const std::vector<AIPathSegment>& segs, bool closed) {
  // Nodes and weights of three-point Gauss-Legendre on [-1, 1].
  const double nodes[] = {-std::sqrt(0.6), 0, std::sqrt(0.6)};
  const double weights[] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
  const std::size_t n = segs.size();
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const AIPathSegment& a = segs[i];
    const AIPathSegment& b = segs[(i + 1) % n];
    // For an open path, the last step back to the first anchor is a straight chord, not a cubic
    // through the handles.
    const bool chord = !closed && i + 1 == n;
    // The chord's control points put the handles on the anchors, so its derivative runs along the
    // chord.
    const AIRealPoint p[4] = {a.p, chord ? a.p : a.out, chord ? b.p : b.in, b.p};
    for (int k = 0; k < 3; ++k) {
      const double t = (nodes[k] + 1) / 2;
      const double m = 1 - t;
      const AIRealPoint q = CubicPoint(a, b, t);
      // On the chord the point is taken linearly, while the derivative comes from the
      // retracted-handle cubic. The mix still gives the chord's exact term: along a straight
      // segment, x dy - y dx reduces to a x (b - a) times a speed factor whose integral over t is
      // 1, which yields a.h b.v - a.v b.h.
      const AIRealPoint at = chord ? AIRealPoint{m * a.p.h + t * b.p.h, m * a.p.v + t * b.p.v} : q;
      const double dx = 3 * m * m * (p[1].h - p[0].h) + 6 * m * t * (p[2].h - p[1].h) + 3 * t * t * (p[3].h - p[2].h);
      const double dy = 3 * m * m * (p[1].v - p[0].v) + 6 * m * t * (p[2].v - p[1].v) + 3 * t * t * (p[3].v - p[2].v);
      // t = (node + 1) / 2 maps the nodes to [0, 1], so each weight is halved for the interval's
      // length.
      sum += weights[k] / 2 * (at.h * dy - at.v * dx);
    }
  }
  // This is the 1/2 of Green's theorem.
  return sum / 2;
}

TEST(PathOpsArea, ExactForCubicsWithTheHostsSign) {
  struct Case {
    const char* name;
    std::vector<AIPathSegment> segments;
    bool closed;
    double area;
  };
  const std::vector<AIPathSegment> wavy = {
      {{0, 0}, {-3, 4}, {5, 9}, 0}, {{20, 3}, {14, 12}, {27, -2}, 0}, {{11, -15}, {19, -9}, {2, -21}, 0}};
  // The open triangle goes from 0,0 up to 0,4 and then to 3,0, which turns clockwise; its legs of
  // 4 and 3 give 6. A single anchor encloses nothing.
  const Case cases[] = {
      {"unit square clockwise", Square(0, 0, 1), true, 1},
      {"square far away", Square(1e6, -2e6, 10), true, 100},
      {"triangle open: chord closes it", {Corner(0, 0), Corner(0, 4), Corner(3, 0)}, false, 6},
      {"circle", Circle(5, 5, 10), true, std::nan("")},
      {"wavy closed", wavy, true, std::nan("")},
      {"wavy open", wavy, false, std::nan("")},
      {"single anchor", {Corner(1, 1)}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The host counts clockwise as positive and the quadrature counter-clockwise, hence the minus
    // sign.
    const double expected = std::isnan(c.area) ? -QuadratureArea(c.segments, c.closed) : c.area;
    const double area = SignedArea(c.segments, c.closed);
    // The tolerance is relative, with a floor of 1 so that zero-area cases still get 1e-9.
    EXPECT_NEAR(area, expected, 1e-9 * std::max(1.0, std::abs(expected)));
    // Symmetric variants: drawn the other way the sign flips; moved, the
    // area stays.
    if (c.closed) {
      EXPECT_NEAR(SignedArea(Reversed(c.segments), true), -area, 1e-9 * std::max(1.0, std::abs(area)));
    }
    EXPECT_NEAR(SignedArea(Translated(c.segments, 37.5, -12.25), c.closed), area, 1e-9 * std::max(1.0, std::abs(area)));
  }
  // The circle of four cubics is within 0.03 % of the true circle's area.
  EXPECT_NEAR(SignedArea(Circle(0, 0, 10), true), kPi * 100, kPi * 100 * 3e-4);
}

// A document with art to operate on, and the checks every result must pass.
class PathOpsTest : public ::testing::Test {
 protected:
  // Cases that need a fresh page assign a new Document here.
  Document doc_{400, 400};

  // Adds the path inside on top at the top level, so the paths stack in creation order.
  ArtId addPath(const std::vector<AIPathSegment>& segs, bool closed, const AIPathStyle& style) {
    const ArtId id = *doc_.newArt(ArtType::Path, kPlaceInsideOnTop, kNoArt);
    ArtNode* n = doc_.edit(id);
    n->segments = segs;
    n->closed = closed;
    n->style = style;
    return id;
  }

  // Fill and stroke get different colours, blue and orange. Tests can then tell that an outline's
  // fill took the stroke colour (red 1, green 0.5).
  static AIPathStyle Stroke(double width, int cap, int join, double miterLimit = 4, bool fill = false) {
    AIPathStyle s = quillhost::DefaultPathStyle();
    s.fillPaint = fill ? 1 : 0;
    s.fillColor = {0, 0, 1};
    s.strokePaint = 1;
    s.strokeColor = {1, 0.5, 0};
    s.strokeWidth = width;
    s.cap = cap;
    s.join = join;
    s.miterLimit = miterLimit;
    return s;
  }

  // Area of art, sign ignored per contour direction: outer minus holes.
  double Area(ArtId art) const { return std::abs(*ArtSignedArea(doc_, art)); }

  // Every path under a result must be closed, hold only finite numbers, and have between 2 and
  // 32767 segments.
  void ExpectCleanResult(ArtId art) const {
    for (const ArtNode* p : PathsUnder(art)) {
      EXPECT_TRUE(p->closed);
      EXPECT_TRUE(AllFinite(p->segments));
      EXPECT_LE(p->segments.size(), 32767u);
      EXPECT_GE(p->segments.size(), 2u);
    }
  }

  // Depth first, each path before its descendants. A missing id gives an empty list, and groups
  // and compound paths contribute only their children.
  std::vector<const ArtNode*> PathsUnder(ArtId art) const {
    std::vector<const ArtNode*> out;
    const ArtNode* n = doc_.find(art);
    if (!n) return out;
    if (n->type == ArtType::Path) out.push_back(n);
    for (const ArtId child : n->children) {
      for (const ArtNode* p : PathsUnder(child)) out.push_back(p);
    }
    return out;
  }
};

TEST_F(PathOpsTest, ExpandStrokeOutlinesEveryCapAndJoin) {
  struct Case {
    const char* name;
    std::vector<AIPathSegment> segments;
    bool closed;
    AIPathStyle style;
    double area;
    double tolerance;
    std::size_t contours;
  };
  const double w = 10;
  const std::vector<AIPathSegment> line = {Corner(50, 50), Corner(150, 50)};
  const std::vector<AIPathSegment> square = Square(100, 100, 100);
  // A right angle; the miter reaches sqrt 2 half-widths from the corner.
  const std::vector<AIPathSegment> elbow = {Corner(50, 50), Corner(150, 50), Corner(150, 150)};
  const double elbowButt = 2 * 100 * w;  // two 100-long arms, overlapping square counted once
  // Worked areas: the butt cap is 100 x 10 = 1000; round caps add two half discs of radius 5, 25
  // pi; projecting caps add 5 at each end, 2 x 5 x 10 = 100. The closed square's band gives 110² -
  // 90² = 4000, and round joins take (4 - pi) x 25 off its four outer corners. The elbow's round
  // join swaps the outer 5 x 5 miter corner for a quarter disc, 25 pi / 4. The circle's ring is pi
  // x (55² - 45²), held loosely because its cubics are not true circles.
  const Case cases[] = {
      {"butt cap", line, false, Stroke(w, kButtCap, kMiterJoin), 1000, 0.5, 1},
      {"round cap", line, false, Stroke(w, kRoundCap, kMiterJoin), 1000 + kPi * 25, 0.5, 1},
      {"projecting cap", line, false, Stroke(w, kProjectingCap, kMiterJoin), 1100, 0.5, 1},
      {"closed square, miter join: a ring", square, true, Stroke(w, kButtCap, kMiterJoin), 110 * 110 - 90 * 90, 0.5, 2},
      {"closed square, round join", square, true, Stroke(w, kButtCap, kRoundJoin),
       110 * 110 - 90 * 90 - (4 - kPi) * 25, 0.5, 2},
      {"elbow, miter join", elbow, false, Stroke(w, kButtCap, kMiterJoin), elbowButt, 0.5, 1},
      {"elbow, round join", elbow, false, Stroke(w, kButtCap, kRoundJoin), elbowButt - 25 + kPi * 25 / 4, 0.5, 1},
      {"curve", Circle(200, 200, 50), true, Stroke(w, kButtCap, kRoundJoin), kPi * (55 * 55 - 45 * 45), 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc_ = Document(400, 400);
    // Art below and above the expanded path shows where the outline lands in the stacking order.
    const ArtId below = addPath(Square(0, 0, 5), true, quillhost::DefaultPathStyle());
    const ArtId art = addPath(c.segments, c.closed, c.style);
    const ArtId above = addPath(Square(300, 300, 5), true, quillhost::DefaultPathStyle());
    ASSERT_EQ(ExpandArt(doc_, art, kExpandStroke, 1), qm::kNoErr);
    // The stroked path itself is gone, so expansion replaces the art rather than copying it.
    EXPECT_FALSE(doc_.exists(art));
    const auto top = doc_.topLevelArt();
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0], below);  // the outline takes the art's place
    EXPECT_EQ(top[2], above);
    const ArtNode* outline = doc_.find(top[1]);
    // One contour stays a path; more than one becomes a compound path.
    EXPECT_EQ(outline->type, c.contours == 1 ? ArtType::Path : ArtType::CompoundPath);
    EXPECT_EQ(PathsUnder(top[1]).size(), c.contours);
    ExpectCleanResult(top[1]);
    EXPECT_NEAR(Area(top[1]), c.area, c.tolerance);
    for (const ArtNode* p : PathsUnder(top[1])) {
      // The outline is filled with the old stroke colour and has no stroke.
      EXPECT_TRUE(p->style.fillPaint);
      EXPECT_FALSE(p->style.strokePaint);
      EXPECT_EQ(p->style.fillColor.red, 1);
      EXPECT_EQ(p->style.fillColor.green, 0.5);
    }
  }
}

TEST_F(PathOpsTest, MiterLimitCutsSharpCorners) {
  // A 20 degree spike: its miter is 5.76 half-widths long, over a limit of 4.
  const double tip = 100 * std::tan(10 * kPi / 180);
  const std::vector<AIPathSegment> spike = {Corner(0, 0), Corner(100, tip), Corner(0, 2 * tip)};
  // Width 4 gives a half-width of 2. A limit of 4 is below the 5.76 miter ratio; a limit of 10 is
  // above it.
  const ArtId limited = addPath(Translated(spike, 50, 50), false, Stroke(4, kButtCap, kMiterJoin, 4));
  const ArtId unlimited = addPath(Translated(spike, 50, 200), false, Stroke(4, kButtCap, kMiterJoin, 10));
  ASSERT_EQ(ExpandArt(doc_, limited, kExpandStroke, 1), qm::kNoErr);
  ASSERT_EQ(ExpandArt(doc_, unlimited, kExpandStroke, 1), qm::kNoErr);
  const auto top = doc_.topLevelArt();
  ASSERT_EQ(top.size(), 2u);
  const double reachLimited = doc_.bounds(top[0])->right - 150;
  const double reachFull = doc_.bounds(top[1])->right - 150;
  // A full miter reaches half-width / sin(half angle) = 2 / sin 10°, about 11.52, past the apex at
  // x = 150.
  EXPECT_NEAR(reachFull, 2 / std::sin(10 * kPi / 180), 0.05);
  EXPECT_LT(reachLimited, reachFull - 1);
}

TEST_F(PathOpsTest, FilledAndStrokedArtBecomesAGroupOfFillAndOutline) {
  const ArtId art = addPath(Square(100, 100, 100), true, Stroke(10, kButtCap, kMiterJoin, 4, true));
  doc_.edit(art)->name = "box";
  doc_.edit(art)->userAttr = kArtSelected;
  ASSERT_EQ(ExpandArt(doc_, art, kExpandFill | kExpandStroke, 1), qm::kNoErr);
  const auto top = doc_.topLevelArt();
  ASSERT_EQ(top.size(), 1u);
  const ArtNode* group = doc_.find(top[0]);
  ASSERT_EQ(group->type, ArtType::Group);
  EXPECT_EQ(group->name, "box");
  EXPECT_TRUE(group->userAttr & kArtSelected);
  // The fill keeps the original id and sits below the outline. The group takes over the art's name
  // and selection.
  ASSERT_EQ(group->children.size(), 2u);
  const ArtNode* fill = doc_.find(group->children[0]);
  EXPECT_EQ(fill->id, art);
  EXPECT_TRUE(fill->style.fillPaint);
  EXPECT_FALSE(fill->style.strokePaint);
  EXPECT_NEAR(Area(fill->id), 10000, 1e-9);
  const ArtId outline = group->children[1];
  // The outline is the band from 90 to 110 wide, 12100 - 8100 = 4000, filled with the stroke's
  // red.
  EXPECT_NEAR(Area(outline), 110 * 110 - 90 * 90, 0.5);
  EXPECT_EQ(doc_.find(PathsUnder(outline)[0]->id)->style.fillColor.red, 1);
}

TEST_F(PathOpsTest, CompoundPathStrokesAreUnioned) {
  // Two overlapping open lines in one compound path: their outlines merge.
  const ArtId compound = *doc_.newArt(ArtType::CompoundPath, kPlaceInsideOnTop, kNoArt);
  for (const auto& segs : {std::vector<AIPathSegment>{Corner(0, 50), Corner(100, 50)},
                           std::vector<AIPathSegment>{Corner(50, 0), Corner(50, 100)}}) {
    const ArtId p = *doc_.newArt(ArtType::Path, kPlaceInsideOnTop, compound);
    doc_.edit(p)->segments = segs;
    doc_.edit(p)->style = Stroke(10, kButtCap, kMiterJoin);
  }
  ASSERT_EQ(ExpandArt(doc_, compound, kExpandStroke, 1), qm::kNoErr);
  const auto top = doc_.topLevelArt();
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(doc_.find(top[0])->type, ArtType::Path);
  // Each line is a 100 x 10 band of area 1000; they cross in a 10 x 10 square counted once, giving
  // 1900.
  EXPECT_NEAR(Area(top[0]), 2 * 1000 - 100, 0.5);
}

// Nothing to do, and every way of failing, leave the document as it was.
TEST_F(PathOpsTest, ExpandLeavesTheDocumentAloneWhenItCannotOrNeedNot) {
  const ArtId fillOnly = addPath(Square(0, 0, 10), true, quillhost::DefaultPathStyle());
  const ArtId stroked = addPath(Square(20, 20, 10), true, Stroke(2, kButtCap, kMiterJoin, 4, true));
  const ArtId broken = addPath({Corner(0, 0), Corner(std::numeric_limits<double>::quiet_NaN(), 5)}, false,
                               Stroke(2, kButtCap, kMiterJoin));
  const ArtId huge = addPath({Corner(0, 0), Corner(1e300, 5)}, false, Stroke(2, kButtCap, kMiterJoin));
  const ArtId group = *doc_.newArt(ArtType::Group, kPlaceInsideOnTop, kNoArt);
  const ArtId compound = *doc_.newArt(ArtType::CompoundPath, kPlaceInsideOnTop, kNoArt);
  const ArtId member = *doc_.newArt(ArtType::Path, kPlaceInsideOnTop, compound);
  doc_.edit(member)->segments = Square(60, 60, 10);
  doc_.edit(member)->style = Stroke(2, kButtCap, kMiterJoin);
  const AIPathStyle zeroWidth = Stroke(0, kButtCap, kMiterJoin);
  const ArtId thin = addPath(Square(40, 40, 10), true, zeroWidth);
  const std::vector<ArtId> before = doc_.allArt();
  struct Case {
    const char* name;
    ArtId art;
    int flags;
    ASErr expected;
  };
  const Case cases[] = {
      {"no stroke", fillOnly, kExpandStroke, qm::kNoErr},
      {"fill flag alone", stroked, kExpandFill, qm::kNoErr},
      {"zero width", thin, kExpandStroke, qm::kNoErr},
      {"missing art", 9999, kExpandStroke, qm::kBadArtErr},
      {"a group", group, kExpandStroke, qm::kWrongArtTypeErr},
      {"a member of a compound path", member, kExpandStroke, qm::kWrongArtTypeErr},
      {"not a number", broken, kExpandStroke, qm::kBadParameterErr},
      {"beyond the integer grid", huge, kExpandStroke, qm::kBadParameterErr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case, success or error, must leave the art list as it was. The stroked square must keep
    // its stroke even after the fill flag alone.
    EXPECT_EQ(ExpandArt(doc_, c.art, c.flags, 1), c.expected);
    EXPECT_EQ(doc_.allArt(), before);
    EXPECT_TRUE(doc_.find(stroked)->style.strokePaint);
  }
}

TEST_F(PathOpsTest, BooleansOfTwoSquares) {
  struct Case {
    const char* name;
    quillhost::PathBooleanOp op;
    double area;
    std::size_t contours;
  };
  // Two 100-squares overlapping in a 50 x 50 square.
  const Case cases[] = {
      {"union", quillhost::PathBooleanOp::Union, 2 * 10000 - 2500, 1},
      {"intersect", quillhost::PathBooleanOp::Intersect, 2500, 1},
      {"subtract", quillhost::PathBooleanOp::Subtract, 10000 - 2500, 1},
      {"exclude", quillhost::PathBooleanOp::Exclude, 2 * 10000 - 2 * 2500, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc_ = Document(400, 400);
    AIPathStyle red = quillhost::DefaultPathStyle();
    red.fillColor = {1, 0, 0};
    const ArtId a = addPath(Square(0, 0, 100), true, red);
    doc_.edit(a)->name = "a";
    // b winds counter-clockwise, so the expected areas hold with operands drawn opposite ways.
    const ArtId b = addPath(Reversed(Square(50, 50, 100)), true, quillhost::DefaultPathStyle());
    ArtId result = kNoArt;
    ASSERT_EQ(quillhost::BooleanArt(doc_, a, b, c.op, &result), qm::kNoErr);
    EXPECT_FALSE(doc_.exists(a));
    EXPECT_FALSE(doc_.exists(b));
    ASSERT_EQ(doc_.topLevelArt(), std::vector<ArtId>{result});
    // The result takes the first operand's name, and its red fill as checked below, while both
    // operands are removed.
    EXPECT_EQ(doc_.find(result)->name, "a");
    // Exclude leaves the two L-shaped parts outside the overlap, which touch only at corners: two
    // contours with 20000 - 5000 = 15000 in all.
    EXPECT_EQ(PathsUnder(result).size(), c.contours);
    for (const ArtNode* p : PathsUnder(result)) EXPECT_EQ(p->style.fillColor.red, 1);
    ExpectCleanResult(result);
    EXPECT_NEAR(Area(result), c.area, 1e-6);
  }
}

TEST_F(PathOpsTest, BooleansHonourTheFillRule) {
  // A ring as an even-odd compound path of two squares drawn the same way;
  // with nonzero its hole would be filled.
  const ArtId ring = *doc_.newArt(ArtType::CompoundPath, kPlaceInsideOnTop, kNoArt);
  AIPathStyle evenOdd = quillhost::DefaultPathStyle();
  evenOdd.evenOdd = 1;
  for (const auto& segs : {Square(0, 0, 100), Square(25, 25, 50)}) {
    const ArtId p = *doc_.newArt(ArtType::Path, kPlaceInsideOnTop, ring);
    doc_.edit(p)->segments = segs;
    doc_.edit(p)->closed = true;
    doc_.edit(p)->style = evenOdd;
  }
  const ArtId disc = addPath(Square(40, 40, 20), true, quillhost::DefaultPathStyle());
  ArtId result = kNoArt;
  // An empty result is no error: kNoErr, result set to kNoArt, and both operands gone.
  ASSERT_EQ(quillhost::BooleanArt(doc_, ring, disc, quillhost::PathBooleanOp::Intersect, &result), qm::kNoErr);
  EXPECT_EQ(result, kNoArt);  // the small square lies in the hole
  EXPECT_TRUE(doc_.topLevelArt().empty());
}

TEST_F(PathOpsTest, BooleanRefusesBadOperands) {
  const ArtId a = addPath(Square(0, 0, 10), true, quillhost::DefaultPathStyle());
  const ArtId group = *doc_.newArt(ArtType::Group, kPlaceInsideOnTop, kNoArt);
  const ArtId inGroup = *doc_.newArt(ArtType::Path, kPlaceInsideOnTop, group);
  doc_.edit(inGroup)->segments = Square(5, 5, 10);
  const std::vector<ArtId> before = doc_.allArt();
  ArtId result = 12345;
  // Refused in turn: the same art as both operands, a missing id, a group, and a group paired with
  // a path inside it. That last pair counts as bad art, not as the wrong type. Throughout, result
  // keeps 12345.
  EXPECT_EQ(quillhost::BooleanArt(doc_, a, a, quillhost::PathBooleanOp::Union, &result), qm::kBadArtErr);
  EXPECT_EQ(quillhost::BooleanArt(doc_, a, 999, quillhost::PathBooleanOp::Union, &result), qm::kBadArtErr);
  EXPECT_EQ(quillhost::BooleanArt(doc_, a, group, quillhost::PathBooleanOp::Union, &result), qm::kWrongArtTypeErr);
  EXPECT_EQ(quillhost::BooleanArt(doc_, group, inGroup, quillhost::PathBooleanOp::Union, &result), qm::kBadArtErr);
  EXPECT_EQ(result, 12345u);
  EXPECT_EQ(doc_.allArt(), before);
}

TEST_F(PathOpsTest, OffsetGrowsAndShrinks) {
  struct Case {
    const char* name;
    double delta;
    int join;
    double area;
    double tolerance;
  };
  // Worked areas: the miter grows the square to 120 x 120 = 14400. Round adds four 100 x 10 sides
  // and four quarter discs of radius 10, 100 pi. Bevel cuts each corner as a right triangle with
  // legs of 10, 50 each. Shrinking by 10 leaves 80 x 80, and by 60, beyond the half side of 50,
  // nothing.
  const Case cases[] = {
      {"grow, miter", 10, kMiterJoin, 120 * 120, 1e-6},
      {"grow, round", 10, kRoundJoin, 100 * 100 + 4 * 100 * 10 + kPi * 100, 0.5},
      {"grow, bevel", 10, kBevelJoin, 100 * 100 + 4 * 100 * 10 + 4 * 50, 1e-6},
      {"shrink", -10, kMiterJoin, 80 * 80, 1e-6},
      {"shrink to nothing", -60, kMiterJoin, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc_ = Document(400, 400);
    const ArtId art = addPath(Square(100, 100, 100), true, quillhost::DefaultPathStyle());
    ArtId result = 12345;
    ASSERT_EQ(quillhost::OffsetArt(doc_, art, c.delta, c.join, 4, &result), qm::kNoErr);
    // Offset adds new art and keeps the source.
    EXPECT_TRUE(doc_.exists(art));
    if (c.area == 0) {
      // Nothing left is still kNoErr, with result set to kNoArt and no art added.
      EXPECT_EQ(result, kNoArt);
      EXPECT_EQ(doc_.topLevelArt().size(), 1u);
      continue;
    }
    // The result sits directly above the source.
    EXPECT_EQ(doc_.topLevelArt(), (std::vector<ArtId>{art, result}));
    ExpectCleanResult(result);
    EXPECT_NEAR(Area(result), c.area, c.tolerance);
  }
}

// The results survive the trip through SVG too: what the host writes after
// an expansion reads back as the same art.
TEST_F(PathOpsTest, ExpandedArtWritesAndReadsBack) {
  const ArtId art = addPath(Circle(200, 200, 40), true, Stroke(6, kRoundCap, kRoundJoin, 4, true));
  ASSERT_EQ(ExpandArt(doc_, art, kExpandFill | kExpandStroke, 1), qm::kNoErr);
  const Document back = ImportOk(quillhost::ExportSvg(doc_));
  ASSERT_EQ(Paths(back).size(), Paths(doc_).size());
  for (std::size_t i = 0; i < Paths(back).size(); ++i) {
    // Paths are compared in document order, anchors and handles within 1e-9.
    EXPECT_TRUE(SegmentsNear(Paths(back)[i]->segments, Paths(doc_)[i]->segments, 1e-9));
  }
}

}  // namespace

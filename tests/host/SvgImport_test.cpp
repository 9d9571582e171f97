/*
 * Tests an SVG importer by building SVG text, importing it, and checking the resulting document's
 * paths, segments, styles, layers, warnings and errors against expected values. Most tests are
 * tables of cases run in a loop, with SCOPED_TRACE naming the case that fails. Each case either
 * compares the import with a hand-computed result or with the import of an equivalent spelling, so
 * most expectations rest on the importer agreeing with itself. Failing input is expected to give
 * no document and a single error that carries the element, the line and, for files, the file name.
 */
#include "svg/SvgImport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "SvgTestSupport.h"
#include "pathops/PathOps.h"
#include "support/TestPaths.h"

namespace {

using namespace svgtest;
using quillhost::ImportSvg;
using quillhost::SvgImportResult;

// Tolerance for results that only floating-point rounding should move, such as exact coordinate
// maps, degree elevation and rectangle areas.
constexpr double kExact = 1e-12;

// The one mapping: viewBox fitted into the viewport, then y_art = height - y.
TEST(SvgImport, MapsUserSpaceToYUpArtworkCoordinates) {
  // size holds the attributes given to the root svg element, svg is a point in user space, and art
  // is where that point must land in artwork coordinates.
  struct Case {
    const char* name;
    const char* size;
    AIRealPoint svg;
    AIRealPoint art;
  };
  // Worked case, "viewBox scaled": the scale is 400/200 = 2, so (10,20) becomes (20,40) and then
  // 200 - 40 = 160. For "meet centres" the scale is min(3,1) = 1 and the content is centred with x
  // offset (300-100)/2 = 100, so (0,0) becomes (100,100). For "slice" the scale is max(2,1) = 2
  // with y offset -50, so (0,50) becomes (0,50) and then 100 - 50 = 50. For "height from aspect"
  // the height is 100·20/10 = 200.
  const Case cases[] = {
      {"no viewBox", R"(width="200" height="100")", {10, 20}, {10, 80}},
      {"viewBox same size", R"(width="200" height="100" viewBox="0 0 200 100")", {10, 20}, {10, 80}},
      {"viewBox scaled", R"(width="400" height="200" viewBox="0 0 200 100")", {10, 20}, {20, 160}},
      {"viewBox offset", R"(width="200" height="100" viewBox="50 10 200 100")", {60, 30}, {10, 80}},
      {"meet centres", R"(width="300" height="100" viewBox="0 0 100 100")", {0, 0}, {100, 100}},
      {"xMinYMin", R"(width="300" height="100" viewBox="0 0 100 100" preserveAspectRatio="xMinYMin")", {0, 0}, {0, 100}},
      {"none stretches", R"(width="300" height="100" viewBox="0 0 100 100" preserveAspectRatio="none")", {10, 10}, {30, 90}},
      {"slice", R"(width="200" height="100" viewBox="0 0 100 100" preserveAspectRatio="xMidYMid slice")", {0, 50}, {0, 50}},
      {"size from viewBox", R"(viewBox="0 0 50 40")", {5, 10}, {5, 30}},
      {"inches are 72 pt", R"(width="2in" height="1in" viewBox="0 0 2 1")", {1, 0.5}, {72, 36}},
      {"height from aspect", R"(width="100" viewBox="0 0 10 20")", {1, 1}, {10, 190}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The checked point is the path's first anchor. std::to_string writes six decimals, which is
    // enough for every coordinate in the table, including 0.5.
    const std::string body = "<path d=\"M " + std::to_string(c.svg.h) + " " + std::to_string(c.svg.v) + " L 0 0\"/>";
    const Document doc = ImportOk(Svg(body, c.size));
    const auto paths = Paths(doc);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_TRUE(Near(paths[0]->segments[0].p, c.art, 1e-9)) << Show(paths[0]->segments[0].p);
  }
}

// Checks that lengths with units convert to points at 72 per inch: 10cm gives 10/2.54·72 ≈ 283.46,
// and 50mm gives 50/25.4·72 ≈ 141.73.
TEST(SvgImport, DocumentSizeComesFromTheViewport) {
  const Document doc = ImportOk(Svg("", R"(width="10cm" height="50mm")"));
  EXPECT_NEAR(doc.width(), 72 / 2.54 * 10, 1e-9);
  EXPECT_NEAR(doc.height(), 72 / 25.4 * 50, 1e-9);
}

// Equivalent spellings of the same outline must give the same segments.
TEST(SvgImport, PathCommandsAgreeWithTheirAbsoluteForm) {
  // d is the spelling under test and absolute is an equivalent path that uses only absolute
  // commands. Both are imported and must give the same paths.
  struct Case {
    const char* name;
    const char* d;
    const char* absolute;
  };
  // Worked case, "quadratic raised": the cubic controls are P0 + 2/3(Q - P0) = (20,20) and P2 +
  // 2/3(Q - P2) = (40,20). For "smooth quadratic", T reflects Q (30,30) about (60,0) to (90,-30),
  // which gives the controls (80,-20) and (100,-20). In "numbers run together", l1e1-1E1 is a
  // relative step of (10,-10) from (0.5,0.5).
  const Case cases[] = {
      {"relative lines", "m 10 10 l 20 0 l 0 20 z", "M 10 10 L 30 10 L 30 30 Z"},
      {"implicit lineto after moveto", "M 10 10 30 10 30 30", "M 10 10 L 30 10 L 30 30"},
      {"implicit relative lineto", "m 10 10 20 0 0 20", "M 10 10 L 30 10 L 30 30"},
      {"H and V", "M 10 10 H 30 V 30 h -20 v -10", "M 10 10 L 30 10 L 30 30 L 10 30 L 10 20"},
      {"relative cubic", "M 10 10 c 10 0 20 10 20 20", "M 10 10 C 20 10 30 20 30 30"},
      {"implicit cubic repeat", "M 0 0 C 1 1 2 2 3 3 4 4 5 5 6 6", "M 0 0 C 1 1 2 2 3 3 C 4 4 5 5 6 6"},
      {"smooth cubic reflects", "M 0 0 C 0 10 10 10 10 0 S 20 -10 20 0", "M 0 0 C 0 10 10 10 10 0 C 10 -10 20 -10 20 0"},
      {"smooth cubic alone", "M 0 0 S 10 10 20 0", "M 0 0 C 0 0 10 10 20 0"},
      {"quadratic raised", "M 0 0 Q 30 30 60 0", "M 0 0 C 20 20 40 20 60 0"},
      {"smooth quadratic", "M 0 0 Q 30 30 60 0 T 120 0",
       "M 0 0 C 20 20 40 20 60 0 C 80 -20 100 -20 120 0"},
      {"relative quadratic", "M 10 10 q 30 30 60 0", "M 10 10 C 30 30 50 30 70 10"},
      {"numbers run together", "M10-10L.5.5l1e1-1E1", "M 10 -10 L 0.5 0.5 L 10.5 -9.5"},
      {"drawing after close starts at the subpath start", "M 10 10 L 20 10 L 20 20 Z L 0 0",
       "M 10 10 L 20 10 L 20 20 Z M 10 10 L 0 0"},
      {"closing onto the start merges the anchor", "M 0 0 L 10 0 L 10 10 L 0 0 Z", "M 0 0 L 10 0 L 10 10 Z"},
      {"arc with zero radius is a line", "M 0 0 A 0 5 0 0 1 10 0", "M 0 0 L 10 0"},
      {"arc to its start is left out", "M 0 0 L 5 5 A 5 5 0 0 1 5 5", "M 0 0 L 5 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Document a = ImportOk(Svg(std::string("<path d=\"") + c.d + "\"/>"));
    const Document b = ImportOk(Svg(std::string("<path d=\"") + c.absolute + "\"/>"));
    const auto pa = Paths(a);
    const auto pb = Paths(b);
    // Paths are compared in order by closed flag and segments. The check that the list is not
    // empty keeps a case from passing when both imports draw nothing.
    ASSERT_EQ(pa.size(), pb.size());
    ASSERT_FALSE(pa.empty());
    for (std::size_t i = 0; i < pa.size(); ++i) {
      EXPECT_EQ(pa[i]->closed, pb[i]->closed);
      EXPECT_TRUE(SegmentsNear(pa[i]->segments, pb[i]->segments, 1e-9));
    }
  }
}

// Degree elevation is exact: the cubic passes through the quadratic's points.
TEST(SvgImport, QuadraticsBecomeTheSameCurve) {
  // The expected points flip y as 100 - y, which matches the height of the canvas that Svg gives
  // when no size is passed, as the other tests here also assume.
  const Document doc = ImportOk(Svg(R"(<path d="M 10 90 Q 70 10 130 90"/>)"));
  const auto paths = Paths(doc);
  ASSERT_EQ(paths.size(), 1u);
  const auto& s = paths[0]->segments;
  ASSERT_EQ(s.size(), 2u);
  // 0.125 is exact in binary, so t reaches exactly 1 and the loop samples nine points, both ends
  // included.
  for (double t = 0; t <= 1; t += 0.125) {
    const double m = 1 - t;
    // The quadratic Bernstein form, m²·P0 + 2mt·Q + t²·P2, evaluated in user space and then
    // flipped to artwork y.
    const AIRealPoint quad{m * m * 10 + 2 * m * t * 70 + t * t * 130, 100 - (m * m * 90 + 2 * m * t * 10 + t * t * 90)};
    EXPECT_TRUE(Near(CubicPoint(s[0], s[1], t), quad, kExact)) << t;
  }
}

// Arcs: every point of every cubic lies on the ellipse, within the tolerance.
TEST(SvgImport, ArcsStayOnTheirEllipse) {
  // The arc is given by its centre, its radii, its rotation, and the start and end angles of the
  // ellipse parameter in degrees. The test derives the endpoints and flags from these.
  struct Case {
    const char* name;
    double cx, cy, rx, ry, rotationDeg, fromDeg, toDeg;
  };
  const Case cases[] = {
      {"quarter circle", 100, 50, 40, 40, 0, 0, 90},
      {"half circle backwards", 100, 50, 40, 40, 0, 180, 0},
      {"large circle arc", 100, 50, 40, 40, 0, 10, 300},
      {"large radius", 100, 50, 5000, 5000, 0, 0, 2},
      {"rotated ellipse", 100, 50, 60, 20, 30, -40, 200},
      {"rotated ellipse, other sweep", 100, 50, 60, 20, -75, 200, -40},
      {"tiny", 100, 50, 0.01, 0.02, 10, 0, 270},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double phi = c.rotationDeg * std::numbers::pi / 180;
    // at(deg) gives the point on the unrotated ellipse at parameter deg, rotated by phi about the
    // centre, in SVG user space.
    const auto at = [&](double deg) {
      const double t = deg * std::numbers::pi / 180;
      const double x = c.rx * std::cos(t), y = c.ry * std::sin(t);
      return AIRealPoint{c.cx + x * std::cos(phi) - y * std::sin(phi), c.cy + x * std::sin(phi) + y * std::cos(phi)};
    };
    const AIRealPoint p0 = at(c.fromDeg);
    const AIRealPoint p1 = at(c.toDeg);
    // Worked flags: 10° to 300° spans 290°, so large = 1 and sweep = 1. "half circle backwards",
    // from 180° to 0°, spans exactly 180°, so large = 0, and because the angle decreases, sweep =
    // 0.
    const bool large = std::abs(c.toDeg - c.fromDeg) > 180;
    const bool sweep = c.toDeg > c.fromDeg;
    char d[512];
    // %.17g writes each double so that it reads back exactly, which keeps the endpoints on the
    // ellipse and lets the exact endpoint check hold.
    std::snprintf(d, sizeof d, "M %.17g %.17g A %.17g %.17g %.17g %d %d %.17g %.17g", p0.h, p0.v, c.rx, c.ry,
                  c.rotationDeg, large ? 1 : 0, sweep ? 1 : 0, p1.h, p1.v);
    const Document doc = ImportOk(Svg(std::string("<path d=\"") + d + "\"/>"));
    const auto paths = Paths(doc);
    ASSERT_EQ(paths.size(), 1u);
    const auto& s = paths[0]->segments;
    ASSERT_GE(s.size(), 2u);
    // At most a quarter turn per cubic.
    EXPECT_GE(s.size() - 1, static_cast<std::size_t>(std::ceil(std::abs(c.toDeg - c.fromDeg) / 90 - 1e-9)));
    EXPECT_TRUE(Near(s.back().p, {p1.h, 100 - p1.v}, kExact));
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
      for (int k = 0; k <= 32; ++k) {
        const AIRealPoint q = CubicPoint(s[i], s[i + 1], k / 32.0);
        // Back to the ellipse's own frame, where it is the unit circle scaled.
        const double x = q.h - c.cx, y = (100 - q.v) - c.cy;
        const double u = (x * std::cos(phi) + y * std::sin(phi)) / c.rx;
        const double v = (-x * std::sin(phi) + y * std::cos(phi)) / c.ry;
        const double deviationPt = std::abs(std::hypot(u, v) - 1) * std::max(c.rx, c.ry);
        EXPECT_LE(deviationPt, quillhost::kSvgArcTolerancePt) << "cubic " << i << " t " << k / 32.0;
      }
      // s[0] is the open start of the path and is left out. Every later anchor below the last
      // joins two cubics of the same arc and must be smooth.
      if (i > 0) {
        EXPECT_FALSE(s[i].corner) << "anchor " << i << " inside an arc is smooth";
      }
    }
  }
}

// The endpoints are 100 apart, so the radius is scaled up to 50 and the centre is (50,50). That
// point stays at 50 after the flip, so every anchor must lie 50 from (50,50).
TEST(SvgImport, ArcRadiiTooSmallAreScaledUp) {
  // Radius 1 cannot reach 100 away: SVG scales it to a half circle.
  const Document doc = ImportOk(Svg(R"(<path d="M 0 50 A 1 1 0 0 1 100 50"/>)"));
  const auto paths = Paths(doc);
  ASSERT_EQ(paths.size(), 1u);
  for (const AIPathSegment& s : paths[0]->segments) EXPECT_NEAR(std::hypot(s.p.h - 50, s.p.v - 50), 50, 1e-9);
}

// segments is the anchor count, area is the expected absolute area, and tolerance allows for the
// curve approximation. For the rounded rect, each corner removes r²(1 - π/4), which gives 1500 -
// (4 - π)·25 ≈ 1478.5. With rx = 30 on a 20 by 20 rect, the radius is clamped to 10 and ry follows
// rx, so the result is a circle of area 100π with four anchors.
TEST(SvgImport, BasicShapes) {
  struct Case {
    const char* name;
    const char* element;
    std::size_t segments;
    bool closed;
    double area;       // magnitude, in square points
    double tolerance;  // of the area
    bool corners;      // every anchor a corner
  };
  const double pi = std::numbers::pi;
  const Case cases[] = {
      {"rect", R"(<rect x="10" y="10" width="50" height="30"/>)", 4, true, 1500, kExact, true},
      {"rounded rect", R"(<rect x="10" y="10" width="50" height="30" rx="5"/>)", 8, true, 1500 - (4 - pi) * 25, 0.05,
       false},
      {"rounded rect, ry only", R"(<rect width="50" height="30" ry="5"/>)", 8, true, 1500 - (4 - pi) * 25, 0.05, false},
      {"rounded rect, radius clamped", R"(<rect width="20" height="20" rx="30"/>)", 4, true, pi * 100, 0.2, false},
      {"circle", R"(<circle cx="50" cy="50" r="20"/>)", 4, true, pi * 400, 0.5, false},
      {"ellipse", R"(<ellipse cx="50" cy="50" rx="30" ry="10"/>)", 4, true, pi * 300, 0.5, false},
      {"line", R"(<line x1="0" y1="0" x2="30" y2="40"/>)", 2, false, 0, kExact, true},
      {"polyline", R"(<polyline points="0,0 10,0 10,10"/>)", 3, false, 50, kExact, true},
      {"polygon", R"(<polygon points="0 0, 10 0 10 10 0 10"/>)", 4, true, 100, kExact, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Document doc = ImportOk(Svg(c.element));
    const auto paths = Paths(doc);
    ASSERT_EQ(paths.size(), 1u);
    const ArtNode& p = *paths[0];
    EXPECT_EQ(p.segments.size(), c.segments);
    EXPECT_EQ(p.closed, c.closed);
    EXPECT_TRUE(AllFinite(p.segments));
    // Only the size of the area is compared here. The sign, meaning the direction of drawing, is
    // checked by the next test.
    EXPECT_NEAR(std::abs(quillhost::SignedArea(p.segments, p.closed)), c.area, c.tolerance);
    bool allCorners = true;
    for (const AIPathSegment& s : p.segments) allCorners = allCorners && s.corner;
    EXPECT_EQ(allCorners, c.corners);
  }
}

// SVG's shapes run clockwise as seen on the page; the mapping keeps the
// picture, so they run clockwise in artwork coordinates: positive with the
// host's sign. A mapping that forgot to flip y would make them negative.
TEST(SvgImport, ShapesKeepTheirDrawingDirectionAsSeen) {
  // A rect, a circle and a polygon, each of which SVG draws clockwise on the page. After the y
  // flip, each one must still have a positive signed area.
  const Document doc = ImportOk(Svg(R"(<rect width="10" height="10"/><circle cx="50" cy="50" r="10"/>)"
                                    R"(<polygon points="0,0 10,0 10,10"/>)"));
  for (const ArtNode* p : Paths(doc)) EXPECT_GT(quillhost::SignedArea(p->segments, p->closed), 0);
}

TEST(SvgImport, ShapesOfNoSizeDrawNothing) {
  // A zero width, a zero radius, a zero ry, an empty point list and empty path data each lead to
  // no art node at all.
  const Document doc = ImportOk(Svg(R"(<rect width="0" height="10"/><circle r="0"/><ellipse rx="3"  ry="0"/>)"
                                    R"(<polygon points=""/><path d=""/>)"));
  EXPECT_TRUE(doc.allArt().empty());
}

// Worked tangents: at (30,0) the handles (20,10) and (40,-10) lie on one line through the anchor,
// so it is smooth. At (60,0) the incoming direction is (10,10) and the outgoing one is (0,10), so
// it is a cusp. At (80,0) the handle (70,0) and the next point (90,0) are collinear, so it is
// smooth. The y flip leaves collinearity unchanged.
TEST(SvgImport, CornerFlagFollowsTheTangents) {
  // A smooth join of two curves, a cusp, a curve arriving along the line
  // that follows it, and a line-to-line corner.
  const Document doc =
      ImportOk(Svg(R"(<path d="M 0 0 C 10 10 20 10 30 0 C 40 -10 50 -10 60 0 C 60 10 70 0 80 0 L 90 0 L 90 10"/>)"));
  const auto& s = Paths(doc)[0]->segments;
  ASSERT_EQ(s.size(), 6u);
  EXPECT_TRUE(s[0].corner);   // open end
  EXPECT_FALSE(s[1].corner);  // handles opposite
  EXPECT_TRUE(s[2].corner);   // cusp
  EXPECT_FALSE(s[3].corner);  // the curve arrives along the line's direction
  EXPECT_TRUE(s[4].corner);   // two lines
  EXPECT_TRUE(s[5].corner);
}

// Two subpaths become one compound path that takes its name from the id, and each child path
// carries the even-odd rule and the fill #00f. Both squares are drawn in the same direction, so
// their signed areas add up to 10000 + 2500 instead of cancelling out.
TEST(SvgImport, SeveralSubpathsMakeACompoundPath) {
  const Document doc = ImportOk(Svg(
      R"(<path id="ring" fill-rule="evenodd" fill="#00f" d="M 0 0 H 100 V 100 H 0 Z M 25 25 H 75 V 75 H 25 Z"/>)"));
  const auto top = doc.topLevelArt();
  ASSERT_EQ(top.size(), 1u);
  const ArtNode* compound = doc.find(top[0]);
  ASSERT_EQ(compound->type, ArtType::CompoundPath);
  EXPECT_EQ(compound->name, "ring");
  ASSERT_EQ(compound->children.size(), 2u);
  for (const ArtId child : compound->children) {
    const ArtNode* p = doc.find(child);
    ASSERT_EQ(p->type, ArtType::Path);
    EXPECT_TRUE(p->closed);
    EXPECT_TRUE(p->style.evenOdd);
    EXPECT_EQ(p->style.fillColor.blue, 1);
  }
  EXPECT_NEAR(std::abs(*quillhost::ArtSignedArea(doc, top[0])), 10000 + 2500, kExact);
}

// a's own fill, yellow, beats the lime it inherits, so red and green are both 1. b inherits lime
// from inner's style attribute, the blue stroke and width 3 from outer, and the round join from
// inner. c is a child of outer only, so fill="inherit" gives red and its join stays miter.
TEST(SvgImport, GroupsNestAndPassOnTheirStyle) {
  const Document doc = ImportOk(Svg(R"(
    <g id="outer" fill="red" stroke="blue" stroke-width="3">
      <g id="inner" style="fill: lime" stroke-linejoin="round">
        <rect id="a" width="10" height="10" fill="yellow" style="stroke:none"/>
        <rect id="b" width="10" height="10"/>
      </g>
      <rect id="c" width="10" height="10" fill="inherit"/>
    </g>)"));
  const auto top = doc.topLevelArt();
  ASSERT_EQ(top.size(), 1u);
  const ArtNode* outer = doc.find(top[0]);
  EXPECT_EQ(outer->type, ArtType::Group);
  EXPECT_EQ(outer->name, "outer");
  ASSERT_EQ(outer->children.size(), 2u);
  const ArtNode* inner = doc.find(outer->children[0]);
  EXPECT_EQ(inner->type, ArtType::Group);
  ASSERT_EQ(inner->children.size(), 2u);
  const ArtNode* a = doc.find(inner->children[0]);
  const ArtNode* b = doc.find(inner->children[1]);
  const ArtNode* c = doc.find(outer->children[1]);
  EXPECT_EQ(a->name, "a");
  // The style attribute beats the presentation attribute; children inherit.
  EXPECT_EQ(a->style.fillColor.green, 1);
  EXPECT_EQ(a->style.fillColor.red, 1);
  EXPECT_FALSE(a->style.strokePaint);
  EXPECT_EQ(b->style.fillColor.green, 1);
  EXPECT_EQ(b->style.fillColor.red, 0);
  EXPECT_TRUE(b->style.strokePaint);
  EXPECT_EQ(b->style.strokeColor.blue, 1);
  EXPECT_EQ(b->style.strokeWidth, 3);
  EXPECT_EQ(b->style.join, kRoundJoin);
  EXPECT_EQ(c->style.fillColor.red, 1);
  EXPECT_EQ(c->style.join, kMiterJoin);
}

// Each transform is compared with an explicit matrix(a b c d e f). rotate(90) is (cos, sin, -sin,
// cos) = (0 1 -1 0), and skewX(45) puts tan 45° = 1 in c. For "translate(10,0) scale(2)", a point
// p becomes 2p + (10,0). The last row uses empty strings as a marker for the nested-group check at
// the if below.
TEST(SvgImport, TransformFunctionsMatchTheirMatrices) {
  struct Case {
    const char* name;
    const char* transform;
    const char* matrix;
  };
  const Case cases[] = {
      {"translate one argument", "translate(5)", "matrix(1 0 0 1 5 0)"},
      {"translate", "translate(5, -3)", "matrix(1 0 0 1 5 -3)"},
      {"scale one argument", "scale(2)", "matrix(2 0 0 2 0 0)"},
      {"scale", "scale(2 3)", "matrix(2 0 0 3 0 0)"},
      {"rotate", "rotate(90)", "matrix(0 1 -1 0 0 0)"},
      {"rotate about a point", "rotate(90 10 10)", "translate(10 10) rotate(90) translate(-10 -10)"},
      {"skewX", "skewX(45)", "matrix(1 0 1 1 0 0)"},
      {"skewY", "skewY(45)", "matrix(1 1 0 1 0 0)"},
      {"list: last acts first", "translate(10,0) scale(2)", "matrix(2 0 0 2 10 0)"},
      {"list with commas", "translate(10),scale(2)", "matrix(2 0 0 2 10 0)"},
      {"nested groups compose", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The control points are all different and not symmetric, so a wrong entry in any matrix moves
    // at least one segment.
    const char* shape = R"(<path d="M 1 2 C 3 4 5 6 7 9 Z"/>)";
    std::string a, b;
    if (std::string_view(c.transform).empty()) {
      a = std::string(R"~(<g transform="translate(10 0)"><g transform="scale(2)">)~") + shape + "</g></g>";
      b = std::string(R"~(<g transform="matrix(2 0 0 2 10 0)">)~") + shape + "</g>";
    } else {
      a = std::string("<g transform=\"") + c.transform + "\">" + shape + "</g>";
      b = std::string("<g transform=\"") + c.matrix + "\">" + shape + "</g>";
    }
    const Document da = ImportOk(Svg(a));
    const Document db = ImportOk(Svg(b));
    const auto pa = Paths(da);
    const auto pb = Paths(db);
    ASSERT_EQ(pa.size(), 1u);
    ASSERT_EQ(pb.size(), 1u);
    EXPECT_TRUE(SegmentsNear(pa[0]->segments, pb[0]->segments, 1e-9));
  }
}

// Under scale(3), a stroke width of 2 is stored as 6 points.
TEST(SvgImport, StrokeWidthScalesWithTheTransform) {
  const Document doc = ImportOk(Svg(R"~(<g transform="scale(3)"><path d="M 0 0 L 1 1" stroke="black" stroke-width="2"/></g>)~"));
  EXPECT_DOUBLE_EQ(Paths(doc)[0]->style.strokeWidth, 6);
}

// In short hex each digit is doubled, so 8 becomes 0x88 = 136. Colour names match without regard
// to case, and blanks around the value are ignored.
TEST(SvgImport, ColoursInEveryNotation) {
  struct Case {
    const char* name;
    const char* fill;
    AIRGBColor color;
  };
  const Case cases[] = {
      {"short hex", "#f80", {1, 136 / 255.0, 0}},
      {"long hex, upper case", "#FF8800", {1, 136 / 255.0, 0}},
      {"rgb bytes", "rgb(255, 136, 0)", {1, 136 / 255.0, 0}},
      {"rgb percent", "rgb(100%,50%,0%)", {1, 0.5, 0}},
      {"named", "Navy", {0, 0, 128 / 255.0}},
      {"named with spaces", "  red ", {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Document doc = ImportOk(Svg(std::string("<rect width=\"1\" height=\"1\" fill=\"") + c.fill + "\"/>"));
    const AIPathStyle& s = Paths(doc)[0]->style;
    EXPECT_TRUE(s.fillPaint);
    EXPECT_NEAR(s.fillColor.red, c.color.red, kExact);
    EXPECT_NEAR(s.fillColor.green, c.color.green, kExact);
    EXPECT_NEAR(s.fillColor.blue, c.color.blue, kExact);
  }
  // fill="none" turns fill painting off.
  const Document none = ImportOk(Svg(R"(<rect width="1" height="1" fill="none"/>)"));
  EXPECT_FALSE(Paths(none)[0]->style.fillPaint);
}

// The first path sets every stroke property through the style attribute, and the second uses
// presentation attributes. SVG's "square" cap is expected as kProjectingCap, and the unset width
// and miter limit take the values 1 and 4.
TEST(SvgImport, StrokeProperties) {
  const Document doc = ImportOk(Svg(R"(<path d="M 0 0 L 1 1" style="stroke:#000;stroke-width:4;stroke-linecap:round;)"
                                    R"(stroke-linejoin:bevel;stroke-miterlimit:7" fill-rule="evenodd"/>)"
                                    R"(<path d="M 0 0 L 1 1" stroke="#000" stroke-linecap="square"/>)"));
  const auto paths = Paths(doc);
  ASSERT_EQ(paths.size(), 2u);
  const AIPathStyle& s = paths[0]->style;
  EXPECT_TRUE(s.strokePaint);
  EXPECT_EQ(s.strokeWidth, 4);
  EXPECT_EQ(s.cap, kRoundCap);
  EXPECT_EQ(s.join, kBevelJoin);
  EXPECT_EQ(s.miterLimit, 7);
  EXPECT_TRUE(s.evenOdd);
  EXPECT_EQ(paths[1]->style.cap, kProjectingCap);
  EXPECT_EQ(paths[1]->style.miterLimit, 4);  // SVG's initial value
  EXPECT_EQ(paths[1]->style.strokeWidth, 1);
}

// Opacity fades the art as a whole and does not pass to children; fill and
// stroke opacity are inherited as any paint property is.
TEST(SvgImport, OpacityInheritance) {
  // nodes.front() is taken as the outermost group and nodes.back() as the path, which is asserted
  // to be a Path. In the "clamped" case, opacity 3 becomes 1 and stroke-opacity -1 becomes 0. A
  // value of 40% becomes 0.4.
  struct Case {
    const char* name;
    const char* body;
    double groupOpacity;
    double pathOpacity;
    double fillOpacity;
    double strokeOpacity;
  };
  const Case cases[] = {
      {"none set", R"(<g><path d="M0 0 L1 1"/></g>)", 1, 1, 1, 1},
      {"group opacity stays on the group", R"(<g opacity="0.5"><path d="M0 0 L1 1"/></g>)", 0.5, 1, 1, 1},
      {"own opacity", R"(<g><path d="M0 0 L1 1" opacity=".25"/></g>)", 1, 0.25, 1, 1},
      {"fill opacity inherited", R"(<g fill-opacity="0.3"><path d="M0 0 L1 1"/></g>)", 1, 1, 0.3, 1},
      {"stroke opacity inherited through a style",
       R"(<g style="stroke-opacity:40%"><g><path d="M0 0 L1 1"/></g></g>)", 1, 1, 1, 0.4},
      {"child overrides", R"(<g fill-opacity="0.3"><path d="M0 0 L1 1" fill-opacity="0.9"/></g>)", 1, 1, 0.9, 1},
      {"inherit keeps the parent's", R"(<g fill-opacity="0.3"><path d="M0 0 L1 1" fill-opacity="inherit"/></g>)", 1,
       1, 0.3, 1},
      {"style attribute wins", R"(<g><path d="M0 0 L1 1" fill-opacity="0.2" style="fill-opacity:0.7"/></g>)", 1, 1,
       0.7, 1},
      {"clamped", R"(<g opacity="3"><path d="M0 0 L1 1" stroke-opacity="-1"/></g>)", 1, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Document doc = ImportOk(Svg(c.body));
    const auto nodes = Nodes(doc);
    ASSERT_GE(nodes.size(), 2u);
    ASSERT_EQ(nodes.back()->type, ArtType::Path);
    EXPECT_EQ(nodes.front()->opacity, c.groupOpacity);
    const ArtNode& path = *nodes.back();
    EXPECT_EQ(path.opacity, c.pathOpacity);
    EXPECT_DOUBLE_EQ(path.styleExtras.fillOpacity, c.fillOpacity);
    EXPECT_DOUBLE_EQ(path.styleExtras.strokeOpacity, c.strokeOpacity);
  }
}

// dashPt and offsetPt are in points after units and the transform are applied. 1in is 72 and 1pc
// is 12. Under scale(2), "5 1" becomes 10 2 and the offset 0.5 becomes 1. A pattern of zeros, or
// "none" over an inherited pattern, leaves an empty list, which means a solid line.
TEST(SvgImport, StrokeDashes) {
  struct Case {
    const char* name;
    const char* body;
    std::vector<double> dashPt;
    double offsetPt;
  };
  const Case cases[] = {
      {"solid", R"(<path d="M0 0 L9 9"/>)", {}, 0},
      {"commas and blanks", R"(<path d="M0 0 L9 9" stroke-dasharray="4, 2 1"/>)", {4, 2, 1}, 0},
      {"with an offset", R"(<path d="M0 0 L9 9" style="stroke-dasharray:3 1;stroke-dashoffset:-2"/>)", {3, 1}, -2},
      {"units", R"(<path d="M0 0 L9 9" stroke-dasharray="1in 1pc"/>)", {72, 12}, 0},
      {"zeros draw a solid line", R"(<path d="M0 0 L9 9" stroke-dasharray="0 0"/>)", {}, 0},
      {"none", R"(<g stroke-dasharray="5"><path d="M0 0 L9 9" stroke-dasharray="none"/></g>)", {}, 0},
      {"inherited", R"(<g stroke-dasharray="5" stroke-dashoffset="1"><path d="M0 0 L9 9"/></g>)", {5}, 1},
      {"scaled with the transform", R"~(<g transform="scale(2)"><path d="M0 0 L9 9" stroke-dasharray="5 1")~"
                                    R"~( stroke-dashoffset="0.5"/></g>)~", {10, 2}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Document doc = ImportOk(Svg(c.body));
    const ArtNode& path = *Paths(doc).at(0);
    EXPECT_EQ(path.styleExtras.dashPt, c.dashPt);
    EXPECT_EQ(path.styleExtras.dashOffsetPt, c.offsetPt);
  }
}

// Which value an element's fill takes: presentation attribute < style sheet
// rules (by specificity, then order) < style attribute, and !important
// reverses sheet and style attribute.
TEST(SvgImport, StyleSheetCascade) {
  // kBlack is SVG's initial fill and is expected wherever no rule matches. "child" fails because
  // the rect is a grandchild of #top, not a child. "class not matching" shows that class names
  // match only as whole words. "! IMPORTANT" is still recognised with a space and in upper case.
  // In the media case, the stroke rule after the block shows that parsing goes on past @media.
  struct Case {
    const char* name;
    const char* sheet;
    const char* element;
    AIRGBColor fill;
  };
  constexpr AIRGBColor kRed{1, 0, 0}, kBlue{0, 0, 1}, kLime{0, 1, 0}, kBlack{0, 0, 0};
  const Case cases[] = {
      {"type", "rect { fill: red }", R"(<rect width="1" height="1"/>)", kRed},
      {"class", ".a { fill: red }", R"(<rect class="b a" width="1" height="1"/>)", kRed},
      {"class not matching", ".a { fill: red }", R"(<rect class="ab" width="1" height="1"/>)", kBlack},
      {"id", "#r { fill: red }", R"(<rect id="r" width="1" height="1"/>)", kRed},
      {"compound", "rect.a#r { fill: red } rect.b { fill: blue }", R"(<rect id="r" class="a" width="1" height="1"/>)",
       kRed},
      {"grouping", "circle, .a { fill: red }", R"(<rect class="a" width="1" height="1"/>)", kRed},
      {"descendant", "g .a { fill: red }", R"(<g><g><rect class="a" width="1" height="1"/></g></g>)", kRed},
      {"descendant not matching", "g .a { fill: red }", R"(<rect class="a" width="1" height="1"/>)", kBlack},
      {"child", "#top > rect { fill: red }", R"(<g id="top"><g><rect width="1" height="1"/></g></g>)", kBlack},
      {"child and descendant", "#top > g rect { fill: red }", R"(<g id="top"><g><g><rect width="1" height="1"/></g></g></g>)",
       kRed},
      {"sheet beats presentation attribute", ".a { fill: red }", R"(<rect class="a" fill="blue" width="1" height="1"/>)",
       kRed},
      {"style attribute beats sheet", ".a { fill: red }",
       R"(<rect class="a" style="fill:blue" width="1" height="1"/>)", kBlue},
      {"important beats style attribute", ".a { fill: red !important }",
       R"(<rect class="a" style="fill:blue" width="1" height="1"/>)", kRed},
      {"important style attribute beats important sheet", ".a { fill: red !important }",
       R"(<rect class="a" style="fill:blue ! IMPORTANT" width="1" height="1"/>)", kBlue},
      {"id beats class", "#r { fill: red } .a { fill: blue }", R"(<rect id="r" class="a" width="1" height="1"/>)", kRed},
      {"two classes beat one", ".a.b { fill: red } .a { fill: blue }", R"(<rect class="a b" width="1" height="1"/>)",
       kRed},
      {"later wins at equal weight", ".a { fill: red } .b { fill: blue }", R"(<rect class="a b" width="1" height="1"/>)",
       kBlue},
      {"inherited from a styled group", ".g { fill: lime }", R"(<g class="g"><rect width="1" height="1"/></g>)", kLime},
      {"comments", "/* .a { fill: blue } */ .a { /* x */ fill: red }", R"(<rect class="a" width="1" height="1"/>)", kRed},
      {"unsupported selector is not applied", ".a:hover { fill: red } rect[x] { fill: red }",
       R"(<rect class="a" x="0" width="1" height="1"/>)", kBlack},
      {"media rules are not applied", "@media print { .a { fill: red } } .a { stroke: red }",
       R"(<rect class="a" width="1" height="1"/>)", kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The sheet goes in a style element placed before the element it styles.
    const Document doc = ImportOk(Svg(std::string("<style>") + c.sheet + "</style>" + c.element));
    ASSERT_EQ(Paths(doc).size(), 1u);
    const AIPathStyle& s = Paths(doc)[0]->style;
    EXPECT_TRUE(s.fillPaint);
    EXPECT_EQ(s.fillColor.red, c.fill.red);
    EXPECT_EQ(s.fillColor.green, c.fill.green);
    EXPECT_EQ(s.fillColor.blue, c.fill.blue);
  }
}

// currentColor paints with the `color` of the element painted, wherever
// that comes from.
TEST(SvgImport, CurrentColorComesFromColor) {
  // "inherited currentColor takes the child's colour": the group's fill is inherited as the
  // keyword itself and resolved with the rect's own color, which is blue. color="currentColor"
  // takes the inherited color, red.
  struct Case {
    const char* name;
    const char* body;
    AIRGBColor fill;
    AIRGBColor stroke;
  };
  constexpr AIRGBColor kRed{1, 0, 0}, kBlue{0, 0, 1}, kBlack{0, 0, 0};
  const Case cases[] = {
      {"no colour set is black", R"(<rect fill="currentColor" width="1" height="1"/>)", kBlack, kBlack},
      {"own colour", R"(<rect color="red" fill="currentColor" width="1" height="1"/>)", kRed, kBlack},
      {"inherited colour", R"(<g color="red"><rect style="fill:currentcolor" width="1" height="1"/></g>)", kRed, kBlack},
      {"colour from a class",
       R"(<style type="text/css">.ColorScheme-Text { color:#0000ff; }</style>)"
       R"(<path class="ColorScheme-Text" d="M0 0 H1 V1 Z" style="fill:currentColor;stroke:currentColor"/>)",
       kBlue, kBlue},
      {"inherited currentColor takes the child's colour",
       R"(<g color="red" fill="currentColor"><rect color="blue" width="1" height="1"/></g>)", kBlue, kBlack},
      {"colour currentColor is the inherited one",
       R"(<g color="red"><rect color="currentColor" fill="currentColor" width="1" height="1"/></g>)", kRed, kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Document doc = ImportOk(Svg(c.body));
    ASSERT_EQ(Paths(doc).size(), 1u);
    const AIPathStyle& s = Paths(doc)[0]->style;
    // Only red and blue are compared. Every expected colour here has green 0, so these two
    // channels are enough to tell the cases apart.
    EXPECT_EQ(s.fillColor.red, c.fill.red);
    EXPECT_EQ(s.fillColor.blue, c.fill.blue);
    EXPECT_EQ(s.strokeColor.red, c.stroke.red);
    EXPECT_EQ(s.strokeColor.blue, c.stroke.blue);
  }
}

// The three warnings come in document order: the @import rule, the :hover selector that is not
// supported, and the style element whose type is not CSS. The .b rule in the same sheet still
// applies.
TEST(SvgImport, WhatAStyleSheetDoesNotSayIsWarnedAbout) {
  const SvgImportResult result = ImportSvg(Svg(R"(<style>@import url(http://example.invalid/x.css);)"
                                               R"( .a:hover { fill: red } .b { fill: blue }</style>)"
                                               R"(<style type="text/other">x</style><rect class="b" width="1" height="1"/>)"));
  ASSERT_TRUE(result.document);
  ASSERT_EQ(result.warnings.size(), 3u);
  EXPECT_NE(result.warnings[0].text.find("@import"), std::string::npos);
  EXPECT_NE(result.warnings[1].text.find(".a:hover"), std::string::npos);
  EXPECT_NE(result.warnings[2].text.find("text/other"), std::string::npos);
  EXPECT_EQ(Paths(*result.document)[0]->style.fillColor.blue, 1);
}

// Art hidden by display="none", or by visibility it inherits from a group, is still imported in
// document order but has the kArtHidden bit set in userAttr.
TEST(SvgImport, HiddenArtIsKeptAndMarked) {
  const Document doc = ImportOk(Svg(R"(<rect width="1" height="1" display="none"/>)"
                                    R"(<g style="visibility:hidden"><rect width="1" height="1"/></g>)"
                                    R"(<rect width="1" height="1"/>)"));
  const auto paths = Paths(doc);
  ASSERT_EQ(paths.size(), 3u);
  EXPECT_TRUE(paths[0]->userAttr & kArtHidden);
  EXPECT_TRUE(paths[1]->userAttr & kArtHidden);
  EXPECT_FALSE(paths[2]->userAttr & kArtHidden);
}

// title and defs give no warning, and the rect inside defs is not drawn. The namespaced foo:bar is
// skipped without a warning, so only text, image and use are counted. A url() fill counts as
// painted and keeps the reference text in fillServer. Each warning records the element and its
// source line.
TEST(SvgImport, UnsupportedElementsAreSkippedWithAWarning) {
  const SvgImportResult result = ImportSvg(Svg(R"~(
    <title>t</title><defs><rect id="r" width="5" height="5"/></defs>
    <text x="0" y="0">hello</text>
    <image href="http://example.invalid/a.png" width="5" height="5"/>
    <use href="#r"/>
    <foo:bar xmlns:foo="urn:x"/>
    <rect width="5" height="5" fill="url(#gradient)"/>)~"));
  ASSERT_TRUE(result.document);
  const auto paths = Paths(*result.document);
  ASSERT_EQ(paths.size(), 1u);  // the rect in defs is not drawn
  EXPECT_TRUE(paths[0]->style.fillPaint);  // by reference
  EXPECT_EQ(paths[0]->styleExtras.fillServer, "url(#gradient)");
  ASSERT_EQ(result.warnings.size(), 3u);  // text, image, use
  EXPECT_NE(result.warnings[0].element.find("text"), std::string::npos);
  EXPECT_EQ(result.warnings[0].line, 3);
}

// 150 warnings: the first 100 are kept, and one more entry counts the remaining 50. warnings[99]
// is the hundredth real warning.
TEST(SvgImport, WarningsStopAtAHundredAndCountTheRest) {
  std::string body;
  for (int i = 0; i < 150; ++i) body += "<text/>";
  const SvgImportResult result = ImportSvg(Svg(body));
  ASSERT_TRUE(result.document);
  ASSERT_EQ(result.warnings.size(), 101u);
  EXPECT_EQ(result.warnings[99].element, "<text>");
  EXPECT_EQ(result.warnings.back().text, "and 50 further warnings");
}

// Each group with data-layer becomes a layer in document order, named by the attribute, and its
// layer group holds that group's children.
TEST(SvgImport, LayerGroupsBecomeLayers) {
  const Document doc = ImportOk(Svg(R"(<g data-layer="Layer 1"><rect width="1" height="1"/></g>)"
                                    R"(<g data-layer="Top"><rect width="2" height="2"/><rect width="3" height="3"/></g>)"));
  ASSERT_EQ(doc.layers().size(), 2u);
  EXPECT_EQ(doc.layers()[1].name, "Top");
  EXPECT_EQ(doc.find(doc.layers()[0].group)->children.size(), 1u);
  EXPECT_EQ(doc.find(doc.layers()[1].group)->children.size(), 2u);
}

// Bad input: a clear error, with the element and its line, and no document.
TEST(SvgImport, MalformedInputIsRefusedWithContext) {
  struct Case {
    const char* name;
    std::string text;
    const char* says;
    int line;
  };
  const std::string head = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">\n";
  std::string manySegments = "M 0 0";
  for (int i = 0; i < 33000; ++i) manySegments += " L 1 1";
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<g>";
  for (int i = 0; i < 300; ++i) deep += "</g>";
  const Case cases[] = {
      {"not XML", "<svg><path></svg>", "malformed XML", 1},
      {"empty", "", "malformed XML", 1},
      {"not SVG", "<html/>", "root element must be <svg>", 1},
      {"bad path data", head + "<g>\n<path id=\"p\" d=\"M 0 0 L 10\"/></g></svg>", "malformed path data", 3},
      {"path data starting with a line", head + "<path d=\"L 1 1\"/></svg>", "malformed path data", 2},
      {"bad number", head + "<rect width=\"1x\" height=\"1\"/></svg>", "unsupported unit", 2},
      {"not a number", head + "<rect width=\"wide\" height=\"1\"/></svg>", "malformed length", 2},
      {"negative size", head + "<rect width=\"-1\" height=\"1\"/></svg>", "must not be negative", 2},
      {"bad transform", head + "<rect transform=\"spin(3)\" width=\"1\" height=\"1\"/></svg>", "unknown function", 2},
      {"transform argument count", head + "<g transform=\"matrix(1 2 3)\"/></svg>", "wrong number of arguments", 2},
      {"bad colour", head + "<rect fill=\"#12\" width=\"1\" height=\"1\"/></svg>", "malformed colour", 2},
      {"odd points", head + "<polygon points=\"1 2 3\"/></svg>", "odd number", 2},
      {"bad viewBox", "<svg viewBox=\"0 0 0 10\"/>", "viewBox", 1},
      {"infinite number", head + "<path d=\"M 0 0 L 1e999 0\"/></svg>", "out of range", 2},
      {"huge coordinate", head + "<path d=\"M 0 0 L 1e300 0\"/></svg>", "out of range", 2},
      {"too many segments", head + "<path d=\"" + manySegments + "\"/></svg>", "more than 32767 segments", 2},
      {"nested too deep", head + deep + "</svg>", "nested more than", 2},
      {"negative stroke width", head + "<path d=\"M0 0\" stroke-width=\"-2\"/></svg>", "stroke-width", 2},
      {"bad linecap", head + "<path d=\"M0 0\" stroke-linecap=\"pointy\"/></svg>", "stroke-linecap", 2},
      {"stroke width overflowing", head + "<g transform=\"scale(1e300)\"><path d=\"M0 0\" stroke-width=\"1e300\"/></g></svg>",
       "stroke-width", 2},
      {"miter limit below one", head + "<path d=\"M0 0\" stroke-miterlimit=\"0.5\"/></svg>", "at least 1", 2},
      {"bad opacity", head + "<path d=\"M0 0\" opacity=\"half\"/></svg>", "opacity: malformed number", 2},
      {"bad fill opacity", head + "<path d=\"M0 0\" style=\"fill-opacity:0.5.5\"/></svg>", "fill-opacity", 2},
      {"negative dash", head + "<path d=\"M0 0\" stroke-dasharray=\"1 -2\"/></svg>", "must not be negative", 2},
      {"bad dash list", head + "<path d=\"M0 0\" stroke-dasharray=\"1,,2\"/></svg>", "stroke-dasharray", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The raw text is passed without Svg, so the root element and the line numbers are exactly as
    // written.
    const SvgImportResult result = ImportSvg(c.text);
    EXPECT_FALSE(result.document);
    ASSERT_TRUE(result.error);
    EXPECT_NE(result.error->text.find(c.says), std::string::npos) << result.error->ToString();
    EXPECT_EQ(result.error->line, c.line) << result.error->ToString();
  }
}

// The element is shown as its tag with the id attribute, and ToString puts the element before the
// message, separated by ": ".
TEST(SvgImport, ErrorsNameTheElement) {
  const SvgImportResult result = ImportSvg(Svg(R"(<path id="star" d="M 0 0 Q 1"/>)"));
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->element, "<path id=\"star\">");
  EXPECT_NE(result.error->ToString().find("<path id=\"star\">: malformed path data"), std::string::npos);
}

// Nothing outside the text is read: an external entity stays an unresolved
// reference, which the document then refuses.
TEST(SvgImport, ExternalEntitiesAreNeverLoaded) {
  // The temp file holds valid path data. If the entity were expanded, the path would import. The
  // "malformed path data" error shows that the reference was left unresolved.
  const std::filesystem::path secret = std::filesystem::temp_directory_path() / "svg_import_secret.txt";
  std::ofstream(secret) << "M 0 0 L 5 5";
  const std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [<!ENTITY data SYSTEM \"file://" + secret.string() +
                           "\">]>\n<svg width=\"10\" height=\"10\"><path d=\"&data;\"/></svg>";
  const SvgImportResult result = ImportSvg(text);
  EXPECT_FALSE(result.document);
  ASSERT_TRUE(result.error);
  EXPECT_NE(result.error->text.find("malformed path data"), std::string::npos);
  std::filesystem::remove(secret);
}

TEST(SvgImport, FileErrorsNameTheFile) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const SvgImportResult missing = quillhost::ImportSvgFile(dir / "no_such_drawing.svg");
  ASSERT_TRUE(missing.error);
  EXPECT_NE(missing.error->ToString().find("no_such_drawing.svg"), std::string::npos);

  const std::filesystem::path bad = dir / "svg_import_bad.svg";
  std::ofstream(bad) << "<svg width=\"1\" height=\"1\">\n\n<circle r=\"x\"/></svg>";
  const SvgImportResult result = quillhost::ImportSvgFile(bad);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->file, bad.string());
  EXPECT_EQ(result.error->line, 3);
  EXPECT_EQ(result.error->ToString().rfind(bad.string() + ":3: <circle>: ", 0), 0u) << result.error->ToString();
  std::filesystem::remove(bad);
}

// The bundled sample: sharp polygons, a hole, an open polyline, a curve and a
// stroke, all read without complaint.
TEST(SvgImport, BundledSampleReadsCleanly) {
  // QM_SOURCE_DIR points at the source tree. The counts are lower bounds, so the sample can grow
  // without breaking the test.
  const SvgImportResult result = quillhost::ImportSvgFile(std::filesystem::path(QM_SOURCE_DIR) / "samples/shapes.svg");
  ASSERT_TRUE(result.document) << result.error->ToString();
  EXPECT_TRUE(result.warnings.empty());
  const Document& doc = *result.document;
  int closedAllCorners = 0, open = 0, curved = 0, stroked = 0, compound = 0;
  for (const ArtId id : doc.allArt()) {
    const ArtNode* n = doc.find(id);
    // Compound paths are counted, and then only plain paths are checked for finite anchors,
    // corners, closure and stroke.
    if (n->type == ArtType::CompoundPath) ++compound;
    if (n->type != ArtType::Path) continue;
    EXPECT_TRUE(AllFinite(n->segments));
    bool corners = true;
    for (const AIPathSegment& s : n->segments) corners = corners && s.corner;
    if (n->closed && corners) ++closedAllCorners;
    if (!n->closed) ++open;
    if (!corners) ++curved;
    if (n->style.strokePaint) ++stroked;
  }
  EXPECT_GE(closedAllCorners, 5);
  EXPECT_GE(open, 1);
  EXPECT_GE(curved, 1);
  EXPECT_GE(stroked, 1);
  EXPECT_GE(compound, 1);
}

}  // namespace

// Smart round on real paths in the reference host: the path-level routine,
// the walkers over art trees and the selection, and the union option.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "QMCodes.h"
#include "effects/smartround/SmartRound.h"
#include "hostapi/HostSuites.h"
#include "support/HostSession.h"

namespace {

using namespace qm::smart_round;
using qm::SmartRoundParams;
using quillhost::ArtId;
using quillhost::ArtType;

// Each length switch is on only when its maximum is nonzero, so Params(7.2, 0) leaves concave
// corners alone; curvature constraint and union start off, and a test that wants union sets
// uniteCompPath_f itself.
SmartRoundParams Params(double convex, double concave) {
  SmartRoundParams p;
  p.nLength = convex;
  p.uLength = concave;
  p.nLength_f = convex != 0;
  p.uLength_f = concave != 0;
  p.curvatureConstraint_f = 0;
  p.uniteCompPath_f = 0;
  return p;
}

// Visits (x,y), then up, right and down, which with y up is the clockwise order the rounding
// treats as having outward convex corners.
std::vector<AIRealPoint> ClockwiseSquare(double x, double y, double side) {
  return {{x, y}, {x, y + side}, {x + side, y + side}, {x + side, y}};
}
// The same four corners visited in the opposite turning direction.
std::vector<AIRealPoint> CounterClockwiseSquare(double x, double y, double side) {
  return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

// Compares anchors and both handles with exact ==, so any change made by rounding, however small,
// makes the paths differ; the fourth segment field is not compared.
bool SameSegments(const std::vector<AIPathSegment>& a, const std::vector<AIPathSegment>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].p.h != b[i].p.h || a[i].p.v != b[i].p.v || a[i].in.h != b[i].in.h || a[i].in.v != b[i].in.v ||
        a[i].out.h != b[i].out.h || a[i].out.v != b[i].out.v)
      return false;
  return true;
}

class SmartRoundHostTest : public HostSession {
 protected:
  // Needs at least one member, since the new compound is placed above members.back(); each member
  // is then moved to the bottom inside it in turn, so later members end up behind earlier ones.
  ArtId compound(const std::vector<ArtId>& members) {
    const ArtId c = *doc().newArt(ArtType::CompoundPath, kPlaceAbove, members.back());
    for (const ArtId m : members) doc().reorder(m, kPlaceInsideOnBottom, c);
    return c;
  }
  // Builds a group the same way and with the same non-empty precondition as compound.
  ArtId group(const std::vector<ArtId>& members) {
    const ArtId g = *doc().newArt(ArtType::Group, kPlaceAbove, members.back());
    for (const ArtId m : members) doc().reorder(m, kPlaceInsideOnBottom, g);
    return g;
  }
};

// Eight anchors means each of the four corners became two; 7.19 is where the first search on a
// whole side lands, and the buffer count confirms the segment buffer was released after the edit.
TEST_F(SmartRoundHostTest, SquareIsRoundedInPlaceAndBuffersAreGivenBack) {
  const ArtId square = addPath(ClockwiseSquare(0, 0, 100), true);
  ASSERT_EQ(SmartRoundPath(Params(7.2, 3.6), handle(square)), qm::kNoErr);
  const auto s = segments(square);
  ASSERT_EQ(s.size(), 8u);
  EXPECT_TRUE(closed(square));
  EXPECT_NEAR(std::hypot(s[1].p.h, s[1].p.v), 7.19, 0.005);
  EXPECT_EQ(liveBlocks("segs buffer"), 0u);
}

// Params(7.2, 0) turns the concave switch off, so only corners counted as convex for the
// compound's orientation are rounded.
TEST_F(SmartRoundHostTest, CompoundPathsTakeTheirOrientationFromTheLargestMember) {
  // The hole's corners point into the shape: concave, whose maximum is 0
  // here, so the hole keeps its four corners in either drawing direction.
  struct Case {
    const char* name;
    bool outerClockwise;
    bool holeClockwise;
  };
  const Case cases[] = {
      {"outer clockwise, hole counter-clockwise", true, false},
      {"outer counter-clockwise, hole clockwise", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ArtId outer =
        addPath(c.outerClockwise ? ClockwiseSquare(0, 0, 100) : CounterClockwiseSquare(0, 0, 100), true);
    const ArtId hole =
        addPath(c.holeClockwise ? ClockwiseSquare(30, 30, 40) : CounterClockwiseSquare(30, 30, 40), true);
    const ArtId both = compound({outer, hole});
    ASSERT_EQ(RoundArtTree(Params(7.2, 0), handle(both)), qm::kNoErr);
    EXPECT_EQ(segments(outer).size(), 8u);
    EXPECT_EQ(segments(hole).size(), 4u);
    // Disposing the compound removes both squares, so the next case starts from an empty document.
    doc().dispose(both);
    // With a concave maximum the hole is rounded too.
  }
  {
    // Drawn in the outline's direction, the hole's corners turn the same way as the outer ones and
    // are rounded: 4 corners become 8 anchors.
    SCOPED_TRACE("hole drawn the same way as the outline: its corners count as convex");
    const ArtId outer = addPath(ClockwiseSquare(0, 0, 100), true);
    const ArtId hole = addPath(ClockwiseSquare(30, 30, 40), true);
    ASSERT_EQ(RoundArtTree(Params(7.2, 0), handle(compound({outer, hole}))), qm::kNoErr);
    EXPECT_EQ(segments(hole).size(), 8u);
  }
}

TEST_F(SmartRoundHostTest, SelectedCornersOnlyReadsTheAnchorSelection) {
  // The path itself is added unselected; only anchors 1 and 3 are selected, and the test expects
  // that to be enough for the selection walk to reach the path.
  const ArtId square = addPath(ClockwiseSquare(0, 0, 100), true, false);
  const AIPathSuite* path = qm::Suites().path;
  ASSERT_EQ(path->SetPathSegmentSelected(handle(square), 1, 1), qm::kNoErr);
  ASSERT_EQ(path->SetPathSegmentSelected(handle(square), 3, 1), qm::kNoErr);
  SmartRoundParams p = Params(7.2, 3.6);
  p.selectedCornersOnly = 1;
  ASSERT_EQ(ApplyToSelection(p, false), qm::kNoErr);
  const auto s = segments(square);
  // Corners 1 and 3 each become two anchors and corners 0 and 2 stay, so the output runs (0,0),
  // two anchors, (100,100), two anchors: six in all, with the kept corners at indices 0 and 3.
  ASSERT_EQ(s.size(), 6u);
  EXPECT_EQ(s[0].p.h, 0);
  EXPECT_EQ(s[0].p.v, 0);
  EXPECT_EQ(s[3].p.h, 100);
  EXPECT_EQ(s[3].p.v, 100);
}

TEST_F(SmartRoundHostTest, ApplyToSelectionRoundsSelectedPathsOnly) {
  const ArtId picked = addPath(ClockwiseSquare(0, 0, 100), true, true);
  // Open path of three anchors: its ends stay and only the middle corner splits, giving four
  // anchors.
  const ArtId open = addPath(std::vector<AIRealPoint>{{200, 0}, {300, 0}, {300, 100}}, false, true);
  // Added unselected, so it must keep its four corners.
  const ArtId left = addPath(ClockwiseSquare(400, 0, 100), true, false);
  SmartRoundParams p = Params(7.2, 3.6);
  ASSERT_EQ(ApplyToSelection(p, false), qm::kNoErr);
  EXPECT_EQ(segments(picked).size(), 8u);
  const auto o = segments(open);
  ASSERT_EQ(o.size(), 4u);
  EXPECT_EQ(o.front().p.h, 200);
  EXPECT_EQ(o.back().p.v, 100);
  EXPECT_EQ(segments(left).size(), 4u);
}

// The only path is unselected, so ApplyToSelection answers with a code rather than kNoErr.
TEST_F(SmartRoundHostTest, NothingSelectedAnswersNoSelection) {
  addPath(ClockwiseSquare(0, 0, 100), true, false);
  SmartRoundParams p = Params(7.2, 3.6);
  EXPECT_EQ(ApplyToSelection(p, false), qm::kNoSelectionErr);
}

TEST_F(SmartRoundHostTest, BadInputLeavesTheDocumentAsItWas) {
  std::vector<AIPathSegment> many;
  // 32000 anchors is above the segment limit that SmartRoundPath rejects.
  for (int i = 0; i < 32000; ++i) many.push_back(Corner(i % 2 ? i : -i, i));
  struct Case {
    const char* name;
    SmartRoundParams params;
    std::vector<AIPathSegment> shape;
    bool closed;
    ASErr path;    // SmartRoundPath's answer
    ASErr filter;  // ApplyToSelection's answer
  };
  const std::vector<AIPathSegment> square = {Corner(0, 0), Corner(0, 100), Corner(100, 100), Corner(100, 0)};
  const Case cases[] = {
      {"NaN length", Params(std::numeric_limits<double>::quiet_NaN(), 3.6), square, true, qm::kBadParameterErr,
       qm::kBadParameterErr},
      {"above the segment limit", Params(7.2, 3.6), many, true, qm::kTooManySegmentsErr, qm::kNoErr},
      {"one anchor", Params(7.2, 3.6), {Corner(5, 5)}, true, qm::kNoErr, qm::kNoErr},
      {"no anchors", Params(7.2, 3.6), {}, false, qm::kNoErr, qm::kNoErr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each art is added selected so that ApplyToSelection reaches it; SameSegments against the
    // input then shows neither call altered the path, whatever code they answered.
    const ArtId art = addPath(c.shape, c.closed, true);
    EXPECT_EQ(SmartRoundPath(c.params, handle(art)), c.path);
    SmartRoundParams p = c.params;
    EXPECT_EQ(ApplyToSelection(p, false), c.filter);
    EXPECT_TRUE(SameSegments(segments(art), c.shape));
    // Disposing each case's art keeps the next case's selection to its own path only.
    doc().dispose(art);
  }
  // Checked after every failing and no-op case, so buffers must be released on those paths as
  // well.
  EXPECT_EQ(liveBlocks("segs buffer"), 0u);
}

TEST_F(SmartRoundHostTest, RoundArtTreeWalksGroupsAndCompoundPaths) {
  const ArtId a = addPath(ClockwiseSquare(0, 0, 100), true);
  const ArtId b = addPath(ClockwiseSquare(200, 0, 100), true);
  const ArtId c = addPath(ClockwiseSquare(400, 0, 100), true);
  const ArtId inner = compound({b});
  // Nesting: a group holding a path, a compound of one path and another path; every leaf path must
  // be rounded.
  const ArtId outer = group({a, inner, c});
  ASSERT_EQ(RoundArtTree(Params(7.2, 3.6), handle(outer)), qm::kNoErr);
  for (ArtId p : {a, b, c}) EXPECT_EQ(segments(p).size(), 8u);
}

TEST_F(SmartRoundHostTest, UniteAndRoundCompoundMakesOneRoundedArea) {
  // Two overlapping squares in one compound path: united they are one
  // octagon-like outline with eight corners, each rounded.
  const ArtId first = addPath(ClockwiseSquare(0, 0, 100), true);
  const ArtId second = addPath(ClockwiseSquare(50, 50, 100), true);
  const ArtId both = compound({first, second});
  // Selecting the whole compound through userAttr makes it the target of the selection walk.
  doc().edit(both)->userAttr |= kArtSelected;
  SmartRoundParams p = Params(7.2, 3.6);
  p.uniteCompPath_f = 1;
  ASSERT_EQ(ApplyToSelection(p, false), qm::kNoErr);
  // With union on, the original compound is replaced rather than edited in place.
  EXPECT_FALSE(doc().exists(both));
  // The result is a compound path in the layer whose one member has 16
  // anchors (six convex corners and two concave ones, two anchors each).
  std::vector<ArtId> compounds;
  // Scans the whole document so that exactly one compound path, the result, is left.
  for (ArtId art : doc().allArt())
    if (doc().find(art)->type == ArtType::CompoundPath) compounds.push_back(art);
  ASSERT_EQ(compounds.size(), 1u);
  const auto& members = doc().find(compounds[0])->children;
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(segments(members[0]).size(), 16u);
}

TEST_F(SmartRoundHostTest, CopyArtForUnionCopiesIntoTheWorkGroup) {
  const ArtId a = addPath(ClockwiseSquare(0, 0, 100), true);
  const ArtId b1 = addPath(ClockwiseSquare(200, 0, 100), true);
  const ArtId b2 = addPath(ClockwiseSquare(250, 50, 100), true);
  const ArtId both = compound({b1, b2});
  // The work group is created at the top level, with no art to place it against.
  const ArtId work = *doc().newArt(ArtType::Group, kPlaceInsideOnTop, quillhost::kNoArt);
  // The walk goes from the frontmost art to the ones behind it.
  ASSERT_EQ(CopyArtForUnion(handle(both), handle(work)), qm::kNoErr);
  const auto& copies = doc().find(work)->children;
  // The test expects two copies in the work group: a plain path first, then a compound path
  // holding a single path.
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(doc().find(copies[0])->type, ArtType::Path);
  EXPECT_EQ(doc().find(copies[1])->type, ArtType::CompoundPath);
  EXPECT_EQ(doc().find(copies[1])->children.size(), 1u);
  // The originals are untouched.
  EXPECT_EQ(segments(a).size(), 4u);
  EXPECT_EQ(segments(b1).size(), 4u);
}

}  // namespace

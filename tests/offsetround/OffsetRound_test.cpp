// Offset round: its distances and outline clean-up as plain computations,
// and its three offsets on real art in the reference host.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "QMCodes.h"
#include "effects/offsetround/OffsetRound.h"
#include "hostapi/HostSuites.h"
#include "support/HostSession.h"

namespace {

using namespace qm::offset_round;
using qm::OffsetRoundParams;
using quillhost::ArtId;
using quillhost::ArtType;

// Used for the star's corner angles and for the 18-degree half angle of a star tip.
constexpr double kPi = std::numbers::pi;

// Sets each enable switch exactly when its distance is nonzero, so a zero distance means that
// offset is off, and turns compound-path uniting off. The randomness switches are left untouched,
// so tests that want randomness set them afterwards.
OffsetRoundParams Params(double convex, double concave, double shrink) {
  OffsetRoundParams p;
  p.nLength = convex;
  p.uLength = concave;
  p.shrink = shrink;
  p.nLength_f = convex != 0;
  p.uLength_f = concave != 0;
  p.shrink_f = shrink != 0;
  p.uniteCompPath_f = 0;
  return p;
}

// The expected values show how a draw lowers a distance. With a draw of 0.5, a convex 2 gives 1.5;
// with a draw of 1, a 2 gives 1 and a thickness of -1 gives -1.5. A draw therefore takes off up to
// half the distance's magnitude, and for a negative thickness it moves further from zero.
TEST(OffsetRoundDistances, RandomDrawsLowerEachEnabledDistance) {
  struct Case {
    const char* name;
    OffsetRoundParams params;
    std::vector<double> draws;
    Distances expected;
  };
  // Copies the parameters and sets the three randomness switches, so a case can turn on randomness
  // for chosen distances only.
  auto random = [](OffsetRoundParams p, bool n, bool u, bool s) {
    p.nLenRnd_f = n;
    p.uLenRnd_f = u;
    p.shrinkRnd_f = s;
    return p;
  };
  // Each case lists the draws in the order they must be consumed. For the threshold cases, 0.09
  // with a draw of 1 becomes 0.045, which is below 0.05 and so counts as zero. Likewise 0.08
  // becomes 0.04, which is within 0.05 of zero.
  const Case cases[] = {
      {"no randomness", Params(0.36, 2.52, -1), {}, {0.36, 2.52, -1}},
      {"convex at half its rate", random(Params(2, 3, 0), true, false, false), {0.5}, {1.5, 3, 0}},
      {"draws in the order convex, concave, thickness", random(Params(2, 4, -1), true, true, true),
       {1, 0.5, 1},
       {1, 3, -1.5}},
      {"thickening lowers", random(Params(0, 0, 2), false, false, true), {1}, {0, 0, 1}},
      {"a radius below 0.05 is none", random(Params(0.09, 0, 0), true, false, false), {1}, {0, 0, 0}},
      {"a thickness change within 0.05 of 0 is none", random(Params(0, 0, 0.08), false, false, true), {1},
       {0, 0, 0}},
      {"the switches off", [] {
         // Nonzero lengths with every enable switch cleared: the switches, not the values, decide
         // that all three distances are zero and that nothing is drawn.
         OffsetRoundParams p = Params(1, 1, 1);
         p.nLength_f = p.uLength_f = p.shrink_f = 0;
         return p;
       }(),
       {},
       {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The draw function hands out the scripted values in order and 0 once they run out. next
    // records how many were taken.
    std::size_t next = 0;
    const std::function<double()> draw = [&] { return next < c.draws.size() ? c.draws[next++] : 0.0; };
    Distances d;
    ASSERT_TRUE(DistancesOf(c.params, &draw, d));
    // Exactly the listed draws are consumed, so a distance that is disabled or not random must not
    // draw.
    EXPECT_EQ(next, c.draws.size());
    EXPECT_NEAR(d.convex, c.expected.convex, 1e-12);
    EXPECT_NEAR(d.concave, c.expected.concave, 1e-12);
    EXPECT_NEAR(d.shrink, c.expected.shrink, 1e-12);
  }
  Distances d;
  // A NaN or infinite distance makes DistancesOf return false. Here it is called with no draw
  // function at all.
  EXPECT_FALSE(DistancesOf(Params(std::numeric_limits<double>::quiet_NaN(), 1, 0), nullptr, d));
  EXPECT_FALSE(DistancesOf(Params(1, 1, std::numeric_limits<double>::infinity()), nullptr, d));
}

// An anchor whose in and out points sit on the anchor itself, so each segment between two of them
// is straight.
AIPathSegment P(double x, double y) { return AIPathSegment{{x, y}, {x, y}, {x, y}, 1}; }

// The cases show that anchors 0.01 to 0.036 apart are merged, and that a tip going out and coming
// back is removed, taking seven anchors down to six. CleanSegments reports whether it changed
// anything and closes an open path.
TEST(OffsetRoundCleanPath, MergesCoincidingAnchorsRemovesSpikesAndCloses) {
  struct Case {
    const char* name;
    std::vector<AIPathSegment> in;
    bool closed;
    std::size_t expectedCount;
    bool changed;
  };
  const Case cases[] = {
      {"clean square", {P(0, 0), P(0, 10), P(10, 10), P(10, 0)}, true, 4, false},
      {"open square is closed", {P(0, 0), P(0, 10), P(10, 10), P(10, 0)}, false, 4, true},
      {"doubled anchor", {P(0, 0), P(0, 10), P(0.02, 10.03), P(10, 10), P(10, 0)}, true, 4, true},
      {"last coincides with first", {P(0, 0), P(0, 10), P(10, 10), P(10, 0), P(0.01, 0)}, true, 4, true},
      {"spike out and back", {P(0, 0), P(0, 10), P(5, 10), P(5, 20), P(5.05, 10), P(10, 10), P(10, 0)}, true, 6,
       true},  // the anchors either side of the spike are not merged afterwards
      {"three anchors stay three", {P(0, 0), P(0.01, 0.01), P(10, 0)}, true, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The input is copied because the cases are const and CleanSegments edits the vector in place.
    auto s = c.in;
    bool closed = c.closed;
    EXPECT_EQ(CleanSegments(s, closed), c.changed);
    // closed is passed by reference and must come back true in every case, open input included.
    EXPECT_TRUE(closed);
    EXPECT_EQ(s.size(), c.expectedCount);
  }
}

// Builds art in the reference host's document through HostSession and reads it back for the offset
// checks.
class OffsetRoundHostTest : public HostSession {
 protected:
  // A clockwise star about (200, 200).
  ArtId star(int points, double outer, double inner) {
    std::vector<AIRealPoint> corners;
    for (int i = 0; i < 2 * points; ++i) {
      // The angle starts at the top (pi/2) and steps clockwise by pi/points. With 5 points that
      // gives 10 corners, 36 degrees apart, alternating outer and inner radius.
      const double a = kPi / 2 - kPi * i / points;
      const double r = i % 2 ? inner : outer;
      corners.push_back({200 + r * std::cos(a), 200 + r * std::sin(a)});
    }
    return addPath(corners, true);
  }
  // The corners run up, right, then down, and the square is selected by default so the
  // selection-based entry points pick it up.
  ArtId square(double x, double y, double side, bool selected = true) {
    return addPath(std::vector<AIRealPoint>{{x, y}, {x, y + side}, {x + side, y + side}, {x + side, y}}, true,
                   selected);
  }
  // An empty group at the top of the layer that receives the offset results.
  ArtId newGroup() { return *doc().newArt(ArtType::Group, kPlaceInsideOnTop, quillhost::kNoArt); }
  // Collects the segments of every path under art, depth first. A path gives its own segments and
  // a handle that names no art gives an empty list.
  std::vector<AIPathSegment> allSegments(ArtId art) {
    std::vector<AIPathSegment> out;
    const auto* node = doc().find(art);
    if (!node) return out;
    if (node->type == ArtType::Path) return node->segments;
    for (ArtId child : node->children) {
      const auto s = allSegments(child);
      out.insert(out.end(), s.begin(), s.end());
    }
    return out;
  }
  static std::pair<double, double> RadialRange(const std::vector<AIPathSegment>& s) {
    // lo starts huge so the first anchor lowers it. With no segments the result is (1e300, 0).
    double lo = 1e300, hi = 0;
    for (const auto& seg : s) {
      const double r = std::hypot(seg.p.h - 200, seg.p.v - 200);
      lo = std::min(lo, r);
      hi = std::max(hi, r);
    }
    return {lo, hi};
  }
};

TEST_F(OffsetRoundHostTest, StarTipsAndInnerCornersAreRoundedAndItKeepsItsSize) {
  const ArtId s = star(5, 100, 40);
  const ArtId target = newGroup();
  OffsetRoundParams p = Params(0.36, 2.52, 0);
  // OffsetRoundTree writes its result into the target group and leaves the source in place.
  ASSERT_EQ(OffsetRoundTree(p, handle(s), handle(target)), qm::kNoErr);
  ASSERT_EQ(doc().find(target)->children.size(), 1u);
  const ArtId result = doc().find(target)->children[0];
  const auto out = allSegments(result);
  ASSERT_FALSE(out.empty());
  const auto [inner, outer] = RadialRange(out);
  // A tip of 36 degrees rounded by 0.36 loses 0.36 (1 / sin 18 - 1) = 0.8
  // (anchors of the arc lie a little off its apex); the inner corners are
  // filled in by a radius of 2.52.
  EXPECT_NEAR(outer, 100 - 0.36 * (1 / std::sin(18 * kPi / 180) - 1), 0.1);
  // The inner corners at radius 40 are filled in by the concave radius, so their nearest anchors
  // move outward into this band.
  EXPECT_GT(inner, 40.5);
  EXPECT_LT(inner, 43);
  // The bounds stay those of the star within the tips' rounding.
  const auto box = doc().bounds(result);
  const auto original = doc().bounds(s);
  ASSERT_TRUE(box && original);
  EXPECT_NEAR(box->top, original->top, 1.0);
  EXPECT_NEAR(box->left, original->left, 1.0);
  EXPECT_NEAR(box->right, original->right, 1.0);
  // The source is untouched and no working art is left behind.
  EXPECT_EQ(segments(s).size(), 10u);
  // Only the source star and the target group remain at the top level.
  EXPECT_EQ(doc().topLevelArt().size(), 2u);
}

TEST_F(OffsetRoundHostTest, ThinningByOneMovesEverySideInByOne) {
  const ArtId box = square(0, 0, 100);
  const ArtId target = newGroup();
  // Only a thickness change of -1, so a 100-unit square should come back spanning 1 to 99 on both
  // axes.
  OffsetRoundParams p = Params(0, 0, -1);
  ASSERT_EQ(OffsetRoundTree(p, handle(box), handle(target)), qm::kNoErr);
  ASSERT_EQ(doc().find(target)->children.size(), 1u);
  const auto b = doc().bounds(doc().find(target)->children[0]);
  ASSERT_TRUE(b);
  EXPECT_NEAR(b->left, 1, 1e-6);
  EXPECT_NEAR(b->bottom, 1, 1e-6);
  EXPECT_NEAR(b->right, 99, 1e-6);
  EXPECT_NEAR(b->top, 99, 1e-6);
  // Mitre joins keep the corners sharp: four anchors.
  EXPECT_EQ(allSegments(doc().find(target)->children[0]).size(), 4u);
}

TEST_F(OffsetRoundHostTest, AllDistancesZeroChangeNothing) {
  const ArtId box = square(0, 0, 100);
  const auto before = doc().allArt();
  OffsetRoundParams p = Params(0, 0, 0);
  // With every distance zero, OffsetRoundArt reports kNoEffectErr and the document keeps exactly
  // the same art.
  EXPECT_EQ(OffsetRoundArt(p, handle(box), false, nullptr), kNoEffectErr);
  EXPECT_EQ(doc().allArt(), before);
  EXPECT_EQ(segments(box).size(), 4u);
  // The same zero parameters applied through the selection succeed yet still change nothing.
  EXPECT_EQ(ApplyToSelection(p, false), qm::kNoErr);
  EXPECT_EQ(doc().allArt(), before);
}

TEST_F(OffsetRoundHostTest, TheFilterReplacesTheSelectionAndClosesOpenPaths) {
  // An open, selected path, which the filter must replace with closed output.
  const ArtId open = addPath(std::vector<AIRealPoint>{{0, 0}, {0, 100}, {100, 100}, {100, 0}}, false, true);
  OffsetRoundParams p = Params(2, 3, 0);
  ASSERT_EQ(ApplyToSelection(p, false), qm::kNoErr);
  EXPECT_FALSE(doc().exists(open));
  const auto top = doc().topLevelArt();
  ASSERT_EQ(top.size(), 1u);
  const auto b = doc().bounds(top[0]);
  ASSERT_TRUE(b);
  // The convex and concave radii round corners but leave the straight sides where they were, so
  // left and right stay at 0 and 100.
  EXPECT_NEAR(b->left, 0, 1e-6);
  EXPECT_NEAR(b->right, 100, 1e-6);
  for (ArtId art : doc().allArt())
    if (doc().find(art)->type == ArtType::Path) {
      EXPECT_TRUE(closed(art));
    }
  // The replacement art ends up selected in place of the removed source.
  EXPECT_TRUE(doc().find(top[0])->userAttr & kArtSelected);
}

TEST_F(OffsetRoundHostTest, AShapeTheOffsetsEraseGivesNoResult) {
  const ArtId tiny = square(0, 0, 1);
  const ArtId target = newGroup();
  // A convex radius of 2 on a 1-unit square leaves nothing of the shape.
  OffsetRoundParams p = Params(2, 0, 0);
  // Succeeds while adding nothing to the target, and keeps the source.
  ASSERT_EQ(OffsetRoundTree(p, handle(tiny), handle(target)), qm::kNoErr);
  EXPECT_TRUE(doc().find(target)->children.empty());
  EXPECT_TRUE(doc().exists(tiny));
  EXPECT_EQ(doc().topLevelArt().size(), 2u);
  // The filter removes it from the document.
  ASSERT_EQ(OffsetRoundArt(p, handle(tiny), false, nullptr), qm::kNoErr);
  EXPECT_FALSE(doc().exists(tiny));
}

TEST_F(OffsetRoundHostTest, TheSameSeedGivesTheSameArt) {
  OffsetRoundParams p = Params(3, 4, -1);
  p.nLenRnd_f = p.uLenRnd_f = p.shrinkRnd_f = 1;
  const ArtId a = star(5, 100, 40);
  // Each run reseeds the host's random suite and writes into a fresh group, so allSegments(target)
  // sees only that run's output.
  auto run = [&](std::int32_t seed) {
    const ArtId target = newGroup();
    qm::Suites().random->SetRndSeed(seed);
    EXPECT_EQ(OffsetRoundTree(p, handle(a), handle(target)), qm::kNoErr);
    return allSegments(target);
  };
  const auto first = run(17), again = run(17), other = run(18);
  ASSERT_EQ(first.size(), again.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].p.h, again[i].p.h);
    EXPECT_EQ(first[i].p.v, again[i].p.v);
  }
  bool differs = first.size() != other.size();
  // A differing size, or any differing x coordinate, is enough to show that seed 18 drew other
  // values than seed 17.
  for (std::size_t i = 0; !differs && i < first.size(); ++i) differs = first[i].p.h != other[i].p.h;
  EXPECT_TRUE(differs);
}

TEST_F(OffsetRoundHostTest, HighSpeedModeOffsetsThroughTheHostCommand) {
  const ArtId box = square(0, 0, 100);
  OffsetRoundParams p = Params(2, 3, -1);
  // Works on the selection, which holds the default-selected square, and replaces it with a single
  // selected result.
  ASSERT_EQ(HighSpeedOffsetRound(p), qm::kNoErr);
  EXPECT_FALSE(doc().exists(box));
  const auto top = doc().topLevelArt();
  ASSERT_EQ(top.size(), 1u);
  EXPECT_TRUE(doc().find(top[0])->userAttr & kArtSelected);
  const auto b = doc().bounds(top[0]);
  ASSERT_TRUE(b);
  // The net offset is the thickness change.
  EXPECT_NEAR(b->left, 1, 1e-6);
  EXPECT_NEAR(b->right, 99, 1e-6);
  OffsetRoundParams none = Params(0, 0, 0);
  // With every distance zero, the host command path also reports kNoEffectErr.
  EXPECT_EQ(HighSpeedOffsetRound(none), kNoEffectErr);
}

TEST_F(OffsetRoundHostTest, UnitedCompoundPathIsOffsetAsOneArea) {
  // Two overlapping squares, from 0 to 100 and from 50 to 150, are moved into a compound path so
  // they can be offset as one area.
  const ArtId a = square(0, 0, 100);
  const ArtId b = square(50, 50, 100);
  // The compound path is created above b; both squares are then reordered into it, bottom first.
  const ArtId c = *doc().newArt(ArtType::CompoundPath, kPlaceAbove, b);
  doc().reorder(a, kPlaceInsideOnBottom, c);
  doc().reorder(b, kPlaceInsideOnBottom, c);
  const ArtId target = newGroup();
  OffsetRoundParams p = Params(0, 3, 0);
  // The united variant leaves the compound source in place and adds one group holding the result.
  ASSERT_EQ(OffsetRoundTreeUnited(p, handle(c), handle(target)), qm::kNoErr);
  ASSERT_EQ(doc().find(target)->children.size(), 1u);
  const ArtId group = doc().find(target)->children[0];
  EXPECT_TRUE(doc().exists(c));
  EXPECT_FALSE(allSegments(group).empty());
  EXPECT_EQ(doc().topLevelArt().size(), 2u) << "the source and the target group only";
}

}  // namespace

/*
 * Drives the hit-test suite through HostSession. HitTest searches all artwork, or one art object
 * when a scope handle is given, for the query point within a tolerance, and answers a hit
 * reference. GetHitData then reads the part, segment index, point and curve parameter, and
 * ReleaseHit must follow because the host counts live hits. Request codes are passed through as
 * numbers; the tests show which parts each code reaches, and how selection, locking, hiding, fill
 * rules and curve shape change the answer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "QMCodes.h"
#include "hostapi/HostSuites.h"
#include "support/HostSession.h"

namespace {

using quillhost::ArtId;

// The tolerance, in points, used for every query here.
constexpr double kTolerance = 2;

class HitTestTest : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    // A closed square, anchor 1 with an out handle, bottom-left at the origin.
    square = addPath(std::vector<AIPathSegment>{Corner(0, 0), Smooth({10, 0}, {10, 0}, {14, 0}), Corner(10, 10),
                                                Corner(0, 10)},
                     true, true);
  }

  // Hit-tests and releases the hit; hit.hit == 0 for no hit.
  AIToolHitData hitAt(AIRealPoint p, int32_t request, AIArtHandle scope = nullptr) {
    AIHitRef ref = nullptr;
    AIToolHitData data{};
    // Each call's error code is checked, but data is returned even after a failure, still zeroed,
    // so a miss shows as hit == 0.
    EXPECT_EQ(qm::Suites().hitTest->HitTest(scope, &p, kTolerance, request, &ref), qm::kNoErr);
    EXPECT_EQ(qm::Suites().hitTest->GetHitData(ref, &data), qm::kNoErr);
    // Releasing every hit keeps the host's live-hit count at zero, which PartsAndPoints checks at
    // its end.
    EXPECT_EQ(qm::Suites().hitTest->ReleaseHit(ref), qm::kNoErr);
    return data;
  }

  ArtId square = 0;
};

TEST_F(HitTestTest, PartsAndPoints) {
  struct Case {
    const char* name;
    AIRealPoint at;
    int32_t request;
    bool hit;
    int32_t part;
    int16_t segment;
    AIRealPoint point;
    double t;
  };
  // The bottom curve runs from anchor 0 at (0,0) to anchor 1 at (10,0) and is reported under its
  // end anchor 1. The query (5,1) projects to (5,0) at t 0.5. The closing curve from (0,10) back
  // to (0,0) is reported under index 0, and the top curve from (10,10) to (0,10) under index 3.
  const Case cases[] = {
      {"anchor reports the anchor", {0.5, -0.5}, 0, true, kHitAnchor, 0, {0, 0}, 0},
      {"out direction point", {14, 1}, 0, true, kHitOut, 1, {14, 0}, 0},
      {"curve reports its end anchor and t", {5, 1}, 0, true, kHitSegment, 1, {5, 0}, 0.5},
      {"closing curve is index 0", {-1, 5}, 0, true, kHitSegment, 0, {0, 5}, 0.5},
      {"fill reports the query point", {4, 6}, 0, true, kHitFill, 0, {4, 6}, 0},
      {"request 8 finds a selected path's direction points", {14, 1}, 8, true, kHitOut, 1, {14, 0}, 0},
      {"request 8 ignores fills", {4, 6}, 8, false, 0, 0, {4, 6}, 0},
      {"request 8 hits curves", {5, 10.5}, 8, true, kHitSegment, 3, {5, 10}, 0.5},
      {"empty artwork is no hit at the query point", {50, 50}, 3, false, 0, 0, {50, 50}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AIToolHitData d = hitAt(c.at, c.request);
    EXPECT_EQ(d.hit != 0, c.hit);
    // The point is checked even for misses, where it is the query point.
    EXPECT_NEAR(d.point.h, c.point.h, 1e-6);
    EXPECT_NEAR(d.point.v, c.point.v, 1e-6);
    if (!c.hit) continue;
    EXPECT_EQ(d.type, c.part);
    EXPECT_EQ(d.segment, c.segment);
    EXPECT_EQ(id(d.object), square);
    EXPECT_NEAR(d.t, c.t, 1e-6);
  }
  EXPECT_EQ(host().liveHitCount(), 0u);
}

TEST_F(HitTestTest, SelectionDecidesRequestZeroButNotThree) {
  // Clearing userAttr drops the selection, so request 0 then misses while requests 3 and 8 still
  // find the anchor.
  doc().edit(square)->userAttr = 0;
  EXPECT_FALSE(hitAt({0, 0}, 0).hit);
  EXPECT_TRUE(hitAt({0, 0}, 3).hit);
  EXPECT_TRUE(hitAt({0, 0}, 8).hit);
  // The click request finds direction points of selected paths only: an
  // unselected path shows no handles to drag.
  const AIToolHitData nearHandle = hitAt({14, 1}, 8);
  EXPECT_FALSE(nearHandle.hit) << nearHandle.type;
}

TEST_F(HitTestTest, HiddenAndLockedArtIsNotHit) {
  doc().edit(square)->userAttr = kArtSelected | kArtLocked;
  // A locked square is missed by request 3 but found by request 7. Hiding it hides it from request
  // 7 as well.
  EXPECT_FALSE(hitAt({0, 0}, 3).hit);
  EXPECT_TRUE(hitAt({0, 0}, 7).hit);
  doc().edit(square)->userAttr = kArtSelected | kArtHidden;
  EXPECT_FALSE(hitAt({0, 0}, 7).hit);
}

TEST_F(HitTestTest, TopmostArtWinsAndScopeLimitsTheSearch) {
  const ArtId above = addPath(std::vector<AIRealPoint>{{0, 0}, {-10, 0}}, false, true);
  // The open path added last is painted above the square and wins at their shared anchor (0,0).
  // Scoping the search to the square finds the square instead.
  EXPECT_EQ(id(hitAt({0, 0}, 0).object), above);
  EXPECT_EQ(id(hitAt({0, 0}, 0, handle(square)).object), square);
}

TEST_F(HitTestTest, EvenOddCompoundHoleIsNoFill) {
  const ArtId compound = *doc().newArt(quillhost::ArtType::CompoundPath, kPlaceInsideOnTop, quillhost::kNoArt);
  auto ring = [&](double lo, double hi) {
    const ArtId p = *doc().newArt(quillhost::ArtType::Path, kPlaceInsideOnTop, compound);
    doc().edit(p)->segments = {Corner(lo, lo), Corner(hi, lo), Corner(hi, hi), Corner(lo, hi)};
    doc().edit(p)->closed = true;
  };
  ring(100, 200);
  ring(120, 180);
  // Both rings run the same way, so under non-zero the inner area would have winding 2 and still
  // fill; even-odd turns it into a hole. A hit inside the outer ring reports the compound path,
  // not its member path.
  doc().edit(compound)->style.evenOdd = 1;
  EXPECT_EQ(id(hitAt({110, 150}, 3).object), compound);
  EXPECT_FALSE(hitAt({150, 150}, 3).hit);
}

// Fills are found curve by curve; the cases sit on anchor heights (where a
// curve's end is met by the ray) and beside curves that bulge beyond their
// ends, where a test on the anchors alone would answer wrongly.
TEST_F(HitTestTest, FillsOfCurvesOpenPathsAndWindings) {
  constexpr double k = 27.614;  // handle length of a quarter circle of radius 50
  const ArtId circle = addPath(std::vector<AIPathSegment>{Smooth({250, 200}, {250, 200 - k}, {250, 200 + k}),
                                                          Smooth({200, 250}, {200 + k, 250}, {200 - k, 250}),
                                                          Smooth({150, 200}, {150, 200 + k}, {150, 200 - k}),
                                                          Smooth({200, 150}, {200 - k, 150}, {200 + k, 150})},
                               true, false);
  // An open hump: one curve up to y 160 and back, its fill closed by the chord.
  const ArtId hump = addPath(std::vector<AIPathSegment>{Smooth({300, 100}, {300, 100}, {300, 180}),
                                                        Smooth({400, 100}, {400, 180}, {400, 100})},
                             false, false);
  // A square drawn twice round: winding 2 inside.
  const std::vector<AIRealPoint> square{{500, 100}, {540, 100}, {540, 140}, {500, 140}};
  std::vector<AIRealPoint> twice = square;
  twice.insert(twice.end(), square.begin(), square.end());
  const ArtId doubled = addPath(twice, true, false);
  // A long open saw of 50 teeth on y 100, closed by the chord along y 100.
  std::vector<AIRealPoint> teeth;
  for (int i = 0; i <= 100; ++i) teeth.push_back({600.0 + 10 * i, i % 2 ? 140.0 : 100.0});
  const ArtId saw = addPath(teeth, false, false);

  struct Case {
    const char* name;
    ArtId art;
    AIRealPoint at;
    bool fill;
  };
  // The circle has radius 50 about (200,200). So (232,232) lies 45.3 from the centre and is
  // inside, while (238,238) lies 53.7 away and is outside, although both are beyond the diamond
  // joining the anchors. The hump's handles stand at y 180, so at t 0.5 it peaks at 100/8 +
  // 3·180/8 + 3·180/8 + 100/8 = 160. The saw's points sit at x 600 + 10i, with peaks at odd i on y
  // 140. So (610,120) is inside the first tooth, (620,130) is above a valley, and (1590,120) is
  // inside the last tooth.
  const Case cases[] = {
      {"circle centre", circle, {200, 200}, true},
      {"circle, just above the bottom anchor", circle, {200, 153}, true},
      {"circle, below the bottom anchor", circle, {200, 146}, false},
      {"circle, anchor row inside the right anchor", circle, {246, 200}, true},
      {"circle, anchor row left of it", circle, {140, 200}, false},
      {"circle, anchor row right of it", circle, {260, 200}, false},
      {"circle, inside the bulge of a curve", circle, {232, 232}, true},
      {"circle, outside the bulge", circle, {238, 238}, false},
      {"circle, top anchor row beside the anchor", circle, {180, 250}, false},
      {"circle, bottom anchor row beside the anchor", circle, {220, 150}, false},
      {"hump, middle", hump, {350, 130}, true},
      {"hump, under its peak", hump, {350, 155}, true},
      {"hump, above its peak", hump, {350, 166}, false},
      {"hump, just above the chord", hump, {350, 103}, true},
      {"hump, below the chord", hump, {350, 97}, false},
      {"hump, near its first anchor inside", hump, {305, 103}, true},
      {"hump, anchor row left of it", hump, {290, 100}, false},
      {"hump, anchor row right of it", hump, {410, 100}, false},
      {"square drawn twice, inside", doubled, {520, 120}, true},
      {"square drawn twice, outside", doubled, {560, 120}, false},
      {"saw, first tooth", saw, {610, 120}, true},
      {"saw, between teeth", saw, {620, 130}, false},
      {"saw, last tooth", saw, {1590, 120}, true},
      {"saw, below the chord", saw, {1000, 95}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AIToolHitData data = hitAt(c.at, 3, handle(c.art));
    EXPECT_EQ(data.hit != 0, c.fill);
    if (c.fill) {
      EXPECT_EQ(data.type, kHitFill);
    }
  }
  // Even-odd: the doubled square's winding 2 counts as outside.
  doc().edit(doubled)->style.evenOdd = 1;
  EXPECT_FALSE(hitAt({520, 120}, 3, handle(doubled)).hit);
}

TEST_F(HitTestTest, BadArgumentsAnswerCodes) {
  const AIRealPoint p{0, 0};
  AIHitRef ref = nullptr;
  const auto& suite = *qm::Suites().hitTest;
  // An integer cast to a handle stands for art the host did not issue. Passing it as the scope
  // answers kBadArtErr rather than a parameter error.
  const AIArtHandle foreign = reinterpret_cast<AIArtHandle>(static_cast<std::uintptr_t>(0x777));
  // A null point or out reference, a negative or NaN tolerance, and an unknown request code are
  // parameter errors. ref stays null throughout.
  EXPECT_EQ(suite.HitTest(nullptr, nullptr, 1, 0, &ref), qm::kBadParameterErr);
  EXPECT_EQ(suite.HitTest(nullptr, &p, 1, 0, nullptr), qm::kBadParameterErr);
  EXPECT_EQ(suite.HitTest(nullptr, &p, -1, 0, &ref), qm::kBadParameterErr);
  EXPECT_EQ(suite.HitTest(nullptr, &p, std::nan(""), 0, &ref), qm::kBadParameterErr);
  EXPECT_EQ(suite.HitTest(nullptr, &p, 1, 12345, &ref), qm::kBadParameterErr);
  EXPECT_EQ(suite.HitTest(foreign, &p, 1, 0, &ref), qm::kBadArtErr);
  EXPECT_EQ(ref, nullptr);
  AIToolHitData data{};
  EXPECT_EQ(suite.GetHitData(nullptr, &data), qm::kBadParameterErr);
  EXPECT_EQ(suite.ReleaseHit(reinterpret_cast<AIHitRef>(static_cast<std::uintptr_t>(99))), qm::kBadParameterErr);
  ASSERT_EQ(suite.HitTest(nullptr, &p, 1, 0, &ref), qm::kNoErr);
  EXPECT_EQ(suite.GetHitData(ref, nullptr), qm::kBadParameterErr);
  EXPECT_EQ(suite.ReleaseHit(ref), qm::kNoErr);
  // A second release of the same reference is refused.
  EXPECT_EQ(suite.ReleaseHit(ref), qm::kBadParameterErr);
}

}  // namespace

// Handles many orders of magnitude away from the click take the sampled
// search (the exact solver recursed without end on one such curve, kept in
// the gesture fuzzer's corpus): the nearest point is still found.
TEST_F(HitTestTest, ACurveWithFarHandlesIsHitWhereItPasses) {
  // Both handles lie on y 0 but 1e12 away from their anchors, so the curve stays on the x axis
  // while reaching far to either side.
  const ArtId far = addPath(std::vector<AIPathSegment>{Smooth({100, 0}, {100, 0}, {100 + 1e12, 0}),
                                                       Smooth({110, 0}, {110 - 1e12, 0}, {110, 0})},
                            false, true);
  const AIToolHitData d = hitAt({105, 0.5}, 0);
  ASSERT_TRUE(d.hit);
  EXPECT_EQ(id(d.object), far);
  EXPECT_EQ(d.type, kHitSegment);
  EXPECT_NEAR(d.point.v, 0, 1e-6);
  // Only the vertical position is pinned; along x, any point within the tolerance of the click
  // passes.
  EXPECT_LE(std::abs(d.point.h - 105), kTolerance);
}

#include <gtest/gtest.h>

#include <cmath>

#include "QMCodes.h"
#include "hostapi/HostSuites.h"
#include "support/HostSession.h"

namespace {

using quillhost::ArtId;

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
    EXPECT_EQ(qm::Suites().hitTest->HitTest(scope, &p, kTolerance, request, &ref), qm::kNoErr);
    EXPECT_EQ(qm::Suites().hitTest->GetHitData(ref, &data), qm::kNoErr);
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
  EXPECT_FALSE(hitAt({0, 0}, 3).hit);
  EXPECT_TRUE(hitAt({0, 0}, 7).hit);
  doc().edit(square)->userAttr = kArtSelected | kArtHidden;
  EXPECT_FALSE(hitAt({0, 0}, 7).hit);
}

TEST_F(HitTestTest, TopmostArtWinsAndScopeLimitsTheSearch) {
  const ArtId above = addPath(std::vector<AIRealPoint>{{0, 0}, {-10, 0}}, false, true);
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
  doc().edit(compound)->style.evenOdd = 1;
  EXPECT_EQ(id(hitAt({110, 150}, 3).object), compound);
  EXPECT_FALSE(hitAt({150, 150}, 3).hit);
}

TEST_F(HitTestTest, BadArgumentsAnswerCodes) {
  const AIRealPoint p{0, 0};
  AIHitRef ref = nullptr;
  const auto& suite = *qm::Suites().hitTest;
  const AIArtHandle foreign = reinterpret_cast<AIArtHandle>(static_cast<std::uintptr_t>(0x777));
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
  EXPECT_EQ(suite.ReleaseHit(ref), qm::kBadParameterErr);
}

}  // namespace

// Blow on real paths in the reference host: the path routine with its
// working blocks, the stroke, the tip rounding, the deselection, the walker,
// and a path that stays exactly as it was on every early way out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "QMCodes.h"
#include "effects/blow/Blow.h"
#include "effects/smartround/SmartRoundCore.h"
#include "hostapi/HostSuites.h"
#include "support/HostSession.h"

namespace {

using namespace qm::blow;
using qm::BlowParams;
using quillhost::ArtId;
using quillhost::ArtType;

constexpr double kKappa = 0.5522847498307936;
const char* const kBufferNames[] = {kOutputBufferName, kInputBufferName, kFlagsBufferName, kMarksBufferName};

std::vector<AIPathSegment> Circle(double cx, double cy, double r) {
  const double k = kKappa * r;
  return {
      Smooth({cx, cy + r}, {cx - k, cy + r}, {cx + k, cy + r}),
      Smooth({cx + r, cy}, {cx + r, cy + k}, {cx + r, cy - k}),
      Smooth({cx, cy - r}, {cx + k, cy - r}, {cx - k, cy - r}),
      Smooth({cx - r, cy}, {cx - r, cy - k}, {cx - r, cy + k}),
  };
}

BlowParams Params(double density, bool head, bool tail) {
  BlowParams p;
  p.direction = std::numbers::pi;
  p.density = density;
  p.head_f = head;
  p.tail_f = tail;
  p.headSize = 6;
  p.tailSize = 9;
  p.headRound = 1;
  p.tailRound = 1;
  p.uneven = 0;
  return p;
}

bool SameSegments(const std::vector<AIPathSegment>& a, const std::vector<AIPathSegment>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].p.h != b[i].p.h || a[i].p.v != b[i].p.v || a[i].in.h != b[i].in.h || a[i].in.v != b[i].in.v ||
        a[i].out.h != b[i].out.h || a[i].out.v != b[i].out.v || a[i].corner != b[i].corner)
      return false;
  return true;
}

// Host services that answer an error from the n-th call of one kind on.
class FailingServices : public HostBlowServices {
 public:
  FailingServices(std::string what, int after) : what_(std::move(what)), after_(after) {}
  ASErr Length(const Bezier& b, double& length) override {
    return Fail("Length") ? kError : HostBlowServices::Length(b, length);
  }
  ASErr Divide(const Bezier& b, double t, Bezier& first, Bezier& second) override {
    return Fail("Divide") ? kError : HostBlowServices::Divide(b, t, first, second);
  }
  static constexpr ASErr kError = qm::FourCharCode("TEST");

 private:
  bool Fail(const char* what) { return what_ == what && ++calls_ > after_; }
  std::string what_;
  int after_;
  int calls_ = 0;
};

class BlowHostTest : public HostSession {
 protected:
  ArtId stroked(const std::vector<AIPathSegment>& s, bool closed) {
    const ArtId id = addPath(s, closed);
    auto* node = doc().edit(id);
    node->style.strokePaint = 1;
    node->style.cap = kButtCap;
    node->style.join = kMiterJoin;
    return id;
  }
  const AIPathStyle& style(ArtId id) { return doc().find(id)->style; }
  std::int32_t attributes(ArtId id) { return doc().find(id)->userAttr; }
  void expectNoLiveBlocks() {
    for (const char* name : kBufferNames) EXPECT_EQ(liveBlocks(name), 0u) << name;
  }
};

TEST_F(BlowHostTest, AStrokedPathIsBlownWithRoundCapsAndJoinsAndLeftUnselected) {
  const auto circle = Circle(200, 200, 50);
  const ArtId id = stroked(circle, true);
  HostBlowServices services;
  ASSERT_EQ(BlowPath(Params(36, true, true), handle(id), services), qm::kNoErr);
  const auto out = segments(id);
  // 314 pt at 2 pt: every cut a blow point, and the four existing anchors.
  EXPECT_NEAR(static_cast<double>(out.size()), 157, 1);
  EXPECT_TRUE(closed(id));
  EXPECT_EQ(style(id).cap, kRoundCap);
  EXPECT_EQ(style(id).join, kRoundJoin);
  EXPECT_EQ(attributes(id) & kArtSelected, 0);
  expectNoLiveBlocks();

  // Head and tail off: the shape stays, the stroke still gets round ends.
  const ArtId plain = stroked(circle, true);
  ASSERT_EQ(BlowPath(Params(36, false, false), handle(plain), services), qm::kNoErr);
  EXPECT_TRUE(SameSegments(segments(plain), circle));
  EXPECT_EQ(style(plain).cap, kRoundCap);
  // An unstroked path keeps its style as it was.
  const ArtId filled = addPath(circle, true);
  const AIPathStyle before = style(filled);
  ASSERT_EQ(BlowPath(Params(36, true, true), handle(filled), services), qm::kNoErr);
  EXPECT_EQ(style(filled).cap, before.cap);
  EXPECT_EQ(style(filled).join, before.join);
}

// Every way out before the write leaves the path and its style exactly as
// they were, and gives every working block back.
TEST_F(BlowHostTest, EarlyWaysOutChangeNothing) {
  const struct {
    const char* name;
    std::vector<AIPathSegment> path;
    bool closed;
    std::function<void(BlowParams&)> change;
    std::string failing;
    ASErr expected;
  } cases[] = {
      {"density 0", Circle(0, 0, 50), true, [](BlowParams& p) { p.density = 0; }, "", qm::kNoErr},
      {"one anchor", {Corner(0, 0)}, false, [](BlowParams&) {}, "", qm::kNoErr},
      {"two anchors, nothing kept", {Corner(0, 0), Corner(100, 0)}, false,
       [](BlowParams& p) { p.head_f = p.tail_f = 0; }, "", qm::kNoErr},
      {"beyond 31998 anchors", {Corner(0, 0), Corner(20000, 0)}, false, [](BlowParams& p) { p.density = 144; }, "",
       qm::kNoErr},
      {"a NaN size", Circle(0, 0, 50), true, [](BlowParams& p) { p.tailSize = std::nan(""); }, "",
       qm::kBadParameterErr},
      {"a length the host cannot measure", Circle(0, 0, 50), true, [](BlowParams&) {}, "Length",
       FailingServices::kError},
      {"a length failing midway", Circle(0, 0, 50), true, [](BlowParams&) {}, "Length", FailingServices::kError},
      {"a division the host refuses", Circle(0, 0, 50), true, [](BlowParams&) {}, "Divide", FailingServices::kError},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ArtId id = stroked(c.path, c.closed);
    const auto before = segments(id);
    BlowParams p = Params(72, true, true);
    c.change(p);
    // The second length case fails after the lengths were read, inside the
    // cutting.
    FailingServices services(c.failing, index++ == 6 ? 4 : 0);
    EXPECT_EQ(BlowPath(p, handle(id), services), c.expected);
    EXPECT_TRUE(SameSegments(segments(id), before));
    EXPECT_EQ(style(id).cap, kButtCap);
    EXPECT_EQ(style(id).join, kMiterJoin);
    expectNoLiveBlocks();
  }
}

// Tips whose sharpness is below 1 are rounded by smart round: the tips are
// replaced by arcs, so the path gains anchors, and the rounding is skipped
// entirely at sharpness 1.
TEST_F(BlowHostTest, TipsAreRoundedThroughSmartRound) {
  const auto circle = Circle(0, 0, 60);
  const struct {
    const char* name;
    double headRound, tailRound;
    bool rounded;
  } cases[] = {
      {"sharp", 1, 1, false},
      {"heads rounded", 0.2, 1, true},
      {"tails rounded", 1, 0.2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BlowParams p = Params(24, true, true);
    p.headRound = c.headRound;
    p.tailRound = c.tailRound;
    const ArtId id = addPath(circle, true);
    HostBlowServices services;
    ASSERT_EQ(BlowPath(p, handle(id), services), qm::kNoErr);
    // The same geometry without the host's rounding.
    HostBlowServices again;
    BlowOutput expected;
    BlowInput input{circle, true, qm::smart_round::SignedArea(circle, true) >= 0};
    ASSERT_EQ(BlowSegments(p, input, again, expected), qm::kNoErr);
    const auto out = segments(id);
    if (c.rounded) {
      EXPECT_GT(out.size(), expected.segments.size());
    } else {
      EXPECT_TRUE(SameSegments(out, expected.segments));
    }
    EXPECT_EQ(attributes(id) & kArtSelected, 0);
    expectNoLiveBlocks();
  }
}

// Paths inside groups and compound paths are blown.
TEST_F(BlowHostTest, TheWalkerBlowsEveryPathInsideTheArt) {
  const ArtId outer = addPath(Circle(0, 0, 80), true);
  const ArtId hole = addPath(Circle(0, 0, 30), true);
  const ArtId compound = *doc().newArt(ArtType::CompoundPath, kPlaceAbove, hole);
  doc().reorder(outer, kPlaceInsideOnBottom, compound);
  doc().reorder(hole, kPlaceInsideOnBottom, compound);
  const ArtId loose = addPath(Circle(300, 0, 20), true);
  const ArtId group = *doc().newArt(ArtType::Group, kPlaceAbove, loose);
  doc().reorder(compound, kPlaceInsideOnBottom, group);
  doc().reorder(loose, kPlaceInsideOnBottom, group);
  HostBlowServices services;
  ASSERT_EQ(BlowArtTree(Params(36, true, true), handle(group), services), qm::kNoErr);
  for (const ArtId id : {outer, hole, loose}) EXPECT_GT(segments(id).size(), 20u) << id;
  expectNoLiveBlocks();
}

}  // namespace

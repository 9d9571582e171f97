// Blow's geometry over plain segment arrays, with the plain services: the
// spacing, which cut points become heads and tails, the shaping of a tip,
// the randomness, the marks for the tip rounding and the limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "QMCodes.h"
#include "effects/blow/BlowCore.h"

namespace {

using namespace qm::blow;
using qm::BlowParams;

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;
constexpr double kKappa = 0.5522847498307936;

AIPathSegment C(double x, double y) { return AIPathSegment{{x, y}, {x, y}, {x, y}, 1}; }

// A straight open line from the origin, `length` long, at angleRad.
std::vector<AIPathSegment> Line(double length, double angleRad) {
  return {C(0, 0), C(length * std::cos(angleRad), length * std::sin(angleRad))};
}

// A circle of four cubic quarters, clockwise in y-up coordinates.
std::vector<AIPathSegment> Circle(double r) {
  const double k = kKappa * r;
  return {
      {{0, r}, {-k, r}, {k, r}, 0},
      {{r, 0}, {r, k}, {r, -k}, 0},
      {{0, -r}, {k, -r}, {-k, -r}, 0},
      {{-r, 0}, {-r, -k}, {-r, k}, 0},
  };
}

std::vector<AIPathSegment> Reversed(std::vector<AIPathSegment> s) {
  std::reverse(s.begin(), s.end());
  for (AIPathSegment& seg : s) std::swap(seg.in, seg.out);
  return s;
}

BlowParams Params(double density, bool head, bool tail) {
  BlowParams p;
  p.direction = 0;
  p.density = density;
  p.head_f = head ? 1 : 0;
  p.tail_f = tail ? 1 : 0;
  p.headSize = 5;
  p.tailSize = 7;
  p.headRound = 1;
  p.tailRound = 1;
  p.uneven = 0;
  return p;
}

// Subdivision and marking alone: the anchors before shaping.
struct Cut {
  ASErr err = 0;
  std::vector<AIPathSegment> segments;
  std::vector<std::uint16_t> flags;
};
Cut Subdivide(const BlowParams& p, const std::vector<AIPathSegment>& in, bool closed, bool positive = true,
              std::uint32_t seed = 1) {
  Cut c;
  c.segments.assign(kBlowBufferSegments, AIPathSegment{});
  c.flags.assign(kBlowBufferSegments, kExistingAnchor);
  PlainBlowServices services(seed);
  std::size_t count = 0;
  c.err = SubdivideForBlow(p, in, closed, positive, services, {c.segments, c.flags}, count);
  c.segments.resize(count);
  c.flags.resize(count);
  return c;
}

struct Blown {
  ASErr err = 0;
  BlowOutput out;
};
Blown Blow(const BlowParams& p, const std::vector<AIPathSegment>& in, bool closed, std::uint32_t seed = 1) {
  Blown b;
  PlainBlowServices services(seed);
  BlowInput input;
  input.segments = in;
  input.closed = closed;
  input.orientationPositive = qm::smart_round::SignedArea(in, closed) >= 0;
  b.err = BlowSegments(p, input, services, b.out);
  return b;
}

std::size_t BlowPoints(const std::vector<std::uint16_t>& flags) {
  return static_cast<std::size_t>(std::count_if(flags.begin(), flags.end(), [](auto f) { return f & kBlowPoint; }));
}

double Dist(const AIRealPoint& a, const AIRealPoint& b) { return std::hypot(a.h - b.h, a.v - b.v); }

TEST(BlowSpacing, DensityGivesTheSpacingUpToTheFinestHalfPoint) {
  const struct {
    double density;
    double spacing;
  } cases[] = {{72, 1}, {144, 0.5}, {200, 0.5}, {1e9, 0.5}, {36, 2}, {12, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.density);
    EXPECT_DOUBLE_EQ(SettingsOf(Params(c.density, true, true)).spacing, c.spacing);
    // With both on every cut is kept: a line of 12 pt shows the spacing.
    const Cut cut = Subdivide(Params(c.density, true, true), Line(12, 0), false);
    ASSERT_EQ(cut.err, qm::kNoErr);
    const std::size_t steps = static_cast<std::size_t>(std::max(1.0, std::round(12 / c.spacing)));
    ASSERT_EQ(cut.segments.size(), steps + 1);
    // Each cut is placed from the one before, within the length tolerance.
    const double base = 12.0 / static_cast<double>(steps);
    for (std::size_t k = 0; k < cut.segments.size(); ++k) {
      EXPECT_EQ(cut.flags[k], k == 0 || k == steps ? kExistingAnchor : kBlowPoint);
      if (k > 0 && k < steps) {
        EXPECT_NEAR(cut.segments[k].p.h - cut.segments[k - 1].p.h, base, 1.001e-3);
      }
    }
  }
}

TEST(BlowSpacing, HeadsAndTailsNeedTheirFlagAndASize) {
  const struct {
    bool head_f, tail_f;
    double headSize, tailSize;
    bool headOn, tailOn;
  } cases[] = {
      {true, true, 5, 7, true, true},   {true, false, 5, 7, true, false}, {false, true, 5, 7, false, true},
      {true, true, 0, 7, false, true},  {true, true, 5, 0, true, false},  {true, true, -5, -7, true, true},
  };
  for (const auto& c : cases) {
    BlowParams p = Params(72, c.head_f, c.tail_f);
    p.headSize = c.headSize;
    p.tailSize = c.tailSize;
    const BlowSettings s = SettingsOf(p);
    EXPECT_EQ(s.headOn, c.headOn);
    EXPECT_EQ(s.tailOn, c.tailOn);
  }
}

TEST(BlowPaths, NothingToDoLeavesThePathAsItIs) {
  const auto circle = Circle(50);
  BlowParams zeroDensity = Params(0, true, true);
  const Blown a = Blow(zeroDensity, circle, true);
  EXPECT_EQ(a.err, qm::kNoErr);
  EXPECT_FALSE(a.out.changed);
  // Too few segments, and an output of fewer than three anchors.
  const Blown b = Blow(Params(72, true, true), {C(0, 0)}, false);
  EXPECT_EQ(b.err, qm::kNoErr);
  EXPECT_FALSE(b.out.changed);
  const Blown c = Blow(Params(72, false, false), Line(100, 0), false);
  EXPECT_EQ(c.err, qm::kNoErr);
  EXPECT_FALSE(c.out.changed);
}

TEST(BlowPaths, WithHeadAndTailOffNothingIsInsertedAndTheShapeStays) {
  for (const bool closed : {true, false}) {
    const auto circle = Circle(50);
    BlowParams p = Params(144, false, false);
    p.uneven = 0.7;
    const Blown b = Blow(p, circle, closed);
    ASSERT_EQ(b.err, qm::kNoErr);
    ASSERT_TRUE(b.out.changed);
    ASSERT_EQ(b.out.segments.size(), circle.size());
    for (std::size_t i = 0; i < circle.size(); ++i) {
      EXPECT_EQ(b.out.segments[i].p.h, circle[i].p.h);
      EXPECT_EQ(b.out.segments[i].in.v, circle[i].in.v);
      EXPECT_EQ(b.out.segments[i].out.h, circle[i].out.h);
    }
    EXPECT_EQ(BlowPoints(b.out.flags), 0u);
  }
}

// Both on: every cut point is a blow point; a tip whose direction runs with
// the wind (below 89 degrees) moves back by the head size, against it
// (above 91) by the tail size, and the band between stays. The oracle reads
// each anchor's direction from its out-handle before shaping; the circle is
// tried in both drawing directions and several winds.
TEST(BlowShaping, HeadsTailsAndTheBandBetween) {
  for (const bool clockwise : {true, false}) {
    for (const double wind : {0.0, 30 * kDeg, -135 * kDeg}) {
      SCOPED_TRACE(testing::Message() << "clockwise " << clockwise << " wind " << wind);
      const auto circle = clockwise ? Circle(100) : Reversed(Circle(100));
      const bool positive = qm::smart_round::SignedArea(circle, true) >= 0;
      EXPECT_EQ(positive, clockwise);
      BlowParams p = Params(144, true, true);
      p.direction = wind;
      const Cut before = Subdivide(p, circle, true, positive);
      ASSERT_EQ(before.err, qm::kNoErr);
      const Blown after = Blow(p, circle, true);
      ASSERT_EQ(after.err, qm::kNoErr);
      ASSERT_EQ(after.out.segments.size(), before.segments.size());
      std::size_t heads = 0, tails = 0, band = 0;
      for (std::size_t j = 0; j < before.segments.size(); ++j) {
        const AIPathSegment& s = before.segments[j];
        if (before.flags[j] == kExistingAnchor) continue;
        EXPECT_TRUE(before.flags[j] & kBlowPoint);
        double angle = std::atan2(s.out.v - s.p.v, s.out.h - s.p.h) + (positive ? 0 : kPi);
        double d = std::fmod(std::fabs(angle - wind), 2 * kPi);
        if (d > kPi) d = 2 * kPi - d;
        const AIRealPoint moved = after.out.segments[j].p;
        if (std::fabs(d - 89 * kDeg) < 1e-6 || std::fabs(d - 91 * kDeg) < 1e-6) continue;
        if (d < 89 * kDeg) {
          ++heads;
          EXPECT_NEAR(moved.h, s.p.h - 5 * std::cos(wind), 1e-9);
          EXPECT_NEAR(moved.v, s.p.v - 5 * std::sin(wind), 1e-9);
          EXPECT_TRUE(after.out.segments[j].corner);
        } else if (d > 91 * kDeg) {
          ++tails;
          EXPECT_NEAR(moved.h, s.p.h - 7 * std::cos(wind), 1e-9);
          EXPECT_NEAR(moved.v, s.p.v - 7 * std::sin(wind), 1e-9);
        } else {
          ++band;
          EXPECT_EQ(moved.h, s.p.h);
          EXPECT_EQ(moved.v, s.p.v);
        }
      }
      // About half the circle each way, a few anchors in the 2-degree band.
      EXPECT_GT(heads, 500u);
      EXPECT_GT(tails, 500u);
      EXPECT_GT(band, 0u);
      EXPECT_LT(band, 20u);
    }
  }
}

// Head alone keeps a cut whose deviation is below 180 - R degrees, tail
// alone one above R (R = min(10 n, 80) for a segment of n steps); a kept
// cut in the band between 89 and 91 degrees, or on the wrong side of it,
// stays where it was cut.
TEST(BlowShaping, HeadOrTailAloneKeepsTheCutsTheirTestPasses) {
  const struct {
    const char* name;
    double lineDeg;  // the line's direction against a wind of 0
    bool head;
    std::size_t kept;
    std::size_t moved;
  } cases[] = {
      {"with the wind, heads", 0, true, 19, 19},
      {"with the wind, tails", 0, false, 0, 0},
      {"against the wind, heads", 180, true, 0, 0},
      {"against the wind, tails", 180, false, 19, 19},
      {"95 degrees, heads kept unshaped", 95, true, 19, 0},
      {"95 degrees, tails", 95, false, 19, 19},
      {"85 degrees, heads", 85, true, 19, 19},
      {"85 degrees, tails kept unshaped", 85, false, 19, 0},
      {"90 degrees, heads in the band", 90, true, 19, 0},
      {"75 degrees, no tail passes 80", 75, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto line = Line(20, c.lineDeg * kDeg);
    const BlowParams p = Params(72, c.head, !c.head);
    const Cut before = Subdivide(p, line, false);
    ASSERT_EQ(before.err, qm::kNoErr);
    EXPECT_EQ(BlowPoints(before.flags), c.kept);
    const Blown after = Blow(p, line, false);
    ASSERT_EQ(after.err, qm::kNoErr);
    std::size_t moved = 0;
    if (after.out.changed) {
      ASSERT_EQ(after.out.segments.size(), before.segments.size());
      for (std::size_t j = 0; j < before.segments.size(); ++j)
        if (Dist(before.segments[j].p, after.out.segments[j].p) > 1e-9) ++moved;
    }
    EXPECT_EQ(moved, c.moved);
  }
}

// A tip's handles point along the wind, half a degree apart; a neighbouring
// blow point makes the handle on its side longer by 1 / 0.75, and a
// negative head size turns the spread the other way.
TEST(BlowShaping, ShapeBlowPointHandles) {
  const struct {
    const char* name;
    double size;
    bool signSwitch, previousIsBlow, nextIsBlow;
    double inLength, outLength, inDeg, outDeg;
  } cases[] = {
      {"alone", 4, false, false, false, 4, 4, 30.5, 29.5},
      {"between blow points", 3, false, true, true, 4, 4, 30.5, 29.5},
      {"after a blow point", 3, false, true, false, 4, 3, 30.5, 29.5},
      {"switched", 4, true, false, true, 4, 16.0 / 3, 29.5, 30.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BlowParams p = Params(72, true, true);
    p.direction = 30 * kDeg;
    AIPathSegment s = C(10, 20);
    s.corner = 0;
    PlainBlowServices services;
    ShapeBlowPoint(s, p, c.size, c.signSwitch, c.previousIsBlow, c.nextIsBlow, services);
    EXPECT_EQ(services.draws(), 0u);
    EXPECT_NEAR(s.p.h, 10 - c.size * std::cos(p.direction), 1e-12);
    EXPECT_NEAR(s.p.v, 20 - c.size * std::sin(p.direction), 1e-12);
    EXPECT_NEAR(Dist(s.p, s.in), c.inLength, 1e-12);
    EXPECT_NEAR(Dist(s.p, s.out), c.outLength, 1e-12);
    EXPECT_NEAR(std::atan2(s.in.v - s.p.v, s.in.h - s.p.h), c.inDeg * kDeg, 1e-12);
    EXPECT_NEAR(std::atan2(s.out.v - s.p.v, s.out.h - s.p.h), c.outDeg * kDeg, 1e-12);
    EXPECT_TRUE(s.corner);
  }
}

TEST(BlowShaping, KeepsBlowMarkOnlyWherethePathRunsNearlyStraight) {
  // Anchor 1 sits between two anchors; its handles leave it at `bend`
  // degrees from straight.
  const auto path = [](double bendDeg, bool retracted) {
    const double a = bendDeg * kDeg;
    std::vector<AIPathSegment> s = {C(-10, 0), C(0, 0), C(10 * std::cos(a), 10 * std::sin(a)), C(0, -30)};
    if (!retracted) {
      s[1].in = {-3, 0};
      s[1].out = {3 * std::cos(a), 3 * std::sin(a)};
    }
    return s;
  };
  const struct {
    const char* name;
    double bendDeg;
    bool retracted, closed;
    std::size_t index;
    bool keeps;
  } cases[] = {
      {"straight", 0, false, false, 1, true},
      {"9 degrees", 9, false, false, 1, true},
      {"11 degrees", 11, false, false, 1, false},
      {"retracted handles use the neighbours'", 5, true, false, 1, true},
      {"retracted, bent", 30, true, true, 1, false},
      {"end of an open path", 0, false, false, 0, false},
      {"last of an open path", 0, false, false, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeepsBlowMark(c.closed, path(c.bendDeg, c.retracted), c.index), c.keeps);
  }
  const std::vector<AIPathSegment> two = {C(0, 0), C(10, 0)};
  EXPECT_FALSE(KeepsBlowMark(true, two, 1));
}

// An existing smooth anchor between two blow points is blown with them; a
// sharp one is not.
TEST(BlowShaping, ExistingAnchorsBetweenBlowPointsAreBlownWhenSmooth) {
  const auto circle = Circle(100);
  const Cut smooth = Subdivide(Params(72, true, true), circle, true);
  ASSERT_EQ(smooth.err, qm::kNoErr);
  std::size_t existing = 0;
  for (std::uint16_t f : smooth.flags)
    if (f & kExistingAnchor) {
      ++existing;
      EXPECT_EQ(f, kExistingAnchor | kBlowPoint);
    }
  EXPECT_EQ(existing, 4u);
  const std::vector<AIPathSegment> square = {C(0, 0), C(0, 100), C(100, 100), C(100, 0)};
  const Cut sharp = Subdivide(Params(72, true, true), square, true);
  for (std::uint16_t f : sharp.flags) {
    if (f & kExistingAnchor) {
      EXPECT_EQ(f, kExistingAnchor);
    }
  }
}

TEST(BlowRandom, UnevenVariesStepsAndSizesBetweenThreeAndFiveQuarters) {
  BlowParams p = Params(72, false, true);
  p.uneven = 0.5;
  const auto line = Line(200, kPi);
  const Cut cut = Subdivide(p, line, false);
  ASSERT_EQ(cut.err, qm::kNoErr);
  double shortest = 1e9, longest = 0;
  for (std::size_t j = 1; j + 1 < cut.segments.size(); ++j) {
    const double step = Dist(cut.segments[j - 1].p, cut.segments[j].p);
    shortest = std::min(shortest, step);
    longest = std::max(longest, step);
  }
  EXPECT_GE(shortest, 0.75 - 2e-3);
  EXPECT_LE(longest, 1.25 + 2e-3);
  EXPECT_LT(shortest, 0.8);
  EXPECT_GT(longest, 1.2);

  const Blown b = Blow(p, line, false);
  ASSERT_EQ(b.err, qm::kNoErr);
  ASSERT_EQ(b.out.segments.size(), cut.segments.size());
  double smallest = 1e9, largest = 0;
  for (std::size_t j = 1; j + 1 < cut.segments.size(); ++j) {
    const double size = Dist(cut.segments[j].p, b.out.segments[j].p);
    smallest = std::min(smallest, size);
    largest = std::max(largest, size);
  }
  EXPECT_GE(smallest, 0.75 * 7 - 1e-9);
  EXPECT_LE(largest, 1.25 * 7 + 1e-9);
  EXPECT_LT(smallest, 0.8 * 7);
  EXPECT_GT(largest, 1.2 * 7);
}

TEST(BlowRandom, TheSameSeedGivesTheSameResultAndANewSeedAnother) {
  BlowParams p = Params(36, true, true);
  p.uneven = 0.8;
  const auto circle = Circle(60);
  const Blown a = Blow(p, circle, true, 7), b = Blow(p, circle, true, 7), c = Blow(p, circle, true, 8);
  ASSERT_TRUE(a.out.changed && b.out.changed && c.out.changed);
  const auto same = [](const BlowOutput& x, const BlowOutput& y) {
    if (x.segments.size() != y.segments.size()) return false;
    for (std::size_t i = 0; i < x.segments.size(); ++i)
      if (x.segments[i].p.h != y.segments[i].p.h || x.segments[i].p.v != y.segments[i].p.v) return false;
    return true;
  };
  EXPECT_TRUE(same(a.out, b.out));
  EXPECT_FALSE(same(a.out, c.out));
}

// The marks smart round gets: a tip to round carries 8 (head) or 4 (tail)
// unless its sharpness is 1; the rounding record takes the tip lengths.
TEST(BlowTips, MarksAndTheRoundingRecord) {
  const struct {
    const char* name;
    double headRound, tailRound;
    bool rounds;
    bool headMarks, tailMarks;
  } cases[] = {
      {"both sharp", 1, 1, false, false, false},
      {"heads rounded", 0.5, 1, true, true, false},
      {"tails rounded", 1, 0.25, true, false, true},
      {"both rounded", 0, 0, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BlowParams p = Params(72, true, true);
    p.headRound = c.headRound;
    p.tailRound = c.tailRound;
    EXPECT_EQ(RoundsTips(p), c.rounds);
    const Blown b = Blow(p, Circle(30), true);
    ASSERT_TRUE(b.out.changed);
    bool head = false, tail = false;
    for (std::int16_t m : b.out.marks) {
      EXPECT_TRUE(m & kBaseMark);
      head |= (m & kHeadTipMark) != 0;
      tail |= (m & kTailTipMark) != 0;
    }
    EXPECT_EQ(head, c.headMarks);
    EXPECT_EQ(tail, c.tailMarks);
    const qm::SmartRoundParams r = TipRoundParams(p);
    EXPECT_DOUBLE_EQ(r.nLength, (1 - c.tailRound) * 7);
    EXPECT_DOUBLE_EQ(r.uLength, (1 - c.headRound) * 5);
    EXPECT_EQ(r.selectedCornersOnly, 1);
    EXPECT_EQ(r.curvatureConstraint_f, 1);
    EXPECT_NEAR(r.effectiveAngle, 170 * kDeg, 1e-15);
  }
  // Tails off: no tail rounds, whatever its sharpness.
  BlowParams p = Params(72, true, false);
  p.tailRound = 0.5;
  EXPECT_FALSE(RoundsTips(p));
}

// The output may hold 31998 anchors: a closed polygon of unit sides cut once
// per side at density 144 reaches the limit exactly with 15999 sides, and
// one side more leaves it as it is. A path that would need more cuts than
// the budget stays too, also when few of its cuts would be kept.
std::vector<AIPathSegment> UnitPolygon(std::size_t sides) {
  const double r = 0.5 / std::sin(kPi / static_cast<double>(sides));
  std::vector<AIPathSegment> s;
  for (std::size_t i = 0; i < sides; ++i) {
    const double a = -2 * kPi * static_cast<double>(i) / static_cast<double>(sides);
    s.push_back(C(r * std::cos(a), r * std::sin(a)));
  }
  return s;
}

TEST(BlowLimits, TheAnchorLimitAndTheCutBudget) {
  const struct {
    const char* name;
    std::vector<AIPathSegment> path;
    bool closed, head, tail;
    bool changed;
    std::size_t anchors;
  } cases[] = {
      {"31998 anchors", UnitPolygon(15999), true, true, true, true, 31998},
      {"32000 anchors", UnitPolygon(16000), true, true, true, false, 0},
      {"far beyond", Line(1e6, 0), false, true, true, false, 0},
      {"cuts beyond the budget, none kept", Line(16001, 0), false, false, true, false, 0},
      {"a huge segment", Line(1e300, 0), false, true, true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Blown b = Blow(Params(144, c.head, c.tail), c.path, c.closed);
    EXPECT_EQ(b.err, qm::kNoErr);
    EXPECT_EQ(b.out.changed, c.changed);
    EXPECT_EQ(b.out.segments.size(), c.anchors);
  }
}

TEST(BlowLimits, BadNumbersAreRefused) {
  const struct {
    const char* name;
    void (*change)(BlowParams&, std::vector<AIPathSegment>&);
  } cases[] = {
      {"NaN direction", [](BlowParams& p, auto&) { p.direction = std::numeric_limits<double>::quiet_NaN(); }},
      {"infinite density", [](BlowParams& p, auto&) { p.density = std::numeric_limits<double>::infinity(); }},
      {"NaN uneven", [](BlowParams& p, auto&) { p.uneven = std::numeric_limits<double>::quiet_NaN(); }},
      {"NaN head rounding", [](BlowParams& p, auto&) { p.headRound = std::numeric_limits<double>::quiet_NaN(); }},
      {"NaN anchor", [](BlowParams&, auto& s) { s[1].p.h = std::numeric_limits<double>::quiet_NaN(); }},
      {"infinite handle", [](BlowParams&, auto& s) { s[2].out.v = std::numeric_limits<double>::infinity(); }},
      {"a tip rounding length that overflows", [](BlowParams& p, auto&) { p.headRound = -1e300, p.headSize = 1e300; }},
      {"a size whose handles overflow", [](BlowParams& p, auto&) { p.tailSize = 1.7e308; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BlowParams p = Params(72, true, true);
    auto circle = Circle(50);
    c.change(p, circle);
    const Blown b = Blow(p, circle, true);
    EXPECT_EQ(b.err, qm::kBadParameterErr);
    EXPECT_FALSE(b.out.changed);
  }
}

}  // namespace

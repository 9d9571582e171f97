// The blurred path's numbers: step counts from stroke widths, the widths and
// opacities of the stacked copies, which extra layers are built, and the
// styles the copies get.
#include "groups/blur/BlurGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qm {
namespace {

// Modes 0 to 2 derive the count from the width, while mode 3 gives 0 even at 40 pt. The last two
// cases pin extreme widths: 65536 pt and 1e300 pt must still yield a small defined count, 2 in
// both.
TEST(BlurStepCount, FollowsTheStrokeWidthInEachMode) {
  struct Case {
    const char* name;
    std::int32_t mode;
    double widthPt;
    std::int32_t expected;
  } cases[] = {
      {"high, narrow", 0, 2.5, 6},
      {"high, 3 pt", 0, 3, 7},
      {"high, 4.5 pt rounds half away from zero", 0, 4.5, 11},
      {"medium, narrow", 1, 2.9, 2},
      {"medium, 4 pt", 1, 4, 5},
      {"low, 3 pt", 2, 3, 3},
      {"low, 10 pt", 2, 10, 6},
      {"given count", 3, 40, 0},
      // The rounded width is cut to 16 bits: 65536 wraps to 0, then at least 1.
      {"medium, beyond 16 bits", 1, 65536, 2},
      {"high, a huge width stays defined", 0, 1e300, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BlurStepCount(c.mode, c.widthPt), c.expected);
  }
}

// Collects each copy's width factor in plan order, widest first.
std::vector<double> Widths(const BlurPlan& plan) {
  std::vector<double> out;
  for (const BlurCopy& copy : plan.copies) out.push_back(copy.widthFactor);
  return out;
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
  // The size check stops this helper before indexing past either vector.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << "at " << i;
}

TEST(PlanBlur, StacksNarrowerCopiesFromATransparentWidestOne) {
  // scan holds the path count, a field that is 0 when no path has a stroke, and the stroke width
  // in points. Widths step down evenly from 1: five copies run 1, 0.8 … 0.2, and two copies give
  // 1, 0.5 inside or outside but 1, 1/3 at centre placement 0.
  struct Case {
    const char* name;
    std::int32_t placement;
    std::int32_t stepMode;
    std::int32_t stepCount;
    BlurScan scan;
    std::vector<double> widths;
  } cases[] = {
      // A 4 pt stroke added to a fill-only path, medium density: 4 + 1 copies.
      {"defaults on an added 4 pt stroke", 2, 1, 3, {1, 5, 4.0}, {1, 0.8, 0.6, 0.4, 0.2}},
      {"given 2, inside", 1, 3, 2, {1, 0, 4.0}, {1, 0.5}},
      {"given 2, outside", 2, 3, 2, {1, 0, 4.0}, {1, 0.5}},
      {"given 2, centre", 0, 3, 2, {1, 0, 4.0}, {1, 1.0 / 3}},
      // Mended: a stored count below 2 divided by zero; it counts as 2.
      {"given 1 counts as 2", 1, 3, 1, {1, 0, 4.0}, {1, 0.5}},
      {"given 0 counts as 2", 1, 3, 0, {1, 0, 4.0}, {1, 0.5}},
      {"given -7 counts as 2", 0, 3, -7, {1, 0, 4.0}, {1, 1.0 / 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlurredPathPGParams record;
    record.placement = c.placement;
    record.stepMode = c.stepMode;
    record.stepCount = c.stepCount;
    const auto plan = PlanBlur(record, c.scan);
    ASSERT_TRUE(plan.has_value());
    ExpectNear(Widths(*plan), c.widths);
    EXPECT_EQ(plan->copies.front().opacity, 0) << "the widest copy is fully transparent";
    for (const BlurCopy& copy : plan->copies) {
      EXPECT_TRUE(std::isfinite(copy.opacity));
      EXPECT_GE(copy.opacity, 0);
      EXPECT_LE(copy.opacity, 1);
    }
    // finalWidthFactor is the last width less one step: 0.2 − 0.2 = 0 for five copies, 0.5 − 0.5 =
    // 0 for two, and 1/3 − 2/3 = −1/3 at centre.
    EXPECT_NEAR(plan->finalWidthFactor, c.widths.back() - (c.widths.front() - c.widths[1]), 1e-12);
  }
}

// The opacities follow the fade curve: with no curve, each copy adds
// w · contrast; at the full curve the last value of the fade is 1 − contrast.
TEST(PlanBlur, OpacitiesFollowTheFadeCurve) {
  // stepMode 3 takes the number of copies from stepCount, as in the cases above.
  BlurredPathPGParams record;
  record.stepMode = 3;
  record.stepCount = 5;
  record.contrast = 0.5;
  record.gradationCurve = 0;
  const auto straight = PlanBlur(record, {1, 0, 4});
  ASSERT_TRUE(straight.has_value());
  // F runs 1, H1, H2 + 1 − H1, ... (H = 1 − G/2 here); each copy's opacity is 1 − F.
  const std::vector<double> expected = {0, 0.125, 0.125, 0.25, 0.25};
  std::vector<double> opacities;
  for (const BlurCopy& copy : straight->copies) opacities.push_back(copy.opacity);
  ExpectNear(opacities, expected);

  // Curve −1: H = s·contrast + 1 − contrast, so at G = 1 H is 0.5.
  record.gradationCurve = -1;
  // Two copies suffice, since only the second opacity, after one fade step, is checked.
  record.stepCount = 2;
  const auto curved = PlanBlur(record, {1, 0, 4});
  ASSERT_TRUE(curved.has_value());
  // F after step 0 is H(G = 1) + (1 − 1) = 0.5, so the second copy is half opaque.
  EXPECT_NEAR(curved->copies[1].opacity, 0.5, 1e-12);
}

TEST(PlanBlur, EmptyResultsAndExtraLayers) {
  BlurredPathPGParams record;
  // Each scan lacks something a blur needs: any path, any stroke, or a width above zero.
  EXPECT_FALSE(PlanBlur(record, {0, 0, 0}).has_value()) << "no path";
  EXPECT_FALSE(PlanBlur(record, {2, 0, 0}).has_value()) << "no stroke anywhere";
  EXPECT_FALSE(PlanBlur(record, {2, 5, 0}).has_value()) << "a zero width";

  struct Case {
    const char* name;
    std::int32_t placement;
    std::int32_t pathCount;
    bool removeMask;
    bool unite;
  } cases[] = {
      {"outside, several paths: mask, no unite", 2, 3, true, false},
      {"outside, a single path never masks", 2, 1, false, false},
      {"inside: unite, no mask", 1, 3, false, true},
      {"centre: unite, no mask", 0, 1, false, true},
  };
  // record is shared, so each case changes only placement. The mask is built only for outside
  // placement with more than one path, and unite is set for inside and centre.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    record.placement = c.placement;
    const auto plan = PlanBlur(record, {c.pathCount, 5, 4});
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->removeMask, c.removeMask);
    EXPECT_EQ(plan->unite, c.unite);
  }

  // A fill copy underneath replaces the transparent widest copy.
  record.placement = 2;
  // The fill copy takes the place of the width-1 transparent copy, leaving the four from 0.8 down,
  // and a fillOpacity of 1.7 ends as 1.
  record.fillOpacityOn = 1;
  record.fillOpacity = 1.7;
  const auto withFill = PlanBlur(record, {1, 5, 4});
  ASSERT_TRUE(withFill.has_value());
  EXPECT_EQ(withFill->copies.size(), 4u);
  EXPECT_NEAR(withFill->copies.front().widthFactor, 0.8, 1e-12);
  EXPECT_TRUE(withFill->fillCopy);
  EXPECT_EQ(withFill->fillCopyOpacity, 1);
}

TEST(EnsureStroke, StrokesFilledPathsOnlyWithAutoStyle) {
  AIPathStyle fillOnly{};
  fillOnly.fillPaint = 1;
  fillOnly.fillColor = {0.2, 0.4, 0.6};
  fillOnly.strokeWidth = 1;
  EXPECT_FALSE(EnsureStroke(fillOnly, false).has_value()) << "nothing is written without auto style";

  // fillOnly has strokePaint 0, so its strokeWidth of 1 is replaced by kAddedStrokeWidthPt when
  // auto style adds the stroke.
  const auto stroked = EnsureStroke(fillOnly, true);
  ASSERT_TRUE(stroked.has_value());
  EXPECT_TRUE(stroked->strokePaint);
  EXPECT_EQ(stroked->strokeWidth, kAddedStrokeWidthPt);
  EXPECT_EQ(stroked->cap, kRoundCap);
  EXPECT_EQ(stroked->join, kRoundJoin);

  // thin already has a stroke, so EnsureStroke still returns a style but keeps its 0.5 pt width
  // and red colour.
  AIPathStyle thin = fillOnly;
  thin.strokePaint = 1;
  thin.strokeWidth = 0.5;
  thin.strokeColor = {1, 0, 0};
  const auto kept = EnsureStroke(thin, true);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->strokeWidth, 0.5) << "a stroke that is there keeps its width";
  EXPECT_EQ(kept->strokeColor.red, 1);
}

TEST(StyleCopy, NarrowsStrokesOrKeepsOnlyTheFill) {
  AIPathStyle style{};
  style.fillPaint = 1;
  style.strokePaint = 1;
  style.strokeWidth = 4;
  // Without keepFill the copy loses its fill and its stroke width is scaled by factor, 4 × 0.25 =
  // 1; a factor of 0 drops the stroke paint and leaves the width at 4; keepFill keeps only the
  // fill.
  struct Case {
    const char* name;
    double factor;
    bool keepFill;
    bool fill;
    bool stroke;
    double width;
  } cases[] = {
      {"full width", 1, false, false, true, 4},
      {"narrower", 0.25, false, false, true, 1},
      {"no width", 0, false, false, false, 4},
      {"fill copy", 0.5, true, true, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AIPathStyle out = StyleCopy(style, c.factor, c.keepFill);
    EXPECT_EQ(out.fillPaint != 0, c.fill);
    EXPECT_EQ(out.strokePaint != 0, c.stroke);
    EXPECT_DOUBLE_EQ(out.strokeWidth, c.width);
  }
}

TEST(BlurFrame, GrowsTheBoundsByHalfTheWidthAndOnePoint) {
  // Fields run left, top, right, bottom, with top above bottom. Half of 6 plus 1 grows each side
  // by 4, so 10 becomes 6, 50 becomes 54, 30 becomes 34 and 20 becomes 16.
  const AIRealRect frame = BlurFrameRect({10, 50, 30, 20}, 6);
  EXPECT_EQ(frame.left, 6);
  EXPECT_EQ(frame.top, 54);
  EXPECT_EQ(frame.right, 34);
  EXPECT_EQ(frame.bottom, 16);
  // Only some corner coordinates are checked: the first corner is (left, top), the second lies at
  // the bottom and the third at the right.
  const auto corners = BlurFrameCorners(frame);
  ASSERT_EQ(corners.size(), 4u);
  EXPECT_EQ(corners[0].h, 6);
  EXPECT_EQ(corners[0].v, 54);
  EXPECT_EQ(corners[1].v, 16);
  EXPECT_EQ(corners[2].h, 34);
}

}  // namespace
}  // namespace qm

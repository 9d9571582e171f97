// The group views' edit rules (clamps, units, the step count's floor) and
// their enable rules.
#include "groups/framework/GroupViewRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace qm {
namespace {

// A non-number typed value must leave the field untouched, so the case that uses it compares
// against the value a fresh record already holds.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each percent setter divides by 100 and clamps. Contrast is held within 0..10, so 1500 stores 10
// and −3 stores 0. The curve has a floor of −1, so −250 stores −1. Fill opacity has a ceiling of
// 1.
TEST(BlurViewRules, ClampAndScaleTypedValues) {
  struct Case {
    const char* name;
    void (*set)(BlurredPathPGParams&, double);
    double typed;
    // A pointer to member lets one table check every setter against the field it writes.
    double BlurredPathPGParams::*field;
    double stored;
  } cases[] = {
      {"contrast 1500 % stores 10", SetContrastPercent, 1500, &BlurredPathPGParams::contrast, 10.0},
      {"contrast below 0", SetContrastPercent, -3, &BlurredPathPGParams::contrast, 0},
      {"contrast 50 %", SetContrastPercent, 50, &BlurredPathPGParams::contrast, 0.5},
      {"curve beyond -100", SetGradationCurvePercent, -250, &BlurredPathPGParams::gradationCurve, -1},
      {"curve 25 %", SetGradationCurvePercent, 25, &BlurredPathPGParams::gradationCurve, 0.25},
      {"fill opacity above 100", SetFillOpacityPercent, 140, &BlurredPathPGParams::fillOpacity, 1},
      {"not a number keeps the value", SetContrastPercent, kNaN, &BlurredPathPGParams::contrast, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh record for each case keeps one case's write out of the next, so the NaN case sees
    // the default contrast of 0.5.
    BlurredPathPGParams record;
    c.set(record, c.typed);
    EXPECT_DOUBLE_EQ(record.*c.field, c.stored);
  }
}

TEST(BlurViewRules, StepCountsBelowTwoBecomeTwo) {
  struct Case {
    double typed;
    std::int32_t stored;
  } cases[] = {{1, 2}, {0, 2}, {-40, 2}, {1.9, 2}, {2, 2}, {7.6, 7}, {32767, 32767}, {1e12, 32767}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    BlurredPathPGParams record;
    SetStepCount(record, c.typed);
    EXPECT_EQ(record.stepCount, c.stored);
  }
}

// Placement 2 enables only removeFill among these four. Placement 0 with step mode 3 and fill
// opacity on enables the other three and disables removeFill.
TEST(BlurViewRules, EnableOnlyWhatTheRecordUses) {
  BlurredPathPGParams record;
  record.placement = 2;
  BlurViewEnables on = BlurViewEnablesFor(record);
  EXPECT_TRUE(on.removeFill);
  EXPECT_FALSE(on.unite);
  EXPECT_FALSE(on.stepCount);
  EXPECT_FALSE(on.fillOpacity);
  record.placement = 0;
  record.stepMode = 3;
  record.fillOpacityOn = 1;
  on = BlurViewEnablesFor(record);
  EXPECT_FALSE(on.removeFill);
  EXPECT_TRUE(on.unite);
  EXPECT_TRUE(on.stepCount);
  EXPECT_TRUE(on.fillOpacity);
}

// The axis count is clamped to 1..32767. The centre percent is divided by 100 and capped at 200,
// so 25000 stores 200 while −50 stores −0.5. Tilt is turned into radians with a ceiling of 180°,
// so 270 stores π.
TEST(RotateMirrorViewRules, ClampCountsPositionsAndTilt) {
  RotateMirrorPGParams record;
  SetAxisCount(record, 0);
  EXPECT_EQ(record.axisCount, 1);
  SetAxisCount(record, -5);
  EXPECT_EQ(record.axisCount, 1);
  SetAxisCount(record, 40000);
  EXPECT_EQ(record.axisCount, 32767);
  SetCenterPercent(record.centerX, 25000);
  EXPECT_DOUBLE_EQ(record.centerX, 200);
  SetCenterPercent(record.centerY, -50);
  EXPECT_DOUBLE_EQ(record.centerY, -0.5);
  SetTiltDegrees(record, 270);
  EXPECT_DOUBLE_EQ(record.tilt, std::numbers::pi);
  SetTiltDegrees(record, -45);
  EXPECT_DOUBLE_EQ(record.tilt, -std::numbers::pi / 4);
}

// The third flag alone turns on apply; expand and release also need the first two flags.
TEST(EnableButtons, FollowTheSelectionFlags) {
  // Only a clipping path selected: every flag clear, every button off.
  const GroupButtonEnables none = EnableButtons({});
  EXPECT_FALSE(none.expand || none.release || none.apply);
  const GroupButtonEnables path = EnableButtons({false, false, true});
  EXPECT_TRUE(path.apply);
  EXPECT_FALSE(path.expand || path.release);
  const GroupButtonEnables group = EnableButtons({true, true, true});
  EXPECT_TRUE(group.expand && group.release && group.apply);
}

}  // namespace
}  // namespace qm

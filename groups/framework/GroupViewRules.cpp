/*
 * Turns a value typed into a group view into the stored record value. Each setter clamps the value
 * to the view's range and scales percent to fractions or degrees to radians. Other rules derive
 * from a record or from the selection flags which controls are enabled.
 */
#include "groups/framework/GroupViewRules.h"

#include <algorithm>
#include <cmath>

#include "geometry/Geometry.h"

namespace qm {

namespace {

constexpr double kPercent = 100;
constexpr double kLargestCount = 32767;

// A typed value that is not a number changes nothing: the view shows the
// stored value again.
double Clamped(double value, double low, double high) { return std::clamp(value, low, high); }

}  // namespace

void SetGradationCurvePercent(BlurredPathPGParams& record, double percent) {
  if (std::isnan(percent)) return;
  // For example, 150 clamps to 100 and is stored as 1.0, and −30 becomes −0.3.
  record.gradationCurve = Clamped(percent, -100, 100) / kPercent;
}

void SetContrastPercent(BlurredPathPGParams& record, double percent) {
  if (std::isnan(percent)) return;
  record.contrast = Clamped(percent, 0, 1000) / kPercent;
}

void SetFillOpacityPercent(BlurredPathPGParams& record, double percent) {
  if (std::isnan(percent)) return;
  record.fillOpacity = Clamped(percent, 0, 100) / kPercent;
}

void SetStepCount(BlurredPathPGParams& record, double count) {
  if (std::isnan(count)) return;
  const double whole = std::trunc(Clamped(count, 1, kLargestCount));
  // 1.7 truncates to 1 and is stored as 2; 40000 clamps to 32767.
  record.stepCount = whole <= 1 ? 2 : static_cast<std::int32_t>(whole);
}

BlurViewEnables BlurViewEnablesFor(const BlurredPathPGParams& record) {
  BlurViewEnables on;
  // Placement 2 enables remove fill and disables unite; any other value does the reverse, so
  // exactly one of the two is on.
  on.removeFill = record.placement == 2;
  on.unite = record.placement != 2;
  on.stepCount = record.stepMode == 3;
  on.fillOpacity = record.fillOpacityOn != 0;
  return on;
}

void SetAxisCount(RotateMirrorPGParams& record, double count) {
  if (std::isnan(count)) return;
  record.axisCount = static_cast<std::int32_t>(std::trunc(Clamped(count, 1, kLargestCount)));
}

void SetCenterPercent(double& field, double percent) {
  if (std::isnan(percent)) return;
  field = Clamped(percent, -20000, 20000) / kPercent;
}

void SetTiltDegrees(RotateMirrorPGParams& record, double degrees) {
  if (std::isnan(degrees)) return;
  // 90 degrees is stored as π/2.
  record.tilt = Clamped(degrees, -180, 180) * kPi / 180;
}

GroupButtonEnables EnableButtons(const GroupSelectionFlags& flags) {
  return {flags.groupSelected, flags.groupSelectedForRelease, flags.convertibleSelected};
}

}  // namespace qm

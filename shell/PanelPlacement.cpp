#include "shell/PanelPlacement.h"

#include <cmath>
#include <limits>

namespace qm {
namespace {

// Stored to screen. The scale factor is a measurement; a broken one must
// not send the panel to infinity.
double Factor(double scale, std::int32_t hostMajorVersion) {
  const double s = std::isfinite(scale) && scale > 0 ? scale : 1.0;
  return hostMajorVersion > kLastPanelUnitHostVersion ? s : 1.0 / s;
}

}  // namespace

ScreenPoint NextCascadeLocation(std::int32_t& cascadeOffsetPx, ScreenPoint screenSizePx) {
  const std::int32_t d = cascadeOffsetPx >= 0 && cascadeOffsetPx <= kCascadeLastOffsetPx ? cascadeOffsetPx : 0;
  cascadeOffsetPx = d + kCascadeStepPx;
  // Integer division truncates toward zero, as the ninth must.
  return {d + screenSizePx.x / 9, d + screenSizePx.y / 9};
}

bool IsOffScreen(ScreenPoint locationPx, ScreenPoint windowSizePx, ScreenPoint screenSizePx) {
  if (locationPx.x < 0 || locationPx.y < 0) return true;
  // In 64 bits: a huge window or screen must not overflow the comparison.
  const std::int64_t rightLimit = std::int64_t{screenSizePx.x} - windowSizePx.x / 2;
  const std::int64_t bottomLimit = std::int64_t{screenSizePx.y} - windowSizePx.y / 2;
  return locationPx.x > rightLimit || locationPx.y > bottomLimit;
}

std::int32_t RoundToPixel(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::round(value);  // half away from zero
  if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(rounded);
}

double PanelScaleFactor(std::int32_t windowWidthPx, double panelWidthUnits) {
  if (windowWidthPx <= 0 || !(panelWidthUnits > 0) || !std::isfinite(panelWidthUnits)) return 1.0;
  return windowWidthPx / panelWidthUnits;
}

ScreenPoint StoredToScreen(ScreenPoint stored, double scale, std::int32_t hostMajorVersion) {
  const double factor = Factor(scale, hostMajorVersion);
  return {RoundToPixel(stored.x * factor), RoundToPixel(stored.y * factor)};
}

ScreenPoint ScreenToStored(ScreenPoint locationPx, double scale, std::int32_t hostMajorVersion) {
  const double factor = Factor(scale, hostMajorVersion);
  // Within half a stored step before the way back; where a stored step is
  // wider than a pixel not every pixel can be met, but a second round trip
  // lands where the first did, so a panel never creeps.
  return {RoundToPixel(locationPx.x / factor), RoundToPixel(locationPx.y / factor)};
}

}  // namespace qm

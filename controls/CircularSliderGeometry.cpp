#include "controls/CircularSliderGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm {
namespace {

constexpr std::int32_t kFullTurnDeg = 360;

// Integer remainder in [0, 360) for any sign of `angleDeg`.
std::int64_t WrapDegrees(std::int64_t angleDeg) {
  const std::int64_t r = angleDeg % kFullTurnDeg;
  return r < 0 ? r + kFullTurnDeg : r;
}

}  // namespace

DialLayout LayoutDial(std::int32_t clientWidthPx, std::int32_t clientHeightPx) {
  const std::int32_t side = std::max<std::int32_t>(0, std::min(clientWidthPx, clientHeightPx));
  DialLayout layout;
  layout.sidePx = side;
  layout.center = {side / 2, side / 2};
  layout.radiusPx = side / 2;
  layout.knobRadiusPx = layout.radiusPx < kDialSmallRadiusPx ? kDialSmallKnobRadiusPx : side / 12;
  return layout;
}

bool IsDialRangeUsable(const DialState& state) { return state.maximum > state.minimum; }

std::int32_t DialKnobAngleDeg(const DialState& state) {
  // 64 bits: a range spanning most of int32 must not overflow the product.
  std::int64_t steps = 0;
  if (IsDialRangeUsable(state)) {
    const std::int64_t span = std::min<std::int64_t>(std::int64_t{state.maximum} - state.minimum, kFullTurnDeg);
    steps = (std::int64_t{state.position} - state.minimum) * kFullTurnDeg / span;
  }
  std::int64_t u = WrapDegrees(std::int64_t{state.zeroAngleDeg} + steps);
  if (state.counterClockwise) u = WrapDegrees(kFullTurnDeg - u);
  return static_cast<std::int32_t>(u);
}

DialPoint DialKnobCenter(DialPoint center, std::int32_t radiusPx, std::int32_t knobRadiusPx,
                         std::int32_t knobAngleDeg) {
  const double track = static_cast<double>(radiusPx) - knobRadiusPx - kDialKnobInsetPx;
  const double angleRad = knobAngleDeg * std::numbers::pi / 180.0;
  return {static_cast<std::int32_t>(std::lround(center.x + std::sin(angleRad) * track)),
          static_cast<std::int32_t>(std::lround(center.y - std::cos(angleRad) * track))};
}

double DialAngleFromPoint(const DialState& state, DialPoint center, DialPoint point) {
  // Mirroring x turns the counter-clockwise reading into the clockwise one.
  const double dx = state.counterClockwise ? double(center.x) - point.x : double(point.x) - center.x;
  const double dy = double(point.y) - center.y;
  double a = 0.0;
  if (dx != 0.0) {
    a = 90.0 - std::atan(-dy / dx) * 180.0 / std::numbers::pi;
    if (dx < 0.0) a += 180.0;
  } else {
    a = dy >= 0.0 ? 180.0 : 0.0;
  }
  a -= state.zeroAngleDeg;
  a = std::fmod(a, 360.0);
  if (a < 0.0) a += 360.0;
  // A difference a hair below 0 becomes exactly 360 once 360 is added; that
  // is the start of the turn, not a sector past the last one.
  if (a >= 360.0) a = 0.0;
  return a;
}

std::int32_t DialPositionFromPoint(const DialState& state, DialPoint center, DialPoint point) {
  if (!IsDialRangeUsable(state)) return state.minimum;
  const double a = DialAngleFromPoint(state, center, point);
  const std::int64_t count = std::int64_t{state.maximum} + 1 - state.minimum;
  const auto sector = static_cast<std::int64_t>(std::floor(static_cast<double>(count) * a / 360.0));
  return static_cast<std::int32_t>(state.minimum + std::clamp<std::int64_t>(sector, 0, count - 1));
}

}  // namespace qm

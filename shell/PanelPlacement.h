// Where panels go on the screen: the default-location cascade, the
// off-screen rule for a stored location, and the conversion between screen
// pixels and the host's panel units. Plain arithmetic on integers and the
// scale factor; the host calls are in Panels.h.
#pragma once

#include <cstdint>

namespace qm {

// A screen position or size in whole pixels (x right, y down), or the same
// in host panel units where a name says so.
struct ScreenPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// Step between successive default locations, and the largest offset used
// before the cascade starts again at 0 (six positions: 0 ... 320).
inline constexpr std::int32_t kCascadeStepPx = 64;
inline constexpr std::int32_t kCascadeLastOffsetPx = 320;

// The next default location on a screen of `screenSizePx`: one ninth of
// each dimension (truncated toward zero) plus the cascade offset, which
// advances by kCascadeStepPx per call and restarts after
// kCascadeLastOffsetPx. `cascadeOffsetPx` is the caller's running offset.
ScreenPoint NextCascadeLocation(std::int32_t& cascadeOffsetPx, ScreenPoint screenSizePx);

// True when a panel window of `windowSizePx` whose top-left stands at
// `locationPx` would not come back usable: negative in x or y, or further
// right than the screen width minus half the window width, or further down
// than the screen height minus half the window height.
bool IsOffScreen(ScreenPoint locationPx, ScreenPoint windowSizePx, ScreenPoint screenSizePx);

// Rounds half away from zero, saturating at the 32-bit range; a NaN gives 0.
std::int32_t RoundToPixel(double value);

// Pixels per panel unit measured on a window: its width in pixels over the
// panel's width in panel units. 1 when either width is not positive, so
// that a panel not laid out yet scales by nothing.
double PanelScaleFactor(std::int32_t windowWidthPx, double panelWidthUnits);

// Host major versions above this one keep "Location" in panel units,
// older ones in pixels times the scale factor.
inline constexpr std::int32_t kLastPanelUnitHostVersion = 17;

// A stored "Location" as the screen position (pixels) to move the panel's
// window to: times the scale factor for hosts above
// kLastPanelUnitHostVersion, divided by it for older ones; rounded half
// away from zero. A scale factor that is not a positive number counts as 1.
ScreenPoint StoredToScreen(ScreenPoint stored, double scale, std::int32_t hostMajorVersion);

// The "Location" to store for a panel whose window top-left, less the
// window offset, stands at `locationPx`: the inverse of StoredToScreen, so
// that a panel closed and created again comes back to where it was (exactly
// when a stored unit is at most a pixel on the screen, else to the nearest
// pixel the host can be sent to, and from then on to that same pixel).
ScreenPoint ScreenToStored(ScreenPoint locationPx, double scale, std::int32_t hostMajorVersion);

}  // namespace qm

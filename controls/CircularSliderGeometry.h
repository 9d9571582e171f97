// The round angle dial's geometry as plain arithmetic: where the disc and the
// knob go for a client size, and which position a pointed pixel selects. No
// window is needed, so every rule here is tested on values alone.
//
// Coordinates are client pixels with x to the right and y down. Angles are
// whole degrees measured clockwise from the top of the disc unless a name
// says otherwise.
#pragma once

#include <cstdint>

namespace qm {

// A pixel position in client coordinates (x right, y down).
struct DialPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const DialPoint&, const DialPoint&) = default;
};

// Where the disc lies in a client area: the largest square at the top-left
// corner, its centre, its radius and the knob radius that suits it.
struct DialLayout {
  std::int32_t sidePx = 0;  // the square's side; the disc is (0, 0, sidePx, sidePx)
  DialPoint center;
  std::int32_t radiusPx = 0;
  std::int32_t knobRadiusPx = 0;
  friend bool operator==(const DialLayout&, const DialLayout&) = default;
};

// The trackbar values the dial shows: the range and how angles are read.
struct DialState {
  std::int32_t minimum = 0;
  std::int32_t maximum = 359;
  std::int32_t position = 0;
  std::int32_t zeroAngleDeg = 0;  // added to the position's angle: where position `minimum` points
  bool counterClockwise = false;  // angles grow counter-clockwise on the screen
};

// Knob radius for dials whose radius is below kDialSmallRadiusPx; larger
// dials take a twelfth of the side.
inline constexpr std::int32_t kDialSmallKnobRadiusPx = 2;
inline constexpr std::int32_t kDialSmallRadiusPx = 18;
// Gap between the knob and the disc's rim.
inline constexpr std::int32_t kDialKnobInsetPx = 3;

// The layout for a client area of `clientWidthPx` x `clientHeightPx`; a
// negative size counts as 0 (an empty disc at the origin).
DialLayout LayoutDial(std::int32_t clientWidthPx, std::int32_t clientHeightPx);

// True when the range holds more than one position. A range with
// maximum <= minimum has a single position, `minimum`: its knob stands at the
// zero angle and every point selects `minimum`.
bool IsDialRangeUsable(const DialState& state);

// The knob's angle in whole degrees in [0, 360), clockwise from the top, for
// the state's position. A range wider than 360 maps one unit to one degree,
// so its positions wrap around the disc.
std::int32_t DialKnobAngleDeg(const DialState& state);

// The knob's centre (rounded to the nearest pixel) for a disc of
// `radiusPx` around `center` and a knob of `knobRadiusPx`: the knob runs on
// the circle kDialKnobInsetPx inside the rim.
DialPoint DialKnobCenter(DialPoint center, std::int32_t radiusPx, std::int32_t knobRadiusPx, std::int32_t knobAngleDeg);

// The clockwise angle from the top, in degrees in [0, 360), at which `point`
// lies seen from `center`, with the state's direction and zero angle taken
// off. A point on the centre reads as straight down (180 before the zero
// angle is taken off).
double DialAngleFromPoint(const DialState& state, DialPoint center, DialPoint point);

// The position `point` selects: the range's positions divide the full turn
// into equal sectors, the first starting at the zero angle. Always within
// [minimum, maximum] (just `minimum` for a single-position range).
std::int32_t DialPositionFromPoint(const DialState& state, DialPoint center, DialPoint point);

}  // namespace qm

// The rotate mirror's construction, apart from the host: the centre, the
// sector angle, the sector path that cuts the source to one sector, the
// transforms of the copies, the centre cross and the sector-edge guide, and
// the panel's reset table. BuildRotation and BuildMirror (RotateMirror.h)
// make the art.
//
// Artwork coordinates in points, y axis up; angles in radians,
// anticlockwise; a box's top is its largest y.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "QMTypes.h"
#include "records/GroupRecords.h"

namespace qm {

enum class MirrorClipMode : std::int16_t { Crop = 0, Mask = 1, None = 2 };

// The direction the first sector edge points to before the tilt.
inline constexpr double kSectorUpRad = 1.5707963267948966;
// Half the arm length of the centre cross, in points.
inline constexpr double kCentreCrossArmPt = 8;
// How far above the box the sector-edge guide reaches, in points.
inline constexpr double kSectorGuideReachPt = 200;

// The centre for a source with `bounds`: the box's middle moved by
// centerX widths and centerY heights (the defaults -0.5, -0.5 give the
// left-bottom corner).
AIRealPoint MirrorCentre(const AIRealRect& bounds, double centerX, double centerY);

// 2π / n, negative when flipped (the copies then turn clockwise).
double SectorAngle(std::int32_t axisCount, bool flip);

// The closed corner path that keeps one sector of the turned source: box
// `box` is the bounds of the source turned so its first sector edge points
// up from `centre`. For a rotation the sector runs from the up ray to the
// ray at up − d; for a mirror from the up ray to the mirror axis at
// up − d/2. Nothing when the bounding ray misses the box edge it must meet
// (the box is too flat for the angle).
std::optional<std::vector<AIRealPoint>> SectorPath(bool mirror, std::int32_t axisCount, bool flip,
                                                   const AIRealRect& box, const AIRealPoint& centre);

// The mirror axis angle: up − d/2.
double MirrorAxisAngle(double sectorAngleRad);

// Where each of the n turned copies of the cut sector goes: copy k is the
// sector (already turned back by the tilt) turned by k·d about the centre.
std::vector<AIRealMatrix> CopyTransforms(std::int32_t axisCount, bool flip, const AIRealPoint& centre);

// The two open three-point paths of the centre cross: horizontal, then
// vertical, each through the centre.
std::vector<std::vector<AIRealPoint>> CentreCross(const AIRealPoint& centre);

// The sector-edge guide: an open path from above the box's top down to the
// centre and out along the second sector edge, turned by the tilt.
std::vector<AIRealPoint> SectorEdgeGuide(const AIRealPoint& centre, double boxTop, double sectorAngleRad,
                                         double tiltRad);

// One row of the reset table: centre in percent, tilt in degrees, flip.
struct MirrorResetRow {
  double centerXPercent;
  double centerYPercent;
  double tiltDeg;
  std::int32_t flip;
};
inline constexpr std::int16_t kMirrorResetRowCount = 24;
const MirrorResetRow& MirrorResetTable(std::int16_t index);

// The reset index after the reset button: Shift steps forward, Shift with
// Alt back, wrapping over the 24 rows; without Shift it stays.
std::int16_t StepResetIndex(std::int16_t index, bool shift, bool alt);

// Writes the row of `record.resetIndex` into the record (Shift also turns
// both guides on).
void ApplyReset(RotateMirrorPGParams& record, bool shift, bool alt);

}  // namespace qm

/*
 * Computes the rotate mirror's numbers without calling the host: the centre from the source
 * bounds, the signed sector angle, the polygon that clips one sector, the copy matrices, the guide
 * paths and the reset rows. SectorPath chooses its polygon by axis count. When the bounding ray is
 * neither vertical nor horizontal, RayMeets finds where it crosses a box edge. ApplyReset first
 * steps the index with StepResetIndex and then copies the chosen row through MirrorResetTable,
 * which clamps the index.
 */
#include "groups/rotatemirror/RotateMirrorGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/Geometry.h"
#include "geometry/Matrix.h"

namespace qm {

namespace {

// Length of the construction ray from the centre; any length works, the
// intersection takes the infinite line.
constexpr double kRayLengthPt = 100;

constexpr double kDegToRad = kPi / 180;

// Each row follows MirrorResetRow: centre x and y in percent, tilt in degrees, flip as 0 or 1.
// StepResetIndex walks them in this order.
constexpr std::array<MirrorResetRow, kMirrorResetRowCount> kResetRows = {{
    {-50, -50, 0, 0},  {-50, -50, -90, 1}, {0, -50, 90, 0}, {0, -50, 0, 1},   {0, -50, 0, 0},   {0, -50, -90, 1},
    {50, -50, 90, 0},  {50, -50, 0, 1},    {50, 0, 180, 0}, {50, 0, 90, 1},   {50, 0, 90, 0},   {50, 0, 0, 1},
    {50, 50, 180, 0},  {50, 50, 90, 1},    {0, 50, -90, 0}, {0, 50, 180, 1},  {0, 50, 180, 0},  {0, 50, 90, 1},
    {-50, 50, -90, 0}, {-50, 50, 180, 1},  {-50, 0, 0, 0},  {-50, 0, -90, 1}, {-50, 0, -90, 0}, {-50, 0, 180, 1},
}};

// The ray becomes a segment from the centre to a point kRayLengthPt away at angleRad.
// LineIntersect's empty result is passed on unchanged.
std::optional<AIRealPoint> RayMeets(const AIRealPoint& centre, double angleRad, const AIRealPoint& edgeFrom,
                                    const AIRealPoint& edgeTo) {
  const AIRealPoint far{centre.h + kRayLengthPt * std::cos(angleRad), centre.v + kRayLengthPt * std::sin(angleRad)};
  return LineIntersect(centre, far, edgeFrom, edgeTo);
}

}  // namespace

AIRealPoint MirrorCentre(const AIRealRect& bounds, double centerX, double centerY) {
  // For example, bounds left 0, right 100, bottom 0 and top 50 with centerX and centerY −0.5 give
  // h = 50 − 50 = 0 and v = 25 − 25 = 0.
  return {(bounds.left + bounds.right) / 2 + (bounds.right - bounds.left) * centerX,
          (bounds.top + bounds.bottom) / 2 + (bounds.top - bounds.bottom) * centerY};
}

double SectorAngle(std::int32_t axisCount, bool flip) {
  // Counts below 1 are treated as 1, so 0 or negative axes give a full turn of 2π instead of a
  // division by zero.
  const double d = kTwoPi / std::max<std::int32_t>(1, axisCount);
  return flip ? -d : d;
}

// For example, 6 axes give d = π/3 and an axis at π/2 − π/6 = π/3.
double MirrorAxisAngle(double sectorAngleRad) { return kSectorUpRad - sectorAngleRad / 2; }

std::optional<std::vector<AIRealPoint>> SectorPath(bool mirror, std::int32_t axisCount, bool flip,
                                                   const AIRealRect& box, const AIRealPoint& C) {
  // S is the box side the sector opens towards: the right side when unflipped, because up − d
  // turns clockwise, and the left side when flipped.
  const double S = flip ? box.left : box.right;
  const double d = SectorAngle(axisCount, flip);
  const AIRealPoint top{C.h, box.top};
  // halfBox is the part of the box on S's side of the vertical through the centre; quarter is the
  // part of that above the centre.
  const std::vector<AIRealPoint> halfBox = {top, {C.h, box.bottom}, {S, box.bottom}, {S, box.top}};
  const std::vector<AIRealPoint> quarter = {top, C, {S, C.v}, {S, box.top}};
  const AIRealPoint topLeft{box.left, box.top};
  const AIRealPoint topRight{box.right, box.top};

  if (mirror) {
    // A mirror with one axis keeps half the box; with two axes the axis at up − π/2 is horizontal,
    // so a quarter is kept; with more axes the axis meets the top edge.
    if (axisCount <= 1) return halfBox;
    if (axisCount == 2) return quarter;
    const auto hit = RayMeets(C, MirrorAxisAngle(d), topLeft, topRight);
    if (!hit) return std::nullopt;
    return std::vector<AIRealPoint>{top, C, *hit};
  }
  // For a rotation, 4 axes put the ray at 0, which is horizontal. With 3 axes it points at −30°
  // and meets side S. With 5 or more it points above the horizontal and meets the top edge.
  if (axisCount <= 2) return halfBox;
  if (axisCount == 4) return quarter;
  const double a = kSectorUpRad - d;
  if (axisCount == 3) {
    const auto hit = RayMeets(C, a, {S, box.top}, {S, box.bottom});
    if (!hit) return std::nullopt;
    // The polygon is the top, the centre, the hit on side S below the centre's level, and the top
    // corner on S.
    return std::vector<AIRealPoint>{top, C, *hit, {S, box.top}};
  }
  const auto hit = RayMeets(C, a, topLeft, topRight);
  if (!hit) return std::nullopt;
  return std::vector<AIRealPoint>{top, C, *hit};
}

std::vector<AIRealMatrix> CopyTransforms(std::int32_t axisCount, bool flip, const AIRealPoint& centre) {
  const double d = SectorAngle(axisCount, flip);
  std::vector<AIRealMatrix> out;
  // Copy 0 is the identity and copy k is turned by k·d; non-positive counts still give one copy.
  out.reserve(static_cast<std::size_t>(std::max<std::int32_t>(1, axisCount)));
  for (std::int32_t k = 0; k < std::max<std::int32_t>(1, axisCount); ++k) {
    out.push_back(k == 0 ? MatrixIdentity() : MatrixRotateAbout(centre, k * d));
  }
  return out;
}

std::vector<std::vector<AIRealPoint>> CentreCross(const AIRealPoint& C) {
  const double r = kCentreCrossArmPt;
  // Each arm runs kCentreCrossArmPt either side of the centre, with the centre as its middle
  // point.
  return {{{C.h - r, C.v}, C, {C.h + r, C.v}}, {{C.h, C.v - r}, C, {C.h, C.v + r}}};
}

std::vector<AIRealPoint> SectorEdgeGuide(const AIRealPoint& C, double boxTop, double sectorAngleRad, double tiltRad) {
  // A lies kSectorGuideReachPt above the box top, straight up from the centre. The second edge is
  // A turned by −d, and both ends then take the tilt. For example, with d = π/2 and no tilt, the
  // second end lies to the right at the same distance.
  const AIRealPoint A{C.h, boxTop + kSectorGuideReachPt};
  const AIRealPoint second = TransformPoint(MatrixRotateAbout(C, -sectorAngleRad), A);
  const AIRealMatrix tilt = MatrixRotateAbout(C, tiltRad);
  return {TransformPoint(tilt, A), C, TransformPoint(tilt, second)};
}

const MirrorResetRow& MirrorResetTable(std::int16_t index) {
  // An index out of range is clamped to 0 or 23, not wrapped.
  const auto i = static_cast<std::size_t>(std::clamp<std::int16_t>(index, 0, kMirrorResetRowCount - 1));
  return kResetRows[i];
}

std::int16_t StepResetIndex(std::int16_t index, bool shift, bool alt) {
  if (!shift) return index;
  const int step = alt ? -1 : 1;
  // The double modulo keeps negative sums in range: index 0 with Alt gives (−1 % 24 + 24) % 24 =
  // 23.
  const int wrapped = ((index + step) % kMirrorResetRowCount + kMirrorResetRowCount) % kMirrorResetRowCount;
  return static_cast<std::int16_t>(wrapped);
}

void ApplyReset(RotateMirrorPGParams& record, bool shift, bool alt) {
  record.resetIndex = StepResetIndex(record.resetIndex, shift, alt);
  // Only Shift turns both guides on; a plain reset leaves them as they are and reapplies the
  // current row.
  if (shift) {
    record.showCenter = 1;
    record.showEdges = 1;
  }
  const MirrorResetRow& row = MirrorResetTable(record.resetIndex);
  // Percent becomes a fraction (−50 becomes −0.5), and degrees become radians.
  record.centerX = row.centerXPercent / 100;
  record.centerY = row.centerYPercent / 100;
  record.tilt = row.tiltDeg * kDegToRad;
  record.flip = row.flip;
}

}  // namespace qm

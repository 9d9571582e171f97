/*
 * Plans a wallpaper pattern without calling the host. PlanWallpaper checks the record and then
 * derives, in order: the cell from the contents' bounds, the fundamental region inside the cell,
 * the transforms that complete the repeat unit, the lattice that steps the unit, and the offset of
 * every copy. The region's k points tie these steps together: FundamentalRegion sets them, and
 * UnitTransforms and LatticeOf read them as pivots and corners. Types are the indices of
 * kTypeNames, from 0 (p1) to 16 (p6m), used both as numbers and as WallpaperType.
 */
#include "groups/wallpaper/WallpaperGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <list>
#include <numbers>

#include "geometry/Matrix.h"

namespace qm {
namespace {

constexpr double kSqrt3 = 1.732050807568877;
// 4/√3: the hexagon height per contents width of the p6m cell.
constexpr double kP6mWidthFactor = 2.309401076758503;
constexpr double kDeg60 = std::numbers::pi / 3;
constexpr double kDeg120 = 2 * std::numbers::pi / 3;
constexpr double kDeg90 = std::numbers::pi / 2;
constexpr double kDeg180 = std::numbers::pi;
// A walk towards the range that takes more steps than this has met a range
// too far from the contents to be reached in floating point.
constexpr std::size_t kMaxWalkSteps = 10000000;

// The list is indexed by type number, and WallpaperTypeName guards the range.
constexpr std::array<const char*, kWallpaperTypeCount> kTypeNames = {
    "p1", "p2", "pm", "pmm", "pg", "pmg", "pgg", "cm", "cmm", "p3", "p31m", "p3m1", "p4", "p4m", "p4g", "p6", "p6m"};

// Each entry is a fraction of a lattice step and the period after which the shift repeats;
// fraction times period is a whole number of steps, for example 1/3·3 = 1 and 0.4·5 = 2.
constexpr std::array<WallpaperOffset, 9> kOffsets = {
    {{0.25, 4}, {1.0 / 3.0, 3}, {0.5, 2}, {2.0 / 3.0, 3}, {0.75, 4}, {0.2, 5}, {0.4, 5}, {0.6, 5}, {0.8, 5}}};

WallpaperType TypeOf(std::int16_t type) { return static_cast<WallpaperType>(type); }

AIRealPoint Pt(double x, double y) { return AIRealPoint{x, y}; }
AIRealPoint Mid(const AIRealPoint& a, const AIRealPoint& b) { return Pt((a.h + b.h) / 2, (a.v + b.v) / 2); }
AIRealPoint Turn(const AIRealPoint& p, const AIRealPoint& pivot, double angleRad) {
  return TransformPoint(MatrixRotateAbout(pivot, angleRad), p);
}
// H, V and T of the lattice table: mirrored about K0 across x, across y, and
// turned by 180° about it.
AIRealPoint H(const AIRealPoint& p, const AIRealPoint& k0) { return Pt(p.h, 2 * k0.v - p.v); }
AIRealPoint V(const AIRealPoint& p, const AIRealPoint& k0) { return Pt(2 * k0.h - p.h, p.v); }
AIRealPoint T(const AIRealPoint& p, const AIRealPoint& k0) { return Pt(2 * k0.h - p.h, 2 * k0.v - p.v); }

bool Finite(const AIRealRect& r) {
  return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

// Needs at least one point, because front() is read before the loop.
AIRealRect BoundsOf(const std::vector<AIRealPoint>& points) {
  AIRealRect r{points.front().h, points.front().v, points.front().h, points.front().v};
  for (const AIRealPoint& p : points) {
    r.left = std::min(r.left, p.h);
    r.right = std::max(r.right, p.h);
    // top takes the largest v and bottom the smallest, since y points up.
    r.top = std::max(r.top, p.v);
    r.bottom = std::min(r.bottom, p.v);
  }
  return r;
}

// Only the columns of pg and pmg can shift: their units fill a staircase,
// not their box, so shifted rows would overlap.
bool TakesRowShift(WallpaperType type) { return type != WallpaperType::Pg && type != WallpaperType::Pmg; }

// A period of 1 leaves the tile unchanged; RepeatTile multiplies by it only when a shift is set.
struct Shifts {
  double columnShift = 0;  // h: each column moves down by it
  double rowShift = 0;     // l: each row moves right by it
  std::int32_t period = 1;
};

// Centred and hexagonal lattices always shift each row by the lattice's s and ignore the offset
// controls.
Shifts ShiftsOf(const WallpaperLattice& lattice, WallpaperType type, const WallpaperPGParams& record) {
  Shifts shifts;
  if (lattice.kind != LatticeKind::Rectangular) {
    shifts.rowShift = lattice.s;
    return shifts;
  }
  // On a rectangular lattice, the offset applies only when it is switched on and its index is
  // valid. A vertical offset moves each column by a fraction of f, and a horizontal one moves each
  // row by a fraction of e. pg and pmg keep no shift in the horizontal case.
  if (record.offsetOn == 0) return shifts;
  const std::optional<WallpaperOffset> offset = OffsetOf(record.offsetIndex);
  if (!offset) return shifts;
  if (record.offsetVertical != 0) {
    shifts.columnShift = offset->fraction * lattice.f;
  } else if (TakesRowShift(type)) {
    shifts.rowShift = offset->fraction * lattice.e;
  } else {
    return shifts;
  }
  // The period is set only when a shift was chosen.
  shifts.period = offset->period;
  return shifts;
}

}  // namespace

const char* WallpaperTypeName(std::int16_t type) {
  if (type < 0 || type >= kWallpaperTypeCount) return nullptr;
  return kTypeNames[static_cast<std::size_t>(type)];
}

std::optional<WallpaperOffset> OffsetOf(std::int16_t offsetIndex) {
  if (offsetIndex < 0 || offsetIndex >= static_cast<std::int16_t>(kOffsets.size())) return std::nullopt;
  return kOffsets[static_cast<std::size_t>(offsetIndex)];
}

std::optional<WallpaperCell> UnitCell(std::int16_t type, const AIRealRect& bounds, double cellOffsetX,
                                      double cellOffsetY, double cellSizeX, double cellSizeY) {
  const double l = bounds.left;
  const double t = bounds.top;
  // Taking abs keeps w and h positive whatever the rectangle's orientation.
  const double w = std::abs(bounds.right - bounds.left);
  const double h = std::abs(bounds.top - bounds.bottom);
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  switch (type) {
    case 0:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
      // For example, left 0, top 100, w 40, h 20, offsets 0 and sizes 1 give p = (0, 100) and q =
      // (40, 80).
      x0 = l + w * cellOffsetX;
      y0 = t + h * cellOffsetY;
      x1 = x0 + w * cellSizeX;
      y1 = y0 - h * cellSizeY;
      break;
    case 1:
    case 8:
      // p2 and cmm use a cell twice the contents' size.
      x0 = l + w * cellOffsetX;
      y0 = t + h * cellOffsetY;
      x1 = x0 + 2 * w * cellSizeX;
      y1 = y0 - 2 * h * cellSizeY;
      break;
    case 7:
      // cm starts one cell size left of the contents' middle, so with offset 0 the doubled width
      // is centred on the middle: x0 = mid − sizeX·w and x1 = mid + sizeX·w.
      x0 = (l + bounds.right) / 2 + (cellOffsetX - cellSizeX) * w;
      y0 = t + h * cellOffsetY;
      x1 = x0 + 2 * w * cellSizeX;
      y1 = y0 - 2 * h * cellSizeY;
      break;
    case 9:
      // For p3 and p31m, p and q share x on the contents' middle, so the cell is a vertical
      // segment whose top lies w/(2√3) above the contents.
      x0 = x1 = (l + bounds.right) / 2 + w * cellOffsetX;
      y0 = t + w / (2 * kSqrt3) + w * cellOffsetY;
      y1 = y0 - (w * cellSizeX / kSqrt3 + h * cellSizeY);
      break;
    case 10:
      x0 = x1 = (l + bounds.right) / 2 + w * cellOffsetX;
      y0 = t + w / (2 * kSqrt3) + w * cellOffsetY;
      y1 = y0 - 2 * (w * cellSizeX / (2 * kSqrt3) + h * cellSizeY);
      break;
    case 11:
    case 15:
      // For p3m1 and p6, the vertical segment sits on the left edge and starts w/√3 above the top.
      x0 = x1 = l + w * cellOffsetX;
      y0 = t + w / kSqrt3 + h * cellOffsetY;
      y1 = y0 - (h * cellSizeY + 2 * w * cellSizeX / kSqrt3);
      break;
    case 12: {
      // p4 uses a square sized by the larger of w and h.
      const double m = std::max(w, h);
      x0 = l + w * cellOffsetX;
      y0 = t + h * cellOffsetY;
      x1 = x0 + m * cellSizeX;
      y1 = y0 - m * cellSizeY;
      break;
    }
    case 13:
    case 14: {
      // p4m and p4g use a square of side h·sizeY + w·sizeX; p4m's starts h further left.
      const double s = h * cellSizeY + w * cellSizeX;
      x0 = (type == 13 ? l - h : l) + w * cellOffsetX;
      y0 = t + h * cellOffsetY;
      x1 = x0 + s;
      y1 = y0 - s;
      break;
    }
    case 16: {
      // s is the cell height, and q lies s/(4√3) right of p. For example, w 40, h 0 and sizes 1
      // give s ≈ 92.38 and q.h − p.h ≈ 13.33.
      const double s = w * cellSizeX * kP6mWidthFactor + h * cellSizeY;
      x0 = l + w * cellOffsetX;
      y0 = t + w * kSqrt3 + h * cellOffsetY;
      x1 = x0 + s / (4 * kSqrt3);
      y1 = y0 - s;
      break;
    }
    default:
      // Type numbers outside 0 to 16 give no cell.
      return std::nullopt;
  }
  return WallpaperCell{Pt(x0, y0), Pt(x1, y1)};
}

std::optional<WallpaperRegion> FundamentalRegion(std::int16_t type, const WallpaperCell& cell) {
  const AIRealPoint p = cell.p;
  const AIRealPoint q = cell.q;
  const double x0 = p.h, y0 = p.v, x1 = q.h, y1 = q.v;
  const double w = std::abs(x1 - x0);
  WallpaperRegion region;
  switch (TypeOf(type)) {
    case WallpaperType::P1:
    case WallpaperType::Pm:
    case WallpaperType::Pmm:
    case WallpaperType::Pg:
    case WallpaperType::Pmg:
    case WallpaperType::Pgg:
      // The rectangle runs p, the point below p, q, then the point beside p.
      region.path = {p, Pt(x0, y1), q, Pt(x1, y0)};
      break;
    case WallpaperType::P2:
    case WallpaperType::Cmm:
      // A right triangle with its right angle at p.
      region.path = {p, Pt(x0, y1), Pt(x1, y0)};
      break;
    case WallpaperType::Cm:
      // The triangle's apex is the middle of the cell's bottom edge.
      region.path = {p, Pt((x0 + x1) / 2, y1), Pt(x1, y0)};
      break;
    case WallpaperType::P3:
      // p3 uses a rhombus of two equilateral triangles on segment pq, with q turned by ±60° about
      // p.
      region.path = {p, Turn(q, p, -kDeg60), q, Turn(q, p, kDeg60)};
      break;
    case WallpaperType::P31m:
      // p31m uses the equilateral triangle of p and q turned by −60° and +60°.
      region.path = {p, Turn(q, p, -kDeg60), Turn(q, p, kDeg60)};
      break;
    case WallpaperType::P3m1:
    case WallpaperType::P6: {
      // The turn direction depends on where q lies from p. With q straight below p, `below` is
      // true and `plus` is !(q.h < p.h) = true, so the turn is +60°.
      const bool below = q.v < p.v;
      const bool plus = below ? !(q.h < p.h) : !(q.h > p.h);
      region.path = {p, q, Turn(q, p, plus ? kDeg60 : -kDeg60)};
      break;
    }
    case WallpaperType::P4: {
      // p4 uses a square of side |x1 − x0|, built upward or downward to match q's side.
      const double dy = q.v > p.v ? w : -w;
      region.path = {p, Pt(x0, y0 + dy), Pt(x1, y0 + dy), Pt(x1, y0)};
      break;
    }
    case WallpaperType::P4m:
      region.path = {p, Pt(x1, y0 - w), Pt(x1, y0)};
      break;
    case WallpaperType::P4g:
      region.path = {p, Pt(x0, y0 - w), Pt(x1, y0)};
      break;
    case WallpaperType::P6m: {
      // foot lies below p at q's height, and k3 is foot turned by ±60° about p. The triangle ends
      // at the midpoint of foot and k3, while k[3] keeps k3 itself for LatticeOf.
      const AIRealPoint foot = Pt(x0, y1);
      const bool below = q.v < p.v;
      const bool plus = below ? q.h > p.h : !(q.h > p.h);
      const AIRealPoint k3 = Turn(foot, p, plus ? kDeg60 : -kDeg60);
      region.path = {p, foot, Mid(foot, k3)};
      for (std::size_t i = 0; i < 3; ++i) region.k[i] = region.path[i];
      region.k[3] = k3;
      return region;
    }
    default:
      return std::nullopt;
  }
  // Triangles repeat their last corner into k[3]; a three-point path gives k = {p0, p1, p2, p2}.
  for (std::size_t i = 0; i < 4; ++i) region.k[i] = region.path[std::min(i, region.path.size() - 1)];
  return region;
}

// The identity comes first, then the type's symmetry operations in a fixed order. BuildWallpaper
// makes one member per matrix, backmost first, and PlanWallpaper may reverse the list.
std::vector<AIRealMatrix> UnitTransforms(std::int16_t type, const WallpaperRegion& region) {
  const AIRealPoint k0 = region.k[0];
  const AIRealPoint k1 = region.k[1];
  const AIRealPoint k2 = region.k[2];
  std::vector<AIRealMatrix> unit{MatrixIdentity()};
  // Appends one matrix per angle, combining m with the turn about the pivot, so a mirrored member
  // is turned too.
  auto turns = [&](const AIRealMatrix& m, const AIRealPoint& pivot, std::initializer_list<double> angles) {
    for (double a : angles) unit.push_back(Concat(m, MatrixRotateAbout(pivot, a)));
  };
  const AIRealMatrix id = MatrixIdentity();
  switch (TypeOf(type)) {
    case WallpaperType::P1:
      break;
    case WallpaperType::P2:
      // p2 adds one half-turn about the midpoint of k1 and k2.
      unit.push_back(MatrixRotateAbout(Mid(k1, k2), kDeg180));
      break;
    case WallpaperType::Pm:
    case WallpaperType::Cm:
      // Flips v about k0, a mirror across the horizontal through k0.
      unit.push_back(MatrixScaleAbout(k0, 1, -1));
      break;
    case WallpaperType::Pg:
      // pg flips v about k1 and moves by the region's width |k3.h − k0.h|.
      unit.push_back(MatrixScaleAboutThenMove(k1, 1, -1, std::abs(region.k[3].h - k0.h), 0));
      break;
    case WallpaperType::Pmm:
    case WallpaperType::Cmm:
      // pmm and cmm add the three sign flips about k0, giving four members.
      unit.push_back(MatrixScaleAbout(k0, 1, -1));
      unit.push_back(MatrixScaleAbout(k0, -1, -1));
      unit.push_back(MatrixScaleAbout(k0, -1, 1));
      break;
    case WallpaperType::Pmg: {
      const AIRealMatrix a = MatrixScaleAbout(k0, 1, -1);
      unit.push_back(a);
      unit.push_back(MatrixRotateAbout(k2, kDeg180));
      unit.push_back(Concat(a, MatrixRotateAbout(k2, kDeg180)));
      break;
    }
    case WallpaperType::Pgg: {
      const AIRealMatrix b = MatrixScaleAboutThenMove(Mid(k1, k2), -1, 1, 0, k1.v - k0.v);
      unit.push_back(MatrixRotateAbout(k2, kDeg180));
      unit.push_back(b);
      unit.push_back(Concat(b, MatrixRotateAbout(k2, kDeg180)));
      break;
    }
    case WallpaperType::P3:
      // p3 gives three members: the identity and turns of ±120° about k0.
      turns(id, k0, {kDeg120, -kDeg120});
      break;
    case WallpaperType::P31m: {
      turns(id, k0, {kDeg120, -kDeg120});
      const AIRealMatrix m = MatrixScaleAbout(k1, 1, -1);
      unit.push_back(m);
      turns(m, k0, {kDeg120, -kDeg120});
      break;
    }
    case WallpaperType::P3m1: {
      turns(id, k0, {kDeg120, -kDeg120});
      // The mirror line runs through k0 at 30°; with its turns, p3m1 has six members.
      const AIRealMatrix m = MatrixReflectAbout(k0, kDeg60 / 2);
      unit.push_back(m);
      turns(m, k0, {kDeg120, -kDeg120});
      break;
    }
    case WallpaperType::P4:
      // p4 gives four quarter turns about k0; p4m and p4g add a mirrored four, eight in all.
      turns(id, k0, {kDeg90, kDeg180, -kDeg90});
      break;
    case WallpaperType::P4m: {
      turns(id, k0, {kDeg90, kDeg180, -kDeg90});
      const AIRealMatrix m = MatrixScaleAbout(k0, 1, -1);
      unit.push_back(m);
      turns(m, k0, {kDeg90, kDeg180, -kDeg90});
      break;
    }
    case WallpaperType::P4g: {
      turns(id, k0, {kDeg90, kDeg180, -kDeg90});
      const AIRealMatrix m = MatrixReflectAbout(k1, kDeg90 / 2);
      unit.push_back(m);
      turns(m, k0, {kDeg90, kDeg180, -kDeg90});
      break;
    }
    case WallpaperType::P6:
      // p6 gives six members; p6m adds a mirror at −60° and its five turns, twelve in all.
      turns(id, k0, {kDeg60, 2 * kDeg60, 3 * kDeg60, 4 * kDeg60, 5 * kDeg60});
      break;
    case WallpaperType::P6m: {
      turns(id, k0, {kDeg60, 2 * kDeg60, 3 * kDeg60, 4 * kDeg60, 5 * kDeg60});
      const AIRealMatrix m = MatrixReflectAbout(k0, -kDeg60);
      unit.push_back(m);
      turns(m, k0, {kDeg60, 2 * kDeg60, 3 * kDeg60, 4 * kDeg60, 5 * kDeg60});
      break;
    }
  }
  return unit;
}

// The outline o[0..3] is one lattice cell, built from the k points with H, V, T and half-turns; e,
// f, s and the anchor are then read from it by lattice kind.
WallpaperLattice LatticeOf(std::int16_t type, const WallpaperRegion& region) {
  const AIRealPoint k0 = region.k[0];
  const AIRealPoint k1 = region.k[1];
  const AIRealPoint k2 = region.k[2];
  const AIRealPoint k3 = region.k[3];
  WallpaperLattice lattice;
  AIRealPoint* o = lattice.outline;
  switch (TypeOf(type)) {
    case WallpaperType::P1:
      o[0] = k0, o[1] = k1, o[2] = k2, o[3] = k3;
      break;
    case WallpaperType::P2:
      o[0] = k0, o[1] = k1, o[2] = Turn(k0, Mid(k1, k2), kDeg180), o[3] = k2;
      break;
    case WallpaperType::Pm:
      o[0] = H(k1, k0), o[1] = k1, o[2] = k2, o[3] = H(k2, k0);
      break;
    case WallpaperType::Pmm:
    case WallpaperType::P4:
      // For pmm and p4, the rectangle's corners are k2 and its three reflections about k0.
      o[0] = T(k2, k0), o[1] = V(k2, k0), o[2] = k2, o[3] = H(k2, k0);
      break;
    case WallpaperType::Pg: {
      const AIRealPoint z = Pt(k3.h + (k2.h - k1.h), 2 * k1.v - k3.v);
      o[0] = k0, o[1] = Pt(k0.h, z.v), o[2] = z, o[3] = Pt(z.h, k3.v);
      break;
    }
    case WallpaperType::Pmg: {
      const AIRealPoint a = H(k1, k0);
      const AIRealPoint z = Turn(a, k2, kDeg180);
      o[0] = a, o[1] = Pt(a.h, z.v), o[2] = z, o[3] = Pt(z.h, a.v);
      break;
    }
    case WallpaperType::Pgg: {
      const AIRealPoint z = Turn(k0, k2, kDeg180);
      o[0] = k0, o[1] = Pt(k0.h, z.v), o[2] = z, o[3] = Pt(z.h, k0.v);
      break;
    }
    case WallpaperType::Cm:
      // Centred and hexagonal kinds set a skew s below; rectangular is the default kind.
      lattice.kind = LatticeKind::Centred;
      o[0] = k0, o[1] = k1, o[2] = k2, o[3] = H(k1, k0);
      break;
    case WallpaperType::Cmm:
      lattice.kind = LatticeKind::Centred;
      o[0] = T(k2, k0), o[1] = k1, o[2] = k2, o[3] = T(k1, k0);
      break;
    case WallpaperType::P3:
      lattice.kind = LatticeKind::Hexagonal;
      o[0] = Turn(k3, k0, kDeg120), o[1] = k1, o[2] = k2, o[3] = k3;
      break;
    case WallpaperType::P31m:
      lattice.kind = LatticeKind::Hexagonal;
      o[0] = Turn(k2, k0, kDeg120), o[1] = k1, o[2] = H(k0, k1), o[3] = k2;
      break;
    case WallpaperType::P3m1:
    case WallpaperType::P6:
      lattice.kind = LatticeKind::Hexagonal;
      o[0] = H(k1, k0), o[1] = V(k2, k0), o[2] = k1, o[3] = k2;
      break;
    case WallpaperType::P4m:
      o[0] = T(k1, k0), o[1] = V(k1, k0), o[2] = k1, o[3] = H(k1, k0);
      break;
    case WallpaperType::P4g: {
      const AIRealPoint z = Pt(k2.h, k1.v);
      o[0] = T(z, k0), o[1] = V(z, k0), o[2] = z, o[3] = H(z, k0);
      break;
    }
    case WallpaperType::P6m:
      lattice.kind = LatticeKind::Hexagonal;
      o[0] = H(k1, k0), o[1] = V(k3, k0), o[2] = k1, o[3] = k3;
      break;
  }
  switch (lattice.kind) {
    case LatticeKind::Rectangular:
      // Rectangular: e is the width from o[0] to o[3], f the height from o[0] to o[1], and the
      // anchor is the outline's left edge and top.
      lattice.e = std::abs(o[3].h - o[0].h);
      lattice.f = std::abs(o[1].v - o[0].v);
      lattice.anchorX = o[0].h > o[1].h ? std::min(o[1].h, o[2].h) : std::min(o[0].h, o[3].h);
      lattice.anchorTop = std::max(o[2].v, o[3].v);
      break;
    case LatticeKind::Centred:
      lattice.e = std::abs(o[2].h - o[0].h);
      lattice.f = std::abs(o[1].v - o[0].v);
      // s is the signed horizontal skew between o[0] and o[1]; ShiftsOf uses it as each row's
      // shift.
      lattice.s = o[1].h - o[0].h;
      lattice.anchorX = std::min(o[0].h, o[2].h);
      lattice.anchorTop = std::max(o[1].v, o[3].v);
      break;
    case LatticeKind::Hexagonal:
      lattice.e = std::abs(o[3].h - o[1].h);
      lattice.f = std::abs(o[1].v - o[0].v);
      lattice.s = o[0].h - o[1].h;
      lattice.anchorX = std::min(o[1].h, o[3].h);
      lattice.anchorTop = std::max(o[0].v, o[2].v);
      break;
  }
  // The pg unit fills two quarters of its box and the pmg unit two halves of
  // its columns: stepping rows by the whole box would leave half the plane
  // empty, stepping by the region's height (twice it for pmg) fills it.
  const double regionHeight = std::abs(k1.v - k0.v);
  if (TypeOf(type) == WallpaperType::Pg) lattice.f = regionHeight;
  if (TypeOf(type) == WallpaperType::Pmg) lattice.f = 2 * regionHeight;
  return lattice;
}

// Gives the swatch tile: two rows for skewed lattices, or a period's width or height when a
// rectangular shift is set. For example, e 30, f 20 and a horizontal offset of 1/3 with period 3
// give a 30 × 60 tile.
AIRealRect RepeatTile(const WallpaperLattice& lattice, const WallpaperPGParams& record) {
  double width = lattice.e;
  double height = lattice.f;
  if (lattice.kind != LatticeKind::Rectangular) {
    height = 2 * lattice.f;
  } else {
    const Shifts shifts = ShiftsOf(lattice, static_cast<WallpaperType>(record.patternType), record);
    if (shifts.columnShift != 0) width *= shifts.period;
    if (shifts.rowShift != 0) height *= shifts.period;
  }
  return AIRealRect{lattice.anchorX, lattice.anchorTop, lattice.anchorX + width, lattice.anchorTop - height};
}

std::optional<std::vector<WallpaperCopy>> RepeatOver(const WallpaperLattice& lattice, std::int16_t type,
                                                     const WallpaperPGParams& record, const AIRealRect& range,
                                                     const AIRealRect& unitBounds) {
  const bool rectangular = lattice.kind == LatticeKind::Rectangular;
  const Shifts shifts = ShiftsOf(lattice, TypeOf(type), record);
  const double e = lattice.e;
  const double f = lattice.f;
  const double h = shifts.columnShift;
  const double l = shifts.rowShift;
  const std::int32_t g = shifts.period;

  // The margins are one lattice step unless clipMode None widens them.
  double mx = e;
  double my = f;
  if (record.clipMode == static_cast<std::int16_t>(WallpaperClipMode::None)) {
    // Whole contents can lie far from their lattice cell (a moved cell):
    // the margins also reach from the anchor to the art's farthest edge, so
    // that every copy whose art shows in the range is laid.
    mx = std::max({std::abs(unitBounds.right - unitBounds.left), unitBounds.right - lattice.anchorX,
                   lattice.anchorX - unitBounds.left});
    my = std::max({std::abs(unitBounds.top - unitBounds.bottom), unitBounds.top - lattice.anchorTop,
                   lattice.anchorTop - unitBounds.bottom});
  }
  if (rectangular) {
    // Within a period, shifted rows or columns drift by up to (g − 1) shifts, so the margins grow
    // by that much.
    mx += std::abs(l) * (g - 1);
    my += std::abs(h) * (g - 1);
  }

  std::size_t steps = 0;
  // Every loop turn counts one step; beyond kMaxWalkSteps the whole walk fails with nullopt.
  auto step = [&steps] { return ++steps <= kMaxWalkSteps; };

  double x = lattice.anchorX;
  double y = lattice.anchorTop;
  // Columns left of or right of the unit move the rows' start up or down by
  // the column shift, so that the shift stays tied to the lattice.
  if (rectangular) {
    // The column walk moves a scratch x to the range's left, and each column passed moves the
    // starting row by h in the opposite sense.
    double d = x;
    if (range.left > d + mx) {
      while (range.left > d + mx) {
        if (!step()) return std::nullopt;
        d += e;
        y -= h;
      }
    } else {
      while (range.left < d + mx) {
        if (!step()) return std::nullopt;
        d -= e;
        y += h;
      }
    }
  }
  // y moves up until the range top lies below y − my, or down while the range top lies more than
  // 2·my below y. x follows by l per row, so the row shift stays tied to the lattice.
  if (range.top > y - my) {
    while (range.top > y - my) {
      if (!step()) return std::nullopt;
      y += f;
      x -= l;
    }
  } else {
    while (range.top < y - 2 * my) {
      if (!step()) return std::nullopt;
      y -= f;
      x += l;
    }
  }

  // Stacking: std::list keeps the positions of the copies already placed.
  std::list<WallpaperCopy> stack;
  const bool bottomInFront = record.bottomInFront != 0;
  const bool rightInFront = record.rightInFront != 0;
  std::size_t count = 0;
  // Rows are laid from the top down while their art can still reach above range.bottom.
  while (y + my > range.bottom) {
    // Each row's x is first moved to the last column whose right margin does not pass range.left.
    if (range.left > x + mx) {
      while (range.left > x + mx) {
        if (!step()) return std::nullopt;
        x += e;
      }
    } else {
      while (x + mx > range.left) {
        if (!step()) return std::nullopt;
        x -= e;
      }
    }
    std::list<WallpaperCopy>::iterator previous = stack.end();
    double j = y;
    std::int32_t inPeriod = 0;
    // Columns are laid left to right until the copy's left margin reaches range.right.
    while (x - mx < range.right) {
      // Exceeding kMaxWallpaperCopies in total fails the plan.
      if (++count > kMaxWallpaperCopies) return std::nullopt;
      if (previous == stack.end()) {
        j = y;
      } else if (rectangular && g > 1) {
        // Within a shifted period, each column steps down by h from the last, and each period's
        // first column returns to y; for example, g 3 and h 5 give y, y−5, y−10, y.
        j = inPeriod == 0 ? y : j - h;
      }
      // Offsets are relative to the anchor, so the copy at the anchor is (0, 0), which
      // BuildWallpaper leaves untranslated.
      const WallpaperCopy copy{Pt(x - lattice.anchorX, j - lattice.anchorTop)};
      if (previous == stack.end()) {
        // The list's end is frontmost. A row's first copy goes to the front when bottom rows are
        // in front, otherwise to the back; later copies go just in front of or just behind their
        // left neighbour.
        previous = bottomInFront ? stack.insert(stack.end(), copy) : stack.insert(stack.begin(), copy);
      } else {
        previous = rightInFront ? stack.insert(std::next(previous), copy) : stack.insert(previous, copy);
      }
      inPeriod = (inPeriod + 1) % g;
      x += e;
    }
    // The next row starts moved by the row shift l and lies f lower.
    x += l;
    y -= f;
    if (!step()) return std::nullopt;
  }
  return std::vector<WallpaperCopy>(stack.begin(), stack.end());
}

// Checks run in order: type, record fields, then finiteness of bounds and range. Each failure
// returns its own code and leaves `plan` unchanged; only success overwrites it.
ASErr PlanWallpaper(const WallpaperPGParams& record, const AIRealRect& bounds, const AIRealRect& range,
                    WallpaperPlan& plan) {
  const std::int16_t type = record.patternType;
  if (type < 0 || type >= kWallpaperTypeCount) return kWallpaperTypeErr;
  const bool finiteCell = std::isfinite(record.cellOffsetX) && std::isfinite(record.cellOffsetY) &&
                          std::isfinite(record.cellSizeX) && std::isfinite(record.cellSizeY);
  if (record.range < 0 || record.range > static_cast<std::int16_t>(WallpaperRange::UnitOnly) || record.clipMode < 0 ||
      record.clipMode > static_cast<std::int16_t>(WallpaperClipMode::None) || !OffsetOf(record.offsetIndex) ||
      !finiteCell || !(record.cellSizeX > 0) || !(record.cellSizeY > 0))
    return kWallpaperRecordErr;
  const bool unitOnly = record.range == static_cast<std::int16_t>(WallpaperRange::UnitOnly);
  // With UnitOnly the range is not read, so only the contents' bounds must be finite.
  if (!Finite(bounds) || (!unitOnly && (!Finite(range) || !(range.right > range.left) || !(range.top > range.bottom))))
    return kWallpaperBoundsErr;

  WallpaperPlan result;
  const std::optional<WallpaperCell> cell =
      UnitCell(type, bounds, record.cellOffsetX, record.cellOffsetY, record.cellSizeX, record.cellSizeY);
  if (!cell) return kWallpaperTypeErr;
  result.cell = *cell;
  std::optional<WallpaperRegion> region = FundamentalRegion(type, *cell);
  if (!region) return kWallpaperTypeErr;
  const AIRealRect regionBox = BoundsOf(region->path);
  if (!Finite(regionBox)) return kWallpaperBoundsErr;
  // A region narrower or lower than kMinRegionSizePt is refused.
  if (regionBox.right - regionBox.left < kMinRegionSizePt || regionBox.top - regionBox.bottom < kMinRegionSizePt)
    return kWallpaperTooSmallErr;
  result.region = std::move(*region);
  result.lattice = LatticeOf(type, result.region);
  result.cutToRegion = record.clipMode != static_cast<std::int16_t>(WallpaperClipMode::None);

  std::vector<AIRealMatrix> made = UnitTransforms(type, result.region);
  if (record.reverseUnitOrder != 0) std::reverse(made.begin(), made.end());
  result.unit = std::move(made);

  // The unit art's bounds: the cut region, or the whole contents with
  // clipMode 2, under every transform of the unit.
  std::vector<AIRealPoint> artCorners = result.region.path;
  // With clipMode None, the whole contents' box stands for the art.
  if (!result.cutToRegion)
    artCorners = {Pt(bounds.left, bounds.top), Pt(bounds.right, bounds.top), Pt(bounds.right, bounds.bottom),
                  Pt(bounds.left, bounds.bottom)};
  std::vector<AIRealPoint> unitCorners;
  for (const AIRealMatrix& m : result.unit)
    for (const AIRealPoint& p : artCorners) unitCorners.push_back(TransformPoint(m, p));
  // These bounds set RepeatOver's margins when the contents are not cut.
  const AIRealRect unitBounds = BoundsOf(unitCorners);

  // UnitOnly without swatch mode lays one copy and no clip; with swatch mode the copies fill the
  // repeat tile, which also becomes the clip.
  if (unitOnly && record.swatchMode == 0) {
    result.copies = {WallpaperCopy{Pt(0, 0)}};
  } else {
    const AIRealRect over = unitOnly ? RepeatTile(result.lattice, record) : range;
    std::optional<std::vector<WallpaperCopy>> copies = RepeatOver(result.lattice, type, record, over, unitBounds);
    if (!copies) return kWallpaperTooManyErr;
    result.copies = std::move(*copies);
    result.clip = over;
  }
  // The cell guide is the region's outline.
  if (record.showCell != 0) result.guide = result.region.path;
  plan = std::move(result);
  return kNoErr;
}

}  // namespace qm

// The wallpaper's construction, apart from the host: the unit cell taken from
// the contents' bounds, the fundamental region the contents are cut to, the
// transforms that complete the region into the repeat unit, the lattice the
// unit is repeated on, and the copies laid over a range rectangle in their
// stacking order. BuildWallpaper makes the art from a WallpaperPlan.
//
// Artwork coordinates in points, y axis up; angles in radians,
// anticlockwise; a box's top is its largest y.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "QMCodes.h"
#include "QMTypes.h"
#include "records/GroupRecords.h"

namespace qm {

// The 17 plane symmetry groups in the order of the panel's list.
enum class WallpaperType : std::int16_t {
  P1 = 0,
  P2,
  Pm,
  Pmm,
  Pg,
  Pmg,
  Pgg,
  Cm,
  Cmm,
  P3,
  P31m,
  P3m1,
  P4,
  P4m,
  P4g,
  P6,
  P6m
};
inline constexpr std::int16_t kWallpaperTypeCount = 17;
// "p1" … "p6m"; nullptr for a value outside the list.
const char* WallpaperTypeName(std::int16_t type);

enum class WallpaperRange : std::int16_t { View = 0, Artboard = 1, Page = 2, Printable = 3, UnitOnly = 4 };
enum class WallpaperClipMode : std::int16_t { Crop = 0, Mask = 1, None = 2 };
enum class LatticeKind { Rectangular, Centred, Hexagonal };

// A region narrower or lower than this cannot be repeated.
inline constexpr double kMinRegionSizePt = 1.0;
// More copies than this over one range are refused (a tiny cell over a large
// range would otherwise take all memory).
inline constexpr std::size_t kMaxWallpaperCopies = 200000;

// The region's bounds are narrower or lower than one point.
inline constexpr ASErr kWallpaperTooSmallErr = FourCharCode("TsUW");
// The host could not handle the art ("ELIO") while the wallpaper was built.
inline constexpr ASErr kWallpaperUnexpectedErr = FourCharCode("UnEx");
// The record's pattern type is not one of the 17.
inline constexpr ASErr kWallpaperTypeErr = FourCharCode("WP#!");
// The record's range, clipping or offset amount is outside its list, or a
// cell offset or size is not a finite number (sizes must be above 0).
inline constexpr ASErr kWallpaperRecordErr = FourCharCode("WPr?");
// The contents' bounds or the range rectangle are empty or not finite.
inline constexpr ASErr kWallpaperBoundsErr = FourCharCode("WPb?");
// The range would take more than kMaxWallpaperCopies copies.
inline constexpr ASErr kWallpaperTooManyErr = FourCharCode("WP#+");

// The cell's top-left point P = (x0, y0) and bottom-right point Q = (x1, y1).
// For the triangular and hexagonal types the two points give the cell's
// height line (x0 == x1, or P and the length of a side for p6m).
struct WallpaperCell {
  AIRealPoint p;
  AIRealPoint q;
};

// The cell for contents with `bounds`, moved and sized by the record's cell
// offsets and sizes. Nothing for a type outside the list.
std::optional<WallpaperCell> UnitCell(std::int16_t type, const AIRealRect& bounds, double cellOffsetX,
                                      double cellOffsetY, double cellSizeX, double cellSizeY);

// The fundamental region: `path` is the closed corner path the contents are
// cut to (3 or 4 points, in path order); `k` holds the corners K0 … K3 the
// unit and lattice are built from (K3 of a triangle is its third corner
// again, except for p6m whose K3 is off the path).
struct WallpaperRegion {
  std::vector<AIRealPoint> path;
  AIRealPoint k[4];
};
std::optional<WallpaperRegion> FundamentalRegion(std::int16_t type, const WallpaperCell& cell);

// The transforms that make the repeat unit from the cut region art C, in
// the order the copies are made: the first is the identity (C itself).
std::vector<AIRealMatrix> UnitTransforms(std::int16_t type, const WallpaperRegion& region);

// The lattice the unit is repeated on. `outline` is P0 … P3; e and f are the
// column and row steps, s the row shift of a centred or hexagonal lattice;
// (anchorX, anchorTop) is the unit's own lattice position.
struct WallpaperLattice {
  LatticeKind kind = LatticeKind::Rectangular;
  AIRealPoint outline[4]{};
  double e = 0;
  double f = 0;
  double s = 0;
  double anchorX = 0;
  double anchorTop = 0;
};
// pg and pmg step by the region's height and twice it, so that their units
// (which fill only half of their outline box) tile the plane.
WallpaperLattice LatticeOf(std::int16_t type, const WallpaperRegion& region);

// Offset amount: the fraction and the period (in rows or columns).
struct WallpaperOffset {
  double fraction;
  std::int32_t period;
};
// Nothing for an index outside 0 … 8.
std::optional<WallpaperOffset> OffsetOf(std::int16_t offsetIndex);

// The smallest rectangle that repeats the pattern of `lattice` with the
// record's offsets: e × f (one side times the offset's period) on a
// rectangular lattice, e × 2f on a centred or hexagonal one; its top-left
// corner is the unit's anchor.
AIRealRect RepeatTile(const WallpaperLattice& lattice, const WallpaperPGParams& record);

// One laid copy of the unit: moved by `offset` from the unit's own place.
struct WallpaperCopy {
  AIRealPoint offset;
};

// Lays the unit over `range` (left, top, right, bottom). `unitBounds` are the
// bounds of the unit art (used as margins with clipMode 2). The result is in
// stacking order, backmost first. Nothing when the copies would exceed
// kMaxWallpaperCopies.
std::optional<std::vector<WallpaperCopy>> RepeatOver(const WallpaperLattice& lattice, std::int16_t type,
                                                     const WallpaperPGParams& record, const AIRealRect& range,
                                                     const AIRealRect& unitBounds);

// Everything BuildWallpaper makes, as values.
struct WallpaperPlan {
  WallpaperCell cell{};
  WallpaperRegion region;
  WallpaperLattice lattice;
  // The unit's members in stacking order, backmost first: each maps the cut
  // region art to its place in the unit.
  std::vector<AIRealMatrix> unit;
  // Whether the contents are cut to the region (clipMode 0 and 1). With
  // clipMode 2 the contents stay whole and the region path is left out of
  // the unit, so only the contents repeat.
  bool cutToRegion = true;
  // The laid copies in stacking order; one copy at (0, 0) for the unit alone.
  std::vector<WallpaperCopy> copies;
  // The clipping rectangle of the whole result: the range, or for a swatch
  // the repeat tile; nothing for the unit alone.
  std::optional<AIRealRect> clip;
  // The cell guide (the region path) when showCell is on.
  std::optional<std::vector<AIRealPoint>> guide;
};

// Plans the wallpaper of `record` for contents with `bounds` over `range`
// (ignored for the unit alone). Codes: kWallpaperTypeErr, kWallpaperRecordErr,
// kWallpaperBoundsErr, kWallpaperTooSmallErr, kWallpaperTooManyErr; `plan` is
// left as it was on failure.
//
// In swatch mode with the unit alone, the unit is laid over its repeat tile
// and clipped to it, so that a pattern made from it repeats seamlessly for
// every type and clipping.
ASErr PlanWallpaper(const WallpaperPGParams& record, const AIRealRect& bounds, const AIRealRect& range,
                    WallpaperPlan& plan);

}  // namespace qm

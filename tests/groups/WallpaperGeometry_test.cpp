// The wallpaper's construction: cells, regions, unit transforms, lattices,
// the copies over a range (each point of the range covered exactly once for
// every group), offsets, the unit alone, the swatch tile and bad records.
#include "groups/wallpaper/WallpaperGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "geometry/Matrix.h"

namespace qm {
namespace {

constexpr double kTol = 1e-9;
constexpr double kSqrt3 = 1.732050807568877;
// A sample this close to a region's edge is not counted: edges are shared.
constexpr double kEdgeTolPt = 1e-6;

// An asymmetric motif's bounds: 60 wide, 40 high, off the origin.
constexpr AIRealRect kMotif{30, 140, 90, 100};
// An artboard-sized range away from the motif, so every walk runs.
constexpr AIRealRect kRange{-120, 460, 380, -30};

WallpaperPGParams Record(std::int16_t type) {
  WallpaperPGParams r;
  r.patternType = type;
  r.range = static_cast<std::int16_t>(WallpaperRange::Artboard);
  return r;
}

WallpaperPlan Plan(const WallpaperPGParams& r, const AIRealRect& range = kRange) {
  WallpaperPlan plan;
  const ASErr err = PlanWallpaper(r, kMotif, range, plan);
  EXPECT_EQ(err, kNoErr) << WallpaperTypeName(r.patternType);
  return plan;
}

double Area(const std::vector<AIRealPoint>& poly) {
  double a = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const AIRealPoint& p = poly[i];
    const AIRealPoint& q = poly[(i + 1) % poly.size()];
    a += p.h * q.v - q.h * p.v;
  }
  return a / 2;
}

double Det(const AIRealMatrix& m) { return m.a * m.d - m.b * m.c; }

AIRealMatrix Inverse(const AIRealMatrix& m) {
  const double det = Det(m);
  AIRealMatrix inv{m.d / det, -m.b / det, -m.c / det, m.a / det, 0, 0};
  inv.tx = -(m.tx * inv.a + m.ty * inv.c);
  inv.ty = -(m.tx * inv.b + m.ty * inv.d);
  return inv;
}

// -1 outside, 0 on an edge, 1 inside a convex polygon of either turning.
int Locate(const std::vector<AIRealPoint>& poly, const AIRealPoint& p) {
  const double sign = Area(poly) > 0 ? 1 : -1;
  double least = 1e300;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const AIRealPoint& a = poly[i];
    const AIRealPoint& b = poly[(i + 1) % poly.size()];
    const double len = std::hypot(b.h - a.h, b.v - a.v);
    const double d = sign * ((b.h - a.h) * (p.v - a.v) - (b.v - a.v) * (p.h - a.h)) / len;
    least = std::min(least, d);
  }
  if (least > kEdgeTolPt) return 1;
  if (least < -kEdgeTolPt) return -1;
  return 0;
}

// Which piece of the pattern lies at p: the unit member and the point of
// the region it shows there. `onEdge` when p lies on an edge of some piece.
struct Piece {
  int hits = 0;
  bool onEdge = false;
  std::size_t member = 0;
  AIRealPoint local{};
};

// Looks pieces up in a plan: each member's inverse and the unit's box are
// worked out once, and a copy whose box misses the point is skipped.
class PieceFinder {
 public:
  explicit PieceFinder(const WallpaperPlan& plan) : plan_(plan) {
    box_ = {1e300, -1e300, -1e300, 1e300};
    for (const AIRealMatrix& m : plan.unit) {
      inverses_.push_back(Inverse(m));
      for (const AIRealPoint& corner : plan.region.path) {
        const AIRealPoint q = TransformPoint(m, corner);
        box_.left = std::min(box_.left, q.h);
        box_.right = std::max(box_.right, q.h);
        box_.top = std::max(box_.top, q.v);
        box_.bottom = std::min(box_.bottom, q.v);
      }
    }
  }

  Piece At(const AIRealPoint& p) const {
    Piece piece;
    for (const WallpaperCopy& copy : plan_.copies) {
      const AIRealPoint moved{p.h - copy.offset.h, p.v - copy.offset.v};
      if (moved.h < box_.left - 1 || moved.h > box_.right + 1 || moved.v < box_.bottom - 1 || moved.v > box_.top + 1)
        continue;
      for (std::size_t m = 0; m < inverses_.size(); ++m) {
        const AIRealPoint local = TransformPoint(inverses_[m], moved);
        const int where = Locate(plan_.region.path, local);
        if (where == 0) piece.onEdge = true;
        if (where == 1) {
          ++piece.hits;
          piece.member = m;
          piece.local = local;
        }
      }
    }
    return piece;
  }

 private:
  const WallpaperPlan& plan_;
  std::vector<AIRealMatrix> inverses_;
  AIRealRect box_{};
};

// Samples an uneven grid of `rect` and expects every sample off the edges
// to be covered exactly once. Returns how many samples were counted.
int ExpectCoveredOnce(const WallpaperPlan& plan, const AIRealRect& rect, int columns = 41, int rows = 37) {
  const PieceFinder finder(plan);
  int counted = 0;
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      const AIRealPoint p{rect.left + (rect.right - rect.left) * (i + 0.3137) / columns,
                          rect.bottom + (rect.top - rect.bottom) * (j + 0.5719) / rows};
      const Piece piece = finder.At(p);
      if (piece.onEdge) continue;
      ++counted;
      if (piece.hits != 1) {
        ADD_FAILURE() << "point (" << p.h << ", " << p.v << ") covered " << piece.hits << " times";
        return counted;
      }
    }
  }
  return counted;
}

// Group order, whether it holds mirrors or glides, and the lattice of the
// motif 60 × 40 with the default cell.
struct TypeCase {
  std::int16_t type;
  std::size_t order;
  bool mirrored;
  LatticeKind kind;
  double e;
  double f;
};

// p3: the height line is d = 60/√3 + 40 long; a hexagon of circumradius d.
const double kP3D = 60 / kSqrt3 + 40;
const double kP31mD = 60 / kSqrt3 + 80;
const double kP3m1D = 40 + 120 / kSqrt3;
const double kP6mD = 60 * 2.309401076758503 + 40;

const std::vector<TypeCase> kTypes = {
    {0, 1, false, LatticeKind::Rectangular, 60, 40},
    {1, 2, false, LatticeKind::Rectangular, 120, 80},
    {2, 2, true, LatticeKind::Rectangular, 60, 80},
    {3, 4, true, LatticeKind::Rectangular, 120, 80},
    {4, 2, true, LatticeKind::Rectangular, 120, 40},  // steps by the region's height
    {5, 4, true, LatticeKind::Rectangular, 120, 80},  // and twice it
    {6, 4, true, LatticeKind::Rectangular, 120, 80},
    {7, 2, true, LatticeKind::Centred, 120, 80},
    {8, 4, true, LatticeKind::Centred, 240, 80},
    {9, 3, false, LatticeKind::Hexagonal, kSqrt3* kP3D, 1.5 * kP3D},
    {10, 6, true, LatticeKind::Hexagonal, kSqrt3* kP31mD, 1.5 * kP31mD},
    {11, 6, true, LatticeKind::Hexagonal, kSqrt3* kP3m1D, 1.5 * kP3m1D},
    {12, 4, false, LatticeKind::Rectangular, 120, 120},
    {13, 8, true, LatticeKind::Rectangular, 200, 200},
    {14, 8, true, LatticeKind::Rectangular, 200, 200},
    {15, 6, false, LatticeKind::Hexagonal, kSqrt3* kP3m1D, 1.5 * kP3m1D},
    {16, 12, true, LatticeKind::Hexagonal, kSqrt3* kP6mD, 1.5 * kP6mD},
};

TEST(WallpaperTypes, NamesFollowThePanelList) {
  EXPECT_STREQ(WallpaperTypeName(0), "p1");
  EXPECT_STREQ(WallpaperTypeName(9), "p3");
  EXPECT_STREQ(WallpaperTypeName(16), "p6m");
  EXPECT_EQ(WallpaperTypeName(17), nullptr);
  EXPECT_EQ(WallpaperTypeName(-1), nullptr);
}

// The cell's two points for the motif (30, 140)–(90, 100), w 60, h 40, with
// offsets 0.1, −0.2 and sizes 1.5, 0.5 where the table says so.
TEST(WallpaperCell, CellsOfEveryType) {
  struct Case {
    std::int16_t type;
    double ox, oy, sx, sy;
    AIRealPoint p, q;
  };
  const double r = 60 / (2 * kSqrt3);
  const Case cases[] = {
      {0, 0, 0, 1, 1, {30, 140}, {90, 100}},
      {0, 0.1, -0.2, 1.5, 0.5, {36, 132}, {126, 112}},
      {1, 0, 0, 1, 1, {30, 140}, {150, 60}},
      {8, 0.1, -0.2, 1.5, 0.5, {36, 132}, {216, 92}},
      {7, 0, 0, 1, 1, {0, 140}, {120, 60}},
      {7, 0.1, -0.2, 1.5, 0.5, {-24, 132}, {156, 92}},
      {9, 0, 0, 1, 1, {60, 140 + r}, {60, 140 + r - (60 / kSqrt3 + 40)}},
      {9, 0.1, -0.2, 1.5, 0.5, {66, 140 + r - 12}, {66, 140 + r - 12 - (90 / kSqrt3 + 20)}},
      {10, 0, 0, 1, 1, {60, 140 + r}, {60, 140 + r - 2 * (r + 40)}},
      {11, 0, 0, 1, 1, {30, 140 + 60 / kSqrt3}, {30, 140 + 60 / kSqrt3 - (40 + 120 / kSqrt3)}},
      {15, 0.1, -0.2, 1.5, 0.5, {36, 132 + 60 / kSqrt3}, {36, 132 + 60 / kSqrt3 - (20 + 180 / kSqrt3)}},
      {12, 0, 0, 1, 1, {30, 140}, {90, 80}},
      {13, 0, 0, 1, 1, {-10, 140}, {90, 40}},
      {14, 0.1, -0.2, 1.5, 0.5, {36, 132}, {146, 22}},
      {16, 0, 0, 1, 1, {30, 140 + 60 * kSqrt3}, {30 + kP6mD / (4 * kSqrt3), 140 + 60 * kSqrt3 - kP6mD}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(WallpaperTypeName(c.type)) + " sizes " + std::to_string(c.sx));
    const std::optional<WallpaperCell> cell = UnitCell(c.type, kMotif, c.ox, c.oy, c.sx, c.sy);
    ASSERT_TRUE(cell);
    EXPECT_NEAR(cell->p.h, c.p.h, kTol);
    EXPECT_NEAR(cell->p.v, c.p.v, kTol);
    EXPECT_NEAR(cell->q.h, c.q.h, kTol);
    EXPECT_NEAR(cell->q.v, c.q.v, kTol);
  }
  EXPECT_FALSE(UnitCell(17, kMotif, 0, 0, 1, 1));
  EXPECT_FALSE(UnitCell(-1, kMotif, 0, 0, 1, 1));
}

// Each region's corners in path order for the default cell.
TEST(WallpaperRegion, RegionsOfEveryShape) {
  struct Case {
    std::int16_t type;
    std::vector<AIRealPoint> path;
  };
  const double d3 = kP3D;
  const AIRealPoint p3{60, 140 + 60 / (2 * kSqrt3)};
  const double d6 = kP3m1D;
  const AIRealPoint p6{30, 140 + 60 / kSqrt3};
  const AIRealPoint pm{30, 140 + 60 * kSqrt3};
  const Case cases[] = {
      {0, {{30, 140}, {30, 100}, {90, 100}, {90, 140}}},
      {1, {{30, 140}, {30, 60}, {150, 140}}},
      {7, {{0, 140}, {60, 60}, {120, 140}}},
      {9, {p3, {p3.h - d3 * kSqrt3 / 2, p3.v - d3 / 2}, {p3.h, p3.v - d3}, {p3.h + d3 * kSqrt3 / 2, p3.v - d3 / 2}}},
      {10,
       {{60, 140 + 60 / (2 * kSqrt3)},
        {60 - kP31mD * kSqrt3 / 2, 140 + 60 / (2 * kSqrt3) - kP31mD / 2},
        {60 + kP31mD * kSqrt3 / 2, 140 + 60 / (2 * kSqrt3) - kP31mD / 2}}},
      {11, {p6, {p6.h, p6.v - d6}, {p6.h + d6 * kSqrt3 / 2, p6.v - d6 / 2}}},
      {12, {{30, 140}, {30, 80}, {90, 80}, {90, 140}}},
      {13, {{-10, 140}, {90, 40}, {90, 140}}},
      {14, {{30, 140}, {30, 40}, {130, 140}}},
      {16, {pm, {pm.h, pm.v - kP6mD}, {pm.h + kP6mD * kSqrt3 / 4, pm.v - 0.75 * kP6mD}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WallpaperTypeName(c.type));
    const std::optional<WallpaperCell> cell = UnitCell(c.type, kMotif, 0, 0, 1, 1);
    ASSERT_TRUE(cell);
    const std::optional<WallpaperRegion> region = FundamentalRegion(c.type, *cell);
    ASSERT_TRUE(region);
    ASSERT_EQ(region->path.size(), c.path.size());
    for (std::size_t i = 0; i < c.path.size(); ++i) {
      EXPECT_NEAR(region->path[i].h, c.path[i].h, kTol) << "corner " << i;
      EXPECT_NEAR(region->path[i].v, c.path[i].v, kTol) << "corner " << i;
    }
  }
}

// Every member of a unit is a rigid motion; mirrors and glides appear
// exactly in the groups that have them (half the members); the members are
// distinct; and the unit fills exactly one lattice cell: order × region area
// equals e × f. The lattice steps are those of the table.
TEST(WallpaperUnit, EveryGroupFillsOneLatticeCell) {
  for (const TypeCase& c : kTypes) {
    SCOPED_TRACE(WallpaperTypeName(c.type));
    const WallpaperPlan plan = Plan(Record(c.type));
    ASSERT_EQ(plan.unit.size(), c.order);
    std::size_t mirrors = 0;
    for (const AIRealMatrix& m : plan.unit) {
      EXPECT_NEAR(m.a * m.a + m.b * m.b, 1, kTol);
      EXPECT_NEAR(m.c * m.c + m.d * m.d, 1, kTol);
      EXPECT_NEAR(m.a * m.c + m.b * m.d, 0, kTol);
      if (Det(m) < 0) ++mirrors;
    }
    EXPECT_EQ(mirrors, c.mirrored ? c.order / 2 : 0);
    // Distinct: the region's centroid lands in a different place each time.
    AIRealPoint centroid{0, 0};
    for (const AIRealPoint& p : plan.region.path) {
      centroid.h += p.h / plan.region.path.size();
      centroid.v += p.v / plan.region.path.size();
    }
    std::set<std::pair<long long, long long>> places;
    for (const AIRealMatrix& m : plan.unit) {
      const AIRealPoint q = TransformPoint(m, centroid);
      places.insert({std::llround(q.h * 1e6), std::llround(q.v * 1e6)});
    }
    EXPECT_EQ(places.size(), c.order);
    EXPECT_EQ(plan.lattice.kind, c.kind);
    EXPECT_NEAR(plan.lattice.e, c.e, 1e-9);
    EXPECT_NEAR(plan.lattice.f, c.f, 1e-9);
    if (c.kind != LatticeKind::Rectangular) {
      EXPECT_NEAR(std::abs(plan.lattice.s), c.e / 2, 1e-9);
    }
    EXPECT_NEAR(std::abs(Area(plan.region.path)) * c.order, c.e * c.f, 1e-6);
  }
}

// The heart of it: over the range, every point is covered by exactly one
// piece of one copy, for all 17 groups (pg and pmg only with their mended
// row step), with either clipping that cuts, in every stacking order.
TEST(WallpaperRepeat, EveryGroupCoversTheRangeExactlyOnce) {
  for (const TypeCase& c : kTypes) {
    for (std::int16_t clip : {0, 1}) {
      SCOPED_TRACE(std::string(WallpaperTypeName(c.type)) + " clip " + std::to_string(clip));
      WallpaperPGParams r = Record(c.type);
      r.clipMode = clip;
      r.rightInFront = clip;
      r.bottomInFront = 1 - clip;
      r.reverseUnitOrder = clip;
      const WallpaperPlan plan = Plan(r);
      EXPECT_GT(ExpectCoveredOnce(plan, kRange), 41 * 37 * 9 / 10);
      ASSERT_TRUE(plan.clip);
      EXPECT_EQ(plan.clip->left, kRange.left);
      EXPECT_EQ(plan.clip->top, kRange.top);
      EXPECT_EQ(plan.clip->right, kRange.right);
      EXPECT_EQ(plan.clip->bottom, kRange.bottom);
      EXPECT_TRUE(plan.cutToRegion);
      ASSERT_TRUE(plan.guide);
      EXPECT_EQ(plan.guide->size(), plan.region.path.size());
    }
  }
}

// Moved and resized cells, and a range left of, above and far from the
// motif, still cover exactly once.
TEST(WallpaperRepeat, MovedCellsAndFarRangesCoverExactlyOnce) {
  const AIRealRect farRange{-2300, -1500, -1900, -1800};
  for (const TypeCase& c : kTypes) {
    SCOPED_TRACE(WallpaperTypeName(c.type));
    WallpaperPGParams r = Record(c.type);
    r.cellOffsetX = 0.37;
    r.cellOffsetY = -1.3;
    r.cellSizeX = 0.7;
    r.cellSizeY = 1.9;
    ExpectCoveredOnce(Plan(r, farRange), farRange, 23, 19);
  }
}

// Offsets on the rectangular groups: every amount, both directions, still
// covers exactly once. pg and pmg shift their columns only.
TEST(WallpaperRepeat, OffsetsCoverExactlyOnce) {
  for (std::int16_t type : {0, 1, 2, 3, 4, 5, 6, 12, 13, 14}) {
    for (std::int16_t index = 0; index < 9; ++index) {
      for (std::int32_t vertical : {0, 1}) {
        SCOPED_TRACE(std::string(WallpaperTypeName(type)) + " offset " + std::to_string(index) +
                     (vertical ? " vertical" : " horizontal"));
        WallpaperPGParams r = Record(type);
        r.offsetOn = 1;
        r.offsetIndex = index;
        r.offsetVertical = vertical;
        ExpectCoveredOnce(Plan(r), kRange, 17, 13);
      }
    }
  }
}

// Offset 1/2 sideways on p1 is the brick pattern: row by row the copies are
// moved by half a cell, and every other row lines up again.
TEST(WallpaperRepeat, HalfOffsetGivesBricks) {
  WallpaperPGParams r = Record(0);
  r.offsetOn = 1;
  r.offsetIndex = 2;
  const WallpaperPlan plan = Plan(r);
  std::map<long long, std::set<long long>> phaseByRow;  // row offset → x offsets mod 60
  for (const WallpaperCopy& copy : plan.copies) {
    const double phase = std::fmod(std::fmod(copy.offset.h, 60) + 60, 60);
    phaseByRow[std::llround(copy.offset.v)].insert(std::llround(phase));
  }
  ASSERT_GE(phaseByRow.size(), 10u);
  long long previous = -1;
  for (const auto& [row, phases] : phaseByRow) {
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_EQ(row % 40, 0);
    ASSERT_EQ(phases.size(), 1u);
    const long long phase = *phases.begin() % 60;
    EXPECT_TRUE(phase == 0 || phase == 30);
    if (previous >= 0) {
      EXPECT_EQ(phase, 30 - previous);
    }
    previous = phase;
  }
}

// Vertical 1/3 offsets: the column shift repeats every three columns.
TEST(WallpaperRepeat, VerticalOffsetRepeatsEveryPeriodColumns) {
  WallpaperPGParams r = Record(0);
  r.offsetOn = 1;
  r.offsetIndex = 1;
  r.offsetVertical = 1;
  const WallpaperPlan plan = Plan(r);
  std::map<long long, std::set<long long>> phaseByColumn;
  for (const WallpaperCopy& copy : plan.copies) {
    const double phase = std::fmod(std::fmod(copy.offset.v, 40) + 40, 40);
    phaseByColumn[std::llround(copy.offset.h)].insert(std::llround(phase * 3) % 120);
  }
  for (const auto& [column, phases] : phaseByColumn) {
    SCOPED_TRACE("column " + std::to_string(column));
    ASSERT_EQ(phases.size(), 1u);
    const long long expected = ((-column / 60) % 3 + 3) % 3 * 40;
    EXPECT_EQ(*phases.begin(), expected);
  }
}

// Stacking: with left in front and top in front (0, 0) the first copy laid
// (top left) ends frontmost; with (1, 1) the last (bottom right).
TEST(WallpaperRepeat, StackingFollowsTheFrontChoices) {
  struct Case {
    const char* name;
    std::int32_t right, bottom;
    bool frontIsBottom, frontIsRight;
  };
  const Case cases[] = {
      {"left, top in front", 0, 0, false, false},
      {"right, bottom in front", 1, 1, true, true},
      {"right, top in front", 1, 0, false, true},
      {"left, bottom in front", 0, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WallpaperPGParams r = Record(0);
    r.rightInFront = c.right;
    r.bottomInFront = c.bottom;
    const WallpaperPlan plan = Plan(r);
    double lowest = 1e300, highest = -1e300, leftmost = 1e300, rightmost = -1e300;
    for (const WallpaperCopy& copy : plan.copies) {
      lowest = std::min(lowest, copy.offset.v);
      highest = std::max(highest, copy.offset.v);
      leftmost = std::min(leftmost, copy.offset.h);
      rightmost = std::max(rightmost, copy.offset.h);
    }
    const WallpaperCopy& front = plan.copies.back();
    EXPECT_EQ(front.offset.v, c.frontIsBottom ? lowest : highest);
    EXPECT_EQ(front.offset.h, c.frontIsRight ? rightmost : leftmost);
    // Within a row the order runs one way only.
    for (std::size_t i = 1; i < plan.copies.size(); ++i) {
      if (plan.copies[i].offset.v != plan.copies[i - 1].offset.v) continue;
      EXPECT_EQ(plan.copies[i].offset.h > plan.copies[i - 1].offset.h, c.right == 1);
    }
  }
}

TEST(WallpaperUnit, ReversedOrderPutsTheRegionArtInFront) {
  WallpaperPGParams r = Record(16);
  const WallpaperPlan normal = Plan(r);
  r.reverseUnitOrder = 1;
  const WallpaperPlan reversed = Plan(r);
  ASSERT_EQ(normal.unit.size(), reversed.unit.size());
  for (std::size_t i = 0; i < normal.unit.size(); ++i) {
    const AIRealMatrix& a = normal.unit[i];
    const AIRealMatrix& b = reversed.unit[reversed.unit.size() - 1 - i];
    EXPECT_EQ(a.a, b.a);
    EXPECT_EQ(a.tx, b.tx);
    EXPECT_EQ(a.ty, b.ty);
  }
  EXPECT_EQ(reversed.unit.back().a, 1);
  EXPECT_EQ(reversed.unit.back().tx, 0);
}

// "ユニットのみ": one unit in its own place, no range mask; the range given
// is not looked at.
TEST(WallpaperRepeat, UnitOnlyGivesOneUnit) {
  for (const TypeCase& c : kTypes) {
    SCOPED_TRACE(WallpaperTypeName(c.type));
    WallpaperPGParams r = Record(c.type);
    r.range = static_cast<std::int16_t>(WallpaperRange::UnitOnly);
    WallpaperPlan plan;
    ASSERT_EQ(PlanWallpaper(r, kMotif, AIRealRect{0, 0, 0, 0}, plan), kNoErr);
    ASSERT_EQ(plan.copies.size(), 1u);
    EXPECT_EQ(plan.copies[0].offset.h, 0);
    EXPECT_EQ(plan.copies[0].offset.v, 0);
    EXPECT_FALSE(plan.clip);
    EXPECT_EQ(plan.unit.size(), c.order);
  }
}

// The swatch: the units over one repeat tile, clipped to it. The tile is
// covered exactly once, and it is a true period of the pattern: the piece
// at p is the piece at p moved by the tile's width or height, for every
// group, clipping and offset.
TEST(WallpaperSwatch, TileIsCoveredOnceAndRepeatsThePattern) {
  for (const TypeCase& c : kTypes) {
    for (std::int32_t offsetOn : {0, 1}) {
      for (std::int16_t clip : {0, 2}) {
        SCOPED_TRACE(std::string(WallpaperTypeName(c.type)) + (offsetOn ? " offset" : "") + " clip " +
                     std::to_string(clip));
        WallpaperPGParams r = Record(c.type);
        r.range = static_cast<std::int16_t>(WallpaperRange::UnitOnly);
        r.swatchMode = 1;
        r.showCell = 0;
        r.clipMode = clip;
        r.offsetOn = offsetOn;
        r.offsetIndex = 1;
        r.offsetVertical = c.type == 4 || c.type == 5 ? 1 : 0;
        WallpaperPlan swatch;
        ASSERT_EQ(PlanWallpaper(r, kMotif, AIRealRect{0, 0, 0, 0}, swatch), kNoErr);
        ASSERT_TRUE(swatch.clip);
        const AIRealRect tile = *swatch.clip;
        const double width = tile.right - tile.left;
        const double height = tile.top - tile.bottom;
        EXPECT_FALSE(swatch.guide);
        EXPECT_EQ(swatch.cutToRegion, clip != 2);
        if (c.kind != LatticeKind::Rectangular) {
          EXPECT_NEAR(width, c.e, 1e-9);
          EXPECT_NEAR(height, 2 * c.f, 1e-9);
        } else if (!offsetOn) {
          EXPECT_NEAR(width, c.e, 1e-9);
          EXPECT_NEAR(height, c.f, 1e-9);
        } else {
          EXPECT_NEAR(width * height, 3 * c.e * c.f, 1e-6);
        }
        if (clip == 2) continue;  // whole contents overlap by design
        ExpectCoveredOnce(swatch, tile, 19, 17);
        // Periodicity, read from the pattern over a larger range.
        r.range = static_cast<std::int16_t>(WallpaperRange::Artboard);
        const AIRealRect around{tile.left - width, tile.top + height, tile.right + width, tile.bottom - height};
        const WallpaperPlan wide = Plan(r, around);
        const PieceFinder finder(wide);
        for (int i = 0; i < 9; ++i) {
          for (int j = 0; j < 7; ++j) {
            const AIRealPoint p{tile.left + width * (i + 0.41) / 9, tile.bottom + height * (j + 0.23) / 7};
            const Piece here = finder.At(p);
            for (const AIRealPoint& step : {AIRealPoint{width, 0}, AIRealPoint{0, -height}}) {
              const Piece there = finder.At(AIRealPoint{p.h + step.h, p.v + step.v});
              if (here.onEdge || there.onEdge) continue;
              ASSERT_EQ(here.hits, 1);
              ASSERT_EQ(there.hits, 1);
              EXPECT_EQ(here.member, there.member);
              EXPECT_NEAR(here.local.h, there.local.h, 1e-6);
              EXPECT_NEAR(here.local.v, there.local.v, 1e-6);
            }
          }
        }
      }
    }
  }
}

// With clipMode 2 the contents stay whole, the region is left out of the
// copies, and the margins grow to the whole unit art so that nothing at the
// range's edge is missed.
TEST(WallpaperRepeat, NoClippingKeepsTheContentsWhole) {
  WallpaperPGParams r = Record(9);
  const WallpaperPlan cut = Plan(r);
  r.clipMode = static_cast<std::int16_t>(WallpaperClipMode::None);
  const WallpaperPlan whole = Plan(r);
  EXPECT_FALSE(whole.cutToRegion);
  EXPECT_GE(whole.copies.size(), cut.copies.size());
  ASSERT_TRUE(whole.guide);  // the guide is separate from the copies
}

// With clipMode 2 and a cell moved far from the contents, every copy whose
// whole contents reach into the range is laid: the lattice positions near
// the range are enumerated and each one whose art box meets the range must
// be among the copies.
TEST(WallpaperRepeat, NoClippingLaysEveryCopyWhoseArtShows) {
  const AIRealRect range{0, 300, 400, 0};
  for (const TypeCase& c : kTypes) {
    for (const auto& [ox, oy] : {std::pair{3.0, 0.0}, std::pair{-2.5, 4.0}, std::pair{0.0, -3.0}}) {
      SCOPED_TRACE(std::string(WallpaperTypeName(c.type)) + " offset " + std::to_string(ox) + ", " +
                   std::to_string(oy));
      WallpaperPGParams r = Record(c.type);
      r.clipMode = static_cast<std::int16_t>(WallpaperClipMode::None);
      r.cellOffsetX = ox;
      r.cellOffsetY = oy;
      const WallpaperPlan plan = Plan(r, range);
      AIRealRect art{1e300, -1e300, -1e300, 1e300};
      for (const AIRealMatrix& m : plan.unit) {
        for (const AIRealPoint& p :
             {AIRealPoint{kMotif.left, kMotif.top}, AIRealPoint{kMotif.right, kMotif.top},
              AIRealPoint{kMotif.right, kMotif.bottom}, AIRealPoint{kMotif.left, kMotif.bottom}}) {
          const AIRealPoint q = TransformPoint(m, p);
          art.left = std::min(art.left, q.h);
          art.right = std::max(art.right, q.h);
          art.top = std::max(art.top, q.v);
          art.bottom = std::min(art.bottom, q.v);
        }
      }
      const double shift = c.kind == LatticeKind::Rectangular ? 0 : plan.lattice.s;
      int needed = 0;
      for (int j = -40; j <= 40; ++j) {
        for (int i = -40; i <= 40; ++i) {
          const double dx = i * plan.lattice.e + j * shift;
          const double dy = -j * plan.lattice.f;
          const bool shows = art.left + dx < range.right && art.right + dx > range.left &&
                             art.bottom + dy < range.top && art.top + dy > range.bottom;
          if (!shows) continue;
          ++needed;
          const bool laid = std::any_of(plan.copies.begin(), plan.copies.end(), [&](const WallpaperCopy& copy) {
            return std::abs(copy.offset.h - dx) < 1e-6 && std::abs(copy.offset.v - dy) < 1e-6;
          });
          EXPECT_TRUE(laid) << "copy at (" << dx << ", " << dy << ") is missing";
        }
      }
      EXPECT_GT(needed, 0);
    }
  }
}

// A cell shrunk below one point refuses; bad record values and bounds get
// their codes and leave the plan as it was.
TEST(WallpaperPlan, BadInputIsRefusedAndChangesNothing) {
  struct Case {
    const char* name;
    void (*change)(WallpaperPGParams&);
    AIRealRect bounds;
    AIRealRect range;
    ASErr code;
  };
  const double nan = std::nan("");
  const double inf = INFINITY;
  const Case cases[] = {
      {"type 17", [](WallpaperPGParams& r) { r.patternType = 17; }, kMotif, kRange, kWallpaperTypeErr},
      {"type -1", [](WallpaperPGParams& r) { r.patternType = -1; }, kMotif, kRange, kWallpaperTypeErr},
      {"range 5", [](WallpaperPGParams& r) { r.range = 5; }, kMotif, kRange, kWallpaperRecordErr},
      {"clip 3", [](WallpaperPGParams& r) { r.clipMode = 3; }, kMotif, kRange, kWallpaperRecordErr},
      {"offset 9", [](WallpaperPGParams& r) { r.offsetIndex = 9; }, kMotif, kRange, kWallpaperRecordErr},
      {"size 0", [](WallpaperPGParams& r) { r.cellSizeX = 0; }, kMotif, kRange, kWallpaperRecordErr},
      {"size negative", [](WallpaperPGParams& r) { r.cellSizeY = -1; }, kMotif, kRange, kWallpaperRecordErr},
      {"size NaN", [](WallpaperPGParams& r) { r.cellSizeY = std::nan(""); }, kMotif, kRange, kWallpaperRecordErr},
      {"offset infinite", [](WallpaperPGParams& r) { r.cellOffsetX = INFINITY; }, kMotif, kRange, kWallpaperRecordErr},
      {"tiny cell", [](WallpaperPGParams& r) { r.cellSizeX = r.cellSizeY = 0.01; }, kMotif, kRange,
       kWallpaperTooSmallErr},
      {"flat motif", [](WallpaperPGParams&) {}, AIRealRect{0, 10, 0.5, 10}, kRange, kWallpaperTooSmallErr},
      {"bounds NaN", [](WallpaperPGParams&) {}, AIRealRect{nan, 10, 5, 0}, kRange, kWallpaperBoundsErr},
      {"range infinite", [](WallpaperPGParams&) {}, kMotif, AIRealRect{0, inf, 10, 0}, kWallpaperBoundsErr},
      {"range empty", [](WallpaperPGParams&) {}, kMotif, AIRealRect{10, 10, 10, 0}, kWallpaperBoundsErr},
      {"range upside down", [](WallpaperPGParams&) {}, kMotif, AIRealRect{0, 0, 10, 10}, kWallpaperBoundsErr},
      {"range beyond reach", [](WallpaperPGParams&) {}, kMotif, AIRealRect{1e300, 2e300, 1.5e300, 1e300},
       kWallpaperTooManyErr},
      {"too many copies", [](WallpaperPGParams& r) { r.patternType = 0; }, AIRealRect{0, 2, 2, 0},
       AIRealRect{0, 1e5, 1e5, 0}, kWallpaperTooManyErr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WallpaperPGParams r = Record(9);
    c.change(r);
    WallpaperPlan plan;
    plan.copies = {WallpaperCopy{{7, 7}}};
    EXPECT_EQ(PlanWallpaper(r, c.bounds, c.range, plan), c.code);
    ASSERT_EQ(plan.copies.size(), 1u);
    EXPECT_EQ(plan.copies[0].offset.h, 7);
    EXPECT_TRUE(plan.unit.empty());
  }
}

}  // namespace
}  // namespace qm

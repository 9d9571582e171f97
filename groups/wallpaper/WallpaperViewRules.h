// What the wallpaper view does with a chosen type or a typed value and which
// controls it enables, apart from the toolkit. Percent values are what the
// view shows; the record stores fractions.
#pragma once

#include <cstdint>

#include "records/GroupRecords.h"

namespace qm {

// The picture of a pattern type: 117 for p1, 130 … 145 for p2 … p6m; −1 for
// a value outside the list.
int WallpaperPictureId(std::int16_t type);

// The types whose cell is a square or a regular triangle's height line: the
// two sizes are one (p3, p31m, p3m1, p4, p4m, p4g, p6, p6m).
bool TiesCellSizes(std::int16_t type);
// The types on a rectangular lattice, which take the row or column offset.
bool TakesOffset(std::int16_t type);

// Chooses a pattern type; for the tied types the vertical size becomes the
// horizontal one. A value outside the list changes nothing (false).
bool ChooseWallpaperType(WallpaperPGParams& record, std::int16_t type);

// "水平オフセット(%)" / "垂直オフセット(%)": −20 000 … 20 000 %.
void SetCellOffsetPercent(double& field, double percent);
// "水平サイズ(%)" / "垂直サイズ(%)": 10 … 20 000 %; for the tied types either
// edit sets both.
void SetCellSizePercent(WallpaperPGParams& record, bool vertical, double percent);
// "リセット": offsets 0, sizes 100 %, the cell guide on.
void ResetCell(WallpaperPGParams& record);

struct WallpaperViewEnables {
  bool offset = false;  // the offset check, amount and direction
  bool saveAsPattern = false;
};
// saveAsPattern follows the panel's first selection flag (a wallpaper
// group is selected), as the expand button does.
WallpaperViewEnables WallpaperViewEnablesFor(const WallpaperPGParams& record, bool groupSelected);

}  // namespace qm

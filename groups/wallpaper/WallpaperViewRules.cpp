/*
 * Turns the wallpaper view's edits into record fields. Typed percents are clamped and divided by
 * 100 into the fractions the record stores. Choosing a type keeps the two cell sizes equal for the
 * tied types. The enables follow the pattern type and the group selection. A NaN percent leaves
 * its field as it was.
 */
#include "groups/wallpaper/WallpaperViewRules.h"

#include <algorithm>
#include <cmath>

#include "groups/wallpaper/WallpaperGeometry.h"

namespace qm {

namespace {

constexpr double kPercent = 100;
constexpr double kOffsetLimitPercent = 20000;
constexpr double kSizeMinPercent = 10;
constexpr double kSizeMaxPercent = 20000;
constexpr int kFirstPictureId = 117;
// p2 … p6m follow one another from here.
constexpr int kSecondPictureId = 130;

bool IsType(std::int16_t type) { return type >= 0 && type < kWallpaperTypeCount; }

}  // namespace

int WallpaperPictureId(std::int16_t type) {
  if (!IsType(type)) return -1;
  // Worked example: pm (2) gives 130 + 2 − 1 = 131, and p6m (16) gives 145.
  return type == 0 ? kFirstPictureId : kSecondPictureId + type - 1;
}

bool TiesCellSizes(std::int16_t type) {
  switch (static_cast<WallpaperType>(type)) {
    case WallpaperType::P3:
    case WallpaperType::P31m:
    case WallpaperType::P3m1:
    case WallpaperType::P4:
    case WallpaperType::P4m:
    case WallpaperType::P4g:
    case WallpaperType::P6:
    case WallpaperType::P6m:
      return IsType(type);
    default:
      return false;
  }
}

bool TakesOffset(std::int16_t type) {
  switch (static_cast<WallpaperType>(type)) {
    case WallpaperType::P1:
    case WallpaperType::P2:
    case WallpaperType::Pm:
    case WallpaperType::Pmm:
    case WallpaperType::Pg:
    case WallpaperType::Pmg:
    case WallpaperType::Pgg:
    case WallpaperType::P4:
    case WallpaperType::P4m:
    case WallpaperType::P4g:
      return IsType(type);
    default:
      return false;
  }
}

bool ChooseWallpaperType(WallpaperPGParams& record, std::int16_t type) {
  if (!IsType(type)) return false;
  record.patternType = type;
  if (TiesCellSizes(type)) {
    // A NaN or infinite horizontal size falls back to 1 (100 %) before clamping, so the tied types
    // always get one finite size in 0.1 … 200; for example, 0.05 becomes 0.1.
    const double size = std::isfinite(record.cellSizeX) ? record.cellSizeX : 1.0;
    record.cellSizeX = record.cellSizeY = std::clamp(size, kSizeMinPercent / kPercent, kSizeMaxPercent / kPercent);
  }
  return true;
}

void SetCellOffsetPercent(double& field, double percent) {
  // A typed value that is not a number changes nothing.
  if (std::isnan(percent)) return;
  // Worked example: 25 000 % clamps to 20 000 and stores 200, while −50 % stores −0.5.
  field = std::clamp(percent, -kOffsetLimitPercent, kOffsetLimitPercent) / kPercent;
}

void SetCellSizePercent(WallpaperPGParams& record, bool vertical, double percent) {
  if (std::isnan(percent)) return;
  const double size = std::clamp(percent, kSizeMinPercent, kSizeMaxPercent) / kPercent;
  // Either axis writes both sizes for the tied types, keeping them equal as ChooseWallpaperType
  // left them.
  if (TiesCellSizes(record.patternType)) {
    record.cellSizeX = record.cellSizeY = size;
  } else {
    (vertical ? record.cellSizeY : record.cellSizeX) = size;
  }
}

void ResetCell(WallpaperPGParams& record) {
  record.cellOffsetX = 0;
  record.cellOffsetY = 0;
  record.cellSizeX = 1;
  record.cellSizeY = 1;
  record.showCell = 1;
}

WallpaperViewEnables WallpaperViewEnablesFor(const WallpaperPGParams& record, bool groupSelected) {
  WallpaperViewEnables on;
  // The offset controls are on only for the types TakesOffset lists; a type outside the list turns
  // them off.
  on.offset = TakesOffset(record.patternType);
  on.saveAsPattern = groupSelected;
  return on;
}

}  // namespace qm

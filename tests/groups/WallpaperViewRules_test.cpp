// The wallpaper view's rules: pictures and enables per type, the tied sizes,
// the clamps of the typed percentages, and the reset.
#include "groups/wallpaper/WallpaperViewRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "groups/wallpaper/WallpaperGeometry.h"

namespace qm {
namespace {

// Types 0 … 16 map to pictures 117 for type 0 and 129 + type (130 … 145) for the rest, each with
// its own tie and offset rule; 17 and -1 fall outside the list and get picture -1 with neither tie
// nor offset.
TEST(WallpaperViewRules, PicturesTiesAndOffsetsByType) {
  struct Case {
    std::int16_t type;
    int picture;
    bool tied;
    bool offset;
  };
  const Case cases[] = {
      {0, 117, false, true},  {1, 130, false, true},  {2, 131, false, true},  {3, 132, false, true},
      {4, 133, false, true},  {5, 134, false, true},  {6, 135, false, true},  {7, 136, false, false},
      {8, 137, false, false}, {9, 138, true, false},  {10, 139, true, false}, {11, 140, true, false},
      {12, 141, true, true},  {13, 142, true, true},  {14, 143, true, true},  {15, 144, true, false},
      {16, 145, true, false}, {17, -1, false, false}, {-1, -1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(WallpaperPictureId(c.type), c.picture);
    EXPECT_EQ(TiesCellSizes(c.type), c.tied);
    EXPECT_EQ(TakesOffset(c.type), c.offset);
    // The record keeps its defaults with only the type changed, so the offset enable reported with
    // the second argument true is checked against TakesOffset for that type alone.
    WallpaperPGParams record;
    record.patternType = c.type;
    EXPECT_EQ(WallpaperViewEnablesFor(record, true).offset, c.offset);
  }
}

// Choosing a tied type makes the vertical size the horizontal one (within
// 10 … 20 000 %); other types keep both; a value outside the list changes
// nothing.
TEST(WallpaperViewRules, ChoosingATypeTiesTheSizes) {
  struct Case {
    std::int16_t type;
    double sizeX, sizeY;
    bool chosen;
    double wantX, wantY;
  };
  // Sizes are fractions, so 1.5 is 150 % and the limits 10 … 20 000 % are 0.1 … 200. Type 16 with
  // X 0.05 clamps to 0.1 and copies it to Y; type 12 with X 300 clamps to 200 for both; type 13
  // with X NaN gives 1 for both. The untied types 0 and 7 keep 1.5 and 0.5.
  const Case cases[] = {
      {9, 1.5, 0.5, true, 1.5, 1.5},   {16, 0.05, 2, true, 0.1, 0.1}, {12, 300, 2, true, 200, 200},
      {0, 1.5, 0.5, true, 1.5, 0.5},   {7, 1.5, 0.5, true, 1.5, 0.5}, {17, 1.5, 0.5, false, 1.5, 0.5},
      {-3, 1.5, 0.5, false, 1.5, 0.5}, {13, NAN, 3, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    WallpaperPGParams record;
    // Starting from type 4 makes a rejected choice visible: the type must stay 4 and both sizes
    // must stay as set.
    record.patternType = 4;
    record.cellSizeX = c.sizeX;
    record.cellSizeY = c.sizeY;
    EXPECT_EQ(ChooseWallpaperType(record, c.type), c.chosen);
    EXPECT_EQ(record.patternType, c.chosen ? c.type : 4);
    EXPECT_DOUBLE_EQ(record.cellSizeX, c.wantX);
    EXPECT_DOUBLE_EQ(record.cellSizeY, c.wantY);
  }
}

// Typed percentages are divided by 100. Offset 250 gives 2.5 and -30000 clamps to -200. Sizes
// clamp to 0.1 … 200, so 1 % gives 0.1 and 1e9 % gives 200. NaN leaves the value as it was. On a
// tied type a size typed for either axis lands on both: type 12 with X 50 % gives 0.5 and 0.5, and
// type 16 with Y 5 % clamps to 0.1 on both.
TEST(WallpaperViewRules, TypedPercentagesAreClamped) {
  struct Case {
    const char* name;
    std::int16_t type;
    bool size;
    bool vertical;
    double percent;
    double wantX, wantY;
  };
  // Start: offsets 0.3, 0.4; sizes 1.5, 2.5.
  const Case cases[] = {
      {"offset x", 0, false, false, 250, 2.5, 0.4},      {"offset y beyond", 0, false, true, -30000, 0.3, -200},
      {"offset NaN", 0, false, true, NAN, 0.3, 0.4},     {"size x", 0, true, false, 50, 0.5, 2.5},
      {"size y below", 0, true, true, 1, 1.5, 0.1},      {"size y beyond", 0, true, true, 1e9, 1.5, 200},
      {"size NaN", 0, true, false, NAN, 1.5, 2.5},       {"tied size from x", 12, true, false, 50, 0.5, 0.5},
      {"tied size from y", 16, true, true, 5, 0.1, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WallpaperPGParams record;
    record.patternType = c.type;
    record.cellOffsetX = 0.3;
    record.cellOffsetY = 0.4;
    record.cellSizeX = 1.5;
    record.cellSizeY = 2.5;
    // SetCellSizePercent takes the whole record so that a tied type can write both axes.
    // SetCellOffsetPercent gets only the one field it changes.
    if (c.size) {
      SetCellSizePercent(record, c.vertical, c.percent);
      EXPECT_DOUBLE_EQ(record.cellSizeX, c.wantX);
      EXPECT_DOUBLE_EQ(record.cellSizeY, c.wantY);
    } else {
      SetCellOffsetPercent(c.vertical ? record.cellOffsetY : record.cellOffsetX, c.percent);
      EXPECT_DOUBLE_EQ(record.cellOffsetX, c.wantX);
      EXPECT_DOUBLE_EQ(record.cellOffsetY, c.wantY);
    }
  }
}

// ResetCell brings the offsets back to 0, the sizes to 1 and showCell to 1, and leaves the type
// and offsetOn as they were.
TEST(WallpaperViewRules, ResetRestoresTheCellAndShowsIt) {
  WallpaperPGParams record;
  record.patternType = 5;
  record.cellOffsetX = 2;
  record.cellOffsetY = -1;
  record.cellSizeX = 3;
  record.cellSizeY = 0.2;
  record.showCell = 0;
  record.offsetOn = 1;
  ResetCell(record);
  EXPECT_EQ(record.cellOffsetX, 0);
  EXPECT_EQ(record.cellOffsetY, 0);
  EXPECT_EQ(record.cellSizeX, 1);
  EXPECT_EQ(record.cellSizeY, 1);
  EXPECT_EQ(record.showCell, 1);
  EXPECT_EQ(record.patternType, 5);  // the rest stays
  EXPECT_EQ(record.offsetOn, 1);
  // For the same reset record, the saveAsPattern enable follows the second argument of
  // WallpaperViewEnablesFor.
  EXPECT_TRUE(WallpaperViewEnablesFor(record, true).saveAsPattern);
  EXPECT_FALSE(WallpaperViewEnablesFor(record, false).saveAsPattern);
}

}  // namespace
}  // namespace qm

// Parameter records of the three plug-in group kinds: plain, trivially
// copyable blocks with the name area first. The same records are stored as
// preset text in the group objects themselves.
#pragma once

#include <cstdint>

#include "records/RecordNames.h"

namespace qm {

struct BlurredPathPGParams {
  static constexpr const char* kRecordName = "BlurredPathPGParams";
  static constexpr const char* kFileName = "Quillmorph2_PST_BlurredPathPG.txt";
  RecordNames names = MakeRecordNames(kFileName);
  std::int32_t placement = 2;  // 0 centre, 1 inside, 2 outside
  double gradationCurve = -1.0;
  std::int32_t removeFillInterference = 1;
  double contrast = 0.5;
  std::int32_t uniteOverlaps = 1;
  std::int32_t autoStrokeStyle = 1;
  std::int32_t stepMode = 1;  // 0..2 automatic (high, medium, low), 3 given count
  std::int32_t stepCount = 3;
  std::int32_t fillOpacityOn = 0;
  double fillOpacity = 1.0;
};

struct RotateMirrorPGParams {
  static constexpr const char* kRecordName = "RotateMirrorPGParams";
  static constexpr const char* kFileName = "Quillmorph2_PST_RotateMirrorPG.txt";
  RecordNames names = MakeRecordNames(kFileName);
  std::int32_t mirror = 1;
  std::int32_t axisCount = 8;
  std::int32_t flip = 0;
  double tilt = 0.0;  // from the vertical
  double centerX = -0.5;  // relative to the bounds
  double centerY = -0.5;
  std::int16_t clipMode = 0;  // 0 crop, 1 clipping mask, 2 none
  std::int32_t showCenter = 1;
  std::int32_t showEdges = 1;
  std::int16_t resetIndex = 0;  // 0..23, view only
};

struct WallpaperPGParams {
  static constexpr const char* kRecordName = "WallpaperPGParams";
  static constexpr const char* kFileName = "Quillmorph2_PST_WallpaperPG.txt";
  RecordNames names = MakeRecordNames(kFileName);
  std::int16_t patternType = 9;  // 0 p1 .. 16 p6m
  std::int16_t range = 1;
  std::int16_t clipMode = 0;
  std::int32_t offsetOn = 0;
  std::int16_t offsetIndex = 0;
  std::int32_t offsetVertical = 0;
  double cellOffsetX = 0.0;
  double cellOffsetY = 0.0;
  double cellSizeX = 1.0;
  double cellSizeY = 1.0;
  std::int32_t showCell = 1;
  std::int32_t rightInFront = 0;
  std::int32_t bottomInFront = 0;
  std::int32_t reverseUnitOrder = 0;
  std::int32_t swatchMode = 0;
};

}  // namespace qm

// Parameter records of the three plug-in group kinds: plain, trivially
// copyable blocks with the name area first. The same records are stored as
// preset text in the group objects themselves.
#pragma once

#include <cstdint>

#include "records/RecordNames.h"
#include "records/RecordTable.h"

namespace qm {

// Blurred-path group settings. The table below defines the stored text: each key letter maps to a
// member through offsetof, and keys are written in table order, not member order.
struct BlurredPathPGParams {
  static constexpr const char* kRecordName = "BlurredPathPGParams";
  static constexpr const char* kFileName = "Quillmorph2_PST_BlurredPathPG.txt";
  RecordNames names = MakeRecordNames(kFileName);
  // The table sets this to 2 both when key A is missing and when the "Default Setting" block is
  // read, so a default read always yields outside, whatever that block's text says.
  std::int32_t placement = 2;  // 0 centre, 1 inside, 2 outside
  double gradationCurve = -1.0;
  // Key J. It is set to 1 when missing or on the default block; as a kFlag, any text other than
  // "0" reads as 1.
  std::int32_t removeFillInterference = 1;
  double contrast = 0.5;
  // Key N follows the same rule as key J: 1 when missing or when the default block is read.
  std::int32_t uniteOverlaps = 1;
  // Key M: only a missing key forces 1, so a "0" present in the text is kept.
  std::int32_t autoStrokeStyle = 1;
  // Keys D and E have no fixed rule; stepCount is the count that mode 3 names.
  std::int32_t stepMode = 1;  // 0..2 automatic (high, medium, low), 3 given count
  std::int32_t stepCount = 3;
  // fillOpacityOn (key K) and fillOpacity (key L) fall back to 0 and 1.0 only when missing. These
  // equal the factory values, so text without them reads like a fresh record for these two fields.
  std::int32_t fillOpacityOn = 0;
  double fillOpacity = 1.0;
};

template <>
struct RecordTable<BlurredPathPGParams> : NoRecordHooks<BlurredPathPGParams> {
  static constexpr RecordField kFields[] = {
      QM_RECORD_FIELD(BlurredPathPGParams, 'A', kInt, placement, kMissingOrDefault, 2.0),
      QM_RECORD_FIELD(BlurredPathPGParams, 'B', kDouble, gradationCurve),
      QM_RECORD_FIELD(BlurredPathPGParams, 'C', kDouble, contrast),
      QM_RECORD_FIELD(BlurredPathPGParams, 'D', kInt, stepMode),
      QM_RECORD_FIELD(BlurredPathPGParams, 'E', kInt, stepCount),
      QM_RECORD_FIELD(BlurredPathPGParams, 'J', kFlag, removeFillInterference, kMissingOrDefault, 1.0),
      QM_RECORD_FIELD(BlurredPathPGParams, 'K', kFlag, fillOpacityOn, kWhenMissing, 0.0),
      QM_RECORD_FIELD(BlurredPathPGParams, 'L', kDouble, fillOpacity, kWhenMissing, 1.0),
      QM_RECORD_FIELD(BlurredPathPGParams, 'M', kFlag, autoStrokeStyle, kWhenMissing, 1.0),
      QM_RECORD_FIELD(BlurredPathPGParams, 'N', kFlag, uniteOverlaps, kMissingOrDefault, 1.0),
  };
};

// Rotate-mirror group settings. resetIndex is marked view only, yet it is still stored under key
// M.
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
  // An int16, so the table stores it as kShort under key F; a four-byte kind at this offset would
  // also cover the next bytes.
  std::int16_t clipMode = 0;  // 0 crop, 1 clipping mask, 2 none
  std::int32_t showCenter = 1;
  std::int32_t showEdges = 1;
  // Key M is forced to 0 when missing or when the "Default Setting" block is read, so a default
  // read always starts from index 0.
  std::int16_t resetIndex = 0;  // 0..23, view only
};

// Keys B, G and K are unused. Every entry from H on is forced only when missing (showEdges and
// mirror to 1, tilt and flip to 0), matching the factory values.
template <>
struct RecordTable<RotateMirrorPGParams> : NoRecordHooks<RotateMirrorPGParams> {
  static constexpr RecordField kFields[] = {
      QM_RECORD_FIELD(RotateMirrorPGParams, 'A', kInt, axisCount),
      QM_RECORD_FIELD(RotateMirrorPGParams, 'C', kDouble, centerX),
      QM_RECORD_FIELD(RotateMirrorPGParams, 'D', kDouble, centerY),
      QM_RECORD_FIELD(RotateMirrorPGParams, 'E', kFlag, showCenter),
      QM_RECORD_FIELD(RotateMirrorPGParams, 'F', kShort, clipMode),
      QM_RECORD_FIELD(RotateMirrorPGParams, 'H', kFlag, showEdges, kWhenMissing, 1.0),
      QM_RECORD_FIELD(RotateMirrorPGParams, 'I', kFlag, mirror, kWhenMissing, 1.0),
      QM_RECORD_FIELD(RotateMirrorPGParams, 'J', kDouble, tilt, kWhenMissing, 0.0),
      QM_RECORD_FIELD(RotateMirrorPGParams, 'L', kFlag, flip, kWhenMissing, 0.0),
      QM_RECORD_FIELD(RotateMirrorPGParams, 'M', kShort, resetIndex, kMissingOrDefault, 0.0),
  };
};

// Wallpaper group settings: three int16 choices, an offset option, the cell's offset and size, and
// display and ordering toggles, with keys A to C and F to Q.
struct WallpaperPGParams {
  static constexpr const char* kRecordName = "WallpaperPGParams";
  static constexpr const char* kFileName = "Quillmorph2_PST_WallpaperPG.txt";
  RecordNames names = MakeRecordNames(kFileName);
  // The table sets this to 9 whenever the "Default Setting" block is read, whatever that block's
  // text holds; a missing key A in other blocks gets no fixed value.
  std::int16_t patternType = 9;  // 0 p1 .. 16 p6m
  std::int16_t range = 1;
  std::int16_t clipMode = 0;
  std::int32_t offsetOn = 0;
  // An int16, stored as kShort under key L.
  std::int16_t offsetIndex = 0;
  std::int32_t offsetVertical = 0;
  double cellOffsetX = 0.0;
  double cellOffsetY = 0.0;
  double cellSizeX = 1.0;
  double cellSizeY = 1.0;
  std::int32_t showCell = 1;
  // rightInFront and bottomInFront are stored as kInt (keys N and O) rather than kFlag, so their
  // text is parsed as a "%d" number instead of by the flags' rule that only "0" reads as 0.
  std::int32_t rightInFront = 0;
  std::int32_t bottomInFront = 0;
  std::int32_t reverseUnitOrder = 0;
  std::int32_t swatchMode = 0;
};

// Keys D and E are unused. Keys K through Q are forced to 0 only when missing, so text without
// them leaves every offset and ordering option off.
template <>
struct RecordTable<WallpaperPGParams> : NoRecordHooks<WallpaperPGParams> {
  static constexpr RecordField kFields[] = {
      QM_RECORD_FIELD(WallpaperPGParams, 'A', kShort, patternType, kOnDefault, 9.0),
      QM_RECORD_FIELD(WallpaperPGParams, 'B', kShort, range),
      QM_RECORD_FIELD(WallpaperPGParams, 'C', kShort, clipMode),
      QM_RECORD_FIELD(WallpaperPGParams, 'F', kDouble, cellOffsetX),
      QM_RECORD_FIELD(WallpaperPGParams, 'G', kDouble, cellOffsetY),
      QM_RECORD_FIELD(WallpaperPGParams, 'H', kDouble, cellSizeX),
      QM_RECORD_FIELD(WallpaperPGParams, 'I', kDouble, cellSizeY),
      QM_RECORD_FIELD(WallpaperPGParams, 'J', kFlag, showCell),
      QM_RECORD_FIELD(WallpaperPGParams, 'K', kFlag, offsetOn, kWhenMissing, 0.0),
      QM_RECORD_FIELD(WallpaperPGParams, 'L', kShort, offsetIndex, kWhenMissing, 0.0),
      QM_RECORD_FIELD(WallpaperPGParams, 'M', kInt, offsetVertical, kWhenMissing, 0.0),
      QM_RECORD_FIELD(WallpaperPGParams, 'N', kInt, rightInFront, kWhenMissing, 0.0),
      QM_RECORD_FIELD(WallpaperPGParams, 'O', kInt, bottomInFront, kWhenMissing, 0.0),
      QM_RECORD_FIELD(WallpaperPGParams, 'P', kFlag, reverseUnitOrder, kWhenMissing, 0.0),
      QM_RECORD_FIELD(WallpaperPGParams, 'Q', kFlag, swatchMode, kWhenMissing, 0.0),
  };
};

}  // namespace qm

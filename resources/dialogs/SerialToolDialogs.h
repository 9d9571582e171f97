// The serial drawing tools' option views as data: the serial line view
// (146), the serial arc and tangent view (147) and the serial curve view
// (148). Sizes and rectangles are pixels of the view's client area; the
// shared controls (separator, info line, "?") carry the ids of
// ToolDialogs.h.
#pragma once

#include "ui/DialogTemplate.h"

namespace qm::dialogs {

enum SerialToolDialogId : int {
  kSerialLineDialogId = 146,
  kSerialArcDialogId = 147,
  kSerialCurveDialogId = 148,
};

// Dialog 146: length mode radios 1151-1153, snap length 1154 / spin 1156,
// fixed length 1155 / spin 1157, angle snapping 1158 with its step 1159 /
// spin 1160.
enum SerialLineControlId : int {
  kLineFreeLengthId = 1151,
  kLineSnapLengthId = 1152,
  kLineFixedLengthId = 1153,
  kLineSnapEditId = 1154,
  kLineFixedEditId = 1155,
  kLineSnapSpinId = 1156,
  kLineFixedSpinId = 1157,
  kLineSnapAngleCheckId = 1158,
  kLineSnapAngleEditId = 1159,
  kLineSnapAngleSpinId = 1160,
};

// Dialog 147: the start direction (check 1161, edit 1162 / spin 1163, dial
// 1164, mirror icons 1165 and 1166), the radius radios 1167-1169 with snap
// 1170 / spin 1172 and fixed 1171 / spin 1173, the angle radios 1174-1176
// with snap 1177 / spin 1178 and fixed 1179 / spin 1180.
enum SerialArcControlId : int {
  kArcStartCheckId = 1161,
  kArcStartEditId = 1162,
  kArcStartSpinId = 1163,
  kArcStartDialId = 1164,
  kArcNegateIconId = 1165,
  kArcMirrorIconId = 1166,
  kArcRadiusFreeId = 1167,
  kArcRadiusSnapId = 1168,
  kArcRadiusFixedId = 1169,
  kArcRadiusSnapEditId = 1170,
  kArcRadiusFixedEditId = 1171,
  kArcRadiusSnapSpinId = 1172,
  kArcRadiusFixedSpinId = 1173,
  kArcAngleFreeId = 1174,
  kArcAngleSnapId = 1175,
  kArcAngleFixedId = 1176,
  kArcAngleSnapEditId = 1177,
  kArcAngleSnapSpinId = 1178,
  kArcAngleFixedEditId = 1179,
  kArcAngleFixedSpinId = 1180,
};

// Dialog 148: the direction-line check box.
enum SerialCurveControlId : int {
  kCurveShowLinesId = 1181,
};

// Texts no code changes, in the serial views.
enum SerialCaptionControlId : int {
  kSerialHint1Id = 1182,
  kSerialHint2Id = 1183,
  kSerialHint3Id = 1184,
  kArcRadiusGroupId = 1185,
  kArcAngleGroupId = 1186,
};

// The bitmaps of the start direction's mirror icons: 160 negates the
// direction (mirror across the horizontal), 161 mirrors it across the
// vertical (180 minus the direction).
inline constexpr int kNegateDirectionBitmapId = 160;
inline constexpr int kMirrorDirectionBitmapId = 161;

// Longest degree text an edit of these dialogs keeps, in bytes.
inline constexpr int kDegreeTextLimit = 64;

ui::DialogTemplate SerialLineDialog();
ui::DialogTemplate SerialArcDialog();
ui::DialogTemplate SerialCurveDialog();

// Adds the three dialogs; false when one of their numbers is taken (the
// others are added all the same).
bool AddSerialToolDialogs(ui::TemplateRegistry& registry);

}  // namespace qm::dialogs

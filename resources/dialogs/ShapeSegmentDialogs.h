// The shape and absolute segment tools' option views as data: the half
// ellipse view (138), the hint view of line-ize and both ovalize tools
// (133), the absolute resize view (9) and the absolute rotate view (145).
// Sizes and rectangles are pixels of the view's client area; the shared
// controls (separator, info line, "?") carry the ids of ToolDialogs.h, the
// hint lines those of SegmentToolDialogs.h.
#pragma once

#include "ui/DialogTemplate.h"

namespace qm::dialogs {

enum ShapeSegmentDialogId : int {
  kAbsResizeDialogId = 9,
  kIzeSegDialogId = 133,
  kEllipseSegDialogId = 138,
  kAbsRotateDialogId = 145,
};

// Dialog 138.
enum EllipseSegControlId : int {
  kEllipseSnapEditId = 1100,   // percent of the half chord
  kEllipseSnapSpinId = 1101,
  kEllipseFixedEditId = 1102,  // percent of the half chord, signed
  kEllipseFixedSpinId = 1103,
  kEllipseFreeDragId = 1312,   // radio group: heightMode 0..2
  kEllipseSnapId = 1313,
  kEllipseFixedId = 1314,
};

// Dialog 9.
enum AbsResizeControlId : int {
  kAbsDistanceEditId = 1056,  // length in the ruler unit
  kAbsDistanceSpinId = 1057,
  kAbsDistanceLabelId = 2011,
};

// Dialog 145.
enum AbsRotateControlId : int {
  kAbsAngleEditId = 1146,  // degrees
  kAbsAngleSpinId = 1147,
  kAbsAngleDialId = 1148,  // circular angle dial
  kAbsMirrorHorizontalId = 1149,  // icon 160: angle := -angle
  kAbsMirrorVerticalId = 1150,    // icon 161: angle := 180 - angle
  kAbsAngleLabelId = 2012,
};

// The hint bitmaps of dialog 133's second line, by tool.
inline constexpr int kHorizontalLineHintBitmap = 154;
inline constexpr int kVerticalLineHintBitmap = 153;
inline constexpr int kSmoothOvalHintBitmap = 158;
inline constexpr int kEdgeOvalHintBitmap = 159;

ui::DialogTemplate EllipseSegDialog();
ui::DialogTemplate IzeSegDialog();
ui::DialogTemplate AbsResizeDialog();
ui::DialogTemplate AbsRotateDialog();

// Adds the four dialogs; false when one of their numbers is taken (the
// others are added all the same).
bool AddShapeSegmentDialogs(ui::TemplateRegistry& registry);

}  // namespace qm::dialogs

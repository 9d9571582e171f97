// The tool option views' dialogs as data: the round corner view (140), the
// bevel corner view (141), the oval, reverse oval and L-shaped corner view
// (142) and the view of tools without parameters (143). Sizes and rectangles
// are pixels of the view's client area.
#pragma once

#include "ui/DialogTemplate.h"

namespace qm::dialogs {

enum ToolDialogId : int {
  kRoundCornerDialogId = 140,
  kBevelCornerDialogId = 141,
  kRectCornerDialogId = 142,
  kSimpleToolDialogId = 143,
};

// Controls every tool view has.
enum SharedViewControlId : int {
  kSeparatorControlId = 1069,   // line above the info line
  kInfoLineControlId = 1070,    // the tool's readout
  kHelpButtonControlId = 1768,  // "?"
};

// Texts that no code changes carry ids of their own, the same in every
// dialog.
enum CaptionControlId : int {
  kVertexDragHeadingId = 1990,  // "頂点をドラッグするとき"
  kTwoSidesHeadingId = 1991,    // "角の二辺を指定するとき"
  kSide1LabelId = 1992,
  kSide2LabelId = 1993,
  kAltHintId = 1994,
};

// Dialog 140: mode radios 1111-1113, snap unit 1114 / spin 1115, fixed
// radius 1116 / spin 1117.
enum RoundCornerControlId : int {
  kRoundFreeDragId = 1111,
  kRoundSnapId = 1112,
  kRoundFixedId = 1113,
  kRoundSnapEditId = 1114,
  kRoundSnapSpinId = 1115,
  kRoundFixedEditId = 1116,
  kRoundFixedSpinId = 1117,
};

// Dialog 141: mode radios 1120-1123; snap unit, fixed side and fixed face
// with their spins; the two sides of a two-side click.
enum BevelCornerControlId : int {
  kBevelFixedFaceEditId = 1118,
  kBevelFixedFaceSpinId = 1119,
  kBevelFreeDragId = 1120,
  kBevelSnapId = 1121,
  kBevelFixedSideId = 1122,
  kBevelFixedFaceId = 1123,
  kBevelSnapEditId = 1124,
  kBevelSnapSpinId = 1125,
  kBevelFixedSideEditId = 1126,
  kBevelFixedSideSpinId = 1127,
  kBevelSide1EditId = 1128,
  kBevelSide1SpinId = 1129,
  kBevelSide2EditId = 1130,
  kBevelSide2SpinId = 1131,
};

// Dialog 142: mode radios 1132-1134; snap unit and fixed side with their
// spins; the two sides of a two-side click.
enum RectCornerControlId : int {
  kRectFreeDragId = 1132,
  kRectSnapId = 1133,
  kRectFixedSideId = 1134,
  kRectSnapEditId = 1135,
  kRectSnapSpinId = 1136,
  kRectFixedSideEditId = 1137,
  kRectFixedSideSpinId = 1138,
  kRectSide1EditId = 1139,
  kRectSide1SpinId = 1140,
  kRectSide2EditId = 1141,
  kRectSide2SpinId = 1142,
};

// Dialog 143: two hint lines, empty in the dialog.
enum SimpleToolControlId : int {
  kSimpleText1Id = 1143,
  kSimpleText2Id = 1144,
};

// Longest length text an edit of these dialogs keeps, in bytes.
inline constexpr int kLengthTextLimit = 128;

ui::DialogTemplate RoundCornerDialog();
ui::DialogTemplate BevelCornerDialog();
ui::DialogTemplate RectCornerDialog();
ui::DialogTemplate SimpleToolDialog();

// Adds the four dialogs; false when one of their numbers is taken (the
// others are added all the same).
bool AddToolDialogs(ui::TemplateRegistry& registry);

}  // namespace qm::dialogs

// The segment tools' option views as data: the symmetric segment edit view
// (134), the direction-line numeric edit view (135), the arc approximation
// view (136) and the segment edit view (137). Sizes and rectangles are
// pixels of the view's client area; the shared controls (separator, info
// line, "?") carry the ids of ToolDialogs.h.
#pragma once

#include "ui/DialogTemplate.h"

namespace qm::dialogs {

enum SegmentToolDialogId : int {
  kSymmSegDialogId = 134,
  kFixDirLineDialogId = 135,
  kCircularSegsDialogId = 136,
  kEditSegDialogId = 137,
};

// The entries of every "方向線の表示:" combo, in the order of the records'
// lineDisplay values.
inline constexpr const char* kLineDisplayEntries[] = {"しない", "編集中のものだけ", "すべて"};

// Dialog 137.
enum EditSegControlId : int {
  kEditSegLineDisplayId = 1063,     // combo
  kEditSegShowLinesId = 1028,       // check box
};

// Dialog 134.
enum SymmSegControlId : int {
  kSymmFixRatioId = 1029,      // check box
  kSymmRatioEditId = 1072,     // percent
  kSymmRatioSpinId = 1073,
  kSymmFixAngleId = 1030,      // check box
  kSymmAngleEditId = 1074,     // degrees
  kSymmAngleSpinId = 1075,
  kSymmLineDisplayId = 1076,   // combo
  kSymmShowLinesId = 1077,     // check box
};

// Dialog 135.
enum FixDirLineControlId : int {
  kFixDirDialId = 1087,            // circular angle dial
  kFixDirFixLengthId = 1088,       // check box
  kFixDirLengthEditId = 1089,      // length in the ruler unit
  kFixDirLengthSpinId = 1090,
  kFixDirFixDirectionId = 1091,    // check box
  kFixDirDirectionEditId = 1092,   // degrees
  kFixDirDirectionSpinId = 1093,
  kFixDirMirrorVerticalId = 1094,  // icon 161: direction := 180 - direction
  kFixDirMirrorHorizontalId = 1095,  // icon 160: direction := -direction
};

// Dialog 136.
enum CircularSegsControlId : int {
  kCircularLineDisplayId = 1096,  // combo
};

// Texts and pictures no code changes: captions, hints and their icons.
enum SegmentCaptionControlId : int {
  kSegLineDisplayLabelId = 2001,
  kSegHint1TextId = 2002,
  kSegHint1IconId = 2003,
  kSegHint2TextId = 2004,
  kSegHint2IconId = 2005,
  kSegHint3TextId = 2006,
  kSegHint3IconId = 2007,
  kSegHint3Icon2Id = 2008,
  kSegHint3Icon3Id = 2009,
  kSegReadHintId = 2010,
};

ui::DialogTemplate EditSegDialog();
ui::DialogTemplate SymmSegDialog();
ui::DialogTemplate FixDirLineDialog();
ui::DialogTemplate CircularSegsDialog();

// Adds the four dialogs; false when one of their numbers is taken (the
// others are added all the same).
bool AddSegmentToolDialogs(ui::TemplateRegistry& registry);

}  // namespace qm::dialogs

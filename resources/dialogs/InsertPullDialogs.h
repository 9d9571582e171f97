// The option views of the segment duplicate tool (144) and the pull
// deformation tool (139) as data. Sizes and rectangles are pixels of the
// view's client area; the shared controls (separator, info line, "?") carry
// the ids of ToolDialogs.h.
#pragma once

#include "ui/DialogTemplate.h"

namespace qm::dialogs {

enum InsertPullDialogId : int {
  kRoughenSegDialogId = 139,
  kDuplicateSegDialogId = 144,
};

// Dialog 144.
enum DuplicateSegControlId : int {
  kDuplicateFlipHorizontalId = 1145,  // check box: y negated
  kDuplicateFlipVerticalId = 1029,    // check box: x negated
};

// Dialog 139.
enum RoughenSegControlId : int {
  kRoughenRoundId = 1104,  // radio, shape 0
  kRoughenSharpId = 1105,  // radio, shape 1
  kRoughenWidthEditId = 1106,  // length in the ruler unit
  kRoughenWidthSpinId = 1107,
  kRoughenStepEditId = 1108,   // length in the ruler unit
  kRoughenStepSpinId = 1109,
  kRoughenTemporaryId = 1110,  // check box
};

// Texts no code changes.
enum InsertPullCaptionControlId : int {
  kRoughenWidthLabelId = 2101,
  kRoughenStepLabelId = 2102,
  kRoughenKeysHintId = 2103,
};

ui::DialogTemplate DuplicateSegDialog();
ui::DialogTemplate RoughenSegDialog();

// Adds both dialogs; false when one of their numbers is taken (the other is
// added all the same).
bool AddInsertPullDialogs(ui::TemplateRegistry& registry);

}  // namespace qm::dialogs

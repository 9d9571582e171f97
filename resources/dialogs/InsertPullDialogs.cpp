/*
 * Builds the option views of the segment duplicate and pull deformation tools as DialogTemplate
 * values, stacking controls top to bottom with a running `top` coordinate that each helper
 * advances and returns. AddLengthRow lays out one caption, edit and spin row, while AddFooter
 * closes every view and is the only place that sets dialog.size, so it must be called after all
 * other rows. AddInsertPullDialogs builds both templates and hands each to the registry.
 */
#include "resources/dialogs/InsertPullDialogs.h"

#include <utility>

#include "resources/dialogs/ToolDialogs.h"

namespace qm::dialogs {
namespace {

using ui::DialogTemplate;
using ui::RectAt;

// The column of the other tool views, so that the panel keeps its width.
constexpr int kViewWidth = 232;
constexpr int kMargin = 8;
constexpr int kInnerWidth = kViewWidth - 2 * kMargin;
constexpr int kEditLeft = 96;
constexpr int kEditWidth = 96;
constexpr int kSpinWidth = 16;
constexpr int kFieldHeight = 20;
constexpr int kLineHeight = 16;
constexpr int kHelpButtonWidth = 24;

// A caption, a length field and its spin on the row at `top`; answers the
// next row.
int AddLengthRow(DialogTemplate& dialog, int labelId, const char* caption, int editId, int spinId, int top) {
  // The caption sits 2 pixels lower than the 20-pixel field so its 16-pixel text lines up with it,
  // and stops 4 pixels short of the edit: 96 - 8 - 4 = 84 pixels wide.
  dialog.controls.push_back(ui::StaticText(labelId, caption, RectAt(kMargin, top + 2, kEditLeft - kMargin - 4, kLineHeight)));
  dialog.controls.push_back(ui::EditBox(editId, RectAt(kEditLeft, top, kEditWidth, kFieldHeight), {}, kLengthTextLimit));
  dialog.controls.push_back(ui::Spin(spinId, RectAt(kEditLeft + kEditWidth, top, kSpinWidth, kFieldHeight), editId));
  return top + kFieldHeight + 4;
}

void AddFooter(DialogTemplate& dialog, int top) {
  // The view's height comes only from here: in the duplicate view the footer starts at 54 and the
  // info line at 62, so the size is 232 × (62 + 20 + 8) = 232 × 90.
  dialog.controls.push_back(ui::Separator(kSeparatorControlId, RectAt(kMargin, top, kInnerWidth, 2)));
  top += 8;
  dialog.controls.push_back(
      ui::StaticText(kInfoLineControlId, {}, RectAt(kMargin, top + 2, kInnerWidth - kHelpButtonWidth - 8, kLineHeight)));
  dialog.controls.push_back(ui::PushButton(
      kHelpButtonControlId, "?", RectAt(kViewWidth - kMargin - kHelpButtonWidth, top, kHelpButtonWidth, kFieldHeight)));
  dialog.size = {kViewWidth, top + kFieldHeight + kMargin};
}

}  // namespace

DialogTemplate DuplicateSegDialog() {
  DialogTemplate dialog;
  dialog.id = kDuplicateSegDialogId;
  dialog.title = "セグメント複製";
  int top = kMargin;
  dialog.controls.push_back(
      ui::CheckBox(kDuplicateFlipHorizontalId, "水平軸反転", RectAt(kMargin, top, kInnerWidth, kLineHeight)));
  top += kLineHeight + 6;
  dialog.controls.push_back(
      ui::CheckBox(kDuplicateFlipVerticalId, "垂直軸反転", RectAt(kMargin, top, kInnerWidth, kLineHeight)));
  top += kLineHeight + 8;
  AddFooter(dialog, top);
  return dialog;
}

DialogTemplate RoughenSegDialog() {
  DialogTemplate dialog;
  dialog.id = kRoughenSegDialogId;
  dialog.title = "引っ張り変形";
  int top = kMargin;
  // The radios come first and together: a radio group is a run of radio
  // buttons.
  dialog.controls.push_back(ui::RadioButton(kRoughenRoundId, "丸く", RectAt(kMargin, top, 72, kLineHeight), true));
  dialog.controls.push_back(ui::RadioButton(kRoughenSharpId, "鋭く", RectAt(kMargin + 80, top, 72, kLineHeight)));
  top += kLineHeight + 8;
  // Rows below the radios: the width row at 32, the step row at 56, and the check box and key hint
  // row at 80, with the footer at 106.
  top = AddLengthRow(dialog, kRoughenWidthLabelId, "幅:", kRoughenWidthEditId, kRoughenWidthSpinId, top);
  top = AddLengthRow(dialog, kRoughenStepLabelId, "増減:", kRoughenStepEditId, kRoughenStepSpinId, top);
  dialog.controls.push_back(
      ui::CheckBox(kRoughenTemporaryId, "一時的", RectAt(kMargin, top + 2, 72, kLineHeight)));
  dialog.controls.push_back(ui::StaticText(kRoughenKeysHintId, "Shift ／ Alt で＋／－",
                                           RectAt(kMargin + 80, top + 2, kInnerWidth - 80, kLineHeight)));
  top += kLineHeight + 10;
  AddFooter(dialog, top);
  return dialog;
}

bool AddInsertPullDialogs(ui::TemplateRegistry& registry) {
  bool all = true;
  // Add is evaluated before `&& all`, so a refused template never stops the next one from being
  // offered; each list element is copied into `dialog`, and that copy is moved into the registry.
  for (DialogTemplate dialog : {DuplicateSegDialog(), RoughenSegDialog()}) all = registry.Add(std::move(dialog)) && all;
  return all;
}

}  // namespace qm::dialogs

#include "resources/dialogs/ToolDialogs.h"

#include <utility>

namespace qm::dialogs {
namespace {

using ui::ControlTemplate;
using ui::DialogTemplate;
using ui::RectAt;

// Every view is one column this wide; edits and their spins share a right
// edge so that the fields line up whatever the caption's length.
constexpr int kViewWidth = 232;
constexpr int kMargin = 8;
constexpr int kEditLeft = 120;
constexpr int kEditWidth = 80;
constexpr int kSpinWidth = 16;
constexpr int kFieldHeight = 20;
constexpr int kLineHeight = 16;
constexpr int kHelpButtonWidth = 24;

// An edit for a length and its spin, on the row starting at `top`.
void AddLengthField(DialogTemplate& dialog, int editId, int spinId, int top) {
  dialog.controls.push_back(
      ui::EditBox(editId, RectAt(kEditLeft, top, kEditWidth, kFieldHeight), {}, kLengthTextLimit));
  dialog.controls.push_back(ui::Spin(spinId, RectAt(kEditLeft + kEditWidth, top, kSpinWidth, kFieldHeight), editId));
}

// A radio button whose row also holds a field: the caption stops short of it.
ControlTemplate ModeRadio(int id, std::string caption, int left, int top, bool first) {
  return ui::RadioButton(id, std::move(caption), RectAt(left, top + 2, kEditLeft - left - 4, kLineHeight), first,
                         first);
}

// The hint, the separator, the info line and "?" close every view; the
// dialog's height follows from where they start.
void AddFooter(DialogTemplate& dialog, const char* hint, int top) {
  const int innerWidth = kViewWidth - 2 * kMargin;
  if (hint != nullptr) {
    dialog.controls.push_back(ui::StaticText(kAltHintId, hint, RectAt(kMargin, top, innerWidth, kLineHeight)));
    top += kLineHeight + 6;
  }
  dialog.controls.push_back(ui::Separator(kSeparatorControlId, RectAt(kMargin, top, innerWidth, 2)));
  top += 8;
  dialog.controls.push_back(
      ui::StaticText(kInfoLineControlId, {}, RectAt(kMargin, top + 2, innerWidth - kHelpButtonWidth - 8, kLineHeight)));
  dialog.controls.push_back(ui::PushButton(
      kHelpButtonControlId, "?", RectAt(kViewWidth - kMargin - kHelpButtonWidth, top, kHelpButtonWidth, kFieldHeight)));
  dialog.size = {kViewWidth, top + kFieldHeight + kMargin};
}

// The two sides of a two-side click under their heading, from `top`;
// answers where the next row starts.
int AddTwoSides(DialogTemplate& dialog, int side1Edit, int side1Spin, int side2Edit, int side2Spin, int top) {
  const int innerWidth = kViewWidth - 2 * kMargin;
  dialog.controls.push_back(
      ui::StaticText(kTwoSidesHeadingId, "角の二辺を指定するとき", RectAt(kMargin, top, innerWidth, kLineHeight)));
  top += kLineHeight + 4;
  const int labelLeft = 2 * kMargin;
  const int labelWidth = kEditLeft - labelLeft - 4;
  dialog.controls.push_back(
      ui::StaticText(kSide1LabelId, "固定辺寸法１:", RectAt(labelLeft, top + 2, labelWidth, kLineHeight)));
  AddLengthField(dialog, side1Edit, side1Spin, top);
  top += kFieldHeight + 4;
  dialog.controls.push_back(
      ui::StaticText(kSide2LabelId, "固定辺寸法２:", RectAt(labelLeft, top + 2, labelWidth, kLineHeight)));
  AddLengthField(dialog, side2Edit, side2Spin, top);
  return top + kFieldHeight + 8;
}

}  // namespace

DialogTemplate RoundCornerDialog() {
  DialogTemplate dialog;
  dialog.id = kRoundCornerDialogId;
  dialog.title = "円弧面取り";
  // The radios come first and together: a radio group is a run of radio
  // buttons, so the fields follow them in the tab order.
  const int rowFree = kMargin, rowSnap = rowFree + 22, rowFixed = rowSnap + 24;
  dialog.controls.push_back(ModeRadio(kRoundFreeDragId, "自由ドラッグ", kMargin, rowFree, true));
  dialog.controls.push_back(ModeRadio(kRoundSnapId, "スナップ単位:", kMargin, rowSnap, false));
  dialog.controls.push_back(ModeRadio(kRoundFixedId, "固定半径:", kMargin, rowFixed, false));
  AddLengthField(dialog, kRoundSnapEditId, kRoundSnapSpinId, rowSnap);
  AddLengthField(dialog, kRoundFixedEditId, kRoundFixedSpinId, rowFixed);
  AddFooter(dialog, "Alt ＋リリースで読み込み", rowFixed + kFieldHeight + 8);
  return dialog;
}

DialogTemplate BevelCornerDialog() {
  DialogTemplate dialog;
  dialog.id = kBevelCornerDialogId;
  dialog.title = "直線面取り";
  const int innerWidth = kViewWidth - 2 * kMargin;
  const int radioLeft = 2 * kMargin;
  dialog.controls.push_back(ui::StaticText(kVertexDragHeadingId, "頂点をドラッグするとき",
                                           RectAt(kMargin, kMargin, innerWidth, kLineHeight)));
  const int rowFree = kMargin + kLineHeight + 4, rowSnap = rowFree + 22, rowSide = rowSnap + 24, rowFace = rowSide + 24;
  dialog.controls.push_back(ModeRadio(kBevelFreeDragId, "自由ドラッグ", radioLeft, rowFree, true));
  dialog.controls.push_back(ModeRadio(kBevelSnapId, "スナップ単位:", radioLeft, rowSnap, false));
  dialog.controls.push_back(ModeRadio(kBevelFixedSideId, "固定辺寸法:", radioLeft, rowSide, false));
  dialog.controls.push_back(ModeRadio(kBevelFixedFaceId, "固定面寸法:", radioLeft, rowFace, false));
  AddLengthField(dialog, kBevelSnapEditId, kBevelSnapSpinId, rowSnap);
  AddLengthField(dialog, kBevelFixedSideEditId, kBevelFixedSideSpinId, rowSide);
  AddLengthField(dialog, kBevelFixedFaceEditId, kBevelFixedFaceSpinId, rowFace);
  const int next = AddTwoSides(dialog, kBevelSide1EditId, kBevelSide1SpinId, kBevelSide2EditId, kBevelSide2SpinId,
                               rowFace + kFieldHeight + 10);
  AddFooter(dialog, "頂点ドラッグ時 Alt ＋リリースで読み込み", next);
  return dialog;
}

DialogTemplate RectCornerDialog() {
  DialogTemplate dialog;
  dialog.id = kRectCornerDialogId;
  dialog.title = "楕円面取り／Ｌ字面取り";
  const int innerWidth = kViewWidth - 2 * kMargin;
  const int radioLeft = 2 * kMargin;
  dialog.controls.push_back(ui::StaticText(kVertexDragHeadingId, "頂点をドラッグするとき",
                                           RectAt(kMargin, kMargin, innerWidth, kLineHeight)));
  const int rowFree = kMargin + kLineHeight + 4, rowSnap = rowFree + 22, rowSide = rowSnap + 24;
  dialog.controls.push_back(ModeRadio(kRectFreeDragId, "自由ドラッグ", radioLeft, rowFree, true));
  dialog.controls.push_back(ModeRadio(kRectSnapId, "スナップ単位:", radioLeft, rowSnap, false));
  dialog.controls.push_back(ModeRadio(kRectFixedSideId, "固定辺寸法:", radioLeft, rowSide, false));
  AddLengthField(dialog, kRectSnapEditId, kRectSnapSpinId, rowSnap);
  AddLengthField(dialog, kRectFixedSideEditId, kRectFixedSideSpinId, rowSide);
  const int next = AddTwoSides(dialog, kRectSide1EditId, kRectSide1SpinId, kRectSide2EditId, kRectSide2SpinId,
                               rowSide + kFieldHeight + 10);
  AddFooter(dialog, "頂点ドラッグ時 Alt ＋リリースで読み込み", next);
  return dialog;
}

DialogTemplate SimpleToolDialog() {
  DialogTemplate dialog;
  dialog.id = kSimpleToolDialogId;
  dialog.title = "ツール";
  const int innerWidth = kViewWidth - 2 * kMargin;
  // The first hint may need two lines (the longest runs to about forty
  // characters).
  ControlTemplate first = ui::StaticText(kSimpleText1Id, {}, RectAt(kMargin, kMargin, innerWidth, 2 * kLineHeight));
  first.style |= ui::kMultiline;
  dialog.controls.push_back(std::move(first));
  dialog.controls.push_back(
      ui::StaticText(kSimpleText2Id, {}, RectAt(kMargin, kMargin + 2 * kLineHeight + 4, innerWidth, kLineHeight)));
  AddFooter(dialog, nullptr, kMargin + 3 * kLineHeight + 12);
  return dialog;
}

bool AddToolDialogs(ui::TemplateRegistry& registry) {
  bool all = true;
  for (DialogTemplate dialog : {RoundCornerDialog(), BevelCornerDialog(), RectCornerDialog(), SimpleToolDialog()})
    all = registry.Add(std::move(dialog)) && all;
  return all;
}

}  // namespace qm::dialogs

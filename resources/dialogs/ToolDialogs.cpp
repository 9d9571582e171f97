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

// The bevel and the oval / L-shaped corner views: the vertex drag's modes
// (the bevel adds a fixed face), their length fields, the two sides and the
// footer. A face id of 0 leaves the face row out.
struct SideCornerControls {
  int dialogId;
  const char* title;
  int freeDragId, snapId, fixedSideId, fixedFaceId;
  int snapEditId, snapSpinId, fixedSideEditId, fixedSideSpinId, fixedFaceEditId, fixedFaceSpinId;
  int side1EditId, side1SpinId, side2EditId, side2SpinId;
};

DialogTemplate SideCornerDialog(const SideCornerControls& ids) {
  DialogTemplate dialog;
  dialog.id = ids.dialogId;
  dialog.title = ids.title;
  const int innerWidth = kViewWidth - 2 * kMargin;
  const int radioLeft = 2 * kMargin;
  const bool withFace = ids.fixedFaceId != 0;
  dialog.controls.push_back(ui::StaticText(kVertexDragHeadingId, "頂点をドラッグするとき",
                                           RectAt(kMargin, kMargin, innerWidth, kLineHeight)));
  const int rowFree = kMargin + kLineHeight + 4, rowSnap = rowFree + 22, rowSide = rowSnap + 24, rowFace = rowSide + 24;
  dialog.controls.push_back(ModeRadio(ids.freeDragId, "自由ドラッグ", radioLeft, rowFree, true));
  dialog.controls.push_back(ModeRadio(ids.snapId, "スナップ単位:", radioLeft, rowSnap, false));
  dialog.controls.push_back(ModeRadio(ids.fixedSideId, "固定辺寸法:", radioLeft, rowSide, false));
  if (withFace) dialog.controls.push_back(ModeRadio(ids.fixedFaceId, "固定面寸法:", radioLeft, rowFace, false));
  AddLengthField(dialog, ids.snapEditId, ids.snapSpinId, rowSnap);
  AddLengthField(dialog, ids.fixedSideEditId, ids.fixedSideSpinId, rowSide);
  if (withFace) AddLengthField(dialog, ids.fixedFaceEditId, ids.fixedFaceSpinId, rowFace);
  const int lastRow = withFace ? rowFace : rowSide;
  const int next = AddTwoSides(dialog, ids.side1EditId, ids.side1SpinId, ids.side2EditId, ids.side2SpinId,
                               lastRow + kFieldHeight + 10);
  AddFooter(dialog, "頂点ドラッグ時 Alt ＋リリースで読み込み", next);
  return dialog;
}

DialogTemplate BevelCornerDialog() {
  return SideCornerDialog({kBevelCornerDialogId, "直線面取り", kBevelFreeDragId, kBevelSnapId, kBevelFixedSideId,
                           kBevelFixedFaceId, kBevelSnapEditId, kBevelSnapSpinId, kBevelFixedSideEditId,
                           kBevelFixedSideSpinId, kBevelFixedFaceEditId, kBevelFixedFaceSpinId, kBevelSide1EditId,
                           kBevelSide1SpinId, kBevelSide2EditId, kBevelSide2SpinId});
}

DialogTemplate RectCornerDialog() {
  return SideCornerDialog({kRectCornerDialogId, "楕円面取り／Ｌ字面取り", kRectFreeDragId, kRectSnapId,
                           kRectFixedSideId, 0, kRectSnapEditId, kRectSnapSpinId, kRectFixedSideEditId,
                           kRectFixedSideSpinId, 0, 0, kRectSide1EditId, kRectSide1SpinId, kRectSide2EditId,
                           kRectSide2SpinId});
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

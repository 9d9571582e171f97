/*
 * Builds the four segment tools' option views as DialogTemplate values by stacking rows from a
 * running `top` coordinate, each helper appending its controls and returning where the next row
 * starts. The line display combo, the checked number fields and the icon hint lines are shared
 * building blocks, and AddFooter, which alone sets dialog.size, must come last in each view.
 * AddSegmentToolDialogs builds all four and offers each to the registry.
 */
#include "resources/dialogs/SegmentToolDialogs.h"

#include <string>
#include <utility>
#include <vector>

#include "resources/dialogs/ToolDialogs.h"

namespace qm::dialogs {
namespace {

using ui::DialogTemplate;
using ui::RectAt;

// The same column as the corner tools' views, so that the panel keeps its
// width when the tool changes.
constexpr int kViewWidth = 232;
constexpr int kMargin = 8;
constexpr int kInnerWidth = kViewWidth - 2 * kMargin;
constexpr int kEditLeft = 120;
constexpr int kEditWidth = 80;
constexpr int kSpinWidth = 16;
constexpr int kFieldHeight = 20;
constexpr int kLineHeight = 16;
constexpr int kIconSize = 16;
constexpr int kHelpButtonWidth = 24;
constexpr int kComboHeight = 80;

// Copies the shared combo entries into owned strings, keeping their array order, once for each
// combo built.
std::vector<std::string> LineDisplayItems() { return {std::begin(kLineDisplayEntries), std::end(kLineDisplayEntries)}; }

// "方向線の表示:" and its combo on the row at `top`; answers the next row.
int AddLineDisplay(DialogTemplate& dialog, int comboId, int top) {
  dialog.controls.push_back(
      ui::StaticText(kSegLineDisplayLabelId, "方向線の表示:", RectAt(kMargin, top + 2, kEditLeft - kMargin - 4, kLineHeight)));
  // The combo starts 24 pixels left of the edit column and spans 80 + 16 + 24 = 120 pixels, ending
  // at 216, the right margin; its 80-pixel height is not counted in the layout, since the row
  // advances by only 26.
  dialog.controls.push_back(
      ui::ComboBox(comboId, RectAt(kEditLeft - 24, top, kEditWidth + kSpinWidth + 24, kComboHeight), LineDisplayItems(), 1));
  return top + kFieldHeight + 6;
}

// A check box whose row holds a number field and its spin.
int AddCheckedField(DialogTemplate& dialog, int checkId, const char* caption, int editId, int spinId, int top) {
  dialog.controls.push_back(ui::CheckBox(checkId, caption, RectAt(kMargin, top + 2, kEditLeft - kMargin - 4, kLineHeight)));
  // Every checked field gets kLengthTextLimit, including the percent and degree fields of the
  // symmetric view.
  dialog.controls.push_back(ui::EditBox(editId, RectAt(kEditLeft, top, kEditWidth, kFieldHeight), {}, kLengthTextLimit));
  dialog.controls.push_back(ui::Spin(spinId, RectAt(kEditLeft + kEditWidth, top, kSpinWidth, kFieldHeight), editId));
  return top + kFieldHeight + 4;
}

// A hint line: its icons, then the text.
int AddHint(DialogTemplate& dialog, std::vector<std::pair<int, int>> icons, int textId, const char* text, int top) {
  int left = kMargin;
  // Each pair is a control id and a bitmap number; icons sit 18 pixels apart from the left margin,
  // so with one icon the text starts at 28 and is 196 wide, and with three it starts at 64 and is
  // 160 wide, ending at the right margin either way.
  for (const auto& [id, bitmap] : icons) {
    dialog.controls.push_back(ui::BitmapView(id, RectAt(left, top, kIconSize, kIconSize), bitmap));
    left += kIconSize + 2;
  }
  dialog.controls.push_back(ui::StaticText(textId, text, RectAt(left + 2, top, kViewWidth - kMargin - left - 2, kLineHeight)));
  return top + kLineHeight + 4;
}

void AddFooter(DialogTemplate& dialog, int top) {
  dialog.controls.push_back(ui::Separator(kSeparatorControlId, RectAt(kMargin, top, kInnerWidth, 2)));
  top += 8;
  dialog.controls.push_back(
      ui::StaticText(kInfoLineControlId, {}, RectAt(kMargin, top + 2, kInnerWidth - kHelpButtonWidth - 8, kLineHeight)));
  dialog.controls.push_back(ui::PushButton(
      kHelpButtonControlId, "?", RectAt(kViewWidth - kMargin - kHelpButtonWidth, top, kHelpButtonWidth, kFieldHeight)));
  dialog.size = {kViewWidth, top + kFieldHeight + kMargin};
}

}  // namespace

DialogTemplate EditSegDialog() {
  DialogTemplate dialog;
  dialog.id = kEditSegDialogId;
  dialog.title = "セグメント編集";
  int top = AddLineDisplay(dialog, kEditSegLineDisplayId, kMargin);
  dialog.controls.push_back(
      ui::CheckBox(kEditSegShowLinesId, "ドラッグ中の方向線を表示", RectAt(kMargin, top, kInnerWidth, kLineHeight)));
  top += kLineHeight + 8;
  // Rows in this view: combo at 8, check box at 34, hints at 58, 78 and 98, and the footer at 118
  // + 4 = 122.
  top = AddHint(dialog, {{kSegHint1IconId, 150}}, kSegHint1TextId, "Alt ＋クリック", top);
  top = AddHint(dialog, {{kSegHint2IconId, 151}}, kSegHint2TextId, "セグメントか方向点を Shift ＋クリック", top);
  top = AddHint(dialog, {{kSegHint3IconId, 162}}, kSegHint3TextId, "方向点を Alt ＋ドラッグ", top);
  AddFooter(dialog, top + 4);
  return dialog;
}

DialogTemplate SymmSegDialog() {
  DialogTemplate dialog;
  dialog.id = kSymmSegDialogId;
  dialog.title = "セグメント対称編集";
  int top = AddCheckedField(dialog, kSymmFixRatioId, "固定長率(%):", kSymmRatioEditId, kSymmRatioSpinId, kMargin);
  top = AddCheckedField(dialog, kSymmFixAngleId, "固定開き角(°):", kSymmAngleEditId, kSymmAngleSpinId, top);
  dialog.controls.push_back(
      ui::StaticText(kSegReadHintId, "Shift + Alt で読み込み", RectAt(kMargin, top + 2, kInnerWidth, kLineHeight)));
  top += kLineHeight + 8;
  top = AddLineDisplay(dialog, kSymmLineDisplayId, top);
  dialog.controls.push_back(
      ui::CheckBox(kSymmShowLinesId, "ドラッグ中の方向線を表示", RectAt(kMargin, top, kInnerWidth, kLineHeight)));
  top += kLineHeight + 8;
  top = AddHint(dialog, {{kSegHint1IconId, 150}}, kSegHint1TextId, "Alt ＋クリック", top);
  top = AddHint(dialog, {{kSegHint2IconId, 151}}, kSegHint2TextId, "セグメントか方向点を Shift ＋クリック", top);
  AddFooter(dialog, top + 4);
  return dialog;
}

DialogTemplate FixDirLineDialog() {
  DialogTemplate dialog;
  dialog.id = kFixDirLineDialogId;
  dialog.title = "方向線数値編集";
  int top = AddCheckedField(dialog, kFixDirFixLengthId, "長さ:", kFixDirLengthEditId, kFixDirLengthSpinId, kMargin);
  top = AddCheckedField(dialog, kFixDirFixDirectionId, "方向(°):", kFixDirDirectionEditId, kFixDirDirectionSpinId, top);
  // The dial with the two mirror icons beside it.
  constexpr int kDialSize = 64;
  // The 64-pixel dial sits in the edit column, and the two mirror buttons share its row at the
  // left margin, 32 pixels apart.
  dialog.controls.push_back(ui::CircularSlider(kFixDirDialId, RectAt(kEditLeft, top + 4, kDialSize, kDialSize)));
  dialog.controls.push_back(
      ui::BitmapButton(kFixDirMirrorVerticalId, RectAt(kMargin, top + 8, 24, 24), 161));
  dialog.controls.push_back(
      ui::BitmapButton(kFixDirMirrorHorizontalId, RectAt(kMargin + 32, top + 8, 24, 24), 160));
  // Here top becomes 56 + 74 = 130, so the read hint sits at 130 and the footer at 130 + 16 + 6 =
  // 152.
  top += kDialSize + 10;
  dialog.controls.push_back(
      ui::StaticText(kSegReadHintId, "Shift + Alt ＋クリックで読み込み", RectAt(kMargin, top, kInnerWidth, kLineHeight)));
  AddFooter(dialog, top + kLineHeight + 6);
  return dialog;
}

DialogTemplate CircularSegsDialog() {
  DialogTemplate dialog;
  dialog.id = kCircularSegsDialogId;
  dialog.title = "円弧近似編集";
  int top = AddLineDisplay(dialog, kCircularLineDisplayId, kMargin);
  top += 4;
  top = AddHint(dialog, {{kSegHint1IconId, 150}}, kSegHint1TextId, "Alt ＋クリック", top);
  // With three icons in this hint, its text starts at 64 and is narrowed to 160 pixels.
  top = AddHint(dialog, {{kSegHint2IconId, 155}, {kSegHint3Icon2Id, 156}, {kSegHint3Icon3Id, 157}}, kSegHint2TextId,
                "アンカーポイントを Shift ＋クリックまたはドラッグ", top);
  AddFooter(dialog, top + 4);
  return dialog;
}

bool AddSegmentToolDialogs(ui::TemplateRegistry& registry) {
  bool all = true;
  for (DialogTemplate dialog : {EditSegDialog(), SymmSegDialog(), FixDirLineDialog(), CircularSegsDialog()})
    all = registry.Add(std::move(dialog)) && all;
  return all;
}

}  // namespace qm::dialogs

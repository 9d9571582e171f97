/*
 * Builds the option views of the half-ellipse, line-ize/ovalize, absolute resize and absolute
 * rotate tools as dialog templates, laid out top-down in one 232-pixel column. Each builder tracks
 * a running top coordinate: the row helpers append controls and answer where the next row starts.
 * AddFooter, called last, closes the view and sets its size from that coordinate.
 * AddShapeSegmentDialogs builds all four views and hands each to the registry.
 */
#include "resources/dialogs/ShapeSegmentDialogs.h"

#include <string>
#include <utility>

#include "resources/dialogs/SegmentToolDialogs.h"
#include "resources/dialogs/ToolDialogs.h"

namespace qm::dialogs {
namespace {

using ui::DialogTemplate;
using ui::RectAt;

// The column of the other tool views, so that the panel keeps its width.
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
constexpr int kDialSize = 64;
constexpr int kMirrorSize = 24;

// The spin sits flush right of the edit and is given the edit's id as its partner; the edit keeps
// at most kLengthTextLimit bytes, the limit of ToolDialogs.h.
void AddField(DialogTemplate& dialog, int editId, int spinId, int top) {
  dialog.controls.push_back(ui::EditBox(editId, RectAt(kEditLeft, top, kEditWidth, kFieldHeight), {}, kLengthTextLimit));
  dialog.controls.push_back(ui::Spin(spinId, RectAt(kEditLeft + kEditWidth, top, kSpinWidth, kFieldHeight), editId));
}

// The caption fills the column left of the fields and stops 4 pixels short of them (108 wide); the
// 2-pixel drop centres the 16-pixel text on a 20-pixel field row.
ui::ControlTemplate Label(int id, std::string caption, int top) {
  return ui::StaticText(id, std::move(caption), RectAt(kMargin, top + 2, kEditLeft - kMargin - 4, kLineHeight));
}

// Same box as Label; `first` is passed as both of the last two arguments, so only the radio that
// opens a run gets them set.
ui::ControlTemplate ModeRadio(int id, std::string caption, int top, bool first) {
  return ui::RadioButton(id, std::move(caption), RectAt(kMargin, top + 2, kEditLeft - kMargin - 4, kLineHeight), first,
                         first);
}

// A hint line: its icon, then the text; answers the next row.
int AddHint(DialogTemplate& dialog, int iconId, int bitmap, int textId, std::string text, int top) {
  dialog.controls.push_back(ui::BitmapView(iconId, RectAt(kMargin, top, kIconSize, kIconSize), bitmap));
  const int left = kMargin + kIconSize + 4;
  dialog.controls.push_back(
      ui::StaticText(textId, std::move(text), RectAt(left, top, kViewWidth - kMargin - left, kLineHeight)));
  // A row is one 16-pixel line plus a 4-pixel gap, so a hint at 82 answers 102.
  return top + kLineHeight + 4;
}

int AddReadHint(DialogTemplate& dialog, int top) {
  dialog.controls.push_back(
      ui::StaticText(kSegReadHintId, "Shift + Alt ＋クリックで読み込み", RectAt(kMargin, top, kInnerWidth, kLineHeight)));
  // The read hint leaves a 6-pixel gap, so one placed at 36 answers 58.
  return top + kLineHeight + 6;
}

// Must be the last step of a builder: the dialog's height is set here, 36 pixels below `top`
// (separator 8, field 20, margin 8).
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

DialogTemplate EllipseSegDialog() {
  DialogTemplate dialog;
  dialog.id = kEllipseSegDialogId;
  dialog.title = "半楕円化";
  // The radios first and together (one group), the fields after them.
  const int rowFree = kMargin, rowSnap = rowFree + 22, rowFixed = rowSnap + 24;
  dialog.controls.push_back(ModeRadio(kEllipseFreeDragId, "自由ドラッグ", rowFree, true));
  dialog.controls.push_back(ModeRadio(kEllipseSnapId, "スナップ単位(%):", rowSnap, false));
  dialog.controls.push_back(ModeRadio(kEllipseFixedId, "固定高さ(%):", rowFixed, false));
  AddField(dialog, kEllipseSnapEditId, kEllipseSnapSpinId, rowSnap);
  AddField(dialog, kEllipseFixedEditId, kEllipseFixedSpinId, rowFixed);
  // Here 54 + 20 + 8 = 82; the hint answers 102, the footer starts at 106 and the view is 142
  // tall.
  int top = rowFixed + kFieldHeight + 8;
  top = AddHint(dialog, kSegHint1IconId, 150, kSegHint1TextId, "Alt ＋クリック", top);
  AddFooter(dialog, top + 4);
  return dialog;
}

DialogTemplate IzeSegDialog() {
  DialogTemplate dialog;
  dialog.id = kIzeSegDialogId;
  dialog.title = "ライン化・楕円化";
  // Two hint rows from the margin: the first answers 28, the second 48, and the footer at 52 makes
  // the view 88 tall.
  int top = AddHint(dialog, kSegHint1IconId, 150, kSegHint1TextId, "Alt ＋クリック", kMargin);
  // The second line as the vertical variant has it; each tool's view puts
  // its own icon and text there.
  top = AddHint(dialog, kSegHint2IconId, kVerticalLineHintBitmap, kSegHint2TextId, "Shift キーで水平ライン化", top);
  AddFooter(dialog, top + 4);
  return dialog;
}

DialogTemplate AbsResizeDialog() {
  DialogTemplate dialog;
  dialog.id = kAbsResizeDialogId;
  dialog.title = "絶対リサイズ";
  dialog.controls.push_back(Label(kAbsDistanceLabelId, "距離:", kMargin));
  AddField(dialog, kAbsDistanceEditId, kAbsDistanceSpinId, kMargin);
  // The field row ends at 28, so the read hint starts at 36, answers 58, and the view is 94 tall.
  const int top = AddReadHint(dialog, kMargin + kFieldHeight + 8);
  AddFooter(dialog, top);
  return dialog;
}

DialogTemplate AbsRotateDialog() {
  DialogTemplate dialog;
  dialog.id = kAbsRotateDialogId;
  dialog.title = "絶対回転";
  dialog.controls.push_back(Label(kAbsAngleLabelId, "方向(°):", kMargin));
  AddField(dialog, kAbsAngleEditId, kAbsAngleSpinId, kMargin);
  int top = kMargin + kFieldHeight + 6;
  // The dial with the two mirror icons beside it.
  dialog.controls.push_back(ui::CircularSlider(kAbsAngleDialId, RectAt(kEditLeft, top, kDialSize, kDialSize)));
  // The buttons sit 8 below the dial's top, 8 pixels apart (x 8 and 40); bitmap 161 pairs with the
  // vertical mirror id and 160 with the horizontal one, as the header pairs them.
  dialog.controls.push_back(
      ui::BitmapButton(kAbsMirrorVerticalId, RectAt(kMargin, top + 8, kMirrorSize, kMirrorSize), 161));
  dialog.controls.push_back(
      ui::BitmapButton(kAbsMirrorHorizontalId, RectAt(kMargin + 32, top + 8, kMirrorSize, kMirrorSize), 160));
  // The dial spans 34 to 98, so the read hint starts at 106 and the view ends up 164 tall.
  top = AddReadHint(dialog, top + kDialSize + 8);
  AddFooter(dialog, top);
  return dialog;
}

bool AddShapeSegmentDialogs(ui::TemplateRegistry& registry) {
  bool all = true;
  // registry.Add is evaluated before `all`, so a taken number does not stop the later dialogs from
  // being added.
  for (DialogTemplate dialog : {EllipseSegDialog(), IzeSegDialog(), AbsResizeDialog(), AbsRotateDialog()})
    all = registry.Add(std::move(dialog)) && all;
  return all;
}

}  // namespace qm::dialogs

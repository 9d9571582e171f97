/*
 * Builds the serial line, arc and curve drawing views as DialogTemplate values, placing rows at
 * fixed offsets from the top margin. ModeRadio and AddField make the radio and the edit-plus-spin
 * pieces, and AddModeGroup wraps a free, snap or fixed choice in a group box. AddFooter appends
 * the hint lines and the shared closing controls and is the only place that sets dialog.size, so
 * it comes last. AddSerialToolDialogs builds the three views and offers each to the registry.
 */
#include "resources/dialogs/SerialToolDialogs.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "resources/dialogs/ToolDialogs.h"

namespace qm::dialogs {
namespace {

using ui::ControlTemplate;
using ui::DialogTemplate;
using ui::RectAt;

// The same column as the corner tools' views, so that the panel keeps its
// width when the tool changes.
constexpr int kViewWidth = 232;
constexpr int kMargin = 8;
constexpr int kEditLeft = 120;
constexpr int kEditWidth = 80;
constexpr int kSpinWidth = 16;
constexpr int kFieldHeight = 20;
constexpr int kLineHeight = 16;
constexpr int kRowStep = 24;
constexpr int kHelpButtonWidth = 24;
constexpr int kIconSize = 24;
constexpr int kDialSize = 64;
constexpr int kInnerWidth = kViewWidth - 2 * kMargin;

// The text limit is a parameter so that length fields take kLengthTextLimit and angle fields
// kDegreeTextLimit; the spin is tied to the edit by its id and sits at its right.
void AddField(DialogTemplate& dialog, int editId, int spinId, int top, int textLimit) {
  dialog.controls.push_back(ui::EditBox(editId, RectAt(kEditLeft, top, kEditWidth, kFieldHeight), {}, textLimit));
  dialog.controls.push_back(ui::Spin(spinId, RectAt(kEditLeft + kEditWidth, top, kSpinWidth, kFieldHeight), editId));
}

ControlTemplate ModeRadio(int id, std::string caption, int left, int top, bool first) {
  // The caption stretches to 4 pixels short of the edit column, so at left 8 it is 108 wide and
  // inside a group at left 16 it is 100 wide; the same `first` value is passed for both flag
  // parameters.
  return ui::RadioButton(id, std::move(caption), RectAt(left, top + 2, kEditLeft - left - 4, kLineHeight), first,
                         first);
}

// Hint lines, the separator, the info line and "?".
void AddFooter(DialogTemplate& dialog, std::initializer_list<std::pair<int, const char*>> hints, int top) {
  // Each hint takes 18 pixels, and 4 more are left before the separator; the info line goes 8
  // below the separator, and the height is that row plus 28.
  for (const auto& [id, text] : hints) {
    dialog.controls.push_back(ui::StaticText(id, text, RectAt(kMargin, top, kInnerWidth, kLineHeight)));
    top += kLineHeight + 2;
  }
  top += 4;
  dialog.controls.push_back(ui::Separator(kSeparatorControlId, RectAt(kMargin, top, kInnerWidth, 2)));
  top += 8;
  dialog.controls.push_back(
      ui::StaticText(kInfoLineControlId, {}, RectAt(kMargin, top + 2, kInnerWidth - kHelpButtonWidth - 8, kLineHeight)));
  dialog.controls.push_back(ui::PushButton(
      kHelpButtonControlId, "?", RectAt(kViewWidth - kMargin - kHelpButtonWidth, top, kHelpButtonWidth, kFieldHeight)));
  dialog.size = {kViewWidth, top + kFieldHeight + kMargin};
}

// Three mode radios (free, snap, fixed) inside a group box, the snap and
// fixed rows with their fields; answers where the next row starts.
struct ModeGroup {
  // Holds the ids and captions of one group box, its three radios in free, snap, fixed order, and
  // the edit and spin of the snap and fixed rows; textLimit applies to both fields.
  int groupId;
  const char* title;
  int freeId, snapId, fixedId;
  const char* freeCaption;
  const char* snapCaption;
  const char* fixedCaption;
  int snapEditId, snapSpinId, fixedEditId, fixedSpinId;
  int textLimit;
};

int AddModeGroup(DialogTemplate& dialog, const ModeGroup& g, int top) {
  // From the group's top T: the free radio sits at T + 18, below the title, snap at T + 40, fixed
  // at T + 64, the bottom edge at T + 90, and the next row starts at T + 98.
  const int rowFree = top + kLineHeight + 2, rowSnap = rowFree + 22, rowFixed = rowSnap + kRowStep;
  const int bottom = rowFixed + kFieldHeight + 6;
  dialog.controls.push_back(ui::GroupBox(g.groupId, g.title, RectAt(kMargin, top, kInnerWidth, bottom - top)));
  const int left = 2 * kMargin;
  // All three radios are appended before either field, so they stay one run, and only the free
  // radio gets first = true.
  dialog.controls.push_back(ModeRadio(g.freeId, g.freeCaption, left, rowFree, true));
  dialog.controls.push_back(ModeRadio(g.snapId, g.snapCaption, left, rowSnap, false));
  dialog.controls.push_back(ModeRadio(g.fixedId, g.fixedCaption, left, rowFixed, false));
  AddField(dialog, g.snapEditId, g.snapSpinId, rowSnap, g.textLimit);
  AddField(dialog, g.fixedEditId, g.fixedSpinId, rowFixed, g.textLimit);
  return bottom + 8;
}

}  // namespace

DialogTemplate SerialLineDialog() {
  DialogTemplate dialog;
  dialog.id = kSerialLineDialogId;
  dialog.title = "連結ライン描画";
  // The radios first and together (a radio group is a run of radio
  // buttons); their fields follow in the tab order.
  const int rowFree = kMargin, rowSnap = rowFree + 22, rowFixed = rowSnap + kRowStep, rowAngle = rowFixed + kRowStep + 6;
  dialog.controls.push_back(ModeRadio(kLineFreeLengthId, "自由長", kMargin, rowFree, true));
  dialog.controls.push_back(ModeRadio(kLineSnapLengthId, "スナップ長:", kMargin, rowSnap, false));
  dialog.controls.push_back(ModeRadio(kLineFixedLengthId, "固定長:", kMargin, rowFixed, false));
  AddField(dialog, kLineSnapEditId, kLineSnapSpinId, rowSnap, kLengthTextLimit);
  AddField(dialog, kLineFixedEditId, kLineFixedSpinId, rowFixed, kLengthTextLimit);
  dialog.controls.push_back(
      ui::CheckBox(kLineSnapAngleCheckId, "スナップ角(°):", RectAt(kMargin, rowAngle + 2, kEditLeft - kMargin - 4, kLineHeight)));
  AddField(dialog, kLineSnapAngleEditId, kLineSnapAngleSpinId, rowAngle, kDegreeTextLimit);
  AddFooter(dialog, {{kSerialHint1Id, "Ctrl キーでスナップ／固定一時解除"}}, rowAngle + kFieldHeight + 10);
  return dialog;
}

DialogTemplate SerialArcDialog() {
  DialogTemplate dialog;
  dialog.id = kSerialArcDialogId;
  dialog.title = "連結円弧／接線描画";
  const int rowStart = kMargin;
  dialog.controls.push_back(
      ui::CheckBox(kArcStartCheckId, "開始方向(°):", RectAt(kMargin, rowStart + 2, kEditLeft - kMargin - 4, kLineHeight)));
  AddField(dialog, kArcStartEditId, kArcStartSpinId, rowStart, kDegreeTextLimit);
  // The dial with the two mirror icons beside it.
  const int rowDial = rowStart + kFieldHeight + 6;
  const int dialLeft = kEditLeft;
  dialog.controls.push_back(ui::CircularSlider(kArcStartDialId, RectAt(dialLeft, rowDial, kDialSize, kDialSize)));
  // The icons start 8 pixels right of the dial, at 192, so their 24-pixel width ends at 216, the
  // right margin; they are stacked at 38 and 70.
  const int iconLeft = dialLeft + kDialSize + 8;
  dialog.controls.push_back(ui::BitmapButton(kArcMirrorIconId, RectAt(iconLeft, rowDial + 4, kIconSize, kIconSize),
                                             kMirrorDirectionBitmapId));
  dialog.controls.push_back(ui::BitmapButton(kArcNegateIconId,
                                             RectAt(iconLeft, rowDial + kIconSize + 12, kIconSize, kIconSize),
                                             kNegateDirectionBitmapId));
  // With the dial ending at 98, the radius group starts at 106 and the angle group at 204; the
  // three hints start at 302, so the view is 368 + 28 = 396 high.
  int next = rowDial + kDialSize + 8;
  next = AddModeGroup(dialog,
                      {kArcRadiusGroupId, "半径／接線の長さ", kArcRadiusFreeId, kArcRadiusSnapId, kArcRadiusFixedId,
                       "自由ドラッグ", "スナップ:", "固定:", kArcRadiusSnapEditId, kArcRadiusSnapSpinId,
                       kArcRadiusFixedEditId, kArcRadiusFixedSpinId, kLengthTextLimit},
                      next);
  next = AddModeGroup(dialog,
                      {kArcAngleGroupId, "中心角", kArcAngleFreeId, kArcAngleSnapId, kArcAngleFixedId, "自由ドラッグ",
                       "スナップ(°):", "固定(°):", kArcAngleSnapEditId, kArcAngleSnapSpinId, kArcAngleFixedEditId,
                       kArcAngleFixedSpinId, kDegreeTextLimit},
                      next);
  AddFooter(dialog,
            {{kSerialHint1Id, "Ctrl キーでスナップ／固定一時解除"},
             {kSerialHint2Id, "Alt で接線描画"},
             {kSerialHint3Id, "Shift で円弧反転"}},
            next);
  return dialog;
}

DialogTemplate SerialCurveDialog() {
  DialogTemplate dialog;
  dialog.id = kSerialCurveDialogId;
  dialog.title = "連結カーブ描画";
  dialog.controls.push_back(
      ui::CheckBox(kCurveShowLinesId, "ドラッグ中の方向線を表示", RectAt(kMargin, kMargin + 2, kInnerWidth, kLineHeight)));
  AddFooter(dialog, {{kSerialHint1Id, "Alt で端点の移動"}, {kSerialHint2Id, "Shift でスムーズポイントに"}},
            kMargin + kFieldHeight + 10);
  return dialog;
}

bool AddSerialToolDialogs(ui::TemplateRegistry& registry) {
  bool all = true;
  // Add runs before `&& all`, so a refused number does not stop the remaining views from being
  // offered.
  for (DialogTemplate dialog : {SerialLineDialog(), SerialArcDialog(), SerialCurveDialog()})
    all = registry.Add(std::move(dialog)) && all;
  return all;
}

}  // namespace qm::dialogs

/*
 * Builds the three effect dialog templates by stacking rows of controls down a single 360 px
 * column, then adding the controls every effect dialog shares, a separator and a hidden help pane
 * to the right. Builder holds the template being built, the y of the current row and the next
 * caption id. Each template function adds a row's controls with Check, Caption, Field, Slider or
 * EditAndSlider, moves down with NextRow or Skip, and ends with Finish, which sizes the dialog
 * from the last row. AddEffectDialogs builds all three and registers each one.
 */
#include "resources/dialogs/EffectDialogs.h"

#include <string>
#include <utility>

namespace qm::dialogs {
namespace {

using ui::ControlTemplate;
using ui::DialogTemplate;
using ui::RectAt;

// The effect's column, the separator and the help pane beside it.
constexpr int kMargin = 10;
constexpr int kColumnWidth = 360;
// Traced: the separator sits at 360 + 10 = 370, the help pane at 370 + 12 = 382, and the dialog is
// 382 + 420 + 10 = 812 wide.
constexpr int kSeparatorLeft = kColumnWidth + kMargin;
constexpr int kHelpLeft = kSeparatorLeft + 12;
constexpr int kHelpWidth = 420;
constexpr int kDialogWidth = kHelpLeft + kHelpWidth + kMargin;
constexpr int kLineHeight = 18;
constexpr int kFieldHeight = 22;
constexpr int kRowStep = 28;
constexpr int kCaptionWidth = 170;
constexpr int kEditLeft = kMargin + kCaptionWidth + 6;
constexpr int kEditWidth = 96;
constexpr int kSpinWidth = 16;
// Traced: the field column starts at 10 + 170 + 6 = 186, after a caption or check box of
// kCaptionWidth; the slider starts at 186 + 96 + 16 + 6 = 304, which leaves 360 - 304 = 56 px for
// it.
constexpr int kSliderLeft = kEditLeft + kEditWidth + kSpinWidth + 6;
constexpr int kSliderRight = kColumnWidth;
constexpr int kButtonHeight = 26;
constexpr int kIconSize = 24;
// Room for any length the host formats (128 bytes), and for a plain number.
constexpr int kLengthTextLimit = 128;
constexpr int kNumberTextLimit = 32;
// Captions are not addressed by the controllers; they get ids of their own
// from here on, below the dialogs' named ids' range.
constexpr int kFirstCaptionId = 1900;

// Gathers one dialog template while tracking top_, the y of the current row. Every helper appends
// in call order, and that is also the order the controls keep in the template.
class Builder {
 public:
  Builder(int id, std::string title) {
    dialog_.id = id;
    dialog_.title = std::move(title);
  }

  int row() const { return top_; }
  void Skip(int pixels) { top_ += pixels; }

  void Add(ControlTemplate control) { dialog_.controls.push_back(std::move(control)); }
  void Caption(std::string text, int left, int width) {
    // Captions are drawn 3 px below the row top, as check boxes are. Each call takes the next id
    // counting up from 1900, and the count is kept per Builder, so the three dialogs reuse the
    // same caption ids.
    Add(ui::StaticText(nextCaption_++, std::move(text), RectAt(left, top_ + 3, width, kLineHeight)));
  }
  void Check(int id, std::string text, int left, int width) {
    Add(ui::CheckBox(id, std::move(text), RectAt(left, top_ + 3, width, kLineHeight)));
  }
  // An edit with its spin at the field column.
  void Field(int editId, int spinId, int textLimit) {
    // The edit starts empty. The spin sits right against it and is tied to editId, so the pair
    // takes 96 + 16 px from x = 186.
    Add(ui::EditBox(editId, RectAt(kEditLeft, top_, kEditWidth, kFieldHeight), {}, textLimit));
    Add(ui::Spin(spinId, RectAt(kEditLeft + kEditWidth, top_, kSpinWidth, kFieldHeight), editId));
  }
  // A slider right of the field.
  void Slider(int id, int rangeMin, int rangeMax, int pageSize) {
    Add(ui::Trackbar(id, RectAt(kSliderLeft, top_, kSliderRight - kSliderLeft, kFieldHeight), rangeMin, rangeMax, 1,
                     pageSize));
  }
  // An edit and a slider without a spin (the random rates).
  void EditAndSlider(int editId, int sliderId) {
    Add(ui::EditBox(editId, RectAt(kEditLeft, top_, kEditWidth, kFieldHeight), {}, kNumberTextLimit));
    // The random rates' sliders run from 0 to 100 in steps of 1, with a page of 10.
    Slider(sliderId, 0, 100, 10);
  }
  // Controls that share a line, such as a check box with a field or a field with a slider, must
  // all be added before NextRow, because every helper reads top_.
  void NextRow() { top_ += kRowStep; }

  // The controls every effect dialog shares, the separator and the help
  // pane; finishes the template.
  DialogTemplate Finish() {
    // Leaves a 6 px gap between the last effect row and the shared controls.
    top_ += 6;
    Add(ui::CheckBox(kEffectPreviewCheck, "プレビュー", RectAt(kMargin, top_ + 4, 110, kLineHeight), true));
    // The edge button is right-aligned in the column, from 230 to 360. Its caption starts as the
    // hide text.
    Add(ui::PushButton(kEffectEdgeButton, std::string(kEdgeHideCaption),
                       RectAt(kColumnWidth - 130, top_, 130, kButtonHeight)));
    top_ += kButtonHeight + 8;
    Add(ui::BitmapButton(kEffectPresetButton, RectAt(kMargin, top_, kIconSize, kIconSize), kEffectPresetBitmapId));
    Add(ui::PushButton(kEffectResetButton, "初期設定に戻す", RectAt(kMargin + kIconSize + 8, top_, 130, kButtonHeight)));
    Add(ui::BitmapButton(kEffectHelpButton, RectAt(kColumnWidth - kIconSize, top_, kIconSize, kIconSize),
                         kEffectHelpBitmapId));
    // The preset list opens 2 px below the 24 px preset icon. Its y is taken here, before top_
    // moves on.
    const int menuTop = top_ + kIconSize + 2;
    top_ += kButtonHeight + 8;
    // The note is three lines tall, multiline, and starts with no text.
    ControlTemplate note = ui::StaticText(kEffectNote, {}, RectAt(kMargin, top_, kColumnWidth - kMargin, 3 * kLineHeight));
    note.style |= ui::kMultiline;
    Add(note);
    top_ += 3 * kLineHeight + 8;
    // OK and cancel are each 96 wide and right-aligned: cancel sits at 360 - 96 = 264, and OK sits
    // 8 px to its left at 160.
    Add(ui::PushButton(ui::kIdOk, "OK", RectAt(kColumnWidth - 2 * 96 - 8, top_, 96, kButtonHeight), ui::kDefaultButton));
    Add(ui::PushButton(ui::kIdCancel, "キャンセル", RectAt(kColumnWidth - 96, top_, 96, kButtonHeight),
                       ui::kCancelButton));
    // After this step top_ includes the bottom margin, and it becomes the dialog height.
    top_ += kButtonHeight + kMargin;
    // The separator and the help pane both run from y = 10 to top_ - 10, so they match the
    // finished column. They must be added after top_ has reached its final value.
    Add(ui::Separator(kEffectSeparator, RectAt(kSeparatorLeft, kMargin, 2, top_ - 2 * kMargin)));
    ControlTemplate help = ui::HtmlView(kEffectHelpPane, RectAt(kHelpLeft, kMargin, kHelpWidth, top_ - 2 * kMargin));
    help.visible = false;
    Add(help);
    // Last, so that it lies over the controls below the preset button while
    // it shows.
    ControlTemplate menu = ui::ListBox(kEffectPresetMenu, RectAt(kMargin, menuTop, 220, 10 * kLineHeight),
                                       ui::ListSelection::Single);
    menu.visible = false;
    Add(menu);
    // The width is always 812, help pane included, whether or not the pane is shown.
    dialog_.size = {kDialogWidth, top_};
    // Moves the template out and leaves dialog_ moved-from, so Finish must be called once, as the
    // last call on a Builder.
    return std::move(dialog_);
  }

 private:
  DialogTemplate dialog_;
  int top_ = kMargin;
  int nextCaption_ = kFirstCaptionId;
};

}  // namespace

DialogTemplate SmartRoundDialogTemplate() {
  Builder b(kSmartRoundDialogId, "Quillmorph3: スマートに角丸め 効果");
  b.Check(kSrUniteCheck, "複合パス内を結合する", kMargin, kColumnWidth - kMargin);
  b.NextRow();
  b.Caption("スピン入力刻み量:", kMargin, 130);
  // The step radios take the ids kSrStep1 + i, so those ids must stay consecutive. They are placed
  // from x = 150 at a 66 px pitch, and only the first one passes true.
  const char* steps[] = {"1.0", "0.1", "0.01"};
  for (int i = 0; i < 3; ++i)
    b.Add(ui::RadioButton(kSrStep1 + i, steps[i], RectAt(150 + 66 * i, b.row() + 3, 62, kLineHeight), i == 0));
  b.NextRow();
  b.Check(kSrConvexCheck, "山角部の面取り最大値:", kMargin, kCaptionWidth);
  b.Field(kSrConvexEdit, kSrConvexSpin, kLengthTextLimit);
  b.NextRow();
  b.Check(kSrConcaveCheck, "谷角部の面取り最大値:", kMargin, kCaptionWidth);
  b.Field(kSrConcaveEdit, kSrConcaveSpin, kLengthTextLimit);
  // This check box is on the concave field's row. It takes the slider column, from 304 to 360, in
  // place of a slider.
  b.Check(kSrRatioCheck, "同率に", kSliderLeft, kSliderRight - kSliderLeft);
  b.NextRow();
  b.Check(kSrCurvatureCheck, "曲率の制約 ［推奨］", kMargin, kColumnWidth - kMargin);
  b.NextRow();
  b.Caption("対象角の最大値(°):", kMargin, kCaptionWidth);
  b.Field(kSrAngleEdit, kSrAngleSpin, kNumberTextLimit);
  b.NextRow();
  return b.Finish();
}

DialogTemplate OffsetRoundDialogTemplate() {
  Builder b(kOffsetRoundDialogId, "Quillmorph3: 強い墨だまり・かすれ 効果");
  b.Check(kOrUniteCheck, "複合パス内を結合する（相互干渉なし）", kMargin, kColumnWidth - kMargin);
  b.NextRow();
  b.Caption("スピン入力刻み量:", kMargin, 130);
  // Four step radios are placed at a 56 px pitch from x = 140, with ids kOrStep1 to kOrStep1 + 3.
  const char* steps[] = {"1.0", "0.1", "0.01", "0.001"};
  for (int i = 0; i < 4; ++i)
    b.Add(ui::RadioButton(kOrStep1 + i, steps[i], RectAt(140 + 56 * i, b.row() + 3, 54, kLineHeight), i == 0));
  b.NextRow();
  b.Check(kOrConvexCheck, "山角部の面取り半径:", kMargin, kCaptionWidth);
  b.Field(kOrConvexEdit, kOrConvexSpin, kLengthTextLimit);
  b.NextRow();
  // Random rows indent their check box by 20 px and make it 20 px narrower, so the edit still
  // starts at 186.
  b.Check(kOrConvexRandomCheck, "ランダム(%):", kMargin + 20, kCaptionWidth - 20);
  b.EditAndSlider(kOrConvexRandomEdit, kOrConvexRandomSlider);
  b.NextRow();
  b.Check(kOrConcaveCheck, "谷角部の面取り半径:", kMargin, kCaptionWidth);
  b.Field(kOrConcaveEdit, kOrConcaveSpin, kLengthTextLimit);
  b.Check(kOrRatioCheck, "同率に", kSliderLeft, kSliderRight - kSliderLeft);
  b.NextRow();
  b.Check(kOrConcaveRandomCheck, "ランダム(%):", kMargin + 20, kCaptionWidth - 20);
  b.EditAndSlider(kOrConcaveRandomEdit, kOrConcaveRandomSlider);
  b.NextRow();
  b.Check(kOrShrinkCheck, "細く (ー)／太く (＋):", kMargin, kCaptionWidth);
  b.Field(kOrShrinkEdit, kOrShrinkSpin, kLengthTextLimit);
  b.NextRow();
  b.Check(kOrShrinkRandomCheck, "ランダム(%):", kMargin + 20, kCaptionWidth - 20);
  b.EditAndSlider(kOrShrinkRandomEdit, kOrShrinkRandomSlider);
  b.NextRow();
  // No helper makes this button; it is placed at the current row, and NextRow then reserves its
  // line.
  b.Add(ui::PushButton(kOrNewSequenceButton, "乱数列変更", RectAt(kMargin, b.row(), 120, kButtonHeight)));
  b.NextRow();
  return b.Finish();
}

DialogTemplate BlowDialogTemplate() {
  Builder b(kBlowDialogId, "Quillmorph3: ブロー 効果");
  // The dial is 64 px square, which is taller than one 28 px row.
  constexpr int kDialSize = 64;
  b.Caption("方向(°):", kMargin, kCaptionWidth);
  b.Field(kBlDirectionEdit, kBlDirectionSpin, kNumberTextLimit);
  b.NextRow();
  ControlTemplate dial = ui::CircularSlider(kBlDirectionDial, RectAt(kEditLeft, b.row(), kDialSize, kDialSize));
  // The dial's range is set on the template after it is built, giving -180 to 180.
  dial.rangeMin = -180;
  dial.rangeMax = 180;
  b.Add(dial);
  // The negate and mirror buttons stack to the right of the dial, 4 px and 36 px below its top.
  b.Add(ui::BitmapButton(kBlNegateButton, RectAt(kEditLeft + kDialSize + 10, b.row() + 4, kIconSize, kIconSize),
                         kBlNegateBitmapId));
  b.Add(ui::BitmapButton(kBlMirrorButton,
                         RectAt(kEditLeft + kDialSize + 10, b.row() + kIconSize + 12, kIconSize, kIconSize),
                         kBlMirrorBitmapId));
  // Skip moves past the dial by 64 + 8 = 72 px, in place of NextRow.
  b.Skip(kDialSize + 8);
  b.Caption("密度(量/in):", kMargin, kCaptionWidth);
  b.Field(kBlDensityEdit, kBlDensitySpin, kNumberTextLimit);
  // The density slider runs from 0 to 72 with a page of 6. It shares the row with the density
  // field.
  b.Slider(kBlDensitySlider, 0, 72, 6);
  b.NextRow();
  b.Check(kBlHeadCheck, "ヘッド", kMargin, kColumnWidth - kMargin);
  b.NextRow();
  b.Caption("サイズ:", kMargin + 20, kCaptionWidth - 20);
  b.Field(kBlHeadSizeEdit, kBlHeadSizeSpin, kLengthTextLimit);
  b.Slider(kBlHeadSizeSlider, -100, 100, 10);
  b.NextRow();
  b.Caption("鋭さ(%):", kMargin + 20, kCaptionWidth - 20);
  b.Field(kBlHeadRoundEdit, kBlHeadRoundSpin, kNumberTextLimit);
  b.Slider(kBlHeadRoundSlider, 0, 100, 10);
  b.NextRow();
  b.Check(kBlTailCheck, "テール", kMargin, kColumnWidth - kMargin);
  b.NextRow();
  b.Caption("サイズ:", kMargin + 20, kCaptionWidth - 20);
  b.Field(kBlTailSizeEdit, kBlTailSizeSpin, kLengthTextLimit);
  b.Slider(kBlTailSizeSlider, -100, 100, 10);
  b.NextRow();
  b.Caption("鋭さ(%):", kMargin + 20, kCaptionWidth - 20);
  b.Field(kBlTailRoundEdit, kBlTailRoundSpin, kNumberTextLimit);
  b.Slider(kBlTailRoundSlider, 0, 100, 10);
  b.NextRow();
  b.Caption("ランダム(%):", kMargin, kCaptionWidth);
  b.Field(kBlUnevenEdit, kBlUnevenSpin, kNumberTextLimit);
  b.Slider(kBlUnevenSlider, 0, 100, 10);
  b.NextRow();
  b.Add(ui::PushButton(kBlNewSequenceButton, "乱数列変更", RectAt(kMargin, b.row(), 120, kButtonHeight)));
  b.NextRow();
  return b.Finish();
}

bool AddEffectDialogs(ui::TemplateRegistry& registry) {
  // Add sits to the left of &&, so every dialog is still added after one fails; all only records
  // whether every Add succeeded. Nothing is checked beforehand, so a failure can leave the other
  // dialogs registered.
  bool all = true;
  for (DialogTemplate dialog : {SmartRoundDialogTemplate(), OffsetRoundDialogTemplate(), BlowDialogTemplate()})
    all = registry.Add(std::move(dialog)) && all;
  return all;
}

}  // namespace qm::dialogs

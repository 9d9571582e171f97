/*
 * Builds the templates of three dialogs that share one 280 px column: the blurred-path dialog, the
 * rotate/mirror dialog and the wallpaper dialog. Each function pushes controls in order while
 * moving a local top down the column, and AddNumberRow lays out a caption, an edit with its spin
 * and an optional slider on one row. Every dialog ends with AddGroupFooter, the only code here
 * that sets dialog.size. It must therefore run after all rows and before anything sized from it.
 * AddGroupDialogs registers the three dialogs.
 */
#include "resources/dialogs/GroupDialogs.h"

#include <string>
#include <utility>

namespace qm::dialogs {
namespace {

using ui::DialogTemplate;
using ui::RectAt;

constexpr int kViewWidth = 280;
constexpr int kMargin = 8;
constexpr int kLabelWidth = 112;
// Traced: edits start at 8 + 112 + 4 = 124 and sliders at 124 + 64 + 16 + 4 = 208, so a slider is
// 280 - 8 - 208 = 64 px wide.
constexpr int kEditLeft = kMargin + kLabelWidth + 4;
constexpr int kEditWidth = 64;
constexpr int kSpinWidth = 16;
constexpr int kSliderLeft = kEditLeft + kEditWidth + kSpinWidth + 4;
constexpr int kSliderWidth = kViewWidth - kMargin - kSliderLeft;
constexpr int kFieldHeight = 20;
constexpr int kRowStep = 24;
constexpr int kLineHeight = 16;
constexpr int kButtonWidth = 56;
constexpr int kHelpButtonWidth = 24;
// Sliders move their edit by this much per page.
constexpr int kSliderPage = 5;

// Captions that no code changes: ids of their own, above every bound id.
enum CaptionId : int {
  // The enumerators count up from 2001, group boxes included. Appending a new one at the end keeps
  // every existing value, while inserting one in the middle shifts all the values after it.
  kPlacementCaptionId = 2001,
  kCurveCaptionId,
  kContrastCaptionId,
  kAxisCountCaptionId,
  kClipGroupId,
  kClipCaptionId,
  kCenterXCaptionId,
  kCenterYCaptionId,
  kTiltCaptionId,
  kPatternCaptionId,
  kIucCaptionId,
  kRangeCaptionId,
  kOffsetGroupId,
  kWallpaperClipGroupId,
  kWallpaperClipCaptionId,
  kCellOffsetXCaptionId,
  kCellOffsetYCaptionId,
  kCellSizeXCaptionId,
  kCellSizeYCaptionId,
  kStackingGroupId,
};

// The column width between the two margins: 280 - 16 = 264 px.
int InnerWidth() { return kViewWidth - 2 * kMargin; }

// A caption, an edit with its spin and optionally a slider, on one row.
void AddNumberRow(DialogTemplate& dialog, int captionId, std::string caption, int editId, int spinId, int sliderId,
                  int sliderMin, int sliderMax, int top) {
  // A caption id of 0 skips the caption and leaves its text unused. This is for rows whose caption
  // column holds another control, such as the fill opacity check box.
  if (captionId > 0) {
    dialog.controls.push_back(
        ui::StaticText(captionId, std::move(caption), RectAt(kMargin, top + 2, kLabelWidth, kLineHeight)));
  }
  // The edit is given no text and no limit here.
  dialog.controls.push_back(ui::EditBox(editId, RectAt(kEditLeft, top, kEditWidth, kFieldHeight)));
  dialog.controls.push_back(ui::Spin(spinId, RectAt(kEditLeft + kEditWidth, top, kSpinWidth, kFieldHeight), editId));
  // A slider id of 0 skips the slider, and sliderMin and sliderMax are then ignored. Sliders step
  // by 1 and page by kSliderPage.
  if (sliderId > 0) {
    dialog.controls.push_back(ui::Trackbar(sliderId, RectAt(kSliderLeft, top, kSliderWidth, kFieldHeight), sliderMin,
                                           sliderMax, 1, kSliderPage));
  }
}

// Live update and the three buttons, the separator and "?" close every view.
void AddGroupFooter(DialogTemplate& dialog, int top) {
  dialog.controls.push_back(
      ui::CheckBox(kGroupLiveUpdateId, "ライブアップデート", RectAt(kMargin, top + 2, 120, kLineHeight), true));
  top += kRowStep;
  // Three 56 px buttons with 4 px gaps, right-aligned: left = 280 - 8 - 168 - 8 = 96, so they sit
  // at 96, 156 and 216, and the last one ends at 272, the right margin.
  int left = kViewWidth - kMargin - 3 * kButtonWidth - 8;
  for (const auto& [id, text] : {std::pair{kGroupExpandButtonId, "拡張"}, std::pair{kGroupReleaseButtonId, "解除"},
                                 std::pair{kGroupApplyButtonId, "適用"}}) {
    dialog.controls.push_back(ui::PushButton(id, text, RectAt(left, top, kButtonWidth, kFieldHeight)));
    left += kButtonWidth + 4;
  }
  // The separator comes a row plus 4 px below the buttons. The "?" button sits 8 px below the
  // separator, at the right margin.
  top += kRowStep + 4;
  dialog.controls.push_back(ui::Separator(kGroupSeparatorId, RectAt(kMargin, top, InnerWidth(), 2)));
  top += 8;
  dialog.controls.push_back(ui::PushButton(
      kGroupHelpButtonId, "?", RectAt(kViewWidth - kMargin - kHelpButtonWidth, top, kHelpButtonWidth, kFieldHeight)));
  // The height covers the help button plus the bottom margin. The width is always kViewWidth.
  dialog.size = {kViewWidth, top + kFieldHeight + kMargin};
}

}  // namespace

DialogTemplate BlurredPathDialog() {
  DialogTemplate dialog;
  dialog.id = kBlurredPathDialogId;
  dialog.title = "Live フチをぼかす";
  int top = kMargin;
  dialog.controls.push_back(ui::StaticText(kPlacementCaptionId, "配置", RectAt(kMargin, top + 2, 40, kLineHeight)));
  // The placement radios are placed from x = 52 at a 64 px pitch: 52, 116 and 180.
  int left = kMargin + 44;
  bool first = true;
  for (const auto& [id, text] : {std::pair{kBlurCentreRadioId, "中央"}, std::pair{kBlurInsideRadioId, "内側"},
                                 std::pair{kBlurOutsideRadioId, "外側"}}) {
    // Outside is the record's default placement.
    dialog.controls.push_back(
        ui::RadioButton(id, text, RectAt(left, top + 2, 60, kLineHeight), first, id == kBlurOutsideRadioId));
    // Only the first radio gets true as its fourth argument, because first is cleared after one
    // pass of the loop.
    first = false;
    left += 64;
  }
  top += kRowStep;
  dialog.controls.push_back(ui::CheckBox(kBlurRemoveFillCheckId, "塗り領域への干渉を消す",
                                         RectAt(kMargin, top, InnerWidth(), kLineHeight), true));
  // The check boxes step by 20 px rather than a full row.
  top += kRowStep - 4;
  dialog.controls.push_back(ui::CheckBox(kBlurUniteCheckId, "テキストやグループ内の重なりを結合する",
                                         RectAt(kMargin, top, InnerWidth(), kLineHeight), true));
  top += kRowStep - 4;
  dialog.controls.push_back(ui::CheckBox(kBlurAutoStyleCheckId, "自動線スタイル [推奨]",
                                         RectAt(kMargin, top, InnerWidth(), kLineHeight), true));
  top += kRowStep;
  AddNumberRow(dialog, kCurveCaptionId, "階調カーブ(%):", kBlurCurveEditId, kBlurCurveSpinId, kBlurCurveSliderId, -100,
               100, top);
  top += kRowStep;
  // The curve preset buttons start at the edit column and are each 44 wide: 124, 172 and 220.
  left = kEditLeft;
  // The three presets of the curve: fully convex, straight, fully concave.
  for (const auto& [id, text] : {std::pair{kBlurCurveMinusButtonId, "-100"}, std::pair{kBlurCurveZeroButtonId, "0"},
                                 std::pair{kBlurCurvePlusButtonId, "100"}}) {
    dialog.controls.push_back(ui::PushButton(id, text, RectAt(left, top, 44, kFieldHeight)));
    left += 48;
  }
  top += kRowStep;
  AddNumberRow(dialog, kContrastCaptionId, "コントラスト(%):", kBlurContrastEditId, kBlurContrastSpinId,
               kBlurContrastSliderId, 0, 1000, top);
  top += kRowStep + 4;
  // The last ComboBox argument is the default item's index, as the p3 entry at index 9 of the
  // wallpaper type list shows. Here the default is the second mode.
  dialog.controls.push_back(
      ui::ComboBox(kBlurStepModeComboId, RectAt(kMargin, top, InnerWidth(), kFieldHeight),
                   {"自動階調（高密度）", "自動階調（中密度）", "自動階調（低密度）", "指定ステップ"}, 1));
  top += kRowStep + 4;
  // This caption has a named id rather than one from the enum, and the row has no slider because
  // its id is 0.
  AddNumberRow(dialog, kBlurStepCountLabelId, "ステップ数:", kBlurStepCountEditId, kBlurStepCountSpinId, 0, 0, 0, top);
  top += kRowStep + 4;
  // The check box takes the caption column, so the next AddNumberRow passes caption id 0.
  dialog.controls.push_back(
      ui::CheckBox(kBlurFillOpacityCheckId, "塗りの不透明度(%):", RectAt(kMargin, top + 2, kLabelWidth, kLineHeight)));
  AddNumberRow(dialog, 0, {}, kBlurFillOpacityEditId, kBlurFillOpacitySpinId, kBlurFillOpacitySliderId, 0, 100, top);
  top += kRowStep + 8;
  AddGroupFooter(dialog, top);
  return dialog;
}

DialogTemplate RotateMirrorDialog() {
  DialogTemplate dialog;
  dialog.id = kRotateMirrorDialogId;
  dialog.title = "Live 回転／反転ミラー";
  int top = kMargin;
  dialog.controls.push_back(
      ui::CheckBox(kMirrorCheckId, "反転ミラー", RectAt(kMargin, top + 2, kLabelWidth, kLineHeight), true));
  top += kRowStep;
  AddNumberRow(dialog, kAxisCountCaptionId, "回転軸の数:", kMirrorAxisCountEditId, kMirrorAxisCountSpinId, 0, 0, 0,
               top);
  top += kRowStep + 4;
  // The clip group box is 48 px tall. After its contents are added, top is reset to clipTop + 56,
  // so the rows below depend only on the box height and not on what is inside it.
  const int clipTop = top;
  dialog.controls.push_back(ui::GroupBox(kClipGroupId, "クリップ領域", RectAt(kMargin, clipTop, InnerWidth(), 48)));
  top += 20;
  dialog.controls.push_back(ui::StaticText(
      kClipCaptionId, "クリッピング:", RectAt(2 * kMargin, top + 2, kLabelWidth - kMargin, kLineHeight)));
  dialog.controls.push_back(ui::ComboBox(kMirrorClipComboId, RectAt(kEditLeft, top, 120, kFieldHeight),
                                         {"する", "マスクによる", "しない"}, 0));
  top = clipTop + 48 + 8;
  AddNumberRow(dialog, kCenterXCaptionId, "水平位置(%):", kMirrorCenterXEditId, kMirrorCenterXSpinId,
               kMirrorCenterXSliderId, -200, 200, top);
  top += kRowStep;
  AddNumberRow(dialog, kCenterYCaptionId, "垂直位置(%):", kMirrorCenterYEditId, kMirrorCenterYSpinId,
               kMirrorCenterYSliderId, -200, 200, top);
  top += kRowStep;
  AddNumberRow(dialog, kTiltCaptionId, "傾き(%):", kMirrorTiltEditId, kMirrorTiltSpinId, kMirrorTiltSliderId, -180, 180,
               top);
  top += kRowStep + 4;
  // A 64 px dial sits at the left, with three check boxes 72 px in at 20 px spacing beside it; top
  // then moves down 64 + 8 px.
  dialog.controls.push_back(ui::CircularSlider(kMirrorTiltDialId, RectAt(kMargin, top, 64, 64)));
  const int checksLeft = kMargin + 72;
  dialog.controls.push_back(ui::CheckBox(kMirrorFlipCheckId, "フリップ", RectAt(checksLeft, top, 120, kLineHeight)));
  dialog.controls.push_back(
      ui::CheckBox(kMirrorShowCenterCheckId, "中心点を標示", RectAt(checksLeft, top + 20, 120, kLineHeight), true));
  dialog.controls.push_back(
      ui::CheckBox(kMirrorShowEdgesCheckId, "境界を標示", RectAt(checksLeft, top + 40, 120, kLineHeight), true));
  top += 64 + 8;
  dialog.controls.push_back(ui::PushButton(kMirrorResetButtonId, "リセット (+Shift (+Alt) key)",
                                           RectAt(kMargin, top, InnerWidth(), kFieldHeight)));
  top += kRowStep + 8;
  AddGroupFooter(dialog, top);
  return dialog;
}

// The build fails if the header's view width differs from kViewWidth, because the hint pane is
// placed at x = kWallpaperViewWidth.
static_assert(kWallpaperViewWidth == kViewWidth, "the hint area starts where the view ends");

DialogTemplate WallpaperDialog() {
  DialogTemplate dialog;
  dialog.id = kWallpaperDialogId;
  dialog.title = "Live 壁紙";
  int top = kMargin;
  dialog.controls.push_back(ui::StaticText(kPatternCaptionId, "パターン:", RectAt(kMargin, top, 80, kLineHeight)));
  top += kLineHeight + 2;
  // Two rows of type buttons (9 and 8), each showing its pattern picture.
  constexpr int kTypeButton = 28;
  constexpr int kTypesPerRow = 9;
  // The count comes from the first and last type ids. Buttons are 28 px on a 29 px pitch, nine per
  // row; traced, i = 10 goes to column 1, row 1, at x = 8 + 29 = 37.
  constexpr int kTypeCount = kWallpaperLastTypeButtonId - kWallpaperFirstTypeButtonId + 1;
  for (int i = 0; i < kTypeCount; ++i) {
    // The first button shows picture 117 and the rest show 129 + i, so i = 1 gives 130 and i = 16
    // gives 145.
    const int picture = i == 0 ? 117 : 129 + i;
    dialog.controls.push_back(
        ui::BitmapButton(kWallpaperFirstTypeButtonId + i,
                         RectAt(kMargin + (i % kTypesPerRow) * (kTypeButton + 1),
                                top + (i / kTypesPerRow) * (kTypeButton + 1), kTypeButton, kTypeButton),
                         picture));
  }
  // Moves past two rows of buttons plus 6 px: 2 × 29 + 6 = 64.
  top += 2 * (kTypeButton + 1) + 6;
  // The chosen type: its picture and the list by name (p3 by default).
  dialog.controls.push_back(ui::BitmapView(kWallpaperTypePictureId, RectAt(kMargin, top, 56, 56), 138));
  // The caption and the type list sit to the right of the 56 px picture, at x = 8 + 64 = 72.
  const int listLeft = kMargin + 64;
  dialog.controls.push_back(ui::StaticText(kIucCaptionId, "( IUC表記 )", RectAt(listLeft, top, 96, kLineHeight)));
  dialog.controls.push_back(ui::ComboBox(
      kWallpaperTypeComboId, RectAt(listLeft, top + 18, 96, kFieldHeight),
      {"p1", "p2", "pm", "pmm", "pg", "pmg", "pgg", "cm", "cmm", "p3", "p31m", "p3m1", "p4", "p4m", "p4g", "p6", "p6m"},
      9));
  top += 56 + 8;
  dialog.controls.push_back(ui::StaticText(kRangeCaptionId, "範囲:", RectAt(kMargin, top + 2, 48, kLineHeight)));
  dialog.controls.push_back(
      ui::ComboBox(kWallpaperRangeComboId, RectAt(kMargin + 52, top, InnerWidth() - 52, kFieldHeight),
                   {"ドキュメントビュー", "アートボード", "ページ１", "印刷可能領域（p.1）", "ユニットのみ"}, 1));
  top += kRowStep + 4;
  dialog.controls.push_back(
      ui::CheckBox(kWallpaperOffsetCheckId, "オフセット:", RectAt(kMargin, top + 2, 88, kLineHeight)));
  dialog.controls.push_back(ui::ComboBox(kWallpaperOffsetComboId, RectAt(kMargin + 92, top, 56, kFieldHeight),
                                         {"1/4", "1/3", "1/2", "2/3", "3/4", "1/5", "2/5", "3/5", "4/5"}, 0));
  // The horizontal radio passes true for both flags and the vertical radio for neither, as the
  // blur dialog's first and default placement radios do.
  dialog.controls.push_back(ui::RadioButton(kWallpaperOffsetHorizontalRadioId, "水平",
                                            RectAt(kMargin + 156, top + 2, 52, kLineHeight), true, true));
  dialog.controls.push_back(
      ui::RadioButton(kWallpaperOffsetVerticalRadioId, "垂直", RectAt(kMargin + 208, top + 2, 52, kLineHeight)));
  top += kRowStep + 4;
  const int clipTop = top;
  dialog.controls.push_back(
      ui::GroupBox(kWallpaperClipGroupId, "クリップ領域", RectAt(kMargin, clipTop, InnerWidth(), 48)));
  top += 20;
  dialog.controls.push_back(ui::StaticText(
      kWallpaperClipCaptionId, "クリッピング:", RectAt(2 * kMargin, top + 2, kLabelWidth - kMargin, kLineHeight)));
  dialog.controls.push_back(ui::ComboBox(kWallpaperClipComboId, RectAt(kEditLeft, top, 120, kFieldHeight),
                                         {"する", "マスクによる", "しない"}, 0));
  // Here top is reset past the clip box in the same way as in the rotate/mirror dialog: 48 + 8 px
  // below clipTop.
  top = clipTop + 48 + 8;
  // Sliders cover the useful part; the edits take the whole range.
  AddNumberRow(dialog, kCellOffsetXCaptionId, "水平オフセット(%):", kWallpaperCellOffsetXEditId,
               kWallpaperCellOffsetXSpinId, kWallpaperCellOffsetXSliderId, -200, 200, top);
  top += kRowStep;
  AddNumberRow(dialog, kCellOffsetYCaptionId, "垂直オフセット(%):", kWallpaperCellOffsetYEditId,
               kWallpaperCellOffsetYSpinId, kWallpaperCellOffsetYSliderId, -200, 200, top);
  top += kRowStep;
  AddNumberRow(dialog, kCellSizeXCaptionId, "水平サイズ(%):", kWallpaperCellSizeXEditId, kWallpaperCellSizeXSpinId,
               kWallpaperCellSizeXSliderId, 10, 400, top);
  top += kRowStep;
  AddNumberRow(dialog, kCellSizeYCaptionId, "垂直サイズ(%):", kWallpaperCellSizeYEditId, kWallpaperCellSizeYSpinId,
               kWallpaperCellSizeYSliderId, 10, 400, top);
  top += kRowStep + 2;
  dialog.controls.push_back(
      ui::CheckBox(kWallpaperShowCellCheckId, "境界を標示", RectAt(kMargin, top + 2, 120, kLineHeight), true));
  dialog.controls.push_back(
      ui::PushButton(kWallpaperResetButtonId, "リセット", RectAt(kViewWidth - kMargin - 80, top, 80, kFieldHeight)));
  top += kRowStep + 4;
  const int stackTop = top;
  // The stacking box is 84 px tall and holds three lines at a 20 px pitch. In each radio pair only
  // the left button passes true, true. Afterwards top is reset to stackTop + 92.
  dialog.controls.push_back(ui::GroupBox(kStackingGroupId, "重ね方", RectAt(kMargin, stackTop, InnerWidth(), 84)));
  top += 20;
  dialog.controls.push_back(ui::RadioButton(kWallpaperLeftInFrontRadioId, "左を前面",
                                            RectAt(2 * kMargin, top, 100, kLineHeight), true, true));
  dialog.controls.push_back(
      ui::RadioButton(kWallpaperRightInFrontRadioId, "右を前面", RectAt(2 * kMargin + 112, top, 100, kLineHeight)));
  top += 20;
  dialog.controls.push_back(
      ui::RadioButton(kWallpaperTopInFrontRadioId, "上を前面", RectAt(2 * kMargin, top, 100, kLineHeight), true, true));
  dialog.controls.push_back(
      ui::RadioButton(kWallpaperBottomInFrontRadioId, "下を前面", RectAt(2 * kMargin + 112, top, 100, kLineHeight)));
  top += 20;
  dialog.controls.push_back(ui::CheckBox(kWallpaperReverseOrderCheckId, "ユニット内のオーダーを反転",
                                         RectAt(2 * kMargin, top, InnerWidth() - 2 * kMargin, kLineHeight)));
  top = stackTop + 84 + 8;
  dialog.controls.push_back(ui::PushButton(kWallpaperSaveAsPatternButtonId, "Aiパターンとしてスウォッチパネルに保存...",
                                           RectAt(kMargin, top, InnerWidth(), kFieldHeight)));
  top += kRowStep + 8;
  AddGroupFooter(dialog, top);
  // This must come after AddGroupFooter, because its height is dialog.size.height - 16. The pane
  // starts at x = kWallpaperViewWidth, to the right of the 280 px width the footer sets, and it
  // starts hidden.
  ui::ControlTemplate hint = ui::HtmlView(
      kWallpaperHintAreaId,
      RectAt(kWallpaperViewWidth, kMargin, kWallpaperHintWidth - kMargin, dialog.size.height - 2 * kMargin));
  hint.visible = false;
  dialog.controls.push_back(hint);
  return dialog;
}

bool AddGroupDialogs(ui::TemplateRegistry& registry) {
  // Each Add is its own statement, so all three are attempted before the results are combined. A
  // failure leaves the others registered.
  const bool blur = registry.Add(BlurredPathDialog());
  const bool mirror = registry.Add(RotateMirrorDialog());
  const bool wallpaper = registry.Add(WallpaperDialog());
  return blur && mirror && wallpaper;
}

}  // namespace qm::dialogs

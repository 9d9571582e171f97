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
  kPlacementCaptionId = 2001,
  kCurveCaptionId,
  kContrastCaptionId,
  kAxisCountCaptionId,
  kClipGroupId,
  kClipCaptionId,
  kCenterXCaptionId,
  kCenterYCaptionId,
  kTiltCaptionId,
};

int InnerWidth() { return kViewWidth - 2 * kMargin; }

// A caption, an edit with its spin and optionally a slider, on one row.
void AddNumberRow(DialogTemplate& dialog, int captionId, std::string caption, int editId, int spinId, int sliderId,
                  int sliderMin, int sliderMax, int top) {
  if (captionId > 0) {
    dialog.controls.push_back(
        ui::StaticText(captionId, std::move(caption), RectAt(kMargin, top + 2, kLabelWidth, kLineHeight)));
  }
  dialog.controls.push_back(ui::EditBox(editId, RectAt(kEditLeft, top, kEditWidth, kFieldHeight)));
  dialog.controls.push_back(ui::Spin(spinId, RectAt(kEditLeft + kEditWidth, top, kSpinWidth, kFieldHeight), editId));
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
  int left = kViewWidth - kMargin - 3 * kButtonWidth - 8;
  for (const auto& [id, text] : {std::pair{kGroupExpandButtonId, "拡張"}, std::pair{kGroupReleaseButtonId, "解除"},
                                 std::pair{kGroupApplyButtonId, "適用"}}) {
    dialog.controls.push_back(ui::PushButton(id, text, RectAt(left, top, kButtonWidth, kFieldHeight)));
    left += kButtonWidth + 4;
  }
  top += kRowStep + 4;
  dialog.controls.push_back(ui::Separator(kGroupSeparatorId, RectAt(kMargin, top, InnerWidth(), 2)));
  top += 8;
  dialog.controls.push_back(ui::PushButton(
      kGroupHelpButtonId, "?", RectAt(kViewWidth - kMargin - kHelpButtonWidth, top, kHelpButtonWidth, kFieldHeight)));
  dialog.size = {kViewWidth, top + kFieldHeight + kMargin};
}

}  // namespace

DialogTemplate BlurredPathDialog() {
  DialogTemplate dialog;
  dialog.id = kBlurredPathDialogId;
  dialog.title = "Live フチをぼかす";
  int top = kMargin;
  dialog.controls.push_back(ui::StaticText(kPlacementCaptionId, "配置", RectAt(kMargin, top + 2, 40, kLineHeight)));
  int left = kMargin + 44;
  bool first = true;
  for (const auto& [id, text] : {std::pair{kBlurCentreRadioId, "中央"}, std::pair{kBlurInsideRadioId, "内側"},
                                 std::pair{kBlurOutsideRadioId, "外側"}}) {
    // Outside is the record's default placement.
    dialog.controls.push_back(
        ui::RadioButton(id, text, RectAt(left, top + 2, 60, kLineHeight), first, id == kBlurOutsideRadioId));
    first = false;
    left += 64;
  }
  top += kRowStep;
  dialog.controls.push_back(ui::CheckBox(kBlurRemoveFillCheckId, "塗り領域への干渉を消す",
                                         RectAt(kMargin, top, InnerWidth(), kLineHeight), true));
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
  dialog.controls.push_back(
      ui::ComboBox(kBlurStepModeComboId, RectAt(kMargin, top, InnerWidth(), kFieldHeight),
                   {"自動階調（高密度）", "自動階調（中密度）", "自動階調（低密度）", "指定ステップ"}, 1));
  top += kRowStep + 4;
  AddNumberRow(dialog, kBlurStepCountLabelId, "ステップ数:", kBlurStepCountEditId, kBlurStepCountSpinId, 0, 0, 0, top);
  top += kRowStep + 4;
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

bool AddGroupDialogs(ui::TemplateRegistry& registry) {
  const bool blur = registry.Add(BlurredPathDialog());
  const bool mirror = registry.Add(RotateMirrorDialog());
  return blur && mirror;
}

}  // namespace qm::dialogs

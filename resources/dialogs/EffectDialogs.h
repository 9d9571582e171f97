// The three effect dialogs as data: smart round (114), offset round (849)
// and blow (675). Each has the effect's controls on the left, the separator
// 1071 and, right of it, the help pane 1769, which shows only while the
// dialog is expanded. The controls every effect dialog shares (preview,
// edges, presets, reset, help, the note, OK and cancel) carry the same ids in
// all three; their controllers (effects/dialogs/) refer to them by the ids
// below.
#pragma once

#include <string_view>

#include "ui/DialogTemplate.h"

namespace qm::dialogs {

// ---- Shared by the three dialogs.
inline constexpr int kEffectPreviewCheck = 1030;
inline constexpr int kEffectEdgeButton = 1822;
inline constexpr int kEffectPresetButton = 1037;
inline constexpr int kEffectResetButton = 1740;
inline constexpr int kEffectHelpButton = 1768;
inline constexpr int kEffectNote = 1788;
inline constexpr int kEffectSeparator = 1071;
inline constexpr int kEffectHelpPane = 1769;
// The preset pop-up: a list that shows below the preset button while the
// person chooses from it; its items are the commands below in order.
inline constexpr int kEffectPresetMenu = 822;
inline constexpr int kEffectHelpBitmapId = 1787;
inline constexpr int kEffectPresetBitmapId = 1786;

// The preset pop-up's commands.
inline constexpr int kMenuFactorySettings = 40042;
inline constexpr int kMenuEditPresets = 40044;
inline constexpr int kMenuAbout = 40045;
inline constexpr int kMenuFirstPreset = 40046;
// Separator items of the pop-up: chosen, they do nothing.
inline constexpr std::string_view kMenuSeparatorText = "-";

inline constexpr std::string_view kEdgeHideCaption = "境界線を隠す";
inline constexpr std::string_view kEdgeShowCaption = "境界線を表示";
inline constexpr std::string_view kLiveEffectOkCaption = "OK *";
inline constexpr std::string_view kLiveEffectNote =
    "* [OK] ボタンと同時に alt キープレスで結果に「アピアランスを分割」を適用します。";
inline constexpr std::string_view kHighSpeedNote =
    "注意：高速モードでは、複合パス／パスが完全に消失するような設定値にするとその部分は期待しない結果になります。";

// ---- Smart round (114).
inline constexpr int kSmartRoundDialogId = 114;
inline constexpr int kSrUniteCheck = 1055;
inline constexpr int kSrStep1 = 1370;  // "1.0"; 1371 "0.1", 1372 "0.01"
inline constexpr int kSrConvexCheck = 1791;
inline constexpr int kSrConvexEdit = 1023;
inline constexpr int kSrConvexSpin = 1024;
inline constexpr int kSrConcaveCheck = 1792;
inline constexpr int kSrConcaveEdit = 1025;
inline constexpr int kSrConcaveSpin = 1026;
inline constexpr int kSrRatioCheck = 1027;
inline constexpr int kSrCurvatureCheck = 1053;
inline constexpr int kSrAngleEdit = 1028;
inline constexpr int kSrAngleSpin = 1029;

// ---- Offset round (849).
inline constexpr int kOffsetRoundDialogId = 849;
inline constexpr int kOrUniteCheck = 1807;
inline constexpr int kOrStep1 = 1803;  // "1.0" ... 1806 "0.001"
inline constexpr int kOrConvexCheck = 1796;
inline constexpr int kOrConvexEdit = 1798;
inline constexpr int kOrConvexSpin = 1799;
inline constexpr int kOrConvexRandomCheck = 1808;
inline constexpr int kOrConvexRandomEdit = 1809;
inline constexpr int kOrConvexRandomSlider = 1811;
inline constexpr int kOrConcaveCheck = 1797;
inline constexpr int kOrConcaveEdit = 1800;
inline constexpr int kOrConcaveSpin = 1801;
inline constexpr int kOrRatioCheck = 1802;
inline constexpr int kOrConcaveRandomCheck = 1810;
inline constexpr int kOrConcaveRandomEdit = 1812;
inline constexpr int kOrConcaveRandomSlider = 1813;
inline constexpr int kOrShrinkCheck = 1793;
inline constexpr int kOrShrinkEdit = 1794;
inline constexpr int kOrShrinkSpin = 1795;
inline constexpr int kOrShrinkRandomCheck = 1814;
inline constexpr int kOrShrinkRandomEdit = 1815;
inline constexpr int kOrShrinkRandomSlider = 1816;
inline constexpr int kOrNewSequenceButton = 1817;

// ---- Blow (675).
inline constexpr int kBlowDialogId = 675;
inline constexpr int kBlDirectionEdit = 1717;
inline constexpr int kBlDirectionSpin = 1718;
inline constexpr int kBlDirectionDial = 1719;
inline constexpr int kBlNegateButton = 1720;
inline constexpr int kBlMirrorButton = 1721;
inline constexpr int kBlNegateBitmapId = 160;
inline constexpr int kBlMirrorBitmapId = 161;
inline constexpr int kBlDensityEdit = 1722;
inline constexpr int kBlDensitySpin = 1723;
inline constexpr int kBlDensitySlider = 1741;
inline constexpr int kBlHeadCheck = 1031;
inline constexpr int kBlHeadSizeEdit = 1724;
inline constexpr int kBlHeadSizeSpin = 1725;
inline constexpr int kBlHeadSizeSlider = 1726;
inline constexpr int kBlHeadRoundEdit = 1727;
inline constexpr int kBlHeadRoundSpin = 1728;
inline constexpr int kBlHeadRoundSlider = 1729;
inline constexpr int kBlTailCheck = 1032;
inline constexpr int kBlTailSizeEdit = 1730;
inline constexpr int kBlTailSizeSpin = 1731;
inline constexpr int kBlTailSizeSlider = 1732;
inline constexpr int kBlTailRoundEdit = 1733;
inline constexpr int kBlTailRoundSpin = 1734;
inline constexpr int kBlTailRoundSlider = 1735;
inline constexpr int kBlUnevenEdit = 1736;
inline constexpr int kBlUnevenSpin = 1737;
inline constexpr int kBlUnevenSlider = 1738;
inline constexpr int kBlNewSequenceButton = 1739;

ui::DialogTemplate SmartRoundDialogTemplate();
ui::DialogTemplate OffsetRoundDialogTemplate();
ui::DialogTemplate BlowDialogTemplate();

// Adds the three to `registry`; false when a number is taken there.
bool AddEffectDialogs(ui::TemplateRegistry& registry);

}  // namespace qm::dialogs

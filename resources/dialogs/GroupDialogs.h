// The group panel's views as data: the blurred path view (664), the
// rotate mirror view (170) and the wallpaper view (172). Each ends with the
// controls every group view has: live update, apply, release, expand and "?". Sizes and rectangles are
// pixels of the view's client area.
#pragma once

#include "ui/DialogTemplate.h"

namespace qm::dialogs {

enum GroupDialogId : int {
  kBlurredPathDialogId = 664,
  kRotateMirrorDialogId = 170,
  kWallpaperDialogId = 172,
};

enum GroupViewControlId : int {
  kGroupSeparatorId = 1069,
  kGroupHelpButtonId = 1768,
  kGroupLiveUpdateId = 1422,
  kGroupExpandButtonId = 1423,
  kGroupReleaseButtonId = 1424,
  kGroupApplyButtonId = 1425,
};

enum BlurredPathControlId : int {
  kBlurCentreRadioId = 1753,
  kBlurInsideRadioId = 1754,
  kBlurOutsideRadioId = 1755,
  kBlurRemoveFillCheckId = 1756,
  kBlurUniteCheckId = 1773,
  kBlurAutoStyleCheckId = 1764,
  kBlurCurveEditId = 1600,
  kBlurCurveSpinId = 1603,
  kBlurCurveSliderId = 1607,
  kBlurCurveMinusButtonId = 1604,
  kBlurCurveZeroButtonId = 1605,
  kBlurCurvePlusButtonId = 1606,
  kBlurContrastEditId = 1609,
  kBlurContrastSpinId = 1611,
  kBlurContrastSliderId = 1608,
  kBlurStepModeComboId = 1612,
  kBlurStepCountLabelId = 1613,
  kBlurStepCountEditId = 1614,
  kBlurStepCountSpinId = 1615,
  kBlurFillOpacityCheckId = 1757,
  kBlurFillOpacityEditId = 1610,
  kBlurFillOpacitySpinId = 1616,
  kBlurFillOpacitySliderId = 1617,
};

enum RotateMirrorControlId : int {
  kMirrorCheckId = 1711,
  kMirrorAxisCountEditId = 1215,
  kMirrorAxisCountSpinId = 1217,
  kMirrorClipComboId = 1216,
  kMirrorCenterXEditId = 1705,
  kMirrorCenterXSpinId = 1706,
  kMirrorCenterXSliderId = 1578,
  kMirrorCenterYEditId = 1707,
  kMirrorCenterYSpinId = 1708,
  kMirrorCenterYSliderId = 1579,
  kMirrorTiltEditId = 1712,
  kMirrorTiltSpinId = 1713,
  kMirrorTiltSliderId = 1714,
  // The circular angle slider that follows the tilt.
  kMirrorTiltDialId = 1716,
  kMirrorFlipCheckId = 1715,
  kMirrorShowCenterCheckId = 1709,
  kMirrorShowEdgesCheckId = 1710,
  kMirrorResetButtonId = 1254,
};

enum WallpaperControlId : int {
  // The 17 type buttons p1 … p6m, in the order of the type list.
  kWallpaperFirstTypeButtonId = 1219,
  kWallpaperLastTypeButtonId = 1235,
  kWallpaperTypeComboId = 1236,
  kWallpaperTypePictureId = 1237,
  kWallpaperRangeComboId = 1218,
  kWallpaperOffsetCheckId = 1253,
  kWallpaperOffsetComboId = 1254,
  kWallpaperOffsetHorizontalRadioId = 1758,
  kWallpaperOffsetVerticalRadioId = 1759,
  kWallpaperClipComboId = 1243,
  kWallpaperCellOffsetXEditId = 1245,
  kWallpaperCellOffsetXSpinId = 1247,
  kWallpaperCellOffsetXSliderId = 1580,
  kWallpaperCellOffsetYEditId = 1246,
  kWallpaperCellOffsetYSpinId = 1248,
  kWallpaperCellOffsetYSliderId = 1581,
  kWallpaperCellSizeXEditId = 1249,
  kWallpaperCellSizeXSpinId = 1250,
  kWallpaperCellSizeXSliderId = 1582,
  kWallpaperCellSizeYEditId = 1251,
  kWallpaperCellSizeYSpinId = 1252,
  kWallpaperCellSizeYSliderId = 1583,
  kWallpaperShowCellCheckId = 1244,
  kWallpaperResetButtonId = 1426,
  kWallpaperLeftInFrontRadioId = 1760,
  kWallpaperRightInFrontRadioId = 1761,
  kWallpaperTopInFrontRadioId = 1762,
  kWallpaperBottomInFrontRadioId = 1763,
  kWallpaperReverseOrderCheckId = 1255,
  kWallpaperSaveAsPatternButtonId = 1427,
  // The hint page beside the view while a pattern is edited; hidden
  // otherwise (the panel widens to show it).
  kWallpaperHintAreaId = 1769,
};

// The view's width without the hint area, and the hint area's width.
inline constexpr int kWallpaperViewWidth = 280;
inline constexpr int kWallpaperHintWidth = 240;

ui::DialogTemplate BlurredPathDialog();
ui::DialogTemplate RotateMirrorDialog();
ui::DialogTemplate WallpaperDialog();

// Adds all three; false when one was refused (its number taken).
bool AddGroupDialogs(ui::TemplateRegistry& registry);

}  // namespace qm::dialogs

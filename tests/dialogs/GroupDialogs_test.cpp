// The group views' templates are sound and carry every control their view
// controllers bind, with the kinds the bindings expect.
#include "resources/dialogs/GroupDialogs.h"

#include <gtest/gtest.h>

namespace {

namespace d = qm::dialogs;
using qm::ui::ControlKind;

// One control a view's template must carry: the id its view controller binds to and the control
// kind that binding expects.
struct Expected {
  int id;
  ControlKind kind;
};

// For each entry, looks the id up with `Find` and checks its kind. `SCOPED_TRACE` tags each
// failure with the id. If an id is missing, `ASSERT_NE` returns from this helper only, so the rest
// of that list goes unchecked while the calling test carries on.
void ExpectControls(const qm::ui::DialogTemplate& dialog, std::initializer_list<Expected> expected) {
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.id);
    const qm::ui::ControlTemplate* control = dialog.Find(e.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->kind, e.kind);
  }
}

// The controls the registry test requires in each of the three group templates, on top of each
// view's own controls.
const std::initializer_list<Expected> kShared = {
    {d::kGroupSeparatorId, ControlKind::Static},         {d::kGroupHelpButtonId, ControlKind::PushButton},
    {d::kGroupLiveUpdateId, ControlKind::CheckBox},      {d::kGroupExpandButtonId, ControlKind::PushButton},
    {d::kGroupReleaseButtonId, ControlKind::PushButton}, {d::kGroupApplyButtonId, ControlKind::PushButton},
};

// Registers the three group templates at once, then checks each one. Each must be findable by id,
// pass `ValidateTemplate` with an empty problem list, and carry the shared controls. A second
// registration into the same registry must report failure.
TEST(GroupDialogs, TemplatesAreSoundAndRegisterOnce) {
  qm::ui::TemplateRegistry registry;
  ASSERT_TRUE(d::AddGroupDialogs(registry));
  for (int id : {d::kBlurredPathDialogId, d::kRotateMirrorDialogId, d::kWallpaperDialogId}) {
    SCOPED_TRACE(id);
    // A missing template ends the whole test here, before the dereferences below.
    ASSERT_NE(registry.Find(id), nullptr);
    EXPECT_TRUE(qm::ui::ValidateTemplate(*registry.Find(id)).empty());
    ExpectControls(*registry.Find(id), kShared);
  }
  // The same registry already holds all three ids, so adding them again must return false.
  EXPECT_FALSE(d::AddGroupDialogs(registry));
}

TEST(GroupDialogs, TheBlurredPathViewHasItsBoundControls) {
  // Built straight from its factory function, so these checks do not depend on the registry.
  const qm::ui::DialogTemplate dialog = d::BlurredPathDialog();
  ExpectControls(dialog, {
                             {d::kBlurCentreRadioId, ControlKind::RadioButton},
                             {d::kBlurInsideRadioId, ControlKind::RadioButton},
                             {d::kBlurOutsideRadioId, ControlKind::RadioButton},
                             {d::kBlurRemoveFillCheckId, ControlKind::CheckBox},
                             {d::kBlurUniteCheckId, ControlKind::CheckBox},
                             {d::kBlurAutoStyleCheckId, ControlKind::CheckBox},
                             {d::kBlurCurveEditId, ControlKind::Edit},
                             {d::kBlurCurveSpinId, ControlKind::UpDown},
                             {d::kBlurCurveSliderId, ControlKind::Trackbar},
                             {d::kBlurCurveMinusButtonId, ControlKind::PushButton},
                             {d::kBlurCurveZeroButtonId, ControlKind::PushButton},
                             {d::kBlurCurvePlusButtonId, ControlKind::PushButton},
                             {d::kBlurContrastEditId, ControlKind::Edit},
                             {d::kBlurContrastSpinId, ControlKind::UpDown},
                             {d::kBlurContrastSliderId, ControlKind::Trackbar},
                             {d::kBlurStepModeComboId, ControlKind::ComboBox},
                             {d::kBlurStepCountEditId, ControlKind::Edit},
                             {d::kBlurStepCountSpinId, ControlKind::UpDown},
                             {d::kBlurFillOpacityCheckId, ControlKind::CheckBox},
                             {d::kBlurFillOpacityEditId, ControlKind::Edit},
                             {d::kBlurFillOpacitySpinId, ControlKind::UpDown},
                             {d::kBlurFillOpacitySliderId, ControlKind::Trackbar},
                         });
  // The step-mode combo must list exactly four entries; the next line compares the last of them,
  // index 3, byte for byte.
  EXPECT_EQ(dialog.Find(d::kBlurStepModeComboId)->items.size(), 4u);
  EXPECT_EQ(dialog.Find(d::kBlurStepModeComboId)->items[3], "指定ステップ");
}

TEST(GroupDialogs, TheRotateMirrorViewHasItsBoundControls) {
  // Same pattern as the blurred-path view: every bound control with its kind, then the contents of
  // one combo.
  const qm::ui::DialogTemplate dialog = d::RotateMirrorDialog();
  ExpectControls(dialog, {
                             {d::kMirrorCheckId, ControlKind::CheckBox},
                             {d::kMirrorAxisCountEditId, ControlKind::Edit},
                             {d::kMirrorAxisCountSpinId, ControlKind::UpDown},
                             {d::kMirrorClipComboId, ControlKind::ComboBox},
                             {d::kMirrorCenterXEditId, ControlKind::Edit},
                             {d::kMirrorCenterXSliderId, ControlKind::Trackbar},
                             {d::kMirrorCenterYEditId, ControlKind::Edit},
                             {d::kMirrorCenterYSliderId, ControlKind::Trackbar},
                             {d::kMirrorTiltEditId, ControlKind::Edit},
                             {d::kMirrorTiltSliderId, ControlKind::Trackbar},
                             {d::kMirrorTiltDialId, ControlKind::CircularSlider},
                             {d::kMirrorFlipCheckId, ControlKind::CheckBox},
                             {d::kMirrorShowCenterCheckId, ControlKind::CheckBox},
                             {d::kMirrorShowEdgesCheckId, ControlKind::CheckBox},
                             {d::kMirrorResetButtonId, ControlKind::PushButton},
                         });
  // A reference into the template's item list; it stays valid only while `dialog` lives.
  const auto& clip = dialog.Find(d::kMirrorClipComboId)->items;
  // `ASSERT` rather than `EXPECT`, so a shorter list stops the test before `clip[1]` is read.
  ASSERT_EQ(clip.size(), 3u);
  EXPECT_EQ(clip[1], "マスクによる");
}

// Every control the wallpaper view binds; the type buttons show the 17
// pattern pictures in list order; the hint area starts hidden beside the
// view.
TEST(GroupDialogs, TheWallpaperViewHasItsBoundControls) {
  // The view template is checked in four steps: every bound control and its kind, the type names
  // and their picture buttons, the other combos' item counts, and where the hint area sits.
  const qm::ui::DialogTemplate dialog = d::WallpaperDialog();
  ExpectControls(dialog, {
                             {d::kWallpaperTypeComboId, ControlKind::ComboBox},
                             {d::kWallpaperTypePictureId, ControlKind::BitmapView},
                             {d::kWallpaperRangeComboId, ControlKind::ComboBox},
                             {d::kWallpaperOffsetCheckId, ControlKind::CheckBox},
                             {d::kWallpaperOffsetComboId, ControlKind::ComboBox},
                             {d::kWallpaperOffsetHorizontalRadioId, ControlKind::RadioButton},
                             {d::kWallpaperOffsetVerticalRadioId, ControlKind::RadioButton},
                             {d::kWallpaperClipComboId, ControlKind::ComboBox},
                             {d::kWallpaperCellOffsetXEditId, ControlKind::Edit},
                             {d::kWallpaperCellOffsetXSpinId, ControlKind::UpDown},
                             {d::kWallpaperCellOffsetXSliderId, ControlKind::Trackbar},
                             {d::kWallpaperCellOffsetYEditId, ControlKind::Edit},
                             {d::kWallpaperCellOffsetYSpinId, ControlKind::UpDown},
                             {d::kWallpaperCellOffsetYSliderId, ControlKind::Trackbar},
                             {d::kWallpaperCellSizeXEditId, ControlKind::Edit},
                             {d::kWallpaperCellSizeXSpinId, ControlKind::UpDown},
                             {d::kWallpaperCellSizeXSliderId, ControlKind::Trackbar},
                             {d::kWallpaperCellSizeYEditId, ControlKind::Edit},
                             {d::kWallpaperCellSizeYSpinId, ControlKind::UpDown},
                             {d::kWallpaperCellSizeYSliderId, ControlKind::Trackbar},
                             {d::kWallpaperShowCellCheckId, ControlKind::CheckBox},
                             {d::kWallpaperResetButtonId, ControlKind::PushButton},
                             {d::kWallpaperLeftInFrontRadioId, ControlKind::RadioButton},
                             {d::kWallpaperRightInFrontRadioId, ControlKind::RadioButton},
                             {d::kWallpaperTopInFrontRadioId, ControlKind::RadioButton},
                             {d::kWallpaperBottomInFrontRadioId, ControlKind::RadioButton},
                             {d::kWallpaperReverseOrderCheckId, ControlKind::CheckBox},
                             {d::kWallpaperSaveAsPatternButtonId, ControlKind::PushButton},
                             {d::kWallpaperHintAreaId, ControlKind::HtmlView},
                         });
  // Expected bitmap ids for the 17 type buttons, in button order: 117 first, then 130 through 145
  // one apart.
  const std::vector<int> pictures = {117, 130, 131, 132, 133, 134, 135, 136, 137,
                                     138, 139, 140, 141, 142, 143, 144, 145};
  const auto& names = dialog.Find(d::kWallpaperTypeComboId)->items;
  // Checked before `names[16]` is read, so a short list fails here instead of indexing out of
  // range.
  ASSERT_EQ(names.size(), 17u);
  EXPECT_EQ(names[0], "p1");
  EXPECT_EQ(names[10], "p31m");
  EXPECT_EQ(names[16], "p6m");
  // The type buttons have consecutive ids from `kWallpaperFirstTypeButtonId`. For example, i = 0
  // must show bitmap 117 and i = 16 must show 145.
  for (int i = 0; i < 17; ++i) {
    const qm::ui::ControlTemplate* button = dialog.Find(d::kWallpaperFirstTypeButtonId + i);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->kind, ControlKind::BitmapButton);
    // The cast only matches the vector's unsigned index type; i is never negative here.
    EXPECT_EQ(button->bitmapId, pictures[static_cast<std::size_t>(i)]);
  }
  // 138 is `pictures[9]`, so the picture shown at first is the same one the tenth type button
  // carries.
  EXPECT_EQ(dialog.Find(d::kWallpaperTypePictureId)->bitmapId, 138);  // p3, the default type
  const auto& ranges = dialog.Find(d::kWallpaperRangeComboId)->items;
  ASSERT_EQ(ranges.size(), 5u);
  EXPECT_EQ(ranges[4], "ユニットのみ");
  // The offset combo holds nine entries, the last of which reads "4/5".
  EXPECT_EQ(dialog.Find(d::kWallpaperOffsetComboId)->items.size(), 9u);
  EXPECT_EQ(dialog.Find(d::kWallpaperOffsetComboId)->items[8], "4/5");
  EXPECT_EQ(dialog.Find(d::kWallpaperClipComboId)->items.size(), 3u);
  const qm::ui::ControlTemplate* hint = dialog.Find(d::kWallpaperHintAreaId);
  // The hint area is part of the template but starts hidden.
  EXPECT_FALSE(hint->visible);
  // The hint's left edge is at or past the view width, and the dialog is no wider than that.
  // Together these put the hint wholly outside the dialog's initial area, beside the view.
  EXPECT_GE(hint->rect.left, d::kWallpaperViewWidth);
  EXPECT_LE(dialog.size.width, d::kWallpaperViewWidth);
}

}  // namespace

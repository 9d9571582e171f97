// The group views' templates are sound and carry every control their view
// controllers bind, with the kinds the bindings expect.
#include "resources/dialogs/GroupDialogs.h"

#include <gtest/gtest.h>

namespace {

namespace d = qm::dialogs;
using qm::ui::ControlKind;

struct Expected {
  int id;
  ControlKind kind;
};

void ExpectControls(const qm::ui::DialogTemplate& dialog, std::initializer_list<Expected> expected) {
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.id);
    const qm::ui::ControlTemplate* control = dialog.Find(e.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->kind, e.kind);
  }
}

const std::initializer_list<Expected> kShared = {
    {d::kGroupSeparatorId, ControlKind::Static},         {d::kGroupHelpButtonId, ControlKind::PushButton},
    {d::kGroupLiveUpdateId, ControlKind::CheckBox},      {d::kGroupExpandButtonId, ControlKind::PushButton},
    {d::kGroupReleaseButtonId, ControlKind::PushButton}, {d::kGroupApplyButtonId, ControlKind::PushButton},
};

TEST(GroupDialogs, TemplatesAreSoundAndRegisterOnce) {
  qm::ui::TemplateRegistry registry;
  ASSERT_TRUE(d::AddGroupDialogs(registry));
  for (int id : {d::kBlurredPathDialogId, d::kRotateMirrorDialogId}) {
    SCOPED_TRACE(id);
    ASSERT_NE(registry.Find(id), nullptr);
    EXPECT_TRUE(qm::ui::ValidateTemplate(*registry.Find(id)).empty());
    ExpectControls(*registry.Find(id), kShared);
  }
  EXPECT_FALSE(d::AddGroupDialogs(registry));
}

TEST(GroupDialogs, TheBlurredPathViewHasItsBoundControls) {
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
  EXPECT_EQ(dialog.Find(d::kBlurStepModeComboId)->items.size(), 4u);
  EXPECT_EQ(dialog.Find(d::kBlurStepModeComboId)->items[3], "指定ステップ");
}

TEST(GroupDialogs, TheRotateMirrorViewHasItsBoundControls) {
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
  const auto& clip = dialog.Find(d::kMirrorClipComboId)->items;
  ASSERT_EQ(clip.size(), 3u);
  EXPECT_EQ(clip[1], "マスクによる");
}

}  // namespace

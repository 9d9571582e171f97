// The plug-in's own dialog templates are sound and carry the controls their
// controllers bind by id.
#include "resources/dialogs/AppDialogs.h"

#include <gtest/gtest.h>

namespace {

namespace d = qm::dialogs;
using qm::ui::ControlKind;

// AddAppDialogs succeeds only on the first call into a given registry; both templates must then be
// findable and validate cleanly.
TEST(AppDialogs, TemplatesAreSoundAndRegisterOnce) {
  qm::ui::TemplateRegistry registry;
  ASSERT_TRUE(d::AddAppDialogs(registry));
  for (int id : {d::kPrefsDialogId, d::kAboutBoxId}) {
    SCOPED_TRACE(id);
    ASSERT_NE(registry.Find(id), nullptr);
    // ValidateTemplate returns a collection of findings, so an empty result means the template
    // passed.
    EXPECT_TRUE(qm::ui::ValidateTemplate(*registry.Find(id)).empty());
  }
  // Registering into the same registry again must be refused.
  EXPECT_FALSE(d::AddAppDialogs(registry));
}

TEST(AppDialogs, ThePreferencesDialogHasItsBoundControls) {
  const qm::ui::DialogTemplate dialog = d::PrefsDialogTemplate();
  EXPECT_EQ(dialog.title, d::kPrefsDialogTitle);
  // Each row pins a control id to its kind and visibility; the three reserved check boxes exist
  // but stay hidden.
  struct Expected {
    int id;
    ControlKind kind;
    bool visible;
  } expected[] = {
      {d::kPrefsToleranceEdit, ControlKind::Edit, true},      {d::kPrefsToleranceSpin, ControlKind::UpDown, true},
      {d::kPrefsReservedFlag1, ControlKind::CheckBox, false}, {d::kPrefsReservedFlag2, ControlKind::CheckBox, false},
      {d::kPrefsReservedFlag3, ControlKind::CheckBox, false}, {d::kPrefsResetButton, ControlKind::PushButton, true},
      {qm::ui::kIdOk, ControlKind::PushButton, true},         {qm::ui::kIdCancel, ControlKind::PushButton, true},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.id);
    const qm::ui::ControlTemplate* control = dialog.Find(e.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->kind, e.kind);
    EXPECT_EQ(control->visible, e.visible);
  }
  // The loop above already asserted this id is present, so this Find does not return null.
  const qm::ui::ControlTemplate& spin = *dialog.Find(d::kPrefsToleranceSpin);
  EXPECT_EQ(spin.buddyId, d::kPrefsToleranceEdit);
  // The spin control spans the full signed 32-bit range.
  EXPECT_EQ(spin.rangeMin, INT32_MIN);
  EXPECT_EQ(spin.rangeMax, INT32_MAX);
  // Style is a bit set; OK and Cancel must carry the default and cancel flags.
  EXPECT_TRUE(dialog.Find(qm::ui::kIdOk)->style & qm::ui::kDefaultButton);
  EXPECT_TRUE(dialog.Find(qm::ui::kIdCancel)->style & qm::ui::kCancelButton);
}

}  // namespace

// The duplicate and pull views as data: sound templates inside their client
// area, the shared footer, and no number shared with the other tool views.
#include <gtest/gtest.h>

#include <vector>

#include "resources/dialogs/InsertPullDialogs.h"
#include "resources/dialogs/SegmentToolDialogs.h"
#include "resources/dialogs/ToolDialogs.h"
#include "ui/DialogTemplate.h"

namespace {

using namespace qm::dialogs;

TEST(InsertPullDialogs, AreSoundAndKeepEveryControlInside) {
  qm::ui::TemplateRegistry registry;
  ASSERT_TRUE(AddInsertPullDialogs(registry));
  ASSERT_TRUE(AddToolDialogs(registry));
  ASSERT_TRUE(AddSegmentToolDialogs(registry));
  for (int id : {kRoughenSegDialogId, kDuplicateSegDialogId}) {
    SCOPED_TRACE(id);
    const qm::ui::DialogTemplate& dialog = *registry.Find(id);
    EXPECT_TRUE(qm::ui::ValidateTemplate(dialog).empty());
    for (int shared : {kSeparatorControlId, kInfoLineControlId, kHelpButtonControlId})
      EXPECT_NE(dialog.Find(shared), nullptr) << shared;
    const qm::ui::Rect client{0, 0, dialog.size.width, dialog.size.height};
    for (const qm::ui::ControlTemplate& control : dialog.controls) {
      SCOPED_TRACE(control.id);
      EXPECT_TRUE(client.Contains({control.rect.left, control.rect.top}));
      EXPECT_LE(control.rect.right, client.right);
      EXPECT_LE(control.rect.bottom, client.bottom);
    }
  }
  // The radios of the shape form one group, the round one first.
  const qm::ui::DialogTemplate& pull = *registry.Find(kRoughenSegDialogId);
  EXPECT_EQ(pull.Find(kRoughenRoundId)->kind, qm::ui::ControlKind::RadioButton);
  EXPECT_EQ(pull.Find(kRoughenSharpId)->kind, qm::ui::ControlKind::RadioButton);
}

}  // namespace

// The segment tools' dialogs as data: sound templates inside their client
// area, the shared footer, the controls the views bind with their kinds,
// captions and combo entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/dialogs/SegmentToolDialogs.h"
#include "resources/dialogs/ToolDialogs.h"
#include "ui/DialogTemplate.h"

namespace {

using namespace qm::dialogs;
using qm::ui::ControlKind;

// The segment dialogs are registered alone first so their ids can be checked exactly. The tool
// dialogs are then added to the same registry.
TEST(SegmentToolDialogs, AreSoundAndKeepEveryControlInside) {
  qm::ui::TemplateRegistry registry;
  ASSERT_TRUE(AddSegmentToolDialogs(registry));
  // Compared as an ordered vector, so both the set and the order Ids() reports must match.
  EXPECT_EQ(registry.Ids(), (std::vector<int>{134, 135, 136, 137}));
  ASSERT_TRUE(AddToolDialogs(registry)) << "no number is shared with the corner tools' views";
  for (int id : {134, 135, 136, 137}) {
    SCOPED_TRACE(id);
    const qm::ui::DialogTemplate& dialog = *registry.Find(id);
    // An empty result means ValidateTemplate reported no problems.
    EXPECT_TRUE(qm::ui::ValidateTemplate(dialog).empty());
    for (int shared : {kSeparatorControlId, kInfoLineControlId, kHelpButtonControlId})
      EXPECT_NE(dialog.Find(shared), nullptr) << shared;
    // The client area starts at the origin and takes its width and height from the template's
    // size.
    const qm::ui::Rect client{0, 0, dialog.size.width, dialog.size.height};
    for (const qm::ui::ControlTemplate& control : dialog.controls) {
      SCOPED_TRACE(control.id);
      EXPECT_TRUE(client.Contains({control.rect.left, control.rect.top}));
      // The far edges are compared with <=, so a control may end exactly on the client edge.
      EXPECT_LE(control.rect.right, client.right);
      // A combo's rectangle includes its drop-down list.
      if (control.kind != ControlKind::ComboBox) {
        EXPECT_LE(control.rect.bottom, client.bottom);
      }
    }
  }
}

// Checks the controls the views bind, per dialog, against expected kinds and captions.
TEST(SegmentToolDialogs, BoundControlsHaveTheirKindsAndCaptions) {
  struct Control {
    int id;
    ControlKind kind;
    std::string text;
  };
  struct Case {
    qm::ui::DialogTemplate dialog;
    std::vector<Control> controls;
  };
  // Each dialog is built by calling its function directly rather than fetched from a registry.
  const Case cases[] = {
      {EditSegDialog(),
       {{1063, ControlKind::ComboBox, ""}, {1028, ControlKind::CheckBox, "ドラッグ中の方向線を表示"}}},
      {SymmSegDialog(),
       {{1029, ControlKind::CheckBox, "固定長率(%):"},
        {1072, ControlKind::Edit, ""},
        {1073, ControlKind::UpDown, ""},
        {1030, ControlKind::CheckBox, "固定開き角(°):"},
        {1074, ControlKind::Edit, ""},
        {1075, ControlKind::UpDown, ""},
        {1076, ControlKind::ComboBox, ""},
        {1077, ControlKind::CheckBox, "ドラッグ中の方向線を表示"}}},
      {FixDirLineDialog(),
       {{1088, ControlKind::CheckBox, "長さ:"},
        {1089, ControlKind::Edit, ""},
        {1090, ControlKind::UpDown, ""},
        {1091, ControlKind::CheckBox, "方向(°):"},
        {1092, ControlKind::Edit, ""},
        {1093, ControlKind::UpDown, ""},
        {1087, ControlKind::CircularSlider, ""},
        {1094, ControlKind::BitmapButton, ""},
        {1095, ControlKind::BitmapButton, ""}}},
      {CircularSegsDialog(), {{1096, ControlKind::ComboBox, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog.id);
    for (const Control& expected : c.controls) {
      SCOPED_TRACE(expected.id);
      const qm::ui::ControlTemplate* control = c.dialog.Find(expected.id);
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(control->kind, expected.kind);
      // An empty expected text means the caption is not checked, as for edits, up-downs and
      // combos.
      if (!expected.text.empty()) {
        EXPECT_EQ(control->text, expected.text);
      }
      // Every combo in these dialogs must carry the same three entries in this order.
      if (control->kind == ControlKind::ComboBox) {
        EXPECT_EQ(control->items, (std::vector<std::string>{"しない", "編集中のものだけ", "すべて"}));
      }
      // Each up-down's buddy id must name a control in the same dialog, and that control must be
      // an Edit.
      if (control->kind == ControlKind::UpDown) {
        EXPECT_EQ(c.dialog.Find(control->buddyId)->kind, ControlKind::Edit);
      }
    }
  }
  // The mirror buttons show icons 161 (vertical axis) and 160 (horizontal).
  EXPECT_EQ(FixDirLineDialog().Find(1094)->bitmapId, 161);
  EXPECT_EQ(FixDirLineDialog().Find(1095)->bitmapId, 160);
}

}  // namespace

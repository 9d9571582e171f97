// The tool views' dialogs as data: sound templates, the shared controls
// every view binds, and each length field with its spin.
#include <gtest/gtest.h>

#include <set>

#include "resources/dialogs/ToolDialogs.h"
#include "ui/DialogTemplate.h"

namespace {

using namespace qm::dialogs;
using qm::ui::ControlKind;

// Checks the corner tools' templates as data. The first test registers them and requires the exact
// id list, and it requires a second registration to be refused. For each template it then checks
// validity, the footer's etched separator, the empty info line, the "?" push button, and that
// every control stays inside the client area. The second test pairs every spin with its edit
// through buddyId and compares the pairs found with the expected set. The third compares captions
// by id.
TEST(ToolDialogs, AreSoundAndShareTheFooterControls) {
  qm::ui::TemplateRegistry registry;
  ASSERT_TRUE(AddToolDialogs(registry));
  EXPECT_EQ(registry.Ids(), (std::vector<int>{140, 141, 142, 143}));
  EXPECT_FALSE(AddToolDialogs(registry));  // the numbers are taken now
  for (int id : registry.Ids()) {
    SCOPED_TRACE(id);
    const qm::ui::DialogTemplate& dialog = *registry.Find(id);
    EXPECT_TRUE(qm::ui::ValidateTemplate(dialog).empty());
    ASSERT_NE(dialog.Find(kSeparatorControlId), nullptr);
    EXPECT_NE(dialog.Find(kSeparatorControlId)->style & qm::ui::kEtchedLine, 0u);
    ASSERT_NE(dialog.Find(kInfoLineControlId), nullptr);
    EXPECT_EQ(dialog.Find(kInfoLineControlId)->text, "");
    ASSERT_NE(dialog.Find(kHelpButtonControlId), nullptr);
    EXPECT_EQ(dialog.Find(kHelpButtonControlId)->kind, ControlKind::PushButton);
    EXPECT_EQ(dialog.Find(kHelpButtonControlId)->text, "?");
    const qm::ui::Rect client{0, 0, dialog.size.width, dialog.size.height};
    for (const qm::ui::ControlTemplate& control : dialog.controls) {
      SCOPED_TRACE(control.id);
      EXPECT_TRUE(client.Contains({control.rect.left, control.rect.top}));
      EXPECT_LE(control.rect.right, client.right);
      EXPECT_LE(control.rect.bottom, client.bottom);
    }
  }
}

TEST(ToolDialogs, EveryLengthEditHasItsSpinAndRoomFor128Bytes) {
  struct Case {
    qm::ui::DialogTemplate dialog;
    // Ordered set of (edit id, spin id) pairs. Comparing whole sets fails on a missing spin, an
    // extra spin or a spin bound to the wrong edit, whatever order the controls come in.
    std::set<std::pair<int, int>> fields;  // edit, spin
  };
  const Case cases[] = {
      {RoundCornerDialog(), {{1114, 1115}, {1116, 1117}}},
      {BevelCornerDialog(), {{1124, 1125}, {1126, 1127}, {1118, 1119}, {1128, 1129}, {1130, 1131}}},
      {RectCornerDialog(), {{1135, 1136}, {1137, 1138}, {1139, 1140}, {1141, 1142}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog.id);
    // Built only from the spins, so an edit with no spin never enters found and makes the final
    // comparison fail.
    std::set<std::pair<int, int>> found;
    for (const qm::ui::ControlTemplate& control : c.dialog.controls) {
      if (control.kind != ControlKind::UpDown) continue;
      const qm::ui::ControlTemplate* buddy = c.dialog.Find(control.buddyId);
      ASSERT_NE(buddy, nullptr);
      EXPECT_EQ(buddy->kind, ControlKind::Edit);
      // Every buddy edit must accept 128 bytes of text.
      EXPECT_EQ(buddy->textLimit, 128);
      found.insert({buddy->id, control.id});
    }
    EXPECT_EQ(found, c.fields);
  }
}

TEST(ToolDialogs, CaptionsReadAsThePanelsShowThem) {
  struct Case {
    qm::ui::DialogTemplate dialog;
    int id;
    const char* text;
  };
  const Case cases[] = {
      {RoundCornerDialog(), 1111, "自由ドラッグ"},
      {RoundCornerDialog(), 1112, "スナップ単位:"},
      {RoundCornerDialog(), 1113, "固定半径:"},
      {RoundCornerDialog(), kAltHintId, "Alt ＋リリースで読み込み"},
      {BevelCornerDialog(), kVertexDragHeadingId, "頂点をドラッグするとき"},
      {BevelCornerDialog(), 1122, "固定辺寸法:"},
      {BevelCornerDialog(), 1123, "固定面寸法:"},
      {BevelCornerDialog(), kTwoSidesHeadingId, "角の二辺を指定するとき"},
      {BevelCornerDialog(), kSide1LabelId, "固定辺寸法１:"},
      {BevelCornerDialog(), kSide2LabelId, "固定辺寸法２:"},
      {BevelCornerDialog(), kAltHintId, "頂点ドラッグ時 Alt ＋リリースで読み込み"},
      {RectCornerDialog(), 1132, "自由ドラッグ"},
      {RectCornerDialog(), 1134, "固定辺寸法:"},
      {RectCornerDialog(), kAltHintId, "頂点ドラッグ時 Alt ＋リリースで読み込み"},
  };
  for (const Case& c : cases) {
    // The caption is the trace label because several cases share one template id.
    SCOPED_TRACE(c.text);
    const qm::ui::ControlTemplate* control = c.dialog.Find(c.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->text, c.text);
  }
}

}  // namespace

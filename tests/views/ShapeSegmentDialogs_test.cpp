// The shape and absolute segment tools' dialogs as data: sound templates
// inside their client area, no number shared with the other tool views, the
// shared footer, and the controls the views bind with their kinds,
// captions and pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/dialogs/SegmentToolDialogs.h"
#include "resources/dialogs/SerialToolDialogs.h"
#include "resources/dialogs/ShapeSegmentDialogs.h"
#include "resources/dialogs/ToolDialogs.h"
#include "ui/DialogTemplate.h"

namespace {

using namespace qm::dialogs;
using qm::ui::ControlKind;

// Checks the four templates AddShapeSegmentDialogs adds, as data. The first test registers them in
// a fresh registry, then adds the corner, segment and serial tool sets to the same registry. Each
// of those Add calls must succeed, so an id shared with any of those sets fails here. Every
// template must then validate, hold the three footer controls and keep each control's rectangle
// within its client area. The second test looks up each bound control by id in a freshly built
// template and compares its kind, and also its caption and bitmap where the case gives one.
TEST(ShapeSegmentDialogs, AreSoundAndKeepEveryControlInside) {
  qm::ui::TemplateRegistry registry;
  ASSERT_TRUE(AddShapeSegmentDialogs(registry));
  // Ids() is compared as a whole vector, so the registry must answer exactly these four ids in
  // this order, and no others.
  EXPECT_EQ(registry.Ids(), (std::vector<int>{9, 133, 138, 145}));
  ASSERT_TRUE(AddToolDialogs(registry)) << "no number is shared with the corner tools' views";
  ASSERT_TRUE(AddSegmentToolDialogs(registry)) << "nor with the other segment tools' views";
  ASSERT_TRUE(AddSerialToolDialogs(registry)) << "nor with the serial tools' views";
  for (int id : {9, 133, 138, 145}) {
    SCOPED_TRACE(id);
    const qm::ui::DialogTemplate& dialog = *registry.Find(id);
    EXPECT_TRUE(qm::ui::ValidateTemplate(dialog).empty());
    for (int shared : {kSeparatorControlId, kInfoLineControlId, kHelpButtonControlId})
      EXPECT_NE(dialog.Find(shared), nullptr) << shared;
    // The client rectangle starts at the origin. A control passes when its top-left corner is
    // inside it and its right and bottom edges do not pass the template's width and height.
    // Contains is used only for the corner, because the far edges are checked with <= and may
    // equal the client's.
    const qm::ui::Rect client{0, 0, dialog.size.width, dialog.size.height};
    for (const qm::ui::ControlTemplate& control : dialog.controls) {
      SCOPED_TRACE(control.id);
      EXPECT_TRUE(client.Contains({control.rect.left, control.rect.top}));
      EXPECT_LE(control.rect.right, client.right);
      EXPECT_LE(control.rect.bottom, client.bottom);
    }
  }
}

TEST(ShapeSegmentDialogs, BoundControlsHaveTheirKindsCaptionsAndPictures) {
  struct Control {
    int id;
    ControlKind kind;
    std::string text;
    // -1 means no picture is expected; the bitmap check below runs only for 0 or more.
    int bitmap = -1;
  };
  struct Case {
    // Each case holds a copy of the template its factory built, so the pointers Find returns below
    // point into that copy and live as long as cases.
    qm::ui::DialogTemplate dialog;
    std::vector<Control> controls;
  };
  const Case cases[] = {
      {EllipseSegDialog(),
       {{1312, ControlKind::RadioButton, "自由ドラッグ"},
        {1313, ControlKind::RadioButton, "スナップ単位(%):"},
        {1314, ControlKind::RadioButton, "固定高さ(%):"},
        {1100, ControlKind::Edit, ""},
        {1101, ControlKind::UpDown, ""},
        {1102, ControlKind::Edit, ""},
        {1103, ControlKind::UpDown, ""},
        {kSegHint1TextId, ControlKind::Static, "Alt ＋クリック"},
        {kSegHint1IconId, ControlKind::BitmapView, "", 150}}},
      {IzeSegDialog(),
       {{kSegHint1TextId, ControlKind::Static, "Alt ＋クリック"},
        {kSegHint1IconId, ControlKind::BitmapView, "", 150},
        {kSegHint2TextId, ControlKind::Static, "Shift キーで水平ライン化"},
        {kSegHint2IconId, ControlKind::BitmapView, "", 153}}},
      {AbsResizeDialog(),
       {{kAbsDistanceLabelId, ControlKind::Static, "距離:"},
        {1056, ControlKind::Edit, ""},
        {1057, ControlKind::UpDown, ""},
        {kSegReadHintId, ControlKind::Static, "Shift + Alt ＋クリックで読み込み"}}},
      {AbsRotateDialog(),
       {{kAbsAngleLabelId, ControlKind::Static, "方向(°):"},
        {1146, ControlKind::Edit, ""},
        {1147, ControlKind::UpDown, ""},
        {1148, ControlKind::CircularSlider, ""},
        {1149, ControlKind::BitmapButton, "", 160},
        {1150, ControlKind::BitmapButton, "", 161},
        {kSegReadHintId, ControlKind::Static, "Shift + Alt ＋クリックで読み込み"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog.id);
    for (const Control& expected : c.controls) {
      SCOPED_TRACE(expected.id);
      const qm::ui::ControlTemplate* control = c.dialog.Find(expected.id);
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(control->kind, expected.kind);
      // An empty expected caption skips the text check, so edits and spins are matched by kind
      // alone.
      if (!expected.text.empty()) {
        EXPECT_EQ(control->text, expected.text);
      }
      if (expected.bitmap >= 0) {
        EXPECT_EQ(control->bitmapId, expected.bitmap);
      }
      // A spin's buddyId is looked up in the same template the spin came from, and must name an
      // edit there.
      if (control->kind == ControlKind::UpDown) {
        EXPECT_EQ(c.dialog.Find(control->buddyId)->kind, ControlKind::Edit);
      }
    }
  }
  // The three radios make one group, in the order of heightMode.
  const qm::ui::DialogTemplate ellipse = EllipseSegDialog();
  // Only the first radio carries kGroupStart. A start bit on 1313 or 1314 would split the three
  // buttons into separate groups.
  EXPECT_NE(ellipse.Find(1312)->style & qm::ui::kGroupStart, 0);
  EXPECT_EQ(ellipse.Find(1313)->style & qm::ui::kGroupStart, 0);
  EXPECT_EQ(ellipse.Find(1314)->style & qm::ui::kGroupStart, 0);
}

}  // namespace

// The custom controls inside a real window, driven through the headless
// backend as a person would: the registry makes them from a template, input
// reaches them through the window, and their notifications reach the owner.
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "controls/RegisterControls.h"
#include "controls/TGLCircularSliderCtrl.h"
#include "ui/Headless.h"
#include "ui/Window.h"

namespace qm {
namespace {

// Control ids shared by the template and by every window and backend call that addresses a
// control.
constexpr int kDialId = 1789;
constexpr int kButtonId = 1790;
constexpr int kViewId = 1791;

// A 300x200 dialog holding a 100x100 dial at (10, 10), a bitmap button and a bitmap view. The
// view's bitmapId of -1 leaves its picture empty until the owner sets one.
ui::DialogTemplate Dialog() {
  ui::DialogTemplate dialog;
  dialog.id = 500;
  dialog.size = {300, 200};
  ui::ControlTemplate dial;
  dial.id = kDialId;
  dial.kind = ui::ControlKind::CircularSlider;
  dial.className = TGLCircularSliderCtrl::kClassName;
  dial.rect = ui::RectAt(10, 10, 100, 100);
  dial.style = ui::kTabStop;
  ui::ControlTemplate button;
  button.id = kButtonId;
  button.kind = ui::ControlKind::BitmapButton;
  button.className = "TGLBitmapButton";
  button.rect = ui::RectAt(150, 10, 40, 30);
  button.bitmapId = 200;
  ui::ControlTemplate view;
  view.id = kViewId;
  view.kind = ui::ControlKind::BitmapView;
  view.className = "TGLBitmapView";
  view.rect = ui::RectAt(150, 60, 40, 30);
  view.bitmapId = -1;
  dialog.controls = {dial, button, view};
  return dialog;
}

// Holds only the fields a test compares; the defaulted equality lets whole vectors of notes be
// checked with EXPECT_EQ.
struct Note {
  ui::MessageKind kind;
  int controlId;
  ui::ScrollCode scroll;
  int value;
  friend bool operator==(const Note&, const Note&) = default;
};

// Keeps scroll and command messages in order and drops the rest. A command gets EndScroll and 0,
// so only its kind and control id count in comparisons.
std::vector<Note> Notes(const std::vector<ui::Message>& messages) {
  std::vector<Note> notes;
  for (const ui::Message& m : messages) {
    if (m.kind == ui::MessageKind::Scroll || m.kind == ui::MessageKind::Command) {
      notes.push_back({m.kind, m.controlId, m.kind == ui::MessageKind::Scroll ? m.scroll : ui::ScrollCode::EndScroll,
                       m.kind == ui::MessageKind::Scroll ? m.value : 0});
    }
  }
  return notes;
}

Note Scroll(ui::ScrollCode code, int position) { return {ui::MessageKind::Scroll, kDialId, code, position}; }

class ControlsInWindowTest : public ::testing::Test {
 protected:
  // window_ is declared before backend_, so it is built first and is ready when the backend is
  // made from it.
  ControlsInWindowTest() : window_(Dialog(), nullptr, &Registry()), backend_(window_) {}

  // Built once per process and shared by all tests; being static, it outlives every window that
  // points at it.
  static const ui::CustomControlRegistry& Registry() {
    static const ui::CustomControlRegistry registry = [] {
      ui::CustomControlRegistry r;
      RegisterCustomControls(r);
      return r;
    }();
    return registry;
  }

  // The reference dynamic_cast throws std::bad_cast if the control under kDialId is not a circular
  // slider.
  TGLCircularSliderCtrl& Dial() { return dynamic_cast<TGLCircularSliderCtrl&>(*window_.Custom(kDialId)); }

  // The option views' reading: -180..180, 0 to the right, 90 up.
  void MakeMathAngleDial(int position) {
    window_.SetRange(kDialId, -180, 180);
    window_.SetPosition(kDialId, position);
    Dial().SetZeroAngle(90);
    Dial().SetCounterClockwise(1);
    // Pumping and then clearing keeps the setup's own notifications out of what each case expects.
    backend_.Pump();
    backend_.ClearMessages();
  }

  ui::Window window_;
  ui::HeadlessBackend backend_;
};

TEST_F(ControlsInWindowTest, TheTemplateGetsTheControls) {
  ASSERT_NE(window_.Custom(kDialId), nullptr);
  ASSERT_NE(window_.Custom(kButtonId), nullptr);
  ASSERT_NE(window_.Custom(kViewId), nullptr);
  const ui::ControlState& dial = window_.Control(kDialId);
  // A fresh dial reads 0..359, with steps of 1 and pages of 10.
  EXPECT_EQ(dial.rangeMin, 0);
  EXPECT_EQ(dial.rangeMax, 359);
  EXPECT_EQ(dial.lineSize, 1);
  EXPECT_EQ(dial.pageSize, 10);
  ASSERT_NE(backend_.Picture(kDialId), nullptr);
  EXPECT_FALSE(backend_.Picture(kDialId)->Empty());
  ASSERT_NE(backend_.Picture(kViewId), nullptr);
  // The view starts with nothing to draw.
  EXPECT_TRUE(backend_.Picture(kViewId)->Empty());
}

TEST_F(ControlsInWindowTest, DialMouseNotifications) {
  struct Case {
    const char* name;
    int start;
    std::vector<ui::Point> drag;
    std::vector<Note> expected;
    int end;
  };
  using ui::ScrollCode;
  // The dial has radius 50 about (50, 50). The first drag point presses and the last one releases.
  // For example, (70, 30) is up-right and reads 45, and (50, 10) is straight up and reads 90,
  // which is sent again as ThumbPosition on release.
  const Case cases[] = {
      {"drag from right to up",
       0,
       {{90, 50}, {70, 30}, {50, 10}},
       {Scroll(ScrollCode::ThumbTrack, 45), Scroll(ScrollCode::ThumbTrack, 90), Scroll(ScrollCode::ThumbPosition, 90)},
       90},
      {"a click without change says nothing", 0, {{90, 50}, {90, 50}}, {}, 0},
      {"a click on the centre",
       0,
       {{50, 50}, {50, 50}},
       {Scroll(ScrollCode::ThumbTrack, -90), Scroll(ScrollCode::ThumbPosition, -90)},
       -90},
      {"dragged outside the disc while captured",
       0,
       {{90, 50}, {50, 180}, {-40, 50}},
       {Scroll(ScrollCode::ThumbTrack, -90), Scroll(ScrollCode::ThumbTrack, -180),
        Scroll(ScrollCode::ThumbPosition, -180)},
       -180},
      {"a press in a corner outside the disc is ignored", 20, {{2, 2}, {50, 10}}, {}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeMathAngleDial(c.start);
    backend_.Drag(kDialId, c.drag);
    EXPECT_EQ(Notes(backend_.Messages()), c.expected);
    EXPECT_EQ(window_.Position(kDialId), c.end);
    // Every drag ends with the dial no longer tracking, including the ignored press.
    EXPECT_FALSE(Dial().Tracking());
  }
}

TEST_F(ControlsInWindowTest, DialKeysStepLikeATrackbar) {
  struct Case {
    const char* name;
    ui::Key key;
    int start;
    std::vector<Note> expected;
  };
  using ui::ScrollCode;
  // Right and Left step by the line size, PageDown and PageUp by the page size of 10, and each is
  // followed by EndScroll. From -175 a page up would reach -185, so it stops at -180.
  const Case cases[] = {
      {"right steps one", ui::Key::Right, 0, {Scroll(ScrollCode::LineDown, 1), Scroll(ScrollCode::EndScroll, 1)}},
      {"left steps back one", ui::Key::Left, 0, {Scroll(ScrollCode::LineUp, -1), Scroll(ScrollCode::EndScroll, -1)}},
      {"page down steps ten",
       ui::Key::PageDown,
       5,
       {Scroll(ScrollCode::PageDown, 15), Scroll(ScrollCode::EndScroll, 15)}},
      {"page up stops at the minimum",
       ui::Key::PageUp,
       -175,
       {Scroll(ScrollCode::PageUp, -180), Scroll(ScrollCode::EndScroll, -180)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeMathAngleDial(c.start);
    backend_.Focus(kDialId);
    // Clearing after focusing keeps focus messages out of the comparison.
    backend_.ClearMessages();
    const int paints = backend_.PaintCount(kDialId);
    backend_.Press(c.key);
    EXPECT_EQ(Notes(backend_.Messages()), c.expected);
    // Each key must also repaint the dial.
    EXPECT_GT(backend_.PaintCount(kDialId), paints);
  }
}

TEST_F(ControlsInWindowTest, DialShowsTheWindowsEnabling) {
  window_.Enable(kDialId, false);
  const ui::DrawList picture = window_.Paint(kDialId);
  bool disabledRing = false;
  for (const ui::DrawOp& op : picture.Ops()) {
    // A light grey pen in the picture marks the disabled look.
    if (const auto* pen = std::get_if<ui::draw::SetPen>(&op)) disabledRing |= pen->pen.colour == ui::Rgb{192, 192, 192};
  }
  EXPECT_TRUE(disabledRing);
  // A disabled dial answers a drag with no notification.
  backend_.Drag(kDialId, {{90, 50}, {50, 10}});
  EXPECT_TRUE(Notes(backend_.Messages()).empty());
}

TEST_F(ControlsInWindowTest, BitmapButtonPressesAndClicks) {
  // The button draws sunken while held and sends no command until it is released. Release redraws
  // it raised and sends exactly one command.
  backend_.MouseDown(kButtonId, {10, 10});
  ASSERT_NE(backend_.Picture(kButtonId), nullptr);
  const auto& pressed = backend_.Picture(kButtonId)->Ops();
  ASSERT_FALSE(pressed.empty());
  EXPECT_EQ(pressed.front(), ui::DrawOp(ui::draw::Edge{{0, 0, 40, 30}, ui::EdgeStyle::Sunken}));
  EXPECT_TRUE(Notes(backend_.Messages()).empty());
  backend_.MouseUp(kButtonId, {10, 10});
  EXPECT_EQ(backend_.Picture(kButtonId)->Ops().front(),
            ui::DrawOp(ui::draw::Edge{{0, 0, 40, 30}, ui::EdgeStyle::Raised}));
  EXPECT_EQ(Notes(backend_.Messages()),
            (std::vector<Note>{{ui::MessageKind::Command, kButtonId, ui::ScrollCode::EndScroll, 0}}));
}

TEST_F(ControlsInWindowTest, BitmapViewShowsWhatTheOwnerSets) {
  // Aspect 0.5 in the 40x30 view gives 40x20, the same fit FitBitmap gives for that case, drawn
  // from the top-left corner.
  window_.SetBitmap(kViewId, 151, 0.5);
  ui::DrawList expected;
  expected.Bitmap(151, {0, 0, 40, 20});
  EXPECT_EQ(window_.Paint(kViewId).Ops(), expected.Ops());
}

}  // namespace
}  // namespace qm

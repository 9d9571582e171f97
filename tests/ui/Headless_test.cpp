/*
 * Tests the headless backend, which replays a person's mouse and key input against a Window and
 * repaints custom controls into draw lists after invalidating events. Each test builds a
 * SampleSession, drives its `person`, then checks three things: what the TestDial recorded, the
 * messages the RecordingHandler saw, and the window's state. Scrolls and FindCommand filter the
 * handler's record for the checks that care only about scroll codes or about whether any command
 * fired.
 */
#include "ui/Headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"

namespace qm::ui {
namespace {

using namespace testing;

// The result holds the (code, value) pairs of the Scroll messages for one control, in delivery
// order.
std::vector<std::pair<ScrollCode, int>> Scrolls(const RecordingHandler& handler, int controlId) {
  std::vector<std::pair<ScrollCode, int>> scrolls;
  for (const Seen& s : handler.seen) {
    if (s.message.kind == MessageKind::Scroll && s.message.controlId == controlId) {
      scrolls.emplace_back(s.message.scroll, s.message.value);
    }
  }
  return scrolls;
}

// This returns true if any Command message was seen, from any control.
bool FindCommand(const RecordingHandler& handler) {
  for (const Seen& s : handler.seen) {
    if (s.message.kind == MessageKind::Command) return true;
  }
  return false;
}

// Showing the window paints the dial once, at the 40 by 40 client size from its RectAt, and calls
// OnSize exactly once.
TEST(HeadlessTest, ShowingTheWindowPaintsItsCustomControls) {
  SampleSession s;
  ASSERT_EQ(s.dials.size(), 1u);
  EXPECT_EQ(s.person.PaintCount(kDial), 1);
  ASSERT_NE(s.person.Picture(kDial), nullptr);
  EXPECT_EQ(s.person.Picture(kDial)->SurfaceSize(), (Size{40, 40}));
  EXPECT_FALSE(s.person.Picture(kDial)->Empty());
  // A class without a factory gets the kind's own behaviour and no picture.
  EXPECT_EQ(s.window.Custom(kPlainDial), nullptr);
  EXPECT_EQ(s.person.Picture(kPlainDial), nullptr);
  EXPECT_EQ(s.dials[0]->sizes, std::vector<Size>{(Size{40, 40})});
}

// Drag presses at the first point, moves through the middle ones and releases at the last. The
// press at x 20 and the move to x 25 each report ThumbTrack. The release at (30,20) does not call
// Move, so ThumbPosition reports 25 and the position stays 25. There are three paints: the first
// one plus one after each of the two invalidations.
TEST(HeadlessTest, DragReachesTheCustomControlInItsClientCoordinates) {
  SampleSession s;
  s.person.Drag(kDial, {Point{20, 20}, Point{25, 18}, Point{30, 20}});
  EXPECT_EQ(s.dials[0]->points, (std::vector<Point>{{20, 20}, {25, 18}, {30, 20}}));
  EXPECT_EQ(Scrolls(s.handler, kDial),
            (std::vector<std::pair<ScrollCode, int>>{
                {ScrollCode::ThumbTrack, 20}, {ScrollCode::ThumbTrack, 25}, {ScrollCode::ThumbPosition, 25}}));
  EXPECT_EQ(s.window.Position(kDial), 25);
  EXPECT_EQ(s.window.Focus(), kDial);
  // Repainted after each event that invalidated it, and the picture shows the new position.
  EXPECT_EQ(s.person.PaintCount(kDial), 3);
  EXPECT_EQ(*s.person.Picture(kDial), s.window.Paint(kDial));
}

TEST(HeadlessTest, PostedNotificationsFollowTheEventsOwnMessages) {
  SampleSession s;
  s.person.Type(kWidthEdit, "3");
  s.handler.seen.clear();
  // The dial posts thumb track and then takes the focus: the commit of the
  // focus change is delivered at once, the posted notification after it.
  s.person.MouseDown(kDial, Point{20, 20});
  EXPECT_EQ(s.handler.Kinds(), (std::vector<MessageKind>{MessageKind::EditCommit, MessageKind::Scroll}));
  // The release lets go of the capture that the press took.
  s.person.MouseUp(kDial, Point{20, 20});
}

// OnSize gave the dial an elliptical region over 40 by 40. (1,1) lies inside the square but
// outside the ellipse, while (0,20) is on the rim at the left edge. A press that is not delivered
// reaches neither the dial nor the handler.
TEST(HeadlessTest, ThePressOutsideTheRegionIsNotDelivered) {
  struct Case {
    const char* name;
    Point point;
    bool delivered;
  };
  const Case cases[] = {
      {"centre", {20, 20}, true},    {"corner of the square", {1, 1}, false},
      {"rim", {0, 20}, true},        {"outside the rectangle", {45, 20}, false},
      {"negative", {-1, 20}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleSession s;
    s.person.MouseDown(kDial, c.point);
    EXPECT_EQ(!s.dials[0]->points.empty(), c.delivered);
    EXPECT_EQ(!s.handler.seen.empty(), c.delivered);
  }
}

// The slider's left is 8 and the dial's is 140, so (10,10) over the slider becomes x 10 + 8 - 140
// = -122 for the dial. The release at x 60 is outside the 40-wide dial, yet it still arrives
// because of the capture.
TEST(HeadlessTest, CapturedMouseFollowsOutsideTheControl) {
  SampleSession s;
  s.person.MouseDown(kDial, Point{20, 20});
  // Moving over the slider while the dial holds the capture: the dial gets
  // the point in its own coordinates (the slider is 132 pixels to the left).
  s.person.MouseMove(kSlider, Point{10, 10});
  s.person.MouseUp(kDial, Point{60, 20});
  EXPECT_EQ(s.dials[0]->points, (std::vector<Point>{{20, 20}, {-122, 10}, {60, 20}}));
  EXPECT_TRUE(Scrolls(s.handler, kSlider).empty());
  EXPECT_EQ(s.window.Position(kSlider), 0);
}

// OnSize runs only when the size changes, so a pure move adds nothing to sizes. The picture keeps
// its old size until the next event gives the backend a chance to repaint.
TEST(HeadlessTest, ResizingACustomControlLaysItOutAgain) {
  SampleSession s;
  s.window.SetControlRect(kDial, RectAt(140, 164, 60, 50));
  s.window.SetControlRect(kDial, RectAt(150, 164, 60, 50));  // moved only
  EXPECT_EQ(s.dials[0]->sizes, (std::vector<Size>{{40, 40}, {60, 50}}));
  s.person.Press(Key::F1);  // any event lets the backend repaint
  EXPECT_EQ(s.person.Picture(kDial)->SurfaceSize(), (Size{60, 50}));
}

// SetPosition on the dial invalidates it, so exactly one repaint follows at the next event.
// Disabling a different control does not repaint the dial, and a second key press finds nothing
// left to repaint.
TEST(HeadlessTest, OwnerChangesRepaintTheCustomControl) {
  SampleSession s;
  const int before = s.person.PaintCount(kDial);
  s.window.SetPosition(kDial, 30);
  s.window.Enable(kPreview, false);  // not a custom control
  s.person.Press(Key::F1);
  EXPECT_EQ(s.person.PaintCount(kDial), before + 1);
  s.person.Press(Key::F1);
  EXPECT_EQ(s.person.PaintCount(kDial), before + 1);
}

// At 101 pixels for 0..100, each x maps to the same position, and x 200 clamps to 100. Unlike
// TestDial, the built-in trackbar also sends EndScroll after ThumbPosition when it is released.
TEST(HeadlessTest, DefaultTrackbarFollowsTheMouse) {
  SampleSession s;  // the slider is 101 pixels wide for 0..100
  s.person.Drag(kSlider, {Point{10, 5}, Point{200, 5}, Point{40, 5}});
  EXPECT_EQ(Scrolls(s.handler, kSlider), (std::vector<std::pair<ScrollCode, int>>{{ScrollCode::ThumbTrack, 10},
                                                                                  {ScrollCode::ThumbTrack, 100},
                                                                                  {ScrollCode::ThumbPosition, 40},
                                                                                  {ScrollCode::EndScroll, 40}}));
  EXPECT_EQ(s.window.Focus(), kSlider);
}

// TestDial handles no keys, so PageDown falls through to the trackbar behaviour. It reports
// PageDown with 110, then EndScroll, and repaints once.
TEST(HeadlessTest, KeysTheCustomControlLeavesGetTheTrackbarHandling) {
  SampleSession s;
  s.window.SetPosition(kDial, 100);
  s.person.Focus(kDial);
  const int painted = s.person.PaintCount(kDial);
  s.person.Press(Key::PageDown);
  EXPECT_EQ(Scrolls(s.handler, kDial),
            (std::vector<std::pair<ScrollCode, int>>{{ScrollCode::PageDown, 110}, {ScrollCode::EndScroll, 110}}));
  EXPECT_EQ(s.person.PaintCount(kDial), painted + 1);
}

TEST(HeadlessTest, ButtonsClickWhenReleasedInside) {
  struct Case {
    const char* name;
    Point release;
    bool clicked;
  };
  // The OK button is 40 pixels wide, so a release at x 50 is outside it. That clears the pressed
  // state without a command.
  const Case cases[] = {{"inside", {5, 5}, true}, {"outside", {50, 5}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleSession s;
    s.person.MouseDown(kIdOk, Point{5, 5});
    EXPECT_TRUE(s.window.Control(kIdOk).pressed);
    s.person.MouseUp(kIdOk, c.release);
    EXPECT_FALSE(s.window.Control(kIdOk).pressed);
    EXPECT_EQ(FindCommand(s.handler), c.clicked);
  }
}

TEST(HeadlessTest, ActionsFromAHandlerRunAfterTheCurrentOne) {
  SampleSession s;
  // The click made inside the handler is queued, not run during the preview command, so
  // kModeFixed's command arrives second. Returning false leaves normal handling in place.
  s.handler.react = [&s](Window&, const Message& m) {
    if (m.kind == MessageKind::Command && m.controlId == kPreview) s.person.Click(kModeFixed);
    return false;
  };
  s.person.Click(kPreview);
  std::vector<int> commands;
  for (const Seen& seen : s.handler.seen) commands.push_back(seen.message.controlId);
  EXPECT_EQ(commands, (std::vector<int>{kPreview, kModeFixed}));
  EXPECT_TRUE(s.window.Checked(kModeFixed));
}

TEST(HeadlessTest, MessagesAreRecordedForScripts) {
  SampleSession s;
  s.person.ClickSpin(kWidthSpin, true);
  s.person.Press(Key::Enter);
  // ClickSpin gives SpinDelta. Enter then gives its KeyDown and then the OK Command, which makes
  // three messages.
  ASSERT_EQ(s.person.Messages().size(), 3u);
  EXPECT_EQ(s.person.Messages()[0].kind, MessageKind::SpinDelta);
  EXPECT_EQ(s.person.Messages()[2].kind, MessageKind::Command);
  s.person.ClearMessages();
  EXPECT_TRUE(s.person.Messages().empty());
}

}  // namespace
}  // namespace qm::ui

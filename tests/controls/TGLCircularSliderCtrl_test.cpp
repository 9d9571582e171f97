/*
 * Tests the circular slider, which keeps its range, position and step sizes in the host's
 * ControlState and reports to its owner through NotifyScroll. Creation overwrites the host's
 * values with the dial defaults and lays out a disc in the largest square at the top-left; that
 * square becomes the window's ellipse region, and OnSize repeats the layout. A press starts
 * tracking, with capture and focus. Each position change while tracking posts ThumbTrack, and the
 * release posts ThumbPosition only if something changed. Paint emits a clipped disc, a ring whose
 * colour follows the enabled flag, and a knob.
 */
#include "controls/TGLCircularSliderCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "controls/FakeControlHost.h"

namespace qm {
namespace {

using testing::FakeControlHost;
using testing::ScrollNote;
using ui::ScrollCode;

// The option views' dial: -180..180, 0 to the right, 90 up.
void MakeMathAngleDial(FakeControlHost& host, TGLCircularSliderCtrl& dial, int position) {
  // The range and position are written after the control is constructed, because construction
  // replaces them with 0..359 (see the creation test below).
  host.state.rangeMin = -180;
  host.state.rangeMax = 180;
  host.state.position = position;
  dial.SetZeroAngle(90);
  dial.SetCounterClockwise(1);
}

TEST(CircularSliderTest, CreationTakesTheDialDefaults) {
  // Host values that differ from the defaults show that creation overwrites them: position 400
  // ends at 359, the new maximum. On 100 x 60 the square side is 60, so the centre is {30, 30},
  // the radius is 30 and the knob radius is 5. The default dial has zero angle 0 and runs
  // clockwise.
  FakeControlHost host({100, 60});
  host.state.rangeMin = -5;
  host.state.rangeMax = 500;
  host.state.position = 400;
  host.state.lineSize = 3;
  host.state.pageSize = 50;
  TGLCircularSliderCtrl dial(host);
  EXPECT_EQ(host.state.rangeMin, 0);
  EXPECT_EQ(host.state.rangeMax, 359);
  EXPECT_EQ(host.state.position, 359);
  EXPECT_EQ(host.state.lineSize, 1);
  EXPECT_EQ(host.state.pageSize, 10);
  EXPECT_EQ(dial.Center(), (DialPoint{30, 30}));
  EXPECT_EQ(dial.Radius(), 30);
  EXPECT_EQ(dial.GetKnobRadius(), 5);
  EXPECT_EQ(dial.GetZeroAngle(), 0);
  EXPECT_EQ(dial.GetCounterClockwise(), 0);
  EXPECT_FALSE(dial.Tracking());
  EXPECT_TRUE(dial.IsEnabled());
  EXPECT_EQ(host.region, (ui::Rect{0, 0, 60, 60}));
}

TEST(CircularSliderTest, SizeChangesLayTheDialOutAgain) {
  struct Case {
    const char* name;
    ui::Size size;
    DialPoint center;
    int radius, knobRadius;
  };
  // The expected knob radii fit the square side divided by 12 and truncated: 36 gives 3, 60 gives
  // 5 and 240 gives 20. The centre and radius use half the side, truncated: 35 gives 17. The
  // SetKnobRadius(9) call is made before OnSize so that each case shows the layout overriding a
  // knob set earlier.
  const Case cases[] = {
      {"below 36 pixels the knob is 2", {35, 80}, {17, 17}, 17, 2},
      {"36 pixels", {36, 36}, {18, 18}, 18, 3},
      {"large", {240, 300}, {120, 120}, 120, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeControlHost host;
    TGLCircularSliderCtrl dial(host);
    dial.SetKnobRadius(9);
    const int before = host.invalidations;
    host.size = c.size;
    dial.OnSize(c.size);
    EXPECT_EQ(dial.Center(), c.center);
    EXPECT_EQ(dial.Radius(), c.radius);
    EXPECT_EQ(dial.GetKnobRadius(), c.knobRadius);
    const int side = std::min(c.size.width, c.size.height);
    EXPECT_EQ(host.region, (ui::Rect{0, 0, side, side}));
    EXPECT_GT(host.invalidations, before);
  }
}

TEST(CircularSliderTest, SettersKeepTheirValuesAndRepaint) {
  FakeControlHost host;
  TGLCircularSliderCtrl dial(host);
  int before = host.invalidations;
  dial.SetZeroAngle(-45);
  EXPECT_EQ(dial.GetZeroAngle(), -45);
  EXPECT_GT(host.invalidations, before);
  before = host.invalidations;
  // Any non-zero value is stored as 1, so GetCounterClockwise reads back only 0 or 1.
  dial.SetCounterClockwise(5);
  EXPECT_EQ(dial.GetCounterClockwise(), 1);
  EXPECT_GT(host.invalidations, before);
  dial.SetCounterClockwise(0);
  EXPECT_EQ(dial.GetCounterClockwise(), 0);
  dial.SetKnobRadius(6);
  EXPECT_EQ(dial.GetKnobRadius(), 6);
  before = host.invalidations;
  // Enable writes the host state's enabled flag as well as the dial's own flag, and it repaints.
  dial.Enable(false);
  EXPECT_FALSE(dial.IsEnabled());
  EXPECT_FALSE(host.state.enabled);
  EXPECT_GT(host.invalidations, before);
  dial.Enable(true);
  EXPECT_TRUE(host.state.enabled);
}

// A person's mouse actions on a 100-pixel dial, centre (50, 50).
struct MouseStep {
  ui::MouseAction action;
  ui::Point point;
};

// Each point is 40 pixels from the centre of the default 100-pixel dial; kCentre is the centre
// itself.
constexpr ui::Point kRight{90, 50};
constexpr ui::Point kUp{50, 10};
constexpr ui::Point kLeft{10, 50};
constexpr ui::Point kDown{50, 90};
constexpr ui::Point kCentre{50, 50};

TEST(CircularSliderTest, MouseTrackingNotifiesTheOwner) {
  using enum ui::MouseAction;
  struct Case {
    const char* name;
    int startPosition;
    std::vector<MouseStep> steps;
    std::vector<ScrollNote> expected;
    int endPosition;
  };
  // On the -180..180 dial, kRight reads 0, kUp 90, {70, 30} reads 45 and kDown reads -90. kLeft
  // reads -180, the start of the range, rather than 180. A press that lands on the current
  // position records no change, so its release sends nothing. A second press while tracking is
  // handled but does not move the dial.
  const Case cases[] = {
      {"a press that moves, then release",
       45,
       {{Down, kRight}, {Up, kRight}},
       {{ScrollCode::ThumbTrack, 0}, {ScrollCode::ThumbPosition, 0}},
       0},
      {"release without any change sends nothing", 0, {{Down, kRight}, {Move, kRight}, {Up, kRight}}, {}, 0},
      {"drag up and release",
       0,
       {{Down, kRight}, {Move, {70, 30}}, {Move, kUp}, {Up, kUp}},
       {{ScrollCode::ThumbTrack, 45}, {ScrollCode::ThumbTrack, 90}, {ScrollCode::ThumbPosition, 90}},
       90},
      {"release somewhere else",
       0,
       {{Down, kRight}, {Up, kDown}},
       {{ScrollCode::ThumbTrack, -90}, {ScrollCode::ThumbPosition, -90}},
       -90},
      {"dragged away and back still ends with thumb position",
       0,
       {{Down, kRight}, {Move, kUp}, {Move, kRight}, {Up, kRight}},
       {{ScrollCode::ThumbTrack, 90}, {ScrollCode::ThumbTrack, 0}, {ScrollCode::ThumbPosition, 0}},
       0},
      {"a second press while tracking is ignored",
       0,
       {{Down, kUp}, {Down, kLeft}, {Up, kUp}},
       {{ScrollCode::ThumbTrack, 90}, {ScrollCode::ThumbPosition, 90}},
       90},
      {"the centre reads as straight down",
       0,
       {{Down, kCentre}, {Up, kCentre}},
       {{ScrollCode::ThumbTrack, -90}, {ScrollCode::ThumbPosition, -90}},
       -90},
      {"left is the start of the range",
       0,
       {{Down, kLeft}, {Up, kLeft}},
       {{ScrollCode::ThumbTrack, -180}, {ScrollCode::ThumbPosition, -180}},
       -180},
      {"moves and releases without a press are not the dial's", 10, {{Move, kUp}, {Up, kUp}}, {}, 10},
      {"a double click is a press",
       0,
       {{DoubleClick, kUp}, {Up, kUp}},
       {{ScrollCode::ThumbTrack, 90}, {ScrollCode::ThumbPosition, 90}},
       90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeControlHost host;
    TGLCircularSliderCtrl dial(host);
    MakeMathAngleDial(host, dial, c.startPosition);
    for (const MouseStep& step : c.steps) {
      // Tracking is read before the event, because the event itself may start or end tracking.
      const bool pressed = dial.Tracking();
      const bool handled = dial.OnMouse(ui::MouseEvent{step.action, step.point});
      // Outside tracking only a press is the dial's; the rest is the trackbar's.
      EXPECT_EQ(handled, pressed || step.action == Down || step.action == DoubleClick);
    }
    // Whatever the steps were, each sequence must end out of tracking, with the moved flag cleared
    // and capture released.
    EXPECT_EQ(host.notes, c.expected);
    EXPECT_EQ(host.state.position, c.endPosition);
    EXPECT_FALSE(dial.Tracking());
    EXPECT_FALSE(dial.MovedWhileTracking());
    EXPECT_FALSE(host.captured);
  }
}

TEST(CircularSliderTest, PressCapturesAndFocusesUntilRelease) {
  // On the default clockwise dial with its zero at the top, kRight reads 90. The position starts
  // at 359, so the press counts as a move. The point {50, 150}, below the disc, reads 180 on this
  // dial.
  FakeControlHost host;
  TGLCircularSliderCtrl dial(host);
  dial.OnMouse({ui::MouseAction::Down, kRight});
  EXPECT_TRUE(dial.Tracking());
  EXPECT_TRUE(dial.MovedWhileTracking());
  EXPECT_TRUE(host.captured);
  EXPECT_TRUE(host.focused);
  // Captured input may come from outside the disc.
  dial.OnMouse({ui::MouseAction::Move, {50, 150}});
  EXPECT_EQ(host.state.position, 180);
  dial.OnMouse({ui::MouseAction::Up, {50, 150}});
  EXPECT_FALSE(host.captured);
  EXPECT_EQ(host.notes.back(), (ScrollNote{ScrollCode::ThumbPosition, 180}));
}

TEST(CircularSliderTest, PositionFromPointReportsChanges) {
  // PositionFromPoint returns true and invalidates only when the position changes. With the
  // position at 90, a point to the right reads 90 and leaves everything as it was; the bottom
  // point reads 180.
  FakeControlHost host;
  TGLCircularSliderCtrl dial(host);
  host.state.position = 90;
  const int before = host.invalidations;
  EXPECT_FALSE(dial.PositionFromPoint({100, 50}));
  EXPECT_EQ(host.invalidations, before);
  EXPECT_TRUE(dial.PositionFromPoint({50, 100}));
  EXPECT_EQ(host.state.position, 180);
  EXPECT_GT(host.invalidations, before);
}

TEST(CircularSliderTest, DegenerateRangeKeepsItsOnlyPosition) {
  // With a range of 7..7 no point can change the position, so no notes are posted. The knob is
  // then drawn at the zero angle: on radius 50 with knob 8 it sits 39 pixels above the centre, at
  // y = 11.
  FakeControlHost host;
  TGLCircularSliderCtrl dial(host);
  host.state.rangeMin = 7;
  host.state.rangeMax = 7;
  host.state.position = 7;
  dial.OnMouse({ui::MouseAction::Down, kUp});
  dial.OnMouse({ui::MouseAction::Move, kLeft});
  dial.OnMouse({ui::MouseAction::Up, kDown});
  EXPECT_EQ(host.state.position, 7);
  EXPECT_TRUE(host.notes.empty());
  ui::DrawList picture;
  dial.Paint(picture);
  EXPECT_EQ(dial.KnobCenter(), (DialPoint{50, 11}));  // at the zero angle, the top
}

// Ops are compared in order: clip to the disc, then the outer disc with a 2-pixel pen, then the
// ring inset by one pixel with a 1-pixel pen in the given colour, then the knob filled with the
// brush, then the clip reset. Only the ring colour and the knob box vary between cases.
ui::DrawList ExpectedPicture(ui::Rgb ring, ui::Rect knob) {
  ui::DrawList list;
  list.ClipEllipse({0, 0, 100, 100});
  list.SetPen({ui::PenStyle::Solid, 2, {203, 203, 203}});
  list.SetBrush({false, {240, 240, 240}});
  list.Ellipse({0, 0, 100, 100});
  list.SetPen({ui::PenStyle::Solid, 1, ring});
  list.Ellipse({1, 1, 99, 99});
  list.SetBrush({false, {203, 203, 203}});
  list.Ellipse(knob);
  list.ClipReset();
  return list;
}

TEST(CircularSliderTest, PaintDrawsDiscRingAndKnob) {
  struct Case {
    const char* name;
    int position;
    bool enabled;
    DialPoint knobCenter;
    ui::DrawList expected;
  };
  // Radius 50 and knob 8: the knob runs 39 pixels from the centre; its box
  // runs from centre - 7 to centre + 9.
  const Case cases[] = {
      {"0 points right", 0, true, {89, 50}, ExpectedPicture({64, 64, 64}, {82, 43, 98, 59})},
      {"90 points up", 90, true, {50, 11}, ExpectedPicture({64, 64, 64}, {43, 4, 59, 20})},
      {"-90 points down, disabled", -90, false, {50, 89}, ExpectedPicture({192, 192, 192}, {43, 82, 59, 98})},
      {"180 points left", 180, true, {11, 50}, ExpectedPicture({64, 64, 64}, {4, 43, 20, 59})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeControlHost host;
    TGLCircularSliderCtrl dial(host);
    MakeMathAngleDial(host, dial, c.position);
    dial.Enable(c.enabled);
    ui::DrawList picture({100, 100});
    dial.Paint(picture);
    EXPECT_EQ(picture.Ops(), c.expected.Ops());
    EXPECT_EQ(dial.KnobCenter(), c.knobCenter);
  }
}

TEST(CircularSliderTest, DisablingFromTheWindowChangesTheRing) {
  FakeControlHost host;
  TGLCircularSliderCtrl dial(host);
  // OnEnable is the window telling the control about a change of enabled state. The test requires
  // the enabled ring colour to be absent from every pen and the disabled colour to appear.
  dial.OnEnable(false);
  ui::DrawList picture;
  dial.Paint(picture);
  bool sawDisabledRing = false;
  for (const ui::DrawOp& op : picture.Ops()) {
    if (const auto* pen = std::get_if<ui::draw::SetPen>(&op)) {
      EXPECT_NE(pen->pen.colour, (ui::Rgb{64, 64, 64}));
      sawDisabledRing = sawDisabledRing || pen->pen.colour == ui::Rgb{192, 192, 192};
    }
  }
  EXPECT_TRUE(sawDisabledRing);
}

}  // namespace
}  // namespace qm

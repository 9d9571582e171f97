/*
 * Checks that the bitmap view and the bitmap button turn the control state into drawing
 * operations, and that the button leaves mouse clicks to its window. Each table case builds a
 * FakeControlHost of the case's size and writes the bitmap ids, aspect and, for the button, the
 * pressed and enabled flags into its state. It then paints into a fresh DrawList and compares the
 * recorded Ops with a list built by the Bitmap or Button helper. The view fits the bitmap to the
 * client area. The button draws an edge over the whole client and puts the fitted bitmap inside
 * it.
 */
#include "controls/TGLBitmapView.h"

#include <gtest/gtest.h>

#include "controls/FakeControlHost.h"

namespace qm {
namespace {

using testing::FakeControlHost;

// aspect is height over width; 0 means fill the client. On 40 x 30, aspect 0.5 keeps the width and
// gives 40 x 20, while 1.5 keeps the height and gives 30 / 1.5 = 20 x 30. Either way the picture
// is anchored at the top-left.
struct PictureCase {
  const char* name;
  ui::Size size;
  int bitmapId;
  double aspect;
  ui::DrawList expected;
};

// The expected list for any case that draws: a single bitmap op. A case that draws nothing expects
// an empty DrawList instead.
ui::DrawList Bitmap(int id, ui::Rect dest) {
  ui::DrawList list;
  list.Bitmap(id, dest);
  return list;
}

TEST(BitmapViewTest, DrawsTheFittedBitmap) {
  const PictureCase cases[] = {
      {"fills with aspect 0", {40, 30}, 150, 0.0, Bitmap(150, {0, 0, 40, 30})},
      {"flat picture keeps the width", {40, 30}, 151, 0.5, Bitmap(151, {0, 0, 40, 20})},
      {"tall picture keeps the height", {40, 30}, 162, 1.5, Bitmap(162, {0, 0, 20, 30})},
      {"no bitmap draws nothing", {40, 30}, -1, 0.0, {}},
      {"bitmap 0 is a bitmap", {10, 10}, 0, 0.0, Bitmap(0, {0, 0, 10, 10})},
      {"an empty control draws nothing", {0, 30}, 150, 0.0, {}},
  };
  for (const PictureCase& c : cases) {
    // SCOPED_TRACE puts the case name into every failure message, so one failing row is told apart
    // from the others.
    SCOPED_TRACE(c.name);
    FakeControlHost host(c.size);
    host.state.bitmapId = c.bitmapId;
    host.state.aspect = c.aspect;
    TGLBitmapView view(host);
    ui::DrawList picture;
    view.Paint(picture);
    EXPECT_EQ(picture.Ops(), c.expected.Ops());
  }
}

// Draws the edge first, because the comparison is order-sensitive. An id of 0 here means no bitmap
// op, which lets the no-room case expect the frame alone; the button's own id 0 is not exercised.
ui::DrawList Button(ui::EdgeStyle edge, ui::Size size, int id, ui::Rect dest) {
  ui::DrawList list;
  list.Edge({0, 0, size.width, size.height}, edge);
  if (id != 0) list.Bitmap(id, dest);
  return list;
}

TEST(BitmapButtonTest, DrawsFrameAndBitmap) {
  struct Case {
    const char* name;
    ui::Size size;
    int bitmapId, disabledBitmapId;
    double aspect;
    bool pressed, enabled;
    ui::DrawList expected;
  };
  using ui::EdgeStyle;
  // The frame takes 2 pixels on each side: 40 x 30 gives dest {2, 2, 38, 28}. The fit is made on
  // the whole client before the inset: aspect 0.5 fits 40 x 30 to 40 x 20, and taking 2 off each
  // side gives {2, 2, 38, 18}. The disabled bitmap is used only while disabled and only if its id
  // is neither -1 nor 0. A width of 4 leaves no room inside the frame. A bitmap id of -1
  // suppresses the frame as well.
  const Case cases[] = {
      {"raised with the picture inside the frame",
       {40, 30},
       200,
       -1,
       0.0,
       false,
       true,
       Button(EdgeStyle::Raised, {40, 30}, 200, {2, 2, 38, 28})},
      {"sunken while pressed",
       {40, 30},
       200,
       -1,
       0.0,
       true,
       true,
       Button(EdgeStyle::Sunken, {40, 30}, 200, {2, 2, 38, 28})},
      {"fitted picture less the frame",
       {40, 30},
       200,
       -1,
       0.5,
       false,
       true,
       Button(EdgeStyle::Raised, {40, 30}, 200, {2, 2, 38, 18})},
      {"disabled shows the disabled bitmap",
       {40, 30},
       200,
       201,
       0.0,
       false,
       false,
       Button(EdgeStyle::Raised, {40, 30}, 201, {2, 2, 38, 28})},
      {"disabled without a disabled bitmap keeps its bitmap",
       {40, 30},
       200,
       -1,
       0.0,
       false,
       false,
       Button(EdgeStyle::Raised, {40, 30}, 200, {2, 2, 38, 28})},
      {"disabled bitmap 0 is not used",
       {40, 30},
       200,
       0,
       0.0,
       false,
       false,
       Button(EdgeStyle::Raised, {40, 30}, 200, {2, 2, 38, 28})},
      {"enabled ignores the disabled bitmap",
       {40, 30},
       200,
       201,
       0.0,
       false,
       true,
       Button(EdgeStyle::Raised, {40, 30}, 200, {2, 2, 38, 28})},
      {"no room inside the frame: frame only",
       {4, 30},
       200,
       -1,
       0.0,
       false,
       true,
       Button(EdgeStyle::Raised, {4, 30}, 0, {})},
      {"no bitmap draws nothing", {40, 30}, -1, 201, 0.0, false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeControlHost host(c.size);
    host.state.bitmapId = c.bitmapId;
    host.state.disabledBitmapId = c.disabledBitmapId;
    host.state.aspect = c.aspect;
    host.state.pressed = c.pressed;
    host.state.enabled = c.enabled;
    TGLBitmapButton button(host);
    ui::DrawList picture;
    button.Paint(picture);
    EXPECT_EQ(picture.Ops(), c.expected.Ops());
  }
}

TEST(BitmapButtonTest, MouseIsThePushButtonsAndRepaints) {
  FakeControlHost host;
  host.state.bitmapId = 200;
  TGLBitmapButton button(host);
  for (ui::MouseAction action : {ui::MouseAction::Down, ui::MouseAction::Move, ui::MouseAction::Up}) {
    const int before = host.invalidations;
    // OnMouse must return false for press, move and release, so the window's own push-button
    // handling still runs. Each action must still invalidate, so the pressed or released look is
    // repainted.
    EXPECT_FALSE(button.OnMouse({action, {5, 5}}));
    EXPECT_GT(host.invalidations, before);
  }
  EXPECT_EQ(host.commands, 0);  // the click is the window's to post
}

}  // namespace
}  // namespace qm

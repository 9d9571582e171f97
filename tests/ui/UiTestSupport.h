// Shared pieces of the toolkit tests: a sample dialog, a handler that
// records what it was told, and a custom control made for the tests.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/CustomControl.h"
#include "ui/DialogTemplate.h"
#include "ui/Headless.h"
#include "ui/Window.h"

namespace qm::ui::testing {

// Control ids of the sample dialog.
enum SampleId : int {
  // The ids are grouped by tens. The Window and Headless tests refer to these controls by these
  // names.
  kWidthLabel = 1000,
  kWidthEdit = 1001,
  kWidthSpin = 1002,
  kNameEdit = 1003,
  kModeFree = 1010,
  kModeSnap = 1011,
  kModeFixed = 1012,
  kSideA = 1020,
  kSideB = 1021,
  kPreview = 1030,
  kCombo = 1040,
  kExtendedList = 1050,
  kDragList = 1051,
  kMultipleList = 1052,
  kSlider = 1060,
  kDial = 1070,
  kPlainDial = 1071,
  kNotesEdit = 1080,
};

constexpr const char* kTestDialClass = "TestDial";

// The control order matters, because the JSON test finds the dial at index 15 and the tab order
// follows this list. The width edit starts at "20" with a 16-byte limit, and its spin steps it as
// buddy.
inline DialogTemplate SampleDialog() {
  DialogTemplate d;
  d.id = 900;
  d.title = "Quillmorph3: 見本";
  d.size = Size{320, 240};
  d.controls.push_back(StaticText(kWidthLabel, "幅:", RectAt(8, 8, 40, 14)));
  d.controls.push_back(EditBox(kWidthEdit, RectAt(50, 6, 60, 18), "20", 16));
  ControlTemplate spin = Spin(kWidthSpin, RectAt(110, 6, 12, 18), kWidthEdit);
  // A spin held for less than 2 seconds steps by 1, and from 2 seconds on it steps by 5.
  spin.acceleration = {SpinAcceleration{0, 1}, SpinAcceleration{2, 5}};
  d.controls.push_back(spin);
  d.controls.push_back(EditBox(kNameEdit, RectAt(130, 6, 80, 18)));
  // kModeFree starts its group checked. The mode group is the three mode radios.
  d.controls.push_back(RadioButton(kModeFree, "自由ドラッグ", RectAt(8, 30, 90, 14), true, true));
  d.controls.push_back(RadioButton(kModeSnap, "スナップ単位:", RectAt(8, 46, 90, 14)));
  d.controls.push_back(RadioButton(kModeFixed, "固定半径:", RectAt(8, 62, 90, 14)));
  // kSideA starts a second group and kSideB starts checked, so clicks in one group leave the other
  // alone.
  d.controls.push_back(RadioButton(kSideA, "A", RectAt(110, 30, 40, 14), true));
  d.controls.push_back(RadioButton(kSideB, "B", RectAt(110, 46, 40, 14), false, true));
  d.controls.push_back(CheckBox(kPreview, "プレビュー", RectAt(8, 80, 90, 14)));
  d.controls.push_back(ComboBox(kCombo, RectAt(8, 98, 120, 60), {"しない", "編集中のものだけ", "すべて"}, 0));
  ControlTemplate extended = ListBox(kExtendedList, RectAt(140, 98, 80, 60), ListSelection::Extended);
  extended.items = {"a", "b", "c", "d", "e", "f"};
  d.controls.push_back(extended);
  ControlTemplate drag = ListBox(kDragList, RectAt(230, 98, 80, 60), ListSelection::Single, true);
  drag.items = {"a", "b", "c", "d"};
  d.controls.push_back(drag);
  ControlTemplate multiple = ListBox(kMultipleList, RectAt(230, 160, 80, 40), ListSelection::Multiple);
  multiple.items = {"a", "b", "c", "d"};
  d.controls.push_back(multiple);
  // Being 101 pixels wide for 0..100 gives one position per pixel, which the drag tests rely on.
  d.controls.push_back(Trackbar(kSlider, RectAt(8, 164, 101, 20), 0, 100));
  ControlTemplate dial = CircularSlider(kDial, RectAt(140, 164, 40, 40));
  dial.className = kTestDialClass;
  d.controls.push_back(dial);
  ControlTemplate plainDial = CircularSlider(kPlainDial, RectAt(190, 164, 30, 30));
  // This class is not registered, so this control keeps the plain trackbar behaviour and gets no
  // picture.
  plainDial.className = "NotRegistered";
  d.controls.push_back(plainDial);
  ControlTemplate notes = EditBox(kNotesEdit, RectAt(8, 186, 120, 20));
  notes.style |= kMultiline;
  d.controls.push_back(notes);
  d.controls.push_back(PushButton(kIdOk, "OK", RectAt(230, 210, 40, 20), kDefaultButton));
  d.controls.push_back(PushButton(kIdCancel, "キャンセル", RectAt(274, 210, 40, 20), kCancelButton));
  return d;
}

// What a handler saw: the message and the text of its control at that moment.
struct Seen {
  // text is the control's text when the message arrived, which lets a test see what an edit held
  // at its commit.
  Message message;
  std::string text;
};

class RecordingHandler : public WindowHandler {
 public:
  // Text is looked up only for a nonzero id the window has, so messages without a control, or with
  // ids the dialog lacks, record an empty text. The result is react's, or false when react is
  // empty.
  bool OnMessage(Window& window, const Message& message) override {
    std::string text;
    if (message.controlId != 0 && window.Has(message.controlId)) text = window.Text(message.controlId);
    seen.push_back(Seen{message, text});
    return react ? react(window, message) : false;
  }

  std::vector<MessageKind> Kinds() const {
    std::vector<MessageKind> kinds;
    for (const Seen& s : seen) kinds.push_back(s.message.kind);
    return kinds;
  }

  std::vector<Seen> seen;
  // Tests install react to act from inside the handler. Returning true keeps the window from its
  // default handling; the Enter tests show a true KeyDown stops the button click.
  std::function<bool(Window&, const Message&)> react;
};

// A dial-like custom control for routing tests: a press sets the position
// to the x coordinate and reports thumb track, a release thumb position.
class TestDial : public CustomControl {
 public:
  explicit TestDial(CustomControlHost& host) : host_(host) {}

  // Drawing follows host_.ClientSize(), so a resized dial paints at its new size. The line runs
  // from the centre to (position, 0), using the position directly as an x on the top edge.
  void Paint(DrawList& out) override {
    const Size s = host_.ClientSize();
    out.SetPen(Pen{PenStyle::Solid, 2, Rgb{203, 203, 203}});
    out.SetBrush(Brush{false, Rgb{240, 240, 240}});
    out.ClipEllipse(Rect{0, 0, s.width, s.height});
    out.Ellipse(Rect{0, 0, s.width, s.height});
    out.Line(Point{s.width / 2, s.height / 2}, Point{host_.State().position, 0});
    out.ClipReset();
  }
  // Every point is recorded, including ones outside the control while it has the capture. Each
  // case returns true.
  bool OnMouse(const MouseEvent& event) override {
    points.push_back(event.point);
    switch (event.action) {
      // Move posts ThumbTrack before TakeFocus, so a commit caused by the focus change arrives
      // before the posted scroll.
      case MouseAction::Down:
        host_.SetCapture(true);
        Move(event.point);
        host_.TakeFocus();
        return true;
      case MouseAction::Move:
        if (host_.HasCapture()) Move(event.point);
        return true;
      case MouseAction::Up:
        // A release without the capture, such as one after a press that missed the region, reports
        // nothing.
        if (!host_.HasCapture()) return true;
        host_.SetCapture(false);
        host_.NotifyScroll(ScrollCode::ThumbPosition);
        return true;
      case MouseAction::DoubleClick:
        return true;
    }
    return true;
  }
  // The elliptical region makes presses in the square's corners miss the control.
  void OnSize(Size clientSize) override {
    sizes.push_back(clientSize);
    host_.SetEllipseRegion(Rect{0, 0, clientSize.width, clientSize.height});
  }
  // These show up under "custom" in the window's JSON.
  std::vector<CustomProperty> Properties() const override { return {{"zeroAngle", 90}, {"knobRadius", 2.5}}; }

  std::vector<Point> points;
  std::vector<Size> sizes;

 private:
  void Move(Point p) {
    // The x coordinate is clamped into the range before the ThumbTrack is posted, and Invalidate
    // asks for a repaint after each move.
    host_.State().position = std::clamp(p.x, host_.State().rangeMin, host_.State().rangeMax);
    host_.NotifyScroll(ScrollCode::ThumbTrack);
    host_.Invalidate();
  }

  // The host is held by reference, so it must outlive the dial.
  CustomControlHost& host_;
};

// A registry with the test dial; `made` receives each dial created.
inline CustomControlRegistry TestRegistry(std::vector<TestDial*>* made = nullptr) {
  CustomControlRegistry registry;
  registry.Register(kTestDialClass, [made](CustomControlHost& host) {
    auto dial = std::make_unique<TestDial>(host);
    if (made != nullptr) made->push_back(dial.get());
    return dial;
  });
  return registry;
}

// A sample window with a recording handler and the headless backend.
struct SampleSession {
  // The members are built in the order they are declared. dials, handler and registry therefore
  // exist before window takes their addresses, and person, which binds to window, comes last.
  explicit SampleSession(DialogTemplate dialog = SampleDialog())
      : registry(TestRegistry(&dials)), window(dialog, &handler, &registry), person(window) {}

  std::vector<TestDial*> dials;
  RecordingHandler handler;
  CustomControlRegistry registry;
  Window window;
  HeadlessBackend person;
};

}  // namespace qm::ui::testing

/*
 * Drives one Window without a screen. Each person-like action builds an InputEvent, queues it and
 * pumps, and Pump passes the queued events to Window::Dispatch one at a time. The window's message
 * observer is pointed at messages_, so every message the window delivers is recorded in order,
 * whether or not its handler took it. After each event the custom controls the window flagged
 * invalid are painted through Window::Paint, and their draw lists and paint counts are kept by
 * control id.
 */
#include "ui/Headless.h"

#include <utility>

namespace qm::ui {

HeadlessBackend::HeadlessBackend(Window& window) : window_(window) {
  // The observer captures this, so the destructor must unhook it; the window sees every Deliver
  // call, handled or not, and the observer records each one.
  window_.SetMessageObserver([this](const Message& m) { messages_.push_back(m); });
  // The window's constructor flags every custom control it created as invalid, so this first pass
  // paints each of them once.
  RepaintInvalid();
}

HeadlessBackend::~HeadlessBackend() { window_.SetMessageObserver(nullptr); }

void HeadlessBackend::Queue(InputEvent event) { queue_.push_back(std::move(event)); }

// Together with the index loop below, this guard makes a nested call (a handler clicking through
// the backend) only queue its event, and the running loop then dispatches it in order.
void HeadlessBackend::Pump() {
  // A handler that acts through the backend while a message is delivered
  // only queues; the outer pump picks the event up.
  if (pumping_) return;
  pumping_ = true;
  // The loop goes by index and re-reads size() each time, because Dispatch may append to queue_;
  // for the same reason the event is copied out before dispatching, since a push_back can
  // reallocate.
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    const InputEvent event = queue_[i];
    window_.Dispatch(event);
    // Repainting after each event, not once per pump, gives one paint per control per event that
    // invalidated it; PaintCount counts on that.
    RepaintInvalid();
  }
  queue_.clear();
  pumping_ = false;
}

void HeadlessBackend::RepaintInvalid() {
  // TakeInvalid clears the flags, so a control is painted again only after something invalidates
  // it anew.
  for (int id : window_.TakeInvalid()) {
    pictures_[id] = window_.Paint(id);
    ++paintCounts_[id];
  }
}

namespace {
InputEvent Make(InputKind kind, int controlId) {
  InputEvent e;
  e.kind = kind;
  e.controlId = controlId;
  return e;
}
}  // namespace

void HeadlessBackend::Focus(int controlId) {
  Queue(Make(InputKind::Focus, controlId));
  Pump();
}

// Focus 0 hands the focus to the host's window; if an edit had it, the window delivers EditCommit
// for it.
void HeadlessBackend::Leave() { Focus(0); }

void HeadlessBackend::Type(int controlId, std::string text) {
  InputEvent e = Make(InputKind::TypeText, controlId);
  e.text = std::move(text);
  Queue(std::move(e));
  Pump();
}

// Two pumps in turn: EditChange (only if the text really changed) comes first, then EditCommit
// when the focus leaves.
void HeadlessBackend::TypeAndLeave(int controlId, std::string text) {
  Type(controlId, std::move(text));
  Leave();
}

void HeadlessBackend::Click(int controlId) {
  Queue(Make(InputKind::Click, controlId));
  Pump();
}

void HeadlessBackend::SetCheck(int controlId, bool checked) {
  InputEvent e = Make(InputKind::SetCheck, controlId);
  e.value = checked ? 1 : 0;
  Queue(std::move(e));
  Pump();
}

void HeadlessBackend::ClickSpin(int controlId, bool up, double heldSeconds) {
  InputEvent e = Make(InputKind::SpinClick, controlId);
  e.value = up ? 1 : -1;
  e.heldSeconds = heldSeconds;
  Queue(std::move(e));
  Pump();
}

void HeadlessBackend::Choose(int controlId, int index, Modifiers modifiers) {
  InputEvent e = Make(InputKind::SelectItem, controlId);
  e.value = index;
  e.modifiers = modifiers;
  Queue(std::move(e));
  Pump();
}

void HeadlessBackend::DoubleClick(int controlId, int index) {
  InputEvent e = Make(InputKind::DoubleClickItem, controlId);
  e.value = index;
  Queue(std::move(e));
  Pump();
}

void HeadlessBackend::DragItem(int controlId, int from, int to) {
  InputEvent e = Make(InputKind::DragItem, controlId);
  e.value = from;
  e.value2 = to;
  Queue(std::move(e));
  Pump();
}

void HeadlessBackend::Press(Key key, Modifiers modifiers) {
  // Control id 0, because the window applies the key to whichever control has the focus.
  InputEvent e = Make(InputKind::KeyDown, 0);
  e.key = key;
  e.modifiers = modifiers;
  Queue(std::move(e));
  Pump();
}

namespace {
InputEvent MouseInput(int controlId, MouseAction action, Point point, Modifiers modifiers) {
  InputEvent e = Make(InputKind::Mouse, controlId);
  e.mouse = MouseEvent{action, point, modifiers};
  // The modifiers go into both the event and its MouseEvent; Window::ApplyMouse uses the
  // MouseEvent's, and so does the JSON of the event.
  e.modifiers = modifiers;
  return e;
}
}  // namespace

void HeadlessBackend::MouseDown(int controlId, Point point, Modifiers modifiers) {
  Queue(MouseInput(controlId, MouseAction::Down, point, modifiers));
  Pump();
}

void HeadlessBackend::MouseMove(int controlId, Point point, Modifiers modifiers) {
  Queue(MouseInput(controlId, MouseAction::Move, point, modifiers));
  Pump();
}

void HeadlessBackend::MouseUp(int controlId, Point point, Modifiers modifiers) {
  Queue(MouseInput(controlId, MouseAction::Up, point, modifiers));
  Pump();
}

// All events are queued before the single pump. A one-point list gives Down and Up at that point,
// and two points give no Move.
void HeadlessBackend::Drag(int controlId, const std::vector<Point>& points, Modifiers modifiers) {
  if (points.empty()) return;
  Queue(MouseInput(controlId, MouseAction::Down, points.front(), modifiers));
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    Queue(MouseInput(controlId, MouseAction::Move, points[i], modifiers));
  }
  Queue(MouseInput(controlId, MouseAction::Up, points.back(), modifiers));
  Pump();
}

void HeadlessBackend::Resize(Size size) {
  InputEvent e = Make(InputKind::Resize, 0);
  e.size = size;
  Queue(std::move(e));
  Pump();
}

// The pointer refers to the map entry, which a later repaint of the control overwrites in place.
const DrawList* HeadlessBackend::Picture(int controlId) const {
  auto it = pictures_.find(controlId);
  return it == pictures_.end() ? nullptr : &it->second;
}

int HeadlessBackend::PaintCount(int controlId) const {
  auto it = paintCounts_.find(controlId);
  return it == paintCounts_.end() ? 0 : it->second;
}

}  // namespace qm::ui

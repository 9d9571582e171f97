// The headless backend: no screen, no platform. Tests and scripts act as a
// person through it; it queues normalised input events for one window, pumps
// them, records the messages the window delivered to its owner and keeps the
// last picture of every custom control it repainted.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/DrawList.h"
#include "ui/Events.h"
#include "ui/Window.h"

namespace qm::ui {

class HeadlessBackend {
 public:
  // Paints the window's custom controls once, as showing a window does.
  // The window must outlive the backend.
  explicit HeadlessBackend(Window& window);
  ~HeadlessBackend();
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  Window& GetWindow() { return window_; }

  // Queues an event; nothing happens until Pump.
  void Queue(InputEvent event);
  // Dispatches the queued events in order, repainting the invalidated custom
  // controls after each. Events queued while pumping are handled too.
  void Pump();

  // A person's actions: each queues its events and pumps.
  void Focus(int controlId);
  void Leave();  // the focus goes back to the host's window: the edit being edited commits
  void Type(int controlId, std::string text);  // replaces the edit's text (focusing it)
  void TypeAndLeave(int controlId, std::string text);
  void Click(int controlId);
  void SetCheck(int controlId, bool checked);
  void ClickSpin(int controlId, bool up, double heldSeconds = 0);
  void Choose(int controlId, int index, Modifiers modifiers = kNoModifier);
  void DoubleClick(int controlId, int index);
  void DragItem(int controlId, int from, int to);
  void Press(Key key, Modifiers modifiers = kNoModifier);
  void MouseDown(int controlId, Point point, Modifiers modifiers = kNoModifier);
  void MouseMove(int controlId, Point point, Modifiers modifiers = kNoModifier);
  void MouseUp(int controlId, Point point, Modifiers modifiers = kNoModifier);
  // Down at the first point, moves through the middle ones, up at the last.
  void Drag(int controlId, const std::vector<Point>& points, Modifiers modifiers = kNoModifier);
  void Resize(Size size);

  // Messages delivered to the window's owner since the last clear, in order.
  const std::vector<Message>& Messages() const { return messages_; }
  void ClearMessages() { messages_.clear(); }

  // The last picture of a custom control (nullptr before its first paint).
  const DrawList* Picture(int controlId) const;
  // How many times a control has been painted.
  int PaintCount(int controlId) const;

 private:
  void RepaintInvalid();

  Window& window_;
  std::vector<InputEvent> queue_;
  std::vector<Message> messages_;
  std::map<int, DrawList> pictures_;
  std::map<int, int> paintCounts_;
  bool pumping_ = false;
};

}  // namespace qm::ui

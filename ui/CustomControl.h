// The extension point for control kinds implemented outside the toolkit (the
// circular angle dial, the bitmap button and view). A template names the
// class in ControlTemplate::className; a window creates the registered
// CustomControl for such a control and routes painting, mouse, keys and size
// changes to it. The control keeps its trackbar/button state in the window's
// ControlState (range, position, enabled, bitmap ids), reached through its
// CustomControlHost, and talks to its parent through the host.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/DialogTemplate.h"
#include "ui/DrawList.h"
#include "ui/Events.h"
#include "ui/Types.h"

namespace qm::ui {

using ControlState = ControlTemplate;

// What a window offers one of its custom controls. Valid as long as the
// window lives; a control never outlives its window.
class CustomControlHost {
 public:
  virtual ~CustomControlHost() = default;

  virtual int ControlId() const = 0;
  // The control's live state; changes are seen by the window and its owner.
  virtual ControlState& State() = 0;
  virtual const ControlState& State() const = 0;
  // Client size in pixels (the control's rectangle size).
  virtual Size ClientSize() const = 0;

  // Posts a Scroll message with `code` and the control's current position to
  // the window's owner. Posted messages are delivered in order once the
  // current input event has been handled.
  virtual void NotifyScroll(ScrollCode code) = 0;
  // Posts a Command message for this control (a click).
  virtual void NotifyCommand() = 0;
  // Asks for a repaint; the backend calls Paint after the current event.
  virtual void Invalidate() = 0;

  // While captured, mouse input of the window goes to this control even
  // outside its rectangle or region.
  virtual void SetCapture(bool captured) = 0;
  virtual bool HasCapture() const = 0;
  virtual void TakeFocus() = 0;
  virtual bool HasFocus() const = 0;

  // The control's hit region: mouse input outside this ellipse (client
  // coordinates) is not delivered unless captured. std::nullopt for the
  // whole rectangle.
  virtual void SetEllipseRegion(std::optional<Rect> ellipse) = 0;
};

// A named number shown in the JSON of a window ("zeroAngle": 90).
struct CustomProperty {
  std::string name;
  double value = 0;
};

class CustomControl {
 public:
  virtual ~CustomControl() = default;

  // Draws the whole control into `out`, whose surface is the client size.
  virtual void Paint(DrawList& out) = 0;
  // Mouse input in client coordinates. Returns false to let the window apply
  // the kind's default handling (a button press, a trackbar jump).
  virtual bool OnMouse(const MouseEvent& event) {
    (void)event;
    return false;
  }
  // Key input while focused; false leaves it to the kind's default handling
  // (trackbar: arrows step lineSize, page keys pageSize).
  virtual bool OnKey(const KeyEvent& event) {
    (void)event;
    return false;
  }
  // Called after creation and whenever the control's rectangle changes size.
  virtual void OnSize(Size clientSize) { (void)clientSize; }
  // Called when the window enables or disables the control.
  virtual void OnEnable(bool enabled) { (void)enabled; }
  // Extra state for the JSON of a window.
  virtual std::vector<CustomProperty> Properties() const { return {}; }
};

using CustomControlFactory = std::function<std::unique_ptr<CustomControl>(CustomControlHost& host)>;

// Factories by class name. Registration replaces an earlier factory of the
// same name.
class CustomControlRegistry {
 public:
  void Register(std::string className, CustomControlFactory factory);
  const CustomControlFactory* Find(std::string_view className) const;

 private:
  std::map<std::string, CustomControlFactory, std::less<>> factories_;
};

}  // namespace qm::ui

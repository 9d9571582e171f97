// A live dialog or panel view created from a template. The window keeps the
// state of every control and tells its owner what the person did through
// Messages. Operations called by the owner (SetText, SetPosition ...) change
// state silently, so that loading controls from a record causes no echo; only
// input (Dispatch) and focus changes produce messages. A focus change away
// from an edit always delivers EditCommit for it, whether the person or the
// owner moved the focus.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/CustomControl.h"
#include "ui/DialogTemplate.h"
#include "ui/DrawList.h"
#include "ui/Events.h"
#include "ui/Types.h"

namespace qm::ui {

class Window;

// The owner of a window: a view or dialog controller.
class WindowHandler {
 public:
  virtual ~WindowHandler() = default;
  // Returns true when the message was handled. For KeyDown a true answer
  // stops the window's own handling (Enter -> default button, Escape ->
  // cancel, Tab -> next control, arrows for the focused control).
  virtual bool OnMessage(Window& window, const Message& message) = 0;
};

class Window {
 public:
  // Creates the controls of `dialog` with their initial state; custom
  // controls are made from `registry` (a class name without a factory gets
  // the kind's own behaviour). `handler` may be null and set later.
  explicit Window(const DialogTemplate& dialog, WindowHandler* handler = nullptr,
                  const CustomControlRegistry* registry = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void SetHandler(WindowHandler* handler) { handler_ = handler; }
  // Sees every message delivered to the owner, after the owner.
  void SetMessageObserver(std::function<void(const Message&)> observer) { observer_ = std::move(observer); }

  int TemplateId() const { return templateId_; }
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  Size ClientSize() const { return size_; }

  // All controls in template order.
  const std::vector<ControlState>& Controls() const { return controls_; }
  bool Has(int controlId) const { return Index(controlId).has_value(); }
  // The control's state; a missing id is a programming error (asserted) and
  // answers a shared empty state in release builds.
  const ControlState& Control(int controlId) const;

  // --- Text -----------------------------------------------------------------
  const std::string& Text(int controlId) const;
  // Replaces the text; an edit keeps at most textLimit bytes, cut before an
  // incomplete UTF-8 character.
  void SetText(int controlId, std::string_view text);
  // The text read as a plain decimal number ("-12.5"), whatever the process
  // locale; std::nullopt when it is not a number.
  std::optional<double> Number(int controlId) const;
  // Shows `value` with `decimals` digits after the point (trailing zeros
  // removed), whatever the process locale.
  void SetNumber(int controlId, double value, int decimals);

  // --- State ----------------------------------------------------------------
  bool Checked(int controlId) const;
  // Checking a radio button unchecks the others of its group.
  void SetChecked(int controlId, bool checked);
  // The checked radio of the group `anyMemberId` belongs to, 0 for none.
  int CheckedRadio(int anyMemberId) const;
  bool Enabled(int controlId) const;
  void Enable(int controlId, bool enabled);
  bool Visible(int controlId) const;
  void Show(int controlId, bool visible);
  Rect ControlRect(int controlId) const;
  void SetControlRect(int controlId, const Rect& rect);
  void SetBitmap(int controlId, int bitmapId, double aspect = 0);

  // --- Trackbar, circular slider, spin -------------------------------------
  // min > max is swapped; the position is clamped into the new range.
  void SetRange(int controlId, int rangeMin, int rangeMax);
  int Position(int controlId) const;
  // Clamped into the range; repaints a custom control.
  void SetPosition(int controlId, int position);

  // --- Lists and combos ----------------------------------------------------
  const std::vector<std::string>& Items(int controlId) const;
  int AddItem(int controlId, std::string text);  // returns its index
  // Out-of-range indices are ignored. Selection indices follow the items.
  void InsertItem(int controlId, int index, std::string text);
  void RemoveItem(int controlId, int index);
  void ClearItems(int controlId);
  void SetItems(int controlId, std::vector<std::string> items);
  // Selects only `index` (-1 clears the selection); a combo shows its text.
  void SetSelection(int controlId, int index);
  // Adds or removes one item in a multiple or extended list.
  void SetItemSelected(int controlId, int index, bool selected);
  const std::vector<int>& Selected(int controlId) const;  // ascending
  int SelectedIndex(int controlId) const;                 // first selected, -1 none

  // --- Focus ----------------------------------------------------------------
  int Focus() const { return focus_; }  // 0: no control has the focus
  // Moves the focus (0 gives it back to the host's window). An edit losing
  // the focus delivers EditCommit. Disabled or hidden controls do not take it.
  void SetFocus(int controlId);

  // --- Window -------------------------------------------------------------
  // Sets the client size and delivers Resize.
  void Resize(Size size);
  // Where the window's top-left corner stands on the screen, in pixels (y
  // down), once its owner has placed it: dialogs are, panel views stand
  // where their panel does.
  std::optional<Point> ScreenPosition() const { return screenPosition_; }
  void MoveTo(Point topLeft) { screenPosition_ = topLeft; }
  // Ends a modal dialog with `result` (kIdOk, kIdCancel ...); input is ignored afterwards.
  void EndDialog(int result);
  bool Ended() const { return ended_; }
  int Result() const { return result_; }

  // --- Input ----------------------------------------------------------------
  // Applies one normalised input event, delivers the resulting messages and
  // then any messages posted by custom controls.
  void Dispatch(const InputEvent& event);

  // --- Custom controls ------------------------------------------------------
  CustomControl* Custom(int controlId) const;
  // Marks a custom control for repainting.
  void Invalidate(int controlId);
  // The custom controls waiting to be painted, in template order; clears the marks.
  std::vector<int> TakeInvalid();
  // The picture of a custom control now (an empty list for other controls).
  DrawList Paint(int controlId) const;
  std::vector<CustomProperty> CustomProperties(int controlId) const;

 private:
  class Host;
  struct Slot;

  std::optional<std::size_t> Index(int controlId) const;
  ControlState* Mutable(int controlId);
  bool AcceptsInput(const ControlState& control) const;
  std::vector<std::size_t> RadioGroup(std::size_t index) const;
  bool Deliver(const Message& message);
  void FlushPosted();
  void ClickControl(ControlState& control);
  void ApplySpin(ControlState& spin, int direction, double heldSeconds);
  void ApplySelect(ControlState& list, int index, Modifiers modifiers);
  void ApplyKey(const KeyEvent& key);
  void ApplyMouse(int controlId, const MouseEvent& mouse);
  void TrackbarStep(ControlState& bar, int newPosition, ScrollCode code);
  void MoveFocusByTab(bool backwards);

  int templateId_ = 0;
  std::string title_;
  Size size_;
  std::optional<Point> screenPosition_;
  std::vector<ControlState> controls_;
  std::vector<std::unique_ptr<Slot>> slots_;  // parallel to controls_
  WindowHandler* handler_ = nullptr;
  std::function<void(const Message&)> observer_;
  std::vector<Message> posted_;
  int focus_ = 0;
  int capture_ = 0;
  bool ended_ = false;
  int result_ = 0;
};

// The longest prefix of UTF-8 `text` of at most `limitBytes` bytes that ends
// on a character boundary.
std::string_view Utf8Prefix(std::string_view text, std::size_t limitBytes);

}  // namespace qm::ui

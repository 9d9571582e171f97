/*
 * Holds the live state of one dialog made from a template: a copy of its controls, one Slot per
 * control, the focus, the mouse capture and the end result. The public setters change state and
 * mark custom controls for repaint, but send no messages. Input from a backend enters through
 * Dispatch, which applies it the way a person would and reports through Deliver, first to the
 * handler and then to the observer. Custom controls reach back through a Host per slot; their
 * notifications are posted and flushed at the end of each Dispatch, after the messages the input
 * itself produced. Controls are found by a linear search on id. Their order is the tab order and
 * also decides which radio buttons form a group.
 */
#include "ui/Window.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

namespace qm::ui {

// Per-control extras, parallel to controls_ by index. The host and custom object exist only for
// controls whose class has a factory. invalid asks the backend to repaint, and anchor is -1 until
// an extended list gets a plain or Ctrl selection.
struct Window::Slot {
  std::unique_ptr<Host> host;
  std::unique_ptr<CustomControl> custom;
  std::optional<Rect> region;  // client coordinates
  bool invalid = false;
  int anchor = -1;  // extended list: the item a Shift+click range starts from
};

class Window::Host final : public CustomControlHost {
 public:
  // The host keeps an index, not a reference to the state, and reads controls_ afresh on every
  // call.
  Host(Window& window, std::size_t index) : window_(window), index_(index) {}

  int ControlId() const override { return window_.controls_[index_].id; }
  ControlState& State() override { return window_.controls_[index_]; }
  const ControlState& State() const override { return window_.controls_[index_]; }
  Size ClientSize() const override {
    const Rect& r = window_.controls_[index_].rect;
    return Size{r.Width(), r.Height()};
  }
  // Posted, not delivered, so a custom control can notify from inside Paint or a mouse handler;
  // FlushPosted sends the message once the Dispatch is done. The position is read when posting.
  void NotifyScroll(ScrollCode code) override {
    Message m;
    m.kind = MessageKind::Scroll;
    m.controlId = ControlId();
    m.scroll = code;
    m.value = State().position;
    window_.posted_.push_back(m);
  }
  void NotifyCommand() override {
    Message m;
    m.kind = MessageKind::Command;
    m.controlId = ControlId();
    window_.posted_.push_back(m);
  }
  // This sets the flag directly; TakeInvalid reports it only while the slot has a custom object.
  void Invalidate() override { window_.slots_[index_]->invalid = true; }
  // Releasing drops the capture only if this control holds it, so a stale release cannot take
  // another control's capture.
  void SetCapture(bool captured) override {
    if (captured) {
      window_.capture_ = ControlId();
    } else if (window_.capture_ == ControlId()) {
      window_.capture_ = 0;
    }
  }
  bool HasCapture() const override { return window_.capture_ == ControlId(); }
  // This goes through SetFocus, so a disabled, hidden or non-focusable control is refused, and an
  // edit losing the focus commits.
  void TakeFocus() override { window_.SetFocus(ControlId()); }
  bool HasFocus() const override { return window_.focus_ == ControlId(); }
  void SetEllipseRegion(std::optional<Rect> ellipse) override { window_.slots_[index_]->region = ellipse; }

 private:
  Window& window_;
  std::size_t index_;
};

namespace {

const ControlState& EmptyState() {
  static const ControlState empty;
  return empty;
}

const std::vector<std::string>& EmptyItems() {
  static const std::vector<std::string> empty;
  return empty;
}

const std::vector<int>& EmptySelection() {
  static const std::vector<int> empty;
  return empty;
}

bool IsButtonLike(ControlKind kind) {
  return kind == ControlKind::PushButton || kind == ControlKind::CheckBox || kind == ControlKind::RadioButton ||
         kind == ControlKind::BitmapButton;
}

bool IsTrackbarLike(ControlKind kind) { return kind == ControlKind::Trackbar || kind == ControlKind::CircularSlider; }

bool IsList(ControlKind kind) { return kind == ControlKind::ListBox || kind == ControlKind::ComboBox; }

// Controls that can hold the keyboard focus.
bool Focusable(ControlKind kind) {
  // Statics, group boxes, bitmap views and spin controls never take the keyboard focus, whether by
  // a click, by Tab or by a Focus event.
  return kind != ControlKind::Static && kind != ControlKind::GroupBox && kind != ControlKind::BitmapView &&
         kind != ControlKind::UpDown;
}

// Adds in long long and then clamps, so a step past INT_MAX or INT_MIN cannot overflow; for
// example INT_MAX + 5 clamped to 0..INT_MAX gives INT_MAX.
int ClampToInt(long long value, int low, int high) { return static_cast<int>(std::clamp<long long>(value, low, high)); }

// Tests the pixel's centre (+0.5) against the ellipse inscribed in e. For e = (0,0)-(10,10), pixel
// (0,0) gives dx = dy = -0.9 and a sum of 1.62, so it is outside, while pixel (5,5) gives 0.1 each
// and is inside. An empty or inverted rectangle contains nothing.
bool InsideEllipse(const Rect& e, Point p) {
  const double rx = e.Width() / 2.0;
  const double ry = e.Height() / 2.0;
  if (rx <= 0 || ry <= 0) return false;
  const double dx = (p.x + 0.5 - (e.left + rx)) / rx;
  const double dy = (p.y + 0.5 - (e.top + ry)) / ry;
  return dx * dx + dy * dy <= 1.0;
}

// The linear trackbar's position under x (client pixels).
int TrackbarPositionAt(const ControlState& bar, Point p) {
  // Vertical bars use y and the height, despite the x in the name above.
  const bool vertical = (bar.style & kVertical) != 0;
  const int extent = vertical ? bar.rect.Height() : bar.rect.Width();
  const int along = vertical ? p.y : p.x;
  if (extent <= 1) return bar.rangeMin;
  // The first pixel maps to rangeMin and the last pixel (extent - 1) to rangeMax; points outside
  // are clamped. Adding 0.5 before truncating rounds to the nearest step, so on a 101-pixel bar
  // over 0..10, x 55 gives 5.5 + 0.5, which is 6.
  const double fraction = std::clamp(static_cast<double>(along) / (extent - 1), 0.0, 1.0);
  const double span = static_cast<double>(bar.rangeMax) - bar.rangeMin;
  return ClampToInt(bar.rangeMin + static_cast<long long>(fraction * span + 0.5), bar.rangeMin, bar.rangeMax);
}

}  // namespace

std::string_view Utf8Prefix(std::string_view text, std::size_t limitBytes) {
  // The limit counts bytes; a text that fits is returned whole.
  if (text.size() <= limitBytes) return text;
  // A continuation byte just past the cut means the cut splits a character:
  // step back to that character's first byte.
  std::size_t end = limitBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  // For example "aé" with a limit of 2 bytes: byte 2 is the continuation byte of é, so the cut
  // moves back to 1 and gives "a".
  return text.substr(0, end);
}

Window::Window(const DialogTemplate& dialog, WindowHandler* handler, const CustomControlRegistry* registry)
    : templateId_(dialog.id), title_(dialog.title), size_(dialog.size), controls_(dialog.controls), handler_(handler) {
  slots_.reserve(controls_.size());
  // Every control gets a slot first, so slots_[i] exists for any index a Host or Paint uses, even
  // while factories run.
  for (std::size_t i = 0; i < controls_.size(); ++i) slots_.push_back(std::make_unique<Slot>());
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const ControlState& c = controls_[i];
    if (c.className.empty() || registry == nullptr) continue;
    const CustomControlFactory* factory = registry->Find(c.className);
    // A control is left plain when the class is not registered or its factory is empty. A factory
    // that returns null leaves the host in place without a custom object.
    if (factory == nullptr || !*factory) continue;
    Slot& slot = *slots_[i];
    slot.host = std::make_unique<Host>(*this, i);
    slot.custom = (*factory)(*slot.host);
    if (slot.custom) {
      // The first OnSize happens before any paint, and the invalid flag makes the backend's first
      // repaint include this control.
      slot.custom->OnSize(Size{controls_[i].rect.Width(), controls_[i].rect.Height()});
      slot.invalid = true;
    }
  }
  // Nobody listens while the window is being made.
  posted_.clear();
}

Window::~Window() {
  // Custom controls go first: they may still refer to their hosts.
  for (auto& slot : slots_) slot->custom.reset();
}

std::optional<std::size_t> Window::Index(int controlId) const {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i].id == controlId) return i;
  }
  return std::nullopt;
}

ControlState* Window::Mutable(int controlId) {
  auto i = Index(controlId);
  // Only debug builds assert; elsewhere a missing id gives nullptr, and every caller returns early
  // on that.
  assert(i && "Window: no control with this id");
  return i ? &controls_[*i] : nullptr;
}

const ControlState& Window::Control(int controlId) const {
  auto i = Index(controlId);
  assert(i && "Window: no control with this id");
  // A missing id reads as a default-constructed state in builds without asserts.
  return i ? controls_[*i] : EmptyState();
}

// Once EndDialog has run, no control accepts input, however it is flagged.
bool Window::AcceptsInput(const ControlState& control) const { return !ended_ && control.enabled && control.visible; }

// --- Text --------------------------------------------------------------------

const std::string& Window::Text(int controlId) const { return Control(controlId).text; }

void Window::SetText(int controlId, std::string_view text) {
  ControlState* c = Mutable(controlId);
  if (c == nullptr) return;
  // Only edits with a positive textLimit are cut, at a UTF-8 boundary. No EditChange is sent from
  // here; Dispatch sends it for typed text.
  if (c->kind == ControlKind::Edit && c->textLimit > 0) text = Utf8Prefix(text, static_cast<std::size_t>(c->textLimit));
  c->text = std::string(text);
  Invalidate(controlId);
}

std::optional<double> Window::Number(int controlId) const {
  std::string_view text = Text(controlId);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // from_chars takes a minus sign but not a plus, so one leading '+' is removed by hand.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  // Fixed format only, so "1e3" is rejected. The whole trimmed text must parse, so " 2.5 " gives
  // 2.5 but "2.5x" gives nullopt.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void Window::SetNumber(int controlId, double value, int decimals) {
  // More than 17 decimals would not add precision to a double.
  decimals = std::clamp(decimals, 0, 17);
  // Large enough for fixed notation of the largest double (about 309 integer digits) plus 17
  // decimals and a sign.
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return;
  std::string text(buffer, end);
  // Zeros are stripped only when there is a point, so "100" with 0 decimals keeps its zeros. For
  // example 3.0 with 2 decimals gives "3.00" and then "3", and 2.5 with 3 gives "2.5".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A small negative value rounds to "-0": -0.0001 with 2 decimals gives "-0.00", then "-0." and
  // then "-0".
  if (text == "-0") text = "0";
  SetText(controlId, text);
}

// --- State -------------------------------------------------------------------

bool Window::Checked(int controlId) const { return Control(controlId).checked; }

// The group runs back from index while the current control is not a kGroupStart and the one before
// it is a radio, and forward over radios up to the next kGroupStart. For radios at 3, 4 and 5 with
// kGroupStart on 3, index 5 gives {3, 4, 5}.
std::vector<std::size_t> Window::RadioGroup(std::size_t index) const {
  auto isRadio = [&](std::size_t i) { return controls_[i].kind == ControlKind::RadioButton; };
  std::size_t first = index;
  while (first > 0 && (controls_[first].style & kGroupStart) == 0 && isRadio(first - 1)) --first;
  std::vector<std::size_t> group{first};
  for (std::size_t i = first + 1; i < controls_.size() && isRadio(i) && (controls_[i].style & kGroupStart) == 0; ++i) {
    group.push_back(i);
  }
  return group;
}

void Window::SetChecked(int controlId, bool checked) {
  auto i = Index(controlId);
  assert(i && "Window: no control with this id");
  if (!i) return;
  ControlState& c = controls_[*i];
  // Checking a radio unchecks its whole group, itself included, and then checks it, so at most one
  // stays checked. Unchecking a radio touches only that button.
  if (c.kind == ControlKind::RadioButton && checked) {
    for (std::size_t mate : RadioGroup(*i)) {
      controls_[mate].checked = false;
      Invalidate(controls_[mate].id);
    }
  }
  c.checked = checked;
  Invalidate(controlId);
}

int Window::CheckedRadio(int anyMemberId) const {
  auto i = Index(anyMemberId);
  assert(i && "Window: no control with this id");
  // 0 means that the control is not a radio button or that no member of its group is checked.
  if (!i || controls_[*i].kind != ControlKind::RadioButton) return 0;
  for (std::size_t mate : RadioGroup(*i)) {
    if (controls_[mate].checked) return controls_[mate].id;
  }
  return 0;
}

bool Window::Enabled(int controlId) const { return Control(controlId).enabled; }

void Window::Enable(int controlId, bool enabled) {
  ControlState* c = Mutable(controlId);
  // If nothing changes, OnEnable is not called and nothing is invalidated.
  if (c == nullptr || c->enabled == enabled) return;
  c->enabled = enabled;
  if (!enabled) c->pressed = false;
  if (CustomControl* custom = Custom(controlId)) custom->OnEnable(enabled);
  Invalidate(controlId);
  // Dropping the focus may deliver EditCommit for this edit while it is already disabled.
  if (!enabled && focus_ == controlId) SetFocus(0);
  if (!enabled && capture_ == controlId) capture_ = 0;
}

bool Window::Visible(int controlId) const { return Control(controlId).visible; }

void Window::Show(int controlId, bool visible) {
  ControlState* c = Mutable(controlId);
  if (c == nullptr || c->visible == visible) return;
  c->visible = visible;
  Invalidate(controlId);
  if (!visible && focus_ == controlId) SetFocus(0);
  if (!visible && capture_ == controlId) capture_ = 0;
}

Rect Window::ControlRect(int controlId) const { return Control(controlId).rect; }

void Window::SetControlRect(int controlId, const Rect& rect) {
  ControlState* c = Mutable(controlId);
  if (c == nullptr) return;
  // OnSize is called only when the size changes; a pure move just repaints.
  const bool resized = c->rect.Width() != rect.Width() || c->rect.Height() != rect.Height();
  c->rect = rect;
  if (CustomControl* custom = Custom(controlId); custom != nullptr && resized) {
    custom->OnSize(Size{rect.Width(), rect.Height()});
  }
  Invalidate(controlId);
}

void Window::SetBitmap(int controlId, int bitmapId, double aspect) {
  ControlState* c = Mutable(controlId);
  if (c == nullptr) return;
  c->bitmapId = bitmapId;
  c->aspect = aspect;
  Invalidate(controlId);
}

// --- Ranges ------------------------------------------------------------------

void Window::SetRange(int controlId, int rangeMin, int rangeMax) {
  ControlState* c = Mutable(controlId);
  if (c == nullptr) return;
  // Reversed bounds are swapped, so SetRange(id, 10, 0) gives 0..10, and the position is clamped
  // into the new range.
  if (rangeMin > rangeMax) std::swap(rangeMin, rangeMax);
  c->rangeMin = rangeMin;
  c->rangeMax = rangeMax;
  c->position = std::clamp(c->position, rangeMin, rangeMax);
  Invalidate(controlId);
}

int Window::Position(int controlId) const { return Control(controlId).position; }

void Window::SetPosition(int controlId, int position) {
  ControlState* c = Mutable(controlId);
  if (c == nullptr) return;
  // The position is clamped and sends no Scroll message; only input does that.
  c->position = std::clamp(position, c->rangeMin, c->rangeMax);
  Invalidate(controlId);
}

// --- Lists -------------------------------------------------------------------

const std::vector<std::string>& Window::Items(int controlId) const {
  auto i = Index(controlId);
  assert(i && "Window: no control with this id");
  return i ? controls_[*i].items : EmptyItems();
}

int Window::AddItem(int controlId, std::string text) {
  ControlState* c = Mutable(controlId);
  // Returns the new item's index, or -1 when the control does not exist.
  if (c == nullptr) return -1;
  c->items.push_back(std::move(text));
  return static_cast<int>(c->items.size()) - 1;
}

void Window::InsertItem(int controlId, int index, std::string text) {
  ControlState* c = Mutable(controlId);
  if (c == nullptr || index < 0 || index > static_cast<int>(c->items.size())) return;
  c->items.insert(c->items.begin() + index, std::move(text));
  // Selected indices at or after the insertion point move up by one: {2, 5} with an insert at 3
  // gives {2, 6}.
  for (int& s : c->selected) {
    if (s >= index) ++s;
  }
}

void Window::RemoveItem(int controlId, int index) {
  ControlState* c = Mutable(controlId);
  if (c == nullptr || index < 0 || index >= static_cast<int>(c->items.size())) return;
  c->items.erase(c->items.begin() + index);
  // Removing a selected item deselects it, and indices above it move down. A combo's text is
  // cleared only if the removed item was its selection.
  const bool wasSelected = std::erase(c->selected, index) > 0;
  for (int& s : c->selected) {
    if (s > index) --s;
  }
  if (wasSelected && c->kind == ControlKind::ComboBox) c->text.clear();
}

void Window::ClearItems(int controlId) { SetItems(controlId, {}); }

void Window::SetItems(int controlId, std::vector<std::string> items) {
  ControlState* c = Mutable(controlId);
  if (c == nullptr) return;
  c->items = std::move(items);
  c->selected.clear();
  if (c->kind == ControlKind::ComboBox) c->text.clear();
  // The Shift anchor is reset, since the old index may name a different item or none.
  if (auto i = Index(controlId)) slots_[*i]->anchor = -1;
}

void Window::SetSelection(int controlId, int index) {
  ControlState* c = Mutable(controlId);
  // -1 clears the selection; any other index outside the items is ignored. A combo's text always
  // mirrors its selected item.
  if (c == nullptr || index < -1 || index >= static_cast<int>(c->items.size())) return;
  if (index == -1) {
    c->selected.clear();
    if (c->kind == ControlKind::ComboBox) c->text.clear();
    return;
  }
  c->selected = {index};
  if (c->kind == ControlKind::ComboBox) c->text = c->items[static_cast<std::size_t>(index)];
}

void Window::SetItemSelected(int controlId, int index, bool selected) {
  ControlState* c = Mutable(controlId);
  if (c == nullptr || index < 0 || index >= static_cast<int>(c->items.size())) return;
  // Combos and single-selection lists keep at most one index and go through SetSelection;
  // deselecting an item that is not selected does nothing.
  const bool single = c->kind == ControlKind::ComboBox || c->selectionMode == ListSelection::Single;
  if (single) {
    if (selected) {
      SetSelection(controlId, index);
    } else if (!c->selected.empty() && c->selected.front() == index) {
      SetSelection(controlId, -1);
    }
    return;
  }
  // lower_bound keeps selected in ascending order for multi-selection lists; the binary searches
  // in ApplySelect depend on that order.
  auto it = std::lower_bound(c->selected.begin(), c->selected.end(), index);
  const bool present = it != c->selected.end() && *it == index;
  if (selected && !present) c->selected.insert(it, index);
  if (!selected && present) c->selected.erase(it);
}

const std::vector<int>& Window::Selected(int controlId) const {
  auto i = Index(controlId);
  assert(i && "Window: no control with this id");
  return i ? controls_[*i].selected : EmptySelection();
}

int Window::SelectedIndex(int controlId) const {
  const std::vector<int>& s = Selected(controlId);
  // For multi-selection lists this is the lowest selected index.
  return s.empty() ? -1 : s.front();
}

// --- Focus and window ---------------------------------------------------------

void Window::SetFocus(int controlId) {
  // Refocusing the current control does not commit it. Id 0 is always accepted, while another id
  // must exist, accept input and be focusable.
  if (controlId == focus_) return;
  if (controlId != 0) {
    auto i = Index(controlId);
    if (!i || !AcceptsInput(controls_[*i]) || !Focusable(controls_[*i].kind)) return;
  }
  const int old = focus_;
  // The focus moves before EditCommit goes out, so the handler already sees the new focus. The
  // commit is delivered directly, not posted.
  focus_ = controlId;
  if (old != 0) {
    if (auto i = Index(old); i && controls_[*i].kind == ControlKind::Edit) {
      Message m;
      m.kind = MessageKind::EditCommit;
      m.controlId = old;
      Deliver(m);
    }
  }
}

void Window::Resize(Size size) {
  size_ = size;
  Message m;
  m.kind = MessageKind::Resize;
  m.size = size;
  Deliver(m);
}

// The focus is kept, but Dispatch ignores everything from now on.
void Window::EndDialog(int result) {
  ended_ = true;
  result_ = result;
  capture_ = 0;
}

// --- Custom controls -------------------------------------------------------------

CustomControl* Window::Custom(int controlId) const {
  auto i = Index(controlId);
  return i ? slots_[*i]->custom.get() : nullptr;
}

void Window::Invalidate(int controlId) {
  // Only controls with a custom object are flagged, since they are the only ones the backend
  // paints.
  if (auto i = Index(controlId); i && slots_[*i]->custom) slots_[*i]->invalid = true;
}

std::vector<int> Window::TakeInvalid() {
  std::vector<int> ids;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (slots_[i]->invalid) {
      slots_[i]->invalid = false;
      // Flags come back in control order. A flag on a slot without a custom object is cleared but
      // not reported.
      if (slots_[i]->custom) ids.push_back(controls_[i].id);
    }
  }
  return ids;
}

DrawList Window::Paint(int controlId) const {
  auto i = Index(controlId);
  // An unknown id gives a default DrawList; a control without a custom object gives an empty list
  // of its own size.
  if (!i) return DrawList{};
  const Rect& r = controls_[*i].rect;
  DrawList list(Size{r.Width(), r.Height()});
  if (slots_[*i]->custom) slots_[*i]->custom->Paint(list);
  return list;
}

std::vector<CustomProperty> Window::CustomProperties(int controlId) const {
  CustomControl* custom = Custom(controlId);
  return custom ? custom->Properties() : std::vector<CustomProperty>{};
}

// --- Input -----------------------------------------------------------------------

bool Window::Deliver(const Message& message) {
  // The handler runs first, and the observer still sees the message when the handler took it; the
  // return value is the handler's answer.
  const bool handled = handler_ != nullptr && handler_->OnMessage(*this, message);
  if (observer_) observer_(message);
  return handled;
}

void Window::FlushPosted() {
  // Handlers may post again (a repaint asking for a notification); keep going
  // until the queue is empty.
  for (std::size_t i = 0; i < posted_.size(); ++i) {
    const Message m = posted_[i];
    Deliver(m);
  }
  posted_.clear();
}

void Window::ClickControl(ControlState& control) {
  const int id = control.id;
  // Focus comes first, so a field being left commits before the Command is sent.
  SetFocus(id);
  // The commit of the field that lost the focus may have changed this control.
  ControlState* c = Mutable(id);
  if (c == nullptr || !AcceptsInput(*c)) return;
  if (c->kind == ControlKind::CheckBox) {
    c->checked = !c->checked;
  } else if (c->kind == ControlKind::RadioButton) {
    SetChecked(id, true);
  } else if (c->kind != ControlKind::PushButton && c->kind != ControlKind::BitmapButton) {
    return;
  }
  Invalidate(id);
  Message m;
  m.kind = MessageKind::Command;
  m.controlId = id;
  Deliver(m);
}

void Window::ApplySpin(ControlState& spin, int direction, double heldSeconds) {
  int increment = 1;
  double reached = -1;
  // The step with the largest seconds not above heldSeconds wins; on a tie the later entry wins,
  // steps of 0 or less are skipped, and the default is 1. With {0 s: 1, 2 s: 5, 5 s: 20} and 3 s
  // held, the step is 5.
  for (const SpinAcceleration& a : spin.acceleration) {
    if (a.seconds <= heldSeconds && a.seconds >= reached && a.increment > 0) {
      reached = a.seconds;
      increment = a.increment;
    }
  }
  const int delta = direction > 0 ? increment : -increment;
  spin.position = ClampToInt(static_cast<long long>(spin.position) + delta, spin.rangeMin, spin.rangeMax);
  Message m;
  m.kind = MessageKind::SpinDelta;
  m.controlId = spin.id;
  // value is the signed step even when the clamp stopped the position short of it.
  m.value = delta;
  m.value2 = spin.buddyId;
  Deliver(m);
}

void Window::ApplySelect(ControlState& list, int index, Modifiers modifiers) {
  const int id = list.id;
  if (index < 0 || index >= static_cast<int>(list.items.size())) return;
  SetFocus(id);
  ControlState* c = Mutable(id);
  // The commit on the focus change may have shrunk the items, so the index is checked again.
  if (c == nullptr || !AcceptsInput(*c) || index >= static_cast<int>(c->items.size())) return;
  Slot& slot = *slots_[*Index(id)];
  const bool single = c->kind == ControlKind::ComboBox || c->selectionMode == ListSelection::Single;
  if (single) {
    SetSelection(id, index);
  } else if (c->selectionMode == ListSelection::Multiple) {
    const bool present = std::binary_search(c->selected.begin(), c->selected.end(), index);
    SetItemSelected(id, index, !present);
  } else if ((modifiers & kShift) != 0) {
    // Shift selects every item from the anchor to index inclusive and leaves the anchor where it
    // is: anchor 2 and a click on 5 give {2, 3, 4, 5}. With no valid anchor, only index is
    // selected.
    const int from = slot.anchor >= 0 && slot.anchor < static_cast<int>(c->items.size()) ? slot.anchor : index;
    c->selected.clear();
    for (int i = std::min(from, index); i <= std::max(from, index); ++i) c->selected.push_back(i);
  } else if ((modifiers & kCtrl) != 0) {
    const bool present = std::binary_search(c->selected.begin(), c->selected.end(), index);
    SetItemSelected(id, index, !present);
    slot.anchor = index;
  } else {
    c->selected = {index};
    slot.anchor = index;
  }
  Invalidate(id);
  Message m;
  m.kind = MessageKind::SelectionChange;
  m.controlId = id;
  m.value = index;
  m.modifiers = modifiers;
  // SelectionChange is delivered even when the selection ends up unchanged, such as reselecting
  // the same item in a single list.
  Deliver(m);
}

void Window::TrackbarStep(ControlState& bar, int newPosition, ScrollCode code) {
  const int id = bar.id;
  // The message reports the clamped position, not the one asked for.
  bar.position = std::clamp(newPosition, bar.rangeMin, bar.rangeMax);
  Invalidate(id);
  Message m;
  m.kind = MessageKind::Scroll;
  m.controlId = id;
  m.scroll = code;
  m.value = bar.position;
  Deliver(m);
}

void Window::MoveFocusByTab(bool backwards) {
  std::vector<int> stops;
  for (const ControlState& c : controls_) {
    // Stops are taken in control order and must have kTabStop, accept input and be focusable.
    if ((c.style & kTabStop) != 0 && AcceptsInput(c) && Focusable(c.kind)) stops.push_back(c.id);
  }
  if (stops.empty()) return;
  auto it = std::find(stops.begin(), stops.end(), focus_);
  std::size_t next = 0;
  if (it == stops.end()) {
    // When the focus is on no stop, Tab goes to the first stop and Shift+Tab to the last.
    // Otherwise it wraps, so with 3 stops Tab from the third goes to the first.
    next = backwards ? stops.size() - 1 : 0;
  } else {
    const std::size_t at = static_cast<std::size_t>(it - stops.begin());
    next = backwards ? (at + stops.size() - 1) % stops.size() : (at + 1) % stops.size();
  }
  SetFocus(stops[next]);
}

void Window::ApplyKey(const KeyEvent& key) {
  Message m;
  m.kind = MessageKind::KeyDown;
  m.controlId = focus_;
  m.key = key.key;
  m.modifiers = key.modifiers;
  // The handler sees every key first and can take it before the focused custom control or the
  // defaults act.
  if (Deliver(m)) return;

  ControlState* focused = focus_ != 0 ? Mutable(focus_) : nullptr;
  if (focused != nullptr && !AcceptsInput(*focused)) focused = nullptr;
  if (focused != nullptr) {
    if (CustomControl* custom = Custom(focused->id); custom != nullptr && custom->OnKey(key)) return;
  }

  auto findStyled = [&](ControlStyles style, int fallbackId) -> std::optional<int> {
    for (const ControlState& c : controls_) {
      // The first control carrying the style decides: if it cannot take input, nothing happens and
      // the fallback is not tried. With no styled control, the fallback id is used even when no
      // control has that id.
      if ((c.style & style) != 0) return AcceptsInput(c) ? std::optional<int>(c.id) : std::nullopt;
    }
    if (auto i = Index(fallbackId); i && !AcceptsInput(controls_[*i])) return std::nullopt;
    return fallbackId;
  };
  auto command = [&](int id) {
    Message c;
    c.kind = MessageKind::Command;
    c.controlId = id;
    Deliver(c);
  };

  switch (key.key) {
    case Key::Enter: {
      // A multiline edit swallows Enter; a focused push or bitmap button gets the Command itself
      // instead of the default button.
      if (focused != nullptr && focused->kind == ControlKind::Edit && (focused->style & kMultiline) != 0) return;
      if (focused != nullptr &&
          (focused->kind == ControlKind::PushButton || focused->kind == ControlKind::BitmapButton)) {
        command(focused->id);
        return;
      }
      if (auto id = findStyled(kDefaultButton, kIdOk)) command(*id);
      return;
    }
    case Key::Escape:
      if (auto id = findStyled(kCancelButton, kIdCancel)) command(*id);
      return;
    case Key::Tab:
      MoveFocusByTab((key.modifiers & kShift) != 0);
      return;
    default:
      break;
  }
  if (focused == nullptr) return;

  if (key.key == Key::Space && IsButtonLike(focused->kind)) {
    ClickControl(*focused);
    return;
  }
  if (IsTrackbarLike(focused->kind)) {
    // Positions are worked out in long long so adding lineSize or pageSize cannot overflow before
    // the clamp.
    const long long pos = focused->position;
    long long target = pos;
    ScrollCode code = ScrollCode::EndScroll;
    switch (key.key) {
      case Key::Left:
      case Key::Up:
        target = pos - focused->lineSize;
        code = ScrollCode::LineUp;
        break;
      case Key::Right:
      case Key::Down:
        target = pos + focused->lineSize;
        code = ScrollCode::LineDown;
        break;
      case Key::PageUp:
        target = pos - focused->pageSize;
        code = ScrollCode::PageUp;
        break;
      case Key::PageDown:
        target = pos + focused->pageSize;
        code = ScrollCode::PageDown;
        break;
      case Key::Home:
        target = focused->rangeMin;
        code = ScrollCode::Top;
        break;
      case Key::End:
        target = focused->rangeMax;
        code = ScrollCode::Bottom;
        break;
      default:
        return;
    }
    const int id = focused->id;
    TrackbarStep(*focused, ClampToInt(target, focused->rangeMin, focused->rangeMax), code);
    // The key's release ends the scroll.
    if (ControlState* bar = Mutable(id)) TrackbarStep(*bar, bar->position, ScrollCode::EndScroll);
    return;
  }
  if ((key.key == Key::Up || key.key == Key::Down) && focused->kind == ControlKind::Edit) {
    for (ControlState& c : controls_) {
      // Up and Down in an edit act on the first enabled, visible spin whose buddy it is, as a
      // click with no hold; without such a spin the key does nothing.
      if (c.kind == ControlKind::UpDown && c.buddyId == focused->id && AcceptsInput(c)) {
        ApplySpin(c, key.key == Key::Up ? 1 : -1, 0);
        return;
      }
    }
    return;
  }
  if ((key.key == Key::Up || key.key == Key::Down) && IsList(focused->kind) && !focused->items.empty()) {
    const int current = focused->selected.empty() ? -1 : focused->selected.front();
    const int last = static_cast<int>(focused->items.size()) - 1;
    // With no selection, both Up and Down pick item 0, since -2 and 0 clamp to 0.
    const int next = std::clamp(key.key == Key::Up ? current - 1 : current + 1, 0, last);
    ApplySelect(*focused, next, kNoModifier);
  }
}

void Window::ApplyMouse(int controlId, const MouseEvent& mouse) {
  auto at = Index(controlId);
  if (!at) return;
  MouseEvent event = mouse;
  int targetId = controlId;
  // A capture whose control no longer exists is dropped.
  if (capture_ != 0) {
    // Captured input goes to the capturing control, in its coordinates.
    auto captured = Index(capture_);
    if (!captured) {
      capture_ = 0;
    } else if (capture_ != controlId) {
      const Rect& from = controls_[*at].rect;
      const Rect& to = controls_[*captured].rect;
      // The point is moved from the source control's coordinates to the capturing control's: a
      // source left of 100, a target left of 40 and x 5 give x 65.
      event.point = Point{mouse.point.x + from.left - to.left, mouse.point.y + from.top - to.top};
      targetId = capture_;
      at = captured;
    }
  }
  ControlState& c = controls_[*at];
  Slot& slot = *slots_[*at];
  const bool captured = capture_ == targetId;
  if (!AcceptsInput(c)) return;
  // While captured, the pointer may be outside the control (dragging out), so the bounds and
  // ellipse-region tests are skipped.
  if (!captured) {
    const Rect client{0, 0, c.rect.Width(), c.rect.Height()};
    if (!client.Contains(event.point)) return;
    if (slot.region && !InsideEllipse(*slot.region, event.point)) return;
  }
  // A custom control that takes the event stops the built-in button and trackbar handling.
  if (slot.custom && slot.custom->OnMouse(event)) return;

  const Rect client{0, 0, c.rect.Width(), c.rect.Height()};
  if (IsButtonLike(c.kind)) {
    switch (event.action) {
      case MouseAction::Down:
      case MouseAction::DoubleClick:
        c.pressed = true;
        capture_ = targetId;
        Invalidate(targetId);
        break;
      case MouseAction::Move:
        // A captured drag shows the button pressed only while the pointer is over it.
        if (captured) {
          c.pressed = client.Contains(event.point);
          Invalidate(targetId);
        }
        break;
      case MouseAction::Up:
        if (!captured) break;
        capture_ = 0;
        c.pressed = false;
        Invalidate(targetId);
        // The click fires only if the button is released over it; releasing outside cancels.
        if (client.Contains(event.point)) ClickControl(c);
        break;
    }
    return;
  }
  if (IsTrackbarLike(c.kind)) {
    switch (event.action) {
      case MouseAction::Down:
      case MouseAction::DoubleClick:
        SetFocus(targetId);
        if (ControlState* bar = Mutable(targetId); bar != nullptr && AcceptsInput(*bar)) {
          capture_ = targetId;
          TrackbarStep(*bar, TrackbarPositionAt(*bar, event.point), ScrollCode::ThumbTrack);
        }
        break;
      case MouseAction::Move:
        if (captured) TrackbarStep(c, TrackbarPositionAt(c, event.point), ScrollCode::ThumbTrack);
        break;
      case MouseAction::Up:
        if (!captured) break;
        capture_ = 0;
        // On release the thumb goes to the final point with ThumbPosition, then EndScroll follows
        // on the fetched bar.
        TrackbarStep(c, TrackbarPositionAt(c, event.point), ScrollCode::ThumbPosition);
        if (ControlState* bar = Mutable(targetId)) TrackbarStep(*bar, bar->position, ScrollCode::EndScroll);
        break;
    }
    return;
  }
  if (event.action == MouseAction::Down && Focusable(c.kind)) SetFocus(targetId);
}

void Window::Dispatch(const InputEvent& event) {
  // An ended dialog ignores all input, including Focus and Resize.
  if (ended_) return;
  ControlState* target = nullptr;
  if (event.controlId != 0) {
    auto i = Index(event.controlId);
    if (i) target = &controls_[*i];
  }
  const bool usable = target != nullptr && AcceptsInput(*target);

  switch (event.kind) {
    case InputKind::Focus:
      // Focus 0 is always accepted, so the focus can leave even when no control is usable.
      if (event.controlId == 0 || usable) SetFocus(event.controlId);
      break;
    case InputKind::TypeText:
      if (usable && target->kind == ControlKind::Edit && (target->style & kReadOnly) == 0) {
        const int id = target->id;
        SetFocus(id);
        // SetFocus may have delivered a commit for another edit, so this edit is checked again.
        // EditChange is sent only if the text really changed after the length limit, so typing the
        // same text is silent.
        ControlState* edit = Mutable(id);
        if (edit == nullptr || !AcceptsInput(*edit)) break;
        const std::string before = edit->text;
        SetText(id, event.text);
        if (Text(id) != before) {
          Message m;
          m.kind = MessageKind::EditChange;
          m.controlId = id;
          Deliver(m);
        }
      }
      break;
    case InputKind::Click:
      if (usable && IsButtonLike(target->kind)) ClickControl(*target);
      break;
    case InputKind::SetCheck:
      if (usable && (target->kind == ControlKind::CheckBox || target->kind == ControlKind::RadioButton)) {
        const bool wanted = event.value != 0;
        // A person cannot uncheck a radio button by clicking it.
        if (target->checked != wanted && (wanted || target->kind == ControlKind::CheckBox)) ClickControl(*target);
      }
      break;
    case InputKind::SpinClick:
      // A value of 0 gives no direction and is ignored.
      if (usable && target->kind == ControlKind::UpDown && event.value != 0) {
        ApplySpin(*target, event.value, event.heldSeconds);
      }
      break;
    case InputKind::SelectItem:
      if (usable && IsList(target->kind)) ApplySelect(*target, event.value, event.modifiers);
      break;
    case InputKind::DoubleClickItem:
      if (usable && target->kind == ControlKind::ListBox && event.value >= 0 &&
          event.value < static_cast<int>(target->items.size())) {
        const int id = target->id;
        // The item is selected first, so the handler gets SelectionChange before DoubleClick.
        ApplySelect(*target, event.value, kNoModifier);
        Message m;
        m.kind = MessageKind::DoubleClick;
        m.controlId = id;
        m.value = event.value;
        Deliver(m);
      }
      break;
    case InputKind::DragItem: {
      const int count = target != nullptr ? static_cast<int>(target->items.size()) : 0;
      if (usable && target->kind == ControlKind::ListBox && target->dragReorder && event.value >= 0 &&
          event.value < count && event.value2 >= 0 && event.value2 < count) {
        const int id = target->id;
        SetFocus(id);
        ControlState* list = Mutable(id);
        // The move is abandoned if the commit on the focus change changed the item count.
        if (list == nullptr || !AcceptsInput(*list) || static_cast<int>(list->items.size()) != count) break;
        std::string moved = std::move(list->items[static_cast<std::size_t>(event.value)]);
        list->items.erase(list->items.begin() + event.value);
        // value2 is the item's final index: for [a, b, c, d], moving 0 to 2 erases a, giving [b,
        // c, d], then inserts it at 2, giving [b, c, a, d]. The moved item becomes the only
        // selection.
        list->items.insert(list->items.begin() + event.value2, std::move(moved));
        list->selected = {event.value2};
        Invalidate(id);
        Message m;
        m.kind = MessageKind::ListReorder;
        m.controlId = id;
        m.value = event.value;
        m.value2 = event.value2;
        Deliver(m);
      }
      break;
    }
    case InputKind::KeyDown:
      ApplyKey(KeyEvent{event.key, event.modifiers});
      break;
    case InputKind::Mouse:
      ApplyMouse(event.controlId, event.mouse);
      break;
    case InputKind::Resize:
      Resize(event.size);
      break;
  }
  // Notifications posted by custom controls during this event go out last, after the messages the
  // event delivered directly.
  FlushPosted();
}

}  // namespace qm::ui

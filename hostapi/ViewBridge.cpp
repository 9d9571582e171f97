/*
 * Connects a toolkit window to the host's view suite. The three static callbacks cast the host's
 * context pointer back to a ViewBridge and forward to Describe, Act or the window's Ended flag,
 * turning any exception into a host code. Attach acquires the suite, registers the callbacks with
 * this object as context and keeps the suite and basic suite until Detach releases them, so each
 * acquisition is paired with one release. Act runs every action through Check first and only then
 * hands it to the headless backend, which changes the window as a person's input would.
 */
#include "hostapi/ViewBridge.h"

#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "QMCodes.h"
#include "hostapi/HostSuites.h"
#include "ui/Events.h"
#include "ui/Json.h"

namespace qm {

namespace {

// The keys a host may name in a key action; a name whose key is not in this list is refused by
// Check.
constexpr ui::Key kAllKeys[] = {ui::Key::Enter, ui::Key::Escape,   ui::Key::Tab,  ui::Key::Space,  ui::Key::Left,
                                ui::Key::Right, ui::Key::Up,       ui::Key::Down, ui::Key::PageUp, ui::Key::PageDown,
                                ui::Key::Home,  ui::Key::End,      ui::Key::Delete, ui::Key::Backspace, ui::Key::F1};

// Linear search by the toolkit's own key names, so a name matches only when it equals KeyName
// exactly; no match gives nullopt.
std::optional<ui::Key> KeyFromName(std::string_view name) {
  for (const ui::Key key : kAllKeys)
    if (ui::KeyName(key) == name) return key;
  return std::nullopt;
}

// Maps the host's modifier bits one by one; bits other than Shift, Alt and Ctrl are dropped, and a
// value of 0 gives no modifiers.
ui::Modifiers FromHostModifiers(std::int32_t held) {
  ui::Modifiers modifiers = ui::kNoModifier;
  if (held & kModifierShift) modifiers |= ui::kShift;
  if (held & kModifierAlt) modifiers |= ui::kAlt;
  if (held & kModifierCtrl) modifiers |= ui::kCtrl;
  return modifiers;
}

// No exception may reach the host's caller.
template <typename Work>
ASErr Guarded(Work&& work) {
  // Each callback's work runs inside this, so an allocation failure becomes kOutOfMemoryErr and
  // any other exception kCantHappenErr instead of unwinding into the host.
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  } catch (...) {
    return kCantHappenErr;
  }
}

ASErr DescribeCallback(void* context, char* out, size_t size, size_t* needed) {
  if (!context) return kBadParameterErr;
  return Guarded([&] { return static_cast<const ViewBridge*>(context)->Describe(out, size, needed); });
}

ASErr ActCallback(void* context, const TGLViewAction* action) {
  if (!context) return kBadParameterErr;
  return Guarded([&] { return static_cast<ViewBridge*>(context)->Act(action); });
}

// A panel view never ends; a modal dialog ends when its controller calls
// EndDialog (OK, cancel), which is what the host waits for.
ASErr EndedCallback(void* context, AIBoolean* ended) {
  if (!context || !ended) return kBadParameterErr;
  *ended = static_cast<const ViewBridge*>(context)->window().Ended() ? 1 : 0;
  return kNoErr;
}

bool IsOneOf(ui::ControlKind kind, std::initializer_list<ui::ControlKind> kinds) {
  for (const ui::ControlKind k : kinds)
    if (k == kind) return true;
  return false;
}

}  // namespace

// backend_ is built from window_, which works because window_ is declared first in the class and
// so is constructed first.
ViewBridge::ViewBridge(const ui::DialogTemplate& dialog, ui::WindowHandler* handler,
                       const ui::CustomControlRegistry* registry)
    : window_(dialog, handler, registry), backend_(window_) {}

ViewBridge::~ViewBridge() { Detach(); }

const TGLViewCallbacks& ViewBridge::Callbacks() {
  // A function-local static, so every registration hands the host the same table for the life of
  // the process.
  static const TGLViewCallbacks table = {DescribeCallback, ActCallback, EndedCallback};
  return table;
}

ASErr ViewBridge::Attach(AIPanelRef panel) {
  // Detaching first releases any suite held from an earlier attach, so a failure below leaves the
  // bridge detached rather than half attached.
  Detach();
  const SPBasicSuite* basic = CurrentBasicSuite();
  if (!basic || !panel) return kBadParameterErr;
  const void* table = nullptr;
  if (const ASErr err = basic->AcquireSuite(kTGLViewSuite, kTGLViewSuiteVersion, &table); err != kNoErr) return err;
  const auto* suite = static_cast<const TGLViewSuite*>(table);
  // When the host refuses the attach, the suite just acquired is released here, because suite_ is
  // still null and Detach would release nothing.
  if (const ASErr err = suite->Attach(panel, &Callbacks(), this); err != kNoErr) {
    basic->ReleaseSuite(kTGLViewSuite, kTGLViewSuiteVersion);
    return err;
  }
  // The members are set only after success; a non-null suite_ is what marks the bridge as
  // attached.
  panel_ = panel;
  suite_ = suite;
  basic_ = basic;
  return kNoErr;
}

void ViewBridge::Detach() {
  // Not attached or already detached: nothing is released, so repeated calls and the destructor's
  // call do nothing.
  if (!suite_) return;
  // The panel may be gone already (destroying it detaches): the code does
  // not matter.
  suite_->Detach(panel_);
  basic_->ReleaseSuite(kTGLViewSuite, kTGLViewSuiteVersion);
  panel_ = nullptr;
  suite_ = nullptr;
  basic_ = nullptr;
}

ASErr ViewBridge::Describe(char* out, std::size_t size, std::size_t* needed) const {
  if (!needed) return kBadParameterErr;
  // The JSON is built anew on every call. For 10 bytes of JSON *needed is 11, and a size of 10 is
  // refused.
  const std::string json = ui::ToJson(window_);
  *needed = json.size() + 1;
  if (!out || size < *needed) return kBufferTooShortErr;
  std::memcpy(out, json.c_str(), *needed);
  return kNoErr;
}

// Every refusal is decided before the backend sees the action, so that a
// refused action leaves the window exactly as it was.
ASErr ViewBridge::Check(const TGLViewAction& action) const {
  using ui::ControlKind;
  // Leave names no control, so it passes before the control lookup; a key action is judged only by
  // its key name.
  if (action.kind == kTGLViewLeave) return kNoErr;
  if (action.kind == kTGLViewKey) return action.text && KeyFromName(action.text) ? kNoErr : kBadParameterErr;
  // Kinds outside kTGLViewType..kTGLViewKey are refused here, before controlId is looked up.
  if (action.kind < kTGLViewType || action.kind > kTGLViewKey) return kBadParameterErr;
  if (!window_.Has(action.controlId)) return kTGLViewUnknownControlErr;
  const ui::ControlState& control = window_.Control(action.controlId);
  if (!control.enabled || !control.visible) return kTGLViewDisabledControlErr;
  switch (action.kind) {
    case kTGLViewType:
      if (control.kind != ControlKind::Edit || !action.text) return kBadParameterErr;
      // A read-only field takes no typing, as a disabled one takes no input.
      return control.style & ui::kReadOnly ? kTGLViewDisabledControlErr : kNoErr;
    case kTGLViewSpin:
      // Only the sign of the non-zero value matters: Act steps up for a positive value and down
      // for a negative one.
      return control.kind == ControlKind::UpDown && action.value != 0 ? kNoErr : kBadParameterErr;
    case kTGLViewClick:
      return IsOneOf(control.kind, {ControlKind::PushButton, ControlKind::CheckBox, ControlKind::RadioButton,
                                    ControlKind::BitmapButton})
                 ? kNoErr
                 : kBadParameterErr;
    case kTGLViewCheck:
      return IsOneOf(control.kind, {ControlKind::CheckBox, ControlKind::RadioButton}) &&
                     (action.value == 0 || action.value == 1)
                 ? kNoErr
                 : kBadParameterErr;
    case kTGLViewChoose:
      // The index must name an existing item: with 3 items, values 0 to 2 pass and 3 is refused.
      return IsOneOf(control.kind, {ControlKind::ComboBox, ControlKind::ListBox}) && action.value >= 0 &&
                     static_cast<std::size_t>(action.value) < control.items.size()
                 ? kNoErr
                 : kBadParameterErr;
    default:
      return kBadParameterErr;
  }
}

ASErr ViewBridge::Act(const TGLViewAction* action) {
  if (!action) return kBadParameterErr;
  // Check runs first so that a refused action never reaches the backend.
  if (const ASErr err = Check(*action); err != kNoErr) return err;
  switch (action->kind) {
    case kTGLViewType:
      backend_.TypeAndLeave(action->controlId, action->text);
      break;
    case kTGLViewLeave:
      backend_.Leave();
      break;
    case kTGLViewSpin:
      backend_.ClickSpin(action->controlId, action->value > 0);
      break;
    case kTGLViewClick:
      backend_.Click(action->controlId);
      break;
    case kTGLViewCheck:
      backend_.SetCheck(action->controlId, action->value != 0);
      break;
    case kTGLViewChoose:
      backend_.Choose(action->controlId, action->value);
      break;
    case kTGLViewKey:
      // Check has already confirmed that the name resolves, so the optional holds a key here.
      backend_.Press(*KeyFromName(action->text), FromHostModifiers(action->value));
      break;
    default:
      return kBadParameterErr;
  }
  return kNoErr;
}

}  // namespace qm

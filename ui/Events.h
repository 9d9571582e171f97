// Normalised events. Backends (the headless one, later a browser) turn their
// input into InputEvents and hand them to a Window; the Window answers with
// Messages to its owner. Nothing above a backend sees a backend type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/Types.h"

namespace qm::ui {

// Modifier keys held, as a bit set.
enum Modifier : std::uint32_t {
  kNoModifier = 0,
  kShift = 1u << 0,
  kCtrl = 1u << 1,
  kAlt = 1u << 2,  // the host's option modifier
};
using Modifiers = std::uint32_t;

enum class Key {
  Enter,
  Escape,
  Tab,
  Space,
  Left,
  Right,
  Up,
  Down,
  PageUp,
  PageDown,
  Home,
  End,
  Delete,
  Backspace,
  F1,
};

struct KeyEvent {
  Key key = Key::Enter;
  Modifiers modifiers = kNoModifier;
};

enum class MouseAction { Down, Move, Up, DoubleClick };

// A mouse event for one control, in that control's client coordinates
// (pixels, origin at its top-left corner, y downwards). Only the left button
// is modelled.
struct MouseEvent {
  MouseAction action = MouseAction::Down;
  Point point;
  Modifiers modifiers = kNoModifier;
};

// Trackbar notification codes carried by Scroll messages. The numbers are
// part of the model (the JSON and scripts use them).
enum class ScrollCode : int {
  LineUp = 0,
  LineDown = 1,
  PageUp = 2,
  PageDown = 3,
  ThumbPosition = 4,
  ThumbTrack = 5,
  Top = 6,
  Bottom = 7,
  EndScroll = 8,
};

// What a person did, normalised. `controlId` names the control the input is
// for (0 for the window itself). Input for a disabled or hidden control is
// ignored.
enum class InputKind {
  Focus,            // give `controlId` the focus; 0 takes it away (the host's window gets it)
  TypeText,         // replace the text of edit `controlId` by `text` (focuses it first)
  Click,            // click push button, check box, radio button or bitmap button `controlId`
  SetCheck,         // check (`value` 1) or uncheck (0) check box or radio `controlId`, clicking only when it changes
  SpinClick,        // click the up (`value` > 0) or down (`value` < 0) arrow of spin `controlId`, held `heldSeconds`
  SelectItem,       // choose item `value` of list or combo `controlId`, with `modifiers` (Ctrl, Shift) for lists
  DoubleClickItem,  // double-click item `value` of list `controlId`
  DragItem,         // drag item `value` of a drag-reorder list `controlId` to position `value2`
  KeyDown,          // key `key` with `modifiers` pressed and released, for the focused control
  Mouse,            // mouse `mouse` in control `controlId`
  Resize,           // the window's client area becomes `size`
};

struct InputEvent {
  InputKind kind = InputKind::Click;
  int controlId = 0;
  int value = 0;
  int value2 = 0;
  double heldSeconds = 0;
  std::string text;
  Modifiers modifiers = kNoModifier;
  Key key = Key::Enter;
  MouseEvent mouse;
  Size size;
};

// What a window tells its owner.
enum class MessageKind {
  Command,          // button, check box or radio `controlId` clicked (also Enter/Escape on the default/cancel id)
  EditChange,       // the text of edit `controlId` changed by typing
  EditCommit,       // edit `controlId` lost the focus: commit its text
  SpinDelta,        // spin `controlId` clicked: `value` is the delta (+/- the acceleration step); `value2` its buddy id
  Scroll,           // trackbar `controlId`: `scroll` code, `value` the position
  SelectionChange,  // list or combo `controlId`: the selection changed; `value` the item clicked
  DoubleClick,      // list `controlId`: item `value` double-clicked
  ListReorder,      // drag-reorder list `controlId`: item moved from `value` to `value2`
  KeyDown,          // key `key` with `modifiers`, `controlId` the focused control (0 none)
  Resize,           // the window's client area is now `size`
};

struct Message {
  MessageKind kind = MessageKind::Command;
  int controlId = 0;
  int value = 0;
  int value2 = 0;
  ScrollCode scroll = ScrollCode::EndScroll;
  Key key = Key::Enter;
  Modifiers modifiers = kNoModifier;
  Size size;
};

// Names used in JSON and scripts ("enter", "thumbTrack", "editCommit" ...).
std::string_view KeyName(Key key);
std::string_view ScrollCodeName(ScrollCode code);
std::string_view MessageKindName(MessageKind kind);
std::string_view InputKindName(InputKind kind);

}  // namespace qm::ui

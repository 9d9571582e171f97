/*
 * Maps each key, scroll code, message kind and input kind to its fixed text name, with one switch
 * per enum.
 */
#include "ui/Events.h"

namespace qm::ui {

// Every enumerator has a case; the return after the switch is reached only for a value outside
// them.
std::string_view KeyName(Key key) {
  switch (key) {
    case Key::Enter:
      return "enter";
    case Key::Escape:
      return "escape";
    case Key::Tab:
      return "tab";
    case Key::Space:
      return "space";
    case Key::Left:
      return "left";
    case Key::Right:
      return "right";
    case Key::Up:
      return "up";
    case Key::Down:
      return "down";
    case Key::PageUp:
      return "pageUp";
    case Key::PageDown:
      return "pageDown";
    case Key::Home:
      return "home";
    case Key::End:
      return "end";
    case Key::Delete:
      return "delete";
    case Key::Backspace:
      return "backspace";
    case Key::F1:
      return "f1";
  }
  return "enter";
}

// As with keys, the final return only covers values outside the enumerators, giving "endScroll".
std::string_view ScrollCodeName(ScrollCode code) {
  switch (code) {
    case ScrollCode::LineUp:
      return "lineUp";
    case ScrollCode::LineDown:
      return "lineDown";
    case ScrollCode::PageUp:
      return "pageUp";
    case ScrollCode::PageDown:
      return "pageDown";
    case ScrollCode::ThumbPosition:
      return "thumbPosition";
    case ScrollCode::ThumbTrack:
      return "thumbTrack";
    case ScrollCode::Top:
      return "top";
    case ScrollCode::Bottom:
      return "bottom";
    case ScrollCode::EndScroll:
      return "endScroll";
  }
  return "endScroll";
}

// Values outside the enumerators fall back to "command".
std::string_view MessageKindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::Command:
      return "command";
    case MessageKind::EditChange:
      return "editChange";
    case MessageKind::EditCommit:
      return "editCommit";
    case MessageKind::SpinDelta:
      return "spinDelta";
    case MessageKind::Scroll:
      return "scroll";
    case MessageKind::SelectionChange:
      return "selectionChange";
    case MessageKind::DoubleClick:
      return "doubleClick";
    case MessageKind::ListReorder:
      return "listReorder";
    case MessageKind::KeyDown:
      return "keyDown";
    case MessageKind::Resize:
      return "resize";
  }
  return "command";
}

// Values outside the enumerators fall back to "click", unlike the other name functions, which fall
// back to their first or last name.
std::string_view InputKindName(InputKind kind) {
  switch (kind) {
    case InputKind::Focus:
      return "focus";
    case InputKind::TypeText:
      return "typeText";
    case InputKind::Click:
      return "click";
    case InputKind::SetCheck:
      return "setCheck";
    case InputKind::SpinClick:
      return "spinClick";
    case InputKind::SelectItem:
      return "selectItem";
    case InputKind::DoubleClickItem:
      return "doubleClickItem";
    case InputKind::DragItem:
      return "dragItem";
    case InputKind::KeyDown:
      return "keyDown";
    case InputKind::Mouse:
      return "mouse";
    case InputKind::Resize:
      return "resize";
  }
  return "click";
}

}  // namespace qm::ui

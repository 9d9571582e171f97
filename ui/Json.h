// JSON text of the toolkit's model, for the browser front end, scripts and
// docs: templates, live windows with their control states and custom-control
// properties, draw lists, events and messages. UTF-8 text is kept as is
// (only quotes, backslashes and control characters are escaped); numbers are
// written the same whatever the process locale. The shape is described in
// docs/ui.md.
#pragma once

#include <string>

#include "ui/DialogTemplate.h"
#include "ui/DrawList.h"
#include "ui/Events.h"
#include "ui/Window.h"

namespace qm::ui {

std::string ToJson(const ControlTemplate& control);
std::string ToJson(const DialogTemplate& dialog);
std::string ToJson(const TemplateRegistry& registry);
// The window with every control's state; custom controls add "custom" with
// their properties and "picture" with their current draw list.
std::string ToJson(const Window& window);
std::string ToJson(const DrawList& list);
std::string ToJson(const Message& message);
std::string ToJson(const InputEvent& event);

// A JSON string literal of UTF-8 `text`, quotes included.
std::string JsonString(std::string_view text);
// A JSON number: shortest text that reads back as the same double; NaN and
// infinities, which JSON cannot hold, are written as null.
std::string JsonNumber(double value);

}  // namespace qm::ui

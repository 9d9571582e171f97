// Modal dialogs the plug-in runs through the TGL View Suite: the host plays
// the person with the actions a script queued, in order, until the dialog
// says it has ended.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "QMSuites.h"

namespace quillhost {

// One queued action; `description` is how the log and errors name it
// ("click 1", "type 1001 12.5").
struct DialogAction {
  std::int32_t kind = kTGLViewClick;
  std::int32_t controlId = 0;
  std::int32_t value = 0;  // for kTGLViewKey the keys of the line, or-ed with those held
  std::string text;
  std::string description;
};

// A modal dialog that ran, with the view as it described itself at the end.
struct DialogRecord {
  std::string name;
  bool ended = false;               // false: cancelled by the host
  std::optional<std::string> view;  // nullopt: it could not describe itself
};

struct ModalOutcome {
  ASErr code = 0;  // what RunModal answers
  DialogRecord record;
  // Why the script line that opened the dialog fails; nullopt when it ended.
  std::optional<std::string> failure;
  std::vector<std::string> log;
};

// Asks Ended first (a dialog may close itself at once), then applies the
// queued actions one by one, asking Ended after each. Running out of
// actions answers kTGLViewNoAnswerErr; an action the view refuses answers
// kTGLViewNoAnswerErr too (the action is used up; the dialog counts as
// cancelled); a failing Ended answers its code. heldModifiers are or-ed
// into key actions. With okWhenUnanswered, an empty queue first gets one
// click on OK (id 1).
ModalOutcome RunModalDialog(const std::string& name, const TGLViewCallbacks& callbacks, void* context,
                            std::deque<DialogAction>& queue, std::int32_t heldModifiers,
                            bool okWhenUnanswered = false);

}  // namespace quillhost

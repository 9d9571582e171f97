/*
 * Drives a modal dialog of the plug-in by playing queued actions against its view callbacks until
 * the dialog reports that it ended, the queue runs dry, or a callback fails. Each round asks
 * Ended, then pops one action and passes it to Act. Every call is logged with its code. The queue
 * is the caller's and is consumed in place, so actions left unused remain in it.
 */
#include "core/ModalDialogs.h"

#include "QMCodes.h"
#include "core/Numbers.h"
#include "core/PanelViews.h"

namespace quillhost {

namespace {

// nullopt when Ended fails: its code is then in err.
std::optional<bool> Ended(const TGLViewCallbacks& callbacks, void* context, ASErr& err) {
  AIBoolean ended = 0;
  err = callbacks.Ended(context, &ended);
  if (err != qm::kNoErr) return std::nullopt;
  return ended != 0;
}

}  // namespace

ModalOutcome RunModalDialog(const std::string& name, const TGLViewCallbacks& callbacks, void* context,
                            std::deque<DialogAction>& queue, std::int32_t heldModifiers, bool okWhenUnanswered) {
  ModalOutcome outcome;
  outcome.record.name = name;
  const std::string prefix = "dialog: " + name;
  // Every exit goes through here: record.ended is true exactly when there is no failure, and the
  // view is described last, whatever the outcome.
  auto finish = [&](ASErr code, std::optional<std::string> failure) {
    outcome.code = code;
    outcome.failure = std::move(failure);
    outcome.record.ended = !outcome.failure;
    outcome.record.view = DescribeView(&callbacks, context);
    return outcome;
  };
  ASErr err = qm::kNoErr;
  for (;;) {
    const std::optional<bool> ended = Ended(callbacks, context, err);
    if (!ended) {
      outcome.log.push_back(prefix + " ended? -> " + CodeText(err));
      return finish(err, "the dialog \"" + name + "\" could not say whether it ended: " + CodeText(err));
    }
    if (*ended) {
      outcome.log.push_back(prefix + " ended");
      return finish(qm::kNoErr, std::nullopt);
    }
    // The OK click is added at most once. Clearing the flag means a dialog still open after it
    // reaches the empty-queue cancel on the next round.
    if (queue.empty() && okWhenUnanswered) {
      okWhenUnanswered = false;
      queue.push_back(DialogAction{kTGLViewClick, 1, 0, {}, "click 1 (no dialog lines: OK)"});
    }
    if (queue.empty()) {
      outcome.log.push_back(prefix + " -> no more actions, cancelled");
      return finish(qm::kTGLViewNoAnswerErr, "the dialog \"" + name + "\" did not end: no more dialog actions");
    }
    const DialogAction action = std::move(queue.front());
    queue.pop_front();
    // act.text points into action's string, which lives until the end of this iteration and so
    // outlasts the Act call.
    TGLViewAction act{action.kind, action.controlId, action.value, action.text.c_str()};
    // Only key actions get the held modifier bits or-ed into their value. Clicks and other kinds
    // pass their value unchanged.
    if (action.kind == kTGLViewKey) act.value |= heldModifiers;
    err = callbacks.Act(context, &act);
    outcome.log.push_back(prefix + " " + action.description + " -> " + CodeText(err));
    if (err != qm::kNoErr) {
      return finish(qm::kTGLViewNoAnswerErr,
                    "the dialog \"" + name + "\" refused \"" + action.description + "\": " + CodeText(err));
    }
  }
}

}  // namespace quillhost

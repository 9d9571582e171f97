/*
 * Keeps a process-wide list of option views that share one keyboard hook. The first Acquire marks
 * the hook installed and releasing the last view marks it removed. While it is installed,
 * RouteKeyDown hands keys to a view.
 */
#include "tools/framework/views/KeyboardHook.h"

#include <algorithm>
#include <vector>

#include "tools/framework/views/QuillmorphViewController.h"

namespace qm {
namespace {

// The hook's process-wide state: the referencing views, in attach order,
// and whether the hook is in place.
struct HookState {
  std::vector<QuillmorphViewController*> views;
  bool installed = false;
  // Counts transitions from off to on over the process's life and is never lowered.
  int installCount = 0;
};

HookState& State() {
  static HookState state;
  return state;
}

}  // namespace

void KeyboardHook::Acquire(QuillmorphViewController& view) {
  HookState& state = State();
  // A view that is already attached is ignored, so a repeated Acquire adds no reference.
  if (std::find(state.views.begin(), state.views.end(), &view) != state.views.end()) return;
  state.views.push_back(&view);
  if (!state.installed) {
    state.installed = true;
    ++state.installCount;
  }
}

void KeyboardHook::Release(QuillmorphViewController& view) {
  HookState& state = State();
  auto it = std::find(state.views.begin(), state.views.end(), &view);
  if (it == state.views.end()) return;
  state.views.erase(it);
  if (state.views.empty()) state.installed = false;
}

bool KeyboardHook::IsInstalled() { return State().installed; }
int KeyboardHook::References() { return static_cast<int>(State().views.size()); }
int KeyboardHook::InstallCount() { return State().installCount; }

bool KeyboardHook::RouteKeyDown(ui::Key key, ui::Modifiers modifiers) {
  HookState& state = State();
  if (!state.installed) return false;
  for (QuillmorphViewController* view : state.views) {
    // Views whose focus is the host's main window are skipped; the first other view, in attach
    // order, takes the key and ends the search.
    if (view->window().Focus() == QuillmorphViewController::kHostMainWindow) continue;
    view->backend().Press(key, modifiers);
    return true;
  }
  return false;
}

}  // namespace qm

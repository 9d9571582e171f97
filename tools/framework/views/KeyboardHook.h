// The keyboard hook of the host's user-interface thread: while at least one
// view is attached to a panel, key-downs go to the view holding the focus
// before the host sees them. One hook serves every view; it is installed
// with the first reference and removed with the last. Like the views, it is
// touched on the user-interface thread only.
#pragma once

#include "ui/Events.h"

namespace qm {

class QuillmorphViewController;

class KeyboardHook {
 public:
  // Takes a reference for `view`, installing the hook with the first. A view
  // holds at most one reference: a second Acquire for it changes nothing.
  static void Acquire(QuillmorphViewController& view);
  // Gives back `view`'s reference; removes the hook with the last. Nothing
  // for a view without one.
  static void Release(QuillmorphViewController& view);

  static bool IsInstalled();
  static int References();
  // How many times the hook has been installed since the process started.
  static int InstallCount();

  // A key-down on the user-interface thread: the referencing view whose
  // window holds the focus handles it as a person's key. True when a view
  // took the key (the host must not act on it); false without an installed
  // hook or a focused view.
  static bool RouteKeyDown(ui::Key key, ui::Modifiers modifiers);
};

}  // namespace qm

// The about box (dialog 118): the plug-in's name and version line with an
// OK button, opened from item 6 of every panel flyout.
#pragma once

#include "QMCodes.h"
#include "ui/Window.h"

namespace qm {

// Closes the box on OK, Enter or Escape.
class AboutBox final : public ui::WindowHandler {
 public:
  bool OnMessage(ui::Window& window, const ui::Message& message) override;
};

// Shows the about box modally and returns once it is closed. A host without
// modal dialogs shows nothing and answers kNoErr; other host codes are
// returned as they are.
ASErr ShowAboutBox();

}  // namespace qm

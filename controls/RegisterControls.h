// Makes the custom controls known to windows by their class names, so that a
// dialog template naming "TGLCircularSliderCtrl", "TGLBitmapView" or
// "TGLBitmapButton" gets the control.
#pragma once

#include "ui/CustomControl.h"

namespace qm {

// Registers the dial, the bitmap view and the bitmap button; an earlier
// factory of the same name is replaced.
void RegisterCustomControls(ui::CustomControlRegistry& registry);

}  // namespace qm

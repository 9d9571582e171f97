// The controllers of the three serial drawing tools (serial line, serial
// arc and tangent, serial curve) and the drawing state they share. A
// drawing lasts over many presses: each press adds to the current path
// until it is closed, deselected or deleted. The current path and the step
// counter live in the globals block, so that selecting a tool and a
// selection that drops the path end the drawing (the plug-in's notifier
// calls ForgetSerialArtUnlessSelected).
//
// Each step reads and writes only the end of the path (SerialGeometry.h),
// so that a press costs the same on a long path as on a short one.
#pragma once

#include <memory>

#include "tools/framework/ToolCtrlr.h"

namespace qm {

// The controller of a serial tool type (18, 19, 20), or nullptr for any
// other type.
std::unique_ptr<ToolCtrlr> MakeSerialToolCtrlr(int type, PresetStore& store);

// True for the types of the three serial tools.
bool IsSerialToolType(int type);

// Ends the drawing (forgets the current path, clears the step counter)
// when its path is gone or no longer selected. Nothing without globals.
void ForgetSerialArtUnlessSelected();

}  // namespace qm

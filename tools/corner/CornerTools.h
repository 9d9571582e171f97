// The controllers of the six corner tools. Each turns the press, drag and
// release of its tool into the corner shape of CornerGeometry.h: the shape
// is computed from a copy of the path, written back in place of the corner
// and recomputed from the state at mouse down at every drag step, so that
// the whole gesture is one change.
#pragma once

#include <memory>

#include "tools/framework/ToolCtrlr.h"

namespace qm {

// The controller of a corner tool type (10 to 15), or nullptr for any other
// type.
std::unique_ptr<ToolCtrlr> MakeCornerToolCtrlr(int type, PresetStore& store);

}  // namespace qm

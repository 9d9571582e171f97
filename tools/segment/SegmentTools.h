// The controllers of the segment tools: segment edit (type 0), symmetric
// segment edit (1), direction-line numeric edit (2) and arc approximation
// (3). Each turns the press, drag and release of its tool into the edits of
// SegmentGeometry.h: computed from a copy of the path, written back, and at
// every drag step recomputed from the state at mouse down, so that the
// whole gesture is one change.
#pragma once

#include <memory>

#include "tools/framework/ToolCtrlr.h"

namespace qm {

// The controller of a segment tool type (0 to 3), or nullptr for any other
// type.
std::unique_ptr<ToolCtrlr> MakeSegmentToolCtrlr(int type, PresetStore& store);

}  // namespace qm

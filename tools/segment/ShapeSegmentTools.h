// The controllers of the shape segment tools: horizontal line-ize (type 4),
// smooth ovalize (5), edge ovalize (6) and half ellipse (7). Each turns the
// press, drag and release of its tool into the edits of
// ShapeSegmentGeometry.h: computed from a copy of the path, the changed
// anchors written back, and at every drag step recomputed from the state at
// mouse down, so that the whole gesture is one change.
#pragma once

#include <memory>

#include "tools/framework/ToolCtrlr.h"

namespace qm {

// The controller of a shape segment tool type (4 to 7), or nullptr for any
// other type.
std::unique_ptr<ToolCtrlr> MakeShapeSegmentToolCtrlr(int type, PresetStore& store);

}  // namespace qm

// The controllers of the segment tools that copy a picked shape or act
// between two curves: segment duplicate (type 23), segment insert (25),
// path insert (28), segment parallelize (24), intersection simplify (16),
// pull deformation (8), and the unlock tool (21). The picked source or
// reference lives in the plug-in's globals (segmentSourcePicked,
// segmentSource) so that it outlasts the tool's controller; it is dropped
// at the first use after its path has gone.
#pragma once

#include <memory>

#include "tools/framework/ToolCtrlr.h"

namespace qm {

// The controller of one of the types above, or nullptr for any other type.
std::unique_ptr<ToolCtrlr> MakeInsertPullToolCtrlr(int type, PresetStore& store);

}  // namespace qm

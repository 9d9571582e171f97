// The controllers of the absolute rotate and resize tools: segment absolute
// rotate (type 26) and resize (27), path absolute rotate (29) and resize
// (30). A click on a curve gives its chord the direction or length of the
// tool's record, turning or scaling about the anchor nearer the click; the
// path tools carry the whole selection and also measure between two
// anchors dragged from one to the other; Shift + Alt reads the value from
// the path instead.
#pragma once

#include <memory>

#include "tools/framework/ToolCtrlr.h"

namespace qm {

// The controller of an absolute tool type (26, 27, 29, 30), or nullptr for
// any other type.
std::unique_ptr<ToolCtrlr> MakeAbsoluteToolCtrlr(int type, PresetStore& store);

}  // namespace qm

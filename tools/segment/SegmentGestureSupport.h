// What the shape and absolute segment tools' mouse routines share beyond the
// tool framework: the click actions on anchors and curves, the hit tests a
// press, a drag step and a release make, and the write-back of an edited
// copy of a path that touches only the anchors that changed (so that a
// gesture on a long path writes two or three records, not all of them).
// Host calls go through qm::Suites(); host codes are passed up unchanged.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "QMTypes.h"
#include "tools/framework/ToolSupport.h"
#include "tools/segment/SegmentGeometry.h"

namespace qm::gestures {

inline bool PressedOn(const AIToolHitData& hit, std::int32_t part) { return hit.hit != 0 && hit.type == part; }

// The shared click rule (HitSelectedPath) after clearing the gesture's press
// hit, so that after a press that does not count the drag and the release
// do nothing.
ASErr CountingPress(const ToolEvent& event, AIToolHitData& hit, bool& counts);

// Hit-tests `point` with the click request; `isPath` tells whether it hit a
// path (art type 2), selected or not.
ASErr HitAnyPath(const AIRealPoint& point, double tolerance, AIToolHitData& hit, bool& isPath);

// The click rule for a hit already made: a selected path that CheckEditable
// passes. `counts` tells; CheckEditable's refusal is returned.
ASErr CountsAsClick(const AIToolHitData& hit, bool& counts);

// Reverts the document to its state at mouse down (the host's undo of the
// current message sequence).
ASErr RevertToPress();

// The pointer of a drag step: the step's own hit point, or the point a
// second, looser hit test (request 3) finds there, so that the pointer
// snaps onto anchors and curves it passes.
ASErr SnappedPointer(const ToolEvent& event, const AIToolHitData& stepHit, AIRealPoint& pointer);

// Alt on an anchor deletes it (a path of one anchor goes: `pathRemoved`).
ASErr DeleteAnchorAt(const AIToolHitData& hit, bool& pathRemoved);
// Alt on a curve inserts a smooth anchor at the click.
ASErr InsertAnchorAt(const AIToolHitData& hit);

// Writes the records of `after` that differ from `before` (same count)
// back to path, each on its own.
ASErr WriteChanged(AIArtHandle path, std::span<const AIPathSegment> before, std::span<const AIPathSegment> after);
// Writes each edit's record at its index.
ASErr WriteEdits(AIArtHandle path, const AnchorEdits& edits);

// Marks every anchor of path selected.
ASErr SelectEveryAnchor(AIArtHandle path);

// A number with three decimals, whatever the process locale; never "-0.000".
std::string Fixed3(double value);

}  // namespace qm::gestures

// The path operations a person finds in the host's menus, on the selected
// art: pathfinder, outline stroke and offset path. Each leaves the new art
// selected (so that operations chain) and the document unchanged on
// failure.
#pragma once

#include <cstdint>
#include <vector>

#include "QMTypes.h"
#include "document/Document.h"
#include "pathops/PathOps.h"

namespace quillhost {

// The selected paths and compound paths, each once: a selected member of a
// selected compound path counts as the compound path; back to front.
std::vector<ArtId> SelectedPathArt(const Document& doc);

// kNoSelectionErr when no path or compound path is selected; otherwise the
// operation's code.
ASErr PathfinderSelection(Document& doc, PathfinderOp op);

// Replaces every selected stroked art by its outline (the fill, if any,
// stays below in a group). kBadParameterErr when none is stroked with a
// positive width.
ASErr OutlineStrokeSelection(Document& doc);

// Adds each selected art's offset above it; the offsets become the
// selection. Art an inset erases adds nothing.
ASErr OffsetSelection(Document& doc, double deltaPt, std::int32_t join, double miterLimit);

}  // namespace quillhost

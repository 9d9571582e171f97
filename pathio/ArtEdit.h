// Thin wrappers over the host's art, pathfinder, art converter, paint
// style and action manager suites for the effects: reading the art tree,
// making, moving, copying and disposing art, uniting, outlining strokes and
// playing host commands. Every host code is passed up unchanged; a suite
// that is not held answers kCantHappenErr.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "QMSuites.h"
#include "QMTypes.h"

namespace qm {

ASErr ArtTypeOf(AIArtHandle art, std::int16_t& type);
ASErr ParentOf(AIArtHandle art, AIArtHandle& parent);
ASErr FirstChildOf(AIArtHandle art, AIArtHandle& child);
ASErr NextSiblingOf(AIArtHandle art, AIArtHandle& sibling);
bool IsValidArt(AIArtHandle art);
ASErr MakeArt(std::int16_t type, std::int16_t paintOrder, AIArtHandle prep, AIArtHandle& art);
ASErr MoveArt(AIArtHandle art, std::int16_t paintOrder, AIArtHandle prep);
ASErr CopyArt(AIArtHandle art, std::int16_t paintOrder, AIArtHandle prep, AIArtHandle& copy);
ASErr DisposeArtTree(AIArtHandle art);
ASErr BoundsOf(AIArtHandle art, AIRealRect& bounds);

// Every path (type 2) inside art, art itself when it is one, in paint order.
ASErr LeafPaths(AIArtHandle art, std::vector<AIArtHandle>& paths);

// The host pathfinder's unite over the listed art with these options.
ASErr UniteArt(std::span<AIArtHandle> art, const AIPathfinderOptions& options);

// The art converter's outline of art's stroke, placed by paintOrder
// relative to prep (flag 1).
ASErr OutlineStrokeOf(AIArtHandle art, std::int16_t paintOrder, AIArtHandle prep, AIArtHandle& result);
// The art style suite's outline of art's stroke, placed just above art.
ASErr OutlineStrokeAbove(AIArtHandle art, AIArtHandle& result);

ASErr StrokeAlignmentOf(AIArtHandle art, std::int32_t& alignment);
ASErr SetStrokeAlignmentOf(AIArtHandle art, std::int32_t alignment);

// Plays the host's offset path command over the selection: offset in
// points (negative insets), join 0 round, 1 bevel, 2 miter.
ASErr PlayOffsetPathCommand(double offset, std::int32_t join, double miterLimit);

}  // namespace qm

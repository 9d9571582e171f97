// Whole-tree transforms of art through the host's "AI Transform Art Suite".
#pragma once

#include <cstdint>

#include "QMTypes.h"

namespace qm {

// Applies matrix (host convention, artwork coordinates, y up) to art: groups
// and compound paths are descended into, children first to last, and every
// other art is transformed by the host with stroke widths unchanged (factor
// 1) and options 15 (objects, fill gradients, fill and stroke patterns).
// Stops at the first failure and returns the host's code unchanged; art
// transformed before it stays transformed. kCantHappenErr when the Art or
// Transform Art suite is not held.
ASErr TransformArtTree(AIArtHandle art, const AIRealMatrix& matrix);

// The same with the host's transform options `options` (kTransformObjects,
// kTransformFillGradients, kTransformFillPatterns, kTransformStrokePatterns
// or-ed together).
ASErr TransformArtTree(AIArtHandle art, const AIRealMatrix& matrix, std::int32_t options);

// Transforms the selection as TransformArtTree does each of its objects:
// the selected art of the kinds a tool may carry (paths, kind 7, the
// path-like kind 8 and kind 9) as the matching-art service lists them.
// kNoSelectionErr ("!sel") when nothing is selected; the host's code
// unchanged on a failure, the list released on every path. A matrix that
// is not finite, or that would carry a point of the selection beyond the
// number range, is refused with kBadParameterErr before any change.
ASErr TransformSelectedArt(const AIRealMatrix& matrix, std::int32_t options);

}  // namespace qm

// Whole-tree transforms of art through the host's "AI Transform Art Suite".
#pragma once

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

}  // namespace qm

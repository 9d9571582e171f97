// The blurred path's computation in the document: stacked, narrowing,
// ever more opaque copies of the source's strokes inside the target group,
// with the unite of overlaps, the fill mask and the fill copy that the
// record asks for. The numbers come from BlurGeometry.h.
#pragma once

#include "QMTypes.h"
#include "records/GroupRecords.h"

namespace qm {

// Builds into `target` (an empty group) from `source` (a converted copy of
// the group's contents, whose paths get their stroke placement and, with
// autoStrokeStyle, a stroke). An empty source or one without strokes gives
// an empty result and success. The first host failure is returned; what
// was made stays and is replaced at the next update.
ASErr BuildBlur(AIArtHandle target, AIArtHandle source, const BlurredPathPGParams& record);

}  // namespace qm

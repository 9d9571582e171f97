// The rotate mirror's computation in the document: the source turned so its
// first sector edge points up, cut to one sector (crop, clipping mask or
// not at all), mirrored within the sector when asked, and repeated around
// the centre; the centre cross and the sector-edge guide are locked guides.
// The numbers come from RotateMirrorGeometry.h.
#pragma once

#include "QMTypes.h"
#include "records/GroupRecords.h"

namespace qm {

// How a build ended when it did not fail.
enum class MirrorBuildEnd {
  Built,
  // The crop left nothing: the update's changes were reverted, so nothing
  // made for it (the source copy included) may be touched again.
  Reverted,
};

// Builds into `target` from `source` about `centre`. kNoSelectionErr ("!sel")
// when the source holds no path; the caller does not report it.
ASErr BuildRotation(AIArtHandle target, AIArtHandle source, const AIRealPoint& centre,
                    const RotateMirrorPGParams& record, MirrorBuildEnd& end);
ASErr BuildMirror(AIArtHandle target, AIArtHandle source, const AIRealPoint& centre,
                  const RotateMirrorPGParams& record, MirrorBuildEnd& end);
// The locked guide cross of two short lines through the centre.
ASErr AddCentreCross(AIArtHandle target, const AIRealPoint& centre);

}  // namespace qm

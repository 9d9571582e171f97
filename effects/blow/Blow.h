// Blow in the document: reads a path through the host, blows it with the
// geometry of BlowCore.h in the host's working blocks, writes it back,
// rounds the tips with smart round and leaves the path unselected; the
// walker over whole art trees. Every host code is passed up unchanged, and
// a path is changed only from its final write on.
#pragma once

#include "QMTypes.h"
#include "effects/blow/BlowCore.h"
#include "records/EffectRecords.h"

namespace qm::blow {

// The host's "AI Real Bezier Suite" and "AI Random Suite" (whose seed the
// caller sets). kCantHappenErr while a suite is not held; Random answers 0
// then.
class HostBlowServices : public BlowServices {
 public:
  ASErr Length(const Bezier& b, double& length) override;
  ASErr ParameterAtLength(const Bezier& b, double length, double& t) override;
  ASErr Divide(const Bezier& b, double t, Bezier& first, Bezier& second) override;
  ASErr Tangents(const Bezier& b, AIRealPoint& start, AIRealPoint& end) override;
  double Random() override;
};

// Blows one path in place. 0 also when the path stays as it is (density 0,
// fewer than 2 segments, an output beyond 31998 anchors or 32000 cuts, or
// of fewer than 3 anchors); kBadParameterErr, with the path unchanged, for
// a record or coordinates that are not finite or a result that would not
// be. A stroked path gets round caps and joins with its new segments. The
// tips' rounding keeps them sharp where smart round answers "SEGM".
ASErr BlowPath(const BlowParams& params, AIArtHandle path, BlowServices& services);

// Blows every path inside art (art itself when it is a path; groups and
// compound paths are walked from their first child). A path that answers
// "SEGM" is skipped; another code ends the walk.
ASErr BlowArtTree(const BlowParams& params, AIArtHandle art, BlowServices& services);

}  // namespace qm::blow

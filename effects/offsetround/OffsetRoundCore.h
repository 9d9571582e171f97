// Offset round's plain computations: the three distances of one path with
// their random variation, and the clean-up of one outline path. Pure
// functions over records and segment arrays, testable without a host.
#pragma once

#include <functional>
#include <vector>

#include "QMTypes.h"
#include "records/EffectRecords.h"

namespace qm::offset_round {

// Below this a distance is no distance: a radius or thickness change that
// small is dropped, and outline anchors this close coincide.
inline constexpr double kSmallestDistance = 0.05;

// The convex radius N, the concave radius O and the signed thickness change
// Q (negative thins) of one path.
struct Distances {
  double convex = 0;
  double concave = 0;
  double shrink = 0;
  bool None() const { return convex == 0 && concave == 0 && shrink == 0; }
};

// The record's distances. With draw (a uniform value in [0, 1) per call),
// each enabled random option takes one draw, in the order convex, concave,
// thickness, and lowers its distance by up to its rate; a radius that falls
// below 0.05, or a thickness change within 0.05 of 0, becomes 0. Distances
// that are not finite answer false.
bool DistancesOf(const OffsetRoundParams& params, const std::function<double()>* draw, Distances& out);

// The clean-up of one outline path: an open path is closed (closed is set);
// anchors within 0.05 of the next one are merged while 3 or more remain;
// then, while 4 or more remain, a spike (an anchor without handles whose
// two neighbours coincide within 0.1 and face it without handles) is
// removed. Answers whether anything changed.
bool CleanSegments(std::vector<AIPathSegment>& segments, bool& closed);

}  // namespace qm::offset_round

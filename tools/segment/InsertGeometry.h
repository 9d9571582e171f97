// What the insert and duplicate tools do to a curve: a shape picked on one
// curve or path (the source) is copied into a curve of a path (the target).
// Pure functions over copies of segment arrays (artwork coordinates,
// points, y up; angles in radians).
//
// A curve is named as in SegmentGeometry.h: by the index k of its end
// anchor, k - 1 to k, and on a closed path k = 0 is the closing curve from
// the last anchor to anchor 0. A function that answers nullopt leaves the
// target as it is: a hit that names no curve, a zero chord to scale from,
// or input or a result that is not finite.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "QMTypes.h"

namespace qm {

// The anchor order reversed, each anchor's in and out points exchanged: the
// same drawing run the other way.
std::vector<AIPathSegment> ReverseSegments(std::span<const AIPathSegment> segs);

// Every anchor and direction point reflected across the line through the
// first anchor parallel to the first-to-last chord. The insert mapping
// places the result afterwards, so which parallel line is used does not
// matter. Nullopt for fewer than two anchors or a zero chord.
std::optional<std::vector<AIPathSegment>> MirrorSegments(std::span<const AIPathSegment> segs);

// The insert mapping: translate by -from0, scale by |to1 - to0| / |from1 -
// from0|, rotate by the angle between the two chords (brought into
// [-pi, pi]), translate by +to0; so from0 lands on to0 and from1 on to1.
// Nullopt when the source chord is shorter than kSegmentMinDistance or a
// value is not finite.
std::optional<AIRealMatrix> InsertMapping(const AIRealPoint& from0, const AIRealPoint& from1, const AIRealPoint& to0,
                                          const AIRealPoint& to1);

// A picked source curve: its start anchor (of which the out point counts)
// and its end anchor (of which the in point counts).
struct SourceCurve {
  AIPathSegment a;
  AIPathSegment b;
};

// The source curve named by the hit of a path's segments; nullopt when k
// names no curve.
std::optional<SourceCurve> SourceCurveOf(std::span<const AIPathSegment> segs, bool closed, int k);

// One target anchor written by a same-count edit.
struct AnchorWrite {
  int index = 0;
  AIPathSegment segment{};
};

// Segment duplicate onto target curve k clicked at parameter t: the target
// takes the source's shape only moved, keeping the target anchor nearer to
// the click (t < 0.5: the start) and moving the other anchor with both its
// direction points. Without Shift a flip mirrors the source about its start
// (x negated for flipVertical, y for flipHorizontal) and runs it the other
// way; a source whose chord points more than 90 degrees away from the
// target's runs the other way. Both anchors written are corners. The two
// target anchors as written (the start first).
std::optional<std::vector<AnchorWrite>> DuplicateSegment(std::span<const AIPathSegment> target, bool closed, int k,
                                                         double t, const SourceCurve& source, bool shift,
                                                         bool flipHorizontal, bool flipVertical);

// Segment insert: the source curve clicked at sourceT, scaled and turned to
// span target curve k clicked at targetT. Clicks on different halves
// (targetT - 0.5 and sourceT - 0.5 of opposite signs) take the source run
// the other way and mirrored; Shift turns the result half a turn. The
// target anchors stay where they are; their facing direction points change
// and both become corners.
std::optional<std::vector<AnchorWrite>> InsertSegment(std::span<const AIPathSegment> target, bool closed, int k,
                                                      double targetT, const SourceCurve& source, double sourceT,
                                                      bool shift);

// Path insert: the whole source path (its anchors first to last, at least
// two) scaled and turned so that its first and last anchors land on the
// target curve's anchors; its inner anchors (with their corner flags) are
// inserted between them, the target anchors become corners. A click beyond
// the middle (targetT > 0.5) takes the source run the other way and
// mirrored; Shift turns the result half a turn. The target path's new
// segments.
std::optional<std::vector<AIPathSegment>> InsertPath(std::span<const AIPathSegment> target, bool closed, int k,
                                                     double targetT, std::span<const AIPathSegment> source,
                                                     bool shift);

}  // namespace qm

// What the segment parallelize, intersection simplify and pull deformation
// tools do to a path. Pure functions over copies of a path's segments
// (artwork coordinates, points, y up; angles in radians); the pull walk
// measures its curves through BezierMeasures, which the controller fills
// with the host's Bezier measure service and tests with plain ones.
//
// Curves are named as in SegmentGeometry.h (k - 1 to k; k = 0 on a closed
// path is the closing curve). A function that answers nullopt leaves the
// path as it is.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "QMTypes.h"
#include "tools/segment/InsertGeometry.h"

namespace qm {

// ---- Segment parallelize

// Turns target curve k (clicked at t) about its nearer anchor until its
// chord is parallel to the reference chord refA -> refB (taken the other
// way round when the two point more than 90 degrees apart). The far anchor
// then slides along the line from its neighbour beyond the curve through
// its old place, so that the neighbouring curve keeps its direction; on an
// open path's end, or when those lines are parallel, it stays on the turned
// chord. The far anchor's direction points move with it, the near anchor's
// facing direction point turns with the chord; both anchors become
// corners. Nullopt on a closed path of fewer than three anchors, for a zero
// target or reference chord and for a hit that names no curve.
std::optional<std::vector<AnchorWrite>> ParallelizeSegment(std::span<const AIPathSegment> segs, bool closed, int k,
                                                           double t, const AIRealPoint& refA,
                                                           const AIRealPoint& refB);

// ---- Intersection simplify

// Curves d and i of one path (in either order), both straight, neither
// adjacent to the other, on a path of more than three anchors: the path is
// cut where their lines cross and one side kept with the crossing as a new
// corner anchor. The inner side (from curve d's end anchor to curve i's
// start anchor) stays when its length to the crossing is at least the
// outer side's, unless `otherSide`. An open path keeping its inner side
// becomes closed. Nullopt when a rule is not met or the lines are parallel.
struct SimplifiedPath {
  std::vector<AIPathSegment> segments;
  bool closed = false;
};
std::optional<SimplifiedPath> SimplifyIntersection(std::span<const AIPathSegment> segs, bool closed, int d, int i,
                                                   bool otherSide);

// ---- Pull deformation

// One cubic: start, its out point, the end's in point, end.
struct CubicPoints {
  AIRealPoint p0, p1, p2, p3;
};

// The two Bezier measures the pull walk uses. Either may answer nullopt
// (a host failure); the walk then changes nothing.
struct BezierMeasures {
  // Arc length, points.
  std::function<std::optional<double>(const CubicPoints&)> length;
  // The pieces either side of t in [0, 1].
  std::function<std::optional<std::pair<CubicPoints, CubicPoints>>(const CubicPoints&, double t)> divide;
};

// Measures computed here (quadrature and de Casteljau), for use without a
// host.
BezierMeasures PlainBezierMeasures();

// The whole length of a path (closed: with its closing curve); nullopt when
// a measure fails.
std::optional<double> PathLength(std::span<const AIPathSegment> segs, bool closed, const BezierMeasures& measures);

// Where the pull was pressed: an anchor (removed by the pull) or a curve at
// parameter t.
struct PullHit {
  bool onAnchor = false;
  int k = 0;  // the anchor, or the curve's end anchor
  double t = 0;
};

enum class PullShape { kRound = 0, kSharp = 1 };

// A boundary point is accepted within this distance (points) of the
// half width along the path.
inline constexpr double kPullLengthTolerance = 0.1;
// Halving the curve parameter stops, with no change, below this step.
inline constexpr double kPullMinParameterStep = 0.0001;
inline constexpr int kPullMaxHalvings = 100;
// Boundary points this close (points) make a sharp peak whatever the shape.
inline constexpr double kPullMinRoundSpan = 0.1;
// A closed path shorter than this (points) is not pulled.
inline constexpr double kPullMinClosedLength = 1.0;

struct PullResult {
  std::vector<AIPathSegment> segments;
  // The half width used: halfWidth, or half the length of a closed path
  // that is shorter than twice it.
  double halfWidth = 0;
};

// Replaces the stretch of the path within halfWidth (points, along the
// path) either side of the hit by three anchors: the two boundary points
// and the peak at `peak`. The boundary curves are split where the stretch
// ends, so the curves that stay keep their shape. Round: the boundary
// points get direction points a sixth of their distance long, continuing
// the remaining curves, and the peak a handle parallel to their chord; all
// three smooth. Sharp (or boundary points within kPullMinRoundSpan): the
// points facing the stretch are retracted and the three are corners. On an
// open path the stretch ends at the path's end anchors; on a closed path a
// stretch that would cover the whole path leaves just the three anchors.
// Nullopt for a hit that names nothing, a closed path shorter than
// kPullMinClosedLength, a boundary the halving cannot find, a failed
// measure or a result that is not finite.
std::optional<PullResult> PullDeform(std::span<const AIPathSegment> segs, bool closed, const PullHit& hit,
                                     const AIRealPoint& peak, double halfWidth, PullShape shape,
                                     const BezierMeasures& measures);

}  // namespace qm

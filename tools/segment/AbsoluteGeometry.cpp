/*
 * Wraps the geometry helpers so that every entry point refuses input and results that are not
 * finite, and callers get nullopt instead of a NaN matrix or anchor. CurvePair picks F and G from
 * the clicked curve's two ends by t. The matrix builders pivot about F. TransformCurve rebuilds
 * the same pair from segs, k and t, so the anchors it edits are the ones that were measured. The
 * read-outs measure what the matrices set.
 */
#include "tools/segment/AbsoluteGeometry.h"

#include <cmath>
#include <cstddef>

#include "geometry/Geometry.h"
#include "geometry/Matrix.h"

namespace qm {

namespace {

bool IsFinite(const AIRealPoint& p) { return std::isfinite(p.h) && std::isfinite(p.v); }

bool IsFinite(const AIPathSegment& s) { return IsFinite(s.p) && IsFinite(s.in) && IsFinite(s.out); }

bool IsFinite(const AIRealMatrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}

bool IsFinite(const MeasuredPair& pair) { return IsFinite(pair.fixed) && IsFinite(pair.moving); }

// A matrix is passed on only when all six entries are finite, so any non-finite result from the
// helpers becomes nullopt.
std::optional<AIRealMatrix> Checked(const AIRealMatrix& m) {
  if (!IsFinite(m)) return std::nullopt;
  return m;
}

// The curve parameter at which the nearer anchor changes from start to end.
constexpr double kNearerAnchorT = 0.5;

}  // namespace

std::optional<MeasuredPair> CurvePair(std::span<const AIPathSegment> segs, bool closed, int k, double t) {
  const std::optional<CurveEnds> curve = CurveOfHit(static_cast<int>(segs.size()), closed, k);
  if (!curve || !std::isfinite(t)) return std::nullopt;
  MeasuredPair pair;
  // A t of exactly 0.5 fixes the end anchor. For example, t = 0.3 on a curve from anchor 4 to
  // anchor 5 gives F = 4 and G = 5.
  const bool startFixed = t < kNearerAnchorT;
  pair.fixedIndex = startFixed ? curve->a : curve->b;
  pair.movingIndex = startFixed ? curve->b : curve->a;
  pair.fixed = segs[static_cast<std::size_t>(pair.fixedIndex)].p;
  pair.moving = segs[static_cast<std::size_t>(pair.movingIndex)].p;
  if (!IsFinite(pair)) return std::nullopt;
  return pair;
}

std::optional<AIRealMatrix> AbsRotateMatrix(const MeasuredPair& pair, double angleRad) {
  if (!IsFinite(pair) || !std::isfinite(angleRad)) return std::nullopt;
  // The turn is the wanted angle minus the chord's current angle. A chord at pi/6 asked to point
  // at pi/2 turns by pi/3 about F.
  return Checked(MatrixRotateAbout(pair.fixed, angleRad - Angle(pair.fixed, pair.moving)));
}

std::optional<AIRealMatrix> AbsResizeMatrix(const MeasuredPair& pair, double distancePt) {
  if (!IsFinite(pair) || !std::isfinite(distancePt)) return std::nullopt;
  // Anchors at one place have no length to scale from: the path stays
  // rather than being blown up or collapsed.
  const double length = Distance(pair.fixed, pair.moving);
  // Written as a negated >= so that a NaN length is also refused.
  if (!(length >= kSegmentMinDistance)) return std::nullopt;
  // For example, a length of 50 with distancePt 100 gives factor 2, and distancePt -50 gives -1,
  // which mirrors G through F.
  const double factor = distancePt / length;
  return Checked(MatrixScaleAbout(pair.fixed, factor, factor));
}

std::optional<AnchorEdits> TransformCurve(std::span<const AIPathSegment> segs, bool closed, int k, double t,
                                          const AIRealMatrix& matrix) {
  const std::optional<MeasuredPair> pair = CurvePair(segs, closed, k, t);
  if (!pair || !IsFinite(matrix)) return std::nullopt;
  AIPathSegment fixed = segs[static_cast<std::size_t>(pair->fixedIndex)];
  AIPathSegment moving = segs[static_cast<std::size_t>(pair->movingIndex)];
  // F's direction point on this curve: its out point when F starts the
  // curve, its in point when F ends it. A retracted one stays retracted.
  const bool fixedStarts = t < kNearerAnchorT;
  AIRealPoint& fixedPoint = fixedStarts ? fixed.out : fixed.in;
  if (!Equal(fixedPoint, fixed.p)) fixedPoint = TransformPoint(matrix, fixedPoint);
  // Retraction is tested before moving.p changes. Retracted points are then set to the new anchor
  // exactly instead of being transformed separately.
  const bool inRetracted = Equal(moving.in, moving.p), outRetracted = Equal(moving.out, moving.p);
  moving.p = TransformPoint(matrix, moving.p);
  moving.in = inRetracted ? moving.p : TransformPoint(matrix, moving.in);
  moving.out = outRetracted ? moving.p : TransformPoint(matrix, moving.out);
  fixed.corner = true;
  moving.corner = true;
  if (!IsFinite(fixed) || !IsFinite(moving)) return std::nullopt;
  return AnchorEdits{{pair->fixedIndex, fixed}, {pair->movingIndex, moving}};
}

std::optional<double> ReadAngle(const MeasuredPair& pair) {
  if (!IsFinite(pair) || !(Distance(pair.fixed, pair.moving) >= kSegmentMinDistance)) return std::nullopt;
  return Angle(pair.fixed, pair.moving);
}

std::optional<double> ReadDistance(const MeasuredPair& pair) {
  if (!IsFinite(pair)) return std::nullopt;
  const double length = Distance(pair.fixed, pair.moving);
  // The length itself is checked too, so an infinite length is refused even when the points are
  // finite.
  if (!(length >= kSegmentMinDistance) || !std::isfinite(length)) return std::nullopt;
  return length;
}

}  // namespace qm

// The absolute rotate and resize tools' geometry: the measured pair of a
// curve or of two anchors, the matrices that give its chord a direction or
// a length, the edit of one curve by such a matrix and the read-outs. Pure
// functions (artwork coordinates, points, y up; angles in radians,
// counter-clockwise from +x).
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "QMTypes.h"
#include "tools/segment/SegmentGeometry.h"

namespace qm {

// The absolute tools' value ranges.
inline constexpr double kAbsDistanceMaxPt = 16383.0;
inline constexpr double kAbsAngleMaxDegrees = 180.0;

// What a rotate or resize measures: the fixed anchor F stays, the moving
// anchor G is carried so that G - F gets the wanted direction or length.
// For a pair read from a curve the indices name the anchors of that path.
struct MeasuredPair {
  AIRealPoint fixed{};
  AIRealPoint moving{};
  int fixedIndex = 0;
  int movingIndex = 0;
};

// The pair of curve k clicked at parameter t: F is the anchor nearer the
// click (the start when t < 0.5, else the end). Nullopt when k names no
// curve or the anchors are not finite.
std::optional<MeasuredPair> CurvePair(std::span<const AIPathSegment> segs, bool closed, int k, double t);

// The matrix that turns the pair about F so that G - F points along
// `angleRad`. Two coincident anchors have the direction 0, so the turn is
// `angleRad` itself. Nullopt for input that is not finite.
std::optional<AIRealMatrix> AbsRotateMatrix(const MeasuredPair& pair, double angleRad);

// The matrix that scales uniformly about F so that |G - F| becomes
// `distancePt`; a negative distance also mirrors through F. Nullopt when
// the pair is shorter than kSegmentMinDistance (there is no factor) or the
// input is not finite.
std::optional<AIRealMatrix> AbsResizeMatrix(const MeasuredPair& pair, double distancePt);

// Curve k (its pair from CurvePair with t) edited by `matrix`: G's anchor
// and both its direction points, and F's direction point on this curve,
// are carried; F's anchor and its other point stay. Both anchors become
// corners. The answer is the two changed anchors (F first). Nullopt when k
// names no curve or the result is not finite.
std::optional<AnchorEdits> TransformCurve(std::span<const AIPathSegment> segs, bool closed, int k, double t,
                                          const AIRealMatrix& matrix);

// The read-outs: the direction of G - F (in (-pi, pi]) and its length.
// Nullopt when the anchors lie within kSegmentMinDistance of each other.
std::optional<double> ReadAngle(const MeasuredPair& pair);
std::optional<double> ReadDistance(const MeasuredPair& pair);

}  // namespace qm

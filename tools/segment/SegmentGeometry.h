// What the segment tools do to one curve or one anchor of a path: bending a
// curve by a point on it, moving anchors and direction points, the
// symmetric bend about the chord's perpendicular bisector, the click actions
// (insert an anchor, delete one, make one smooth), the arc fit of the arc
// approximation tool and the direction-line targets of the numeric edit.
// Pure functions over a copy of a path's segments (artwork coordinates,
// points, y up; angles in radians); the controllers read the path, call
// these, write the answer back and keep the returned readouts.
//
// A function that answers nullopt leaves the path as it is: too few
// anchors, a hit that names no curve or point, a zero chord, a neighbour
// too close, or input or a result that is not finite.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "QMTypes.h"
#include "records/ToolRecords.h"

namespace qm {

// Anchors closer than this (points) have no direction between them: a
// symmetric edit on such a chord, an arc drag onto a neighbour and a
// two-anchor circle of that diameter change nothing.
inline constexpr double kSegmentMinDistance = 0.001;

// Central angles below 0.1 degree leave the arc fit's direction points as
// they were: the arc is as good as straight.
inline constexpr double kArcFitMinAngle = 0.0017453292519943296;

// Direction-line length of the arc drag before the fit, as a fraction of
// the distance between the two anchors.
inline constexpr double kArcDragHandleRatio = 0.3905243168358726;

// The direction-line length of a half circle of diameter d is
// d * kHalfCircleHandleFactor (half the diameter times the 180-degree
// entry of the arc constant table and its scale).
inline constexpr double kHalfCircleHandleFactor = 0.5 * 1.1045696 * 1.207118501179102;

// A curve of the path: from anchor `a` to anchor `b`.
struct CurveEnds {
  int a = 0;
  int b = 0;
};

// The curve a hit names by its segment index k (the index of the curve's
// end anchor): k - 1 to k, and on a closed path k = 0 the closing curve
// from the last anchor to anchor 0. Nullopt for k = 0 on an open path, an
// index outside the path and a path of fewer than two anchors.
std::optional<CurveEnds> CurveOfHit(int n, bool closed, int k);

// Where the press was and where the pointer is (artwork coordinates).
struct SegmentDrag {
  AIRealPoint press;
  AIRealPoint current;
};

// Bends curve k (segment-edit tool): a retracted direction point of the
// curve is first pulled out to a third of the way towards the other, and
// its anchor made a corner; then the curve's out point moves by (1 - t) and
// its in point by t of the drag. A smooth anchor's other direction point
// turns with the moved one and keeps its length.
std::optional<std::vector<AIPathSegment>> BendCurve(std::span<const AIPathSegment> segs, bool closed, int k, double t,
                                                    const SegmentDrag& drag);

// Moves anchor k to `to`; its direction points move with it, a retracted one
// stays retracted exactly. Nullopt when the anchor is already there.
std::optional<std::vector<AIPathSegment>> MoveAnchor(std::span<const AIPathSegment> segs, int k,
                                                     const AIRealPoint& to);

// Which direction point of anchor k a hit names.
enum class DirectionSide { kOut, kIn };

// Drags the out or in point of anchor k to `to` (segment-edit tool). A
// smooth anchor's opposite point turns to stay opposite, with its own
// length, unless `breakSmooth` (Alt); then, and for a corner, the anchor
// becomes a corner and the opposite point stays.
std::optional<std::vector<AIPathSegment>> DragDirectionPoint(std::span<const AIPathSegment> segs, int k,
                                                             DirectionSide side, const AIRealPoint& to,
                                                             bool breakSmooth);

// The symmetric tool's settings a symmetric edit reads.
struct SymmetricSettings {
  bool fixRatio = false;
  double ratio = 0;  // fraction of the chord length
  bool fixAngle = false;
  double angle = 0;  // radians, opening between chord and direction line
};
SymmetricSettings SettingsOf(const SymmSegParams& record);

// A symmetric edit: the path, the ratio and signed opening angle of the
// edited curve (the record's currentRatio and currentAngle, the angle in
// (-pi, pi]) and the helper lines A, A.out, B.in, B.
struct SymmetricResult {
  std::vector<AIPathSegment> segments;
  double ratio = 0;
  double angle = 0;
  std::array<AIRealPoint, 4> construction{};
};

// Bends curve k symmetrically about the perpendicular bisector of its
// chord: the end nearer the press (t < 0.5 drives the out point of the
// start anchor, else the in point of the end anchor) follows the drag as
// BendCurve's would, held to the fixed length and/or angle, on the side of
// the chord the pointer is on; the other end becomes its mirror image. Both
// anchors become corners. Nullopt on a zero chord.
std::optional<SymmetricResult> SymmetricCurveDrag(std::span<const AIPathSegment> segs, bool closed, int k, double t,
                                                  const SegmentDrag& drag, const SymmetricSettings& settings);

// Drags the out or in point of anchor k to `to` under the same constraints,
// mirroring the other end of its curve; the owning anchor becomes a corner.
// Nullopt when the point is already at `to`, when it starts no curve (an
// open path's end) or on a zero chord.
std::optional<SymmetricResult> SymmetricPointDrag(std::span<const AIPathSegment> segs, bool closed, int k,
                                                  DirectionSide side, const AIRealPoint& to,
                                                  const SymmetricSettings& settings);

// The ratio (fraction of the chord) and the opening angle (radians, its
// magnitude, 0..pi) of one end of a curve, as Shift + Alt reads them; a
// retracted point reads 0 and 0. Nullopt on a zero chord or a point that
// starts no curve.
struct SymmetricReading {
  double ratio = 0;
  double angle = 0;
};
std::optional<SymmetricReading> ReadCurveEnd(std::span<const AIPathSegment> segs, bool closed, int k, double t);
std::optional<SymmetricReading> ReadDirectionPoint(std::span<const AIPathSegment> segs, bool closed, int k,
                                                   DirectionSide side);

// Makes an anchor smooth by turning one of its direction points opposite
// the other (or, when that one is retracted, opposite the neighbour's
// facing direction point), keeping the turned point's length.
// On a curve (Shift-click, curve k at t): the anchor nearer the click, its
// point on the curve's side; a retracted one is first pulled out to a third.
// With no neighbour on the other side the anchor is only made a corner.
std::optional<std::vector<AIPathSegment>> MakeSmoothOnCurve(std::span<const AIPathSegment> segs, bool closed, int k,
                                                            double t);
// On a direction point of anchor k: that point is turned; a retracted one
// changes nothing.
std::optional<std::vector<AIPathSegment>> MakeSmoothAtPoint(std::span<const AIPathSegment> segs, bool closed, int k,
                                                            DirectionSide side);

// Inserts a smooth anchor into curve k at parameter t, splitting the cubic
// (a straight curve gets `hitPoint` with retracted direction points). The
// anchor goes between the curve's anchors, after the last one on the
// closing curve; `index` is where it stands.
struct InsertedAnchor {
  std::vector<AIPathSegment> segments;
  int index = 0;
};
std::optional<InsertedAnchor> InsertAnchor(std::span<const AIPathSegment> segs, bool closed, int k, double t,
                                           const AIRealPoint& hitPoint);

// The path without anchor k; an empty vector when the path had fewer than
// two anchors (the caller disposes of the path then). Nullopt for an index
// outside the path and for a path that is not finite.
std::optional<std::vector<AIPathSegment>> DeleteAnchor(std::span<const AIPathSegment> segs, int k);

// Fits curve S -> E to a circular arc: the direction points of S and E keep
// their lines and get the lengths of the arc tangent to both (by the arc
// constant table); parallel normals give a half circle on the two tangent
// points. A direction point turned more than 90 degrees from the one it
// replaces is reflected through its anchor. Central angles below
// kArcFitMinAngle leave both as they are.
void FitArc(AIPathSegment& start, AIPathSegment& end);

// The arc approximation tool's drag of anchor k to `to`: the anchor moves
// and the two curves meeting at it become circular arcs whose tangents
// depend on whether the anchor and its neighbours are smooth or corners
// (a corner: corner flag, a retracted direction point or an open path's
// end). `toggle` (Shift) inverts the anchor's own status. A closed
// two-anchor path becomes a circle on the diameter from the other anchor to
// `to` unless both are corners. Nullopt when a neighbour is within
// kSegmentMinDistance of `to`.
std::optional<std::vector<AIPathSegment>> ArcAnchorDrag(std::span<const AIPathSegment> segs, bool closed, int k,
                                                        const AIRealPoint& to, bool toggle);

// One changed anchor of a path.
struct AnchorEdit {
  int index = 0;
  AIPathSegment segment{};
};
using AnchorEdits = std::vector<AnchorEdit>;

// The same drag as the anchors it changes (the dragged one and up to two
// neighbours on either side, each once), so that a drag step costs the
// same on a path of any length.
std::optional<AnchorEdits> ArcAnchorEdit(std::span<const AIPathSegment> segs, bool closed, int k,
                                         const AIRealPoint& to, bool toggle);

// The direction line the numeric edit acts on: the hit direction point
// itself, or for a curve hit the start anchor's out point when t < 0.5,
// else the end anchor's in point. Nullopt for an anchor (or anything else).
struct DirectionTarget {
  int anchor = 0;
  DirectionSide side = DirectionSide::kOut;
};
std::optional<DirectionTarget> DirectionTargetOf(int n, bool closed, std::int32_t hitPart, int k, double t);

// Sets the target's length and/or direction from the record (whichever is
// fixed); the anchor becomes a corner. Nullopt when neither is fixed.
std::optional<std::vector<AIPathSegment>> ApplyDirectionLine(std::span<const AIPathSegment> segs,
                                                             const DirectionTarget& target,
                                                             const FixDirLineParams& record);

// The target's current length and direction (0 and 0 when retracted).
struct DirectionReading {
  double length = 0;
  double direction = 0;  // radians, (-pi, pi]
};
DirectionReading ReadDirectionLine(std::span<const AIPathSegment> segs, const DirectionTarget& target);

// How each anchor of the edited path is marked after a gesture so that the
// wanted direction lines show: a plain point shows none, a direction point
// marked with its anchor shows that line.
enum class AnchorMark { kNone, kPoint, kIn, kOut, kInAndOut };

// The marks of the n anchors after a gesture whose press hit part hitPart at
// index k (for a curve hit, k is the end anchor B; on a closed path k = 0 is
// the closing curve from the last anchor). lineDisplay 0 marks every anchor
// as a point, 2 every anchor with both lines; any other value shows only
// what was edited: the hit anchor with both lines, or for a curve the start
// anchor's out line and the end anchor's in line. An index that no longer
// names an anchor (the gesture removed it) marks nothing.
std::vector<AnchorMark> LineDisplayMarks(int n, bool closed, std::int32_t hitPart, int k, int lineDisplay);

}  // namespace qm

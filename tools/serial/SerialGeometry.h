// The geometry of the three serial drawing tools: the next point of a
// serial line (length and angle snapping), the next curve of a serial curve
// (plain and smooth forms), the next arc or tangent line of a serial arc
// (centre, choice of the arc, radius and angle modes, the three-point start
// arc), and the closing of a drawing on its first anchor. Pure functions over
// a copy of the path's segments; no host.
//
// Every step works on the end of the path only and answers a TailEdit: the
// path from `first` on is replaced by `segments`. A controller therefore
// reads and writes the last few anchors, never the whole path, and a click
// costs the same on a path of ten anchors and of ten thousand.
//
// Points are artwork coordinates (points, y up); angles are radians
// counter-clockwise from the positive x axis. Input that is not finite, and
// results that would not be, leave the path alone (nullopt).
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "QMTypes.h"
#include "records/ToolRecords.h"

namespace qm {

// A release within this distance (points, in both coordinates) of the first
// anchor closes the drawing; an arc toward a point this close to the last
// anchor is not drawn; a three-point start arc dragged this close to the
// second anchor only moves it.
inline constexpr double kSerialNearTolerance = 0.1;
// On closing, first-anchor coordinates this close to the second-to-last
// anchor's take its value, so that a closing edge drawn straight stays
// exactly straight.
inline constexpr double kSerialAlignTolerance = 0.001;
// Angle steps below one degree (radians) do not snap: the step would be
// finer than the pointer.
inline constexpr double kSerialMinSnapAngle = 0.017435839227423353;
// Length and radius steps below this (points) do not snap.
inline constexpr double kSerialMinSnapLength = 1.0;
// The closing anchor is smooth when its two direction lines are opposite
// within 0.1 degree.
inline constexpr double kSerialCloseSmoothTolerance = 0.0017453292519943296;
// The smooth form of the serial curve keeps the previous anchor smooth when
// its two direction lines are opposite within half a degree.
inline constexpr double kSerialCurveSmoothTolerance = 0.008726646259971648;
// Leaving directions within 0.01 degree of zero count as zero.
inline constexpr double kSerialZeroAngle = 0.00017453292519943296;

// Fewest anchors a drawing needs before a release on its first anchor
// closes it.
inline constexpr int kSerialLineMinCloseAnchors = 4;
inline constexpr int kSerialCurveMinCloseAnchors = 3;
inline constexpr int kSerialArcMinCloseAnchors = 3;

// The change one step makes to the end of a path: the anchors from index
// `first` on are replaced by `segments` (which may be longer or shorter).
struct TailEdit {
  int first = 0;
  std::vector<AIPathSegment> segments;
};

// x rounded to the nearest whole number, halves away from zero (the
// tools' rule for snapping to steps).
double RoundHalfAway(double x);

// A corner anchor at p without direction lines.
AIPathSegment CornerAnchor(const AIRealPoint& p);

// ---- Serial line ----

struct SerialLineStep {
  TailEdit edit;
  double length = 0;  // currentLength: the placed segment's length, points
  double angle = 0;   // currentAngle: its direction, radians
};

// The next point of a serial line toward `cursor` on a path of at least one
// anchor. The reference anchor is the last one, or with `replaceLast`
// (Shift) and two or more anchors the one before it, whose place the new
// point then takes; on a one-anchor path `replaceLast` moves the anchor.
// Unless `suspendSnapping` (Ctrl): a fixed length mode gives the segment
// `fixedLength`; a snap mode with snapLength >= 1 rounds its length to whole
// steps (at least one); snapAngleOn with snapAngle >= 1 degree rounds its
// direction to whole steps. The reference anchor becomes a corner without
// an out direction line; the new anchor is a corner without direction lines.
std::optional<SerialLineStep> SerialLinePoint(std::span<const AIPathSegment> path, const AIRealPoint& cursor,
                                              const SerialLineParams& params, bool replaceLast, bool suspendSnapping);

// True when the line tool's settings snap the pointer's point (a length
// mode other than free, or angle snapping); the pointer then does not snap
// to anchors under it.
bool SerialLineSnaps(const SerialLineParams& params, bool suspendSnapping);

// ---- Serial curve ----

// The next curve of a serial curve from the last anchor Q to the new anchor
// P, bent toward `cursor` C (C equals P for a plain click). Plain form: the
// two inner control points stand half a chord apart along the chord, a
// quarter chord either side of C. Smooth form (`smooth`, Shift, with two or
// more anchors): Q's out point lies on Q's tangent, on the line through C
// parallel to the chord; it falls back to the plain form when the two are
// parallel. The new anchor is a corner without an out direction line.
std::optional<TailEdit> SerialCurveStep(std::span<const AIPathSegment> path, const AIRealPoint& P,
                                        const AIRealPoint& cursor, bool smooth);

// The four corners of the construction art the curve tool shows while
// dragging: Q, Q.out, P.in, P of the step's edit.
std::vector<AIRealPoint> SerialCurveConstruction(const TailEdit& edit);

// ---- Serial arc ----

struct SerialArcStep {
  TailEdit edit;
  double radius = 0;  // currentRadius: radius, or the tangent line's length
  double angle = 0;   // currentAngle: central angle, or the line's direction
};

// The direction the path travels at its last anchor E: from E.in to E, or
// from the previous anchor's out point to E when E.in is retracted. On a
// one-anchor path `startDirection` when given. Nullopt when the path has no
// direction at its end.
std::optional<double> SerialTravelDirection(std::span<const AIPathSegment> path,
                                            std::optional<double> startDirection);

// An arc from the last anchor E toward `cursor`, tangent to the travel
// direction (its opposite with `reversed`, Shift). `startDirection` stands
// for the travel direction of a one-anchor path (the view's start
// direction). Unless `suspendSnapping` (Ctrl) the radius and the central
// angle follow the record's modes; a radius snap step below 1 point does
// not snap. Sweeps above 90 degrees are cut into equal pieces of at most 90
// degrees. Nullopt (nothing drawn) when the cursor is within 0.1 point of E,
// when the path has no travel direction, when no circle fits (the cursor on
// the tangent line), or when the radius comes out zero.
std::optional<SerialArcStep> SerialArcPiece(std::span<const AIPathSegment> path, const AIRealPoint& cursor,
                                            const SerialArcParams& params, bool reversed, bool suspendSnapping,
                                            std::optional<double> startDirection);

// A straight line from the last anchor E along the travel direction (on a
// one-anchor path `startDirection`, or the direction to the cursor without
// one), turned round when the cursor lies more than 90 degrees from it.
// Its length is the cursor's distance, snapped or fixed by the radius mode
// unless `suspendSnapping`.
std::optional<SerialArcStep> SerialTangentLine(std::span<const AIPathSegment> path, const AIRealPoint& cursor,
                                               const SerialArcParams& params, bool suspendSnapping,
                                               std::optional<double> startDirection);

// The first arc of a new path through its two anchors S and M and the
// cursor C: the path (exactly two anchors) is rewritten from S as the arc
// S -> C through M, with the radius and angle modes applied. A cursor
// within 0.1 point of M just moves M there. Nullopt when two of the points
// coincide or the three lie on one line.
std::optional<SerialArcStep> SerialThreePointArc(std::span<const AIPathSegment> path, const AIRealPoint& cursor,
                                                 const SerialArcParams& params, bool suspendSnapping);

// ---- Closing ----

// What closing changes: the first anchor's new record; the last anchor is
// removed and the path closed.
struct SerialClosing {
  AIPathSegment first;
};

// The closing of an open drawing whose last anchor lies within 0.1 point of
// its first (both coordinates) and that has at least `minAnchors` anchors.
// With `alignFirst` (line and curve tools) first-anchor coordinates within
// 0.001 of the second-to-last anchor's take its values. The first anchor
// takes the last one's in point and is smooth when its direction lines are
// opposite within 0.1 degree. Nullopt when the drawing does not close.
std::optional<SerialClosing> SerialClose(std::span<const AIPathSegment> path, int minAnchors, bool alignFirst);
// The same from the three anchors it reads (the first, the second-to-last
// and the last) and the path's anchor count, for a caller that does not
// hold the whole path.
std::optional<SerialClosing> SerialClose(const AIPathSegment& first, const AIPathSegment& beforeLast,
                                         const AIPathSegment& last, int anchorCount, int minAnchors,
                                         bool alignFirst);

// The same path drawn the other way round: anchors in reverse order, each
// with its in and out points exchanged.
std::vector<AIPathSegment> ReversedPath(std::span<const AIPathSegment> path);

}  // namespace qm

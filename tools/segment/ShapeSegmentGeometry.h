// What the shape segment tools make of one curve of a path: the half
// ellipse on its chord, the two ovalize variants (a quarter ellipse fitted
// to the neighbouring tangents) and the horizontal or vertical line through
// the pointer. Pure functions over a copy of a path's segments (artwork
// coordinates, points, y up); the controllers read the path, call these and
// write the answer back.
//
// A function that answers nullopt leaves the path as it is: a hit that names
// no curve, too few anchors, a zero chord, tangents that do not meet (or are
// not parallel where they must be), input or a result that is not finite.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "QMTypes.h"
#include "records/ToolRecords.h"
#include "tools/segment/SegmentGeometry.h"

namespace qm {

// The half ellipse's height modes (EllipseSegParams::heightMode).
enum class HeightMode : std::int16_t { kFree = 0, kSnap = 1, kFixed = 2 };

// A path holds at most this many anchors (the host counts them in 16 bits):
// an edit that adds one to a full path does nothing.
inline constexpr int kMaxAnchors = 32767;

// The signed area the path encloses, exact for cubic segments: positive for
// a path running clockwise in the y-up artwork coordinates, negative for
// counter-clockwise; an open path is closed by a straight chord. 0 for
// fewer than two anchors.
double SignedPathArea(std::span<const AIPathSegment> segs);

// The half ellipse's height as a fraction of the half chord of curve A -> B
// (a and b the anchors' positions):
// - free: the drag's component along the chord's left normal n (the half
//   chord turned a quarter counter-clockwise), over the half chord;
// - snap: the same, cut toward zero to whole steps of snapUnit half chords
//   (the step count held to 16 bits);
// - fixed: fixedHeight, negated with `flip` (Shift) and negated again when
//   `signedArea` is negative, so that a fixed height bulges to the same side
//   of a path whichever way it runs.
// Nullopt on a chord shorter than 2 * kSegmentMinDistance, a snap step
// below kSegmentMinDistance, a mode outside 0..2 or non-finite input.
std::optional<double> HalfEllipseHeight(const AIRealPoint& a, const AIRealPoint& b, const EllipseSegParams& params,
                                        const SegmentDrag& drag, bool flip, double signedArea);

// Curve k as half an ellipse of height `height` (fraction of the half
// chord) on its chord: both anchors become corners with direction points
// kKappa * height along n; a smooth anchor is inserted at the apex, between
// the curve's anchors (at the end of the path for a closed path's closing
// curve). `index` is where the new anchor stands.
std::optional<InsertedAnchor> HalfEllipse(std::span<const AIPathSegment> segs, bool closed, int k, double height);

// Smooth ovalize of curve R = k-1 -> S = k (at least four anchors; not an
// open path's first or last curve). Each end's tangent is its outer
// direction point, or the neighbour's facing point when that is retracted
// (the anchor then becomes a corner, else smooth). The curve becomes the
// quarter ellipse inscribed in the corner where the tangents meet, or with
// `centred` (Shift) the quarter ellipse centred there, both anchors corners.
// Nullopt when the tangents are parallel or both vertical.
std::optional<std::vector<AIPathSegment>> SmoothOvalize(std::span<const AIPathSegment> segs, bool closed, int k,
                                                        bool centred);

// Edge ovalize of the same curve between two parallel tangents: the foot F
// of S's normal on R's tangent line decides the quarter ellipse, inscribed
// (tangent at R, square at S) or centred on F; `flip` (Shift) swaps the
// variant the geometry picks. Nullopt when the tangents are not parallel
// or F lies within 1 pt of R in both x and y.
std::optional<std::vector<AIPathSegment>> EdgeOvalize(std::span<const AIPathSegment> segs, bool closed, int k,
                                                      bool flip);

// Which way a line-ize runs.
enum class LineAxis { kHorizontal, kVertical };

// Curve k as a straight horizontal line at the pointer's y (vertical: at
// its x): both anchors move across to it with their outer direction points,
// the curve's own direction points retract, both anchors become corners.
// Nullopt when the anchors share that x (vertical: y) already.
std::optional<std::vector<AIPathSegment>> Linearize(std::span<const AIPathSegment> segs, bool closed, int k,
                                                    LineAxis axis, const AIRealPoint& pointer);

// Moves anchor k across to the pointer's y (vertical: x) only, its direction
// points along. Nullopt when it is already there.
std::optional<std::vector<AIPathSegment>> MoveAnchorAcross(std::span<const AIPathSegment> segs, int k, LineAxis axis,
                                                           const AIRealPoint& pointer);

}  // namespace qm

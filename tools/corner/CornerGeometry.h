// The shapes the six corner tools put in place of a sharp corner: round and
// reverse round fillets, oval and reverse oval curves, the L-shaped notch
// and the bevel. Pure functions over a copy of a path's segments; the
// controllers read the path, pass the pointer and the tool's record, write
// the returned segments back and store the returned values in the record.
//
// Every function answers nullopt when the corner is left as it is: too few
// segments, an open path's end, handles or curves at the corner, a pointer
// on an edge line, sizes that vanish, or input that is not finite.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "QMTypes.h"
#include "records/ToolRecords.h"

namespace qm {

// Sizes below this (points) are no size at all: a frame side this short has
// no usable direction, a side length this short makes no corner.
inline constexpr double kCornerMinSide = 0.001;

// Fillet radii below this (points) leave the corner sharp; pressing on the
// anchor without moving gives radius 0.
inline constexpr double kCornerMinRadius = 0.1;

// Half a degree in radians: a fillet whose half opening is this close to a
// quarter turn (edges within a degree of one line) is not built.
inline constexpr double kCornerStraightTolerance = 0.008726646259971648;

// Neighbouring anchors closer than this in both coordinates make the side
// corners refuse the corner.
inline constexpr double kCornerNeighbourTolerance = 0.1;

// The change a corner tool makes: the one segment at `index` is deleted and
// `segments` are inserted in its place, in path order.
struct CornerEdit {
  int index = 0;
  std::vector<AIPathSegment> segments;
  // The helper lines shown while dragging: an open path through the three
  // points, without handles. Absent for the tools that draw none.
  std::optional<std::array<AIRealPoint, 3>> construction;
};

// Where the press happened and where the pointer is now (artwork
// coordinates). A press on an anchor reports the anchor's own position.
struct CornerDrag {
  AIRealPoint mouseDown;
  AIRealPoint current;
};

// Result of the round and reverse round corners: the edit and the radius
// the controller shows and stores as lastRadius.
struct RoundCornerResult {
  CornerEdit edit;
  double radius = 0;
};

// Result of the oval, reverse oval and L-shaped corners: the edit and the
// record's lastSide1, lastSide2 and equalSides. Without equal sides a side
// lying on its edge's extension beyond the corner is negative.
struct SideCornerResult {
  CornerEdit edit;
  double lastSide1 = 0;
  double lastSide2 = 0;
  bool equalSides = false;
};

// Result of the bevel: the edit and the record's lastSide, lastSecond
// (the second side, or with equal sides the chamfer face's length),
// cornerAngle (opening of the sector used, 0 to pi) and equalSides.
struct BevelCornerResult {
  CornerEdit edit;
  double lastSide = 0;
  double lastSecond = 0;
  double cornerAngle = 0;
  bool equalSides = false;
};

// Replaces corner i by a circular fillet tangent to both edges, built in the
// sector of the pointer. The radius is the drag length times the sine of
// half the sector's opening (mode 0), that snapped up to snapUnit (mode 1)
// or fixedRadius (mode 2). Sweeps up to 90 degrees give one segment, longer
// ones two. The construction path runs tangent point, centre, tangent point.
std::optional<RoundCornerResult> RoundCorner(std::span<const AIPathSegment> segs, bool closed, int i,
                                             const RoundCornerParams& record, const CornerDrag& drag);

// Replaces corner i by a circular arc centred on the corner itself (a
// scoop), spanning the sector of the pointer. The radius is the drag length
// (mode 0), snapped up to snapUnit (mode 1) or fixedRadius (mode 2). Nearly
// straight corners are cut too, by an arc of about 180 degrees. No
// construction path.
std::optional<RoundCornerResult> RevRoundCorner(std::span<const AIPathSegment> segs, bool closed, int i,
                                                const RevRoundCornerParams& record, const CornerDrag& drag);

// How the side corners pick their corner and sizes.
//   Vertex drag: first == -1 and second is the corner anchor's index; the
//   pointer's sector and, by mode, its position give the two sides.
//   Two-side click: first and second are the segments (curve hits, named by
//   their end anchor) of the press and of the pointer; they must meet at one
//   anchor, and the record's side1 and side2 are used, exchanged when the
//   second click came first in path order. A negative side lies on its
//   edge's extension beyond the corner.
// `equal` (Shift during a vertex drag) makes both sides the longer one.
// Modes other than those listed act as free drag.

// A quarter-ellipse-like curve bulging towards the corner.
std::optional<SideCornerResult> OvalCorner(std::span<const AIPathSegment> segs, bool closed, int first, int second,
                                           bool equal, const OvalCornerParams& record, const CornerDrag& drag);

// The same curve bulging away from the corner.
std::optional<SideCornerResult> RevOvalCorner(std::span<const AIPathSegment> segs, bool closed, int first, int second,
                                              bool equal, const RevOvalCornerParams& record, const CornerDrag& drag);

// A rectangular notch: two straight sides parallel to the edges meeting at
// the parallelogram's outer corner (exactly the pointer in free drag).
// No construction path.
std::optional<SideCornerResult> RectCorner(std::span<const AIPathSegment> segs, bool closed, int first, int second,
                                           bool equal, const RectCornerParams& record, const CornerDrag& drag);

// A straight chamfer. Vertex-drag mode 3 sizes both sides so that the
// chamfer face is fixedFace long.
std::optional<BevelCornerResult> BevelCorner(std::span<const AIPathSegment> segs, bool closed, int first, int second,
                                             bool equal, const BevelCornerParams& record, const CornerDrag& drag);

// What the host write-back does with an edit: delete the segment at
// edit.index and insert edit.segments there. An index outside the path
// leaves it unchanged.
void ApplyCornerEdit(std::vector<AIPathSegment>& segs, const CornerEdit& edit);

}  // namespace qm

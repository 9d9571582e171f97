// Handle lengths for circular arcs drawn as cubic Bezier segments, read from
// two measured tables: the 19-row handle table of the corner tools (sweeps
// 0 to 90 degrees) and the 37-entry arc constant table T (central angles
// 0 to 180 degrees) of the arc approximation, the serial arc tool and smart
// round. Pure functions; angles in radians, lengths in points.
#pragma once

#include "geometry/Geometry.h"

namespace qm {

// Scale of table T: the direction-line length of a circular arc of radius r
// and central angle theta is ArcTableFactor(theta) * r * kArcTableScale.
inline constexpr double kArcTableScale = 1.1045696;

// Sweeps up to this angle (90 degrees, in radians) are drawn as one Bezier
// segment, longer ones as two segments of half the sweep each.
inline constexpr double kArcOneSegmentMaxSweep = kPi / 2;

// Which handles of the arc a length is asked for.
enum class ArcHandleRole {
  // The handles at the arc's two end anchors.
  Outer,
  // The two handles at the middle anchor of a two-segment arc.
  Middle,
};

// Sweeps computed from the directions of a right angle land a few ulps
// either side of 90 degrees; up to this much above still counts as 90.
inline constexpr double kArcSweepTolerance = 1e-9;

// 1 for sweeps of at most 90 degrees (within kArcSweepTolerance), 2 above.
int ArcSegmentCount(double sweepRad);

// Handle length (points) for a circular arc of radius r (points) and sweep
// sweepRad: kKappa * r * f. For a one-segment arc every handle uses the
// average of the table's two columns at the sweep and `role` does not
// matter; for a two-segment arc the outer handles use column B and the
// middle handles column A, both at half the sweep.
// A negative sweep uses its magnitude (the arc's direction does not change
// its handle lengths); sweeps beyond 180 degrees are taken as 180 degrees,
// the most two segments cover; a NaN sweep gives 0 (retracted handles).
// r is used as given.
double ArcHandleLength(double sweepRad, double r, ArcHandleRole role);

// Entry of table T for central angle thetaRad, interpolated linearly between
// the 5-degree rows. Exact table values at the rows (90 degrees gives
// 0.5000003621320015, 180 degrees 1.207118501179102).
// A negative angle uses its magnitude; beyond 180 degrees the last two rows
// are extended linearly; a non-finite angle gives 0.
double ArcTableFactor(double thetaRad);

}  // namespace qm

// Point arithmetic, line intersection, the size snap and the corner frame:
// the numeric helpers every corner tool, segment tool, effect and plug-in
// group builds on. Pure functions over plain values; nothing here calls the
// host or keeps state.
//
// All points are artwork coordinates in points with the y axis pointing up;
// all angles are radians measured counter-clockwise from the positive x axis.
#pragma once

#include <numbers>
#include <optional>

#include "QMTypes.h"

namespace qm {

// Handle length of a quarter circle of radius 1 drawn as one cubic.
inline constexpr double kKappa = 0.5522848;

// Coordinate differences and slopes below this count as zero in
// LineIntersect (a line with |dx| below it is vertical, slopes closer than
// it are parallel).
inline constexpr double kLineTolerance = 0.001;

// 0.01 degree in radians: a reference point whose direction from the corner
// is this close to an edge line's lies on that line.
inline constexpr double kEdgeAngleTolerance = 0.00017453292519943296;

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2 * kPi;
inline constexpr double kDegreesPerRadian = 180 / kPi;

// Component-wise arithmetic on points and vectors.
inline AIRealPoint operator+(const AIRealPoint& p, const AIRealPoint& q) { return {p.h + q.h, p.v + q.v}; }
inline AIRealPoint operator-(const AIRealPoint& p, const AIRealPoint& q) { return {p.h - q.h, p.v - q.v}; }
inline AIRealPoint operator*(const AIRealPoint& p, double s) { return {p.h * s, p.v * s}; }
inline AIRealPoint operator*(double s, const AIRealPoint& p) { return {p.h * s, p.v * s}; }

// Direction of q - p in radians, in (-pi, pi] as atan2 gives it; 0 when
// p equals q. Callers that need [0, 2pi) add 2pi to negative results.
double Angle(const AIRealPoint& p, const AIRealPoint& q);

// Euclidean distance between p and q, in points.
double Distance(const AIRealPoint& p, const AIRealPoint& q);

// The vector of length `length` (points) in direction `angleRad`:
// (length * cos a, length * sin a).
AIRealPoint Polar(double length, double angleRad);

// Exact equality of both coordinates, no tolerance (a direction point equal
// to its anchor means "no handle", so near-equal must not count).
bool Equal(const AIRealPoint& p, const AIRealPoint& q);

// Intersection of the infinite line through p1 and p2 with the line through
// p3 and p4, by slopes: a line whose x extent is below kLineTolerance is
// treated as vertical at the x of its second point, and slopes closer than
// kLineTolerance are parallel. Nullopt for parallel lines, for two vertical
// lines, for input that is not finite and for a result that overflows.
// A degenerate line (p1 equal to p2) counts as vertical through p2.
std::optional<AIRealPoint> LineIntersect(const AIRealPoint& p1, const AIRealPoint& p2, const AIRealPoint& p3,
                                         const AIRealPoint& p4);

// Snaps a dragged size up to the next multiple of `unit` (both in points):
// (trunc(x / unit) + 1) * unit, so an exact multiple moves up one unit
// (SnapUp(40, 20) == 60) and 0 < x < unit gives unit. The quotient truncates
// toward zero, which for negative x lands one unit higher than the nearest
// multiple above (SnapUp(-5, 20) == 20).
// Quotients beyond the 16-bit range are neither wrapped nor clamped: the
// same rule holds on the whole double range (a clamped quotient would snap
// large sizes down, a wrapped one to a negative size). A unit that is not
// a finite number > 0, or an x that is not finite, leaves x unchanged (no
// snapping).
double SnapUp(double x, double unit);

// The parallelogram a corner tool fits into corner S of the path ...P, S, N...
// for reference point R: A lies on the line through P and S, B on the line
// through N and S, and S, A, R', B are the corners in order (R' = A + B - S,
// equal to R up to rounding when the frame is built from the pointer).
// A and B lie towards P and N when R is inside the corner, on the
// extensions beyond S when R is in the opposite sector, one of each in the
// two side sectors.
struct CornerFrameResult {
  AIRealPoint A;
  AIRealPoint B;
  double aP;  // Angle(S, P), radians in (-pi, pi]
  double aN;  // Angle(S, N), radians in (-pi, pi]
  AIRealPoint R;  // the fourth corner R'
};

// Nullopt when R equals S, when P or N equals S (an edge without a
// direction), when R lies within kEdgeAngleTolerance of either edge line
// (on either side of S), when an intersection does not exist (P, S and N
// on one line) or for input that is not finite.
std::optional<CornerFrameResult> CornerFrame(const AIRealPoint& P, const AIRealPoint& S, const AIRealPoint& N,
                                             const AIRealPoint& R);

}  // namespace qm

// Measures of one cubic Bezier segment: arc length, the parameter at an arc
// length, division at a parameter and end tangents. Pure functions in
// points; the host's Bezier measure service answers with them.
#pragma once

#include <optional>
#include <utility>

#include "QMTypes.h"
#include "pathops/CurveEngine.h"

namespace quillhost::pathops {

// The arc length of b, by adaptive Gauss-Legendre quadrature of its speed.
// An interval is halved until halving it changes its estimate by no more
// than flatness times 1e-7 of the control polygon's length (shared out
// between the halves), so flatness 0.001 gives better than 1e-9 relative
// on ordinary curves. Nullopt for a flatness that is not finite or not
// positive, points that are not finite, or a length that overflows.
std::optional<double> ArcLength(const Bezier& b, double flatness);

// The parameter t in [0, 1] at which the arc length from b's start is
// `length` (within toleranceLength), by Newton's method on the length
// guarded by bisection; 0 for lengths up to 0 and 1 from the whole length
// on. Nullopt for bad arguments (non-finite values, a tolerance not
// positive) and for a curve whose length overflows.
std::optional<double> ParameterAtLength(const Bezier& b, double length, double toleranceLength);

// The two pieces of b either side of t (de Casteljau); t must lie in
// [0, 1].
std::optional<std::pair<Bezier, Bezier>> DivideAt(const Bezier& b, double t);

// Unit directions b leaves its start in and arrives at its end in (a
// retracted handle gives the direction to the next distinct control
// point); nullopt when all four points coincide.
std::optional<std::pair<AIRealPoint, AIRealPoint>> EndTangents(const Bezier& b);

}  // namespace quillhost::pathops

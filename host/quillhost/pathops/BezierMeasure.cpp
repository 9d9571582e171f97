/*
 * Measures a single cubic. Its length comes from adaptive 8-point Gauss-Legendre integration of
 * the speed |B'(t)|: Rule estimates one interval, and Adaptive keeps halving until the halves
 * agree with the whole. ParameterAtLength inverts that length with bracketed Newton steps,
 * DivideAt splits a curve by de Casteljau, and EndTangents finds the end directions. Every entry
 * point answers nullopt for input that is not finite.
 */
#include "pathops/BezierMeasure.h"

#include <algorithm>
#include <cmath>

namespace quillhost::pathops {

namespace {

// Relative share of the control polygon's length one flatness unit allows.
constexpr double kFlatnessScale = 1e-7;
// Caps the recursion so a curve that never settles cannot recurse without end.
constexpr int kMaxQuadratureDepth = 40;
constexpr int kMaxNewtonSteps = 60;
// Differences of quadrature estimates this small relative to them are
// rounding.
constexpr double kRoundingShare = 1e-15;

// The 8-point Gauss-Legendre rule on [-1, 1].
constexpr double kNodes[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267, 0.9602898564975363};
// The nodes are symmetric, so each one is used at both +x and -x with the same weight.
constexpr double kWeights[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};

bool Finite(AIRealPoint p) { return std::isfinite(p.h) && std::isfinite(p.v); }
bool Finite(const Bezier& b) { return Finite(b.p[0]) && Finite(b.p[1]) && Finite(b.p[2]) && Finite(b.p[3]); }

// Computes B'(t) = 3(1-t)²(P1-P0) + 6(1-t)t(P2-P1) + 3t²(P3-P2). For the line
// (0,0),(1,0),(2,0),(3,0) this is 3 for every t, so the length is 3.
double Speed(const Bezier& b, double t) {
  const double m = 1 - t;
  const double a = 3 * m * m, c = 6 * m * t, d = 3 * t * t;
  const double x = a * (b.p[1].h - b.p[0].h) + c * (b.p[2].h - b.p[1].h) + d * (b.p[3].h - b.p[2].h);
  const double y = a * (b.p[1].v - b.p[0].v) + c * (b.p[2].v - b.p[1].v) + d * (b.p[3].v - b.p[2].v);
  return std::hypot(x, y);
}

// Maps [-1,1] onto [lo,hi] at mid ± half·x and scales the weighted sum by half.
double Rule(const Bezier& b, double lo, double hi) {
  const double half = (hi - lo) / 2, mid = (hi + lo) / 2;
  double sum = 0;
  for (int i = 0; i < 4; ++i)
    sum += kWeights[i] * (Speed(b, mid - half * kNodes[i]) + Speed(b, mid + half * kNodes[i]));
  return sum * half;
}

// `whole` is the caller's estimate for [lo,hi]. The tolerance halves at each level, so the
// allowances of all the leaves add up to at most the tolerance given at the top.
double Adaptive(const Bezier& b, double lo, double hi, double whole, double tolerance, int depth) {
  const double mid = (lo + hi) / 2;
  const double left = Rule(b, lo, mid), right = Rule(b, mid, hi);
  const double sum = left + right;
  // A speed that overflows never settles, and neither does a difference
  // below the sum's rounding: halving further would only double the work,
  // down to the depth limit on every branch.
  if (!std::isfinite(sum) || std::abs(sum - whole) <= std::max(tolerance, kRoundingShare * std::abs(sum)) ||
      depth >= kMaxQuadratureDepth)
    return sum;
  return Adaptive(b, lo, mid, left, tolerance / 2, depth + 1) + Adaptive(b, mid, hi, right, tolerance / 2, depth + 1);
}

// The control polygon is never shorter than the curve, which makes it a scale for tolerances. It
// is zero only when all four points coincide.
double PolygonLength(const Bezier& b) {
  double sum = 0;
  for (int i = 0; i < 3; ++i) sum += std::hypot(b.p[i + 1].h - b.p[i].h, b.p[i + 1].v - b.p[i].v);
  return sum;
}

double LengthBetween(const Bezier& b, double lo, double hi, double tolerance) {
  if (hi <= lo) return 0;
  return Adaptive(b, lo, hi, Rule(b, lo, hi), tolerance, 0);
}

}  // namespace

std::optional<double> ArcLength(const Bezier& b, double flatness) {
  if (!Finite(b) || !std::isfinite(flatness) || !(flatness > 0)) return std::nullopt;
  const double polygon = PolygonLength(b);
  if (!std::isfinite(polygon)) return std::nullopt;
  if (polygon == 0) return 0.0;
  // For example, flatness 0.001 on a polygon 100 pt long gives a tolerance of 0.001 × 1e-7 × 100 =
  // 1e-8 pt.
  const double length = LengthBetween(b, 0, 1, flatness * kFlatnessScale * polygon);
  if (!std::isfinite(length)) return std::nullopt;
  return length;
}

std::optional<double> ParameterAtLength(const Bezier& b, double length, double toleranceLength) {
  if (!Finite(b) || !std::isfinite(length) || !std::isfinite(toleranceLength) || !(toleranceLength > 0)) {
    return std::nullopt;
  }
  const double polygon = PolygonLength(b);
  if (!std::isfinite(polygon)) return std::nullopt;
  // The lengths are measured far more finely than the tolerance asked.
  const double quadrature = std::min(toleranceLength * 1e-3, 1e-12 * std::max(polygon, 1e-300));
  const double total = LengthBetween(b, 0, 1, quadrature);
  if (!std::isfinite(total)) return std::nullopt;
  if (length <= 0 || total == 0) return 0.0;
  if (length >= total) return 1.0;
  double lo = 0, hi = 1;
  // The first guess assumes constant speed: a length of 30 out of 100 starts at t = 0.3.
  double t = length / total;
  for (int i = 0; i < kMaxNewtonSteps; ++i) {
    // Each step integrates again from 0 to t; nothing is accumulated between steps.
    const double f = LengthBetween(b, 0, t, quadrature) - length;
    if (std::abs(f) <= toleranceLength) return t;
    (f < 0 ? lo : hi) = t;
    const double speed = Speed(b, t);
    // Zero speed, at a cusp or at an end with a retracted handle, forces a point outside the
    // bracket, and with it the bisection below.
    double next = speed > 0 ? t - f / speed : lo - 1;
    // Newton's step when it stays inside the bracket, halving otherwise.
    if (!(next > lo && next < hi)) next = (lo + hi) / 2;
    t = next;
    // Once the bracket is narrower than double spacing, t cannot improve. The last t is returned
    // even though the tolerance has not been met.
    if (hi - lo <= 1e-16) break;
  }
  return t;
}

std::optional<std::pair<Bezier, Bezier>> DivideAt(const Bezier& b, double t) {
  // A NaN t fails both comparisons and is rejected.
  if (!Finite(b) || !(t >= 0 && t <= 1)) return std::nullopt;
  const auto lerp = [t](AIRealPoint a, AIRealPoint c) {
    return AIRealPoint{a.h + t * (c.h - a.h), a.v + t * (c.v - a.v)};
  };
  // For t = 0.5 on (0,0),(1,0),(2,0),(3,0): a, c, d are (0.5,0), (1.5,0), (2.5,0); e and f are
  // (1,0) and (2,0); g, which is B(t), is (1.5,0) and is shared by both halves.
  const AIRealPoint a = lerp(b.p[0], b.p[1]), c = lerp(b.p[1], b.p[2]), d = lerp(b.p[2], b.p[3]);
  const AIRealPoint e = lerp(a, c), f = lerp(c, d);
  const AIRealPoint g = lerp(e, f);
  return std::pair{Bezier{{b.p[0], a, e, g}}, Bezier{{g, f, d, b.p[3]}}};
}

std::optional<std::pair<AIRealPoint, AIRealPoint>> EndTangents(const Bezier& b) {
  if (!Finite(b)) return std::nullopt;
  const auto direction = [](AIRealPoint from, AIRealPoint to) -> std::optional<AIRealPoint> {
    const double dx = to.h - from.h, dy = to.v - from.v;
    const double l = std::hypot(dx, dy);
    // A zero distance, or one whose length overflows, gives no direction.
    if (!(l > 0) || !std::isfinite(l)) return std::nullopt;
    return AIRealPoint{dx / l, dy / l};
  };
  std::optional<AIRealPoint> start, end;
  // The start direction points towards the first of P1, P2, P3 that differs from P0. The end
  // direction comes from the first of P2, P1, P0 that differs from P3.
  for (int k = 1; k < 4 && !start; ++k) start = direction(b.p[0], b.p[k]);
  for (int k = 2; k >= 0 && !end; --k) end = direction(b.p[k], b.p[3]);
  if (!start || !end) return std::nullopt;
  return std::pair{*start, *end};
}

}  // namespace quillhost::pathops

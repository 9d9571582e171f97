#include "geometry/Geometry.h"

#include <cmath>

namespace qm {

namespace {

bool IsFinite(const AIRealPoint& p) { return std::isfinite(p.h) && std::isfinite(p.v); }

// True when two directions through one point span the same line: their
// difference is near 0, pi or 2pi. atan2 answers in (-pi, pi], so an edge
// pointing along -x is met from just below the axis at a difference near
// 2pi; testing 0 and pi alone would miss that side.
bool OnSameLine(double angleRad1, double angleRad2) {
  const double reduced = std::fmod(std::fabs(angleRad1 - angleRad2), kPi);
  return reduced < kEdgeAngleTolerance || kPi - reduced < kEdgeAngleTolerance;
}

// Length of the construction lines drawn from the reference point; any
// length works, this one keeps the vertical test of LineIntersect (which
// looks at the x extent) at about 1e-5 rad from vertical.
constexpr double kFrameRayLength = 100;

}  // namespace

double Angle(const AIRealPoint& p, const AIRealPoint& q) { return std::atan2(q.v - p.v, q.h - p.h); }

double Distance(const AIRealPoint& p, const AIRealPoint& q) { return std::hypot(q.h - p.h, q.v - p.v); }

AIRealPoint Polar(double length, double angleRad) { return {length * std::cos(angleRad), length * std::sin(angleRad)}; }

bool Equal(const AIRealPoint& p, const AIRealPoint& q) { return p.h == q.h && p.v == q.v; }

std::optional<AIRealPoint> LineIntersect(const AIRealPoint& p1, const AIRealPoint& p2, const AIRealPoint& p3,
                                         const AIRealPoint& p4) {
  if (!IsFinite(p1) || !IsFinite(p2) || !IsFinite(p3) || !IsFinite(p4)) return std::nullopt;
  const double dx1 = p2.h - p1.h;
  const double dx2 = p4.h - p3.h;
  const bool vertical1 = std::fabs(dx1) < kLineTolerance;
  const bool vertical2 = std::fabs(dx2) < kLineTolerance;
  AIRealPoint result;
  if (vertical1) {
    if (vertical2) return std::nullopt;
    const double m2 = (p4.v - p3.v) / dx2;
    result = {p2.h, m2 * (p2.h - p3.h) + p3.v};
  } else {
    const double m1 = (p2.v - p1.v) / dx1;
    if (vertical2) {
      // A nearly flat line 1 is taken as exactly flat at p2's height.
      const double y = std::fabs(m1) < kLineTolerance ? p2.v : (p4.h - p1.h) * m1 + p1.v;
      result = {p4.h, y};
    } else {
      const double m2 = (p4.v - p3.v) / dx2;
      if (std::fabs(m1 - m2) < kLineTolerance) return std::nullopt;
      const double x = (m1 * p1.h - p1.v - m2 * p3.h + p3.v) / (m1 - m2);
      result = {x, (x - p1.h) * m1 + p1.v};
    }
  }
  if (!IsFinite(result)) return std::nullopt;
  return result;
}

double SnapUp(double x, double unit) {
  if (!std::isfinite(x) || !std::isfinite(unit) || unit <= 0) return x;
  // The quotient stays a double: converting an out-of-range double to a
  // 16-bit integer is undefined, and below 2^15 trunc gives the same value.
  const double quotient = std::trunc(x / unit);
  return (quotient + 1) * unit;
}

std::optional<CornerFrameResult> CornerFrame(const AIRealPoint& P, const AIRealPoint& S, const AIRealPoint& N,
                                             const AIRealPoint& R) {
  if (Equal(R, S) || Equal(P, S) || Equal(N, S)) return std::nullopt;
  const double aR = Angle(S, R);
  const double aP = Angle(S, P);
  const double aN = Angle(S, N);
  if (OnSameLine(aP, aR) || OnSameLine(aN, aR)) return std::nullopt;

  // Lines through R parallel to each edge cut the other edge's line at the
  // parallelogram's corners.
  const std::optional<AIRealPoint> A = LineIntersect(P, S, R, R + Polar(kFrameRayLength, aN));
  if (!A) return std::nullopt;
  const std::optional<AIRealPoint> B = LineIntersect(N, S, R, R + Polar(kFrameRayLength, aP));
  if (!B) return std::nullopt;
  return CornerFrameResult{*A, *B, aP, aN, *A + (*B - S)};
}

}  // namespace qm

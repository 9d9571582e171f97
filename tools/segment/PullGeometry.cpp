#include "tools/segment/PullGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/Geometry.h"
#include "geometry/Matrix.h"
#include "tools/segment/SegmentGeometry.h"

namespace qm {
namespace {

constexpr std::size_t kMaxAnchors = 32767;

bool Finite(const AIRealPoint& p) { return std::isfinite(p.h) && std::isfinite(p.v); }
bool Finite(const AIPathSegment& s) { return Finite(s.p) && Finite(s.in) && Finite(s.out); }
bool AllFinite(std::span<const AIPathSegment> segs) {
  return std::all_of(segs.begin(), segs.end(), [](const AIPathSegment& s) { return Finite(s); });
}
bool Retracted(const AIRealPoint& handle, const AIRealPoint& anchor) { return Equal(handle, anchor); }

// A direction point turned with its anchor; a retracted one stays exactly
// on the turned anchor.
AIRealPoint TurnHandle(const AIRealMatrix& m, const AIRealPoint& handle, const AIRealPoint& anchor,
                       const AIRealPoint& turnedAnchor) {
  return Retracted(handle, anchor) ? turnedAnchor : TransformPoint(m, handle);
}

AIPathSegment Corner(const AIRealPoint& p) { return AIPathSegment{p, p, p, 1}; }

// The unit vector from `from` to `to`; nullopt when they (nearly) coincide.
std::optional<AIRealPoint> Direction(const AIRealPoint& from, const AIRealPoint& to) {
  const double length = Distance(from, to);
  if (!(length >= kSegmentMinDistance) || !std::isfinite(length)) return std::nullopt;
  return (to - from) * (1.0 / length);
}

// ---- Gauss-Legendre quadrature for the plain measures.

AIRealPoint Lerp(const AIRealPoint& a, const AIRealPoint& b, double t) { return a + (b - a) * t; }

double Speed(const CubicPoints& c, double t) {
  const double u = 1 - t;
  const AIRealPoint d = (c.p1 - c.p0) * (3 * u * u) + (c.p2 - c.p1) * (6 * u * t) + (c.p3 - c.p2) * (3 * t * t);
  return std::hypot(d.h, d.v);
}

double GaussLength(const CubicPoints& c, double a, double b) {
  // 8-point rule over [a, b].
  static constexpr std::array<double, 4> kX = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                               0.9602898564975363};
  static constexpr std::array<double, 4> kW = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                               0.1012285362903763};
  const double mid = (a + b) / 2;
  const double half = (b - a) / 2;
  double sum = 0;
  for (std::size_t i = 0; i < kX.size(); ++i)
    sum += kW[i] * (Speed(c, mid - half * kX[i]) + Speed(c, mid + half * kX[i]));
  return sum * half;
}

double AdaptiveLength(const CubicPoints& c, double a, double b, double whole, int depth) {
  const double mid = (a + b) / 2;
  const double left = GaussLength(c, a, mid);
  const double right = GaussLength(c, mid, b);
  if (depth >= 12 || std::fabs(left + right - whole) <= 1e-9 * (1 + std::fabs(whole))) return left + right;
  return AdaptiveLength(c, a, mid, left, depth + 1) + AdaptiveLength(c, mid, b, right, depth + 1);
}

std::pair<CubicPoints, CubicPoints> Casteljau(const CubicPoints& c, double t) {
  const AIRealPoint a = Lerp(c.p0, c.p1, t), b = Lerp(c.p1, c.p2, t), d = Lerp(c.p2, c.p3, t);
  const AIRealPoint e = Lerp(a, b, t), f = Lerp(b, d, t);
  const AIRealPoint g = Lerp(e, f, t);
  return {CubicPoints{c.p0, a, e, g}, CubicPoints{g, f, d, c.p3}};
}

// ---- The pull walk over the curves of a path: curve c runs from anchor c
// to anchor c + 1 (on a closed path the last one back to anchor 0).

class PullWalk {
 public:
  PullWalk(std::span<const AIPathSegment> segs, bool closed, const BezierMeasures& measures)
      : segs_(segs), closed_(closed), measures_(measures), n_(static_cast<int>(segs.size())) {}

  int Count() const { return n_; }
  int Curves() const { return closed_ ? n_ : n_ - 1; }
  int Next(int c) const { return (c + 1) % n_; }
  int Prev(int c) const { return (c + n_ - 1) % n_; }

  CubicPoints Cubic(int c) const {
    const AIPathSegment& a = segs_[static_cast<std::size_t>(c)];
    const AIPathSegment& b = segs_[static_cast<std::size_t>(Next(c))];
    return CubicPoints{a.p, a.out, b.in, b.p};
  }

  // The part of curve c between parameters u1 <= u2.
  std::optional<CubicPoints> Piece(int c, double u1, double u2) const {
    CubicPoints piece = Cubic(c);
    if (u2 < 1) {
      const auto split = measures_.divide(piece, u2);
      if (!split) return std::nullopt;
      piece = split->first;
    }
    if (u1 > 0) {
      if (!(u2 > 0)) return CubicPoints{piece.p3, piece.p3, piece.p3, piece.p3};
      const auto split = measures_.divide(piece, std::clamp(u1 / u2, 0.0, 1.0));
      if (!split) return std::nullopt;
      piece = split->second;
    }
    return piece;
  }

  std::optional<double> Length(int c, double u1, double u2) const {
    if (u2 <= u1) return 0.0;
    const std::optional<CubicPoints> piece = Piece(c, u1, u2);
    if (!piece) return std::nullopt;
    const std::optional<double> length = measures_.length(*piece);
    if (!length || !std::isfinite(*length)) return std::nullopt;
    return *length;
  }

  // Where a walk ended: on curve c at parameter u; the part of curve c
  // that stays is [0, u] for the backward walk and [u, 1] for the forward
  // one. atEnd: an open path's end anchor was reached (it is the
  // boundary). passed: the anchors walked over.
  struct Boundary {
    int c = 0;
    double u = 0;
    bool atEnd = false;
    int passed = 0;
  };

  // Walks `length` back from parameter u on curve c (the part [0, u] is
  // walked first).
  std::optional<Boundary> Back(int c, double u, double length) const {
    Boundary b;
    if (length <= kPullLengthTolerance) return Boundary{c, u, false, 0};
    double remaining = length;
    for (;;) {
      const std::optional<double> l = Length(c, 0, u);
      if (!l) return std::nullopt;
      if (*l > remaining + kPullLengthTolerance) {
        const std::optional<double> at = Halve(c, u, remaining, false);
        if (!at) return std::nullopt;
        return Boundary{c, *at, false, b.passed};
      }
      const bool reached = std::fabs(*l - remaining) <= kPullLengthTolerance;
      remaining -= *l;
      // Anchor c is walked over: it goes, and where the walk ends at it,
      // the boundary takes its place.
      ++b.passed;
      if (!closed_ && c == 0) return Boundary{0, 0, true, b.passed};
      if (reached) return Boundary{Prev(c), 1, false, b.passed};
      if (b.passed > n_) return std::nullopt;
      c = Prev(c);
      u = 1;
    }
  }

  // Walks `length` forward from parameter u on curve c.
  std::optional<Boundary> Forward(int c, double u, double length) const {
    Boundary b;
    if (length <= kPullLengthTolerance) return Boundary{c, u, false, 0};
    double remaining = length;
    for (;;) {
      const std::optional<double> l = Length(c, u, 1);
      if (!l) return std::nullopt;
      if (*l > remaining + kPullLengthTolerance) {
        const std::optional<double> at = Halve(c, u, remaining, true);
        if (!at) return std::nullopt;
        return Boundary{c, *at, false, b.passed};
      }
      const bool reached = std::fabs(*l - remaining) <= kPullLengthTolerance;
      remaining -= *l;
      ++b.passed;
      if (!closed_ && c == Curves() - 1) return Boundary{c, 1, true, b.passed};
      if (reached) return Boundary{Next(c), 0, false, b.passed};
      if (b.passed > n_) return std::nullopt;
      c = Next(c);
      u = 0;
    }
  }

 private:
  // The parameter of curve c at arc length `target` from parameter `from`
  // (forward: towards 1; backward: towards 0), by halving the parameter.
  std::optional<double> Halve(int c, double from, double target, bool forward) const {
    double lo = forward ? from : 0;
    double hi = forward ? 1 : from;
    for (int i = 0; i < kPullMaxHalvings; ++i) {
      const double step = (hi - lo) / 2;
      if (step < kPullMinParameterStep) return std::nullopt;
      const double mid = lo + step;
      const std::optional<double> l = forward ? Length(c, from, mid) : Length(c, mid, from);
      if (!l) return std::nullopt;
      if (std::fabs(*l - target) <= kPullLengthTolerance) return mid;
      // Too long: the boundary lies nearer to where the walk came from.
      if ((*l > target) == forward) hi = mid;
      else lo = mid;
    }
    return std::nullopt;
  }

  std::span<const AIPathSegment> segs_;
  bool closed_;
  const BezierMeasures& measures_;
  int n_;
};

// The three new anchors with the round or sharp shape. prevOut and nextIn
// are the points of the kept anchors beside B1 and B2 (for the direction
// of a retracted boundary point), nullopt where none is kept.
std::array<AIPathSegment, 3> Peak(AIPathSegment b1, const AIRealPoint& peak, AIPathSegment b2, PullShape shape,
                                  const std::optional<AIRealPoint>& prevOut, const std::optional<AIRealPoint>& nextIn) {
  const double span = Distance(b1.p, b2.p);
  if (shape == PullShape::kSharp || !(span > kPullMinRoundSpan)) {
    // The curves that stay keep B1's in point and B2's out point.
    b1.out = b1.p;
    b2.in = b2.p;
    b1.corner = 1;
    b2.corner = 1;
    return {b1, Corner(peak), b2};
  }
  const double h = span / 6;
  const auto along = [&](const AIPathSegment& s, const AIRealPoint& own, const std::optional<AIRealPoint>& beside) {
    std::optional<AIRealPoint> dir = Direction(own, s.p);
    if (!dir && beside) dir = Direction(*beside, s.p);
    return dir ? s.p + *dir * h : s.p;
  };
  b1.out = along(b1, b1.in, prevOut);
  b2.in = along(b2, b2.out, nextIn);
  const AIRealPoint u = (b2.p - b1.p) * (1.0 / span);
  AIPathSegment c{peak, peak - u * h, peak + u * h, 0};
  b1.corner = 0;
  b2.corner = 0;
  return {b1, c, b2};
}

}  // namespace

// ---- Segment parallelize

std::optional<std::vector<AnchorWrite>> ParallelizeSegment(std::span<const AIPathSegment> segs, bool closed, int k,
                                                           double t, const AIRealPoint& refA,
                                                           const AIRealPoint& refB) {
  const int n = static_cast<int>(segs.size());
  if (closed && n < 3) return std::nullopt;
  const std::optional<CurveEnds> ends = CurveOfHit(n, closed, k);
  if (!ends || !std::isfinite(t) || !AllFinite(segs) || !Finite(refA) || !Finite(refB)) return std::nullopt;
  if (Distance(refA, refB) < kSegmentMinDistance) return std::nullopt;
  AIPathSegment ta = segs[static_cast<std::size_t>(ends->a)];
  AIPathSegment tb = segs[static_cast<std::size_t>(ends->b)];
  if (Distance(ta.p, tb.p) < kSegmentMinDistance) return std::nullopt;
  double e = Angle(refA, refB);
  const double chord = Angle(ta.p, tb.p);
  double diff = std::remainder(chord - e, kTwoPi);
  if (std::fabs(diff) > kPi / 2) e += kPi;
  const double turn = e - chord;
  const bool keepStart = t < 0.5;
  // The fixed anchor, the one that turns, and the turning one's neighbour
  // beyond the curve.
  AIPathSegment& fixed = keepStart ? ta : tb;
  AIPathSegment& moving = keepStart ? tb : ta;
  std::optional<int> neighbour;
  if (keepStart) {
    if (closed || ends->b + 1 < n) neighbour = (ends->b + 1) % n;
  } else {
    if (closed || ends->a >= 1) neighbour = (ends->a + n - 1) % n;
  }
  const AIRealMatrix m = MatrixRotateAbout(fixed.p, turn);
  const AIPathSegment old = moving;
  AIRealPoint& fixedHandle = keepStart ? fixed.out : fixed.in;
  fixedHandle = TurnHandle(m, fixedHandle, fixed.p, fixed.p);
  moving.p = TransformPoint(m, old.p);
  moving.in = TurnHandle(m, old.in, old.p, moving.p);
  moving.out = TurnHandle(m, old.out, old.p, moving.p);
  if (neighbour) {
    const AIRealPoint& np = segs[static_cast<std::size_t>(*neighbour)].p;
    if (Distance(np, old.p) >= kSegmentMinDistance) {
      if (const std::optional<AIRealPoint> x = LineIntersect(np, old.p, fixed.p, moving.p)) {
        const AIRealPoint shift = *x - moving.p;
        moving.in = Retracted(moving.in, moving.p) ? *x : moving.in + shift;
        moving.out = Retracted(moving.out, moving.p) ? *x : moving.out + shift;
        moving.p = *x;
      }
    }
  }
  ta.corner = 1;
  tb.corner = 1;
  if (!Finite(ta) || !Finite(tb)) return std::nullopt;
  return std::vector<AnchorWrite>{{ends->a, ta}, {ends->b, tb}};
}

// ---- Intersection simplify

std::optional<SimplifiedPath> SimplifyIntersection(std::span<const AIPathSegment> segs, bool closed, int d, int i,
                                                   bool otherSide) {
  const int n = static_cast<int>(segs.size());
  const int lo = std::min(d, i);
  const int hi = std::max(d, i);
  if (n <= 3 || lo < 0 || hi >= n || hi - lo <= 1) return std::nullopt;
  if (!closed && lo < 1) return std::nullopt;
  if (closed && n == hi - lo + 1) return std::nullopt;
  if (!AllFinite(segs)) return std::nullopt;
  const int p = lo == 0 ? n - 1 : lo - 1;
  const int q = lo;
  const int u = hi - 1;
  const int v = hi;
  const auto at = [&](int index) -> const AIPathSegment& { return segs[static_cast<std::size_t>(index)]; };
  if (!Retracted(at(p).out, at(p).p) || !Retracted(at(q).in, at(q).p) || !Retracted(at(u).out, at(u).p) ||
      !Retracted(at(v).in, at(v).p))
    return std::nullopt;
  const std::optional<AIRealPoint> x = LineIntersect(at(p).p, at(q).p, at(u).p, at(v).p);
  if (!x || !Finite(*x)) return std::nullopt;
  const double inner = Distance(at(q).p, *x) + Distance(at(u).p, *x);
  const double outer = Distance(at(p).p, *x) + Distance(at(v).p, *x);
  const bool keepInner = (inner >= outer) != otherSide;
  SimplifiedPath out;
  if (keepInner) {
    out.segments.assign(segs.begin() + q, segs.begin() + u + 1);
    out.segments.push_back(Corner(*x));
    out.closed = true;
    return out;
  }
  // The outer side: everything but Q ... U, with the crossing at the seam.
  if (lo >= 1) out.segments.assign(segs.begin(), segs.begin() + p + 1);
  out.segments.push_back(Corner(*x));
  out.segments.insert(out.segments.end(), segs.begin() + v, segs.end());
  out.closed = closed;
  return out;
}

// ---- Pull deformation

BezierMeasures PlainBezierMeasures() {
  BezierMeasures m;
  m.length = [](const CubicPoints& c) -> std::optional<double> {
    const double length = AdaptiveLength(c, 0, 1, GaussLength(c, 0, 1), 0);
    if (!std::isfinite(length)) return std::nullopt;
    return length;
  };
  m.divide = [](const CubicPoints& c, double t) -> std::optional<std::pair<CubicPoints, CubicPoints>> {
    if (!(t >= 0 && t <= 1)) return std::nullopt;
    return Casteljau(c, t);
  };
  return m;
}

std::optional<double> PathLength(std::span<const AIPathSegment> segs, bool closed, const BezierMeasures& measures) {
  if (segs.empty()) return 0.0;
  const PullWalk walk(segs, closed, measures);
  double total = 0;
  for (int c = 0; c < walk.Curves(); ++c) {
    const std::optional<double> l = measures.length(walk.Cubic(c));
    if (!l || !std::isfinite(*l)) return std::nullopt;
    total += *l;
  }
  return total;
}

std::optional<PullResult> PullDeform(std::span<const AIPathSegment> segs, bool closed, const PullHit& hit,
                                     const AIRealPoint& peak, double halfWidth, PullShape shape,
                                     const BezierMeasures& measures) {
  const int n = static_cast<int>(segs.size());
  if (n < 2 || !AllFinite(segs) || !Finite(peak) || !std::isfinite(halfWidth) || halfWidth < 0) return std::nullopt;
  if (!measures.length || !measures.divide) return std::nullopt;
  if (static_cast<std::size_t>(n) + 3 > kMaxAnchors) return std::nullopt;
  PullResult result;
  result.halfWidth = halfWidth;
  if (closed) {
    const std::optional<double> length = PathLength(segs, closed, measures);
    if (!length || *length < kPullMinClosedLength) return std::nullopt;
    if (result.halfWidth > *length / 2) result.halfWidth = *length / 2;
  }
  const PullWalk walk(segs, closed, measures);
  // Where each walk starts: on the clicked curve at t, or on the curves
  // either side of the clicked anchor (which goes).
  int backCurve = 0, forwardCurve = 0;
  double backU = 0, forwardU = 0;
  bool backAtEnd = false, forwardAtEnd = false;
  if (hit.onAnchor) {
    if (hit.k < 0 || hit.k >= n) return std::nullopt;
    backAtEnd = !closed && hit.k == 0;
    forwardAtEnd = !closed && hit.k == n - 1;
    backCurve = walk.Prev(hit.k);
    backU = 1;
    forwardCurve = hit.k;
    forwardU = 0;
  } else {
    const std::optional<CurveEnds> ends = CurveOfHit(n, closed, hit.k);
    if (!ends || !(hit.t >= 0 && hit.t <= 1)) return std::nullopt;
    backCurve = forwardCurve = ends->a;
    backU = forwardU = hit.t;
  }
  using Boundary = PullWalk::Boundary;
  std::optional<Boundary> b1 = backAtEnd ? Boundary{0, 0, true, 0}
                                         : walk.Back(backCurve, backU, result.halfWidth);
  std::optional<Boundary> b2 = forwardAtEnd ? Boundary{n - 2, 1, true, 0}
                                            : walk.Forward(forwardCurve, forwardU, result.halfWidth);
  if (!b1 || !b2) return std::nullopt;
  const int removed = b1->passed + b2->passed + (hit.onAnchor ? 1 : 0);

  // B1 with the piece of its curve that stays before it, B2 likewise.
  AIPathSegment first{}, last{};
  std::optional<AIRealPoint> keptOut, keptIn;  // the new facing points of the kept anchors
  if (b1->atEnd) {
    first = segs.front();
  } else {
    const std::optional<CubicPoints> piece = walk.Piece(b1->c, 0, b1->u);
    if (!piece) return std::nullopt;
    first = AIPathSegment{piece->p3, piece->p2, piece->p3, 0};
    keptOut = piece->p1;
  }
  if (b2->atEnd) {
    last = segs.back();
  } else {
    const std::optional<CubicPoints> piece = walk.Piece(b2->c, b2->u, 1);
    if (!piece) return std::nullopt;
    last = AIPathSegment{piece->p0, piece->p0, piece->p1, 0};
    keptIn = piece->p2;
  }

  std::vector<AIPathSegment>& out = result.segments;
  if (!closed) {
    const int keepBefore = b1->atEnd ? 0 : b1->c + 1;  // anchors 0 .. b1.c stay
    const int keepAfter = b2->atEnd ? n : b2->c + 1;  // anchors b2.c + 1 .. n - 1 stay
    if (keepBefore > keepAfter) return std::nullopt;
    out.assign(segs.begin(), segs.begin() + keepBefore);
    if (keptOut) out.back().out = *keptOut;
    const std::optional<AIRealPoint> prevOut = keptOut;
    std::vector<AIPathSegment> tail(segs.begin() + keepAfter, segs.end());
    if (keptIn) tail.front().in = *keptIn;
    const std::array<AIPathSegment, 3> three = Peak(first, peak, last, shape, prevOut, keptIn);
    out.insert(out.end(), three.begin(), three.end());
    out.insert(out.end(), tail.begin(), tail.end());
  } else if (removed < n) {
    // The kept anchors run from B2's curve end round to B1's curve start.
    std::vector<int> origin;
    for (int a = walk.Next(b2->c);; a = walk.Next(a)) {
      out.push_back(segs[static_cast<std::size_t>(a)]);
      origin.push_back(a);
      if (a == b1->c || static_cast<int>(out.size()) > n) break;
    }
    if (static_cast<int>(out.size()) != n - removed) return std::nullopt;
    out.front().in = *keptIn;
    out.back().out = *keptOut;
    const std::array<AIPathSegment, 3> three = Peak(first, peak, last, shape, keptOut, keptIn);
    out.insert(out.end(), three.begin(), three.end());
    origin.insert(origin.end(), 3, n);
    // Keep the anchor order of the path as it was: the kept anchor of the
    // lowest index comes first again.
    const auto lowest = std::min_element(origin.begin(), origin.end()) - origin.begin();
    std::rotate(out.begin(), out.begin() + lowest, out.end());
  } else if (removed == n && b1->c == b2->c && b2->u < b1->u) {
    // The walks meet inside one curve: its middle part is all that stays.
    const std::optional<CubicPoints> piece = walk.Piece(b1->c, b2->u, b1->u);
    if (!piece) return std::nullopt;
    first.in = piece->p2;
    last.out = piece->p1;
    const std::array<AIPathSegment, 3> three = Peak(first, peak, last, shape, std::nullopt, std::nullopt);
    out.assign(three.begin(), three.end());
  } else {
    // The walks cover the whole path: the peak's three anchors are all
    // that is left, its two feet where the walks met.
    const AIRealPoint foot = (first.p + last.p) * 0.5;
    const std::array<AIPathSegment, 3> three =
        Peak(Corner(foot), peak, Corner(foot), PullShape::kSharp, std::nullopt, std::nullopt);
    out.assign(three.begin(), three.end());
  }
  if (!AllFinite(out) || out.size() > kMaxAnchors) return std::nullopt;
  return result;
}

}  // namespace qm

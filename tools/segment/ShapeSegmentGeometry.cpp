#include "tools/segment/ShapeSegmentGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "geometry/Geometry.h"

namespace qm {

namespace {

using Segments = std::vector<AIPathSegment>;

// Edge ovalize changes nothing when the foot of the normal lies this close
// (points, in x and in y) to the first anchor: the curve would collapse.
constexpr double kEdgeFootMinOffset = 1.0;

bool IsFinite(const AIRealPoint& p) { return std::isfinite(p.h) && std::isfinite(p.v); }

bool IsFinite(std::span<const AIPathSegment> segs) {
  return std::all_of(segs.begin(), segs.end(),
                     [](const AIPathSegment& s) { return IsFinite(s.p) && IsFinite(s.in) && IsFinite(s.out); });
}

// A result that overflowed is no result: the path stays.
std::optional<Segments> Checked(Segments segs) {
  if (!IsFinite(segs)) return std::nullopt;
  return segs;
}

double Dot(const AIRealPoint& p, const AIRealPoint& q) { return p.h * q.h + p.v * q.v; }

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// The curve of hit k with its input checked.
std::optional<CurveEnds> CheckedCurve(std::span<const AIPathSegment> segs, bool closed, int k) {
  if (segs.size() > static_cast<std::size_t>(kMaxAnchors) || !IsFinite(segs)) return std::nullopt;
  return CurveOfHit(static_cast<int>(segs.size()), closed, k);
}

// The four anchors an ovalize reads: P before R, the curve R -> S, T after
// S. Nullopt below four anchors and for an open path's first or last curve
// (one of the neighbours is missing).
struct OvalAnchors {
  int p = 0;
  int r = 0;
  int s = 0;
  int t = 0;
};

std::optional<OvalAnchors> OvalAnchorsOf(std::span<const AIPathSegment> segs, bool closed, int k) {
  const std::optional<CurveEnds> curve = CheckedCurve(segs, closed, k);
  const int n = static_cast<int>(segs.size());
  if (!curve || n < 4) return std::nullopt;
  if (!closed && (curve->a == 0 || curve->b == n - 1)) return std::nullopt;
  return OvalAnchors{(curve->a + n - 1) % n, curve->a, curve->b, (curve->b + 1) % n};
}

// The tangent an ovalize keeps at one end of the curve: the anchor's outer
// direction point, or the neighbour's facing one when that is retracted
// (then the anchor is made a corner).
struct Tangent {
  AIRealPoint reference{};
  bool corner = false;
};

Tangent TangentAt(const AIRealPoint& outer, const AIRealPoint& anchor, const AIRealPoint& neighbourFacing) {
  if (Equal(outer, anchor)) return {neighbourFacing, true};
  return {outer, false};
}

struct OvalFrame {
  OvalAnchors anchors;
  Tangent atR;
  Tangent atS;
};

std::optional<OvalFrame> OvalFrameOf(std::span<const AIPathSegment> segs, bool closed, int k) {
  const std::optional<OvalAnchors> a = OvalAnchorsOf(segs, closed, k);
  if (!a) return std::nullopt;
  const AIPathSegment& P = segs[At(a->p)];
  const AIPathSegment& R = segs[At(a->r)];
  const AIPathSegment& S = segs[At(a->s)];
  const AIPathSegment& T = segs[At(a->t)];
  return OvalFrame{*a, TangentAt(R.in, R.p, P.out), TangentAt(S.out, S.p, T.in)};
}

bool Vertical(const AIRealPoint& p, const AIRealPoint& q) { return std::fabs(q.h - p.h) < kLineTolerance; }

double Slope(const AIRealPoint& p, const AIRealPoint& q) { return (q.v - p.v) / (q.h - p.h); }

}  // namespace

double SignedPathArea(std::span<const AIPathSegment> segs) {
  // Green's theorem over each cubic in closed form (1/2 of the integral of
  // x dy - y dx), the open path's straight closing chord included: its
  // handles lie on its anchors. Negated so that clockwise counts positive.
  const std::size_t n = segs.size();
  if (n < 2) return 0;
  double twice = 0;
  const auto add = [&twice](const AIPathSegment& from, const AIPathSegment& to, bool chord) {
    const AIRealPoint p0 = from.p, p1 = chord ? from.p : from.out, p2 = chord ? to.p : to.in, p3 = to.p;
    const auto cross = [](const AIRealPoint& a, const AIRealPoint& b) { return a.h * b.v - b.h * a.v; };
    twice += (6 * cross(p0, p1) + 3 * cross(p0, p2) + cross(p0, p3) + 3 * cross(p1, p2) + 3 * cross(p1, p3) +
              6 * cross(p2, p3)) /
             10.0;
  };
  for (std::size_t i = 0; i + 1 < n; ++i) add(segs[i], segs[i + 1], false);
  add(segs[n - 1], segs[0], false);
  return -twice / 2;
}

std::optional<double> HalfEllipseHeight(const AIRealPoint& a, const AIRealPoint& b, const EllipseSegParams& params,
                                        const SegmentDrag& drag, bool flip, double signedArea) {
  const double halfChord = Distance(a, b) / 2;
  if (!std::isfinite(halfChord) || halfChord < kSegmentMinDistance) return std::nullopt;
  const AIRealPoint h = (b - a) * 0.5;
  const AIRealPoint unitNormal = AIRealPoint{-h.v, h.h} * (1 / halfChord);
  const double along = Dot(drag.current - drag.press, unitNormal);
  double height = 0;
  switch (static_cast<HeightMode>(params.heightMode)) {
    case HeightMode::kFree: height = along / halfChord; break;
    case HeightMode::kSnap: {
      const double step = halfChord * params.snapUnit;
      if (!std::isfinite(step) || step < kSegmentMinDistance) return std::nullopt;
      // The step count is a 16-bit number: a drag beyond it stays at the
      // last whole step instead of wrapping to the other side.
      const double count = std::clamp(std::trunc(along / step), double{std::numeric_limits<std::int16_t>::min()},
                                      double{std::numeric_limits<std::int16_t>::max()});
      height = count * step / halfChord;
      break;
    }
    case HeightMode::kFixed:
      height = params.fixedHeight;
      if (flip) height = -height;
      if (signedArea < 0) height = -height;
      break;
    default: return std::nullopt;
  }
  if (!std::isfinite(height)) return std::nullopt;
  return height;
}

std::optional<InsertedAnchor> HalfEllipse(std::span<const AIPathSegment> segs, bool closed, int k, double height) {
  const std::optional<CurveEnds> curve = CheckedCurve(segs, closed, k);
  if (!curve || !std::isfinite(height) || segs.size() >= static_cast<std::size_t>(kMaxAnchors)) return std::nullopt;
  const AIRealPoint a = segs[At(curve->a)].p;
  const AIRealPoint b = segs[At(curve->b)].p;
  if (Distance(a, b) / 2 < kSegmentMinDistance) return std::nullopt;
  const AIRealPoint mid = (a + b) * 0.5;
  const AIRealPoint h = mid - a;
  const AIRealPoint n{-h.v, h.h};
  Segments out(segs.begin(), segs.end());
  AIPathSegment& A = out[At(curve->a)];
  AIPathSegment& B = out[At(curve->b)];
  A.corner = true;
  B.corner = true;
  A.out = A.p + n * (kKappa * height);
  B.in = B.p + n * (kKappa * height);
  AIPathSegment apex{};
  apex.p = mid + n * height;
  apex.in = apex.p - h * kKappa;
  apex.out = apex.p + h * kKappa;
  apex.corner = false;
  // The closing curve runs from the last anchor to anchor 0: its new anchor
  // stands after the last one.
  const int index = curve->b == 0 ? static_cast<int>(out.size()) : curve->b;
  out.insert(out.begin() + index, apex);
  std::optional<Segments> checked = Checked(std::move(out));
  if (!checked) return std::nullopt;
  return InsertedAnchor{std::move(*checked), index};
}

std::optional<std::vector<AIPathSegment>> SmoothOvalize(std::span<const AIPathSegment> segs, bool closed, int k,
                                                        bool centred) {
  const std::optional<OvalFrame> frame = OvalFrameOf(segs, closed, k);
  if (!frame) return std::nullopt;
  const AIRealPoint r = segs[At(frame->anchors.r)].p;
  const AIRealPoint s = segs[At(frame->anchors.s)].p;
  // LineIntersect refuses two vertical lines and slopes within
  // kLineTolerance of each other; the anchor goes second so that a
  // vertical line stands at the anchor's x.
  const std::optional<AIRealPoint> corner = LineIntersect(frame->atR.reference, r, frame->atS.reference, s);
  if (!corner) return std::nullopt;
  Segments out(segs.begin(), segs.end());
  AIPathSegment& R = out[At(frame->anchors.r)];
  AIPathSegment& S = out[At(frame->anchors.s)];
  if (centred) {
    R.out = r + (s - *corner) * kKappa;
    S.in = s + (r - *corner) * kKappa;
    R.corner = true;
    S.corner = true;
  } else {
    R.out = r + (*corner - r) * kKappa;
    S.in = s + (*corner - s) * kKappa;
    R.corner = frame->atR.corner;
    S.corner = frame->atS.corner;
  }
  return Checked(std::move(out));
}

std::optional<std::vector<AIPathSegment>> EdgeOvalize(std::span<const AIPathSegment> segs, bool closed, int k,
                                                      bool flip) {
  const std::optional<OvalFrame> frame = OvalFrameOf(segs, closed, k);
  if (!frame) return std::nullopt;
  const AIRealPoint r = segs[At(frame->anchors.r)].p;
  const AIRealPoint s = segs[At(frame->anchors.s)].p;
  const AIRealPoint refR = frame->atR.reference;
  const AIRealPoint refS = frame->atS.reference;
  const bool verticalR = Vertical(refR, r);
  const bool verticalS = Vertical(refS, s);
  if (verticalR != verticalS) return std::nullopt;
  if (!verticalR && !(std::fabs(Slope(refR, r) - Slope(refS, s)) < kLineTolerance)) return std::nullopt;
  const AIRealPoint d = refS - s;
  if (Equal(d, AIRealPoint{0, 0})) return std::nullopt;
  // The foot F of S's normal on R's tangent line.
  const AIRealPoint normalEnd = s + AIRealPoint{-d.v, d.h};
  const std::optional<AIRealPoint> foot = LineIntersect(refR, r, normalEnd, s);
  if (!foot) return std::nullopt;
  const AIRealPoint f = *foot;
  if (std::fabs(f.h - r.h) <= kEdgeFootMinOffset && std::fabs(f.v - r.v) <= kEdgeFootMinOffset) return std::nullopt;
  // The reference point lying beyond F (seen from R) means the neighbour
  // continues past the corner: the ellipse is centred on F.
  const bool centred = (Distance(refR, r) > Distance(refR, f)) != flip;
  Segments out(segs.begin(), segs.end());
  AIPathSegment& R = out[At(frame->anchors.r)];
  AIPathSegment& S = out[At(frame->anchors.s)];
  if (centred) {
    R.out = r - (f - s) * kKappa;
    S.in = s - (f - r) * kKappa;
    R.corner = true;
    S.corner = true;
  } else {
    R.out = r + (f - r) * kKappa;
    S.in = s + (f - s) * kKappa;
    R.corner = frame->atR.corner;
    S.corner = frame->atS.corner;
  }
  return Checked(std::move(out));
}

namespace {

// The coordinate a line-ize sets: y for a horizontal line, x for a vertical.
double& Across(AIRealPoint& p, LineAxis axis) { return axis == LineAxis::kHorizontal ? p.v : p.h; }
double Along(const AIRealPoint& p, LineAxis axis) { return axis == LineAxis::kHorizontal ? p.h : p.v; }

// Moves anchor s across to `level` with its direction points. Moving by the
// difference can miss the level by a rounding step: the anchor is set to it
// exactly, and a retracted point stays retracted exactly.
void MoveAcross(AIPathSegment& s, LineAxis axis, double level) {
  const bool inRetracted = Equal(s.in, s.p), outRetracted = Equal(s.out, s.p);
  const double delta = level - Across(s.p, axis);
  Across(s.in, axis) += delta;
  Across(s.out, axis) += delta;
  Across(s.p, axis) = level;
  if (inRetracted) s.in = s.p;
  if (outRetracted) s.out = s.p;
}

}  // namespace

std::optional<std::vector<AIPathSegment>> Linearize(std::span<const AIPathSegment> segs, bool closed, int k,
                                                    LineAxis axis, const AIRealPoint& pointer) {
  const std::optional<CurveEnds> curve = CheckedCurve(segs, closed, k);
  if (!curve || !IsFinite(pointer)) return std::nullopt;
  if (Along(segs[At(curve->a)].p, axis) == Along(segs[At(curve->b)].p, axis)) return std::nullopt;
  AIRealPoint target = pointer;
  const double level = Across(target, axis);
  Segments out(segs.begin(), segs.end());
  for (const int i : {curve->a, curve->b}) {
    MoveAcross(out[At(i)], axis, level);
    out[At(i)].corner = true;
  }
  out[At(curve->a)].out = out[At(curve->a)].p;
  out[At(curve->b)].in = out[At(curve->b)].p;
  return Checked(std::move(out));
}

std::optional<std::vector<AIPathSegment>> MoveAnchorAcross(std::span<const AIPathSegment> segs, int k, LineAxis axis,
                                                           const AIRealPoint& pointer) {
  if (k < 0 || At(k) >= segs.size() || !IsFinite(segs) || !IsFinite(pointer)) return std::nullopt;
  AIRealPoint target = pointer;
  const double level = Across(target, axis);
  Segments out(segs.begin(), segs.end());
  AIPathSegment& s = out[At(k)];
  if (Across(s.p, axis) == level) return std::nullopt;
  MoveAcross(s, axis, level);
  return Checked(std::move(out));
}

}  // namespace qm

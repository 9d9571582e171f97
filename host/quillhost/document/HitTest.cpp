#include "document/HitTest.h"

#include <2geom/bezier-curve.h>
#include <2geom/path.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace quillhost {

namespace {

struct Rules {
  bool selectedOnly = false;
  bool anchors = true;
  bool directionPoints = true;
  bool curves = true;
  bool fills = true;
  bool locked = false;
  // Direction points count on selected paths only (the tools' click
  // request: a person drags the handles they can see).
  bool selectedDirectionPoints = false;
};

std::optional<Rules> RulesFor(std::int32_t request) {
  switch (request) {
    case kHitSelectedAll:
      return Rules{true, true, true, true, true, false};
    case kHitAnyAll:
      return Rules{false, true, true, true, true, false};
    case kHitAnchorsOnly:
      return Rules{false, true, false, false, false, false};
    case kHitIncludeLocked:
      return Rules{false, true, true, true, true, true};
    case kHitPathSegments:
      return Rules{false, true, false, true, false, false, true};
    default:
      return std::nullopt;
  }
}

Geom::Point ToGeom(const AIRealPoint& p) { return Geom::Point(p.h, p.v); }

double Distance(const AIRealPoint& a, const AIRealPoint& b) { return std::hypot(a.h - b.h, a.v - b.v); }

bool SamePoint(const AIRealPoint& a, const AIRealPoint& b) { return a.h == b.h && a.v == b.v; }

// The curve from anchor `from` to anchor `to`.
Geom::CubicBezier Curve(const AIPathSegment& from, const AIPathSegment& to) {
  return Geom::CubicBezier(ToGeom(from.p), ToGeom(from.out), ToGeom(to.in), ToGeom(to.p));
}

// Bits that the art or one of its ancestors carries.
std::int32_t InheritedAttr(const Document& doc, const ArtNode& node) {
  std::int32_t attr = 0;
  for (const ArtNode* n = &node; n; n = doc.find(n->parent)) attr |= n->userAttr;
  return attr;
}

bool SelectedSelfOrAncestor(const Document& doc, const ArtNode& node) {
  return (InheritedAttr(doc, node) & kArtSelected) != 0;
}

// Whether the box around a curve's four control points comes within
// `limit` of q. The curve lies inside that box, so no point of it is nearer
// than the box: long paths are mostly skipped by this test (most of them on
// one axis alone) before the costly nearest-point search.
bool ControlBoxWithin(const AIPathSegment& from, const AIPathSegment& to, const AIRealPoint& q, double limit) {
  const double left = std::min({from.p.h, from.out.h, to.in.h, to.p.h});
  const double right = std::max({from.p.h, from.out.h, to.in.h, to.p.h});
  const double bottom = std::min({from.p.v, from.out.v, to.in.v, to.p.v});
  const double top = std::max({from.p.v, from.out.v, to.in.v, to.p.v});
  const double dx = std::max({left - q.h, 0.0, q.h - right});
  const double dy = std::max({bottom - q.v, 0.0, q.v - top});
  if (dx > limit || dy > limit) return false;
  return dx == 0 || dy == 0 || std::hypot(dx, dy) <= limit;
}

// The parameter of the curve's point nearest to q. The library's root
// finder recurses without end on curves whose control points lie many
// orders of magnitude away from q (their polynomial coefficients overflow
// or cancel), so such curves are searched by sampling and halving instead:
// a hit on them is a rare edge case that needs no more than a fair answer.
double NearestTime(const Geom::CubicBezier& curve, const AIRealPoint& q) {
  constexpr double kSolvableReach = 1e9;
  bool solvable = true;
  for (unsigned i = 0; i < 4; ++i) {
    const Geom::Point p = curve[i];
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || std::abs(p.x() - q.h) > kSolvableReach ||
        std::abs(p.y() - q.v) > kSolvableReach)
      solvable = false;
  }
  if (solvable) return curve.nearestTime(ToGeom(q));
  const Geom::Point target = ToGeom(q);
  auto distanceAt = [&](double t) {
    const Geom::Point at = curve.pointAt(t);
    const double d = std::hypot(at.x() - target.x(), at.y() - target.y());
    return std::isfinite(d) ? d : std::numeric_limits<double>::infinity();
  };
  constexpr int kSamples = 256;
  double bestT = 0;
  double bestD = distanceAt(0);
  for (int i = 1; i <= kSamples; ++i) {
    const double t = static_cast<double>(i) / kSamples;
    if (const double d = distanceAt(t); d < bestD) {
      bestD = d;
      bestT = t;
    }
  }
  double step = 1.0 / kSamples;
  for (int round = 0; round < 40; ++round) {
    step /= 2;
    for (const double t : {bestT - step, bestT + step}) {
      if (t < 0 || t > 1) continue;
      if (const double d = distanceAt(t); d < bestD) {
        bestD = d;
        bestT = t;
      }
    }
  }
  return bestT;
}

// The nearest outline part of one path within the tolerance.
std::optional<HitResult> OutlineHit(const ArtNode& path, const AIRealPoint& q, double tol, const Rules& rules,
                                   bool directionPoints) {
  const auto& segs = path.segments;
  const std::size_t n = segs.size();
  std::optional<HitResult> best;
  double bestDistance = tol;
  auto offer = [&](int part, std::size_t index, AIRealPoint at, double t) {
    // Parts farther than the best distance on one axis cannot win: most
    // anchors of a long path are dropped here without a square root.
    if (std::abs(at.h - q.h) > bestDistance || std::abs(at.v - q.v) > bestDistance) return;
    const double d = Distance(at, q);
    if (d > bestDistance) return;
    bestDistance = d;
    best = HitResult{true, part, static_cast<std::int16_t>(index), path.id, at, t};
  };
  if (rules.anchors) {
    for (std::size_t i = 0; i < n; ++i) offer(kHitAnchor, i, segs[i].p, 0);
    if (best) return best;
  }
  if (directionPoints) {
    for (std::size_t i = 0; i < n; ++i) {
      if (!SamePoint(segs[i].out, segs[i].p)) offer(kHitOut, i, segs[i].out, 0);
      if (!SamePoint(segs[i].in, segs[i].p)) offer(kHitIn, i, segs[i].in, 0);
    }
    if (best) return best;
  }
  if (rules.curves && n >= 2) {
    const std::size_t curves = path.closed ? n : n - 1;
    for (std::size_t k = 1; k <= curves; ++k) {
      const std::size_t end = k % n;  // the closing curve ends at anchor 0
      if (!ControlBoxWithin(segs[k - 1], segs[end], q, bestDistance)) continue;
      const Geom::CubicBezier curve = Curve(segs[k - 1], segs[end]);
      const double t = NearestTime(curve, q);
      const Geom::Point at = curve.pointAt(t);
      offer(kHitSegment, end, AIRealPoint{at.x(), at.y()}, t);
    }
  }
  return best;
}

// The winding contribution of one curve given by its control points (a
// line by its two ends), as a path sums it: the box's top edge does not
// count, so horizontal parts are neither crossed nor counted twice. A curve
// whose box q's ray towards +x misses adds nothing, and one wholly to the
// right of q adds what its chord adds; only the few curves around q are
// solved.
template <std::size_t N>
int PartWinding(const std::array<AIRealPoint, N>& points, const AIRealPoint& q) {
  double left = points[0].h, right = left, bottom = points[0].v, top = bottom;
  for (const AIRealPoint& p : points) {
    left = std::min(left, p.h);
    right = std::max(right, p.h);
    bottom = std::min(bottom, p.v);
    top = std::max(top, p.v);
  }
  if (top == bottom || q.h > right || q.v < bottom || q.v >= top) return 0;
  const AIRealPoint& first = points.front();
  const AIRealPoint& last = points.back();
  if (q.h < left) {
    if (q.v < std::min(first.v, last.v) || q.v >= std::max(first.v, last.v)) return 0;
    return first.v < last.v ? 1 : -1;
  }
  if constexpr (N == 2) {
    return Geom::LineSegment(ToGeom(first), ToGeom(last)).winding(ToGeom(q));
  } else {
    return Geom::CubicBezier(ToGeom(points[0]), ToGeom(points[1]), ToGeom(points[2]), ToGeom(points[3]))
        .winding(ToGeom(q));
  }
}

// Winding of q around one path, its open end closed by a chord, summed
// curve by curve without building a path object.
int Winding(const ArtNode& path, const AIRealPoint& q) {
  const auto& segs = path.segments;
  const std::size_t n = segs.size();
  if (n < 2) return 0;
  int winding = 0;
  for (std::size_t k = 1; k < n; ++k) {
    winding += PartWinding(std::array<AIRealPoint, 4>{segs[k - 1].p, segs[k - 1].out, segs[k].in, segs[k].p}, q);
  }
  if (path.closed) {
    winding += PartWinding(std::array<AIRealPoint, 4>{segs[n - 1].p, segs[n - 1].out, segs[0].in, segs[0].p}, q);
  } else {
    // An open path's fill is closed by a straight chord, not its handles.
    winding += PartWinding(std::array<AIRealPoint, 2>{segs[n - 1].p, segs[0].p}, q);
  }
  return winding;
}

bool FillContains(const Document& doc, const ArtNode& art, const AIRealPoint& q) {
  if (!art.style.fillPaint) return false;
  int winding = 0;
  if (art.type == ArtType::Path) {
    winding = Winding(art, q);
  } else if (art.type == ArtType::CompoundPath) {
    for (ArtId child : art.children) {
      const ArtNode* path = doc.find(child);
      if (path && path->type == ArtType::Path) winding += Winding(*path, q);
    }
  } else {
    return false;
  }
  return art.style.evenOdd ? (winding % 2 != 0) : (winding != 0);
}

void Collect(const Document& doc, ArtId id, std::vector<ArtId>& out) {
  const ArtNode* node = doc.find(id);
  if (!node) return;
  out.push_back(id);
  for (ArtId child : node->children) Collect(doc, child, out);
}

}  // namespace

std::optional<HitResult> HitTestArt(const Document& doc, ArtId scope, AIRealPoint point, double tolerancePt,
                                    std::int32_t request) {
  const auto rules = RulesFor(request);
  if (!rules) return std::nullopt;
  std::vector<ArtId> candidates;
  if (scope == kNoArt) {
    candidates = doc.allArt();
  } else {
    Collect(doc, scope, candidates);
  }
  // Depth-first paint order reversed: the topmost art comes first.
  std::reverse(candidates.begin(), candidates.end());
  auto eligible = [&](const ArtNode& node) {
    const std::int32_t attr = InheritedAttr(doc, node);
    if (attr & kArtHidden) return false;
    if ((attr & kArtLocked) && !rules->locked) return false;
    return !rules->selectedOnly || SelectedSelfOrAncestor(doc, node);
  };
  for (ArtId id : candidates) {
    const ArtNode& node = *doc.find(id);
    if (node.type != ArtType::Path || !eligible(node)) continue;
    const bool directionPoints =
        rules->directionPoints || (rules->selectedDirectionPoints && SelectedSelfOrAncestor(doc, node));
    if (auto hit = OutlineHit(node, point, tolerancePt, *rules, directionPoints)) return hit;
  }
  if (rules->fills) {
    for (ArtId id : candidates) {
      const ArtNode& node = *doc.find(id);
      if (!eligible(node) || !FillContains(doc, node, point)) continue;
      // A path inside a compound path is filled as part of the compound path.
      const ArtNode* parent = doc.find(node.parent);
      if (node.type == ArtType::Path && parent && parent->type == ArtType::CompoundPath) continue;
      return HitResult{true, kHitFill, 0, id, point, 0};
    }
  }
  HitResult none;
  none.point = point;
  return none;
}

}  // namespace quillhost

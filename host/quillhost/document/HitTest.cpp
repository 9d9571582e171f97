#include "document/HitTest.h"

#include <2geom/bezier-curve.h>
#include <2geom/path.h>

#include <algorithm>
#include <cmath>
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

// Distance from q to the box around a curve's four control points. The curve
// lies inside that box, so no point of it is nearer than this: long paths are
// mostly skipped by this test before the costly nearest-point search.
double DistanceToControlBox(const AIPathSegment& from, const AIPathSegment& to, const AIRealPoint& q) {
  const double left = std::min({from.p.h, from.out.h, to.in.h, to.p.h});
  const double right = std::max({from.p.h, from.out.h, to.in.h, to.p.h});
  const double bottom = std::min({from.p.v, from.out.v, to.in.v, to.p.v});
  const double top = std::max({from.p.v, from.out.v, to.in.v, to.p.v});
  const double dx = std::max({left - q.h, 0.0, q.h - right});
  const double dy = std::max({bottom - q.v, 0.0, q.v - top});
  return std::hypot(dx, dy);
}

// Whether q lies outside the box of every anchor and direction point: the
// outline, and the chord closing an open path, lie inside that box.
bool OutsideControlBox(const std::vector<AIPathSegment>& segs, const AIRealPoint& q) {
  bool left = true, right = true, below = true, above = true;
  for (const AIPathSegment& s : segs) {
    for (const AIRealPoint& p : {s.p, s.in, s.out}) {
      left = left && q.h < p.h;
      right = right && q.h > p.h;
      below = below && q.v < p.v;
      above = above && q.v > p.v;
    }
  }
  return left || right || below || above;
}

// The nearest outline part of one path within the tolerance.
std::optional<HitResult> OutlineHit(const ArtNode& path, const AIRealPoint& q, double tol, const Rules& rules,
                                   bool directionPoints) {
  const auto& segs = path.segments;
  const std::size_t n = segs.size();
  std::optional<HitResult> best;
  double bestDistance = tol;
  auto offer = [&](int part, std::size_t index, AIRealPoint at, double t) {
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
      if (DistanceToControlBox(segs[k - 1], segs[end], q) > bestDistance) continue;
      const Geom::CubicBezier curve = Curve(segs[k - 1], segs[end]);
      const double t = curve.nearestTime(ToGeom(q));
      const Geom::Point at = curve.pointAt(t);
      offer(kHitSegment, end, AIRealPoint{at.x(), at.y()}, t);
    }
  }
  return best;
}

// Winding of q around one path, its open end closed by a chord.
int Winding(const ArtNode& path, const AIRealPoint& q) {
  const auto& segs = path.segments;
  if (segs.size() < 2 || OutsideControlBox(segs, q)) return 0;
  Geom::Path outline(ToGeom(segs[0].p));
  for (std::size_t k = 1; k <= segs.size(); ++k) {
    const AIPathSegment& to = segs[k % segs.size()];
    // An open path's fill is closed by a straight chord, not its handles.
    if (k == segs.size() && !path.closed) break;
    outline.appendNew<Geom::CubicBezier>(ToGeom(segs[k - 1].out), ToGeom(to.in), ToGeom(to.p));
  }
  outline.close(true);
  return outline.winding(ToGeom(q));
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

/*
 * Converts host path segments into integer polygons for the clipper library, and turns clipper
 * results back into host art. FlattenPath first rejects bad coordinates, then builds a lib2geom
 * path of lines and cubics and samples each cubic finely enough for the tolerance, scaling and
 * rounding points onto the grid; a caller-held budget counts points across several calls. On the
 * way back, Contours walks a result tree, FitHostLimits thins contours to host segment counts, and
 * AddContours builds corner-only paths through PolygonSegments. MemberPaths and PaintStyle read a
 * compound path through its member paths.
 */
#include "pathops/Polygons.h"

#include <algorithm>
#include <cmath>

#include "pathops/GeomInclude.h"
#include "pathops/PathOps.h"

namespace quillhost::pathops {

namespace {

// Integer coordinates stay far inside the clipper's range, where its
// products cannot overflow.
constexpr double kMaxGridValue = 1e15;

Geom::Point ToGeom(AIRealPoint p) { return {p.h, p.v}; }

bool Same(AIRealPoint a, AIRealPoint b) { return a.h == b.h && a.v == b.v; }

// Steps for a cubic: a polygon of n equal parameter steps stays within
// max|B''| / (8 n^2) of the curve, and max|B''| <= 6 max|second differences|.
int CubicSteps(const Geom::CubicBezier& cubic) {
  // Second differences of the control points. Worked case: if bound is 200 times
  // 8·kFlattenTolerancePt, the square root is about 14.1 and n is 15; a straight cubic gives bound
  // 0, and the clamp still yields one step.
  const Geom::Point d1 = cubic[0] - 2 * cubic[1] + cubic[2];
  const Geom::Point d2 = cubic[1] - 2 * cubic[2] + cubic[3];
  const double bound = 6 * std::max(Geom::L2(d1), Geom::L2(d2));
  const double n = std::ceil(std::sqrt(bound / (8 * kFlattenTolerancePt)));
  return static_cast<int>(std::clamp(n, 1.0, static_cast<double>(kMaxStepsPerCurve)));
}

}  // namespace

std::optional<FlatContour> FlattenPath(const std::vector<AIPathSegment>& segments, bool closed, std::size_t& budget) {
  FlatContour out;
  out.closed = closed;
  if (segments.empty()) return out;
  for (const AIPathSegment& s : segments) {
    for (const AIRealPoint p : {s.p, s.in, s.out}) {
      // Written as a negated less-than so that NaN, for which every comparison is false, is
      // rejected along with infinities and values too large for the grid.
      if (!(std::abs(p.h) * kPathOpsUnitsPerPt < kMaxGridValue) ||
          !(std::abs(p.v) * kPathOpsUnitsPerPt < kMaxGridValue)) {
        return std::nullopt;
      }
    }
  }
  const auto add = [&](Geom::Point p) {
    // Points are scaled by kPathOpsUnitsPerPt and rounded to the nearest integer grid point.
    const ClipperLib::IntPoint q(std::llround(p[Geom::X] * kPathOpsUnitsPerPt),
                                 std::llround(p[Geom::Y] * kPathOpsUnitsPerPt));
    // A point that rounds onto the previous one is skipped without spending budget, which keeps
    // the no-repeated-points rule of FlatContour.
    if (!out.points.empty() && out.points.back() == q) return true;
    // The budget is shared across calls, so one operation's paths together stay under
    // kMaxPolygonPoints; exceeding it fails the whole flattening.
    if (++budget > kMaxPolygonPoints) return false;
    out.points.push_back(q);
    return true;
  };

  Geom::Path path(ToGeom(segments.front().p));
  const std::size_t n = segments.size();
  // An open path of n anchors has n - 1 pieces; a closed one adds the piece from the last anchor
  // back to the first through the modulo below.
  const std::size_t curves = closed ? n : n - 1;
  for (std::size_t i = 0; i < curves; ++i) {
    const AIPathSegment& from = segments[i];
    const AIPathSegment& to = segments[(i + 1) % n];
    // Handles lying on their anchors make the piece straight, and a line takes a single step
    // instead of being sampled.
    if (Same(from.out, from.p) && Same(to.in, to.p)) {
      path.appendNew<Geom::LineSegment>(ToGeom(to.p));
    } else {
      path.appendNew<Geom::CubicBezier>(ToGeom(from.out), ToGeom(to.in), ToGeom(to.p));
    }
  }
  if (!add(path.initialPoint())) return std::nullopt;
  for (const Geom::Curve& curve : path) {
    const auto* cubic = dynamic_cast<const Geom::CubicBezier*>(&curve);
    const int steps = cubic ? CubicSteps(*cubic) : 1;
    for (int k = 1; k <= steps; ++k) {
      // The last step takes finalPoint rather than pointAt(1), so the polygon lands exactly on the
      // anchor.
      const Geom::Point p = k == steps ? curve.finalPoint() : curve.pointAt(static_cast<double>(k) / steps);
      if (!add(p)) return std::nullopt;
    }
  }
  // A closed polygon repeats no point at its end.
  if (closed && out.points.size() > 1 && out.points.back() == out.points.front()) out.points.pop_back();
  return out;
}

std::vector<const ArtNode*> MemberPaths(const Document& doc, ArtId art) {
  std::vector<const ArtNode*> out;
  const ArtNode* node = doc.find(art);
  if (!node) return out;
  if (node->type == ArtType::Path) {
    out.push_back(node);
  } else if (node->type == ArtType::CompoundPath) {
    // Children are pushed in reverse so pop_back visits them in their stored order; nested
    // non-path children are expanded the same way, keeping depth-first order, and ids that no
    // longer exist are skipped.
    std::vector<ArtId> pending(node->children.rbegin(), node->children.rend());
    while (!pending.empty()) {
      const ArtNode* child = doc.find(pending.back());
      pending.pop_back();
      if (!child) continue;
      if (child->type == ArtType::Path) out.push_back(child);
      else pending.insert(pending.end(), child->children.rbegin(), child->children.rend());
    }
  }
  return out;
}

AIPathStyle PaintStyle(const Document& doc, ArtId art) {
  const ArtNode* node = doc.find(art);
  // A compound path with no member paths, like a path, falls through to the node's own style;
  // missing art gets DefaultPathStyle.
  if (node && node->type == ArtType::CompoundPath) {
    const auto members = MemberPaths(doc, art);
    if (!members.empty()) return members.front()->style;
  }
  return node ? node->style : DefaultPathStyle();
}

ClipperLib::Paths Contours(const ClipperLib::PolyTree& tree) {
  ClipperLib::Paths out;
  std::vector<const ClipperLib::PolyNode*> pending;
  // Reverse pushes onto a stack give a pre-order walk, so each outer contour comes before the
  // holes nested in it; contours of fewer than three points are dropped.
  for (auto it = tree.Childs.rbegin(); it != tree.Childs.rend(); ++it) pending.push_back(*it);
  while (!pending.empty()) {
    const ClipperLib::PolyNode* node = pending.back();
    pending.pop_back();
    if (node->Contour.size() >= 3) out.push_back(node->Contour);
    for (auto it = node->Childs.rbegin(); it != node->Childs.rend(); ++it) pending.push_back(*it);
  }
  return out;
}

bool FitHostLimits(ClipperLib::Paths& contours) {
  // Too many contours cannot be thinned, so that case fails before any work.
  if (contours.size() > kMaxHostPathSegments) return false;
  for (ClipperLib::Path& contour : contours) {
    // Distances in grid units: about a grid cell, then 0.01 pt and 0.1 pt.
    for (const double distance : {1.415, 10.0, 100.0}) {
      if (contour.size() <= kMaxHostPathSegments) break;
      // Each pass only runs while the contour is still too long, so a contour already within the
      // limit is never altered.
      ClipperLib::CleanPolygon(contour, distance);
    }
    if (contour.size() > kMaxHostPathSegments) return false;
  }
  return true;
}

std::vector<AIPathSegment> PolygonSegments(const ClipperLib::Path& polygon) {
  std::vector<AIPathSegment> out;
  out.reserve(polygon.size());
  for (const ClipperLib::IntPoint& q : polygon) {
    const AIRealPoint p{static_cast<double>(q.X) / kPathOpsUnitsPerPt, static_cast<double>(q.Y) / kPathOpsUnitsPerPt};
    // In and out handles both sit on the anchor, so every segment is a corner and the path follows
    // the polygon's straight edges.
    out.push_back({p, p, p, 1});
  }
  return out;
}

std::optional<ArtId> AddContours(Document& doc, const ClipperLib::Paths& contours, int paintOrder, ArtId prep,
                                 const AIPathStyle& style) {
  // No contours is not a failure: kNoArt tells the caller the result has no area.
  if (contours.empty()) return kNoArt;
  const auto makePath = [&](int order, ArtId where, const ClipperLib::Path& polygon) -> std::optional<ArtId> {
    const auto id = doc.newArt(ArtType::Path, order, where);
    if (!id) return std::nullopt;
    ArtNode* node = doc.edit(*id);
    node->segments = PolygonSegments(polygon);
    node->closed = true;
    node->style = style;
    return id;
  };
  if (contours.size() == 1) return makePath(paintOrder, prep, contours.front());
  const auto compound = doc.newArt(ArtType::CompoundPath, paintOrder, prep);
  if (!compound) return std::nullopt;
  doc.edit(*compound)->style = style;
  for (const ClipperLib::Path& contour : contours) {
    // Each member is placed inside the compound path on top of those already made, and any refusal
    // by the document fails the whole call.
    if (!makePath(kPlaceInsideOnTop, *compound, contour)) return std::nullopt;
  }
  return compound;
}

}  // namespace quillhost::pathops

/*
 * Converts between document art and the curve engine's shapes. MemberPaths gathers the paths of a
 * path or compound path. ArtShape turns each of those into a Contour through PathContour.
 * ContourSegments goes the other way, and AddShapeArt uses it to build a path, or a compound path
 * of member paths, from a Shape. PaintStyle and ArtFillRule take a compound path's style from its
 * first member.
 */
#include "pathops/ArtShapes.h"

#include <cmath>

namespace quillhost::pathops {

namespace {

// Exact equality with no tolerance, so a handle counts as retracted only when it sits exactly on
// its anchor.
bool Same(AIRealPoint a, AIRealPoint b) { return a.h == b.h && a.v == b.v; }

// Handles count as one line through the anchor when their directions
// differ by less than this (radians, about 1e-7 degrees).
constexpr double kSmoothAngleRad = 2e-9;

// A retracted handle never makes a smooth point. dot > 0 rules out opposed directions (a cusp),
// and atan2(cross, dot) is the turn at p. For example, in (0,0), p (1,0), out (2,0) gives cross 0
// and dot 1, so the turn is 0 and the point is smooth; with out at (0,0) instead, dot is -1 and
// the point is a corner.
bool Smooth(AIRealPoint in, AIRealPoint p, AIRealPoint out) {
  if (Same(in, p) || Same(out, p)) return false;
  const double ax = p.h - in.h, ay = p.v - in.v, bx = out.h - p.h, by = out.v - p.v;
  const double cross = ax * by - ay * bx, dot = ax * bx + ay * by;
  return dot > 0 && std::abs(std::atan2(cross, dot)) < kSmoothAngleRad;
}

}  // namespace

std::vector<const ArtNode*> MemberPaths(const Document& doc, ArtId art) {
  std::vector<const ArtNode*> out;
  const ArtNode* node = doc.find(art);
  if (!node) return out;
  if (node->type == ArtType::Path) {
    out.push_back(node);
  } else if (node->type == ArtType::CompoundPath) {
    // Children are pushed in reverse, so popping from the back visits them in order. Non-path
    // children are expanded in place, depth-first, so nested paths keep their order. Ids the
    // document cannot find are skipped.
    std::vector<ArtId> pending(node->children.rbegin(), node->children.rend());
    while (!pending.empty()) {
      const ArtNode* child = doc.find(pending.back());
      pending.pop_back();
      if (!child) continue;
      if (child->type == ArtType::Path)
        out.push_back(child);
      else
        pending.insert(pending.end(), child->children.rbegin(), child->children.rend());
    }
  }
  return out;
}

AIPathStyle PaintStyle(const Document& doc, ArtId art) {
  const ArtNode* node = doc.find(art);
  if (node && node->type == ArtType::CompoundPath) {
    const auto members = MemberPaths(doc, art);
    // An empty compound path falls through to its own style.
    if (!members.empty()) return members.front()->style;
  }
  // Art that does not exist reads as the default style.
  return node ? node->style : DefaultPathStyle();
}

FillRule ArtFillRule(const Document& doc, ArtId art) {
  return PaintStyle(doc, art).evenOdd ? FillRule::EvenOdd : FillRule::NonZero;
}

Contour PathContour(const std::vector<AIPathSegment>& segments, bool closed) {
  Contour c;
  c.closed = closed;
  const std::size_t n = segments.size();
  // With fewer than two anchors there is nothing to join, so the contour has no pieces but keeps
  // its closed flag.
  if (n < 2) return c;
  // A closed path of 3 anchors gives the pieces 0→1, 1→2 and 2→0, the modulo supplying the wrap.
  // Open, it gives only 0→1 and 1→2.
  const std::size_t count = closed ? n : n - 1;
  for (std::size_t i = 0; i < count; ++i) {
    const AIPathSegment& from = segments[i];
    const AIPathSegment& to = segments[(i + 1) % n];
    c.pieces.push_back({{from.p, from.out, to.in, to.p}});
  }
  return c;
}

Shape ArtShape(const Document& doc, ArtId art) {
  Shape out;
  for (const ArtNode* path : MemberPaths(doc, art)) {
    Contour c = PathContour(path->segments, path->closed);
    // Contours without pieces, such as single-anchor paths, are left out of the shape.
    if (!c.pieces.empty()) out.push_back(std::move(c));
  }
  return out;
}

std::vector<AIPathSegment> ContourSegments(const Contour& contour) {
  std::vector<AIPathSegment> out;
  const std::size_t n = contour.pieces.size();
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Bezier& piece = contour.pieces[i];
    // The piece before the first wraps to the last, which only applies when the contour is closed.
    const Bezier& before = contour.pieces[(i + n - 1) % n];
    AIPathSegment s{};
    s.p = piece.p[0];
    s.out = piece.p[1];
    // An open contour's first anchor has no incoming piece, so its in handle is retracted onto the
    // anchor.
    s.in = contour.closed || i > 0 ? before.p[2] : piece.p[0];
    s.corner = Smooth(s.in, s.p, s.out) ? 0 : 1;
    out.push_back(s);
  }
  if (!contour.closed && n > 0) {
    const Bezier& last = contour.pieces.back();
    // An open contour has one more anchor than pieces, so n pieces give n + 1 segments; this adds
    // the anchor at the last piece's end.
    out.push_back({last.p[3], last.p[2], last.p[3], 1});
  }
  return out;
}

bool FitsHostPaths(const Shape& shape) {
  // The contour count bounds the members of one compound path.
  if (shape.size() > kMaxHostPathSegments) return false;
  for (const Contour& c : shape) {
    if (c.pieces.size() > kMaxHostPathSegments) return false;
  }
  return true;
}

std::optional<ArtId> AddShapeArt(Document& doc, const Shape& shape, int paintOrder, ArtId prep,
                                 const AIPathStyle& style) {
  // An empty shape is not a failure: it gives kNoArt, and nullopt is kept for a refusal by the
  // document.
  if (shape.empty()) return kNoArt;
  const auto makePath = [&](int order, ArtId where, const Contour& contour) -> std::optional<ArtId> {
    const auto id = doc.newArt(ArtType::Path, order, where);
    if (!id) return std::nullopt;
    ArtNode* node = doc.edit(*id);
    node->segments = ContourSegments(contour);
    node->closed = contour.closed;
    node->style = style;
    return id;
  };
  if (shape.size() == 1) return makePath(paintOrder, prep, shape.front());
  // Both the compound and every member get the same style, which keeps PaintStyle's first-member
  // reading true. Members go inside on top, in shape order.
  const auto compound = doc.newArt(ArtType::CompoundPath, paintOrder, prep);
  if (!compound) return std::nullopt;
  doc.edit(*compound)->style = style;
  for (const Contour& contour : shape) {
    // Stops at the first member the document refuses.
    if (!makePath(kPlaceInsideOnTop, *compound, contour)) return std::nullopt;
  }
  return compound;
}

}  // namespace quillhost::pathops

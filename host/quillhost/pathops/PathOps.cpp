#include "pathops/PathOps.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "QMCodes.h"
#include "QMSuites.h"
#include "pathops/Polygons.h"

namespace quillhost {

namespace {

using pathops::FlatContour;

ClipperLib::JoinType ClipperJoin(std::int32_t join) {
  switch (join) {
    case kRoundJoin: return ClipperLib::jtRound;
    case kBevelJoin: return ClipperLib::jtSquare;  // the nearest the library offers
    default: return ClipperLib::jtMiter;
  }
}

ClipperLib::EndType OpenEnd(std::int32_t cap) {
  switch (cap) {
    case kRoundCap: return ClipperLib::etOpenRound;
    case kProjectingCap: return ClipperLib::etOpenSquare;
    default: return ClipperLib::etOpenButt;
  }
}

// Round joins and caps: within kFlattenTolerancePt, but never more than
// about 220 steps for a full turn however wide the offset.
double ArcTolerance(double deltaUnits) {
  return std::max(kFlattenTolerancePt * kPathOpsUnitsPerPt, std::abs(deltaUnits) * 1e-4);
}

bool IsPathLike(const ArtNode* node) {
  return node && (node->type == ArtType::Path || node->type == ArtType::CompoundPath);
}

// The flattened member paths of art; nullopt when they cannot be flattened.
std::optional<std::vector<FlatContour>> Flatten(const Document& doc, ArtId art) {
  std::vector<FlatContour> out;
  std::size_t budget = 0;
  for (const ArtNode* path : pathops::MemberPaths(doc, art)) {
    auto contour = pathops::FlattenPath(path->segments, path->closed, budget);
    if (!contour) return std::nullopt;
    if (!contour->points.empty()) out.push_back(std::move(*contour));
  }
  return out;
}

// The area of art as clean polygons (outer contours and holes oriented
// oppositely), read with the art's fill rule.
std::optional<ClipperLib::Paths> Area(const Document& doc, ArtId art) {
  const auto contours = Flatten(doc, art);
  if (!contours) return std::nullopt;
  ClipperLib::Paths polygons;
  for (const FlatContour& c : *contours) {
    if (c.points.size() >= 3) polygons.push_back(c.points);
  }
  const bool evenOdd = pathops::PaintStyle(doc, art).evenOdd != 0;
  ClipperLib::SimplifyPolygons(polygons, evenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero);
  return polygons;
}

// The failure modes of the libraries, as codes.
template <typename Work>
ASErr Guarded(Work&& work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return qm::kOutOfMemoryErr;
  } catch (const ClipperLib::clipperException&) {
    return qm::kBadParameterErr;
  } catch (const std::exception&) {
    return qm::kCantHappenErr;
  }
}

bool Contains(const Document& doc, ArtId ancestor, ArtId art) {
  for (const ArtNode* node = doc.find(art); node; node = doc.find(node->parent)) {
    if (node->id == ancestor) return true;
  }
  return false;
}

// The outline of art's stroke, unioned; nullopt when it cannot be made.
std::optional<ClipperLib::Paths> StrokeOutline(const Document& doc, ArtId art, const AIPathStyle& style) {
  const auto contours = Flatten(doc, art);
  if (!contours) return std::nullopt;
  const double delta = style.strokeWidth / 2 * kPathOpsUnitsPerPt;
  ClipperLib::ClipperOffset offset(std::max(1.0, style.miterLimit), ArcTolerance(delta));
  const ClipperLib::JoinType join = ClipperJoin(style.join);
  for (const FlatContour& c : *contours) {
    offset.AddPath(c.points, join, c.closed ? ClipperLib::etClosedLine : OpenEnd(style.cap));
  }
  // The offset unions everything it made, so overlapping parts of the
  // stroke become one area.
  ClipperLib::PolyTree tree;
  offset.Execute(tree, delta);
  ClipperLib::Paths outline = pathops::Contours(tree);
  if (!pathops::FitHostLimits(outline)) return std::nullopt;
  return outline;
}

}  // namespace

ASErr ExpandArt(Document& doc, ArtId art, std::int32_t flags, std::int32_t /*steps*/) {
  const ArtNode* node = doc.find(art);
  if (!node) return qm::kBadArtErr;
  if (!IsPathLike(node)) return qm::kWrongArtTypeErr;
  // A member of a compound path is painted as part of it; its outline (a
  // group or compound path) could not stand inside it.
  const ArtNode* parent = doc.find(node->parent);
  if (parent && parent->type == ArtType::CompoundPath) return qm::kWrongArtTypeErr;
  const AIPathStyle style = pathops::PaintStyle(doc, art);
  const bool stroked = style.strokePaint && style.strokeWidth > 0 && std::isfinite(style.strokeWidth);
  if (!(flags & kExpandStroke) || !stroked) return qm::kNoErr;

  return Guarded([&]() -> ASErr {
    const auto outline = StrokeOutline(doc, art, style);
    if (!outline) return qm::kBadParameterErr;

    Document work = doc;
    AIPathStyle outlineStyle = style;
    outlineStyle.fillPaint = 1;
    outlineStyle.fillColor = style.strokeColor;
    outlineStyle.strokePaint = 0;
    outlineStyle.evenOdd = 0;
    const ArtNode original = *node;
    // What a user sees of the art (selected, locked, hidden, its name)
    // passes to what replaces it.
    const auto takeOver = [&](ArtId id) {
      ArtNode* n = work.edit(id);
      n->userAttr = original.userAttr;
      n->name = original.name;
    };

    if (!style.fillPaint) {
      const auto result = pathops::AddContours(work, *outline, kPlaceAbove, art, outlineStyle);
      if (!result) return qm::kCantHappenErr;
      if (*result != kNoArt) takeOver(*result);
      if (!work.dispose(art)) return qm::kCantHappenErr;
      doc = std::move(work);
      return qm::kNoErr;
    }

    // The fill stays the art itself, without its stroke.
    for (const ArtNode* path : pathops::MemberPaths(work, art)) work.edit(path->id)->style.strokePaint = 0;
    work.edit(art)->style.strokePaint = 0;
    if (outline->empty()) {
      doc = std::move(work);
      return qm::kNoErr;
    }
    const auto group = work.newArt(ArtType::Group, kPlaceAbove, art);
    if (!group) return qm::kCantHappenErr;
    takeOver(*group);
    if (!work.reorder(art, kPlaceInsideOnTop, *group)) return qm::kCantHappenErr;
    ArtNode* fill = work.edit(art);
    fill->userAttr &= ~(kArtSelected | kArtFullySelected | kArtHidden | kArtLocked);
    fill->name.clear();
    const auto stroke = pathops::AddContours(work, *outline, kPlaceInsideOnTop, *group, outlineStyle);
    if (!stroke) return qm::kCantHappenErr;
    doc = std::move(work);
    return qm::kNoErr;
  });
}

ASErr BooleanArt(Document& doc, ArtId a, ArtId b, PathBooleanOp op, ArtId* result) {
  const ArtNode* nodeA = doc.find(a);
  const ArtNode* nodeB = doc.find(b);
  if (!nodeA || !nodeB || a == b || Contains(doc, a, b) || Contains(doc, b, a)) return qm::kBadArtErr;
  if (!IsPathLike(nodeA) || !IsPathLike(nodeB)) return qm::kWrongArtTypeErr;
  return Guarded([&]() -> ASErr {
    const auto areaA = Area(doc, a);
    const auto areaB = Area(doc, b);
    if (!areaA || !areaB) return qm::kBadParameterErr;
    ClipperLib::ClipType type = ClipperLib::ctUnion;
    switch (op) {
      case PathBooleanOp::Union: type = ClipperLib::ctUnion; break;
      case PathBooleanOp::Intersect: type = ClipperLib::ctIntersection; break;
      case PathBooleanOp::Subtract: type = ClipperLib::ctDifference; break;
      case PathBooleanOp::Exclude: type = ClipperLib::ctXor; break;
    }
    ClipperLib::Clipper clipper;
    clipper.AddPaths(*areaA, ClipperLib::ptSubject, true);
    clipper.AddPaths(*areaB, ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    // The areas are simplified already: outer and hole contours alternate
    // in direction, which nonzero reads correctly.
    if (!clipper.Execute(type, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero)) return qm::kCantHappenErr;
    ClipperLib::Paths contours = pathops::Contours(tree);
    if (!pathops::FitHostLimits(contours)) return qm::kBadParameterErr;

    Document work = doc;
    AIPathStyle style = pathops::PaintStyle(doc, a);
    style.evenOdd = 0;
    const auto made = pathops::AddContours(work, contours, kPlaceAbove, a, style);
    if (!made) return qm::kCantHappenErr;
    if (*made != kNoArt) {
      ArtNode* n = work.edit(*made);
      n->name = nodeA->name;
      n->userAttr = nodeA->userAttr;
    }
    if (!work.dispose(a) || !work.dispose(b)) return qm::kCantHappenErr;
    doc = std::move(work);
    if (result) *result = *made;
    return qm::kNoErr;
  });
}

ASErr OffsetArt(Document& doc, ArtId art, double deltaPt, std::int32_t join, double miterLimit, ArtId* result) {
  const ArtNode* node = doc.find(art);
  if (!node) return qm::kBadArtErr;
  if (!IsPathLike(node)) return qm::kWrongArtTypeErr;
  if (!std::isfinite(deltaPt) || !std::isfinite(miterLimit)) return qm::kBadParameterErr;
  return Guarded([&]() -> ASErr {
    const auto area = Area(doc, art);
    if (!area) return qm::kBadParameterErr;
    const double delta = deltaPt * kPathOpsUnitsPerPt;
    ClipperLib::ClipperOffset offset(std::max(1.0, miterLimit), ArcTolerance(delta));
    offset.AddPaths(*area, ClipperJoin(join), ClipperLib::etClosedPolygon);
    ClipperLib::PolyTree tree;
    offset.Execute(tree, delta);
    ClipperLib::Paths contours = pathops::Contours(tree);
    if (!pathops::FitHostLimits(contours)) return qm::kBadParameterErr;

    Document work = doc;
    AIPathStyle style = pathops::PaintStyle(doc, art);
    style.evenOdd = 0;
    const auto made = pathops::AddContours(work, contours, kPlaceAbove, art, style);
    if (!made) return qm::kCantHappenErr;
    doc = std::move(work);
    if (result) *result = *made;
    return qm::kNoErr;
  });
}

double SignedArea(const std::vector<AIPathSegment>& segments, bool closed) {
  const std::size_t n = segments.size();
  if (n < 2) return 0;
  // Green's theorem over each cubic, in closed form:
  // 20 A = 6 P0xP1 + 3 P0xP2 + P0xP3 + 3 P1xP2 + 3 P1xP3 + 6 P2xP3,
  // with coordinates taken from the first anchor to keep the products small.
  const AIRealPoint origin = segments.front().p;
  const auto rel = [&](AIRealPoint p) { return AIRealPoint{p.h - origin.h, p.v - origin.v}; };
  const auto cross = [](AIRealPoint a, AIRealPoint b) { return a.h * b.v - a.v * b.h; };
  double twentyTimes = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const AIPathSegment& from = segments[i];
    const AIPathSegment& to = segments[(i + 1) % n];
    const AIRealPoint p0 = rel(from.p);
    const AIRealPoint p3 = rel(to.p);
    // The chord that closes an open path is a straight line.
    const bool chord = !closed && i + 1 == n;
    const AIRealPoint p1 = chord ? p0 : rel(from.out);
    const AIRealPoint p2 = chord ? p3 : rel(to.in);
    twentyTimes += 6 * cross(p0, p1) + 3 * cross(p0, p2) + cross(p0, p3) + 3 * cross(p1, p2) + 3 * cross(p1, p3) +
                   6 * cross(p2, p3);
  }
  // The sum runs counter-clockwise positive; the host counts clockwise.
  return -twentyTimes / 20;
}

std::optional<double> ArtSignedArea(const Document& doc, ArtId art) {
  const ArtNode* node = doc.find(art);
  if (!IsPathLike(node)) return std::nullopt;
  double sum = 0;
  for (const ArtNode* path : pathops::MemberPaths(doc, art)) sum += SignedArea(path->segments, path->closed);
  return sum;
}

}  // namespace quillhost

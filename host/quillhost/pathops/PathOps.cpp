/*
 * Carries out the host's path operations by turning document art into engine shapes, running the
 * curve engine on them, and writing the results back as new art. Each public operation first
 * validates its art: it must exist, be path-like, and not be nested in another operand. The work
 * then runs inside Guarded, so library exceptions become error codes. Changes are built on a copy
 * of the document, which is moved into doc only after every step has succeeded, so any failure
 * leaves doc as it was. Usable gates every engine result, and SignedArea measures paths directly,
 * without the engine.
 */
#include "pathops/PathOps.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <set>

#include "QMCodes.h"
#include "QMSuites.h"
#include "pathops/ArtShapes.h"

namespace quillhost {

namespace {

using pathops::Shape;

// Any join code other than round or bevel, including an unknown value, becomes a miter; CapOf and
// AlignOf below fall back to butt and centre the same way.
pathops::JoinKind JoinOf(std::int32_t join) {
  switch (join) {
    case kRoundJoin:
      return pathops::JoinKind::Round;
    case kBevelJoin:
      return pathops::JoinKind::Bevel;
    default:
      return pathops::JoinKind::Miter;
  }
}

pathops::CapKind CapOf(std::int32_t cap) {
  switch (cap) {
    case kRoundCap:
      return pathops::CapKind::Round;
    case kProjectingCap:
      return pathops::CapKind::Projecting;
    default:
      return pathops::CapKind::Butt;
  }
}

pathops::StrokeAlign AlignOf(std::int32_t alignment) {
  switch (alignment) {
    case kStrokeInside:
      return pathops::StrokeAlign::Inside;
    case kStrokeOutside:
      return pathops::StrokeAlign::Outside;
    default:
      return pathops::StrokeAlign::Center;
  }
}

bool IsPathLike(const ArtNode* node) {
  return node && (node->type == ArtType::Path || node->type == ArtType::CompoundPath);
}

// A result the host can hold, or the code for why not.
ASErr Usable(const pathops::EngineResult<Shape>& r) {
  // Both engine errors (BadCoordinates, TooLarge) and a shape that FitsHostPaths rejects report
  // kBadParameterErr, so callers cannot tell them apart.
  if (!r.value) return qm::kBadParameterErr;
  if (!pathops::FitsHostPaths(*r.value)) return qm::kBadParameterErr;
  return qm::kNoErr;
}

// The failure modes of the libraries, as codes.
template <typename Work>
ASErr Guarded(Work&& work) {
  // bad_alloc is caught before std::exception because it derives from it. Exceptions not derived
  // from std::exception are not caught here.
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return qm::kOutOfMemoryErr;
  } catch (const std::exception&) {
    return qm::kCantHappenErr;
  }
}

bool Contains(const Document& doc, ArtId ancestor, ArtId art) {
  // Walks parent links up from art until find returns null. Art counts as its own ancestor, so
  // Contains(doc, x, x) is true and callers must rule out equal ids themselves.
  for (const ArtNode* node = doc.find(art); node; node = doc.find(node->parent)) {
    if (node->id == ancestor) return true;
  }
  return false;
}

bool Stroked(const AIPathStyle& style) {
  // A zero, negative or NaN width, or an unpainted stroke, means the art has no stroke outline at
  // all.
  return style.strokePaint && style.strokeWidth > 0 && std::isfinite(style.strokeWidth);
}

// The stroke alignment art is drawn with: a compound path's first member's.
std::int32_t StrokeAlignment(const Document& doc, ArtId art) {
  const auto members = pathops::MemberPaths(doc, art);
  // Art with no member paths is stroked centred.
  return members.empty() ? kStrokeCentered : members.front()->strokeAlignment;
}

// The outline of art's stroke.
pathops::EngineResult<Shape> StrokeOutline(const Document& doc, ArtId art, const AIPathStyle& style) {
  pathops::StrokeStyle strokeStyle;
  strokeStyle.widthPt = style.strokeWidth;
  strokeStyle.cap = CapOf(style.cap);
  strokeStyle.join = JoinOf(style.join);
  // Limits below 1 are raised to 1. A NaN limit also gives 1, because std::max(1.0, NaN) compares
  // 1.0 < NaN, which is false.
  strokeStyle.miterLimit = std::max(1.0, style.miterLimit);
  strokeStyle.align = AlignOf(StrokeAlignment(doc, art));
  return pathops::OutlineStroke(pathops::ArtShape(doc, art), pathops::ArtFillRule(doc, art), strokeStyle);
}

// The outline is painted as a fill in the stroke's colour. Engine results carry their holes by
// orientation, so the nonzero rule reads them correctly.
AIPathStyle OutlineStyle(const AIPathStyle& style) {
  AIPathStyle out = style;
  out.fillPaint = 1;
  out.fillColor = style.strokeColor;
  out.strokePaint = 0;
  out.evenOdd = 0;
  return out;
}

// Every operand once, existing, path-like and not inside another; sorted
// back to front.
ASErr CheckOperands(const Document& doc, std::vector<ArtId>& arts) {
  // An empty list is a bad parameter, a missing or repeated id is bad art, and a non-path operand
  // is the wrong type.
  if (arts.empty()) return qm::kBadParameterErr;
  std::set<ArtId> seen;
  for (const ArtId id : arts) {
    const ArtNode* node = doc.find(id);
    if (!node || !seen.insert(id).second) return qm::kBadArtErr;
    if (!IsPathLike(node)) return qm::kWrongArtTypeErr;
  }
  // Pairwise ancestor test over all operands, so its cost grows with the square of their count. It
  // rejects, for example, a compound path listed together with one of its own members.
  for (const ArtId a : arts) {
    for (const ArtId b : arts) {
      if (a != b && Contains(doc, a, b)) return qm::kBadArtErr;
    }
  }
  const std::vector<ArtId> order = doc.allArt();
  // Operands are ordered by their position in allArt. Each comparison runs two linear searches, so
  // the sort's cost also grows with the size of the document.
  std::stable_sort(arts.begin(), arts.end(), [&](ArtId a, ArtId b) {
    return std::find(order.begin(), order.end(), a) < std::find(order.begin(), order.end(), b);
  });
  return qm::kNoErr;
}

// Adds the shape in place of `like` (its style with even-odd cleared, its
// name and user attributes) just above it.
std::optional<ArtId> AddInPlaceOf(Document& work, const Shape& shape, const Document& doc, ArtId like) {
  const ArtNode* node = doc.find(like);
  AIPathStyle style = pathops::PaintStyle(doc, like);
  style.evenOdd = 0;
  const auto made = pathops::AddShapeArt(work, shape, kPlaceAbove, like, style);
  // nullopt means adding failed. kNoArt means the shape was empty and nothing was added, so there
  // is no art to name.
  if (made && *made != kNoArt) {
    ArtNode* n = work.edit(*made);
    n->name = node->name;
    n->userAttr = node->userAttr;
  }
  return made;
}

}  // namespace

// Returns kNoErr with doc unchanged when the stroke flag is not set or the art has no stroke.
ASErr ExpandArt(Document& doc, ArtId art, std::int32_t flags, std::int32_t /*steps*/) {
  const ArtNode* node = doc.find(art);
  if (!node) return qm::kBadArtErr;
  if (!IsPathLike(node)) return qm::kWrongArtTypeErr;
  // A member of a compound path is painted as part of it; its outline (a
  // group or compound path) could not stand inside it.
  const ArtNode* parent = doc.find(node->parent);
  if (parent && parent->type == ArtType::CompoundPath) return qm::kWrongArtTypeErr;
  const AIPathStyle style = pathops::PaintStyle(doc, art);
  if (!(flags & kExpandStroke) || !Stroked(style)) return qm::kNoErr;

  return Guarded([&]() -> ASErr {
    const auto outline = StrokeOutline(doc, art, style);
    if (const ASErr err = Usable(outline)) return err;

    Document work = doc;
    const AIPathStyle outlineStyle = OutlineStyle(style);
    const ArtNode original = *node;
    // What a user sees of the art (selected, locked, hidden, its name)
    // passes to what replaces it.
    const auto takeOver = [&](ArtId id) {
      ArtNode* n = work.edit(id);
      n->userAttr = original.userAttr;
      n->name = original.name;
    };

    // Without a fill, the outline alone replaces the art: it is added above the art, takes over
    // its attributes, and the art is disposed. If the outline is empty, AddShapeArt answers kNoArt
    // and the art simply disappears.
    if (!style.fillPaint) {
      const auto result = pathops::AddShapeArt(work, *outline.value, kPlaceAbove, art, outlineStyle);
      if (!result) return qm::kCantHappenErr;
      if (*result != kNoArt) takeOver(*result);
      if (!work.dispose(art)) return qm::kCantHappenErr;
      doc = std::move(work);
      return qm::kNoErr;
    }

    // The fill stays the art itself, without its stroke.
    for (const ArtNode* path : pathops::MemberPaths(work, art)) work.edit(path->id)->style.strokePaint = 0;
    work.edit(art)->style.strokePaint = 0;
    // An empty outline leaves only the fill, so no group is needed.
    if (outline.value->empty()) {
      doc = std::move(work);
      return qm::kNoErr;
    }
    // The group takes the art's place and its user-visible attributes. The art moves inside it,
    // losing its selection, hidden and locked flags and its name, since the group now holds them.
    // The outline is then added on top, so the stroke is painted above the fill.
    const auto group = work.newArt(ArtType::Group, kPlaceAbove, art);
    if (!group) return qm::kCantHappenErr;
    takeOver(*group);
    if (!work.reorder(art, kPlaceInsideOnTop, *group)) return qm::kCantHappenErr;
    ArtNode* fill = work.edit(art);
    fill->userAttr &= ~(kArtSelected | kArtFullySelected | kArtHidden | kArtLocked);
    fill->name.clear();
    const auto stroke = pathops::AddShapeArt(work, *outline.value, kPlaceInsideOnTop, *group, outlineStyle);
    if (!stroke) return qm::kCantHappenErr;
    doc = std::move(work);
    return qm::kNoErr;
  });
}

// Depth-first walk. Children are pushed in reverse so they are popped in their own order, and the
// output follows the children's order. Missing ids are skipped, and art that is neither path-like
// nor a group is ignored.
std::vector<ArtId> PathLikeArt(const Document& doc, ArtId art) {
  std::vector<ArtId> out;
  std::vector<ArtId> pending = {art};
  while (!pending.empty()) {
    const ArtNode* node = doc.find(pending.back());
    pending.pop_back();
    if (!node) continue;
    if (IsPathLike(node)) {
      out.push_back(node->id);
    } else if (node->type == ArtType::Group || node->type == ArtType::LayerGroup) {
      pending.insert(pending.end(), node->children.rbegin(), node->children.rend());
    }
  }
  return out;
}

ASErr OutlineStrokeArt(Document& doc, ArtId art, int paintOrder, ArtId prep, ArtId* result) {
  const ArtNode* node = doc.find(art);
  if (!node) return qm::kBadArtErr;
  if (!IsPathLike(node) && node->type != ArtType::Group) return qm::kWrongArtTypeErr;
  return Guarded([&]() -> ASErr {
    // Starts as an empty shape with a value, so the first union below has something to combine
    // with.
    pathops::EngineResult<Shape> all{Shape{}, {}};
    std::optional<AIPathStyle> style;
    for (const ArtId leaf : PathLikeArt(doc, art)) {
      const AIPathStyle s = pathops::PaintStyle(doc, leaf);
      // An unstroked leaf starts from an empty piece; its fill, if any, is then unioned into it.
      pathops::EngineResult<Shape> piece{Shape{}, {}};
      if (Stroked(s)) {
        piece = StrokeOutline(doc, leaf, s);
        if (const ASErr err = Usable(piece)) return err;
        if (!style) style = s;
      }
      // What the art shows: its fill is part of its outline.
      if (s.fillPaint) {
        // The stroke outline is the nonzero piece here; the fill keeps the leaf's own rule.
        piece = pathops::CombineAreas(pathops::ArtShape(doc, leaf), pathops::ArtFillRule(doc, leaf), *piece.value,
                                      pathops::FillRule::NonZero, pathops::ClipOp::Union);
        if (const ASErr err = Usable(piece)) return err;
      }
      // A running union: each leaf's area re-clips everything gathered so far.
      all = pathops::CombineAreas(*all.value, pathops::FillRule::NonZero, *piece.value, pathops::FillRule::NonZero,
                                  pathops::ClipOp::Union);
      if (const ASErr err = Usable(all)) return err;
    }
    // The outline takes its paint from the first stroked leaf. If no leaf is stroked, the call
    // fails even when some leaves are filled.
    if (!style) return qm::kBadParameterErr;
    Document work = doc;
    // The result goes at paintOrder relative to prep, and the source art is left in place.
    const auto made = pathops::AddShapeArt(work, *all.value, paintOrder, prep, OutlineStyle(*style));
    if (!made) return qm::kBadParameterErr;
    doc = std::move(work);
    if (result) *result = *made;
    return qm::kNoErr;
  });
}

ASErr BooleanArt(Document& doc, ArtId a, ArtId b, PathBooleanOp op, ArtId* result) {
  const ArtNode* nodeA = doc.find(a);
  const ArtNode* nodeB = doc.find(b);
  // Operands must differ and neither may lie inside the other.
  if (!nodeA || !nodeB || a == b || Contains(doc, a, b) || Contains(doc, b, a)) return qm::kBadArtErr;
  if (!IsPathLike(nodeA) || !IsPathLike(nodeB)) return qm::kWrongArtTypeErr;
  return Guarded([&]() -> ASErr {
    pathops::ClipOp type = pathops::ClipOp::Union;
    // An op value outside the listed cases leaves type at Union.
    switch (op) {
      case PathBooleanOp::Union:
        type = pathops::ClipOp::Union;
        break;
      case PathBooleanOp::Intersect:
        type = pathops::ClipOp::Intersect;
        break;
      case PathBooleanOp::Subtract:
        type = pathops::ClipOp::Difference;
        break;
      case PathBooleanOp::Exclude:
        type = pathops::ClipOp::Xor;
        break;
    }
    const auto shape = pathops::CombineAreas(pathops::ArtShape(doc, a), pathops::ArtFillRule(doc, a),
                                             pathops::ArtShape(doc, b), pathops::ArtFillRule(doc, b), type);
    if (const ASErr err = Usable(shape)) return err;
    Document work = doc;
    // The result takes a's place, style and name, and then both operands are disposed.
    const auto made = AddInPlaceOf(work, *shape.value, doc, a);
    if (!made) return qm::kCantHappenErr;
    if (!work.dispose(a) || !work.dispose(b)) return qm::kCantHappenErr;
    doc = std::move(work);
    if (result) *result = *made;
    return qm::kNoErr;
  });
}

ASErr PathfinderArt(Document& doc, const std::vector<ArtId>& arts, PathfinderOp op, std::vector<ArtId>* results) {
  std::vector<ArtId> sorted = arts;
  if (const ASErr err = CheckOperands(doc, sorted)) return err;
  return Guarded([&]() -> ASErr {
    Document work = doc;
    std::vector<ArtId> made;
    const auto area = [&](ArtId id) { return pathops::ArtShape(doc, id); };
    const auto rule = [&](ArtId id) { return pathops::ArtFillRule(doc, id); };
    // false means adding failed. An empty result (kNoArt) still counts as success but adds nothing
    // to the returned list.
    const auto keep = [&](const std::optional<ArtId>& id) {
      if (!id) return false;
      if (*id != kNoArt) made.push_back(*id);
      return true;
    };
    switch (op) {
      case PathfinderOp::Unite: {
        // The fold starts from an empty shape, so even a single operand goes through the engine.
        // The result replaces the frontmost operand, sorted.back().
        pathops::EngineResult<Shape> united{Shape{}, {}};
        pathops::FillRule unitedRule = pathops::FillRule::NonZero;
        for (const ArtId id : sorted) {
          united = pathops::CombineAreas(*united.value, unitedRule, area(id), rule(id), pathops::ClipOp::Union);
          if (const ASErr err = Usable(united)) return err;
        }
        if (!keep(AddInPlaceOf(work, *united.value, doc, sorted.back()))) return qm::kCantHappenErr;
        break;
      }
      case PathfinderOp::Crop: {
        const ArtId front = sorted.back();
        // Every operand but the front one is cut to the front's area. The front yields nothing of
        // its own, so a single operand yields no art and is only disposed.
        for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
          const auto cut = pathops::CombineAreas(area(sorted[i]), rule(sorted[i]), area(front), rule(front),
                                                 pathops::ClipOp::Intersect);
          if (const ASErr err = Usable(cut)) return err;
          if (!keep(AddInPlaceOf(work, *cut.value, doc, sorted[i]))) return qm::kCantHappenErr;
        }
        break;
      }
      case PathfinderOp::MinusFront: {
        const ArtId back = sorted.front();
        pathops::EngineResult<Shape> rest{area(back), {}};
        pathops::FillRule restRule = rule(back);
        for (std::size_t i = 1; i < sorted.size(); ++i) {
          rest = pathops::CombineAreas(*rest.value, restRule, area(sorted[i]), rule(sorted[i]),
                                       pathops::ClipOp::Difference);
          if (const ASErr err = Usable(rest)) return err;
          // From the first subtraction on, rest is engine output, whose orientation the nonzero
          // rule reads correctly.
          restRule = pathops::FillRule::NonZero;
        }
        // With nothing to subtract, a union with an empty shape still passes the area through the
        // engine, so the host receives a normalized result.
        if (sorted.size() == 1) {
          rest = pathops::CombineAreas(*rest.value, restRule, {}, pathops::FillRule::NonZero, pathops::ClipOp::Union);
          if (const ASErr err = Usable(rest)) return err;
        }
        if (!keep(AddInPlaceOf(work, *rest.value, doc, back))) return qm::kCantHappenErr;
        break;
      }
    }
    // All operands are disposed, the front of a crop included.
    for (const ArtId id : sorted) {
      if (!work.dispose(id)) return qm::kCantHappenErr;
    }
    doc = std::move(work);
    if (results) *results = made;
    return qm::kNoErr;
  });
}

ASErr OffsetArt(Document& doc, ArtId art, double deltaPt, std::int32_t join, double miterLimit, ArtId* result) {
  const ArtNode* node = doc.find(art);
  if (!node) return qm::kBadArtErr;
  if (!IsPathLike(node)) return qm::kWrongArtTypeErr;
  // NaN or infinite inputs are rejected before any engine work starts.
  if (!std::isfinite(deltaPt) || !std::isfinite(miterLimit)) return qm::kBadParameterErr;
  return Guarded([&]() -> ASErr {
    const auto shape = pathops::OffsetArea(pathops::ArtShape(doc, art), pathops::ArtFillRule(doc, art), deltaPt,
                                           JoinOf(join), std::max(1.0, miterLimit));
    if (const ASErr err = Usable(shape)) return err;
    Document work = doc;
    AIPathStyle style = pathops::PaintStyle(doc, art);
    style.evenOdd = 0;
    // The offset is added above the art and the original is kept. Only the style is copied, not
    // the name or user attributes.
    const auto made = pathops::AddShapeArt(work, *shape.value, kPlaceAbove, art, style);
    if (!made) return qm::kCantHappenErr;
    doc = std::move(work);
    if (result) *result = *made;
    return qm::kNoErr;
  });
}

double SignedArea(const std::vector<AIPathSegment>& segments, bool closed) {
  const std::size_t n = segments.size();
  // Fewer than two anchors enclose no area.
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
    // The last segment wraps to the first anchor. For an open path it is the closing chord.
    const AIPathSegment& to = segments[(i + 1) % n];
    const AIRealPoint p0 = rel(from.p);
    const AIRealPoint p3 = rel(to.p);
    // The chord that closes an open path is a straight line.
    const bool chord = !closed && i + 1 == n;
    const AIRealPoint p1 = chord ? p0 : rel(from.out);
    const AIRealPoint p2 = chord ? p3 : rel(to.in);
    // With handles on the anchors (p1 = p0, p2 = p3), the terms reduce to 10 P0xP3. For the square
    // (0,0), (1,0), (1,1), (0,1), which runs counter-clockwise with y up, they sum to 10 × 2 = 20,
    // and the function returns -1.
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
  // Member areas are summed with their signs, so a hole running opposite to its outer contour
  // subtracts. A null or non-path node gives nullopt above.
  for (const ArtNode* path : pathops::MemberPaths(doc, art)) sum += SignedArea(path->segments, path->closed);
  return sum;
}

}  // namespace quillhost

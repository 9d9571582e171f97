// Path geometry suites: path segments, path style, transform art.
#include <algorithm>
#include <cmath>
#include <limits>

#include "suites/SuiteSupport.h"
#include "suites/SuiteTables.h"

namespace quillhost {

namespace {

using suite::FindArt;
using suite::Finite;

// A path holds at most this many segments: the count travels as int16.
constexpr std::size_t kMaxSegments = std::numeric_limits<std::int16_t>::max();

// The path a handle names, with its document for editing; `err` says why
// there is none (kWrongArtTypeErr for art that is not a path).
struct FoundPath {
  // Null when the handle did not resolve to a path; err then says why.
  const ArtNode* node = nullptr;
  // The document that owns node. It is needed for edit().
  Document* doc = nullptr;
  ASErr err = qm::kNoErr;
  // Lets callers write `if (!found)` and return found.err.
  explicit operator bool() const { return node != nullptr; }
  // Must only be called on a found path, because it dereferences node.
  ArtNode* edit() const { return doc->edit(node->id); }
};

// Resolves the handle with FindArt. Art of any other type is turned into kWrongArtTypeErr with a
// null node.
FoundPath FindPath(AIArtHandle art) {
  FoundPath found;
  found.node = FindArt(art, found.err, &found.doc);
  if (found.node && found.node->type != ArtType::Path) {
    found.node = nullptr;
    found.err = qm::kWrongArtTypeErr;
  }
  return found;
}

// [first, first + count) lies within [0, size].
bool RangeWithin(int first, int count, std::size_t size) {
  // Both values are checked for being non-negative before the cast, so the sum is taken in size_t
  // and cannot overflow int. With size 5, first 3 and count 2 it is accepted (5 ≤ 5); first 4 and
  // count 2 is refused (6 > 5).
  return first >= 0 && count >= 0 && static_cast<std::size_t>(first) + static_cast<std::size_t>(count) <= size;
}

// Checks each of the count segments with Finite. The caller must pass at least count readable
// segments.
bool AllFinite(const AIPathSegment* segments, int count) {
  return std::all_of(segments, segments + count, [](const AIPathSegment& s) { return Finite(s); });
}

// A segment with its anchor and both handles at the same point. It is used to fill paths that
// grow.
AIPathSegment Retracted(AIRealPoint at) { return AIPathSegment{at, at, at, 1}; }

// ---- AI Path

ASErr GetPathSegmentCount(AIArtHandle path, int16_t* count) {
  // The narrowing cast is exact only while the path stays within kMaxSegments, which
  // InsertPathSegments enforces.
  const FoundPath found = FindPath(path);
  if (!found) return found.err;
  if (!count) return qm::kBadParameterErr;
  *count = static_cast<int16_t>(found.node->segments.size());
  return qm::kNoErr;
}

// Growing appends retracted segments at the last anchor, or at (0, 0) for an empty path. For
// example, two segments ending at (10, 5) resized to 4 gain two segments at (10, 5). Shrinking
// drops segments from the end. An unchanged count makes no edit.
ASErr SetPathSegmentCount(AIArtHandle path, int16_t count) {
  const FoundPath found = FindPath(path);
  if (!found) return found.err;
  if (count < 0) return qm::kBadParameterErr;
  const std::size_t n = static_cast<std::size_t>(count);
  if (n == found.node->segments.size()) return qm::kNoErr;
  auto& segments = found.edit()->segments;
  const AIRealPoint last = segments.empty() ? AIRealPoint{0, 0} : segments.back().p;
  segments.resize(n, Retracted(last));
  return qm::kNoErr;
}

// The range is checked before the buffer, so a zero count with a null buffer at a valid index
// succeeds. A range past the end gives kIndexOutOfRangeErr.
ASErr GetPathSegments(AIArtHandle path, int16_t segNumber, int16_t count, AIPathSegment* segments) {
  const FoundPath found = FindPath(path);
  if (!found) return found.err;
  if (!RangeWithin(segNumber, count, found.node->segments.size())) return qm::kIndexOutOfRangeErr;
  if (count == 0) return qm::kNoErr;
  if (!segments) return qm::kBadParameterErr;
  std::copy_n(found.node->segments.begin() + segNumber, count, segments);
  return qm::kNoErr;
}

// Overwrites existing segments in place and never changes the count. All of the input is checked
// before the first write.
ASErr SetPathSegments(AIArtHandle path, int16_t segNumber, int16_t count, const AIPathSegment* segments) {
  const FoundPath found = FindPath(path);
  if (!found) return found.err;
  if (!RangeWithin(segNumber, count, found.node->segments.size())) return qm::kIndexOutOfRangeErr;
  if (count == 0) return qm::kNoErr;
  if (!segments) return qm::kBadParameterErr;
  // A non-finite coordinate would poison every later computation and file.
  if (!AllFinite(segments, count)) return qm::kBadParameterErr;
  std::copy_n(segments, count, found.edit()->segments.begin() + segNumber);
  return qm::kNoErr;
}

// segNumber may equal the current size, which appends. The total must stay within kMaxSegments
// (32767): for example, 32760 existing plus 10 new gives kTooManySegmentsErr.
ASErr InsertPathSegments(AIArtHandle path, int16_t segNumber, int16_t count, const AIPathSegment* segments) {
  const FoundPath found = FindPath(path);
  if (!found) return found.err;
  if (count < 0 || segNumber < 0 || static_cast<std::size_t>(segNumber) > found.node->segments.size()) {
    return qm::kIndexOutOfRangeErr;
  }
  if (found.node->segments.size() + static_cast<std::size_t>(count) > kMaxSegments) return qm::kTooManySegmentsErr;
  if (count == 0) return qm::kNoErr;
  if (!segments) return qm::kBadParameterErr;
  if (!AllFinite(segments, count)) return qm::kBadParameterErr;
  auto& stored = found.edit()->segments;
  stored.insert(stored.begin() + segNumber, segments, segments + count);
  return qm::kNoErr;
}

// Removes count segments starting at segNumber. A zero count in range makes no edit.
ASErr DeletePathSegments(AIArtHandle path, int16_t segNumber, int16_t count) {
  const FoundPath found = FindPath(path);
  if (!found) return found.err;
  if (!RangeWithin(segNumber, count, found.node->segments.size())) return qm::kIndexOutOfRangeErr;
  if (count == 0) return qm::kNoErr;
  auto& stored = found.edit()->segments;
  stored.erase(stored.begin() + segNumber, stored.begin() + segNumber + count);
  return qm::kNoErr;
}

ASErr GetPathClosed(AIArtHandle path, AIBoolean* closed) {
  const FoundPath found = FindPath(path);
  if (!found) return found.err;
  if (!closed) return qm::kBadParameterErr;
  *closed = found.node->closed ? 1 : 0;
  return qm::kNoErr;
}

// When the art is not selected, every segment reads as unselected. When it is selected but keeps
// no per-anchor list, every segment reads as selected. Otherwise the list entry is used, and an
// index past the list's end reads as unselected.
ASErr GetPathSegmentSelected(AIArtHandle path, int16_t segNumber, int16_t* selected) {
  const FoundPath found = FindPath(path);
  if (!found) return found.err;
  const ArtNode* node = found.node;
  if (!selected) return qm::kBadParameterErr;
  if (segNumber < 0 || static_cast<std::size_t>(segNumber) >= node->segments.size()) return qm::kIndexOutOfRangeErr;
  const auto index = static_cast<std::size_t>(segNumber);
  if (!(node->userAttr & kArtSelected))
    *selected = 0;
  else if (node->anchorSelection.empty())
    *selected = 1;
  else
    *selected = index < node->anchorSelection.size() && node->anchorSelection[index] ? 1 : 0;
  return qm::kNoErr;
}

// Turns whole-art selection into an explicit per-anchor list, sized to the current segment count,
// then sets one entry and recomputes the art's flags.
ASErr SetPathSegmentSelected(AIArtHandle path, int16_t segNumber, int16_t selected) {
  const FoundPath found = FindPath(path);
  if (!found) return found.err;
  if (segNumber < 0 || static_cast<std::size_t>(segNumber) >= found.node->segments.size()) {
    return qm::kIndexOutOfRangeErr;
  }
  ArtNode* edited = found.edit();
  // An empty list stands for "all or none". It is first made explicit from kArtSelected, so the
  // other anchors keep their state.
  if (edited->anchorSelection.empty()) {
    const bool all = (edited->userAttr & kArtSelected) != 0;
    edited->anchorSelection.assign(edited->segments.size(), all ? 1 : 0);
  }
  // The list may be shorter than the path after segments were added, so it is padded with
  // unselected entries.
  edited->anchorSelection.resize(edited->segments.size(), 0);
  edited->anchorSelection[static_cast<std::size_t>(segNumber)] = selected ? 1 : 0;
  const bool any = std::find(edited->anchorSelection.begin(), edited->anchorSelection.end(), 1) !=
                   edited->anchorSelection.end();
  // With any anchor selected the art stays selected. With none, both flags are cleared. The next
  // line also clears kArtFullySelected in the selected case. For example, a fully selected
  // 3-segment path with segment 1 deselected ends with list [1,0,1], kArtSelected set and
  // kArtFullySelected clear.
  edited->userAttr = any ? (edited->userAttr | kArtSelected) : (edited->userAttr & ~(kArtSelected | kArtFullySelected));
  if (any) edited->userAttr &= ~kArtFullySelected;
  return qm::kNoErr;
}

// Any nonzero value closes the path. An unchanged flag makes no edit.
ASErr SetPathClosed(AIArtHandle path, AIBoolean closed) {
  const FoundPath found = FindPath(path);
  if (!found) return found.err;
  if (found.node->closed != (closed != 0)) found.edit()->closed = closed != 0;
  return qm::kNoErr;
}

ASErr GetPathGuide(AIArtHandle path, AIBoolean* guide) {
  const FoundPath found = FindPath(path);
  if (!found) return found.err;
  if (!guide) return qm::kBadParameterErr;
  *guide = found.node->guide ? 1 : 0;
  return qm::kNoErr;
}

ASErr SetPathGuide(AIArtHandle path, AIBoolean guide) {
  const FoundPath found = FindPath(path);
  if (!found) return found.err;
  // An unchanged flag must not count as an edit (and an undo record).
  if (found.node->guide != (guide != 0)) found.edit()->guide = guide != 0;
  return qm::kNoErr;
}

// ---- AI Path Style

bool HasStyle(ArtType type) { return type == ArtType::Path || type == ArtType::CompoundPath; }

// Each RGB component must be finite and within [0, 1].
bool ValidColor(const AIRGBColor& c) {
  auto unit = [](double v) { return std::isfinite(v) && v >= 0 && v <= 1; };
  return unit(c.red) && unit(c.green) && unit(c.blue);
}

// Stroke width must be finite and non-negative. Cap and join must be within their enum ranges, and
// the miter limit must be finite and at least 1.
bool ValidStyle(const AIPathStyle& s) {
  return ValidColor(s.fillColor) && ValidColor(s.strokeColor) && std::isfinite(s.strokeWidth) &&
         s.strokeWidth >= 0 && s.cap >= kButtCap && s.cap <= kProjectingCap && s.join >= kMiterJoin &&
         s.join <= kBevelJoin && std::isfinite(s.miterLimit) && s.miterLimit >= 1;
}

// Only paths and compound paths carry a style. Other art gets kWrongArtTypeErr before the out
// pointer is checked.
ASErr GetPathStyle(AIArtHandle art, AIPathStyle* style) {
  ASErr err = qm::kNoErr;
  const ArtNode* node = FindArt(art, err);
  if (!node) return err;
  if (!HasStyle(node->type)) return qm::kWrongArtTypeErr;
  if (!style) return qm::kBadParameterErr;
  *style = node->style;
  return qm::kNoErr;
}

// The whole style is checked first and then replaced in one assignment, so a refused style leaves
// the old one intact.
ASErr SetPathStyle(AIArtHandle art, const AIPathStyle* style) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindArt(art, err, &doc);
  if (!node) return err;
  if (!HasStyle(node->type)) return qm::kWrongArtTypeErr;
  if (!style || !ValidStyle(*style)) return qm::kBadParameterErr;
  doc->edit(node->id)->style = *style;
  return qm::kNoErr;
}

// ---- AI Transform Art

AIRealPoint Apply(const AIRealMatrix& m, const AIRealPoint& p) {
  // Affine mapping with h' = a·h + c·v + tx and v' = b·h + d·v + ty. For example, the identity
  // with tx = 5 maps (1, 2) to (6, 2).
  return AIRealPoint{m.a * p.h + m.c * p.v + m.tx, m.b * p.h + m.d * p.v + m.ty};
}

// All six entries must be finite, and translation counts as well.
bool FiniteMatrix(const AIRealMatrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Gathers the art and all its descendants, parents before children. Every child id must resolve,
// because find's result is dereferenced without a check.
void Collect(const Document& doc, ArtId id, std::vector<ArtId>& out) {
  out.push_back(id);
  for (ArtId child : doc.find(id)->children) Collect(doc, child, out);
}

// Transforms the art and its descendants. Without kTransformObjects only
// patterns and gradients would move, which this host does not keep.
ASErr TransformArt(AIArtHandle art, const AIRealMatrix* matrix, AIReal lineScale, int32_t flags) {
  // Works in two passes over the collected art: the first only checks the mapped points, the
  // second edits. A refusal in the first pass leaves every node unmoved.
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindArt(art, err, &doc);
  if (!node) return err;
  // A negative or non-finite line scale is refused even when kTransformObjects is absent.
  if (!matrix || !FiniteMatrix(*matrix) || !std::isfinite(lineScale) || lineScale < 0) return qm::kBadParameterErr;
  // Returns success without touching anything.
  if (!(flags & kTransformObjects)) return qm::kNoErr;
  std::vector<ArtId> all;
  Collect(*doc, node->id, all);
  // A point carried beyond the number range is refused before anything
  // moves: the art keeps its place rather than holding infinities.
  for (ArtId id : all) {
    for (const AIPathSegment& s : doc->find(id)->segments) {
      for (const AIRealPoint& p : {s.p, s.in, s.out}) {
        const AIRealPoint q = Apply(*matrix, p);
        if (!std::isfinite(q.h) || !std::isfinite(q.v)) return qm::kBadParameterErr;
      }
    }
  }
  for (ArtId id : all) {
    const ArtNode* each = doc->find(id);
    // Skips nodes with no segments, no style and no user space; they would have nothing to change.
    if (each->segments.empty() && !HasStyle(each->type) && !each->userSpace) continue;
    ArtNode* edited = doc->edit(id);
    for (AIPathSegment& s : edited->segments) {
      s.p = Apply(*matrix, s.p);
      s.in = Apply(*matrix, s.in);
      s.out = Apply(*matrix, s.out);
    }
    if (edited->userSpace && (flags & (kTransformFillGradients | kTransformFillPatterns | kTransformStrokePatterns))) {
      // What the art's references draw (gradients, patterns, clips) moves
      // with it: the matrix follows the user space into the new place.
      auto& u = *edited->userSpace;
      const AIRealMatrix& m = *matrix;
      // Composes the matrix with the user space stored as [a b c d tx ty]. The linear part is
      // multiplied by m, and the translation is mapped by m and then offset by m's tx and ty.
      u = {m.a * u[0] + m.c * u[1], m.b * u[0] + m.d * u[1], m.a * u[2] + m.c * u[3],
           m.b * u[2] + m.d * u[3], m.a * u[4] + m.c * u[5] + m.tx, m.b * u[4] + m.d * u[5] + m.ty};
    }
    if (HasStyle(edited->type)) {
      // Dashes are lengths along the stroke: they scale with its width.
      edited->style.strokeWidth *= lineScale;
      for (double& dash : edited->styleExtras.dashPt) dash *= lineScale;
      edited->styleExtras.dashOffsetPt *= lineScale;
    }
  }
  return qm::kNoErr;
}

}  // namespace

// The entries are assigned by position and must follow the field order of AIPathSuite.
const AIPathSuite& PathSuiteTable() {
  static const AIPathSuite table = {GetPathSegmentCount, SetPathSegmentCount, GetPathSegments,
                                    SetPathSegments,     InsertPathSegments,  DeletePathSegments,
                                    GetPathClosed,       SetPathClosed,
                                    GetPathSegmentSelected, SetPathSegmentSelected,
                                    GetPathGuide,        SetPathGuide};
  return table;
}

const AIPathStyleSuite& PathStyleSuiteTable() {
  static const AIPathStyleSuite table = {GetPathStyle, SetPathStyle};
  return table;
}

const AITransformArtSuite& TransformArtSuiteTable() {
  static const AITransformArtSuite table = {TransformArt};
  return table;
}

}  // namespace quillhost

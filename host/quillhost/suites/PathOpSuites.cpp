// The path operation services: pathfinder, art conversion, stroke alignment
// and Bezier measures. Thin adapters over pathops/: handles to art ids,
// argument checks, codes.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pathops/BezierMeasure.h"
#include "pathops/PathOps.h"
#include "pathops/SelectionOps.h"
#include "suites/SuiteSupport.h"
#include "suites/SuiteTables.h"

namespace quillhost {

namespace {

using suite::CurrentDocument;
using suite::FindArt;

// ---- Paint style

ASErr GetStrokeAlignment(AIArtHandle art, int32_t* alignment) {
  // For a compound path, the alignment reported is that of its first child of type Path. If it has
  // no such child, the compound's own value is used. Other art types get kWrongArtTypeErr.
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindArt(art, err, &doc);
  if (!node) return err;
  if (!alignment) return qm::kBadParameterErr;
  if (node->type != ArtType::Path && node->type != ArtType::CompoundPath) return qm::kWrongArtTypeErr;
  const ArtNode* first = node;
  if (node->type == ArtType::CompoundPath) {
    for (const ArtId child : node->children) {
      if (const ArtNode* c = doc->find(child); c && c->type == ArtType::Path) {
        first = c;
        break;
      }
    }
  }
  *alignment = first->strokeAlignment;
  return qm::kNoErr;
}

// Sets the alignment on the art and on every descendant, using an explicit stack instead of
// recursion. Child ids the document cannot edit are skipped. Values outside
// kStrokeCentered..kStrokeOutside are refused before anything changes.
ASErr SetStrokeAlignment(AIArtHandle art, int32_t alignment) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindArt(art, err, &doc);
  if (!node) return err;
  if (node->type != ArtType::Path && node->type != ArtType::CompoundPath) return qm::kWrongArtTypeErr;
  if (alignment < kStrokeCentered || alignment > kStrokeOutside) return qm::kBadParameterErr;
  std::vector<ArtId> pending = {node->id};
  while (!pending.empty()) {
    ArtNode* n = doc->edit(pending.back());
    pending.pop_back();
    if (!n) continue;
    n->strokeAlignment = alignment;
    pending.insert(pending.end(), n->children.begin(), n->children.end());
  }
  return qm::kNoErr;
}

// ---- Art converter and art style

ASErr ConvertToPaths(AIArtHandle* art) {
  // Changes nothing and leaves *art as it was. It only reports success for art types that are
  // already paths or containers of them, and kWrongArtTypeErr for the rest.
  if (!art) return qm::kBadParameterErr;
  ASErr err = qm::kNoErr;
  const ArtNode* node = FindArt(*art, err);
  if (!node) return err;
  switch (node->type) {
    case ArtType::Path:
    case ArtType::CompoundPath:
    case ArtType::Group:
    case ArtType::LayerGroup:
      return qm::kNoErr;
    default:
      return qm::kWrongArtTypeErr;
  }
}

ASErr OutlineStroke(AIArtHandle art, int16_t paintOrder, AIArtHandle prep, int32_t flags, AIArtHandle* result) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindArt(art, err, &doc);
  if (!node) return err;
  // Only bit 0 of flags may be set. For example, flags 2 or 3 give kBadParameterErr.
  if (!result || (flags & ~1)) return qm::kBadParameterErr;
  if (prep && !doc->exists(ToArtId(prep))) return qm::kBadArtErr;
  ArtId made = kNoArt;
  // The new art's id is written to *result only when OutlineStrokeArt succeeds; on failure *result
  // is left untouched.
  if (const ASErr e = OutlineStrokeArt(*doc, node->id, paintOrder, ToArtId(prep), &made)) return e;
  *result = ToHandle(made);
  return qm::kNoErr;
}

// Flags must be 0 or 1, and the art must be a path, compound path or group. Every path-like leaf
// under it is expanded with both fill and stroke in one step.
ASErr ExpandInPlace(AIArtHandle art, int32_t flags) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindArt(art, err, &doc);
  if (!node) return err;
  if (flags != 0 && flags != 1) return qm::kBadParameterErr;
  if (node->type != ArtType::Path && node->type != ArtType::CompoundPath && node->type != ArtType::Group) {
    return qm::kWrongArtTypeErr;
  }
  // All or nothing: the members are expanded on a copy.
  Document work = *doc;
  // The first failing leaf returns its error with the document unchanged, because only the copy
  // was modified.
  for (const ArtId leaf : PathLikeArt(work, node->id)) {
    if (const ASErr e = ExpandArt(work, leaf, kExpandFill | kExpandStroke, 1)) return e;
  }
  *doc = std::move(work);
  return qm::kNoErr;
}

// Fills every reserved slot of the art style suite.
ASErr ArtStyleNotImplemented() { return qm::kNotImplementedErr; }

ASErr ArtStyleOutlineStroke(AIArtHandle art, AIArtHandle* result) {
  // Passes the source art as prep, so the outline is placed above the art it came from, with no
  // flags.
  return OutlineStroke(art, kPlaceAbove, art, 0, result);
}

// ---- Pathfinder

ASErr RunPathfinder(AIPathfinderData* data, PathfinderOp op) {
  // Validates the request, gathers each listed art and the path-like leaves beneath it, runs the
  // operation on a copy of the document, removes listed groups that were emptied, and then commits
  // the copy.
  ASErr err = qm::kNoErr;
  Document* doc = CurrentDocument(err);
  if (!doc) return err;
  // A null request, a null art array or a non-positive count is refused, as is any non-finite
  // option value.
  if (!data || !data->art || data->artCount <= 0) return qm::kBadParameterErr;
  for (const AIReal v : data->options.values) {
    if (!std::isfinite(v)) return qm::kBadParameterErr;
  }
  std::vector<ArtId> listed;
  std::vector<ArtId> operands;
  for (int32_t i = 0; i < data->artCount; ++i) {
    const ArtNode* node = doc->find(ToArtId(data->art[i]));
    // A single unknown handle refuses the whole request before any work begins.
    if (!node) return qm::kBadArtErr;
    listed.push_back(node->id);
    for (const ArtId leaf : PathLikeArt(*doc, node->id)) operands.push_back(leaf);
  }
  // Listed art with no path-like leaves gives kNothingLeftErr, and the document is untouched.
  if (operands.empty()) return qm::kNothingLeftErr;
  Document work = *doc;
  std::vector<ArtId> results;
  // A failure here leaves the live document as it was, because only the copy has been changed.
  if (const ASErr e = PathfinderArt(work, operands, op, &results)) return e;
  // A listed group with nothing left in it goes too.
  for (const ArtId id : listed) {
    const ArtNode* node = work.find(id);
    if (node && node->type == ArtType::Group && PathLikeArt(work, id).empty()) work.dispose(id);
  }
  *doc = std::move(work);
  // The copy is committed even when no results remain, so kNothingLeftErr here still means the
  // document was changed.
  return results.empty() ? qm::kNothingLeftErr : qm::kNoErr;
}

ASErr Unite(AIPathfinderData* data) { return RunPathfinder(data, PathfinderOp::Unite); }
ASErr Crop(AIPathfinderData* data) { return RunPathfinder(data, PathfinderOp::Crop); }
ASErr MinusFront(AIPathfinderData* data) { return RunPathfinder(data, PathfinderOp::MinusFront); }

// ---- Bezier measures

pathops::Bezier FromRecord(const AIRealBezier& b) { return {{b.p0, b.p1, b.p2, b.p3}}; }
// Converts between the suite's record of four control points and the pathops point array, keeping
// the order p0..p3.
AIRealBezier ToRecord(const pathops::Bezier& b) { return {b.p[0], b.p[1], b.p[2], b.p[3]}; }

// All four point pointers are required, and every coordinate must be finite. Otherwise the record
// is left unwritten.
ASErr SetBezier(AIRealBezier* b, const AIRealPoint* p0, const AIRealPoint* p1, const AIRealPoint* p2,
                const AIRealPoint* p3) {
  if (!b || !p0 || !p1 || !p2 || !p3) return qm::kBadParameterErr;
  if (!suite::Finite(*p0) || !suite::Finite(*p1) || !suite::Finite(*p2) || !suite::Finite(*p3)) {
    return qm::kBadParameterErr;
  }
  *b = {*p0, *p1, *p2, *p3};
  return qm::kNoErr;
}

// Checking flatness and the curve is left to pathops::ArcLength. An empty result is reported as
// kBadParameterErr.
ASErr BezierLength(const AIRealBezier* b, AIReal flatness, AIReal* length) {
  if (!b || !length) return qm::kBadParameterErr;
  const auto l = pathops::ArcLength(FromRecord(*b), flatness);
  if (!l) return qm::kBadParameterErr;
  *length = *l;
  return qm::kNoErr;
}

// Finds the parameter t at which the arc length from the start reaches length. Any input pathops
// refuses is reported as kBadParameterErr.
ASErr BezierTAtLength(const AIRealBezier* b, AIReal length, AIReal tolerance, AIReal* t) {
  if (!b || !t) return qm::kBadParameterErr;
  const auto r = pathops::ParameterAtLength(FromRecord(*b), length, tolerance);
  if (!r) return qm::kBadParameterErr;
  *t = *r;
  return qm::kNoErr;
}

// Splits the curve at t. Either output may be null, in which case that half is dropped, but a t
// that DivideAt refuses still fails.
ASErr BezierDivide(const AIRealBezier* b, AIReal t, AIRealBezier* first, AIRealBezier* second) {
  if (!b) return qm::kBadParameterErr;
  const auto parts = pathops::DivideAt(FromRecord(*b), t);
  if (!parts) return qm::kBadParameterErr;
  if (first) *first = ToRecord(parts->first);
  if (second) *second = ToRecord(parts->second);
  return qm::kNoErr;
}

// Both out points are required, unlike BezierDivide, whose outputs are optional.
ASErr BezierTangents(const AIRealBezier* b, AIRealPoint* start, AIRealPoint* end) {
  if (!b || !start || !end) return qm::kBadParameterErr;
  const auto t = pathops::EndTangents(FromRecord(*b));
  if (!t) return qm::kBadParameterErr;
  *start = t->first;
  *end = t->second;
  return qm::kNoErr;
}

}  // namespace

const AIPaintStyleSuite& PaintStyleSuiteTable() {
  static const AIPaintStyleSuite table = {GetStrokeAlignment, SetStrokeAlignment};
  return table;
}

const AIArtConverterSuite& ArtConverterSuiteTable() {
  static const AIArtConverterSuite table = {ConvertToPaths, OutlineStroke, ExpandInPlace};
  return table;
}

const AIArtStyleSuite& ArtStyleSuiteTable() {
  // The lambda runs once: every reserved slot gets the not-implemented stub, then OutlineStroke is
  // set to the real adapter.
  static const AIArtStyleSuite table = [] {
    AIArtStyleSuite t{};
    for (auto& slot : t.Reserved) slot = ArtStyleNotImplemented;
    t.OutlineStroke = ArtStyleOutlineStroke;
    return t;
  }();
  return table;
}

const AIPathfinderSuite& PathfinderSuiteTable() {
  static const AIPathfinderSuite table = {Unite, Crop, MinusFront};
  return table;
}

const AIRealBezierSuite& RealBezierSuiteTable() {
  static const AIRealBezierSuite table = {SetBezier, BezierLength, BezierTAtLength, BezierDivide, BezierTangents};
  return table;
}

}  // namespace quillhost

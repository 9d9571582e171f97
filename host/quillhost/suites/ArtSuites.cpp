// Art tree suites: art, layer, document and matching art.
#include <algorithm>

#include "suites/SuiteSupport.h"
#include "suites/SuiteTables.h"

namespace quillhost {

namespace {

using suite::CurrentDocument;
using suite::FindArt;
using suite::ReportedType;

// Only these six kinds can be made by NewArt. Any other type value is refused with
// kWrongArtTypeErr before the document is touched.
bool CreatableType(std::int16_t type) {
  switch (type) {
    case kGroupArt:
    case kPathArt:
    case kCompoundPathArt:
    case kTextFrameArt:
    case kTextPathArt:
    case kMysteryPathArt:
      return true;
    default:
      return false;
  }
}

// ---- AI Art

ASErr NewArt(int16_t type, int16_t paintOrder, AIArtHandle prep, AIArtHandle* newArt) {
  // Checks run in a fixed order: no current document first, then a null output, then an
  // uncreatable type, then a prep handle the document does not hold. So a bad type with no
  // document still reports the document error.
  ASErr err = qm::kNoErr;
  Document* doc = CurrentDocument(err);
  if (!doc) return err;
  if (!newArt) return qm::kBadParameterErr;
  if (!CreatableType(type)) return qm::kWrongArtTypeErr;
  if (prep && !doc->exists(ToArtId(prep))) return qm::kBadArtErr;
  // prep may be null and is passed on through ToArtId. The document places the new art by
  // paintOrder relative to prep. An empty result from newArt is reported as kBadParameterErr, and
  // *newArt is left unchanged.
  auto id = doc->newArt(static_cast<ArtType>(type), paintOrder, ToArtId(prep));
  if (!id) return qm::kBadParameterErr;
  *newArt = ToHandle(*id);
  return qm::kNoErr;
}

ASErr DisposeArt(AIArtHandle art) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  // FindArt also returns the owning document through doc, so the dispose goes to the same document
  // that resolved the handle.
  const ArtNode* node = FindArt(art, err, &doc);
  if (!node) return err;
  return doc->dispose(node->id) ? qm::kNoErr : qm::kBadParameterErr;
}

ASErr GetArtType(AIArtHandle art, int16_t* type) {
  ASErr err = qm::kNoErr;
  const ArtNode* node = FindArt(art, err);
  if (!node) return err;
  if (!type) return qm::kBadParameterErr;
  *type = ReportedType(node->type);
  return qm::kNoErr;
}

ASErr GetArtUserAttr(AIArtHandle art, int32_t whichAttr, int32_t* attr) {
  ASErr err = qm::kNoErr;
  const ArtNode* node = FindArt(art, err);
  if (!node) return err;
  if (!attr) return qm::kBadParameterErr;
  *attr = node->userAttr & whichAttr;
  return qm::kNoErr;
}

ASErr SetArtUserAttr(AIArtHandle art, int32_t whichAttr, int32_t attr) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindArt(art, err, &doc);
  if (!node) return err;
  // Bits outside whichAttr keep their stored value. For example, userAttr 0b1010, whichAttr 0b0011
  // and attr 0b0001 give 0b1000 | 0b0001 = 0b1001.
  const std::int32_t updated = (node->userAttr & ~whichAttr) | (attr & whichAttr);
  // Unchanged bits must not count as an edit (and an undo record).
  if (updated != node->userAttr) doc->edit(node->id)->userAttr = updated;
  return qm::kNoErr;
}

// Answers a relative of art: null when there is none.
template <class Pick>
ASErr Relative(AIArtHandle art, AIArtHandle* out, Pick pick) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindArt(art, err, &doc);
  if (!node) return err;
  if (!out) return qm::kBadParameterErr;
  *out = ToHandle(pick(*doc, *node));
  return qm::kNoErr;
}

// The sibling `step` places away in the parent's paint order.
ArtId Sibling(const Document& doc, const ArtNode& node, int step) {
  const ArtNode* parent = doc.find(node.parent);
  if (!parent) return kNoArt;
  const auto& kids = parent->children;
  auto at = std::find(kids.begin(), kids.end(), node.id);
  // For kids [a, b, c] with the node at b (index 1), step -1 gives index 0 (a) and step +1 gives
  // index 2 (c). From c, step +1 gives 3, which is out of range.
  const std::ptrdiff_t index = (at - kids.begin()) + step;
  // Stepping past either end of the list answers kNoArt; it does not wrap around.
  if (index < 0 || index >= static_cast<std::ptrdiff_t>(kids.size())) return kNoArt;
  return kids[static_cast<std::size_t>(index)];
}

ASErr GetArtParent(AIArtHandle art, AIArtHandle* parent) {
  return Relative(art, parent, [](const Document&, const ArtNode& n) { return n.parent; });
}

// Children are walked from the front: the first child is the topmost, and
// each sibling lies below the one before.
ASErr GetArtFirstChild(AIArtHandle art, AIArtHandle* child) {
  return Relative(art, child,
                  [](const Document&, const ArtNode& n) { return n.children.empty() ? kNoArt : n.children.back(); });
}

ASErr GetArtLastChild(AIArtHandle art, AIArtHandle* child) {
  // children.front() is the bottommost child, which is the last one reached when walking from the
  // front.
  return Relative(art, child,
                  [](const Document&, const ArtNode& n) { return n.children.empty() ? kNoArt : n.children.front(); });
}

ASErr GetArtSibling(AIArtHandle art, AIArtHandle* sibling) {
  // Step -1 moves toward the front of the vector, which is the next child down in paint order.
  return Relative(art, sibling, [](const Document& d, const ArtNode& n) { return Sibling(d, n, -1); });
}

ASErr GetArtPriorSibling(AIArtHandle art, AIArtHandle* sibling) {
  // Step +1 moves toward the back of the vector, which is the child painted just above.
  return Relative(art, sibling, [](const Document& d, const ArtNode& n) { return Sibling(d, n, +1); });
}

ASErr GetArtBounds(AIArtHandle art, AIRealRect* bounds) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindArt(art, err, &doc);
  if (!node) return err;
  if (!bounds) return qm::kBadParameterErr;
  auto box = doc->bounds(node->id);
  if (!box) return qm::kBadParameterErr;  // nothing to bound: no segments anywhere
  *bounds = *box;
  return qm::kNoErr;
}

ASErr GetFirstArtOfLayer(AILayerHandle layer, AIArtHandle* group) {
  ASErr err = qm::kNoErr;
  Document* doc = CurrentDocument(err);
  if (!doc) return err;
  // The layer handle decodes to an index. It is range-checked before the output pointer, so a bad
  // layer is reported ahead of a null group.
  const int index = ToLayerIndex(layer);
  if (index < 0 || index >= static_cast<int>(doc->layers().size())) return qm::kBadParameterErr;
  if (!group) return qm::kBadParameterErr;
  *group = ToHandle(doc->layers()[static_cast<std::size_t>(index)].group);
  return qm::kNoErr;
}

AIBoolean ValidArt(AIArtHandle art) {
  ASErr err = qm::kNoErr;
  // The error FindArt sets is discarded; only whether the handle resolves is reported.
  return FindArt(art, err) != nullptr;
}

ASErr ReorderArt(AIArtHandle art, int16_t paintOrder, AIArtHandle prep) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindArt(art, err, &doc);
  if (!node) return err;
  // As in NewArt, a non-null prep must exist in the document. A refused reorder comes back as
  // kBadParameterErr.
  if (prep && !doc->exists(ToArtId(prep))) return qm::kBadArtErr;
  return doc->reorder(node->id, paintOrder, ToArtId(prep)) ? qm::kNoErr : qm::kBadParameterErr;
}

ASErr DuplicateArt(AIArtHandle art, int16_t paintOrder, AIArtHandle prep, AIArtHandle* newArt) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindArt(art, err, &doc);
  if (!node) return err;
  if (!newArt) return qm::kBadParameterErr;
  if (prep && !doc->exists(ToArtId(prep))) return qm::kBadArtErr;
  // The copy is placed by paintOrder and prep, the same way NewArt places new art. Its id is
  // written out only when duplicate succeeds.
  auto copy = doc->duplicate(node->id, paintOrder, ToArtId(prep));
  if (!copy) return qm::kBadParameterErr;
  *newArt = ToHandle(*copy);
  return qm::kNoErr;
}

// ---- AI Layer

ASErr GetCurrentLayer(AILayerHandle* layer) {
  ASErr err = qm::kNoErr;
  Document* doc = CurrentDocument(err);
  if (!doc) return err;
  if (!layer) return qm::kBadParameterErr;
  *layer = ToLayerHandle(doc->currentLayer());
  return qm::kNoErr;
}

ASErr CountLayers(int32_t* count) {
  ASErr err = qm::kNoErr;
  Document* doc = CurrentDocument(err);
  if (!doc) return err;
  if (!count) return qm::kBadParameterErr;
  *count = static_cast<int32_t>(doc->layers().size());
  return qm::kNoErr;
}

ASErr GetNthLayer(int32_t n, AILayerHandle* layer) {
  ASErr err = qm::kNoErr;
  Document* doc = CurrentDocument(err);
  if (!doc) return err;
  if (!layer) return qm::kBadParameterErr;
  // An out-of-range n reports kIndexOutOfRangeErr, whereas GetFirstArtOfLayer reports a bad layer
  // index as kBadParameterErr.
  if (n < 0 || n >= static_cast<int32_t>(doc->layers().size())) return qm::kIndexOutOfRangeErr;
  *layer = ToLayerHandle(n);
  return qm::kNoErr;
}

// ---- AI Document

ASErr RedrawDocument() {
  ASErr err = qm::kNoErr;
  if (!CurrentDocument(err)) return err;
  // Every call is counted. Group updates are forced at once only while the host is inside a
  // sequence.
  Host::Current()->countRedraw();
  if (Host::Current()->inSequence()) Host::Current()->updateGroupsNow();
  return qm::kNoErr;
}

ASErr GetDocumentRulerUnits(int16_t* units) {
  ASErr err = qm::kNoErr;
  Document* doc = CurrentDocument(err);
  if (!doc) return err;
  if (!units) return qm::kBadParameterErr;
  *units = doc->rulerUnits();
  return qm::kNoErr;
}

// ---- AI Matching Art

bool Matches(const ArtNode& node, const AIMatchingArtQuery& query) {
  // kAnyArt matches every type. Otherwise the query is compared with the reported type, not the
  // internal one.
  const bool typeMatches = query.type == kAnyArt || query.type == ReportedType(node.type);
  // Only the attribute bits named in whichAttr take part. For example, whichAttr 0b0100 with attr
  // 0b0100 matches any art that has the 0b0100 bit set, whatever its other bits are.
  return typeMatches && (node.userAttr & query.whichAttr) == (query.attr & query.whichAttr);
}

// Hands out the array; an empty result is a null array with count 0.
ASErr Answer(const std::vector<ArtId>& found, AIArtHandle*** matches, int32_t* numMatches) {
  // Callers must check both output pointers first, because Answer writes through them without
  // testing.
  if (found.empty()) {
    *matches = nullptr;
    *numMatches = 0;
    return qm::kNoErr;
  }
  std::vector<AIArtHandle> handles;
  handles.reserve(found.size());
  for (ArtId id : found) handles.push_back(ToHandle(id));
  *matches = Host::Current()->storeArtArray(std::move(handles));
  *numMatches = static_cast<int32_t>(found.size());
  return qm::kNoErr;
}

ASErr GetSelectedArt(AIArtHandle*** matches, int32_t* numMatches) {
  ASErr err = qm::kNoErr;
  Document* doc = CurrentDocument(err);
  if (!doc) return err;
  if (!matches || !numMatches) return qm::kBadParameterErr;
  return Answer(doc->selectedArt(), matches, numMatches);
}

ASErr GetMatchingArt(const AIMatchingArtQuery* queries, int16_t numQueries, AIArtHandle*** matches, int32_t* numMatches) {
  ASErr err = qm::kNoErr;
  Document* doc = CurrentDocument(err);
  if (!doc) return err;
  // A numQueries of zero or less is refused, rather than answered with an empty match.
  if (!queries || numQueries <= 0 || !matches || !numMatches) return qm::kBadParameterErr;
  std::vector<ArtId> found;
  for (ArtId id : doc->allArt()) {
    const ArtNode& node = *doc->find(id);
    // Queries are combined with OR: an art is kept when any one query matches. Matches are
    // collected in the order allArt gives.
    if (std::any_of(queries, queries + numQueries, [&](const AIMatchingArtQuery& s) { return Matches(node, s); })) {
      found.push_back(id);
    }
  }
  return Answer(found, matches, numMatches);
}

}  // namespace

const AIArtSuite& ArtSuiteTable() {
  // The initializer is positional, so these functions must stay in the order of the AIArtSuite
  // members. The table is built on the first call and shared after that.
  static const AIArtSuite table = {NewArt,           DisposeArt,       GetArtType,         GetArtUserAttr,
                                   SetArtUserAttr,   GetArtParent,     GetArtFirstChild,   GetArtLastChild,
                                   GetArtSibling,    GetArtPriorSibling, GetArtBounds,     GetFirstArtOfLayer,
                                   ValidArt,         ReorderArt,       DuplicateArt};
  return table;
}

const AILayerSuite& LayerSuiteTable() {
  // The same positional rule applies here: the order follows the AILayerSuite members.
  static const AILayerSuite table = {GetCurrentLayer, CountLayers, GetNthLayer};
  return table;
}

const AIDocumentSuite& DocumentSuiteTable() {
  static const AIDocumentSuite table = {RedrawDocument, GetDocumentRulerUnits};
  return table;
}

const AIMatchingArtSuite& MatchingArtSuiteTable() {
  static const AIMatchingArtSuite table = {GetSelectedArt, GetMatchingArt};
  return table;
}

}  // namespace quillhost

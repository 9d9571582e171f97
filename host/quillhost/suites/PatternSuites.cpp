// Pattern swatches and the pattern editing mode, the document's set-up
// rectangles, and the hint alert that can be turned off.
#include <cstdint>
#include <string>

#include "QMCodes.h"
#include "QMPatternSuites.h"
#include "document/DocumentSetup.h"
#include "suites/PatternSuiteTables.h"
#include "suites/SuiteSupport.h"

namespace quillhost {

namespace {

// Where the user's "do not show again" choices live among the host's
// preferences (shared with the yes/no question); the key is the suffix.
constexpr const char* kDontShowAgainPrefix = "DontShowAgain";

// A handle is the index plus one, cast to a pointer: index 0 becomes handle 1, so a null handle
// never names a swatch. A handle holds no document, so it is resolved against whatever document is
// current when it is used.
AIPatternHandle PatternHandle(std::size_t index) {
  return reinterpret_cast<AIPatternHandle>(static_cast<std::uintptr_t>(index + 1));
}

// The swatch a handle names; err is kBadParameterErr for an unknown one.
PatternSwatch* FindPattern(AIPatternHandle pattern, ASErr& err, Document** docOut = nullptr) {
  // The document is looked up first, so err reports a missing host or document before any handle
  // is checked.
  Document* doc = suite::CurrentDocument(err);
  if (!doc) return nullptr;
  if (docOut) *docOut = doc;
  // This undoes the plus one of PatternHandle: handle 3 maps to patterns[2]. A value of 0 (null),
  // or one past the vector's size, gives kBadParameterErr.
  const auto index = reinterpret_cast<std::uintptr_t>(pattern);
  if (index == 0 || index > doc->setup().patterns.size()) {
    err = qm::kBadParameterErr;
    return nullptr;
  }
  return &doc->setup().patterns[index - 1];
}

// ---- AI Pattern

ASErr NewPattern(AIPatternHandle* pattern) {
  ASErr err;
  Document* doc = suite::CurrentDocument(err);
  if (!doc) return err;
  if (!pattern) return qm::kBadParameterErr;
  auto& patterns = doc->setup().patterns;
  // Default names count from one: with two swatches present, the new one is "Pattern 3". The art
  // starts null, so GetPatternArtBounds fails on it until SetPatternArt succeeds.
  patterns.push_back(PatternSwatch{"Pattern " + std::to_string(patterns.size() + 1), nullptr});
  *pattern = PatternHandle(patterns.size() - 1);
  return qm::kNoErr;
}

ASErr SetPatternArt(AIPatternHandle pattern, AIArtHandle art) {
  ASErr err;
  Document* doc = nullptr;
  PatternSwatch* swatch = FindPattern(pattern, err, &doc);
  if (!swatch) return err;
  // The art must exist in the current document. PatternArtOf may still give null, which also maps
  // to kBadArtErr.
  if (!doc->find(ToArtId(art))) return qm::kBadArtErr;
  // The swatch holds a separate const Document built from the art, not an id into the live
  // document.
  std::shared_ptr<const Document> copy = PatternArtOf(*doc, ToArtId(art));
  if (!copy) return qm::kBadArtErr;
  swatch->art = std::move(copy);
  return qm::kNoErr;
}

ASErr CountPatterns(int32_t* count) {
  ASErr err;
  Document* doc = suite::CurrentDocument(err);
  if (!doc) return err;
  if (!count) return qm::kBadParameterErr;
  *count = static_cast<int32_t>(doc->setup().patterns.size());
  return qm::kNoErr;
}

ASErr GetNthPattern(int32_t n, AIPatternHandle* pattern) {
  ASErr err;
  Document* doc = suite::CurrentDocument(err);
  if (!doc) return err;
  // n must lie in 0..size-1. A negative or too large n, or a null out pointer, gives
  // kBadParameterErr.
  if (!pattern || n < 0 || static_cast<std::size_t>(n) >= doc->setup().patterns.size()) return qm::kBadParameterErr;
  *pattern = PatternHandle(static_cast<std::size_t>(n));
  return qm::kNoErr;
}

ASErr GetPatternArtBounds(AIPatternHandle pattern, AIRealRect* bounds) {
  ASErr err;
  const PatternSwatch* swatch = FindPattern(pattern, err);
  if (!swatch) return err;
  // A swatch with no art yet has no bounds.
  if (!bounds || !swatch->art) return qm::kBadParameterErr;
  const Document& art = *swatch->art;
  // The bounds are those of the first child of the first layer's group in the pattern's own
  // document. An empty group gives kBadParameterErr.
  const ArtNode* layer = art.find(art.layers().front().group);
  if (!layer || layer->children.empty()) return qm::kBadParameterErr;
  const std::optional<AIRealRect> box = art.bounds(layer->children.front());
  if (!box) return qm::kBadParameterErr;
  *bounds = *box;
  return qm::kNoErr;
}

ASErr EditPattern(AIPatternHandle pattern) {
  ASErr err;
  Document* doc = nullptr;
  if (!FindPattern(pattern, err, &doc)) return err;
  // FindPattern has already accepted the handle, so subtracting one cannot wrap here.
  const std::size_t index = reinterpret_cast<std::uintptr_t>(pattern) - 1;
  auto& editing = doc->setup().editingPattern;
  // Editing mode holds one pattern at a time. Asking again for the same pattern is accepted;
  // asking for another one while one is being edited gives kCantHappenErr. Nothing in this file
  // clears editingPattern.
  if (editing && *editing != index) return qm::kCantHappenErr;
  editing = index;
  Host::Current()->appendLog("pattern editing: " + doc->setup().patterns[index].name);
  return qm::kNoErr;
}

ASErr IsEditingPattern(AIBoolean* editing) {
  ASErr err;
  Document* doc = suite::CurrentDocument(err);
  if (!doc) return err;
  if (!editing) return qm::kBadParameterErr;
  *editing = doc->setup().editingPattern ? 1 : 0;
  return qm::kNoErr;
}

// ---- AI Document Setup

ASErr GetViewBounds(AIDocumentViewHandle view, AIRealRect* bounds) {
  ASErr err;
  Document* doc = suite::CurrentDocument(err);
  if (!doc) return err;
  // Only the host's current view is accepted, and its bounds are the page rectangle.
  if (!bounds || !Host::Current()->isCurrentView(view)) return qm::kBadParameterErr;
  // The view shows the whole page at zoom 1 (core/DocumentView.h).
  *bounds = PageRect(*doc);
  return qm::kNoErr;
}

// One body serves each rectangle getter. The template argument picks which Document rectangle is
// copied out: ArtboardRect, PageRect or PrintableArea in the table below.
template <AIRealRect (*Rect)(const Document&)>
ASErr GetRect(AIRealRect* rect) {
  ASErr err;
  Document* doc = suite::CurrentDocument(err);
  if (!doc) return err;
  if (!rect) return qm::kBadParameterErr;
  *rect = Rect(*doc);
  return qm::kNoErr;
}

// ---- AI Hint Alert

ASErr MessageAlertWithDontShowAgain(const char* message, const char* prefKey) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!message || !prefKey) return qm::kBadParameterErr;
  const PreferenceValue* stored = host->preferences().find(kDontShowAgainPrefix, prefKey);
  // Only a stored true suppresses the alert. A missing entry, a value that is not a bool, or false
  // lets it show. Either way the message goes only to the host log, and the call succeeds.
  if (stored && std::holds_alternative<bool>(*stored) && std::get<bool>(*stored)) {
    host->appendLog(std::string("info: ") + message + " (not shown again)");
    return qm::kNoErr;
  }
  host->appendLog(std::string("info: ") + message);
  return qm::kNoErr;
}

}  // namespace

const AIPatternSuite& PatternSuiteTable() {
  // Aggregate initialisation is positional, so this order must follow the members of
  // AIPatternSuite.
  static const AIPatternSuite table = {NewPattern,          SetPatternArt, CountPatterns,   GetNthPattern,
                                       GetPatternArtBounds, EditPattern,   IsEditingPattern};
  return table;
}

const AIDocumentSetupSuite& DocumentSetupSuiteTable() {
  // Three GetRect instances in the order artboard, page, printable area, filling the suite's
  // members by position.
  static const AIDocumentSetupSuite table = {GetViewBounds, GetRect<ArtboardRect>, GetRect<PageRect>,
                                             GetRect<PrintableArea>};
  return table;
}

const AIHintAlertSuite& HintAlertSuiteTable() {
  static const AIHintAlertSuite table = {MessageAlertWithDontShowAgain};
  return table;
}

}  // namespace quillhost

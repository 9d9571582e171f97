/*
 * Wraps single calls to the host suites reached through Suites(). Each wrapper first checks that
 * its suite, or for the view calls the function pointer, is present, and otherwise returns a
 * neutral answer: kNoErr, true, or the unchanged starting value. RequireSelectedPath keeps the
 * selected-art list in a SelectedArt holder, so the list is disposed of on every return.
 * KeepResultNonEmpty walks down first children and adds a style-less one-point path only where the
 * walk ends at an empty container.
 */
#include "effects/framework/EffectHost.h"

#include <charconv>
#include <cstring>
#include <string>

#include "QMEffectSuites.h"
#include "QMSuites.h"
#include "hostapi/HostSuites.h"

namespace qm {

namespace {

constexpr char kStringTagType[] = "string";
constexpr char kSeedTagName[] = "randSeed";
// Bits of the document view style; ShowPreviewStyle clears the outline bit and sets the preview
// bit.
constexpr std::int16_t kOutlineStyleBit = 1;
constexpr std::int16_t kPreviewStyleBit = 2;

// The selected art list, disposed of on every exit.
struct SelectedArt {
  // A handle to the host's array, so elements are reached as (*handles)[i].
  AIArtHandle** handles = nullptr;
  std::int32_t count = 0;
  // Runs on each return of RequireSelectedPath, early error returns included; nothing is disposed
  // of without the memory suite.
  ~SelectedArt() {
    if (handles && Suites().mdMemory) Suites().mdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(handles));
  }
};

}  // namespace

ASErr UndoPreviews() { return Suites().undo ? Suites().undo->UndoChanges() : kNoErr; }

void RedrawDocument() {
  if (Suites().document) Suites().document->RedrawDocument();
}

ASErr RequireSelectedPath() {
  const HostSuites& s = Suites();
  if (!s.matchingArt || !s.art || !s.path) return kCantHappenErr;
  SelectedArt selected;
  if (ASErr err = s.matchingArt->GetSelectedArt(&selected.handles, &selected.count); err != kNoErr) {
    // A failed query with nothing listed is reported as no selection rather than with the host's
    // own code.
    return selected.count == 0 ? kNoSelectionErr : err;
  }
  for (std::int32_t i = 0; i < selected.count; ++i) {
    AIArtHandle art = (*selected.handles)[i];
    std::int16_t type = 0;
    if (s.art->GetArtType(art, &type) != kNoErr) continue;
    // Art whose type cannot be read, and art that is neither a path nor a mystery path, is
    // skipped.
    if (type != kPathArt && type != kMysteryPathArt) continue;
    std::int16_t count = 0;
    // Returns at the first path-like art, so only that art's segment-count call decides the
    // result; any later paths are not examined.
    return s.path->GetPathSegmentCount(art, &count);
  }
  // Reached when the list is empty or holds no path-like art.
  return kNoSelectionErr;
}

ASErr ParametersChanged(AILiveEffectParameters parameters) {
  return Suites().liveEffect ? Suites().liveEffect->UpdateParameters(parameters) : kNoErr;
}

std::optional<std::int32_t> ReadSeedTag(AIArtHandle art) {
  if (!Suites().tag || !art) return std::nullopt;
  char text[32] = {};
  if (Suites().tag->GetTag(art, kSeedTagName, kStringTagType, text, sizeof text) != kNoErr) return std::nullopt;
  std::int32_t seed = 0;
  const char* end = text + std::strlen(text);
  // Parses a leading decimal integer and ignores what follows: "42x" gives 42, "-7" gives -7,
  // while "x" or a value outside int32 gives nullopt.
  const auto [ptr, ec] = std::from_chars(text, end, seed);
  if (ec != std::errc() || ptr == text) return std::nullopt;
  return seed;
}

ASErr WriteSeedTag(AIArtHandle art, std::int32_t seed) {
  if (!Suites().tag) return kNoErr;
  // Stored as decimal text, the form ReadSeedTag parses back; without the tag suite nothing is
  // stored and success is reported.
  return Suites().tag->SetTag(art, kSeedTagName, kStringTagType, std::to_string(seed).c_str());
}

void ShowPreviewStyle() {
  const AIDocumentViewSuite* view = Suites().documentView;
  if (!view || !view->GetDocumentViewStyle) return;
  std::int16_t style = 0;
  // The view is left alone when its style cannot be read or the outline bit is clear.
  if (view->GetDocumentViewStyle(nullptr, &style) != kNoErr || (style & kOutlineStyleBit) == 0) return;
  // Example: style 1 (outline) becomes (1 & ~1) | 2 = 2; style 3 also becomes 2.
  const std::int16_t now = static_cast<std::int16_t>((style & ~kOutlineStyleBit) | kPreviewStyleBit);
  view->SetDocumentViewStyle(nullptr, now, now);
}

bool EdgesShown() {
  const AIDocumentViewSuite* view = Suites().documentView;
  AIBoolean shown = 1;
  // A missing suite or function, or a failed query, counts as shown.
  if (!view || !view->IsArtEdgesShown || view->IsArtEdgesShown(nullptr, &shown) != kNoErr) return true;
  return shown != 0;
}

void SetEdgesShown(bool shown) {
  const AIDocumentViewSuite* view = Suites().documentView;
  if (view && view->SetShowArtEdges) view->SetShowArtEdges(nullptr, shown ? 1 : 0);
}

AIPoint ReadDialogLocation(const char* prefix) {
  AIPoint where{-1000, -1000};
  // The status of the preference call is not checked, so the starting (-1000, -1000) is returned
  // whenever the suite is missing.
  if (Suites().preference) Suites().preference->GetPointPreference(prefix, "Location", &where);
  return where;
}

void WriteDialogLocation(const char* prefix, AIPoint location) {
  if (Suites().preference) Suites().preference->PutPointPreference(prefix, "Location", &location);
}

ASErr KeepResultNonEmpty(AIArtHandle result, AIArtHandle source) {
  const HostSuites& s = Suites();
  if (!s.art || !s.path || !s.pathStyle || !result) return kNoErr;
  AIArtHandle at = result;
  // Walks first children only: a container whose first child is a drawn path returns at once, even
  // if later siblings are empty groups.
  while (true) {
    std::int16_t type = 0;
    if (ASErr err = s.art->GetArtType(at, &type); err != kNoErr) return err;
    if (type != kGroupArt && type != kCompoundPathArt) return kNoErr;  // something drawn
    AIArtHandle child = nullptr;
    if (ASErr err = s.art->GetArtFirstChild(at, &child); err != kNoErr) return err;
    // A container with no first child is the empty end of the walk; the keeper path is added
    // there.
    if (!child) break;
    at = child;
  }
  AIRealPoint anchor{0, 0};
  std::int16_t sourceType = 0;
  std::int16_t count = 0;
  AIPathSegment first{};
  // Anchor choice: the first anchor of a plain path source with segments, otherwise the top-left
  // of the source's bounds, otherwise (0, 0).
  if (source && s.art->GetArtType(source, &sourceType) == kNoErr && sourceType == kPathArt &&
      s.path->GetPathSegmentCount(source, &count) == kNoErr && count > 0 &&
      s.path->GetPathSegments(source, 0, 1, &first) == kNoErr) {
    anchor = first.p;
  } else if (AIRealRect bounds{}; source && s.art->GetArtBounds(source, &bounds) == kNoErr) {
    anchor = AIRealPoint{bounds.left, bounds.top};
  }
  AIArtHandle keeper = nullptr;
  if (ASErr err = s.art->NewArt(kPathArt, kPlaceInsideOnTop, at, &keeper); err != kNoErr) return err;
  // In and out handles both sit on the anchor, so the path is a single point.
  const AIPathSegment one{anchor, anchor, anchor, 1};
  AIPathStyle style{};
  // The status of GetPathStyle is not checked; the zeroed style is used if it fails.
  s.pathStyle->GetPathStyle(keeper, &style);
  // No fill and no stroke paint, so the keeper draws nothing.
  style.fillPaint = 0;
  style.strokePaint = 0;
  // Each step runs only after the previous succeeded; on failure the created keeper stays in the
  // container.
  ASErr err = s.path->SetPathSegmentCount(keeper, 1);
  if (err == kNoErr) err = s.path->SetPathSegments(keeper, 0, 1, &one);
  if (err == kNoErr) err = s.path->SetPathClosed(keeper, 1);
  if (err == kNoErr) err = s.pathStyle->SetPathStyle(keeper, &style);
  return err;
}

}  // namespace qm

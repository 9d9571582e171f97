/*
 * Selection queries and selection edits on host art, all made through qm::Suites(). Lists from the
 * matching-art suite are held in a MatchedArt, whose destructor disposes of them through MdMemory,
 * so every early return releases them; the handles in such a list are used or copied before it
 * goes. CheckEditable and ReleaseFromParent share one test, whether a path's parent is a fully
 * selected text path, and differ only in refusing the path or clearing the bits. Any host failure
 * ends the call at once and its code is returned unchanged.
 */
#include "pathio/PathAccess.h"

#include "QMCodes.h"
#include "hostapi/HostSuites.h"

namespace qm {

namespace {

// Options of the expand operation: outline the stroke, in one step.
constexpr std::int32_t kExpandOptions = kExpandStroke;
constexpr std::int32_t kExpandSteps = 1;
// Passed to SetArtUserAttr as both mask and value, so both bits are set and no other attribute bit
// is touched.
constexpr std::int32_t kSelectFullyBits = kArtSelected | kArtFullySelected;

// An art list from the matching-art suite, disposed of through AI MdMemory
// when it goes out of scope.
class MatchedArt {
 public:
  MatchedArt() = default;
  ~MatchedArt() {
    if (matches_ && Suites().mdMemory) Suites().mdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches_));
  }
  MatchedArt(const MatchedArt&) = delete;
  MatchedArt& operator=(const MatchedArt&) = delete;

  // Out-parameters for GetMatchingArt or GetSelectedArt; the host stores its list and the list's
  // length through them.
  AIArtHandle*** handle() { return &matches_; }
  std::int32_t* count() { return &count_; }
  // A view into the host's list that is valid only while this object lives; it is empty when no
  // list came back or the count is not positive.
  std::span<AIArtHandle const> art() const {
    if (!matches_ || !*matches_ || count_ <= 0) return {};
    return {*matches_, static_cast<std::size_t>(count_)};
  }

 private:
  AIArtHandle** matches_ = nullptr;
  std::int32_t count_ = 0;
};

// The suites every selection query needs; the Path suite is checked separately by the calls that
// use it.
bool HaveSelectionSuites() { return Suites().art && Suites().matchingArt && Suites().mdMemory; }

// The text path that path lies on when that text path is fully selected;
// nullptr otherwise.
ASErr FullySelectedTextPathOf(AIArtHandle path, AIArtHandle& textPath) {
  const AIArtSuite& art = *Suites().art;
  textPath = nullptr;
  AIArtHandle parent = nullptr;
  if (ASErr err = art.GetArtParent(path, &parent)) return err;
  if (!parent) return kNoErr;
  std::int16_t type = kUnknownArt;
  if (ASErr err = art.GetArtType(parent, &type)) return err;
  if (type != kTextPathArt) return kNoErr;
  std::int32_t attr = 0;
  // Only the fully-selected bit is read; the other attribute bits are masked out.
  if (ASErr err = art.GetArtUserAttr(parent, kArtFullySelected, &attr)) return err;
  if (attr & kArtFullySelected) textPath = parent;
  return kNoErr;
}

}  // namespace

ASErr SelectedPaths(std::vector<AIArtHandle>& paths, std::int16_t* firstPathSegmentCount) {
  // The Path suite is required only when a segment count is asked for.
  if (!HaveSelectionSuites() || (firstPathSegmentCount && !Suites().path)) return kCantHappenErr;
  const AIMatchingArtQuery queries[] = {
      {kPathArt, kArtSelected, kArtSelected},
      {kCompoundPathArt, kArtSelected, kArtSelected},
      {kMysteryPathArt, kArtSelected, kArtSelected},
  };
  MatchedArt matched;
  if (ASErr err = Suites().matchingArt->GetMatchingArt(queries, 3, matched.handle(), matched.count())) return err;
  const std::span<AIArtHandle const> art = matched.art();
  if (art.empty()) return kNoSelectionErr;

  // Found before paths is assigned, so a failure while reading a type or a count leaves both
  // outputs as they were. It stays 0 when the list holds only compound or other paths.
  std::int16_t segmentCount = 0;
  if (firstPathSegmentCount) {
    for (AIArtHandle a : art) {
      std::int16_t type = kUnknownArt;
      if (ASErr err = Suites().art->GetArtType(a, &type)) return err;
      if (type != kPathArt) continue;
      if (ASErr err = Suites().path->GetPathSegmentCount(a, &segmentCount)) return err;
      break;
    }
  }
  paths.assign(art.begin(), art.end());
  if (firstPathSegmentCount) *firstPathSegmentCount = segmentCount;
  return kNoErr;
}

ASErr SelectFully(AIArtHandle art) {
  if (!Suites().art) return kCantHappenErr;
  const AIArtSuite& artSuite = *Suites().art;
  // The art is marked before its children, so a failure part-way leaves the upper part of the tree
  // marked and the rest unchanged.
  if (ASErr err = artSuite.SetArtUserAttr(art, kSelectFullyBits, kSelectFullyBits)) return err;
  std::int16_t type = kUnknownArt;
  if (ASErr err = artSuite.GetArtType(art, &type)) return err;
  // Only groups and compound paths are descended into; any other type ends the recursion here.
  if (type != kGroupArt && type != kCompoundPathArt) return kNoErr;
  AIArtHandle child = nullptr;
  if (ASErr err = artSuite.GetArtFirstChild(art, &child)) return err;
  while (child) {
    if (ASErr err = SelectFully(child)) return err;
    if (ASErr err = artSuite.GetArtSibling(child, &child)) return err;
  }
  return kNoErr;
}

ASErr DeselectAll() {
  if (!HaveSelectionSuites()) return kCantHappenErr;
  MatchedArt selected;
  if (ASErr err = Suites().matchingArt->GetSelectedArt(selected.handle(), selected.count())) return err;
  // When the host returns an empty list the span is empty, nothing changes and kNoErr is returned.
  for (AIArtHandle a : selected.art()) {
    if (ASErr err = Suites().art->SetArtUserAttr(a, kArtSelected, 0)) return err;
  }
  return kNoErr;
}

ASErr CheckEditable(AIArtHandle path) {
  if (!Suites().art) return kCantHappenErr;
  AIArtHandle textPath = nullptr;
  if (ASErr err = FullySelectedTextPathOf(path, textPath)) return err;
  return textPath ? kTextPathFullySelectedErr : kNoErr;
}

ASErr ReleaseFromParent(AIArtHandle path, bool& released) {
  if (!Suites().art) return kCantHappenErr;
  AIArtHandle textPath = nullptr;
  if (ASErr err = FullySelectedTextPathOf(path, textPath)) return err;
  if (!textPath) {
    released = false;
    return kNoErr;
  }
  // The text path is cleared before the path, and each call clears only the fully-selected bit, so
  // the selected bits stay set.
  if (ASErr err = Suites().art->SetArtUserAttr(textPath, kArtFullySelected, 0)) return err;
  if (ASErr err = Suites().art->SetArtUserAttr(path, kArtFullySelected, 0)) return err;
  released = true;
  return kNoErr;
}

ASErr ExpandPainted(std::span<const AIArtHandle> arts) {
  const AIExpandSuite* expand = Suites().expand;
  // A missing Expand suite is not an error: the list is left unexpanded, and the other suites are
  // not checked at all.
  if (!expand) return kNoErr;
  if (!Suites().art || !Suites().pathStyle) return kCantHappenErr;
  for (AIArtHandle a : arts) {
    std::int16_t type = kUnknownArt;
    if (ASErr err = Suites().art->GetArtType(a, &type)) return err;
    // Other types, groups included, are skipped rather than searched.
    if (type != kPathArt && type != kCompoundPathArt) continue;
    AIPathStyle style{};
    if (ASErr err = Suites().pathStyle->GetPathStyle(a, &style)) return err;
    // An art that cannot be expanded is left as it is; the caller works on it unexpanded.
    if (style.strokePaint) expand->Expand(a, kExpandOptions, kExpandSteps);
  }
  return kNoErr;
}

ASErr SetAnchorSelection(AIArtHandle path, std::span<const std::uint8_t> selected) {
  const AIPathSuite* suite = Suites().path;
  if (!suite) return kCantHappenErr;
  std::int16_t count = 0;
  if (ASErr err = suite->GetPathSegmentCount(path, &count)) return err;
  // Checked before the first change, so a list of the wrong length leaves the path's selection
  // untouched.
  if (selected.size() != static_cast<std::size_t>(count)) return kBadParameterErr;
  // Selecting before deselecting keeps the path selected all along, so it
  // never drops out of the selection half-way.
  for (const bool pass : {true, false}) {
    for (std::int16_t i = 0; i < count; ++i) {
      // Example: with selected = {1, 0, 1}, the first pass selects anchors 0 and 2 and the second
      // pass deselects anchor 1.
      if ((selected[static_cast<std::size_t>(i)] != 0) != pass) continue;
      if (ASErr err = suite->SetPathSegmentSelected(path, i, pass ? 1 : 0)) return err;
    }
  }
  return kNoErr;
}

}  // namespace qm


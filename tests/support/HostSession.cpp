/*
 * Sets up the HostSession fixture. SetUp builds a reference host with a new document, installs its
 * basic suite as the process-wide current one, and then acquires each slot of qm::Suites() through
 * it. TearDown releases the slots in the same list order, clears the basic suite and destroys the
 * host. ForEachSuite applies Take and Give to the slots, so a slot not listed there is neither
 * acquired nor released by this fixture. The addPath overloads and the readers segments and closed
 * work on the host's document directly, and Corner and Smooth build the segments that addPath
 * takes.
 */
#include "support/HostSession.h"

#include "QMCodes.h"
#include "hostapi/HostSuites.h"

namespace {

// Acquires one suite as the plug-in's suite set would; null when the host
// does not offer it (an optional suite switched off).
template <class Suite>
void Take(const char* name, int32_t version, const Suite*& slot) {
  // The table pointer starts null, and any result other than kNoErr leaves the slot null without
  // casting the table, so a failed acquisition never leaves a stale pointer behind.
  const void* table = nullptr;
  slot = qm::CurrentBasicSuite()->AcquireSuite(name, version, &table) == qm::kNoErr
             ? static_cast<const Suite*>(table)
             : nullptr;
}

// Only a non-null slot is released, so a suite the host did not offer is never released. The slot
// is cleared in every case, so the next test's SetUp starts from null.
template <class Suite>
void Give(const char* name, int32_t version, const Suite*& slot) {
  if (slot) qm::CurrentBasicSuite()->ReleaseSuite(name, version);
  slot = nullptr;
}

// Every slot of qm::HostSuites with its name and version.
template <class Visit>
void ForEachSuite(qm::HostSuites& s, Visit visit) {
  // The same list drives both acquisition and release, so each suite is released with exactly the
  // name and version it was acquired with.
  visit(kSPAccessSuite, kSPAccessSuiteVersion, s.access);
  visit(kSPPluginsSuite, kSPPluginsSuiteVersion, s.plugins);
  visit(kAINotifierSuite, kAINotifierSuiteVersion, s.notifier);
  visit(kAIContextSuite, kAIContextSuiteVersion, s.context);
  visit(kAIUserSuite, kAIUserSuiteVersion, s.user);
  visit(kAIFoldersSuite, kAIFoldersSuiteVersion, s.folders);
  visit(kAIRealMathSuite, kAIRealMathSuiteVersion, s.realMath);
  visit(kAIRandomSuite, kAIRandomSuiteVersion, s.random);
  visit(kAIDictionarySuite, kAIDictionarySuiteVersion, s.dictionary);
  visit(kAITagSuite, kAITagSuiteVersion, s.tag);
  visit(kAILiveEffectSuite, kAILiveEffectSuiteVersion, s.liveEffect);
  visit(kAIFilterSuite, kAIFilterSuiteVersion, s.filter);
  visit(kAITransformArtSuite, kAITransformArtSuiteVersion, s.transformArt);
  visit(kAIArtSuite, kAIArtSuiteVersion, s.art);
  visit(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, s.documentView);
  visit(kAICommandSuite, kAICommandSuiteVersion, s.command);
  visit(kAIDocumentSuite, kAIDocumentSuiteVersion, s.document);
  visit(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, s.matchingArt);
  visit(kAIMdMemorySuite, kAIMdMemorySuiteVersion, s.mdMemory);
  visit(kAIPathSuite, kAIPathSuiteVersion, s.path);
  visit(kAIPathStyleSuite, kAIPathStyleSuiteVersion, s.pathStyle);
  visit(kAIHitTestSuite, kAIHitTestSuiteVersion, s.hitTest);
  visit(kAILayerSuite, kAILayerSuiteVersion, s.layer);
  visit(kAIUndoSuite, kAIUndoSuiteVersion, s.undo);
  visit(kSPBlocksSuite, kSPBlocksSuiteVersion, s.blocks);
  visit(kAICharacterEncodingSuite, kAICharacterEncodingSuiteVersion, s.characterEncoding);
  visit(kAIAnnotatorSuite, kAIAnnotatorSuiteVersion, s.annotator);
  visit(kAIMenuSuite, kAIMenuSuiteVersion, s.menu);
  visit(kAIPreferenceSuite, kAIPreferenceSuiteVersion, s.preference);
  visit(kAIToolSuite, kAIToolSuiteVersion, s.tool);
  visit(kAIRuntimeSuite, kAIRuntimeSuiteVersion, s.runtime);
  visit(kAIPanelSuite, kAIPanelSuiteVersion, s.panel);
  visit(kAIPanelFlyoutMenuSuite, kAIPanelFlyoutMenuSuiteVersion, s.panelFlyoutMenu);
  visit(kAIRealBezierSuite, kAIRealBezierSuiteVersion, s.realBezier);
  visit(kAIActionManagerSuite, kAIActionManagerSuiteVersion, s.actionManager);
  visit(kAIArtStyleSuite, kAIArtStyleSuiteVersion, s.artStyle);
  visit(kAIExpandSuite, kAIExpandSuiteVersion, s.expand);
  visit(kAIPaintStyleSuite, kAIPaintStyleSuiteVersion, s.paintStyle);
  visit(kAIArtConverterSuite, kAIArtConverterSuiteVersion, s.artConverter);
  visit(kAIPathfinderSuite, kAIPathfinderSuiteVersion, s.pathfinder);
}

}  // namespace

// Order matters here. The document must exist and the host's basic suite must be current before
// any suite is taken, because Take acquires through qm::CurrentBasicSuite().
void HostSession::SetUp() {
  host_ = std::make_unique<quillhost::Host>();
  host_->newDocument();
  qm::CurrentBasicSuite() = host_->basicSuite();
  // The generic lambda lets Take deduce each slot's own suite type from the reference it is given.
  ForEachSuite(qm::Suites(), [](const char* name, int32_t version, auto& slot) { Take(name, version, slot); });
}

// The suites are released while the host still lives and its basic suite is still current.
// Resetting host_ first would leave Give calling into a destroyed host.
void HostSession::TearDown() {
  ForEachSuite(qm::Suites(), [](const char* name, int32_t version, auto& slot) { Give(name, version, slot); });
  qm::CurrentBasicSuite() = nullptr;
  host_.reset();
}

// Creates a path art on top inside the current layer, with no prior art as the reference. It then
// overwrites the new node's segments and closed flag in place through edit.
quillhost::ArtId HostSession::addPath(const std::vector<AIPathSegment>& segments, bool closed, bool selected) {
  quillhost::Document& d = doc();
  const quillhost::ArtId path = *d.newArt(quillhost::ArtType::Path, kPlaceInsideOnTop, quillhost::kNoArt);
  quillhost::ArtNode* node = d.edit(path);
  node->segments = segments;
  node->closed = closed;
  // The selection bit is ORed in, so any other user attribute bits the new art already has keep
  // their value.
  if (selected) node->userAttr |= kArtSelected;
  return path;
}

// Each corner becomes a Corner segment whose in and out handles sit on the anchor. For example,
// {(0,0), (300,0)} gives two segments whose p, in and out are all equal.
quillhost::ArtId HostSession::addPath(const std::vector<AIRealPoint>& corners, bool closed, bool selected) {
  std::vector<AIPathSegment> segments;
  segments.reserve(corners.size());
  for (const AIRealPoint& p : corners) segments.push_back(Corner(p.h, p.v));
  return addPath(segments, closed, selected);
}

std::vector<AIPathSegment> HostSession::segments(quillhost::ArtId path) const {
  const quillhost::ArtNode* node = host_->document()->find(path);
  // Answers an empty vector both for an id the document does not know and for art of another type.
  return node && node->type == quillhost::ArtType::Path ? node->segments : std::vector<AIPathSegment>{};
}

bool HostSession::closed(quillhost::ArtId path) const {
  const quillhost::ArtNode* node = host_->document()->find(path);
  // An id the document does not know reads as not closed.
  return node && node->closed;
}

// The count comes from the host's own block bookkeeping, so a test can check that blocks with this
// name are gone after the code under test ran.
std::size_t HostSession::liveBlocks(const std::string& debugName) const { return host_->liveBlockCount(debugName); }

AIPathSegment Corner(double x, double y) {
  const AIRealPoint p{x, y};
  // Anchor, in and out are all the same point. The last field is 1 here, while Smooth passes 0.
  return AIPathSegment{p, p, p, 1};
}

AIPathSegment Smooth(AIRealPoint anchor, AIRealPoint in, AIRealPoint out) { return AIPathSegment{anchor, in, out, 0}; }

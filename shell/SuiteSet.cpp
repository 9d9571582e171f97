/*
 * Keeps one process-wide record of the host suites the plug-in holds, filled from two constant
 * tables through the basic suite of the current message. The first SuiteSet to be built acquires
 * the basic list and then the required part of the second list, stopping at the first refusal and
 * giving everything back. Once those succeed it tries the optional tail. Later sets only raise the
 * shared use count, and the set that drops it to zero releases every held slot. HeldSuite searches
 * the same tables to reach suites that have no typed pointer.
 */
#include "shell/SuiteSet.h"

#include <array>
#include <cstring>
#include <limits>
#include <type_traits>

#include "QMBasicSuite.h"
#include "QMCodes.h"
#include "QMEffectSuites.h"
#include "QMGroupSuites.h"
#include "QMPatternSuites.h"
#include "QMSuites.h"
#include "QMTextEngineSuites.h"
#include "hostapi/HostSuites.h"

namespace qm {
namespace {

// Each instantiation turns a member pointer of HostSuites into a plain function that fits
// SuiteTableEntry::publish. The pointer type comes from the field's declared type, so the untyped
// suite is cast to exactly that field's type; passing nullptr clears the field.
template <auto Field>
void Publish(const void* suite) {
  using Pointer = std::remove_reference_t<decltype(Suites().*Field)>;
  Suites().*Field = static_cast<Pointer>(suite);
}

// Entry i here matches slot i of HeldSuites::basicList. An entry without a publish function is
// held only untyped and is reachable through HeldSuite alone.
constexpr SuiteTableEntry kBasicSuites[] = {
    {kSPAccessSuite, kSPAccessSuiteVersion, &Publish<&HostSuites::access>},
    {kSPPluginsSuite, kSPPluginsSuiteVersion, &Publish<&HostSuites::plugins>},
    {kAINotifierSuite, kAINotifierSuiteVersion, &Publish<&HostSuites::notifier>},
    {kAIContextSuite, kAIContextSuiteVersion, &Publish<&HostSuites::context>},
    {kAIUserSuite, kAIUserSuiteVersion, &Publish<&HostSuites::user>},
    {"AI File Path Suite", 8, nullptr},
    {kAIFoldersSuite, kAIFoldersSuiteVersion, &Publish<&HostSuites::folders>},
};

// Listed twice means held twice: the later entries of "AI Document View",
// "AI Dictionary" and "AI Blend Style" are second untyped slots, the second
// "AI Transform Art" publishes into the same typed pointer. Each entry keeps
// its own acquisition so that every one is given back.
constexpr SuiteTableEntry kSecondList[] = {
    {"AI Plugin Suite", 5, nullptr},
    {"AI Fixed Math Suite", 4, nullptr},
    {kAIRealMathSuite, kAIRealMathSuiteVersion, &Publish<&HostSuites::realMath>},
    {kAITransformArtSuite, kAITransformArtSuiteVersion, &Publish<&HostSuites::transformArt>},
    {"AI Placed Suite", 10, nullptr},
    {"AI Raster Suite", 10, nullptr},
    {"AI Document List Suite", 11, nullptr},
    {kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, &Publish<&HostSuites::documentView>},
    {kAITagSuite, kAITagSuiteVersion, &Publish<&HostSuites::tag>},
    {"AI URL Suite", 3, nullptr},
    {kAICharacterEncodingSuite, kAICharacterEncodingSuiteVersion, &Publish<&HostSuites::characterEncoding>},
    {kAIFilterSuite, kAIFilterSuiteVersion, &Publish<&HostSuites::filter>},
    {kAILiveEffectSuite, kAILiveEffectSuiteVersion, &Publish<&HostSuites::liveEffect>},
    {kAIArtStyleSuite, kAIArtStyleSuiteVersion, &Publish<&HostSuites::artStyle>},
    {"AI Art Style Parser Suite", 9, nullptr},
    {kAIDictionarySuite, kAIDictionarySuiteVersion, &Publish<&HostSuites::dictionary>},
    {kAIPluginGroupSuite, kAIPluginGroupSuiteVersion, &Publish<&HostSuites::pluginGroup>},
    {kAIActionManagerSuite, kAIActionManagerSuiteVersion, &Publish<&HostSuites::actionManager>},
    {"AI Custom Color Suite", 8, nullptr},
    {kAIRandomSuite, kAIRandomSuiteVersion, &Publish<&HostSuites::random>},
    {kAIBlendStyleSuite, kAIBlendStyleSuiteVersion, &Publish<&HostSuites::blendStyle>},
    {kAIArtSuite, kAIArtSuiteVersion, &Publish<&HostSuites::art>},
    {kAIPatternSuite, kAIPatternSuiteVersion, &Publish<&HostSuites::pattern>},
    {kAIDocumentSuite, kAIDocumentSuiteVersion, &Publish<&HostSuites::document>},
    {"AI Document View Suite", 15, nullptr},
    {kAIAnnotatorSuite, kAIAnnotatorSuiteVersion, &Publish<&HostSuites::annotator>},
    {kAIAnnotatorDrawerSuite, kAIAnnotatorDrawerSuiteVersion, &Publish<&HostSuites::annotatorDrawer>},
    {kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, &Publish<&HostSuites::matchingArt>},
    {kAIMdMemorySuite, kAIMdMemorySuiteVersion, &Publish<&HostSuites::mdMemory>},
    {kAIMenuSuite, kAIMenuSuiteVersion, &Publish<&HostSuites::menu>},
    {"AI Command Manager Suite", 5, nullptr},
    {"AI Dictionary Suite", 10, nullptr},
    {kAIPathSuite, kAIPathSuiteVersion, &Publish<&HostSuites::path>},
    {kAIPathStyleSuite, kAIPathStyleSuiteVersion, &Publish<&HostSuites::pathStyle>},
    {"AI Blend Style Suite", 5, nullptr},
    {kAIPreferenceSuite, kAIPreferenceSuiteVersion, &Publish<&HostSuites::preference>},
    {kAIToolSuite, kAIToolSuiteVersion, &Publish<&HostSuites::tool>},
    {kAIHitTestSuite, kAIHitTestSuiteVersion, &Publish<&HostSuites::hitTest>},
    {kAIRealBezierSuite, kAIRealBezierSuiteVersion, &Publish<&HostSuites::realBezier>},
    {kAITransformArtSuite, kAITransformArtSuiteVersion, &Publish<&HostSuites::transformArt>},
    {kAILayerSuite, kAILayerSuiteVersion, &Publish<&HostSuites::layer>},
    {kAIGroupSuite, kAIGroupSuiteVersion, &Publish<&HostSuites::group>},
    {"AI Timer Suite", 5, nullptr},
    {kAIRuntimeSuite, kAIRuntimeSuiteVersion, &Publish<&HostSuites::runtime>},
    {kAIUndoSuite, kAIUndoSuiteVersion, &Publish<&HostSuites::undo>},
    {"AI Unicode String Suite", 9, nullptr},
    {kSPBlocksSuite, kSPBlocksSuiteVersion, &Publish<&HostSuites::blocks>},
    {"AI Text Frame Suite", 4, nullptr},
    {"AI Font Suite", 6, nullptr},
    {"AI Data Filter Suite", 9, nullptr},
    {"AI String Format Utils Suite", 3, nullptr},
    {kAIPanelSuite, kAIPanelSuiteVersion, &Publish<&HostSuites::panel>},
    {kAIPanelFlyoutMenuSuite, kAIPanelFlyoutMenuSuiteVersion, &Publish<&HostSuites::panelFlyoutMenu>},
    {"AI Limits Suite", 2, nullptr},
    {"AI Assertion Suite", 1, nullptr},
#define QM_TEXT_ENGINE_SUITE(name, version) {name, version, nullptr},
    QM_TEXT_ENGINE_SUITES
#undef QM_TEXT_ENGINE_SUITE
    {nullptr, 0, nullptr},
    {nullptr, kOptionalSuitesMarker, nullptr},
    {kAIPaintStyleSuite, kAIPaintStyleSuiteVersion, &Publish<&HostSuites::paintStyle>},
    {kAIArtConverterSuite, kAIArtConverterSuiteVersion, &Publish<&HostSuites::artConverter>},
    {kAIPathfinderSuite, kAIPathfinderSuiteVersion, &Publish<&HostSuites::pathfinder>},
    {kAIExpandSuite, kAIExpandSuiteVersion, &Publish<&HostSuites::expand>},
    {kAICommandSuite, kAICommandSuiteVersion, &Publish<&HostSuites::command>},
    {kAIDocumentSetupSuite, kAIDocumentSetupSuiteVersion, &Publish<&HostSuites::documentSetup>},
    {kAIHintAlertSuite, kAIHintAlertSuiteVersion, &Publish<&HostSuites::hintAlert>},
};

// The second count also includes the end entry and the marker entry; their slots are never
// acquired and stay null.
constexpr std::size_t kBasicCount = std::size(kBasicSuites);
constexpr std::size_t kSecondCount = std::size(kSecondList);

// What the host handed out, per table entry; null while not held. Together
// with the use count this is the one process-wide record of held suites.
struct HeldSuites {
  // It is 16-bit: the constructor refuses a new use at the maximum instead of letting the count
  // wrap to zero.
  std::uint16_t useCount = 0;
  // Releases go to the basic suite that served the acquisitions.
  const SPBasicSuite* basic = nullptr;
  // These arrays run parallel to the two tables, by index.
  std::array<const void*, kBasicCount> basicList{};
  std::array<const void*, kSecondCount> secondList{};
};

// As a function-local static it is built on first use, so it is ready even when a SuiteSet is made
// during static initialisation.
HeldSuites& Held() {
  static HeldSuites held;
  return held;
}

struct ListLayout {
  std::size_t requiredEnd;    // index of the end entry
  std::size_t optionalBegin;  // first optional entry; == optionalEnd when none
  std::size_t optionalEnd;
};

// Walks the second list the way it is laid out: required entries up to the
// end entry, then, behind the marker, the optional ones.
constexpr ListLayout LayOut() {
  // i stops at the first null name, the end entry, which is also where the required range ends.
  std::size_t i = 0;
  while (i < kSecondCount && kSecondList[i].name != nullptr) ++i;
  ListLayout layout{i, i, i};
  // Without the marker right behind the end entry, optionalBegin and optionalEnd both stay at
  // requiredEnd, and every optional loop runs zero times.
  if (i + 1 < kSecondCount && kSecondList[i + 1].name == nullptr && kSecondList[i + 1].version == kOptionalSuitesMarker) {
    layout.optionalBegin = i + 2;
    std::size_t j = layout.optionalBegin;
    while (j < kSecondCount && kSecondList[j].name != nullptr) ++j;
    layout.optionalEnd = j;
  }
  return layout;
}

constexpr ListLayout kLayout = LayOut();
// These pin the table's shape: adding or removing a required or optional entry must change the
// matching number, or the build stops.
static_assert(kLayout.requiredEnd == 55 + QM_TEXT_ENGINE_SUITE_COUNT);
static_assert(kLayout.optionalEnd - kLayout.optionalBegin == 7);

// A host that answers success without a table has not given us a usable
// suite; the acquisition still counts on its side, so it is given back.
ASErr Acquire(const SPBasicSuite& basic, const SuiteTableEntry& entry, const void*& held) {
  const void* suite = nullptr;
  ASErr code = basic.AcquireSuite(entry.name, entry.version, &suite);
  if (code != kNoErr) return code;
  if (suite == nullptr) {
    basic.ReleaseSuite(entry.name, entry.version);
    return kSuiteAcquisitionFailedErr;
  }
  // The slot is filled before publishing, so every published pointer has a held slot that
  // ReleaseOne will later clear.
  held = suite;
  if (entry.publish != nullptr) entry.publish(suite);
  return kNoErr;
}

// Empty slots are skipped, so after a partial acquisition only what was actually taken goes back.
// The slot and the typed pointer are cleared even when the host refuses, and only the first
// nonzero code is kept.
void ReleaseOne(const SPBasicSuite& basic, const SuiteTableEntry& entry, const void*& held, ASErr& firstFailure) {
  if (held == nullptr) return;
  ASErr code = basic.ReleaseSuite(entry.name, entry.version);
  if (firstFailure == kNoErr) firstFailure = code;
  held = nullptr;
  if (entry.publish != nullptr) entry.publish(nullptr);
}

// Gives back every held suite. A refused release must not leave the others
// held, or the host's counts would never balance and the next acquisition
// would take them a second time.
ASErr ReleaseAll() {
  HeldSuites& held = Held();
  ASErr firstFailure = kNoErr;
  // A null basic means nothing is held, because the constructor records it before the first
  // acquisition and this function resets it afterwards.
  if (held.basic != nullptr) {
    for (std::size_t i = 0; i < kBasicCount; ++i) ReleaseOne(*held.basic, kBasicSuites[i], held.basicList[i], firstFailure);
    // Only the required and optional ranges are walked, so the end and marker slots in between are
    // never touched.
    for (std::size_t i = 0; i < kLayout.requiredEnd; ++i)
      ReleaseOne(*held.basic, kSecondList[i], held.secondList[i], firstFailure);
    for (std::size_t i = kLayout.optionalBegin; i < kLayout.optionalEnd; ++i)
      ReleaseOne(*held.basic, kSecondList[i], held.secondList[i], firstFailure);
  }
  held.basic = nullptr;
  return firstFailure;
}

// The null names of the end and marker entries never match. The version must be equal, not merely
// at least as high.
bool Matches(const SuiteTableEntry& entry, const char* name, std::int32_t version) {
  return entry.name != nullptr && entry.version == version && std::strcmp(entry.name, name) == 0;
}

}  // namespace

std::span<const SuiteTableEntry> BasicSuiteTable() { return kBasicSuites; }

// The counts come from the layout, so they hold even for a set that only counts a use or fails.
SuiteSet::SuiteSet() {
  requiredCount_ = static_cast<int>(kLayout.requiredEnd);
  optionalCount_ = static_cast<int>(kLayout.optionalEnd - kLayout.optionalBegin);

  HeldSuites& held = Held();
  // Another set already holds the suites, so this one only counts a use. At the maximum count it
  // fails with holdsUse_ left false, so its destructor gives nothing back.
  if (held.useCount > 0) {
    if (held.useCount == std::numeric_limits<std::uint16_t>::max()) {
      result_ = kCantHappenErr;
      return;
    }
    ++held.useCount;
    holdsUse_ = true;
    return;
  }

  const SPBasicSuite* basic = CurrentBasicSuite();
  // Both function pointers are checked before anything is acquired, so a failure here has nothing
  // to undo.
  if (basic == nullptr || basic->AcquireSuite == nullptr || basic->ReleaseSuite == nullptr) {
    result_ = kBadParameterErr;
    return;
  }
  // The basic suite is recorded before the loops, so that ReleaseAll after a failure releases
  // through the same suite.
  held.basic = basic;
  // The loop condition stops at the first failing entry; later entries are not tried.
  for (std::size_t i = 0; i < kBasicCount && result_ == kNoErr; ++i)
    result_ = Acquire(*basic, kBasicSuites[i], held.basicList[i]);
  for (std::size_t i = 0; i < kLayout.requiredEnd && result_ == kNoErr; ++i)
    result_ = Acquire(*basic, kSecondList[i], held.secondList[i]);
  if (result_ != kNoErr) {
    // Whatever was acquired before the failure goes back now: nobody holds a
    // use that would release it later.
    ReleaseAll();
    return;
  }
  // The use count becomes 1 only once every required suite is held; before that, another set would
  // have found a count of zero and acquired again.
  held.useCount = 1;
  holdsUse_ = true;
  // Failures among optional suites are not stored, so result_ stays kNoErr.
  AcquireLateSuites();
}

SuiteSet::~SuiteSet() { Release(); }

int SuiteSet::optionalHeldCount() const {
  const HeldSuites& held = Held();
  int count = 0;
  for (std::size_t i = kLayout.optionalBegin; i < kLayout.optionalEnd; ++i)
    if (held.secondList[i] != nullptr) ++count;
  return count;
}

void SuiteSet::AcquireLateSuites() {
  // This returns early when there is no use, no optional range, or every optional suite is already
  // held.
  if (!holdsUse_ || optionalCount_ == 0 || optionalHeldCount() >= optionalCount_) return;
  HeldSuites& held = Held();
  if (held.basic == nullptr) return;
  for (std::size_t i = kLayout.optionalBegin; i < kLayout.optionalEnd; ++i)
    if (held.secondList[i] == nullptr) Acquire(*held.basic, kSecondList[i], held.secondList[i]);
}

ASErr SuiteSet::Release() {
  // holdsUse_ is cleared first, so a second call, and the destructor after an explicit Release,
  // return kNoErr without touching the count.
  if (!holdsUse_) return kNoErr;
  holdsUse_ = false;
  HeldSuites& held = Held();
  if (held.useCount > 1) {
    --held.useCount;
    return kNoErr;
  }
  // This was the last holder.
  held.useCount = 0;
  return ReleaseAll();
}

std::uint16_t SuiteSet::UseCount() { return Held().useCount; }

// The basic list is searched before the second list, and the first held match wins. For a suite
// listed twice, the earlier slot is returned while it is held.
const void* SuiteSet::HeldSuite(const char* name, std::int32_t version) {
  if (name == nullptr) return nullptr;
  const HeldSuites& held = Held();
  for (std::size_t i = 0; i < kBasicCount; ++i)
    if (Matches(kBasicSuites[i], name, version) && held.basicList[i] != nullptr) return held.basicList[i];
  for (std::size_t i = 0; i < kSecondCount; ++i)
    if (Matches(kSecondList[i], name, version) && held.secondList[i] != nullptr) return held.secondList[i];
  return nullptr;
}

}  // namespace qm

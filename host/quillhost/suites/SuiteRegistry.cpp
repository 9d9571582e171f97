/*
 * Builds the host's fixed list of suites and answers acquire and release calls against it.
 * SuiteRows gives each suite's name, version, kind and function table, and the constructor copies
 * the rows into entries_. Rows with no table share one placeholder table and carry a flag. acquire
 * checks a forced failure first, then the exact name and version, then the off switch. Each
 * success is counted in outstanding_ by name and version, and release takes one count back. The
 * failure and off switches are keyed by name alone, so they cover every version of a suite.
 */
#include "suites/SuiteRegistry.h"

#include <cstring>

#include "QMBasicSuite.h"
#include "QMCodes.h"
#include "QMEffectSuites.h"
#include "QMSuites.h"
#include "QMTextEngineSuites.h"
#include "suites/PatternSuiteTables.h"
#include "suites/SuiteTables.h"

namespace quillhost {

namespace {

struct SuiteRow {
  const char* name;
  std::int32_t version;
  SuiteKind kind;
  const void* table;  // nullptr: the placeholder table
};

// Every suite the host offers, in the order the plug-in acquires them.
// Suites the plug-in lists twice appear once here.
std::vector<SuiteRow> SuiteRows() {
  // Short names that only keep the rows readable.
  const SuiteKind B = SuiteKind::Basic;
  const SuiteKind R = SuiteKind::Required;
  const SuiteKind O = SuiteKind::Optional;
  // entries_ keeps this order, and find returns the first exact match. A repeated name and version
  // pair would hide the later row.
  std::vector<SuiteRow> rows = {
      {kSPBasicSuite, kSPBasicSuiteVersion, B, &BasicSuiteTable()},
      {kSPAccessSuite, kSPAccessSuiteVersion, B, &AccessSuiteTable()},
      {kSPPluginsSuite, kSPPluginsSuiteVersion, B, &PluginsSuiteTable()},
      {kAINotifierSuite, kAINotifierSuiteVersion, B, &NotifierSuiteTable()},
      {kAIContextSuite, kAIContextSuiteVersion, B, &ContextSuiteTable()},
      {kAIUserSuite, kAIUserSuiteVersion, B, &UserSuiteTable()},
      {"AI File Path Suite", 8, B, nullptr},
      {kAIFoldersSuite, kAIFoldersSuiteVersion, B, &FoldersSuiteTable()},

      {"AI Plugin Suite", 5, R, nullptr},
      {"AI Fixed Math Suite", 4, R, nullptr},
      {kAIRealMathSuite, kAIRealMathSuiteVersion, R, &RealMathSuiteTable()},
      {kAITransformArtSuite, kAITransformArtSuiteVersion, R, &TransformArtSuiteTable()},
      {"AI Placed Suite", 10, R, nullptr},
      {"AI Raster Suite", 10, R, nullptr},
      {"AI Document List Suite", 11, R, nullptr},
      {kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, R, &DocumentViewSuiteTable()},
      {kAITagSuite, kAITagSuiteVersion, R, &TagSuiteTable()},
      {"AI URL Suite", 3, R, nullptr},
      {kAICharacterEncodingSuite, kAICharacterEncodingSuiteVersion, R, &CharacterEncodingSuiteTable()},
      {kAIFilterSuite, kAIFilterSuiteVersion, R, &FilterSuiteTable()},
      {kAILiveEffectSuite, kAILiveEffectSuiteVersion, R, &LiveEffectSuiteTable()},
      {kAIArtStyleSuite, kAIArtStyleSuiteVersion, R, &ArtStyleSuiteTable()},
      {"AI Art Style Parser Suite", 9, R, nullptr},
      {kAIDictionarySuite, kAIDictionarySuiteVersion, R, &DictionarySuiteTable()},
      {kAIPluginGroupSuite, kAIPluginGroupSuiteVersion, R, &PluginGroupSuiteTable()},
      {kAIActionManagerSuite, kAIActionManagerSuiteVersion, R, &ActionManagerSuiteTable()},
      {"AI Custom Color Suite", 8, R, nullptr},
      {kAIRandomSuite, kAIRandomSuiteVersion, R, &RandomSuiteTable()},
      {kAIBlendStyleSuite, kAIBlendStyleSuiteVersion, R, &BlendStyleSuiteTable()},
      {kAIArtSuite, kAIArtSuiteVersion, R, &ArtSuiteTable()},
      {kAIPatternSuite, kAIPatternSuiteVersion, R, &PatternSuiteTable()},
      {kAIDocumentSuite, kAIDocumentSuiteVersion, R, &DocumentSuiteTable()},
      {kAIAnnotatorSuite, kAIAnnotatorSuiteVersion, R, &AnnotatorSuiteTable()},
      {kAIAnnotatorDrawerSuite, kAIAnnotatorDrawerSuiteVersion, R, &AnnotatorDrawerSuiteTable()},
      {kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, R, &MatchingArtSuiteTable()},
      {kAIMdMemorySuite, kAIMdMemorySuiteVersion, R, &MdMemorySuiteTable()},
      {kAIMenuSuite, kAIMenuSuiteVersion, R, &MenuSuiteTable()},
      {"AI Command Manager Suite", 5, R, nullptr},
      {kAIPathSuite, kAIPathSuiteVersion, R, &PathSuiteTable()},
      {kAIPathStyleSuite, kAIPathStyleSuiteVersion, R, &PathStyleSuiteTable()},
      {kAIPreferenceSuite, kAIPreferenceSuiteVersion, R, &PreferenceSuiteTable()},
      {kAIToolSuite, kAIToolSuiteVersion, R, &ToolSuiteTable()},
      {kAIHitTestSuite, kAIHitTestSuiteVersion, R, &HitTestSuiteTable()},
      {kAIRealBezierSuite, kAIRealBezierSuiteVersion, R, &RealBezierSuiteTable()},
      {kAILayerSuite, kAILayerSuiteVersion, R, &LayerSuiteTable()},
      {kAIGroupSuite, kAIGroupSuiteVersion, R, &GroupSuiteTable()},
      {"AI Timer Suite", 5, R, nullptr},
      {kAIRuntimeSuite, kAIRuntimeSuiteVersion, R, &RuntimeSuiteTable()},
      {kAIUndoSuite, kAIUndoSuiteVersion, R, &UndoSuiteTable()},
      {"AI Unicode String Suite", 9, R, nullptr},
      {kSPBlocksSuite, kSPBlocksSuiteVersion, R, &BlocksSuiteTable()},
      {"AI Text Frame Suite", 4, R, nullptr},
      {"AI Font Suite", 6, R, nullptr},
      {"AI Data Filter Suite", 9, R, nullptr},
      {"AI String Format Utils Suite", 3, R, nullptr},
      {kAIPanelSuite, kAIPanelSuiteVersion, R, &PanelSuiteTable()},
      {kAIPanelFlyoutMenuSuite, kAIPanelFlyoutMenuSuiteVersion, R, &PanelFlyoutMenuSuiteTable()},
      {"AI Limits Suite", 2, R, nullptr},
      {"AI Assertion Suite", 1, R, nullptr},
  };
// Each suite named by QM_TEXT_ENGINE_SUITES becomes a required row with no table (so a
// placeholder). These rows go after the fixed list and before the optional ones.
#define QM_TEXT_ENGINE_SUITE(name, version) rows.push_back({name, version, R, nullptr});
  QM_TEXT_ENGINE_SUITES
#undef QM_TEXT_ENGINE_SUITE
  const std::vector<SuiteRow> optional = {
      {kAIPaintStyleSuite, kAIPaintStyleSuiteVersion, O, &PaintStyleSuiteTable()},
      {kAIArtConverterSuite, kAIArtConverterSuiteVersion, O, &ArtConverterSuiteTable()},
      {kAIPathfinderSuite, kAIPathfinderSuiteVersion, O, &PathfinderSuiteTable()},
      {kAIExpandSuite, kAIExpandSuiteVersion, O, &ExpandSuiteTable()},
      {kAICommandSuite, kAICommandSuiteVersion, O, &CommandSuiteTable()},
      // Not in the plug-in's start-up lists: a view acquires it when it is
      // attached to a panel.
      {kTGLViewSuite, kTGLViewSuiteVersion, O, &ViewSuiteTable()},
      // Acquired by the wallpaper when it needs them.
      {kAIDocumentSetupSuite, kAIDocumentSetupSuiteVersion, O, &DocumentSetupSuiteTable()},
      {kAIHintAlertSuite, kAIHintAlertSuiteVersion, O, &HintAlertSuiteTable()},
  };
  // The optional rows are appended last, so entries_ ends with them.
  rows.insert(rows.end(), optional.begin(), optional.end());
  return rows;
}

}  // namespace

SuiteRegistry::SuiteRegistry() {
  for (const SuiteRow& row : SuiteRows()) {
    // A row with no table gets the shared placeholder table and the flag. It can still be
    // acquired, but its one operation answers kNotImplementedErr.
    const bool placeholder = row.table == nullptr;
    entries_.push_back(SuiteEntry{row.name, row.version, row.kind,
                                  placeholder ? static_cast<const void*>(&PlaceholderSuiteTable()) : row.table,
                                  placeholder});
  }
}

// Linear scan. Name and version must both match, so any other version of a listed suite gives
// nullptr.
const SuiteEntry* SuiteRegistry::find(const std::string& name, std::int32_t version) const {
  for (const SuiteEntry& entry : entries_) {
    if (entry.name == name && entry.version == version) return &entry;
  }
  return nullptr;
}

ASErr SuiteRegistry::acquire(const char* name, std::int32_t version, const void** suite) {
  if (!name || !suite) return qm::kBadParameterErr;
  // A forced failure wins over everything else, even for a name that is not registered.
  if (auto failure = failures_.find(name); failure != failures_.end()) return failure->second;
  const SuiteEntry* entry = find(name, version);
  if (!entry) return qm::kSuiteNotFoundErr;
  // A switched-off suite is registered but still reports not found, so the plug-in sees it as
  // absent.
  if (auto off = disabled_.find(name); off != disabled_.end() && off->second) return qm::kSuiteNotFoundErr;
  *suite = entry->table;
  // The count is keyed by the entry's name and the requested version. That version equals the
  // entry's, since find matched exactly.
  ++outstanding_[{entry->name, version}];
  return qm::kNoErr;
}

ASErr SuiteRegistry::release(const char* name, std::int32_t version) {
  if (!name) return qm::kBadParameterErr;
  auto it = outstanding_.find({name, version});
  // An unknown pair, or a count already at zero, is refused. The key is erased at zero, so held()
  // lists only suites still held.
  if (it == outstanding_.end() || it->second == 0) return qm::kBadParameterErr;
  if (--it->second == 0) outstanding_.erase(it);
  return qm::kNoErr;
}

bool SuiteRegistry::setEnabled(const std::string& name, bool enabled) {
  bool optional = false;
  // A name qualifies if any entry with it is optional. Basic, required and unknown names return
  // false and leave the switch untouched.
  for (const SuiteEntry& entry : entries_) optional = optional || (entry.name == name && entry.kind == SuiteKind::Optional);
  if (!optional) return false;
  // The switch stores "disabled", so a missing key means enabled.
  disabled_[name] = !enabled;
  return true;
}

void SuiteRegistry::failAcquisition(const std::string& name, ASErr code) {
  // kNoErr removes the forced failure. Any other code replaces the previous one.
  if (code == qm::kNoErr) {
    failures_.erase(name);
  } else {
    failures_[name] = code;
  }
}

int SuiteRegistry::outstanding(const std::string& name) const {
  int total = 0;
  // Adds up every version held under this name.
  for (const auto& [key, count] : outstanding_) {
    if (key.first == name) total += count;
  }
  return total;
}

int SuiteRegistry::outstandingTotal() const {
  int total = 0;
  for (const auto& entry : outstanding_) total += entry.second;
  return total;
}

std::vector<std::pair<std::string, std::int32_t>> SuiteRegistry::held() const {
  std::vector<std::pair<std::string, std::int32_t>> out;
  // Pairs come out in map order, by name and then version, each pair once whatever its count.
  for (const auto& entry : outstanding_) out.push_back(entry.first);
  return out;
}

}  // namespace quillhost

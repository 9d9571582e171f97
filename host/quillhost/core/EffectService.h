// The host's live effects, filter commands and plug-in actions: what the
// plug-in registered, the dictionaries it is handed, the action values it
// records, and the running of an art's effect instances.
//
// An art with effect instances (EffectInstance, kept on the art in the
// document) is the instances' source: it stays in the document, hidden, and
// its appearance is a result group placed right above it that the host
// rebuilds by sending "Go Live" for each instance in turn, the first on a
// copy of the source, each next one on the previous output.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "QMEffectSuites.h"
#include "QMSuites.h"
#include "document/Document.h"

namespace quillhost {

class Host;

struct LiveEffectRecord {
  std::string name;
  std::string title;
  std::string category;
  std::string menuTitle;
  std::int32_t prefersAsInput = 0;
  std::int32_t styleFilterFlags = 0;
};

struct FilterRecord {
  std::string name;
  std::string category;
  std::string title;
  AIMenuItemHandle menuItem = nullptr;
  std::int32_t enableCriteria = 0;
};

// One typed value of an action block.
struct ActionValue {
  enum class Kind { Boolean, Integer, Real, UnitReal, Enumerated } kind = Kind::Real;
  ActionParamUnitID unit = 0;
  double real = 0;
  std::int32_t integer = 0;
  bool operator==(const ActionValue&) const = default;
};
using ActionBlock = std::map<ActionParamKeyID, ActionValue>;

struct ActionKeyRecord {
  ActionParamKeyID key = 0;
  std::string description;
  std::uint32_t typeId = 0;
};

struct ActionRecord {
  std::string name;
  std::string title;
  std::int32_t version = 0;
  std::vector<ActionKeyRecord> keys;
  std::vector<unsigned char> userData;
};

struct RecordedEvent {
  std::string name;
  std::int32_t dialogStatus = 0;
  ActionBlock values;
};

// Where a dictionary handle points: an instance's dictionary in the
// document, or one the host holds for a message (interpolation).
struct DictionarySlot {
  ArtId art = kNoArt;
  std::size_t instance = 0;
  std::optional<EffectDictionary> owned;
};

class EffectService {
 public:
  // ---- Registrations
  std::vector<LiveEffectRecord>& liveEffects() { return liveEffects_; }
  const std::vector<LiveEffectRecord>& liveEffects() const { return liveEffects_; }
  std::vector<FilterRecord>& filters() { return filters_; }
  const std::vector<FilterRecord>& filters() const { return filters_; }
  std::vector<ActionRecord>& actions() { return actions_; }
  const std::vector<ActionRecord>& actions() const { return actions_; }
  // Handles are index + 1; nullptr / -1 for unknown ones.
  static AILiveEffectHandle EffectHandle(std::size_t index);
  std::optional<std::size_t> effectIndex(AILiveEffectHandle effect) const;
  static AIFilterHandle FilterHandle(std::size_t index);
  std::optional<std::size_t> filterIndex(AIFilterHandle filter) const;
  // By registered name, menu title or "category/title"; nullopt if none.
  std::optional<std::size_t> findEffect(const std::string& nameOrTitle) const;
  std::optional<std::size_t> findFilter(const std::string& nameOrTitle) const;
  const ActionRecord* findAction(const std::string& name) const;
  // Forgets what the plug-in registered (unload).
  void forgetRegistrations();

  // ---- Dictionaries
  AILiveEffectParameters instanceDictionary(ArtId art, std::size_t instance);
  AILiveEffectParameters ownedDictionary(EffectDictionary initial = {});
  DictionarySlot* slot(AILiveEffectParameters dictionary);
  void releaseDictionary(AILiveEffectParameters dictionary);
  // The entries behind a handle: for reading (nullptr when stale) and for
  // writing (copying the art's node first).
  const EffectDictionary* read(Document& doc, AILiveEffectParameters dictionary);
  EffectDictionary* write(Document& doc, AILiveEffectParameters dictionary);
  // The source art of the instance behind a handle, kNoArt for owned ones.
  ArtId ownerOf(AILiveEffectParameters dictionary);
  static AIDictKey Key(const char* name);

  // ---- Action values and recording
  AIActionParamValueRef newBlock(ActionBlock initial = {});
  ActionBlock* block(AIActionParamValueRef ref);
  bool deleteBlock(AIActionParamValueRef ref);
  AIActionParamTypeRef newType();
  std::vector<ActionKeyRecord>* type(AIActionParamTypeRef ref);
  bool deleteType(AIActionParamTypeRef ref);
  bool recording = false;
  std::vector<RecordedEvent> recorded;

  // Sources whose results are to be rebuilt once the current message ends
  // (the plug-in asked for a preview while the host was sending).
  std::vector<ArtId> pendingUpdates;

 private:
  std::vector<LiveEffectRecord> liveEffects_;
  std::vector<FilterRecord> filters_;
  std::vector<ActionRecord> actions_;
  std::map<std::uintptr_t, DictionarySlot> dictionaries_;
  std::uintptr_t nextDictionary_ = 1;
  std::map<std::uintptr_t, ActionBlock> blocks_;
  std::uintptr_t nextBlock_ = 1;
  std::map<std::uintptr_t, std::vector<ActionKeyRecord>> types_;
  std::uintptr_t nextType_ = 1;
};

// ---- Running effects (need the Host: they send messages).

// Rebuilds the result of `source` from its instances: the old result goes,
// a new group above the source receives a copy of it, each instance's Go
// replaces the group's content by its output. The source is hidden while
// it has instances. The first failing Go's code is returned; the result
// then holds what the earlier instances made.
ASErr ExecuteEffects(Host& host, ArtId source);
// Adds an instance of effect `effectIndex` with `entries` to every selected
// art that has no selected ancestor, then runs its effects. kNoSelectionErr
// without selected art.
ASErr ApplyEffect(Host& host, std::size_t effectIndex, const EffectDictionary& entries);
// Sends "Edit Parameters" for instance `instance` of `source`; on success
// the effects run again. A cancelled edit ('STOP') leaves the document.
ASErr EditEffect(Host& host, ArtId source, std::size_t instance);
// Every selected source: its result becomes plain art in its place and the
// source with its instances goes. kNoSelectionErr when no selected art has
// effects.
ASErr ExpandEffects(Host& host);
// Instance `instance` of `source` scaled by `factor` through the plug-in
// ("AI Live Effect Scale Parameters"), then the instances run again; one
// undo step. kBadParameterErr for an instance the art does not have.
ASErr ScaleEffect(Host& host, ArtId source, std::size_t instance, double factor);
// Instance 0 of `source` becomes the plug-in's interpolation at `t` between
// it (the first set) and instance 0 of `other` (the second; an art without
// instances counts as an empty set of the same effect), then the instances
// run again; one undo step. kBadParameterErr when `source` has no instance
// or `other`'s first instance is of another effect.
ASErr InterpolateEffect(Host& host, ArtId source, ArtId other, double t);
// The "expandStyle" command: every selected source runs its instances with
// the dictionaries they hold now, then its result becomes plain art, left
// selected with everything inside it. Nothing selected with effects is
// nothing to do.
ASErr ExpandSelectedAppearance(Host& host);
// The result group of `source`, kNoArt when it has none.
ArtId EffectResultOf(const Document& doc, ArtId source);
// Runs the filter: "AI Get Parameters", then "AI Go" when that succeeded;
// one undo step.
ASErr RunFilter(Host& host, std::size_t filterIndex);
// Plays a registered action with `values` (one undo step).
ASErr PlayAction(Host& host, const ActionRecord& action, const ActionBlock& values, bool showDialog);
// Runs again every source that carries effects (after opening a file).
ASErr ExecuteAllEffects(Host& host);

}  // namespace quillhost

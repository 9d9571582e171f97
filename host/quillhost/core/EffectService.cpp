/*
 * Runs the plug-in's live effects, filters and actions for the host and keeps the handles handed
 * to the plug-in. Every handle is an integer cast to an opaque pointer type. Registrations use
 * index + 1, while dictionaries, action blocks and types use counters from 1, so a null handle is
 * never valid. A dictionary handle reaches either an effect instance's parameters on an art in the
 * document or a map the service owns for one message. The running functions send messages through
 * Host inside a SequenceScope; those that change instances then call ExecuteEffects to rebuild the
 * result group.
 */
#include "core/EffectService.h"

#include <algorithm>
#include <set>

#include "QMCodes.h"
#include "QMMessages.h"
#include "core/Host.h"

namespace quillhost {

namespace {

template <class Handle>
Handle ToOpaque(std::uintptr_t value) {
  // Only an integer round trip: FromOpaque gives back exactly the value stored here, and nothing
  // is ever dereferenced.
  return reinterpret_cast<Handle>(value);
}
template <class Handle>
std::uintptr_t FromOpaque(Handle handle) {
  return reinterpret_cast<std::uintptr_t>(handle);
}

// Copies `from` (with its descendants) to a new art placed by (paintOrder,
// prep). Instances, tags and result marks stay with the original.
std::optional<ArtId> CopyArt(Document& doc, ArtId from, int paintOrder, ArtId prep) {
  const ArtNode* source = doc.find(from);
  if (!source) return std::nullopt;
  // A copied layer becomes an ordinary group, so a layer never ends up inside a result group.
  const ArtType type = source->type == ArtType::LayerGroup ? ArtType::Group : source->type;
  const auto made = doc.newArt(type, paintOrder, prep);
  if (!made) return std::nullopt;
  {
    // The node is read again after newArt and copied whole before edit, so no pointer obtained
    // before those calls is used after them.
    const ArtNode original = *doc.find(from);
    ArtNode* copy = doc.edit(*made);
    copy->segments = original.segments;
    copy->closed = original.closed;
    copy->style = original.style;
    copy->strokeAlignment = original.strokeAlignment;
    // The copy is visible and unselected, whatever the source's own state; ExecuteEffects hides
    // the source after copying it.
    copy->userAttr = original.userAttr & ~(kArtSelected | kArtFullySelected | kArtHidden);
    copy->opacity = original.opacity;
    copy->styleExtras = original.styleExtras;
    copy->keptAttributes = original.keptAttributes;
    copy->userSpace = original.userSpace;
  }
  // Copied by value, so the recursion, which adds art to the document, is not iterating a vector
  // inside a node.
  const std::vector<ArtId> children = doc.find(from)->children;
  for (ArtId child : children) {
    if (!CopyArt(doc, child, kPlaceInsideOnTop, *made)) return std::nullopt;
  }
  return made;
}

}  // namespace

// ---- Registrations

AILiveEffectHandle EffectService::EffectHandle(std::size_t index) { return ToOpaque<AILiveEffectHandle>(index + 1); }

std::optional<std::size_t> EffectService::effectIndex(AILiveEffectHandle effect) const {
  const std::uintptr_t v = FromOpaque(effect);
  // Example: handle 3 maps to index 2 only while at least 3 effects are registered; 0 (null) and
  // larger values give nullopt.
  if (v == 0 || v > liveEffects_.size()) return std::nullopt;
  return v - 1;
}

AIFilterHandle EffectService::FilterHandle(std::size_t index) { return ToOpaque<AIFilterHandle>(index + 1); }

std::optional<std::size_t> EffectService::filterIndex(AIFilterHandle filter) const {
  const std::uintptr_t v = FromOpaque(filter);
  if (v == 0 || v > filters_.size()) return std::nullopt;
  return v - 1;
}

std::optional<std::size_t> EffectService::findEffect(const std::string& what) const {
  for (std::size_t i = 0; i < liveEffects_.size(); ++i) {
    const LiveEffectRecord& e = liveEffects_[i];
    // Registration order decides between several matches. Example: category "Stylize" with menu
    // title "Glow" is also found by "Stylize/Glow".
    if (e.name == what || e.menuTitle == what || e.title == what || e.category + "/" + e.menuTitle == what) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> EffectService::findFilter(const std::string& what) const {
  for (std::size_t i = 0; i < filters_.size(); ++i) {
    const FilterRecord& f = filters_[i];
    if (f.name == what || f.title == what || f.category + "/" + f.title == what) return i;
  }
  return std::nullopt;
}

const ActionRecord* EffectService::findAction(const std::string& name) const {
  for (const ActionRecord& a : actions_) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

void EffectService::forgetRegistrations() {
  liveEffects_.clear();
  filters_.clear();
  actions_.clear();
  // Dictionaries and action blocks survive this; only registration records and action types go.
  types_.clear();
}

// ---- Dictionaries

AILiveEffectParameters EffectService::instanceDictionary(ArtId art, std::size_t instance) {
  for (const auto& [handle, slot] : dictionaries_) {
    // The same art and instance always get the same handle back, so the plug-in sees a stable
    // handle across messages. Owned slots are never reused this way.
    if (!slot.owned && slot.art == art && slot.instance == instance) return ToOpaque<AILiveEffectParameters>(handle);
  }
  // Handles come from an increasing counter and are never reused after release.
  const std::uintptr_t handle = nextDictionary_++;
  dictionaries_[handle] = DictionarySlot{art, instance, std::nullopt};
  return ToOpaque<AILiveEffectParameters>(handle);
}

AILiveEffectParameters EffectService::ownedDictionary(EffectDictionary initial) {
  const std::uintptr_t handle = nextDictionary_++;
  dictionaries_[handle] = DictionarySlot{kNoArt, 0, std::move(initial)};
  return ToOpaque<AILiveEffectParameters>(handle);
}

DictionarySlot* EffectService::slot(AILiveEffectParameters dictionary) {
  const auto it = dictionaries_.find(FromOpaque(dictionary));
  return it == dictionaries_.end() ? nullptr : &it->second;
}

void EffectService::releaseDictionary(AILiveEffectParameters dictionary) { dictionaries_.erase(FromOpaque(dictionary)); }

const EffectDictionary* EffectService::read(Document& doc, AILiveEffectParameters dictionary) {
  DictionarySlot* s = slot(dictionary);
  if (!s) return nullptr;
  // Owned entries live in the map node, which stays at the same address until releaseDictionary
  // erases it.
  if (s->owned) return &*s->owned;
  const ArtNode* node = doc.find(s->art);
  // The slot holds an index, not an identity. If an earlier instance is removed, the same handle
  // reaches the one that moved into that place; if the index is past the end, the handle is stale.
  if (!node || s->instance >= node->effects.size()) return nullptr;
  return &node->effects[s->instance].parameters;
}

EffectDictionary* EffectService::write(Document& doc, AILiveEffectParameters dictionary) {
  DictionarySlot* s = slot(dictionary);
  if (!s) return nullptr;
  if (s->owned) return &*s->owned;
  // Checked through find first so edit is called only for an art that exists and still has that
  // instance.
  const ArtNode* node = doc.find(s->art);
  if (!node || s->instance >= node->effects.size()) return nullptr;
  return &doc.edit(s->art)->effects[s->instance].parameters;
}

ArtId EffectService::ownerOf(AILiveEffectParameters dictionary) {
  DictionarySlot* s = slot(dictionary);
  return s && !s->owned ? s->art : kNoArt;
}

AIDictKey EffectService::Key(const char* name) {
  if (!name) return nullptr;
  // Interned for the process: a key stays valid as long as the plug-in may
  // hold it.
  static std::set<std::string> keys;
  // Set elements never move, so the returned c_str stays valid and equal names always yield the
  // same pointer.
  return reinterpret_cast<AIDictKey>(keys.insert(name).first->c_str());
}

// ---- Action blocks and types

AIActionParamValueRef EffectService::newBlock(ActionBlock initial) {
  // Each block gets a fresh ref; deleteBlock returns false for one unknown or already deleted.
  const std::uintptr_t ref = nextBlock_++;
  blocks_[ref] = std::move(initial);
  return ToOpaque<AIActionParamValueRef>(ref);
}

ActionBlock* EffectService::block(AIActionParamValueRef ref) {
  const auto it = blocks_.find(FromOpaque(ref));
  return it == blocks_.end() ? nullptr : &it->second;
}

bool EffectService::deleteBlock(AIActionParamValueRef ref) { return blocks_.erase(FromOpaque(ref)) != 0; }

AIActionParamTypeRef EffectService::newType() {
  const std::uintptr_t ref = nextType_++;
  types_[ref] = {};
  return ToOpaque<AIActionParamTypeRef>(ref);
}

std::vector<ActionKeyRecord>* EffectService::type(AIActionParamTypeRef ref) {
  const auto it = types_.find(FromOpaque(ref));
  return it == types_.end() ? nullptr : &it->second;
}

bool EffectService::deleteType(AIActionParamTypeRef ref) { return types_.erase(FromOpaque(ref)) != 0; }

// ---- Running

ArtId EffectResultOf(const Document& doc, ArtId source) {
  // Returns the first art marked with this source; kNoArt if none is marked.
  for (ArtId id : doc.allArt()) {
    const ArtNode* n = doc.find(id);
    if (n && n->effectResultOf == source) return id;
  }
  return kNoArt;
}

ASErr ExecuteEffects(Host& host, ArtId source) {
  Document* doc = host.document();
  if (!doc) return qm::kNoDocumentErr;
  if (!doc->exists(source)) return qm::kBadArtErr;
  // The previous result is disposed first, so a rebuild never leaves two result groups for one
  // source.
  if (ArtId old = EffectResultOf(*doc, source); old != kNoArt) doc->dispose(old);
  const std::size_t count = doc->find(source)->effects.size();
  // With no instances left, the source is shown again and gets no result group.
  if (count == 0) {
    doc->edit(source)->userAttr &= ~kArtHidden;
    return qm::kNoErr;
  }
  const auto group = doc->newArt(ArtType::Group, kPlaceAbove, source);
  if (!group) return qm::kBadArtErr;
  doc->edit(*group)->effectResultOf = source;
  const auto input = CopyArt(*doc, source, kPlaceInsideOnTop, *group);
  if (!input) return qm::kBadArtErr;
  // Hidden only after the copy is made; CopyArt also clears the hidden bit on the copy.
  doc->edit(source)->userAttr |= kArtHidden;
  ArtId current = *input;
  Host::SequenceScope sequence(host);
  for (std::size_t i = 0; i < count; ++i) {
    // Looked up again each pass because a Go may edit the document or remove instances; the loop
    // stops when fewer than i + 1 remain.
    const ArtNode* node = host.document()->find(source);
    if (!node || i >= node->effects.size()) break;
    const auto effect = host.effects().findEffect(node->effects[i].effectName);
    // The skipped instance leaves current unchanged, so the next instance receives the same art.
    if (!effect) continue;  // an effect this plug-in does not offer: shown as it is
    AILiveEffectMessage m{};
    m.effect = EffectService::EffectHandle(*effect);
    m.parameters = host.effects().instanceDictionary(source, i);
    m.art = ToHandle(current);
    m.sourceArt = ToHandle(source);
    const ASErr err = host.sendTyped(kCallerAILiveEffect, "AI Live Effect Go Live", m);
    if (err != qm::kNoErr) return err;
    const ArtId output = ToArtId(m.art);
    // The plug-in may return new art in m.art. A null or missing output keeps the previous art as
    // the next input.
    if (output != kNoArt && host.document()->exists(output)) current = output;
  }
  return qm::kNoErr;
}

ASErr ApplyEffect(Host& host, std::size_t effectIndex, const EffectDictionary& entries) {
  Document* doc = host.document();
  if (!doc) return qm::kNoDocumentErr;
  if (effectIndex >= host.effects().liveEffects().size()) return qm::kBadParameterErr;
  std::vector<ArtId> sources;
  const std::vector<ArtId> selected = doc->selectedArt();
  const std::set<ArtId> selectedSet(selected.begin(), selected.end());
  for (ArtId id : selected) {
    const ArtNode* n = doc->find(id);
    // Skips result groups and any art whose direct parent is also selected. Example: when a group
    // and its child are both selected, only the group gets the instance.
    if (!n || n->effectResultOf != kNoArt || selectedSet.count(n->parent)) continue;
    sources.push_back(id);
  }
  if (sources.empty()) return qm::kNoSelectionErr;
  Host::SequenceScope sequence(host);
  for (ArtId source : sources) {
    host.document()->edit(source)->effects.push_back(
        EffectInstance{host.effects().liveEffects()[effectIndex].name, entries});
    // The instance is already added when ExecuteEffects runs. On an error, later sources get
    // nothing, while earlier ones keep their new instance.
    if (ASErr err = ExecuteEffects(host, source); err != qm::kNoErr) return err;
  }
  return qm::kNoErr;
}

namespace {

// The parameter dialogs of effects, filters and actions: OK when the
// script queued nothing for them.
class OkUnansweredScope {
 public:
  // A counter rather than a flag, so nested scopes stack. The destructor lowers it on every return
  // path, including early error returns.
  explicit OkUnansweredScope(Host& host) : ui_(host.ui()) { ++ui_.okUnansweredDialogs; }
  ~OkUnansweredScope() { --ui_.okUnansweredDialogs; }
  OkUnansweredScope(const OkUnansweredScope&) = delete;
  OkUnansweredScope& operator=(const OkUnansweredScope&) = delete;

 private:
  UiState& ui_;
};

}  // namespace

ASErr EditEffect(Host& host, ArtId source, std::size_t instance) {
  Document* doc = host.document();
  if (!doc) return qm::kNoDocumentErr;
  const ArtNode* node = doc->find(source);
  if (!node || instance >= node->effects.size()) return qm::kBadParameterErr;
  const auto effect = host.effects().findEffect(node->effects[instance].effectName);
  if (!effect) return qm::kBadParameterErr;
  Host::SequenceScope sequence(host);
  AILiveEffectMessage m{};
  m.effect = EffectService::EffectHandle(*effect);
  m.parameters = host.effects().instanceDictionary(source, instance);
  // An instance with no parameters yet is reported as new.
  m.isNewInstance = node->effects[instance].parameters.empty() ? 1 : 0;
  const OkUnansweredScope ok(host);
  const ASErr err = host.sendTyped(kCallerAILiveEffect, "AI Live Effect Edit Parameters", m);
  if (err != qm::kNoErr) return err;
  // The edit may have expanded the source's appearance: nothing is live then.
  const ArtNode* after = host.document() ? host.document()->find(source) : nullptr;
  if (!after || after->effects.empty()) return qm::kNoErr;
  return ExecuteEffects(host, source);
}

ASErr ExpandEffects(Host& host) {
  Document* doc = host.document();
  if (!doc) return qm::kNoDocumentErr;
  std::vector<ArtId> sources;
  for (ArtId id : doc->selectedArt()) {
    const ArtNode* n = doc->find(id);
    if (n && !n->effects.empty()) sources.push_back(id);
  }
  if (sources.empty()) return qm::kNoSelectionErr;
  Host::SequenceScope sequence(host);
  for (ArtId source : sources) {
    Document* d = host.document();
    const ArtId result = EffectResultOf(*d, source);
    // The result loses its mark, so EffectResultOf no longer finds it and it stays as plain
    // selected art. The source is disposed even when it has no result.
    if (result != kNoArt) {
      ArtNode* r = d->edit(result);
      r->effectResultOf = kNoArt;
      r->userAttr |= kArtSelected;
    }
    d->dispose(source);
  }
  return qm::kNoErr;
}

ASErr ScaleEffect(Host& host, ArtId source, std::size_t instance, double factor) {
  Document* doc = host.document();
  if (!doc) return qm::kNoDocumentErr;
  const ArtNode* node = doc->find(source);
  if (!node || instance >= node->effects.size()) return qm::kBadParameterErr;
  const auto effect = host.effects().findEffect(node->effects[instance].effectName);
  if (!effect) return qm::kBadParameterErr;
  Host::SequenceScope sequence(host);
  AILiveEffectMessage m{};
  m.effect = EffectService::EffectHandle(*effect);
  m.parameters = host.effects().instanceDictionary(source, instance);
  m.scaleFactor = factor;
  if (ASErr err = host.sendTyped(kCallerAILiveEffect, "AI Live Effect Scale Parameters", m); err != qm::kNoErr)
    return err;
  return ExecuteEffects(host, source);
}

ASErr InterpolateEffect(Host& host, ArtId source, ArtId other, double t) {
  Document* doc = host.document();
  if (!doc) return qm::kNoDocumentErr;
  const ArtNode* node = doc->find(source);
  const ArtNode* otherNode = doc->find(other);
  if (!node || !otherNode || node->effects.empty()) return qm::kBadParameterErr;
  const std::string name = node->effects[0].effectName;
  if (!otherNode->effects.empty() && otherNode->effects[0].effectName != name) return qm::kBadParameterErr;
  const auto effect = host.effects().findEffect(name);
  if (!effect) return qm::kBadParameterErr;
  Host::SequenceScope sequence(host);
  EffectService& effects = host.effects();
  AILiveEffectMessage m{};
  m.effect = EffectService::EffectHandle(*effect);
  // Both sets are owned copies, so the plug-in reads them without writing into either art's
  // instance.
  m.parameters = effects.ownedDictionary(node->effects[0].parameters);
  m.secondParameters = effects.ownedDictionary(otherNode->effects.empty() ? EffectDictionary{} : otherNode->effects[0].parameters);
  m.outputParameters = effects.ownedDictionary();
  m.t = t;
  ASErr err = host.sendTyped(kCallerAILiveEffect, "AI Live Effect Interpolate Parameters", m);
  if (err == qm::kNoErr) {
    // Both sets empty: the plug-in writes nothing and the instance stays.
    const EffectDictionary* out = effects.read(*host.document(), m.outputParameters);
    if (out && !out->empty()) {
      // Copied out of the owned dictionary before edit is called, then stored on the source's
      // first instance.
      const EffectDictionary mixed = *out;
      host.document()->edit(source)->effects[0].parameters = mixed;
    }
  }
  // All three owned dictionaries are released whether the send failed or not; effects run again
  // only on success.
  for (AILiveEffectParameters d : {m.parameters, m.secondParameters, m.outputParameters}) effects.releaseDictionary(d);
  if (err != qm::kNoErr) return err;
  return ExecuteEffects(host, source);
}

ASErr ExpandSelectedAppearance(Host& host) {
  Document* doc = host.document();
  if (!doc) return qm::kNoDocumentErr;
  std::vector<ArtId> sources;
  for (ArtId id : doc->selectedArt()) {
    const ArtNode* n = doc->find(id);
    if (n && !n->effects.empty()) sources.push_back(id);
  }
  if (sources.empty()) return qm::kNoErr;
  Host::SequenceScope sequence(host);
  std::vector<ArtId> results;
  for (ArtId source : sources) {
    // Run first so each result reflects the dictionaries the instances hold now.
    if (ASErr err = ExecuteEffects(host, source); err != qm::kNoErr) return err;
    // Recorded before ExpandEffects clears the result marks, after which EffectResultOf could no
    // longer find them.
    results.push_back(EffectResultOf(*host.document(), source));
  }
  if (ASErr err = ExpandEffects(host); err != qm::kNoErr) return err;
  // The expanded art is selected as a whole, its contents with it.
  Document* d = host.document();
  std::vector<ArtId> pending(results.begin(), results.end());
  while (!pending.empty()) {
    const ArtId id = pending.back();
    pending.pop_back();
    // A source whose rebuild made no result group leaves kNoArt here.
    if (id == kNoArt || !d->find(id)) continue;
    d->edit(id)->userAttr |= kArtSelected;
    for (ArtId child : d->find(id)->children) pending.push_back(child);
  }
  return qm::kNoErr;
}

ASErr RunFilter(Host& host, std::size_t filterIndex) {
  if (filterIndex >= host.effects().filters().size()) return qm::kBadParameterErr;
  Host::SequenceScope sequence(host);
  AIFilterMessage m{};
  m.filter = EffectService::FilterHandle(filterIndex);
  const OkUnansweredScope ok(host);
  if (ASErr err = host.sendTyped(kCallerAIFilter, "AI Get Parameters", m); err != qm::kNoErr) return err;
  // The same message is passed to Go, so whatever the plug-in set in it during Get Parameters
  // reaches Go.
  return host.sendTyped(kCallerAIFilter, "AI Go", m);
}

ASErr PlayAction(Host& host, const ActionRecord& action, const ActionBlock& values, bool showDialog) {
  AIDoActionMessage m{};
  m.showDialog = showDialog ? 1 : 0;
  // Points into the action's own userData, so the action must stay registered for the length of
  // the send.
  m.actionData = action.userData.data();
  m.actionDataSize = action.userData.size();
  m.parameters = host.effects().newBlock(values);
  const OkUnansweredScope ok(host);
  const ASErr err = host.sendTyped(kCallerActionManager, "Do Action", m);
  // The block is deleted whatever the send returned, so the ref is invalid once the message ends.
  host.effects().deleteBlock(m.parameters);
  return err;
}

ASErr ExecuteAllEffects(Host& host) {
  Document* doc = host.document();
  if (!doc) return qm::kNoDocumentErr;
  std::vector<ArtId> sources;
  for (ArtId id : doc->allArt()) {
    const ArtNode* n = doc->find(id);
    if (n && !n->effects.empty()) sources.push_back(id);
  }
  ASErr first = qm::kNoErr;
  for (ArtId source : sources) {
    const ASErr err = ExecuteEffects(host, source);
    // Every source runs even after a failure; the first error code is the one returned.
    if (first == qm::kNoErr) first = err;
  }
  return first;
}

}  // namespace quillhost

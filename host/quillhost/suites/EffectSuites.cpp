// The effect services: dictionaries, tags, live effects, filters and the
// action manager. Thin adapters over the host's EffectService and document.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "QMEffectSuites.h"
#include "core/EffectService.h"
#include "pathops/SelectionOps.h"
#include "suites/SuiteSupport.h"
#include "suites/SuiteTables.h"

namespace quillhost {

namespace {

using suite::CurrentDocument;
using suite::FindArt;

// Only a missing host is an error. The service is a member of the host, so a present host always
// yields one.
EffectService* Service(ASErr& err) {
  Host* host = Host::Current();
  err = host ? qm::kNoErr : qm::kCantHappenErr;
  return host ? &host->effects() : nullptr;
}

// A dictionary key is a pointer to its name text, and entries are looked up by that name.
const char* KeyName(AIDictKey key) { return reinterpret_cast<const char*>(key); }

// ---- Dictionary

// The service and the document a dictionary's entries live in; err says why
// there are none. A dictionary the service owns needs no open document.
EffectService* DictService(AILiveEffectParameters d, Document*& doc, ASErr& err) {
  EffectService* service = Service(err);
  if (!service) return nullptr;
  // The handle must name a slot the service knows before any document is considered.
  const DictionarySlot* slot = service->slot(d);
  if (!slot) {
    err = qm::kBadParameterErr;
    return nullptr;
  }
  // A single static empty Document, shared across calls, gives owned dictionaries a document to
  // pass when none is open. A slot the service does not own still needs the real document.
  static Document empty;
  doc = Host::Current()->document();
  if (!doc) {
    if (!slot->owned) {
      err = qm::kNoDocumentErr;
      return nullptr;
    }
    doc = &empty;
  }
  return service;
}

// The entries behind a handle for reading.
const EffectDictionary* ReadDict(AILiveEffectParameters d, ASErr& err) {
  Document* doc = nullptr;
  EffectService* service = DictService(d, doc, err);
  if (!service) return nullptr;
  // The service resolves the handle against doc. A null result becomes kBadParameterErr.
  const EffectDictionary* entries = service->read(*doc, d);
  if (!entries) err = qm::kBadParameterErr;
  return entries;
}

EffectDictionary* WriteDict(AILiveEffectParameters d, ASErr& err) {
  Document* doc = nullptr;
  EffectService* service = DictService(d, doc, err);
  if (!service) return nullptr;
  // This uses the same resolution as ReadDict, but for writing.
  EffectDictionary* entries = service->write(*doc, d);
  if (!entries) err = qm::kBadParameterErr;
  return entries;
}

AIDictKey DictKey(const char* name) { return EffectService::Key(name); }

AIBoolean IsKnown(AILiveEffectParameters d, AIDictKey key) {
  ASErr err = qm::kNoErr;
  const EffectDictionary* entries = ReadDict(d, err);
  // Any failure, a null key or a missing entry all read as 0, and the error is discarded.
  return entries && key && entries->count(KeyName(key)) ? 1 : 0;
}

ASErr DeleteEntry(AILiveEffectParameters d, AIDictKey key) {
  ASErr err = qm::kNoErr;
  // The key is checked before the dictionary is resolved, so a null key reports kBadParameterErr
  // even when there is no host.
  if (!key) return qm::kBadParameterErr;
  EffectDictionary* entries = WriteDict(d, err);
  if (!entries) return err;
  // erase returns how many entries were removed, so zero means the key was absent.
  return entries->erase(KeyName(key)) ? qm::kNoErr : qm::kNoSuchKeyErr;
}

const DictValue* Entry(AILiveEffectParameters d, AIDictKey key, DictValue::Kind kind, ASErr& err) {
  // Errors come in this order: null key, unresolvable dictionary, absent key (kNoSuchKeyErr), then
  // a stored kind different from the one asked for (kEntryKindErr). An Integer entry read as Real
  // fails; it is not converted.
  if (!key) {
    err = qm::kBadParameterErr;
    return nullptr;
  }
  const EffectDictionary* entries = ReadDict(d, err);
  if (!entries) return nullptr;
  const auto it = entries->find(KeyName(key));
  if (it == entries->end()) {
    err = qm::kNoSuchKeyErr;
    return nullptr;
  }
  if (it->second.kind != kind) {
    err = qm::kEntryKindErr;
    return nullptr;
  }
  return &it->second;
}

ASErr SetEntry(AILiveEffectParameters d, AIDictKey key, const DictValue& value) {
  ASErr err = qm::kNoErr;
  if (!key) return qm::kBadParameterErr;
  EffectDictionary* entries = WriteDict(d, err);
  if (!entries) return err;
  (*entries)[KeyName(key)] = value;
  return qm::kNoErr;
}

ASErr GetBooleanEntry(AILiveEffectParameters d, AIDictKey key, AIBoolean* value) {
  ASErr err = qm::kNoErr;
  if (!value) return qm::kBadParameterErr;
  const DictValue* v = Entry(d, key, DictValue::Kind::Boolean, err);
  // On any error the output is left untouched and that error is returned.
  if (v) *value = v->boolean ? 1 : 0;
  return err;
}

ASErr SetBooleanEntry(AILiveEffectParameters d, AIDictKey key, AIBoolean value) {
  DictValue v;
  v.kind = DictValue::Kind::Boolean;
  // Any non-zero AIBoolean is stored as true.
  v.boolean = value != 0;
  return SetEntry(d, key, v);
}

ASErr GetIntegerEntry(AILiveEffectParameters d, AIDictKey key, int32_t* value) {
  ASErr err = qm::kNoErr;
  if (!value) return qm::kBadParameterErr;
  const DictValue* v = Entry(d, key, DictValue::Kind::Integer, err);
  if (v) *value = v->integer;
  return err;
}

ASErr SetIntegerEntry(AILiveEffectParameters d, AIDictKey key, int32_t value) {
  DictValue v;
  v.kind = DictValue::Kind::Integer;
  v.integer = value;
  return SetEntry(d, key, v);
}

ASErr GetRealEntry(AILiveEffectParameters d, AIDictKey key, AIReal* value) {
  ASErr err = qm::kNoErr;
  if (!value) return qm::kBadParameterErr;
  const DictValue* v = Entry(d, key, DictValue::Kind::Real, err);
  if (v) *value = v->real;
  return err;
}

ASErr SetRealEntry(AILiveEffectParameters d, AIDictKey key, AIReal value) {
  // NaN and infinities are refused, so Real entries set through this path are finite.
  if (!std::isfinite(value)) return qm::kBadParameterErr;
  DictValue v;
  v.kind = DictValue::Kind::Real;
  v.real = value;
  return SetEntry(d, key, v);
}

// ---- Tag

bool StringType(const char* type) { return type && std::strcmp(type, "string") == 0; }

ASErr SetTag(AIArtHandle art, const char* name, const char* type, const char* value) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  if (!FindArt(art, err, &doc)) return err;
  // The name must be non-empty and the value non-null; an empty value is allowed. The type must be
  // exactly "string", and a null type is refused.
  if (!name || !*name || !value || !StringType(type)) return qm::kBadParameterErr;
  // The write goes through edit(), as SetArtUserAttr does for attribute changes.
  doc->edit(ToArtId(art))->tags[name] = value;
  return qm::kNoErr;
}

ASErr GetTag(AIArtHandle art, const char* name, const char* type, char* value, size_t size) {
  ASErr err = qm::kNoErr;
  const ArtNode* node = FindArt(art, err);
  if (!node) return err;
  if (!name || !value || !StringType(type)) return qm::kBadParameterErr;
  const auto it = node->tags.find(name);
  if (it == node->tags.end()) return qm::kNoSuchKeyErr;
  // The buffer must hold the text plus its terminator. A three-character value needs size 4, so
  // size 3 reports kBufferTooShortErr.
  if (it->second.size() + 1 > size) return qm::kBufferTooShortErr;
  std::memcpy(value, it->second.c_str(), it->second.size() + 1);
  return qm::kNoErr;
}

// ---- Live effect

ASErr AddLiveEffect(const AILiveEffectData* data, AILiveEffectHandle* effect) {
  ASErr err = qm::kNoErr;
  EffectService* service = Service(err);
  if (!service) return err;
  if (!data || !effect || !data->name || !*data->name || !data->title) return qm::kBadParameterErr;
  // Effect names are unique, so a second registration of the same name is refused.
  if (service->findEffect(data->name)) return qm::kBadParameterErr;
  LiveEffectRecord record;
  record.name = data->name;
  record.title = data->title;
  record.prefersAsInput = data->prefersAsInput;
  record.styleFilterFlags = data->styleFilterFlags;
  service->liveEffects().push_back(record);
  *effect = EffectService::EffectHandle(service->liveEffects().size() - 1);
  return qm::kNoErr;
}

ASErr AddLiveEffectMenuItem(AILiveEffectHandle effect, const char*, const AIAddLiveEffectMenuData* data,
                            AIMenuItemHandle* menuItem) {
  ASErr err = qm::kNoErr;
  EffectService* service = Service(err);
  if (!service) return err;
  const auto index = service->effectIndex(effect);
  // effectIndex decodes the handle. An unknown handle and a missing title both report
  // kBadParameterErr.
  if (!index || !data || !data->title) return qm::kBadParameterErr;
  LiveEffectRecord& record = service->liveEffects()[*index];
  // A null category is stored as an empty string.
  record.category = data->category ? data->category : "";
  record.menuTitle = data->title;
  // The menu item is a synthetic handle made of a fixed base plus the effect index. It is written
  // only when the caller passes a pointer for it.
  if (menuItem) *menuItem = reinterpret_cast<AIMenuItemHandle>(static_cast<std::uintptr_t>(0x4C450000u + *index));
  return qm::kNoErr;
}

ASErr UpdateParameters(AILiveEffectParameters parameters) {
  ASErr err = qm::kNoErr;
  EffectService* service = Service(err);
  if (!service) return err;
  if (!service->slot(parameters)) return qm::kBadParameterErr;
  // The art that owns the parameters is queued at most once. Parameters with no owner (kNoArt) are
  // accepted, but nothing is queued for them.
  const ArtId owner = service->ownerOf(parameters);
  if (owner != kNoArt &&
      std::find(service->pendingUpdates.begin(), service->pendingUpdates.end(), owner) == service->pendingUpdates.end())
    service->pendingUpdates.push_back(owner);
  return qm::kNoErr;
}

ASErr GetLiveEffectName(AILiveEffectHandle effect, const char** name) {
  ASErr err = qm::kNoErr;
  EffectService* service = Service(err);
  if (!service) return err;
  const auto index = service->effectIndex(effect);
  if (!index || !name) return qm::kBadParameterErr;
  *name = service->liveEffects()[*index].name.c_str();
  return qm::kNoErr;
}

// ---- Filter

// Length-prefixed text; nullopt when missing.
std::optional<std::string> Pascal(const unsigned char* text) {
  if (!text) return std::nullopt;
  // The first byte is the length and the text follows it. For example, bytes {3, 'a', 'b', 'c'}
  // give "abc"; no terminator is needed.
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

ASErr AddFilter(SPPluginRef, const char* name, const AIPlatformAddFilterData* data, int32_t, AIFilterHandle* filter) {
  ASErr err = qm::kNoErr;
  EffectService* service = Service(err);
  if (!service) return err;
  if (!name || !*name || !data || !filter) return qm::kBadParameterErr;
  const auto category = Pascal(data->category);
  const auto title = Pascal(data->title);
  // Both length-prefixed strings must be present, and filter names must be unique.
  if (!category || !title || service->findFilter(name)) return qm::kBadParameterErr;
  FilterRecord record;
  record.name = name;
  record.category = *category;
  record.title = *title;
  // size() is taken before the push, so it equals the index the new record will get. The menu item
  // and the filter handle therefore carry the same index.
  record.menuItem =
      reinterpret_cast<AIMenuItemHandle>(static_cast<std::uintptr_t>(0x46490000u + service->filters().size()));
  service->filters().push_back(record);
  *filter = EffectService::FilterHandle(service->filters().size() - 1);
  return qm::kNoErr;
}

ASErr GetFilterMenuItem(AIFilterHandle filter, AIMenuItemHandle* menuItem) {
  ASErr err = qm::kNoErr;
  EffectService* service = Service(err);
  if (!service) return err;
  const auto index = service->filterIndex(filter);
  if (!index || !menuItem) return qm::kBadParameterErr;
  *menuItem = service->filters()[*index].menuItem;
  return qm::kNoErr;
}

ASErr GetFilterName(AIFilterHandle filter, const char** name) {
  ASErr err = qm::kNoErr;
  EffectService* service = Service(err);
  if (!service) return err;
  const auto index = service->filterIndex(filter);
  if (!index || !name) return qm::kBadParameterErr;
  *name = service->filters()[*index].name.c_str();
  return qm::kNoErr;
}

// ---- Action manager

constexpr ActionParamKeyID Key(const char (&text)[5]) { return static_cast<ActionParamKeyID>(qm::FourCharCode(text)); }

ActionBlock* Block(AIActionParamValueRef ref, ASErr& err) {
  EffectService* service = Service(err);
  if (!service) return nullptr;
  ActionBlock* block = service->block(ref);
  // An unknown reference reports kBadParameterErr.
  if (!block) err = qm::kBadParameterErr;
  return block;
}

ASErr NewActionParamValue(AIActionParamValueRef* param) {
  ASErr err = qm::kNoErr;
  EffectService* service = Service(err);
  if (!service) return err;
  if (!param) return qm::kBadParameterErr;
  *param = service->newBlock();
  return qm::kNoErr;
}

ASErr DeleteActionParamValue(AIActionParamValueRef param) {
  ASErr err = qm::kNoErr;
  EffectService* service = Service(err);
  if (!service) return err;
  return service->deleteBlock(param) ? qm::kNoErr : qm::kBadParameterErr;
}

ASErr SetValue(AIActionParamValueRef param, ActionParamKeyID key, const ActionValue& value) {
  ASErr err = qm::kNoErr;
  ActionBlock* block = Block(param, err);
  if (!block) return err;
  (*block)[key] = value;
  return qm::kNoErr;
}

ASErr SetUnitReal(AIActionParamValueRef param, ActionParamKeyID key, ActionParamUnitID unit, AIReal value) {
  if (!std::isfinite(value)) return qm::kBadParameterErr;
  // Values are built as {kind, unit, real, integer}; only UnitReal carries a unit.
  return SetValue(param, key, {ActionValue::Kind::UnitReal, unit, value, 0});
}

ASErr SetReal(AIActionParamValueRef param, ActionParamKeyID key, AIReal value) {
  if (!std::isfinite(value)) return qm::kBadParameterErr;
  return SetValue(param, key, {ActionValue::Kind::Real, 0, value, 0});
}

ASErr SetEnumerated(AIActionParamValueRef param, ActionParamKeyID key, const char* name, int32_t value) {
  if (!name) return qm::kBadParameterErr;
  // name must be non-null. The enumerated value is kept in the integer field.
  return SetValue(param, key, {ActionValue::Kind::Enumerated, 0, 0, value});
}

ASErr SetBoolean(AIActionParamValueRef param, ActionParamKeyID key, AIBoolean value) {
  // Booleans are stored in the integer field as 1 or 0, which is what GetBoolean reads back.
  return SetValue(param, key, {ActionValue::Kind::Boolean, 0, 0, value ? 1 : 0});
}

ASErr SetInteger(AIActionParamValueRef param, ActionParamKeyID key, int32_t value) {
  return SetValue(param, key, {ActionValue::Kind::Integer, 0, 0, value});
}

const ActionValue* Value(AIActionParamValueRef param, ActionParamKeyID key, ActionValue::Kind kind, ASErr& err) {
  // Errors come in the same order as in Entry: unknown block, then absent key (kNoSuchKeyErr),
  // then kind mismatch (kEntryKindErr).
  ActionBlock* block = Block(param, err);
  if (!block) return nullptr;
  const auto it = block->find(key);
  if (it == block->end()) {
    err = qm::kNoSuchKeyErr;
    return nullptr;
  }
  if (it->second.kind != kind) {
    err = qm::kEntryKindErr;
    return nullptr;
  }
  return &it->second;
}

ASErr GetBoolean(AIActionParamValueRef param, ActionParamKeyID key, AIBoolean* value) {
  ASErr err = qm::kNoErr;
  if (!value) return qm::kBadParameterErr;
  if (const ActionValue* v = Value(param, key, ActionValue::Kind::Boolean, err)) *value = v->integer ? 1 : 0;
  return err;
}

ASErr GetInteger(AIActionParamValueRef param, ActionParamKeyID key, int32_t* value) {
  ASErr err = qm::kNoErr;
  if (!value) return qm::kBadParameterErr;
  if (const ActionValue* v = Value(param, key, ActionValue::Kind::Integer, err)) *value = v->integer;
  return err;
}

ASErr GetReal(AIActionParamValueRef param, ActionParamKeyID key, AIReal* value) {
  ASErr err = qm::kNoErr;
  if (!value) return qm::kBadParameterErr;
  if (const ActionValue* v = Value(param, key, ActionValue::Kind::Real, err)) *value = v->real;
  return err;
}

ASErr GetUnitReal(AIActionParamValueRef param, ActionParamKeyID key, ActionParamUnitID* unit, AIReal* value) {
  ASErr err = qm::kNoErr;
  // Both outputs are required, and they are written together only on success.
  if (!value || !unit) return qm::kBadParameterErr;
  if (const ActionValue* v = Value(param, key, ActionValue::Kind::UnitReal, err)) {
    *unit = v->unit;
    *value = v->real;
  }
  return err;
}

ASErr InRecordMode(AIBoolean* recording) {
  ASErr err = qm::kNoErr;
  EffectService* service = Service(err);
  if (!service) return err;
  if (!recording) return qm::kBadParameterErr;
  *recording = service->recording ? 1 : 0;
  return qm::kNoErr;
}

ASErr NewActionParamType(AIActionParamTypeRef* type) {
  ASErr err = qm::kNoErr;
  EffectService* service = Service(err);
  if (!service) return err;
  if (!type) return qm::kBadParameterErr;
  *type = service->newType();
  return qm::kNoErr;
}

ASErr DeleteActionParamType(AIActionParamTypeRef type) {
  ASErr err = qm::kNoErr;
  EffectService* service = Service(err);
  if (!service) return err;
  return service->deleteType(type) ? qm::kNoErr : qm::kBadParameterErr;
}

ASErr SetTypeKey(AIActionParamTypeRef type, ActionParamKeyID key, const char* name, uint32_t typeId, AIBoolean) {
  ASErr err = qm::kNoErr;
  EffectService* service = Service(err);
  if (!service) return err;
  auto* keys = service->type(type);
  if (!keys || !name) return qm::kBadParameterErr;
  // Each call appends a key record. A key ID that is already present is added again, not replaced.
  keys->push_back(ActionKeyRecord{key, name, typeId});
  return qm::kNoErr;
}

ASErr RegisterActionEvent(const char* eventName, const char* localizedName, int32_t version, int32_t,
                          AIActionParamTypeRef type, SPPluginRef, const void* userData, size_t userDataSize) {
  ASErr err = qm::kNoErr;
  EffectService* service = Service(err);
  if (!service) return err;
  auto* keys = service->type(type);
  // User data may be null only when its size is zero, and at most 1024 bytes are accepted.
  if (!eventName || !*eventName || !localizedName || !keys || (userDataSize && !userData) || userDataSize > 1024)
    return qm::kBadParameterErr;
  // Event names must be unique across registrations.
  if (service->findAction(eventName)) return qm::kBadParameterErr;
  ActionRecord record;
  record.name = eventName;
  record.title = localizedName;
  record.version = version;
  // The record takes the keys the type holds at this point.
  record.keys = *keys;
  const auto* bytes = static_cast<const unsigned char*>(userData);
  record.userData.assign(bytes, bytes + userDataSize);
  service->actions().push_back(std::move(record));
  return qm::kNoErr;
}

ASErr RecordActionEvent(const char* eventName, int32_t dialogStatus, AIActionParamValueRef parameters) {
  ASErr err = qm::kNoErr;
  // The block is resolved before the recording check, so a bad reference fails even when nothing
  // would be recorded.
  ActionBlock* block = Block(parameters, err);
  if (!block) return err;
  if (!eventName) return qm::kBadParameterErr;
  EffectService& service = Host::Current()->effects();
  // Outside record mode the call succeeds and stores nothing.
  if (!service.recording) return qm::kNoErr;
  service.recorded.push_back(RecordedEvent{eventName, dialogStatus, *block});
  return qm::kNoErr;
}

// The offset path command: the values, checked, then the offsets.
ASErr PlayOffsetPath(const ActionBlock& block) {
  ASErr err = qm::kNoErr;
  Document* doc = CurrentDocument(err);
  if (!doc) return err;
  // The offset is required and must be a UnitReal in the "#Pxl" unit. Its real value is the
  // distance passed to OffsetSelection.
  const auto ofst = block.find(Key("ofst"));
  if (ofst == block.end() || ofst->second.kind != ActionValue::Kind::UnitReal ||
      ofst->second.unit != static_cast<ActionParamUnitID>(qm::FourCharCode("#Pxl"))) {
    return qm::kBadParameterErr;
  }
  // The join defaults to miter when the key is absent.
  std::int32_t join = kMiterJoin;
  if (const auto jntp = block.find(Key("jntp")); jntp != block.end()) {
    if (jntp->second.kind != ActionValue::Kind::Enumerated) return qm::kBadParameterErr;
    // Enumerated values 0, 1 and 2 select round, bevel and miter joins; any other value is
    // refused.
    switch (jntp->second.integer) {
      case 0:
        join = kRoundJoin;
        break;
      case 1:
        join = kBevelJoin;
        break;
      case 2:
        join = kMiterJoin;
        break;
      default:
        return qm::kBadParameterErr;
    }
  }
  // The limit defaults to 4.
  double limit = 4;
  if (const auto mitr = block.find(Key("mitr")); mitr != block.end()) {
    if (mitr->second.kind == ActionValue::Kind::Enumerated) return qm::kBadParameterErr;
    limit = mitr->second.real;
    // The limit must be at least 1 and finite. NaN fails the >= test, so it is refused as well.
    if (!(limit >= 1) || !std::isfinite(limit)) return qm::kBadParameterErr;
  }
  return OffsetSelection(*doc, ofst->second.real, join, limit);
}

ASErr PlayActionEvent(const char* eventName, int32_t dialogStatus, AIActionParamValueRef parameters) {
  // dialogStatus must lie between kDialogOn and kDialogOff inclusive.
  if (!eventName || dialogStatus < kDialogOn || dialogStatus > kDialogOff) return qm::kBadParameterErr;
  ASErr err = qm::kNoErr;
  const ActionBlock* block = Block(parameters, err);
  // Any failure to resolve the block, including a missing host, is returned as kBadParameterErr
  // rather than as Block's own error.
  if (!block) return qm::kBadParameterErr;
  // Only the offset event is played; every other event name is refused.
  if (std::string(eventName) == "ai_plugin_offset") return PlayOffsetPath(*block);
  return qm::kBadParameterErr;
}

}  // namespace

const AIDictionarySuite& DictionarySuiteTable() {
  // The initializer is positional, so the order must follow the AIDictionarySuite members.
  static const AIDictionarySuite table = {DictKey,         IsKnown,         DeleteEntry,  GetBooleanEntry, SetBooleanEntry,
                                          GetIntegerEntry, SetIntegerEntry, GetRealEntry, SetRealEntry};
  return table;
}

const AITagSuite& TagSuiteTable() {
  static const AITagSuite table = {SetTag, GetTag};
  return table;
}

const AILiveEffectSuite& LiveEffectSuiteTable() {
  static const AILiveEffectSuite table = {AddLiveEffect, AddLiveEffectMenuItem, UpdateParameters, GetLiveEffectName};
  return table;
}

const AIFilterSuite& FilterSuiteTable() {
  static const AIFilterSuite table = {AddFilter, GetFilterMenuItem, GetFilterName};
  return table;
}

namespace {

ASErr RunCommand(const char* commandName) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!commandName) return qm::kBadParameterErr;
  // Only "expandStyle" is run. It is logged before the appearance expansion, and the expansion's
  // result is returned.
  if (std::string(commandName) == "expandStyle") {
    host->appendLog(std::string("command: ") + commandName);
    return ExpandSelectedAppearance(*host);
  }
  return qm::kBadParameterErr;
}

}  // namespace

const AICommandSuite& CommandSuiteTable() {
  static const AICommandSuite table = {RunCommand};
  return table;
}

const AIActionManagerSuite& ActionManagerSuiteTable() {
  // These entries follow the AIActionManagerSuite member order, which interleaves setters,
  // playback, types and getters. Moving one entry shifts every later slot.
  static const AIActionManagerSuite table = {
      NewActionParamValue, DeleteActionParamValue, SetUnitReal,         SetReal,           SetEnumerated,
      PlayActionEvent,     InRecordMode,           NewActionParamType,  DeleteActionParamType, SetTypeKey,
      RegisterActionEvent, RecordActionEvent,      SetBoolean,          SetInteger,        GetBoolean,
      GetInteger,          GetReal,                GetUnitReal};
  return table;
}

}  // namespace quillhost

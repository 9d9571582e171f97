/*
 * Registers the plug-in's filters, live effects and two recordable actions with the host, keeps
 * one controller per effect kind, and sends each host message to the controller whose handle it
 * carries. Registration fills `globals.filters` and `globals.liveEffects` in table order, and the
 * lookups, `Create` and action play all index those arrays, so registration must come first.
 * Filter and effect Go set the undo text only after the controller succeeds, and filter Go also
 * records an action event while the host records. Action play reads a block into a copy of the
 * record, then either applies it or first runs the matching filter dialog through a substitute
 * filter message.
 */
#include "effects/framework/EffectHandler.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "QMEffectSuites.h"
#include "QMSuites.h"
#include "hostapi/HostSuites.h"

namespace qm {

namespace {

constexpr char kCategory[] = "Quillmorph3";
constexpr char kUndoPrefix[] = "Quillmorph3: ";
// Caps the effect loop together with `kLiveEffectCount` and the table's empty-category row,
// whichever comes first.
constexpr int kMaxEffectRows = 10;

// Row i becomes `globals.liveEffects[i]`, and `ControllerFor` maps slots 0, 1 and 2 to smart
// round, offset round and blow, so the rows must keep this order. `name` identifies the effect
// both to `AddLiveEffect` and to `AddLiveEffectMenuItem`.
struct EffectRow {
  const char* category;
  const char* name;
  const char* menuTitle;
  const char* effectTitle;
};
// Ends at the first row without a category.
constexpr EffectRow kEffectRows[] = {
    {kCategory, "Quill Morph", "スマートに角丸め...", "Quillmorph3 スマートに角丸め..."},
    {kCategory, "Quillmorph3_OffsetRounding", "強い墨だまり・かすれ...", "Quillmorph3 強い墨だまり・かすれ..."},
    {kCategory, "Quillmorph2_Blowing", "ブロー...", "Quillmorph3 ブロー..."},
    {"", nullptr, nullptr, nullptr},
};

// Row i fills `globals.filters[i]`, so the row order must match the filter index constants that
// `ControllerFor`, `FilterGo` and action play use.
struct FilterRow {
  const char* category;
  const char* title;
  const char* name;
};
constexpr FilterRow kFilterRows[kFilterCount] = {
    {kCategory, "スマートに角丸め...", "TrGL Smart Rounding Filter"},
    {kCategory, "スマートに角丸め（選択角）...", "TrGL Smart Rounding Filter Selected Corners"},
    {kCategory, "強い墨だまり・かすれ...", "TrGL Offset Rounding Filter"},
    {kCategory, "強い墨だまり・かすれ（高速モード）...", "TrGL Offset Rounding Filter HSMode"},
};

constexpr std::int32_t kPreferredInput = 7;  // groups, paths, compound paths
constexpr std::int32_t kStyleFilterFlags = 0x20001;
// The menu's automatic enabling when a path is selected.
constexpr std::int32_t kEnableIfPathSelected = 1;

// Length-prefixed, at most 255 bytes.
std::string Pascal(const char* text) {
  // The length byte holds at most 255, so longer text is cut. For example, "abc" becomes the byte
  // 3 followed by "abc".
  std::string s(text);
  if (s.size() > 255) s.resize(255);
  return std::string(1, static_cast<char>(s.size())) + s;
}

// Record and play build key ids with `Key` and registration builds them with `KeyOf`, so the two
// must give the same id for a recorded key to match its registered one.
constexpr ActionParamKeyID Key(const char (&text)[5]) { return static_cast<ActionParamKeyID>(FourCharCode(text)); }
// The bool and real types go to `SetTypeKey` for each key, and the unit ids tag the reals written
// by the record functions and checked by `RecordedValues::Real`.
constexpr std::uint32_t kTypeBool = static_cast<std::uint32_t>(FourCharCode("bool"));
constexpr std::uint32_t kTypeReal = static_cast<std::uint32_t>(FourCharCode("UntF"));
constexpr ActionParamUnitID kUnitPoints = static_cast<ActionParamUnitID>(FourCharCode("#Pxl"));
constexpr ActionParamUnitID kUnitDegrees = static_cast<ActionParamUnitID>(FourCharCode("#Ang"));
constexpr ActionParamUnitID kUnitPercent = static_cast<ActionParamUnitID>(FourCharCode("#Prc"));

// `real` picks the real type over the bool type, and `description` is handed to `SetTypeKey` with
// the key.
struct ActionKey {
  const char* key;
  bool real;
  const char* description;
};
// Each key here should also be written in `RecordSmartRound` and read in `PlaySmartRound`, so
// adding a key means changing all three places.
constexpr ActionKey kSmartRoundKeys[] = {
    {"selP", false, "選択角のみ: "},        {"uCpF", false, "複合パス内を結合する: "},
    {"nLeF", false, "山角部の面取り: "},    {"nLen", true, "山角部の面取り最大値: "},
    {"uLeF", false, "谷角部の面取り: "},    {"uLen", true, "谷角部の面取り最大値: "},
    {"cstR", false, "同率に: "},            {"cCon", false, "曲率の制約: "},
    {"eAgl", true, "対象角の最大値（度）: "},
};
// `PlayOffsetRound` also reads "iNtF", which this table does not declare.
constexpr ActionKey kOffsetRoundKeys[] = {
    {"uCpF", false, "複合パス内を結合する: "}, {"HSMF", false, "高速モード: "},
    {"nLeF", false, "山角部の面取り: "},       {"nLen", true, "山角部の面取り半径: "},
    {"uLeF", false, "谷角部の面取り: "},       {"uLen", true, "谷角部の面取り半径: "},
    {"sHrF", false, "細く／太く: "},           {"sHrk", true, "細く／太く: "},
    {"cstR", false, "同率に: "},               {"nRdF", false, "山角部面取りランダム: "},
    {"nUnE", true, "山角部面取りランダム率: "}, {"uRdF", false, "谷角部面取りランダム: "},
    {"uUnE", true, "谷角部面取りランダム率: "}, {"sRdF", false, "細く／太くランダム: "},
    {"sUnE", true, "細く／太くランダム率: "},
};

// Packs the first four bytes with the first one highest. For example, "selP" gives 's' in bits
// 24–31 and 'P' in bits 0–7. The text must have at least four bytes.
ActionParamKeyID KeyOf(const char* text) {
  return static_cast<ActionParamKeyID>((static_cast<std::uint32_t>(static_cast<std::uint8_t>(text[0])) << 24) |
                                       (static_cast<std::uint32_t>(static_cast<std::uint8_t>(text[1])) << 16) |
                                       (static_cast<std::uint32_t>(static_cast<std::uint8_t>(text[2])) << 8) |
                                       static_cast<std::uint32_t>(static_cast<std::uint8_t>(text[3])));
}

// Does nothing when the host has no undo suite. The same text serves for both undo and redo: name
// "X" gives "Quillmorph3: X".
void SetUndoTexts(const char* name) {
  if (!Suites().undo) return;
  const std::string text = std::string(kUndoPrefix) + name;
  Suites().undo->SetUndoTextUS(text.c_str(), text.c_str());
}

// Returns false when the suite or the function is missing or when the query fails, so recording is
// skipped rather than failing the Go.
bool Recording() {
  const AIActionManagerSuite* am = Suites().actionManager;
  AIBoolean recording = 0;
  return am && am->InRecordMode && am->InRecordMode(&recording) == kNoErr && recording;
}

// A value block, deleted on every exit.
struct ValueBlock {
  // Stays null when the host has no action manager or allocation fails. `Flag` and `Unit` do not
  // check it, so callers must return early on null.
  AIActionParamValueRef ref = nullptr;
  ValueBlock() {
    if (Suites().actionManager) Suites().actionManager->NewActionParamValue(&ref);
  }
  ~ValueBlock() {
    if (ref) Suites().actionManager->DeleteActionParamValue(ref);
  }
  void Flag(const char (&key)[5], bool v) { Suites().actionManager->SetBoolean(ref, Key(key), v ? 1 : 0); }
  void Unit(const char (&key)[5], ActionParamUnitID unit, double v) {
    Suites().actionManager->SetUnitReal(ref, Key(key), unit, v);
  }
};

// Reads what a recorded block holds; a value may be missing.
struct RecordedValues {
  // `Flag` and `Real` leave `field` unchanged on any error, so callers set a default before
  // reading an optional key.
  AIActionParamValueRef ref;
  ASErr Flag(const char (&key)[5], std::int32_t& field) const {
    AIBoolean v = 0;
    const ASErr err = Suites().actionManager->GetBoolean(ref, Key(key), &v);
    if (err == kNoErr) field = v ? 1 : 0;
    return err;
  }
  // A real in `expected` (the unit the action records it in); a plain real
  // or one without a unit is taken as in that unit, a value in another unit
  // (a length given as an angle) is refused.
  ASErr Real(const char (&key)[5], ActionParamUnitID expected, double& field) const {
    ActionParamUnitID unit = 0;
    AIReal v = 0;
    // `kEntryKindErr` means the entry is not a unit real, so it is read again as a plain real. For
    // example, "nLen" stored with the angle unit fails with `kBadParameterErr`.
    ASErr err = Suites().actionManager->GetUnitReal(ref, Key(key), &unit, &v);
    if (err == kEntryKindErr) err = Suites().actionManager->GetReal(ref, Key(key), &v);
    else if (err == kNoErr && unit != 0 && unit != expected) err = kBadParameterErr;
    if (err == kNoErr) field = v;
    return err;
  }
};

}  // namespace

// Any error returns at once, and `liveEffectCount` is then left unset, because it is only written
// after every row has registered.
ASErr RegisterFiltersAndEffects(QuillmorphGlobals& globals, SPPluginRef self) {
  const HostSuites& s = Suites();
  // The suite set makes sure of both; a host without them offers no effects.
  if (!s.filter || !s.liveEffect) return kNoErr;
  // Stops at `kFilterCount` or at the first row with an empty category, whichever comes first.
  for (int i = 0; i < kFilterCount && kFilterRows[i].category[0] != '\0'; ++i) {
    const std::string category = Pascal(kFilterRows[i].category);
    const std::string title = Pascal(kFilterRows[i].title);
    const AIPlatformAddFilterData data{reinterpret_cast<const unsigned char*>(category.data()),
                                       reinterpret_cast<const unsigned char*>(title.data())};
    if (ASErr err = s.filter->AddFilter(self, kFilterRows[i].name, &data, 0, &globals.filters[i]); err != kNoErr)
      return err;
    AIMenuItemHandle item = nullptr;
    if (ASErr err = s.filter->GetFilterMenuItem(globals.filters[i], &item); err != kNoErr) return err;
    // The menu item is set to enable itself automatically only when the menu suite provides that
    // function; otherwise it is left as added.
    if (s.menu && s.menu->UpdateMenuItemAutomatically) {
      if (ASErr err = s.menu->UpdateMenuItemAutomatically(item, kEnableIfPathSelected); err != kNoErr) return err;
    }
  }
  int registered = 0;
  for (int i = 0; i < kMaxEffectRows && i < kLiveEffectCount && kEffectRows[i].category[0] != '\0'; ++i) {
    const EffectRow& row = kEffectRows[i];
    const AILiveEffectData data{self, row.name, row.effectTitle, 1, 0, kPreferredInput, kStyleFilterFlags};
    if (ASErr err = s.liveEffect->AddLiveEffect(&data, &globals.liveEffects[i]); err != kNoErr) return err;
    const AIAddLiveEffectMenuData menu{row.category, row.menuTitle, 0};
    AIMenuItemHandle item = nullptr;
    if (ASErr err = s.liveEffect->AddLiveEffectMenuItem(globals.liveEffects[i], row.name, &menu, &item);
        err != kNoErr)
      return err;
    ++registered;
  }
  globals.liveEffectCount = registered;
  return kNoErr;
}

EffectHandler::~EffectHandler() = default;

// Each controller is built only once, so a repeated call keeps the existing records.
// `LoadRecord`'s result is ignored, since it falls back to stored defaults. The smart round
// controller takes the selected-corners handle from `globals_.filters`, so registration must have
// run.
ASErr EffectHandler::Create(PresetStore& store) {
  if (!smartRound_) {
    auto c = std::make_unique<SmartRoundEffectCtrlr>(store);
    c->LoadRecord();
    c->SetSelectedCornersFilter(globals_.filters[kSmartRoundSelectedCornersFilter]);
    smartRound_ = std::move(c);
  }
  if (!offsetRound_) {
    auto c = std::make_unique<OffsetRoundEffectCtrlr>(store);
    c->LoadRecord();
    offsetRound_ = std::move(c);
  }
  if (!blow_) {
    auto c = std::make_unique<BlowEffectCtrlr>(store);
    c->LoadRecord();
    blow_ = std::move(c);
  }
  // A failed or skipped registration leaves the flag false, so the next `Create` tries again.
  if (!actionsRegistered_) {
    if (ASErr err = RegisterActions(); err != kNoErr) return err;
  }
  return kNoErr;
}

ASErr EffectHandler::RegisterActions() {
  const AIActionManagerSuite* am = Suites().actionManager;
  // Returns without setting `actionsRegistered_`, so every later `Create` comes back here.
  if (!am || !am->RegisterActionEvent) return kNoErr;  // a host without actions
  struct Action {
    const char* name;
    const char* title;
    // `ActionPlay` reads this as its selector: 0 means smart round and 1 means offset round.
    std::int16_t userData;
    const ActionKey* keys;
    std::size_t count;
  };
  const Action actions[] = {
      {kSmartRoundActionName, "スマートに角丸め", 0, kSmartRoundKeys, std::size(kSmartRoundKeys)},
      {kOffsetRoundActionName, "強い墨だまり・かすれ", 1, kOffsetRoundKeys, std::size(kOffsetRoundKeys)},
  };
  for (const Action& a : actions) {
    AIActionParamTypeRef type = nullptr;
    if (ASErr err = am->NewActionParamType(&type); err != kNoErr) return err;
    ASErr err = kNoErr;
    // Stops at the first key the host refuses. The type is deleted below whether or not
    // registration succeeded.
    for (std::size_t i = 0; i < a.count && err == kNoErr; ++i) {
      err = am->SetTypeKey(type, KeyOf(a.keys[i].key), a.keys[i].description, a.keys[i].real ? kTypeReal : kTypeBool, 1);
    }
    if (err == kNoErr) {
      err = am->RegisterActionEvent(a.name, a.title, 1, 0, type, self_, &a.userData, sizeof a.userData);
    }
    am->DeleteActionParamType(type);
    if (err != kNoErr) return err;
  }
  actionsRegistered_ = true;
  return kNoErr;
}

// Unknown or null handles give null, which every caller turns into `kNoErr`.
EffectCtrlr* EffectHandler::ControllerFor(AILiveEffectHandle effect) const {
  if (!effect) return nullptr;
  if (effect == globals_.liveEffects[0]) return smartRound_.get();
  if (effect == globals_.liveEffects[1]) return offsetRound_.get();
  if (effect == globals_.liveEffects[2]) return blow_.get();
  return nullptr;
}

// Both smart round commands share one controller, which tells them apart by handle through
// `IsSelectedCornersFilter`. Blow has no filter, so it is never returned here.
EffectCtrlr* EffectHandler::ControllerFor(AIFilterHandle filter) const {
  if (!filter) return nullptr;
  if (filter == globals_.filters[kSmartRoundFilter] || filter == globals_.filters[kSmartRoundSelectedCornersFilter])
    return smartRound_.get();
  if (filter == globals_.filters[kOffsetRoundFilter] || filter == globals_.filters[kOffsetRoundHighSpeedFilter])
    return offsetRound_.get();
  return nullptr;
}

ASErr EffectHandler::FilterParameters(AIFilterMessage* message) {
  if (!message) return kNoErr;
  EffectCtrlr* c = ControllerFor(message->filter);
  if (!c) return kNoErr;
  // The high-speed command is checked before the generic dialog because it needs its own dialog
  // method.
  if (message->filter == globals_.filters[kOffsetRoundHighSpeedFilter])
    return offsetRound_->RunHighSpeedFilterDialog(message);
  return c->RunFilterDialog(message);
}

ASErr EffectHandler::FilterGo(AIFilterMessage* message) {
  if (!message) return kNoErr;
  EffectCtrlr* c = ControllerFor(message->filter);
  if (!c) return kNoErr;
  // `ControllerFor` returns only the smart round or the offset round controller here, so
  // everything past this block is offset round.
  if (c == smartRound_.get()) {
    if (ASErr err = smartRound_->GoFilter(); err != kNoErr) return err;
    // Recorded after Go succeeds and from the record as Go left it. The undo text follows the
    // record's `selectedCornersOnly`.
    if (Recording()) RecordSmartRound(smartRound_->params());
    SetUndoTexts(smartRound_->params().selectedCornersOnly ? "スマートに角丸め（選択角） フィルター"
                                                           : "スマートに角丸め フィルター");
    return kNoErr;
  }
  const bool highSpeed = message->filter == globals_.filters[kOffsetRoundHighSpeedFilter];
  if (ASErr err = highSpeed ? offsetRound_->GoHighSpeedFilter() : offsetRound_->GoFilter(); err != kNoErr) return err;
  if (Recording()) RecordOffsetRound(offsetRound_->params());
  SetUndoTexts(highSpeed ? "強い墨だまり・かすれ（高速モード） フィルター" : "強い墨だまり・かすれ フィルター");
  return kNoErr;
}

ASErr EffectHandler::EffectEditParameters(AILiveEffectMessage* message) {
  EffectCtrlr* c = message ? ControllerFor(message->effect) : nullptr;
  return c ? c->EditParameters(message) : kNoErr;
}

ASErr EffectHandler::EffectGo(AILiveEffectMessage* message) {
  EffectCtrlr* c = message ? ControllerFor(message->effect) : nullptr;
  if (!c) return kNoErr;
  if (ASErr err = c->GoLiveEffect(message); err != kNoErr) return err;
  // Indexed by `EffectKind`'s values 0–2, so the order must follow that enum.
  static const char* const kNames[] = {"スマートに角丸め 効果", "強い墨だまり・かすれ 効果", "ブロー 効果"};
  SetUndoTexts(kNames[static_cast<int>(c->kind())]);
  return kNoErr;
}

ASErr EffectHandler::EffectInterpolate(AILiveEffectMessage* message) {
  EffectCtrlr* c = message ? ControllerFor(message->effect) : nullptr;
  return c ? c->InterpolateParameters(message) : kNoErr;
}

ASErr EffectHandler::EffectScale(AILiveEffectMessage* message) {
  EffectCtrlr* c = message ? ControllerFor(message->effect) : nullptr;
  return c ? c->ScaleParameters(message) : kNoErr;
}

// ---- Actions

void EffectHandler::RecordSmartRound(const SmartRoundParams& p) {
  ValueBlock block;
  if (!block.ref) return;
  // Selected-corners mode always records "uCpF" as false, whatever the record holds.
  block.Flag("uCpF", p.selectedCornersOnly ? false : p.uniteCompPath_f != 0);
  block.Flag("selP", p.selectedCornersOnly != 0);
  block.Flag("nLeF", p.nLength_f != 0);
  block.Unit("nLen", kUnitPoints, p.nLength);
  block.Flag("uLeF", p.uLength_f != 0);
  block.Unit("uLen", kUnitPoints, p.uLength);
  block.Flag("cstR", p.constantRatio_f != 0);
  block.Flag("cCon", p.curvatureConstraint_f != 0);
  // The record keeps radians and the action keeps degrees, so π/4 is recorded as 45.
  block.Unit("eAgl", kUnitDegrees, p.effectiveAngle * 180.0 / std::numbers::pi);
  Suites().actionManager->RecordActionEvent(kSmartRoundActionName, 1, block.ref);
}

// High-speed mode leaves out "uCpF" and every random key. Rates are stored as fractions and
// recorded in percent, so 0.25 is recorded as 25.
void EffectHandler::RecordOffsetRound(const OffsetRoundParams& p) {
  ValueBlock block;
  if (!block.ref) return;
  const bool highSpeed = p.highSpeedMode_f != 0;
  if (!highSpeed) block.Flag("uCpF", p.uniteCompPath_f != 0);
  block.Flag("HSMF", highSpeed);
  block.Flag("nLeF", p.nLength_f != 0);
  block.Unit("nLen", kUnitPoints, p.nLength);
  block.Flag("uLeF", p.uLength_f != 0);
  block.Unit("uLen", kUnitPoints, p.uLength);
  block.Flag("sHrF", p.shrink_f != 0);
  block.Unit("sHrk", kUnitPoints, p.shrink);
  block.Flag("cstR", p.constantRatio_f != 0);
  if (!highSpeed) {
    block.Flag("nRdF", p.nLenRnd_f != 0);
    block.Unit("nUnE", kUnitPercent, p.nLenUneven * 100);
    block.Flag("uRdF", p.uLenRnd_f != 0);
    block.Unit("uUnE", kUnitPercent, p.uLenUneven * 100);
    block.Flag("sRdF", p.shrinkRnd_f != 0);
    block.Unit("sUnE", kUnitPercent, p.shrinkUneven * 100);
  }
  Suites().actionManager->RecordActionEvent(kOffsetRoundActionName, 1, block.ref);
}

ASErr EffectHandler::ActionPlay(AIDoActionMessage* message) {
  // Data shorter than the selector is ignored. `memcpy` reads the `int16` without assuming
  // alignment, and an unknown selector also returns `kNoErr`.
  if (!message || !message->actionData || message->actionDataSize < sizeof(std::int16_t)) return kNoErr;
  std::int16_t which = 0;
  std::memcpy(&which, message->actionData, sizeof which);
  if (!Suites().actionManager || !Suites().actionManager->GetBoolean) return kSuiteNotFoundErr;
  if (which == 0) return PlaySmartRound(message);
  if (which == 1) return PlayOffsetRound(message);
  return kNoErr;
}

// Works on a copy so that a missing required key ("selP", "nLen", "uLen", "eAgl") returns before
// the record changes. Optional flags first get defaults: uCpF 0, nLeF 1, uLeF 1, cstR 0, cCon 1.
ASErr EffectHandler::PlaySmartRound(AIDoActionMessage* message) {
  SmartRoundParams copy = smartRound_->params();
  const RecordedValues values{message->parameters};
  if (!copy.selectedCornersOnly) {
    copy.uniteCompPath_f = 0;
    values.Flag("uCpF", copy.uniteCompPath_f);
  }
  if (ASErr err = values.Flag("selP", copy.selectedCornersOnly); err != kNoErr) return err;
  copy.nLength_f = 1;
  values.Flag("nLeF", copy.nLength_f);
  if (ASErr err = values.Real("nLen", kUnitPoints, copy.nLength); err != kNoErr) return err;
  copy.uLength_f = 1;
  values.Flag("uLeF", copy.uLength_f);
  if (ASErr err = values.Real("uLen", kUnitPoints, copy.uLength); err != kNoErr) return err;
  copy.constantRatio_f = 0;
  values.Flag("cstR", copy.constantRatio_f);
  copy.curvatureConstraint_f = 1;
  values.Flag("cCon", copy.curvatureConstraint_f);
  double degrees = 0;
  if (ASErr err = values.Real("eAgl", kUnitDegrees, degrees); err != kNoErr) return err;
  // Degrees back to radians, so 90 becomes π/2.
  copy.effectiveAngle = degrees * std::numbers::pi / 180.0;

  if (message->showDialog) {
    // The record takes the played values first so that the dialog opens with them. The substitute
    // filter tells `RunFilterDialog` which command it serves.
    smartRound_->params() = copy;
    AIFilterMessage substitute{};
    substitute.d = message->d;
    substitute.filter = globals_.filters[copy.selectedCornersOnly ? kSmartRoundSelectedCornersFilter : kSmartRoundFilter];
    const ASErr err = smartRound_->RunFilterDialog(&substitute);
    // A cancelled dialog skips the apply step without reporting an error to the host.
    if (err == kCanceledErr) return kNoErr;
    if (err != kNoErr) return err;
    // Applies the record rather than the copy, since the dialog may have changed it.
    return smartRound_->ApplyWithRecord(smartRound_->params());
  }
  return smartRound_->ApplyWithRecord(copy);
}

ASErr EffectHandler::PlayOffsetRound(AIDoActionMessage* message) {
  OffsetRoundParams copy = offsetRound_->params();
  const RecordedValues values{message->parameters};
  // The braced list evaluates all eight reads in order before any check. Fields may be
  // half-written, but only in the copy, which is dropped on error.
  for (ASErr err : {values.Flag("HSMF", copy.highSpeedMode_f), values.Flag("nLeF", copy.nLength_f),
                    values.Real("nLen", kUnitPoints, copy.nLength), values.Flag("uLeF", copy.uLength_f),
                    values.Real("uLen", kUnitPoints, copy.uLength), values.Flag("sHrF", copy.shrink_f),
                    values.Real("sHrk", kUnitPoints, copy.shrink), values.Flag("cstR", copy.constantRatio_f)}) {
    if (err != kNoErr) return err;
  }
  if (!copy.highSpeedMode_f) {
    if (values.Flag("uCpF", copy.uniteCompPath_f) != kNoErr) {
      // Blocks recorded by earlier versions say "interference", the inverse.
      std::int32_t interference = 0;
      // Interference 1 becomes unite 0 and interference 0 becomes unite 1. When neither key is
      // present, the copy keeps the record's value.
      if (values.Flag("iNtF", interference) == kNoErr) copy.uniteCompPath_f = interference ? 0 : 1;
    }
    values.Flag("nRdF", copy.nLenRnd_f);
    values.Flag("uRdF", copy.uLenRnd_f);
    values.Flag("sRdF", copy.shrinkRnd_f);
    // Rates are optional; one given in a unit other than percent is an error,
    // not a value to pass over.
    const auto rate = [&values](const char (&key)[5], double& fraction) {
      const ASErr err = values.Real(key, kUnitPercent, fraction);
      if (err == kNoErr) fraction /= 100;
      return err;
    };
    for (ASErr err : {rate("nUnE", copy.nLenUneven), rate("uUnE", copy.uLenUneven), rate("sUnE", copy.shrinkUneven)}) {
      if (err == kBadParameterErr) return err;
    }
  }
  // Play works as the filter command, not the live effect.
  copy.isLiveEffect = 0;
  if (message->showDialog) {
    offsetRound_->params() = copy;
    AIFilterMessage substitute{};
    substitute.d = message->d;
    ASErr err = kNoErr;
    if (copy.highSpeedMode_f) {
      substitute.filter = globals_.filters[kOffsetRoundHighSpeedFilter];
      err = offsetRound_->RunHighSpeedFilterDialog(&substitute);
    } else {
      substitute.filter = globals_.filters[kOffsetRoundFilter];
      err = offsetRound_->RunFilterDialog(&substitute);
      // After the normal dialog the record is forced to the normal pass before it is applied.
      offsetRound_->params().highSpeedMode_f = 0;
    }
    if (err == kCanceledErr) return kNoErr;
    if (err != kNoErr) return err;
    return offsetRound_->ApplyWithRecord(offsetRound_->params());
  }
  return offsetRound_->ApplyWithRecord(copy);
}

}  // namespace qm

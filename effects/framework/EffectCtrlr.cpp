/*
 * Carries the host's effect messages to the dialogs and to the computations. A live effect's edit,
 * or a filter's dialog, snapshots the record, lets the dialog edit it while UpdatePreview shows
 * the result, and then either keeps the record or restores the snapshot and undoes the previews. A
 * Go step renders a live instance from a local copy of the record read from the instance's
 * parameters. The random effects share process-wide state: the reuse flag behind ReuseRandomSeed
 * and the current seed. ReadForEdit, UpdatePreview, the filter runs and EndEdit set the flag, and
 * Go picks its seed by it, either from a tag on the source art or from a new tick-based draw.
 */
#include "effects/framework/EffectCtrlr.h"

#include <algorithm>
#include <cstddef>

#include "QMEffectSuites.h"
#include "effects/framework/Computations.h"
#include "effects/framework/EffectHost.h"
#include "effects/framework/EffectParameters.h"
#include "effects/framework/HostDictionary.h"
#include "hostapi/HostSuites.h"
#include "pathio/PathAccess.h"
#include "records/RandomSeed.h"

namespace qm {

namespace {

// A function-local static, so it is null until SetEffectDialogRunner installs a runner; RunDialog
// answers OK while it is null.
EffectDialogRunner& DialogRunner() {
  static EffectDialogRunner runner = nullptr;
  return runner;
}

// 'SEGM' and 'noEf' mean "nothing done here", not a failure.
bool NothingDone(ASErr err) { return err == kTooManySegmentsErr || err == kNoEffectErr; }

// The seed a random instance's Go draws from: the one its source art keeps
// while the seed is reused, else a new one.
void ChooseGoSeed(AIArtHandle source, std::optional<std::int32_t> fromDictionary) {
  // Only while the reuse flag is 1 does an existing seed win: first the source art's tag, then the
  // dictionary's value. Otherwise a new seed is drawn.
  if (ReuseRandomSeed() == 1) {
    if (auto tagged = ReadSeedTag(source)) {
      UseSeed(*tagged);
      return;
    }
    if (fromDictionary) {
      UseSeed(*fromDictionary);
      return;
    }
  }
  DrawFreshSeed();
}

// A Go's result is built in a group at the front of the input's layer. The
// walks take the input and the art that follows it (the art behind it), so
// a group made beside or behind the input would be walked too and its
// freshly made result offset or copied a second time.
ASErr NewWorkGroup(AIArtHandle input, AIArtHandle& group) {
  return Suites().art->NewArt(kGroupArt, kPlaceAboveAll, input, &group);
}

// The complete result takes the input's place: moved on top inside the
// input's parent, kept drawable, and the input goes.
ASErr ReplaceInputByResult(AILiveEffectMessage* message, AIArtHandle group, AIArtHandle keeperSource) {
  const AIArtSuite& art = *Suites().art;
  AIArtHandle parent = nullptr;
  if (ASErr err = art.GetArtParent(message->art, &parent); err != kNoErr) return err;
  // An input without a parent leaves the group where NewWorkGroup made it.
  if (parent)
    if (ASErr err = art.ReorderArt(group, kPlaceInsideOnTop, parent); err != kNoErr) return err;
  if (ASErr err = KeepResultNonEmpty(group, keeperSource); err != kNoErr) return err;
  // The input is disposed only after the result is complete, and the message's art then points at
  // the group, which becomes the output.
  art.DisposeArt(message->art);
  message->art = group;
  return kNoErr;
}

}  // namespace

std::int32_t& ReuseRandomSeed() {
  // Starts at 1, so a Go before any edit reuses a tagged seed.
  static std::int32_t reuse = 1;
  return reuse;
}

void UseSeed(std::int32_t seed) {
  SetCurrentRandomSeed(seed);
  // The seed is recorded even when the host's random suite is absent; only the generator is left
  // unseeded then.
  if (Suites().random) Suites().random->SetRndSeed(CurrentRandomSeed());
}

std::int32_t DrawFreshSeed() {
  const std::int32_t old = CurrentRandomSeed();
  // The new seed steps up by one, masked to 31 bits, until it differs from the current seed. For
  // example, old 500 and tick 500 give 501.
  std::int32_t seed = TickCountSeed();
  // The tick count may not have moved since the last draw.
  while (seed == old) seed = (seed + 1) & 0x7FFFFFFF;
  UseSeed(seed);
  return seed;
}

void SetEffectDialogRunner(EffectDialogRunner runner) { DialogRunner() = runner; }

// ---- EffectCtrlr

EffectCtrlr::~EffectCtrlr() = default;

ASErr EffectCtrlr::LoadRecord() {
  // Any failure to load the last-setting slot falls back to creating the file from the current
  // record.
  if (store_.LoadRecord(PresetRecord(), PresetRecordSize(), kLastSettingIndex) == kNoErr) return kNoErr;
  return store_.CreateFile(PresetRecord(), PresetRecordSize());
}

ASErr EffectCtrlr::ApplyPreset(std::int16_t index) {
  if (ASErr err = LoadPreset(index); err != kNoErr) return err;
  if (dialogView_) dialogView_->RefreshControls();
  // The preset's preview runs only while the preview box is on, and with keepSeed 1.
  if (previewOn_) return UpdatePreview(1);
  return kNoErr;
}

void EffectCtrlr::RebuildPresetMenu(const std::vector<std::string>& names, int count) {
  if (!dialogView_) return;
  // The count bounds the names used. For example, five names with count 3 give three items, and a
  // negative count gives an empty list.
  const std::size_t n = std::min(names.size(), static_cast<std::size_t>(std::max(count, 0)));
  dialogView_->RebuildPresetMenu({names.begin(), names.begin() + static_cast<std::ptrdiff_t>(n)});
}

ASErr EffectCtrlr::EditParameters(AILiveEffectMessage* message) {
  if (!message) return kBadParameterErr;
  HostParameterSet dict(message->parameters);
  ReadForEdit(dict, *message);
  // The snapshot has to be taken before the dialog runs, so that a cancel can restore it.
  SaveParams();
  effectMessage_ = message;
  filterMessage_ = nullptr;
  // Live mode makes UpdatePreview write the instance's parameters instead of applying a filter.
  isLiveEffect_ = 1;
  ASErr result = kNoErr;
  // A failed dialog takes the cancel path too: previews undone, record restored, kCanceledErr.
  if (RunDialog() != kDialogOk) {
    UndoPreviews();
    RestoreParams();
    result = kCanceledErr;
  } else {
    result = WriteAfterEdit(dict);
    // The host is told of the new parameters only after they are written without error.
    if (result == kNoErr) result = ParametersChanged(message->parameters);
  }
  effectMessage_ = nullptr;
  // EndEdit runs after either outcome; the offset-round and blow controllers use it to set the
  // reuse flag back to 1.
  EndEdit();
  return result;
}

int EffectCtrlr::RunDialog() {
  // The stored location is read for each run and written back after it, on OK and on cancel alike.
  dialogLocation_ = ReadDialogLocation(LocationPrefix());
  previewOn_ = 1;
  const EffectDialogRunner runner = DialogRunner();
  // With no runner installed, the edit proceeds as if OK had been pressed.
  dialogResult_ = runner ? runner(*this) : kDialogOk;
  WriteDialogLocation(LocationPrefix(), dialogLocation_);
  return dialogResult_;
}

// ---- Smart round

void SmartRoundEffectCtrlr::ReadForEdit(const ParameterSet& dict, const AILiveEffectMessage&) {
  ReadSmartRound(dict, params_);
}

ASErr SmartRoundEffectCtrlr::WriteAfterEdit(ParameterSet& dict) { return WriteSmartRound(dict, params_, false); }

// Smart round has no random seed, so keepSeed is ignored.
ASErr SmartRoundEffectCtrlr::UpdatePreview(int) {
  if (isLiveEffect_) {
    // A live preview without a message does nothing.
    if (!effectMessage_) return kNoErr;
    ShowPreviewStyle();
    HostParameterSet dict(effectMessage_->parameters);
    if (ASErr err = WriteSmartRound(dict, params_, true, false); err != kNoErr) return err;
    if (ASErr err = ParametersChanged(effectMessage_->parameters); err != kNoErr) return err;
    RedrawDocument();
    return kNoErr;
  }
  // Any earlier preview is undone before the selection is rounded again; the document is redrawn
  // only on success.
  UndoPreviews();
  const ASErr err = smart_round::ApplyToSelection(params_, true);
  if (err == kNoErr) RedrawDocument();
  return err;
}

ASErr SmartRoundEffectCtrlr::RunFilterDialog(AIFilterMessage* message) {
  if (!message) return kBadParameterErr;
  // The filter that sent the message decides whether only the selected corners are rounded.
  params_.selectedCornersOnly = message->filter != nullptr && message->filter == selectedCornersFilter_ ? 1 : 0;
  // Without a selected path the dialog never opens and the record is not snapshotted.
  if (ASErr err = RequireSelectedPath(); err != kNoErr) return err;
  savedParams_ = params_;
  filterMessage_ = message;
  effectMessage_ = nullptr;
  isLiveEffect_ = 0;
  ASErr result = kNoErr;
  if (RunDialog() != kDialogOk) {
    params_ = savedParams_;
    result = kCanceledErr;
  }
  // Previews are undone on both outcomes; on OK the kept record is what GoFilter applies.
  UndoPreviews();
  filterMessage_ = nullptr;
  return result;
}

ASErr SmartRoundEffectCtrlr::GoFilter() { return ApplyWithRecord(params_); }

ASErr SmartRoundEffectCtrlr::ApplyWithRecord(SmartRoundParams& record) {
  return smart_round::ApplyToSelection(record, false);
}

ASErr SmartRoundEffectCtrlr::GoLiveEffect(AILiveEffectMessage* message) {
  if (!message) return kBadParameterErr;
  // The Go works on a copy, so rendering never changes the record a dialog edits.
  SmartRoundParams local = params_;
  HostParameterSet dict(message->parameters);
  // Parameters that cannot be read leave the art as it is and report success.
  if (!ReadSmartRound(dict, local)) return kNoErr;
  if (!local.uniteCompPath_f) {
    const ASErr err = smart_round::RoundArtTree(local, message->art);
    return NothingDone(err) ? kNoErr : err;
  }
  // United: the copies, each compound path made one, are rounded in a
  // group that becomes the output once complete; the input goes then.
  if (!Suites().art) return kBadParameterErr;
  const AIArtSuite& art = *Suites().art;
  AIArtHandle group = nullptr;
  // The work group goes in front of the input, so the copy and the rounding do not walk their own
  // output.
  if (ASErr err = NewWorkGroup(message->art, group); err != kNoErr) return err;
  ASErr err = smart_round::CopyArtForUnion(message->art, group);
  if (err == kNoErr) err = smart_round::RoundArtTree(local, group);
  if (NothingDone(err)) err = kNoErr;
  if (err == kNoErr) err = ReplaceInputByResult(message, group, message->sourceArt);
  if (err != kNoErr) {
    // On any failure the group is discarded and the input stays as the output.
    art.DisposeArt(group);
    return err;
  }
  return kNoErr;
}

ASErr SmartRoundEffectCtrlr::InterpolateParameters(AILiveEffectMessage* message) {
  if (!message) return kNoErr;
  HostParameterSet first(message->parameters), second(message->secondParameters), out(message->outputParameters);
  InterpolateSmartRound(first, second, message->t, out);
  return kNoErr;
}

ASErr SmartRoundEffectCtrlr::ScaleParameters(AILiveEffectMessage* message) {
  if (!message) return kNoErr;
  HostParameterSet dict(message->parameters);
  // The host is told that parameters were scaled only when scaling succeeded.
  if (ScaleSmartRound(dict, message->scaleFactor) == kNoErr) message->scaledParameters = 1;
  return kNoErr;
}

// ---- Offset round

void OffsetRoundEffectCtrlr::ReadForEdit(const ParameterSet& dict, const AILiveEffectMessage& message) {
  params_.isLiveEffect = 1;
  params_.highSpeedMode_f = 0;
  ReuseRandomSeed() = 1;
  ReadOffsetRound(dict, params_);
  // A new instance turns reuse off, so its first preview draws a new seed instead of finding an
  // old tag.
  if (message.isNewInstance) ReuseRandomSeed() = 0;
}

ASErr OffsetRoundEffectCtrlr::WriteAfterEdit(ParameterSet& dict) { return WriteOffsetRound(dict, params_, false); }

void OffsetRoundEffectCtrlr::EndEdit() { ReuseRandomSeed() = 1; }

ASErr OffsetRoundEffectCtrlr::UpdatePreview(int keepSeed) {
  // The value a preview is asked with becomes the global reuse flag: 0 from New sequence, 1 from
  // the offset-round dialog's flags.
  ReuseRandomSeed() = keepSeed;
  if (isLiveEffect_) {
    if (!effectMessage_) return kNoErr;
    ShowPreviewStyle();
    HostParameterSet dict(effectMessage_->parameters);
    if (ASErr err = WriteOffsetRound(dict, params_, true); err != kNoErr) return err;
    if (ASErr err = ParametersChanged(effectMessage_->parameters); err != kNoErr) return err;
    RedrawDocument();
    return kNoErr;
  }
  UndoPreviews();
  ASErr err = kNoErr;
  if (params_.highSpeedMode_f) {
    // Every preview starts from the art the dialog opened on; the pass uses
    // up the list it is given.
    std::vector<AIArtHandle> selection = highSpeedSelection_;
    err = offset_round::HighSpeedOffsetRound(params_, selection.empty() ? nullptr : &selection);
    // A pass that did nothing undoes whatever it left and counts as success.
    if (NothingDone(err)) {
      UndoPreviews();
      err = kNoErr;
    }
  } else {
    err = offset_round::ApplyToSelection(params_, true, ReuseRandomSeed() == 1);
  }
  if (err == kNoErr) RedrawDocument();
  return err;
}

ASErr OffsetRoundEffectCtrlr::RunFilterDialog(AIFilterMessage* message) {
  if (!message) return kBadParameterErr;
  params_.isLiveEffect = 0;
  params_.highSpeedMode_f = 0;
  if (ASErr err = RequireSelectedPath(); err != kNoErr) return err;
  savedParams_ = params_;
  filterMessage_ = message;
  effectMessage_ = nullptr;
  isLiveEffect_ = 0;
  // The filter dialog's first preview starts from a seed that differs from the last one.
  DrawFreshSeed();
  ASErr result = kNoErr;
  if (RunDialog() != kDialogOk) {
    params_ = savedParams_;
    result = kCanceledErr;
  }
  // Reuse goes back to 1 after the dialog, whatever the outcome.
  ReuseRandomSeed() = 1;
  UndoPreviews();
  filterMessage_ = nullptr;
  return result;
}

ASErr OffsetRoundEffectCtrlr::RunHighSpeedFilterDialog(AIFilterMessage* message) {
  if (!message) return kBadParameterErr;
  params_.isLiveEffect = 0;
  params_.highSpeedMode_f = 1;
  if (ASErr err = RequireSelectedPath(); err != kNoErr) return err;
  // The selection is captured once, at open, for every high-speed preview.
  highSpeedSelection_.clear();
  if (ASErr err = SelectedPaths(highSpeedSelection_, nullptr); err != kNoErr) {
    highSpeedSelection_.clear();
    return err;
  }
  savedParams_ = params_;
  filterMessage_ = message;
  effectMessage_ = nullptr;
  isLiveEffect_ = 0;
  ASErr result = kNoErr;
  if (RunDialog() != kDialogOk) {
    params_ = savedParams_;
    result = kCanceledErr;
  }
  UndoPreviews();
  highSpeedSelection_.clear();
  filterMessage_ = nullptr;
  return result;
}

ASErr OffsetRoundEffectCtrlr::GoFilter() {
  // The mode flags are set before applying because the record may still carry the flags of a
  // dialog run in the other mode.
  params_.isLiveEffect = 0;
  params_.highSpeedMode_f = 0;
  return ApplyWithRecord(params_);
}

ASErr OffsetRoundEffectCtrlr::GoHighSpeedFilter() {
  params_.isLiveEffect = 0;
  params_.highSpeedMode_f = 1;
  return ApplyWithRecord(params_);
}

ASErr OffsetRoundEffectCtrlr::ApplyWithRecord(OffsetRoundParams& record) {
  if (record.highSpeedMode_f) {
    // The apply step passes no captured selection, unlike the preview.
    const ASErr err = offset_round::HighSpeedOffsetRound(record);
    if (NothingDone(err)) {
      UndoPreviews();
      return kNoErr;
    }
    return err;
  }
  // The seed the dialog showed (the global stays set: a live instance run
  // again after this must still find its own seed).
  return offset_round::ApplyToSelection(record, false, ReuseRandomSeed() == 1);
}

ASErr OffsetRoundEffectCtrlr::GoLiveEffect(AILiveEffectMessage* message) {
  if (!message || !Suites().art) return kBadParameterErr;
  OffsetRoundParams local = params_;
  HostParameterSet dict(message->parameters);
  if (!ReadOffsetRound(dict, local)) return kNoErr;
  local.isLiveEffect = 1;
  local.highSpeedMode_f = 0;
  // Whether the instance is random is decided before the seed is chosen, and it decides at the end
  // whether a tag is written.
  const bool random = local.nLenRnd_f || local.uLenRnd_f || local.shrinkRnd_f;
  // No dictionary seed here: only the source art's tag can be reused.
  ChooseGoSeed(message->sourceArt, std::nullopt);

  // The input stays until the result is complete, so a failure leaves the
  // output as it was.
  const AIArtSuite& art = *Suites().art;
  AIArtHandle group = nullptr;
  if (ASErr err = NewWorkGroup(message->art, group); err != kNoErr) return err;
  ASErr err = local.uniteCompPath_f ? offset_round::OffsetRoundTreeUnited(local, message->art, group)
                                    : offset_round::OffsetRoundTree(local, message->art, group);
  if (err != kNoErr) {
    art.DisposeArt(group);
    // A pass that did nothing still discards the group and reports success, leaving the input as
    // the output.
    return NothingDone(err) ? kNoErr : err;
  }
  if (err = ReplaceInputByResult(message, group, message->art); err != kNoErr) {
    art.DisposeArt(group);
    return err;
  }
  // Tagging the source art lets a later Go with reuse on find the same seed and redraw the same
  // result.
  if (random) return WriteSeedTag(message->sourceArt, CurrentRandomSeed());
  return kNoErr;
}

ASErr OffsetRoundEffectCtrlr::InterpolateParameters(AILiveEffectMessage* message) {
  if (!message) return kNoErr;
  HostParameterSet first(message->parameters), second(message->secondParameters), out(message->outputParameters);
  InterpolateOffsetRound(first, second, message->t, out);
  return kNoErr;
}

ASErr OffsetRoundEffectCtrlr::ScaleParameters(AILiveEffectMessage* message) {
  if (!message) return kNoErr;
  HostParameterSet dict(message->parameters);
  if (ScaleOffsetRound(dict, message->scaleFactor) == kNoErr) message->scaledParameters = 1;
  return kNoErr;
}

// ---- Blow

void BlowEffectCtrlr::ReadForEdit(const ParameterSet& dict, const AILiveEffectMessage& message) {
  ReuseRandomSeed() = 1;
  ReadBlow(dict, params_);
  // As for offset round, a new instance's first preview draws a new seed.
  if (message.isNewInstance) ReuseRandomSeed() = 0;
}

ASErr BlowEffectCtrlr::WriteAfterEdit(ParameterSet& dict) { return WriteBlow(dict, params_, false); }

void BlowEffectCtrlr::EndEdit() { ReuseRandomSeed() = 1; }

ASErr BlowEffectCtrlr::UpdatePreview(int keepSeed) {
  // The flag is set before the live check, so even a non-live call changes it.
  ReuseRandomSeed() = keepSeed;
  if (!isLiveEffect_ || !effectMessage_) return kNoErr;
  ShowPreviewStyle();
  HostParameterSet dict(effectMessage_->parameters);
  if (ASErr err = WriteBlow(dict, params_, true); err != kNoErr) return err;
  if (ASErr err = ParametersChanged(effectMessage_->parameters); err != kNoErr) return err;
  // The preview's keepSeed holds only while the host is told of the parameters; afterwards reuse
  // is 1 again.
  ReuseRandomSeed() = 1;
  RedrawDocument();
  return kNoErr;
}

ASErr BlowEffectCtrlr::GoLiveEffect(AILiveEffectMessage* message) {
  if (!message) return kBadParameterErr;
  BlowParams local = params_;
  HostParameterSet dict(message->parameters);
  if (!ReadBlow(dict, local)) return kNoErr;
  std::optional<std::int32_t> stored;
  // A seed stored in the parameters is masked to 31 bits and used only when the source art has no
  // tag.
  if (auto v = dict.Integer("randSeed")) stored = *v & 0x7FFFFFFF;
  ChooseGoSeed(message->sourceArt, stored);
  blow::HostBlowServices services;
  const ASErr err = blow::BlowArtTree(local, message->art, services);
  if (err != kNoErr) return NothingDone(err) ? kNoErr : err;
  // Only an uneven blow depends on its seed, so only then is the seed tagged onto the source art.
  if (local.uneven > 0) return WriteSeedTag(message->sourceArt, CurrentRandomSeed());
  return kNoErr;
}

ASErr BlowEffectCtrlr::InterpolateParameters(AILiveEffectMessage* message) {
  if (!message) return kNoErr;
  HostParameterSet first(message->parameters), second(message->secondParameters), out(message->outputParameters);
  InterpolateBlow(first, second, message->t, out);
  return kNoErr;
}

ASErr BlowEffectCtrlr::ScaleParameters(AILiveEffectMessage* message) {
  if (!message) return kNoErr;
  HostParameterSet dict(message->parameters);
  // As with the other effects, scaledParameters is set only on success.
  if (ScaleBlow(dict, message->scaleFactor) == kNoErr) message->scaledParameters = 1;
  return kNoErr;
}

}  // namespace qm

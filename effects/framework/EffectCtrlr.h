// The effect controllers: one object per effect serves its live effect, its
// filter commands and its action. It owns the effect's record (also its
// preset record), translates between the record and an instance's
// dictionary, runs the dialog with its previews and hands the art to the
// effect's computation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QMCodes.h"
#include "QMMessages.h"
#include "effects/framework/ParameterSet.h"
#include "presets/PresetStore.h"
#include "records/EffectRecords.h"

namespace qm {

// Whether the next Go of a random effect keeps the seed its source art
// carries (1) or draws a new one (0); shared by offset round and blow.
std::int32_t& ReuseRandomSeed();
// A new seed, different from the current one, made current and given to the
// host's generator.
std::int32_t DrawFreshSeed();
// Makes `seed` current and gives it to the host's generator.
void UseSeed(std::int32_t seed);

// The tag a random effect leaves on its source art so that the instance
// draws the same numbers when it runs again, also after a reopen.
inline constexpr char kRandSeedTag[] = "randSeed";

enum class EffectKind { SmartRound = 0, OffsetRound = 1, Blow = 2 };

// Dialog outcomes of RunDialog.
inline constexpr int kDialogOk = 0;
inline constexpr int kDialogCancelled = 1;
inline constexpr int kDialogFailed = -1;

class QuillmorphCtrlr : public PresetTarget {
 public:
  ~QuillmorphCtrlr() override = default;
  void RebuildPresetMenu(const std::vector<std::string>&, int) override {}
  virtual ASErr ApplyPreset(std::int16_t) { return kNoErr; }
  // A hook for subclasses; nothing here.
  virtual void Hook() {}
};

class QuillmorphDialogCtrlr : public QuillmorphCtrlr {};

// The open dialog as its controller sees it: refreshed after a preset is
// applied, and given the preset names when the store rebuilds the list.
class EffectDialogView {
 public:
  virtual ~EffectDialogView() = default;
  virtual void RefreshControls() = 0;
  virtual void RebuildPresetMenu(const std::vector<std::string>& names) = 0;
};

class EffectCtrlr;
// Runs an effect's modal dialog on the controller (the effect dialogs
// install theirs); kDialogOk when none is installed, so the effect runs
// with the record as it stands.
using EffectDialogRunner = int (*)(EffectCtrlr& controller);
void SetEffectDialogRunner(EffectDialogRunner runner);

class EffectCtrlr : public QuillmorphDialogCtrlr {
 public:
  // Saves the record as "Last Setting".
  ~EffectCtrlr() override;
  EffectCtrlr(const EffectCtrlr&) = delete;
  EffectCtrlr& operator=(const EffectCtrlr&) = delete;

  EffectKind kind() const { return kind_; }

  // Loads the record from the last-used block of its file, or stores the
  // defaults and writes the file when that fails.
  ASErr LoadRecord();
  // Loads preset `index` (-2: the factory values, also without a settings
  // folder), refreshes the open dialog and previews when the box is on. The
  // working fields (mode, high speed) stay as they are.
  ASErr ApplyPreset(std::int16_t index) override;
  // Forwards the names to the open dialog's pop-up.
  void RebuildPresetMenu(const std::vector<std::string>& names, int count) override;

  // 0 OK, 1 cancelled, -1 failed.
  virtual int RunDialog();
  // Called by the dialog when a value changes while the preview is on;
  // keepSeed 1 keeps the stored random seed, 0 draws a new one.
  virtual ASErr UpdatePreview(int keepSeed) = 0;
  virtual ASErr RunFilterDialog(AIFilterMessage* message) = 0;
  // Reads the instance's dictionary (the effect's presence rules), runs
  // the dialog and writes every key back on OK; on cancel the previews are
  // undone, the record is restored and the answer is 'STOP'.
  ASErr EditParameters(AILiveEffectMessage* message);
  virtual ASErr GoFilter() = 0;
  virtual ASErr GoLiveEffect(AILiveEffectMessage* message) = 0;
  virtual ASErr InterpolateParameters(AILiveEffectMessage* message) = 0;
  virtual ASErr ScaleParameters(AILiveEffectMessage* message) = 0;

  bool isLiveEffect() const { return isLiveEffect_ != 0; }
  bool previewOn() const { return previewOn_ != 0; }
  void setPreviewOn(bool on) { previewOn_ = on ? 1 : 0; }
  int dialogResult() const { return dialogResult_; }
  AILiveEffectMessage* liveEffectMessage() const { return effectMessage_; }
  AIFilterMessage* filterMessage() const { return filterMessage_; }
  // (-1000, -1000) while no position is stored.
  AIPoint dialogLocation() const { return dialogLocation_; }
  void setDialogLocation(AIPoint p) { dialogLocation_ = p; }
  // The preference prefix the dialog position is kept under.
  virtual const char* LocationPrefix() const = 0;

  PresetStore& presetStore() { return store_; }
  EffectDialogView* dialogView() const { return dialogView_; }
  void SetDialogView(EffectDialogView* view) { dialogView_ = view; }

 protected:
  EffectCtrlr(EffectKind kind, PresetStore& store) : kind_(kind), store_(store) {}

  // The steps of EditParameters each effect fills in.
  // Reads the dictionary into the record before the dialog (and sets the
  // effect's seed reuse).
  virtual void ReadForEdit(const ParameterSet& dict, const AILiveEffectMessage& message) = 0;
  // Writes every key of the effect from the record, "preview_f" false.
  virtual ASErr WriteAfterEdit(ParameterSet& dict) = 0;
  // After the edit, whatever its outcome.
  virtual void EndEdit() {}
  virtual void SaveParams() = 0;
  virtual void RestoreParams() = 0;
  // Loads preset `index` into the record, keeping its working fields.
  virtual ASErr LoadPreset(std::int16_t index) = 0;

  EffectKind kind_;
  PresetStore& store_;
  int dialogResult_ = kDialogOk;
  std::int32_t isLiveEffect_ = 0;
  AILiveEffectMessage* effectMessage_ = nullptr;
  AIFilterMessage* filterMessage_ = nullptr;
  AIPoint dialogLocation_{-1000, -1000};
  std::int32_t previewOn_ = 1;
  EffectDialogView* dialogView_ = nullptr;
};

// The fields a record keeps while a preset is loaded into it: what the
// command being served set, not what the person chose.
inline void KeepWorkingFields(SmartRoundParams& to, const SmartRoundParams& from) {
  to.selectedCornersOnly = from.selectedCornersOnly;
}
inline void KeepWorkingFields(OffsetRoundParams& to, const OffsetRoundParams& from) {
  to.isLiveEffect = from.isLiveEffect;
  to.highSpeedMode_f = from.highSpeedMode_f;
}
inline void KeepWorkingFields(BlowParams&, const BlowParams&) {}

// The controller of one effect kind with its record.
template <class Params>
class EffectCtrlrOf : public EffectCtrlr {
 public:
  Params& params() { return params_; }
  const Params& savedParams() const { return savedParams_; }
  // The record the open dialog edits (always the controller's own).
  Params& editedParams() { return params_; }

  ~EffectCtrlrOf() override { store_.StoreLastSetting(params_.names, sizeof(Params)); }
  RecordNames& PresetRecord() override { return params_.names; }
  std::size_t PresetRecordSize() const override { return sizeof(Params); }

 protected:
  using EffectCtrlr::EffectCtrlr;
  void SaveParams() override { savedParams_ = params_; }
  void RestoreParams() override { params_ = savedParams_; }
  ASErr LoadPreset(std::int16_t index) override {
    // The factory values stand in when the file cannot be read, so that
    // reset works also without a settings folder.
    const bool factory = index == kDefaultSettingIndex;
    Params loaded = factory ? Params{} : params_;
    loaded.names = params_.names;
    if (ASErr err = store_.LoadRecord(loaded.names, sizeof(Params), index); err != kNoErr) {
      if (!factory) return err;
      loaded = Params{};
      loaded.names = params_.names;
    }
    KeepWorkingFields(loaded, params_);
    params_ = loaded;
    return kNoErr;
  }
  Params params_{};
  Params savedParams_{};
};

class SmartRoundEffectCtrlr final : public EffectCtrlrOf<SmartRoundParams> {
 public:
  explicit SmartRoundEffectCtrlr(PresetStore& store) : EffectCtrlrOf(EffectKind::SmartRound, store) {}
  ASErr UpdatePreview(int keepSeed) override;
  ASErr RunFilterDialog(AIFilterMessage* message) override;
  ASErr GoFilter() override;
  ASErr GoLiveEffect(AILiveEffectMessage* message) override;
  ASErr InterpolateParameters(AILiveEffectMessage* message) override;
  ASErr ScaleParameters(AILiveEffectMessage* message) override;
  const char* LocationPrefix() const override { return "__TrGL_SmartRound_V15"; }
  bool IsSelectedCornersFilter(AIFilterHandle filter) const { return filter != nullptr && filter == selectedCornersFilter_; }
  // The filter of the "selected corners" command, set at registration.
  void SetSelectedCornersFilter(AIFilterHandle filter) { selectedCornersFilter_ = filter; }
  // Plays the action: `selectedCorners` and the values come from the block.
  ASErr ApplyWithRecord(SmartRoundParams& record);

 protected:
  void ReadForEdit(const ParameterSet& dict, const AILiveEffectMessage& message) override;
  ASErr WriteAfterEdit(ParameterSet& dict) override;

 private:
  AIFilterHandle selectedCornersFilter_ = nullptr;
};

class OffsetRoundEffectCtrlr final : public EffectCtrlrOf<OffsetRoundParams> {
 public:
  explicit OffsetRoundEffectCtrlr(PresetStore& store) : EffectCtrlrOf(EffectKind::OffsetRound, store) {}
  ASErr UpdatePreview(int keepSeed) override;
  ASErr RunFilterDialog(AIFilterMessage* message) override;
  // The high-speed command's dialog: no new seed, the high-speed pass.
  ASErr RunHighSpeedFilterDialog(AIFilterMessage* message);
  ASErr GoFilter() override;
  // The high-speed command's Go.
  ASErr GoHighSpeedFilter();
  ASErr GoLiveEffect(AILiveEffectMessage* message) override;
  ASErr InterpolateParameters(AILiveEffectMessage* message) override;
  ASErr ScaleParameters(AILiveEffectMessage* message) override;
  const char* LocationPrefix() const override { return "__TrGL_OffsetRound_V3"; }
  ASErr ApplyWithRecord(OffsetRoundParams& record);
  // The art the high-speed dialog works on, collected when it opened; each
  // preview starts from it. Empty outside that dialog.
  const std::vector<AIArtHandle>& highSpeedSelection() const { return highSpeedSelection_; }

 protected:
  void ReadForEdit(const ParameterSet& dict, const AILiveEffectMessage& message) override;
  ASErr WriteAfterEdit(ParameterSet& dict) override;
  void EndEdit() override;

 private:
  std::vector<AIArtHandle> highSpeedSelection_;
};

class BlowEffectCtrlr final : public EffectCtrlrOf<BlowParams> {
 public:
  explicit BlowEffectCtrlr(PresetStore& store) : EffectCtrlrOf(EffectKind::Blow, store) {}
  ASErr UpdatePreview(int keepSeed) override;
  ASErr RunFilterDialog(AIFilterMessage*) override { return kNoErr; }
  ASErr GoFilter() override { return kNoErr; }
  ASErr GoLiveEffect(AILiveEffectMessage* message) override;
  ASErr InterpolateParameters(AILiveEffectMessage* message) override;
  ASErr ScaleParameters(AILiveEffectMessage* message) override;
  const char* LocationPrefix() const override { return "__TrGL_Blow_V2"; }

 protected:
  void ReadForEdit(const ParameterSet& dict, const AILiveEffectMessage& message) override;
  ASErr WriteAfterEdit(ParameterSet& dict) override;
  void EndEdit() override;
};

}  // namespace qm

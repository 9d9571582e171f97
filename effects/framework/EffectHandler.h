// What the plug-in object holds of the effects: the registration of the
// three live effects and four filter commands at start-up, the three
// controllers and two actions made by the lazy initialisation, and the
// routing of live-effect, filter and action messages to the controller
// whose handle they carry.
#pragma once

#include <cstdint>
#include <memory>

#include "QMCodes.h"
#include "QMMessages.h"
#include "effects/framework/EffectCtrlr.h"
#include "hostapi/Globals.h"
#include "presets/PresetStore.h"

namespace qm {

// Slots of QuillmorphGlobals::filters.
enum FilterSlot : int {
  kSmartRoundFilter = 0,
  kSmartRoundSelectedCornersFilter = 1,
  kOffsetRoundFilter = 2,
  kOffsetRoundHighSpeedFilter = 3,
};

inline constexpr char kSmartRoundActionName[] = "TGL_SmartRound_Action";
inline constexpr char kOffsetRoundActionName[] = "TGL_OffsetRound_Action";

// Adds the live effects (with their menu items) and the filter commands,
// keeping the handles in the globals; the first failure is returned.
ASErr RegisterFiltersAndEffects(QuillmorphGlobals& globals, SPPluginRef self);

class EffectHandler {
 public:
  EffectHandler(QuillmorphGlobals& globals, SPPluginRef self) : globals_(globals), self_(self) {}
  // Saves every record as "Last Setting".
  ~EffectHandler();

  // Makes the controllers that are not there yet, each with its record, and
  // registers the two actions when the host offers actions.
  ASErr Create(PresetStore& store);
  bool created() const { return smartRound_ != nullptr; }

  // The host's messages. Go and filter go set the undo texts on success;
  // the caller reports failures.
  ASErr FilterParameters(AIFilterMessage* message);
  ASErr FilterGo(AIFilterMessage* message);
  ASErr EffectEditParameters(AILiveEffectMessage* message);
  ASErr EffectGo(AILiveEffectMessage* message);
  ASErr EffectInterpolate(AILiveEffectMessage* message);
  ASErr EffectScale(AILiveEffectMessage* message);
  ASErr ActionPlay(AIDoActionMessage* message);

  // nullptr for a handle the plug-in did not register.
  EffectCtrlr* ControllerFor(AILiveEffectHandle effect) const;
  EffectCtrlr* ControllerFor(AIFilterHandle filter) const;
  SmartRoundEffectCtrlr* smartRound() const { return smartRound_.get(); }
  OffsetRoundEffectCtrlr* offsetRound() const { return offsetRound_.get(); }
  BlowEffectCtrlr* blow() const { return blow_.get(); }

 private:
  ASErr RegisterActions();
  // After a successful filter go, while the host records.
  void RecordSmartRound(const SmartRoundParams& p);
  void RecordOffsetRound(const OffsetRoundParams& p);
  ASErr PlaySmartRound(AIDoActionMessage* message);
  ASErr PlayOffsetRound(AIDoActionMessage* message);

  QuillmorphGlobals& globals_;
  SPPluginRef self_;
  std::unique_ptr<SmartRoundEffectCtrlr> smartRound_;
  std::unique_ptr<OffsetRoundEffectCtrlr> offsetRound_;
  std::unique_ptr<BlowEffectCtrlr> blow_;
  bool actionsRegistered_ = false;
};

}  // namespace qm

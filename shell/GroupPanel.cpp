// The group panel: the controller and view of the kind it shows, the group
// messages routed to the kind's object, and the panel following the
// selection.
#include <algorithm>
#include <cmath>
#include <memory>

#include "QMCodes.h"
#include "QMGroupSuites.h"
#include "groups/framework/GroupArt.h"
#include "groups/framework/GroupViewRules.h"
#include "groups/framework/PG.h"
#include "groups/framework/PGCtrlr.h"
#include "groups/rotatemirror/RotateMirrorGeometry.h"
#include "groups/wallpaper/WallpaperGeometry.h"
#include "groups/wallpaper/WallpaperViewRules.h"
#include "help/AboutBox.h"
#include "hostapi/Globals.h"
#include "hostapi/HostSuites.h"
#include "presets/PresetStore.h"
#include "resources/dialogs/GroupDialogs.h"
#include "shell/ErrorAlert.h"
#include "shell/GroupPanel.h"
#include "shell/Panels.h"
#include "shell/QuillmorphPlugin.h"

namespace qm {

// ---- The view

PGViewController::PGViewController(const ui::DialogTemplate& dialog, PGCtrlr& controller)
    : QuillmorphViewController(dialog), controller_(controller) {
  // Starts the shared scroll state as ended. OnViewMessage overwrites it with the code of each
  // scroll message.
  window().SetChecked(dialogs::kGroupLiveUpdateId, controller.liveUpdate());
  if (QuillmorphGlobals* globals = Globals()) globals->sliderScrollCode = kScrollEnded;
}

void PGViewController::EnableButtons(const GroupSelectionFlags& flags) {
  // The qualified name calls the free function that maps selection flags to button enables, not
  // this member.
  const GroupButtonEnables enables = qm::EnableButtons(flags);
  window().Enable(dialogs::kGroupExpandButtonId, enables.expand);
  window().Enable(dialogs::kGroupReleaseButtonId, enables.release);
  window().Enable(dialogs::kGroupApplyButtonId, enables.apply);
}

void PGViewController::Changed() {
  UpdateEnables();
  // The enables are updated first. With live update on, the record is then pushed into the
  // selected groups of the kind.
  if (controller_.liveUpdate()) controller_.UpdateSelectedGroups();
}

void PGViewController::ShowNumbers() {
  for (const NumberField& field : numbers_) {
    const double value = field.shown();
    window().SetNumber(field.editId, value, field.decimals);
    // The slider takes the rounded value, for example 37.6 sets position 38. A field with sliderId
    // 0 has no slider.
    if (field.sliderId) window().SetPosition(field.sliderId, static_cast<int>(std::lround(value)));
  }
}

void PGViewController::Refresh(int) {
  // Any non-zero flag shows as checked.
  for (const FlagField& field : flags_) window().SetChecked(field.checkId, *field.flag != 0);
  ShowNumbers();
  UpdateEnables();
}

// Tries the number fields first, then (for commands) the checkboxes, then the kind's own handler.
// It returns false only when none of them claims the message.
bool PGViewController::OnFieldMessage(const ui::Message& message) {
  for (const NumberField& field : numbers_) {
    double typed = 0;
    if (message.kind == ui::MessageKind::EditCommit && message.controlId == field.editId) {
      const auto number = window().Number(field.editId);
      if (!number) {
        ShowNumbers();  // not a number: the stored value stays and is shown again
        return true;
      }
      typed = *number;
    } else if (message.kind == ui::MessageKind::SpinDelta && field.spinId && message.controlId == field.spinId) {
      // A spin adds its delta to the shown value, for example shown 50 with delta 1 stores 51. The
      // field's store rule then applies its own limits.
      typed = field.shown() + message.value;
    } else if (message.kind == ui::MessageKind::Scroll && field.sliderId && message.controlId == field.sliderId) {
      // A slider gives its position directly as the typed value.
      typed = message.value;
    } else {
      continue;
    }
    field.store(typed);
    // Shown again after storing, so the value the setter actually kept appears rather than the
    // typed one.
    ShowNumbers();
    Changed();
    return true;
  }
  if (message.kind == ui::MessageKind::Command) {
    for (const FlagField& field : flags_) {
      if (field.checkId != message.controlId) continue;
      *field.flag = window().Checked(field.checkId) ? 1 : 0;
      Changed();
      return true;
    }
  }
  if (OnOwnMessage(message)) {
    // The kind's own handlers can change several fields at once, a reset for example, so every
    // control is refilled before Changed.
    Refresh(0);
    Changed();
    return true;
  }
  return false;
}

bool PGViewController::OnViewMessage(const ui::Message& message) {
  if (message.kind == ui::MessageKind::Scroll) {
    // Every scroll message's code is kept in the globals before the message is handled.
    if (QuillmorphGlobals* globals = Globals()) globals->sliderScrollCode = static_cast<std::int32_t>(message.scroll);
  }
  // Everything but commands (edits, spins, scrolls, selections) is field handling.
  if (message.kind != ui::MessageKind::Command) return OnFieldMessage(message);
  switch (message.controlId) {
    case dialogs::kGroupLiveUpdateId:
      // Live update only toggles the controller's setting. It does not follow the selection or
      // change the buttons.
      controller_.SetLiveUpdate(window().Checked(dialogs::kGroupLiveUpdateId));
      return true;
    case dialogs::kGroupApplyButtonId:
      controller_.ApplyToSelection();
      break;
    case dialogs::kGroupReleaseButtonId:
      controller_.ReleaseSelection();
      break;
    case dialogs::kGroupExpandButtonId:
      controller_.ExpandSelection(false);
      break;
    default:
      // Commands other than the four shared controls (checkboxes, radios, the kind's buttons) go
      // to field handling.
      return OnFieldMessage(message);
  }
  // Only after apply, release or expand: the controller takes up the selection as it is now, and
  // the buttons are re-enabled for it.
  controller_.FollowSelection();
  EnableButtons(controller_.flags());
  return true;
}

void PGViewController::OnHelp() {
  QuillmorphPlugin* plugin = CurrentPlugin();
  if (plugin == nullptr) return;
  if (QuillmorphGlobals* globals = Globals())
    globals->helpTopic = kGroupHelpTopics[static_cast<int>(controller_.kind())];
  plugin->OpenHelp(false);
}

// ---- Blurred path (664)

BlurredPathPGViewController::BlurredPathPGViewController(PGCtrlr& controller)
    : PGViewController(dialogs::BlurredPathDialog(), controller), record_(controller.handler().blurredPath().record) {
  using namespace dialogs;
  BlurredPathPGParams& r = record_;
  // Percent fields show the record's fraction times 100, so 0.25 shows as 25, and hand the typed
  // percent to the kind's setter. The step count is a whole number with no slider (0) and no
  // decimals.
  numbers_ = {
      {kBlurCurveEditId, kBlurCurveSpinId, kBlurCurveSliderId, 3, [&r] { return r.gradationCurve * 100; },
       [&r](double v) { SetGradationCurvePercent(r, v); }},
      {kBlurContrastEditId, kBlurContrastSpinId, kBlurContrastSliderId, 3, [&r] { return r.contrast * 100; },
       [&r](double v) { SetContrastPercent(r, v); }},
      {kBlurStepCountEditId, kBlurStepCountSpinId, 0, 0, [&r] { return static_cast<double>(r.stepCount); },
       [&r](double v) { SetStepCount(r, v); }},
      {kBlurFillOpacityEditId, kBlurFillOpacitySpinId, kBlurFillOpacitySliderId, 3,
       [&r] { return r.fillOpacity * 100; }, [&r](double v) { SetFillOpacityPercent(r, v); }},
  };
  // Each checkbox points straight at one 32-bit field of the record.
  flags_ = {{kBlurRemoveFillCheckId, &r.removeFillInterference},
            {kBlurUniteCheckId, &r.uniteOverlaps},
            {kBlurAutoStyleCheckId, &r.autoStrokeStyle},
            {kBlurFillOpacityCheckId, &r.fillOpacityOn}};
  // Called here and not in the base constructor, where numbers_ and flags_ are still empty and the
  // derived Refresh would not be chosen.
  Refresh(0);
}

void BlurredPathPGViewController::Refresh(int reason) {
  using namespace dialogs;
  window().SetChecked(kBlurCentreRadioId, record_.placement == 0);
  window().SetChecked(kBlurInsideRadioId, record_.placement == 1);
  // Placement 0, 1 and 2 check one radio each. Any other value leaves all three unchecked.
  window().SetChecked(kBlurOutsideRadioId, record_.placement == 2);
  // An out-of-range mode only changes what is shown: a stored 7 selects entry 3, and the record
  // keeps 7.
  window().SetSelection(kBlurStepModeComboId, std::clamp(record_.stepMode, 0, 3));
  PGViewController::Refresh(reason);
}

void BlurredPathPGViewController::UpdateEnables() {
  using namespace dialogs;
  // Which controls are usable is decided from the record alone.
  const BlurViewEnables enables = BlurViewEnablesFor(record_);
  window().Enable(kBlurRemoveFillCheckId, enables.removeFill);
  window().Enable(kBlurUniteCheckId, enables.unite);
  for (int id : {kBlurStepCountLabelId, kBlurStepCountEditId, kBlurStepCountSpinId})
    window().Enable(id, enables.stepCount);
  for (int id : {kBlurFillOpacityEditId, kBlurFillOpacitySpinId, kBlurFillOpacitySliderId})
    window().Enable(id, enables.fillOpacity);
}

bool BlurredPathPGViewController::OnOwnMessage(const ui::Message& message) {
  using namespace dialogs;
  if (message.kind == ui::MessageKind::SelectionChange && message.controlId == kBlurStepModeComboId) {
    const int mode = window().SelectedIndex(kBlurStepModeComboId);
    // Only entries 0 to 3 are stored. A -1 for no selection is ignored, yet the message still
    // counts as handled and so refreshes the view.
    if (mode >= 0 && mode <= 3) record_.stepMode = mode;
    return true;
  }
  if (message.kind != ui::MessageKind::Command) return false;
  switch (message.controlId) {
    case kBlurCentreRadioId:
      record_.placement = 0;
      return true;
    case kBlurInsideRadioId:
      record_.placement = 1;
      return true;
    case kBlurOutsideRadioId:
      record_.placement = 2;
      return true;
    case kBlurCurveMinusButtonId:
      // The three buttons set the curve to -100, 0 and 100 percent through the same setter the
      // edit uses.
      SetGradationCurvePercent(record_, -100);
      return true;
    case kBlurCurveZeroButtonId:
      SetGradationCurvePercent(record_, 0);
      return true;
    case kBlurCurvePlusButtonId:
      SetGradationCurvePercent(record_, 100);
      return true;
    default:
      return false;
  }
}

// ---- Rotate mirror (170)

RotateMirrorPGViewController::RotateMirrorPGViewController(PGCtrlr& controller)
    : PGViewController(dialogs::RotateMirrorDialog(), controller), record_(controller.handler().rotateMirror().record) {
  using namespace dialogs;
  RotateMirrorPGParams& r = record_;
  // The tilt is kept in radians and shown in degrees, for example 0.5 shows as about 28.648.
  // SetTiltDegrees takes the typed degrees.
  numbers_ = {
      {kMirrorAxisCountEditId, kMirrorAxisCountSpinId, 0, 0, [&r] { return static_cast<double>(r.axisCount); },
       [&r](double v) { SetAxisCount(r, v); }},
      {kMirrorCenterXEditId, kMirrorCenterXSpinId, kMirrorCenterXSliderId, 3, [&r] { return r.centerX * 100; },
       [&r](double v) { SetCenterPercent(r.centerX, v); }},
      {kMirrorCenterYEditId, kMirrorCenterYSpinId, kMirrorCenterYSliderId, 3, [&r] { return r.centerY * 100; },
       [&r](double v) { SetCenterPercent(r.centerY, v); }},
      {kMirrorTiltEditId, kMirrorTiltSpinId, kMirrorTiltSliderId, 3,
       [&r] { return r.tilt * 180 / 3.14159265358979323846; }, [&r](double v) { SetTiltDegrees(r, v); }},
  };
  flags_ = {{kMirrorCheckId, &r.mirror},
            {kMirrorFlipCheckId, &r.flip},
            {kMirrorShowCenterCheckId, &r.showCenter},
            {kMirrorShowEdgesCheckId, &r.showEdges}};
  Refresh(0);
}

void RotateMirrorPGViewController::Refresh(int reason) {
  // A clip mode outside 0 to 2 is shown as the nearest end. The record is unchanged.
  window().SetSelection(dialogs::kMirrorClipComboId, std::clamp<int>(record_.clipMode, 0, 2));
  PGViewController::Refresh(reason);
}

bool RotateMirrorPGViewController::OnOwnMessage(const ui::Message& message) {
  using namespace dialogs;
  if (message.kind == ui::MessageKind::SelectionChange && message.controlId == kMirrorClipComboId) {
    const int mode = window().SelectedIndex(kMirrorClipComboId);
    // Only entries 0 to 2 are stored.
    if (mode >= 0 && mode <= 2) record_.clipMode = static_cast<std::int16_t>(mode);
    return true;
  }
  if (message.kind == ui::MessageKind::Command && message.controlId == kMirrorResetButtonId) {
    // The keys held as the button is clicked, as the host reports them.
    std::int32_t keys = 0;
    // Without the user suite the keys stay 0, so only the modifiers carried by the message count.
    if (const AIUserSuite* user = Suites().user) user->GetModifierKeys(&keys);
    const bool shift = (keys & kModifierShift) != 0 || (message.modifiers & ui::kShift) != 0;
    // Either source is enough, so a key reported by the host or by the message alone still counts.
    const bool alt = (keys & kModifierAlt) != 0 || (message.modifiers & ui::kAlt) != 0;
    ApplyReset(record_, shift, alt);
    return true;
  }
  return false;
}

// ---- Wallpaper (172)

WallPaperPGViewController::WallPaperPGViewController(PGCtrlr& controller)
    : PGViewController(dialogs::WallpaperDialog(), controller), record_(controller.handler().wallpaper().record) {
  using namespace dialogs;
  WallpaperPGParams& r = record_;
  // The second argument of SetCellSizePercent picks the axis: false for X, true for Y.
  numbers_ = {
      {kWallpaperCellOffsetXEditId, kWallpaperCellOffsetXSpinId, kWallpaperCellOffsetXSliderId, 3,
       [&r] { return r.cellOffsetX * 100; }, [&r](double v) { SetCellOffsetPercent(r.cellOffsetX, v); }},
      {kWallpaperCellOffsetYEditId, kWallpaperCellOffsetYSpinId, kWallpaperCellOffsetYSliderId, 3,
       [&r] { return r.cellOffsetY * 100; }, [&r](double v) { SetCellOffsetPercent(r.cellOffsetY, v); }},
      {kWallpaperCellSizeXEditId, kWallpaperCellSizeXSpinId, kWallpaperCellSizeXSliderId, 3,
       [&r] { return r.cellSizeX * 100; }, [&r](double v) { SetCellSizePercent(r, false, v); }},
      {kWallpaperCellSizeYEditId, kWallpaperCellSizeYSpinId, kWallpaperCellSizeYSliderId, 3,
       [&r] { return r.cellSizeY * 100; }, [&r](double v) { SetCellSizePercent(r, true, v); }},
  };
  flags_ = {{kWallpaperOffsetCheckId, &r.offsetOn},
            {kWallpaperShowCellCheckId, &r.showCell},
            {kWallpaperReverseOrderCheckId, &r.reverseUnitOrder}};
  Refresh(0);
}

void WallPaperPGViewController::Refresh(int reason) {
  using namespace dialogs;
  // The combo shows the type clamped to the range, while the picture is chosen from the stored
  // type as it is.
  window().SetSelection(kWallpaperTypeComboId, std::clamp<int>(record_.patternType, 0, kWallpaperTypeCount - 1));
  window().SetBitmap(kWallpaperTypePictureId, WallpaperPictureId(record_.patternType));
  window().SetSelection(kWallpaperRangeComboId, std::clamp<int>(record_.range, 0, 4));
  window().SetSelection(kWallpaperOffsetComboId, std::clamp<int>(record_.offsetIndex, 0, 8));
  window().SetSelection(kWallpaperClipComboId, std::clamp<int>(record_.clipMode, 0, 2));
  // Each radio pair shows one flag: zero checks the first radio, any other value the second.
  window().SetChecked(kWallpaperOffsetHorizontalRadioId, record_.offsetVertical == 0);
  window().SetChecked(kWallpaperOffsetVerticalRadioId, record_.offsetVertical != 0);
  window().SetChecked(kWallpaperLeftInFrontRadioId, record_.rightInFront == 0);
  window().SetChecked(kWallpaperRightInFrontRadioId, record_.rightInFront != 0);
  window().SetChecked(kWallpaperTopInFrontRadioId, record_.bottomInFront == 0);
  window().SetChecked(kWallpaperBottomInFrontRadioId, record_.bottomInFront != 0);
  PGViewController::Refresh(reason);
}

void WallPaperPGViewController::UpdateEnables() {
  using namespace dialogs;
  // The offset controls depend on the record and on whether a group is selected now.
  const WallpaperViewEnables enables = WallpaperViewEnablesFor(record_, controller().flags().groupSelected);
  for (int id : {kWallpaperOffsetCheckId, kWallpaperOffsetComboId, kWallpaperOffsetHorizontalRadioId,
                 kWallpaperOffsetVerticalRadioId})
    window().Enable(id, enables.offset);
}

bool WallPaperPGViewController::OnOwnMessage(const ui::Message& message) {
  using namespace dialogs;
  if (message.kind == ui::MessageKind::SelectionChange) {
    // The index is read from whichever control sent the change.
    const int index = window().SelectedIndex(message.controlId);
    switch (message.controlId) {
      // The type combo goes through ChooseWallpaperType rather than a direct store.
      case kWallpaperTypeComboId: ChooseWallpaperType(record_, static_cast<std::int16_t>(index)); return true;
      case kWallpaperRangeComboId:
        if (index >= 0 && index <= 4) record_.range = static_cast<std::int16_t>(index);
        return true;
      case kWallpaperOffsetComboId:
        if (index >= 0 && index <= 8) record_.offsetIndex = static_cast<std::int16_t>(index);
        return true;
      case kWallpaperClipComboId:
        if (index >= 0 && index <= 2) record_.clipMode = static_cast<std::int16_t>(index);
        return true;
      default: return false;
    }
  }
  if (message.kind != ui::MessageKind::Command) return false;
  // The type buttons have consecutive ids, so the offset from the first is the type, for example
  // the first id plus 3 chooses type 3.
  if (message.controlId >= kWallpaperFirstTypeButtonId && message.controlId <= kWallpaperLastTypeButtonId) {
    ChooseWallpaperType(record_, static_cast<std::int16_t>(message.controlId - kWallpaperFirstTypeButtonId));
    return true;
  }
  switch (message.controlId) {
    case kWallpaperOffsetHorizontalRadioId: record_.offsetVertical = 0; return true;
    case kWallpaperOffsetVerticalRadioId: record_.offsetVertical = 1; return true;
    case kWallpaperLeftInFrontRadioId: record_.rightInFront = 0; return true;
    case kWallpaperRightInFrontRadioId: record_.rightInFront = 1; return true;
    case kWallpaperTopInFrontRadioId: record_.bottomInFront = 0; return true;
    case kWallpaperBottomInFrontRadioId: record_.bottomInFront = 1; return true;
    // The reset button hands the record to ResetCell.
    case kWallpaperResetButtonId: ResetCell(record_); return true;
    default: return false;
  }
}

// Each listed kind gets its own view. A kind without a case gets nullptr.
std::unique_ptr<PGViewController> CreateGroupView(PGCtrlr& controller) {
  switch (controller.kind()) {
    case GroupKind::BlurredPath:
      return std::make_unique<BlurredPathPGViewController>(controller);
    case GroupKind::RotateMirror:
      return std::make_unique<RotateMirrorPGViewController>(controller);
    case GroupKind::Wallpaper:
      return std::make_unique<WallPaperPGViewController>(controller);
  }
  return nullptr;
}

// ---- The plug-in's part

namespace {

// The host calls it directly, not through PluginMain: nothing may escape.
void GroupPanelFlyout(AIPanelRef, std::uint32_t itemId) {
  try {
    // Any exception is swallowed.
    if (QuillmorphPlugin* plugin = CurrentPlugin(); plugin != nullptr) plugin->OnGroupPanelMenu(itemId);
  } catch (...) {
  }
}

template <typename Record>
ASErr LoadIndex(PresetStore& store, Record& record, std::int32_t index) {
  Record loaded = record;
  if (ASErr code = store.LoadRecord(loaded, index)) return code;
  record = loaded;
  return kNoErr;
}

}  // namespace

ASErr QuillmorphPlugin::OnGroupPanelMenu(std::uint32_t itemId) {
  // About is handled first, so it works even before the group objects exist.
  if (itemId == kFlyoutAbout) return ShowAboutBox();
  if (!groupCtrlr_ || !groups_ || !presetStore_) return kNoErr;
  std::int32_t index = 0;
  // Factory settings loads the default index. Items from the first preset on map to zero-based
  // preset indexes, for example the first preset plus 2 loads index 2. Other items do nothing.
  if (itemId == kFlyoutFactorySettings)
    index = kDefaultSettingIndex;
  else if (itemId >= kFlyoutFirstPreset)
    index = static_cast<std::int32_t>(itemId - kFlyoutFirstPreset);
  else
    return kNoErr;  // separators; the preset dialog is not offered for groups yet
  ASErr code = kNoErr;
  switch (groupCtrlr_->kind()) {
    case GroupKind::BlurredPath:
      code = LoadIndex(*presetStore_, groups_->blurredPath().record, index);
      break;
    case GroupKind::RotateMirror:
      code = LoadIndex(*presetStore_, groups_->rotateMirror().record, index);
      break;
    case GroupKind::Wallpaper:
      code = LoadIndex(*presetStore_, groups_->wallpaper().record, index);
      break;
  }
  // A preset that cannot be loaded changes nothing.
  if (code != kNoErr) return kNoErr;
  // The view is refilled before live update pushes the loaded record into the selected groups.
  if (groupView_) groupView_->Refresh(kGroupRefreshPreset);
  return groupCtrlr_->liveUpdate() ? groupCtrlr_->UpdateSelectedGroups() : kNoErr;
}

ASErr QuillmorphPlugin::RegisterPluginGroups() { return RegisterGroups(pluginRef()); }

ASErr QuillmorphPlugin::OnGroupNotifyEdits(AIPluginGroupMessage* message) {
  if (!ready() || !groups_) return kNoErr;
  const ASErr code = groups_->NotifyEdits(message);
  // The person sees the alert, and the code is still returned to the host.
  if (code != kNoErr) ShowErrorAlert(code);
  return code;
}

ASErr QuillmorphPlugin::OnGroupUpdate(AIPluginGroupMessage* message) {
  if (!ready() || !groups_) return kNoErr;
  const ASErr code = groups_->Update(message);
  if (code != kNoErr) ShowErrorAlert(code);
  return code;
}

// The first selected top-level art that is a group of a known kind gives its kind. A failing
// query, or no such art, gives kNoType.
std::int16_t QuillmorphPlugin::SelectedGroupType() {
  std::vector<AIArtHandle> selected;
  if (PGCtrlr::SelectedTopArt(selected) != kNoErr) return kNoType;
  for (AIArtHandle art : selected) {
    GroupKind kind{};
    if (GroupKindOf(art, kind)) return static_cast<std::int16_t>(kind);
  }
  return kNoType;
}

template <typename Record>
static void LoadGroupRecord(PresetStore& store, Record& record) {
  // A record the store cannot give back starts from the kind's defaults,
  // which are then stored as the last-used values.
  if (store.LoadRecord(record, kLastSettingIndex) != kNoErr) {
    record = Record{};
    // The result of the store is not checked.
    store.StoreRecord(record, kLastSettingIndex);
  }
}

ASErr QuillmorphPlugin::CreateGroupController(std::int16_t groupType) {
  // There is no store to load records from.
  if (!presetStore_) return kCantHappenErr;
  // The handler is made by the lazy initialisation; a panel shown before it
  // (the settings could not be prepared) still gets its kind's objects.
  if (!groups_) groups_ = std::make_unique<PlugingroupHandler>();
  // Must come before the resets. StoreGroupRecord asks groupCtrlr_ for the kind, and after the
  // reset it would store nothing.
  StoreGroupRecord();
  // The view holds a reference to the controller, so the view goes first.
  groupView_.reset();
  groupCtrlr_.reset();
  const auto kind = static_cast<GroupKind>(groupType);
  switch (kind) {
    case GroupKind::BlurredPath:
      LoadGroupRecord(*presetStore_, groups_->blurredPath().record);
      break;
    case GroupKind::RotateMirror:
      LoadGroupRecord(*presetStore_, groups_->rotateMirror().record);
      break;
    case GroupKind::Wallpaper:
      LoadGroupRecord(*presetStore_, groups_->wallpaper().record);
      break;
  }
  // Rotate mirror has its own controller type; the other kinds share PGCtrlr.
  if (kind == GroupKind::RotateMirror)
    groupCtrlr_ = std::make_unique<RotateMirrorPGCtrlr>(*groups_);
  else
    groupCtrlr_ = std::make_unique<PGCtrlr>(kind, *groups_);
  globals_->currentGroupType = groupType;
  // The title and flyout handler are set only when the panel suite and the panel both exist.
  if (const AIPanelSuite* panel = Suites().panel; panel && groupPanel_.panel) {
    panel->SetTitle(groupPanel_.panel, GroupDisplayText(kind).c_str());
    panel->SetFlyoutMenuHandler(groupPanel_.panel, &GroupPanelFlyout);
  }
  groupView_ = CreateGroupView(*groupCtrlr_);
  if (groupView_) {
    // An Attach that reports a missing suite is not treated as failure, and the controller still
    // takes up the selection.
    if (ASErr code = groupView_->Attach(groupPanel_.panel); code != kNoErr && code != kSuiteNotFoundErr) return code;
    // The new view follows the selection, refills its controls, then sets its buttons.
    groupCtrlr_->FollowSelection();
    groupView_->Refresh(kGroupRefreshSelection);
    groupView_->EnableButtons(groupCtrlr_->flags());
  }
  return kNoErr;
}

// Stores the current kind's record as the last-used settings. Without a controller, handler or
// store nothing is stored.
void QuillmorphPlugin::StoreGroupRecord() {
  if (!groupCtrlr_ || !groups_ || !presetStore_) return;
  switch (groupCtrlr_->kind()) {
    case GroupKind::BlurredPath:
      presetStore_->StoreRecord(groups_->blurredPath().record, kLastSettingIndex);
      break;
    case GroupKind::RotateMirror:
      presetStore_->StoreRecord(groups_->rotateMirror().record, kLastSettingIndex);
      break;
    case GroupKind::Wallpaper:
      presetStore_->StoreRecord(groups_->wallpaper().record, kLastSettingIndex);
      break;
  }
}

void QuillmorphPlugin::ReleaseGroups() {
  // The records are stored first, then the objects are released view, controller, handler, each
  // before what it refers to.
  StoreGroupRecord();
  groupView_.reset();
  groupCtrlr_.reset();
  groups_.reset();
}

ASErr CreatePanelWithAbout(PanelRecord& record, bool withPresets, const char* identifier);

ASErr QuillmorphPlugin::ShowGroupPanel(std::int16_t groupType, bool toggle) {
  // A type outside the known kinds is ignored with success.
  if (groupType < 0 || groupType >= kGroupKindCount) return kNoErr;
  const bool shown = IsPanelShown(groupPanel_);
  // A toggle on the panel already showing this kind hides it.
  if (toggle && shown && globals_->currentGroupType == groupType) return ShowPanel(groupPanel_, false);
  if (ASErr code = CreatePanelWithAbout(groupPanel_, true, kGroupPanelId); code != kNoErr) return code;
  // The controller is rebuilt only when there is none or the kind changed, and the rebuild stores
  // the outgoing kind's record first.
  if (!groupCtrlr_ || globals_->currentGroupType != groupType) {
    if (ASErr code = CreateGroupController(groupType); code != kNoErr) return code;
  }
  globals_->currentGroupType = groupType;
  // The panel is shown only when it was hidden.
  return shown ? kNoErr : ShowPanel(groupPanel_, true);
}

void QuillmorphPlugin::RefreshGroupView(int reason) {
  if (groupView_) groupView_->Refresh(reason);
}

void QuillmorphPlugin::RefreshGroupPanelForCurrentType() { FollowGroupSelection(); }

void QuillmorphPlugin::FollowGroupSelection() {
  // Nothing happens while the panel is hidden or the controller or view is missing.
  if (!groupCtrlr_ || !groupView_ || !IsPanelShown(groupPanel_)) return;
  // The controls are refilled only when FollowSelection reports true. The buttons are updated
  // either way.
  if (groupCtrlr_->FollowSelection()) groupView_->Refresh(kGroupRefreshSelection);
  groupView_->EnableButtons(groupCtrlr_->flags());
}

}  // namespace qm

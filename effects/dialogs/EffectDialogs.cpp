/*
 * Builds the three effect dialogs on the shared dialog controller. Each constructor binds its
 * controls to fields of the controller's edited record, and the overrides supply the help topic
 * and title for the mode, extra control states, the enabling rules, the rules that tie one field
 * to another, and the dialog's own buttons. OnFieldChanged runs before enabling and preview, so a
 * dependent field rewritten there is shown and previewed together with the change.
 * EffectDialogOwner::Run initialises the dialog, runs it modally through the host and turns the
 * outcome into kDialogOk, kDialogCancelled or kDialogFailed; RunEffectDialog picks the owner by
 * the controller's kind.
 */
#include "effects/dialogs/EffectDialogs.h"

#include <algorithm>

#include "controls/TGLCircularSliderCtrl.h"
#include "geometry/Geometry.h"
#include "hostapi/ModalDialog.h"
#include "resources/dialogs/EffectDialogs.h"

namespace qm {

using namespace dialogs;
namespace {

// Lengths a dialog takes, in points.
constexpr double kMaxLengthPt = 16383;
constexpr double kPercent = 100;
constexpr char kTitlePrefix[] = "Quillmorph3: ";

// The concave length that keeps its ratio to the convex one: `convex`
// times the ratio held before the convex length changed (0 when it was 0).
double KeptRatio(double concave, double convexBefore, double convex) {
  // The ratio is taken against the convex length before the change. For example, concave 4, convex
  // 8 → 12 gives ratio 0.5 and concave 6. A convex length that was 0 gives ratio 0, so the concave
  // length drops to 0. The clamp caps a grown result, so concave 10000 with convex 1 → 2 stops at
  // 16383.
  const double ratio = convexBefore == 0 ? 0 : concave / convexBefore;
  return std::clamp(convex * ratio, 0.0, kMaxLengthPt);
}

}  // namespace

// ---- Smart round

SmartRoundDialogController::SmartRoundDialogController(SmartRoundEffectCtrlr& controller)
    : EffectDialogController(SmartRoundDialogTemplate(), controller, 0), params_(controller.editedParams()) {
  // These flags keep the default keepSeed of -1, so their previews pass this dialog's seed value
  // of 0. Smart round's UpdatePreview ignores that value.
  BindFlag(kSrUniteCheck, params_.uniteCompPath_f);
  // The radio and both length bindings share spinDelta, so the chosen button sets the spin step of
  // the convex and concave edits.
  BindRadio(kSrStep1, 3, params_.spinDelta);
  BindFlag(kSrConvexCheck, params_.nLength_f);
  BindLength(kSrConvexEdit, kSrConvexSpin, params_.nLength, 0, kMaxLengthPt, &params_.spinDelta);
  BindFlag(kSrConcaveCheck, params_.uLength_f);
  BindLength(kSrConcaveEdit, kSrConcaveSpin, params_.uLength, 0, kMaxLengthPt, &params_.spinDelta);
  BindFlag(kSrRatioCheck, params_.constantRatio_f);
  BindFlag(kSrCurvatureCheck, params_.curvatureConstraint_f);
  // The angle is stored in radians and shown in degrees, limited to 1–180 degrees.
  BindNumber(kSrAngleEdit, kSrAngleSpin, params_.effectiveAngle, kDegreesPerRadian, 1, 180);
}

std::string SmartRoundDialogController::HelpTopic() const {
  if (LiveEffectMode()) return "effect_smartround";
  // A filter run has two topics, chosen by whether only the selected corners are rounded.
  return params_.selectedCornersOnly ? "filter_smartround_sc" : "filter_smartround";
}

std::string SmartRoundDialogController::Title() const {
  if (LiveEffectMode())
    return std::string(kTitlePrefix) + "スマートに角丸め 効果";
  return std::string(kTitlePrefix) +
         (params_.selectedCornersOnly ? "スマートに角丸め（選択角） フィルター" : "スマートに角丸め フィルター");
}

void SmartRoundDialogController::ShowExtras() {
  // Selected corners cannot be united: the union makes new anchors.
  if (params_.selectedCornersOnly) window().SetChecked(kSrUniteCheck, false);
}

void SmartRoundDialogController::ApplyEnabling() {
  // ShowExtras only unchecks the box; the record's unite flag itself is left as it is.
  window().Enable(kSrUniteCheck, params_.selectedCornersOnly == 0);
  EnableField(kSrConvexEdit, params_.nLength_f != 0);
  EnableField(kSrConcaveEdit, params_.uLength_f != 0);
  // The ratio matters only while the concave length is on, the same condition OnFieldChanged
  // checks before it rescales.
  window().Enable(kSrRatioCheck, params_.uLength_f != 0);
}

void SmartRoundDialogController::OnFieldChanged(int controlId, double before) {
  // Only a convex edit, with both the ratio and the concave flags on, moves the concave length.
  if (controlId != kSrConvexEdit || !params_.constantRatio_f || !params_.uLength_f) return;
  params_.uLength = KeptRatio(params_.uLength, before, params_.nLength);
  // The concave value is written directly, so its edit has to be shown again by hand.
  ShowField(kSrConcaveEdit);
}

// ---- Offset round

OffsetRoundDialogController::OffsetRoundDialogController(OffsetRoundEffectCtrlr& controller)
    : EffectDialogController(OffsetRoundDialogTemplate(), controller, 1), params_(controller.editedParams()) {
  // Here the dialog's seed value is 1, so a flag's preview passes 1 to the controller's
  // UpdatePreview.
  BindFlag(kOrUniteCheck, params_.uniteCompPath_f);
  BindRadio(kOrStep1, 4, params_.spinDelta);
  BindFlag(kOrConvexCheck, params_.nLength_f);
  BindLength(kOrConvexEdit, kOrConvexSpin, params_.nLength, 0, kMaxLengthPt, &params_.spinDelta);
  BindFlag(kOrConvexRandomCheck, params_.nLenRnd_f);
  // Spin id 0: the randomness has a slider instead. The stored fraction 0–1 is shown as 0–100
  // percent.
  BindNumber(kOrConvexRandomEdit, 0, params_.nLenUneven, kPercent, 0, 100, kOrConvexRandomSlider);
  BindFlag(kOrConcaveCheck, params_.uLength_f);
  BindLength(kOrConcaveEdit, kOrConcaveSpin, params_.uLength, 0, kMaxLengthPt, &params_.spinDelta);
  BindFlag(kOrRatioCheck, params_.constantRatio_f);
  BindFlag(kOrConcaveRandomCheck, params_.uLenRnd_f);
  BindNumber(kOrConcaveRandomEdit, 0, params_.uLenUneven, kPercent, 0, 100, kOrConcaveRandomSlider);
  BindFlag(kOrShrinkCheck, params_.shrink_f);
  // Shrink accepts negative lengths, so its range is symmetric around zero.
  BindLength(kOrShrinkEdit, kOrShrinkSpin, params_.shrink, -kMaxLengthPt, kMaxLengthPt, &params_.spinDelta);
  BindFlag(kOrShrinkRandomCheck, params_.shrinkRnd_f);
  BindNumber(kOrShrinkRandomEdit, 0, params_.shrinkUneven, kPercent, 0, 100, kOrShrinkRandomSlider);
}

std::string OffsetRoundDialogController::HelpTopic() const {
  return LiveEffectMode() ? "effect_offsetround"
                                                                                      : "filter_offsetround";
}

std::string OffsetRoundDialogController::Title() const {
  if (LiveEffectMode())
    return std::string(kTitlePrefix) + "強い墨だまり・かすれ 効果";
  return std::string(kTitlePrefix) + (params_.highSpeedMode_f ? "強い墨だまり・かすれ（高速モード） フィルター"
                                                              : "強い墨だまり・かすれ フィルター");
}

void OffsetRoundDialogController::ShowExtras() {
  // Only high-speed mode changes the controls beyond the bindings.
  if (!params_.highSpeedMode_f) return;
  // The host's offset command neither unites nor randomises.
  for (int id : {kOrUniteCheck, kOrConvexRandomCheck, kOrConcaveRandomCheck, kOrShrinkRandomCheck})
    window().SetChecked(id, false);
  window().SetText(kEffectNote, kHighSpeedNote);
}

void OffsetRoundDialogController::ApplyEnabling() {
  // High-speed mode disables uniting and every random control.
  const bool full = params_.highSpeedMode_f == 0;
  ui::Window& w = window();
  w.Enable(kOrUniteCheck, full);
  struct Row {
    std::int32_t on;
    int edit;
    int randomCheck;
    std::int32_t randomOn;
    int randomEdit;
  };
  // Each row ties an edit to its flag and to its random check and edit. For example, with shrink
  // on in high-speed mode, the shrink edit is enabled while its random check and random edit are
  // not.
  const Row rows[] = {
      {params_.nLength_f, kOrConvexEdit, kOrConvexRandomCheck, params_.nLenRnd_f, kOrConvexRandomEdit},
      {params_.uLength_f, kOrConcaveEdit, kOrConcaveRandomCheck, params_.uLenRnd_f, kOrConcaveRandomEdit},
      {params_.shrink_f, kOrShrinkEdit, kOrShrinkRandomCheck, params_.shrinkRnd_f, kOrShrinkRandomEdit},
  };
  for (const Row& r : rows) {
    EnableField(r.edit, r.on != 0);
    w.Enable(r.randomCheck, r.on != 0 && full);
    EnableField(r.randomEdit, r.on != 0 && full && r.randomOn != 0);
  }
  w.Enable(kOrRatioCheck, params_.uLength_f != 0);
}

void OffsetRoundDialogController::OnFieldChanged(int controlId, double before) {
  // Same rule as smart round's convex edit.
  if (controlId != kOrConvexEdit || !params_.constantRatio_f || !params_.uLength_f) return;
  params_.uLength = KeptRatio(params_.uLength, before, params_.nLength);
  ShowField(kOrConcaveEdit);
}

bool OffsetRoundDialogController::OnCommand(int controlId) {
  // New sequence passes keepSeed 0, which the controller stores as its reuse flag for this
  // preview.
  if (controlId != kOrNewSequenceButton) return false;
  Preview(0);
  return true;
}

// ---- Blow

BlowDialogController::BlowDialogController(BlowEffectCtrlr& controller)
    : EffectDialogController(BlowDialogTemplate(), controller, 1), params_(controller.editedParams()) {
  // The direction is stored in radians and shown in degrees from -180 to 180, and a dial is bound
  // to it as its slider.
  BindNumber(kBlDirectionEdit, kBlDirectionSpin, params_.direction, kDegreesPerRadian, -180, 180, kBlDirectionDial);
  // Density has scale 1: the record holds the number that is shown.
  BindNumber(kBlDensityEdit, kBlDensitySpin, params_.density, 1, 0, 288, kBlDensitySlider);
  // Turning a part on or off changes which strands are drawn: new numbers.
  BindFlag(kBlHeadCheck, params_.head_f, 0);
  // Head and tail sizes have no spinDelta and may be negative.
  BindLength(kBlHeadSizeEdit, kBlHeadSizeSpin, params_.headSize, -kMaxLengthPt, kMaxLengthPt, nullptr,
             kBlHeadSizeSlider);
  BindNumber(kBlHeadRoundEdit, kBlHeadRoundSpin, params_.headRound, kPercent, 0, 100, kBlHeadRoundSlider);
  BindFlag(kBlTailCheck, params_.tail_f, 0);
  BindLength(kBlTailSizeEdit, kBlTailSizeSpin, params_.tailSize, -kMaxLengthPt, kMaxLengthPt, nullptr,
             kBlTailSizeSlider);
  BindNumber(kBlTailRoundEdit, kBlTailRoundSpin, params_.tailRound, kPercent, 0, 100, kBlTailRoundSlider);
  BindNumber(kBlUnevenEdit, kBlUnevenSpin, params_.uneven, kPercent, 0, 100, kBlUnevenSlider);
  // The dial is set up only when the custom control really is a circular slider.
  if (auto* dial = dynamic_cast<TGLCircularSliderCtrl*>(window().Custom(kBlDirectionDial)); dial != nullptr) {
    // Zero points up and the dial turns as the angle does.
    dial->SetZeroAngle(90);
    dial->SetCounterClockwise(1);
  }
  // The dial starts with a range of its own.
  window().SetRange(kBlDirectionDial, -180, 180);
}

std::string BlowDialogController::HelpTopic() const { return "effect_blowing"; }
std::string BlowDialogController::Title() const { return std::string(kTitlePrefix) + "ブロー 効果"; }

// Blow has no extra controls to show.
void BlowDialogController::ShowExtras() {}

// This runs before enabling and preview, so no preview ever sees both parts off. For example, with
// the tail already off, unchecking the head sets the tail back to 1 and checks its box.
void BlowDialogController::OnFieldChanged(int controlId, double) {
  // A strand needs a head or a tail: the other one comes back on.
  if (controlId == kBlHeadCheck && !params_.head_f && !params_.tail_f) {
    params_.tail_f = 1;
    window().SetChecked(kBlTailCheck, true);
  } else if (controlId == kBlTailCheck && !params_.tail_f && !params_.head_f) {
    params_.head_f = 1;
    window().SetChecked(kBlHeadCheck, true);
  }
}

bool BlowDialogController::OnCommand(int controlId) {
  // The direction is read in shown degrees before the command is known.
  const double degrees = FieldShownValue(kBlDirectionEdit);
  switch (controlId) {
    case kBlNegateButton:
      // SetFieldValue clamps to the range, and negating any value from -180 to 180 stays inside
      // it.
      SetFieldValue(kBlDirectionEdit, -degrees);
      // -1 takes the dialog's own seed value, which is 1 here.
      Preview(-1);
      return true;
    case kBlMirrorButton: {
      // Mirroring across the vertical. For example, 30 gives 150, -30 gives 210 and wraps to -150,
      // and 180 gives 0.
      double mirrored = 180 - degrees;
      if (mirrored > 180) mirrored -= 360;
      SetFieldValue(kBlDirectionEdit, mirrored);
      Preview(-1);
      return true;
    }
    case kBlNewSequenceButton:
      Preview(0);
      return true;
    default:
      return false;
  }
}

// ---- Running

template <class Dialog, class Ctrlr>
int EffectDialogOwner<Dialog, Ctrlr>::Run() {
  // Controls have to hold the record's values before the modal run shows them.
  dialog_.Initialise();
  // Unless the run sets the result to OK, it counts as cancelled.
  int result = ui::kIdCancel;
  const ASErr err = RunModalDialog(dialog_.bridge(), dialog_.window().Title(), &result, false);
  // A host error gives failure whatever the result says.
  if (err != kNoErr) return kDialogFailed;
  return result == ui::kIdOk ? kDialogOk : kDialogCancelled;
}

// Run is defined here, so each owner the program uses is instantiated explicitly.
template class EffectDialogOwner<SmartRoundDialogController, SmartRoundEffectCtrlr>;
template class EffectDialogOwner<OffsetRoundDialogController, OffsetRoundEffectCtrlr>;
template class EffectDialogOwner<BlowDialogController, BlowEffectCtrlr>;

int RunEffectDialog(EffectCtrlr& controller) {
  // Each cast depends on the kind matching the controller's class.
  switch (controller.kind()) {
    case EffectKind::SmartRound: {
      SmartRoundDialog owner(static_cast<SmartRoundEffectCtrlr&>(controller));
      return owner.Run();
    }
    case EffectKind::OffsetRound: {
      OffsetRoundDialog owner(static_cast<OffsetRoundEffectCtrlr&>(controller));
      return owner.Run();
    }
    case EffectKind::Blow: {
      BlowDialog owner(static_cast<BlowEffectCtrlr&>(controller));
      return owner.Run();
    }
  }
  // A kind outside the three cases fails instead of opening a dialog.
  return kDialogFailed;
}

}  // namespace qm

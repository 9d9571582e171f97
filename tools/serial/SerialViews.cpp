/*
 * Builds the option views of the three serial tools and gives them degree fields and check boxes
 * on top of the tool view base. MakeSerialToolView picks a view by tool type and hands it the
 * owner's record only after the record's name and file name match the record type. Each view's
 * constructor then binds its controls to fields of that record. SerialToolView keeps these
 * bindings in two lists: LoadControls shows each bound value, and OnViewMessage routes edit
 * commits, spin clicks, check box commands and dial scrolls to the binding whose control id
 * matches, passing anything unmatched to the base view.
 */
#include "tools/serial/SerialViews.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "controls/TGLCircularSliderCtrl.h"
#include "geometry/Geometry.h"
#include "resources/dialogs/SerialToolDialogs.h"
#include "tools/framework/ToolTypes.h"
#include "hostapi/ViewText.h"

namespace qm {

using namespace dialogs;
namespace {

// Digits after the point of an angle shown in a field.
constexpr int kDegreePrecision = 3;
// The start direction's dial: its range, where its minimum stands and the
// way it turns.
constexpr int kDialMinDeg = -180;
constexpr int kDialMaxDeg = 180;
constexpr int kDialZeroAngleDeg = 90;

// Gives the owner's record as `Record` only when the tool table's record name for the owner's type
// and the record's file name both equal the ones `Record` declares; a missing type entry, record
// or name, or any mismatch, gives nullptr.
template <class Record>
Record* RecordOf(ToolViewOwner& owner) {
  const ToolTypeInfo* info = FindToolType(owner.ToolType());
  RecordNames* names = owner.Record();
  if (info == nullptr || names == nullptr || info->recordName == nullptr) return nullptr;
  if (std::string_view(info->recordName) != Record::kRecordName) return nullptr;
  if (FileName(*names) != Record::kFileName) return nullptr;
  // Every record starts with its name area, so the two addresses are one.
  return reinterpret_cast<Record*>(names);
}

// No view is made when the record check fails, so a view never binds to the fields of a record of
// another type.
template <class View, class Record>
std::unique_ptr<ToolViewController> MakeView(ToolViewOwner& owner) {
  Record* record = RecordOf<Record>(owner);
  if (record == nullptr) return nullptr;
  return std::make_unique<View>(owner, *record);
}

}  // namespace

std::unique_ptr<ToolViewController> MakeSerialToolView(ToolViewOwner& owner) {
  switch (owner.ToolType()) {
    case 18: return MakeView<SerialLineViewController, SerialLineParams>(owner);
    case 19: return MakeView<SerialArcViewController, SerialArcParams>(owner);
    case 20: return MakeView<SerialCurveViewController, SerialCurveParams>(owner);
    default: return nullptr;
  }
}

// ---- SerialToolView

void SerialToolView::BindDegrees(int editId, int spinId, double& field, double minDeg, double maxDeg, int dialId) {
  // The binding keeps a pointer into the record, so the record must outlive the view; lookups take
  // the first binding added for a control id.
  degrees_.push_back({editId, spinId, &field, minDeg, maxDeg, dialId});
}

void SerialToolView::BindFlag(int id, std::int32_t& field) { flags_.push_back({id, &field}); }

void SerialToolView::LoadControls() {
  ToolViewController::LoadControls();
  // Any nonzero flag shows as checked, though the check box writes back only 0 or 1.
  for (const FlagBinding& flag : flags_) window().SetChecked(flag.id, *flag.field != 0);
  for (const DegreeBinding& binding : degrees_) ShowDegrees(binding);
}

bool SerialToolView::OnViewMessage(const ui::Message& message) {
  switch (message.kind) {
    case ui::MessageKind::EditCommit:
      // An edit with no degree binding falls through to the base view, which handles the length
      // fields.
      for (const DegreeBinding& binding : degrees_) {
        if (binding.editId != message.controlId) continue;
        CommitDegrees(binding);
        return true;
      }
      break;
    case ui::MessageKind::SpinDelta:
      for (const DegreeBinding& binding : degrees_) {
        if (binding.spinId != message.controlId) continue;
        // One click changes the shown number by one degree.
        std::optional<double> shown = LeadingNumber(window().Text(binding.editId));
        // When the edit text starts with no number, the step starts from the stored value
        // converted to degrees.
        if (!shown) shown = *binding.field * kDegreesPerRadian;
        // The new text is committed at once, so the sum is clamped: 359.5 plus one click in a
        // 0..360 field gives 360.5 and stores 360.
        window().SetText(binding.editId, PlainNumber(*shown + message.value, kDegreePrecision));
        CommitDegrees(binding);
        return true;
      }
      break;
    case ui::MessageKind::Command:
      for (const FlagBinding& flag : flags_) {
        if (flag.id != message.controlId) continue;
        *flag.field = window().Checked(flag.id) ? 1 : 0;
        return true;
      }
      break;
    case ui::MessageKind::Scroll:
      for (const DegreeBinding& binding : degrees_) {
        // A dial id of 0 marks a binding without a dial, so it never takes a scroll.
        if (binding.dialId == 0 || binding.dialId != message.controlId) continue;
        // The scroll value is taken as degrees and goes through the same clamping as typed text.
        SetDegrees(binding.editId, message.value);
        return true;
      }
      break;
    default:
      break;
  }
  return ToolViewController::OnViewMessage(message);
}

void SerialToolView::SetDegrees(int editId, double degrees) {
  const DegreeBinding* binding = FindDegrees(editId);
  // Non-finite input, or an edit without a degree binding, changes nothing.
  if (binding == nullptr || !std::isfinite(degrees)) return;
  *binding->field = std::clamp(degrees, binding->minDeg, binding->maxDeg) / kDegreesPerRadian;
  ShowDegrees(*binding);
}

double SerialToolView::Degrees(int editId) const {
  const DegreeBinding* binding = FindDegrees(editId);
  // An edit without a degree binding reads as 0 rather than failing.
  return binding != nullptr ? *binding->field * kDegreesPerRadian : 0.0;
}

const SerialToolView::DegreeBinding* SerialToolView::FindDegrees(int editId) const {
  for (const DegreeBinding& binding : degrees_)
    if (binding.editId == editId) return &binding;
  return nullptr;
}

void SerialToolView::ShowDegrees(const DegreeBinding& binding) {
  // Fields hold radians; degrees are derived only for display and the dial.
  const double degrees = *binding.field * kDegreesPerRadian;
  window().SetText(binding.editId, PlainNumber(degrees, kDegreePrecision));
  if (binding.dialId != 0) {
    // The dial's orientation is set again on each show; a control that is not a circular slider
    // still gets its range and position.
    if (auto* dial = dynamic_cast<TGLCircularSliderCtrl*>(window().Custom(binding.dialId)); dial != nullptr) {
      dial->SetZeroAngle(kDialZeroAngleDeg);
      dial->SetCounterClockwise(1);
    }
    // The dial's range is fixed at -180..180 whatever the binding's own range.
    window().SetRange(binding.dialId, kDialMinDeg, kDialMaxDeg);
    // Whole degrees, halves away from zero.
    window().SetPosition(binding.dialId, static_cast<int>(std::round(degrees)));
  }
}

// Typing 400 into a 0..360 field stores 360 degrees as radians, and the field then shows 360.
void SerialToolView::CommitDegrees(const DegreeBinding& binding) {
  // A text that is no number keeps the stored value; the field shows it
  // again either way. Values outside the range are clamped.
  if (std::optional<double> degrees = LeadingNumber(window().Text(binding.editId)); degrees && std::isfinite(*degrees))
    *binding.field = std::clamp(*degrees, binding.minDeg, binding.maxDeg) / kDegreesPerRadian;
  ShowDegrees(binding);
}

// ---- The three views

SerialLineViewController::SerialLineViewController(ToolViewOwner& owner, SerialLineParams& record)
    : SerialToolView(SerialLineDialog(), owner) {
  BindRadioGroup(kLineFreeLengthId, 3, record.lengthMode);
  BindLength(kLineSnapEditId, kLineSnapSpinId, record.snapLength, 0.0, kSerialLengthMaxPt);
  BindLength(kLineFixedEditId, kLineFixedSpinId, record.fixedLength, 0.0, kSerialLengthMaxPt);
  BindFlag(kLineSnapAngleCheckId, record.snapAngleOn);
  // The snap angle keeps 0..360 degrees and has no dial.
  BindDegrees(kLineSnapAngleEditId, kLineSnapAngleSpinId, record.snapAngle, 0, 360);
}

SerialArcViewController::SerialArcViewController(ToolViewOwner& owner, SerialArcParams& record)
    : SerialToolView(SerialArcDialog(), owner) {
  BindFlag(kArcStartCheckId, record.startDirectionOn);
  // The field's range equals the dial's, so the dial's position always stands for the stored
  // value.
  BindDegrees(kArcStartEditId, kArcStartSpinId, record.startDirection, kDialMinDeg, kDialMaxDeg, kArcStartDialId);
  BindRadioGroup(kArcRadiusFreeId, 3, record.radiusMode);
  BindLength(kArcRadiusSnapEditId, kArcRadiusSnapSpinId, record.radiusSnap, 0.0, kSerialLengthMaxPt);
  BindLength(kArcRadiusFixedEditId, kArcRadiusFixedSpinId, record.radiusFixed, 0.0, kSerialLengthMaxPt);
  BindRadioGroup(kArcAngleFreeId, 3, record.angleMode);
  BindDegrees(kArcAngleSnapEditId, kArcAngleSnapSpinId, record.angleSnap, 0, 360);
  BindDegrees(kArcAngleFixedEditId, kArcAngleFixedSpinId, record.angleFixed, 0, 360);
}

bool SerialArcViewController::OnViewMessage(const ui::Message& message) {
  if (message.kind == ui::MessageKind::Command) {
    // Read from the stored field, not the edit's text, so both icons start from the committed
    // direction.
    const double value = Degrees(kArcStartEditId);
    if (message.controlId == kArcMirrorIconId) {
      // Mirrored across the vertical: 180 minus the direction, kept within
      // -180..180.
      double mirrored = 180 - value;
      // For example, -30 mirrors to 210, which wraps to -150; 30 gives 150 and needs no wrap.
      if (mirrored > 180) mirrored -= 360;
      SetDegrees(kArcStartEditId, mirrored);
      return true;
    }
    if (message.controlId == kArcNegateIconId) {
      // Negating stays in range: -180 becomes 180, which the field also allows.
      SetDegrees(kArcStartEditId, -value);
      return true;
    }
  }
  // Other commands, such as the start check box, go to the shared flag handling.
  return SerialToolView::OnViewMessage(message);
}

SerialCurveViewController::SerialCurveViewController(ToolViewOwner& owner, SerialCurveParams& record)
    : SerialToolView(SerialCurveDialog(), owner) {
  BindFlag(kCurveShowLinesId, record.showLinesWhileDragging);
}

}  // namespace qm

/*
 * Builds the option views of the four segment tools by binding dialog controls straight to fields
 * of the tool's record: check boxes to 32-bit flags, combos to 16-bit indices, and edit/spin pairs
 * to doubles shown through a scale. LoadControls copies record values into the controls.
 * OnViewMessage writes each control change back into the record as its message arrives, so the
 * record always holds the edited state. The direction-line view adds a dial that it keeps in step
 * with its direction field. CreateSegmentToolView hands a view the record only after checking that
 * the record matches the tool type.
 */
#include "tools/segment/SegmentViews.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "controls/TGLCircularSliderCtrl.h"
#include "geometry/Geometry.h"
#include "resources/dialogs/SegmentToolDialogs.h"
#include "tools/framework/ToolTypes.h"
#include "tools/framework/views/ToolViews.h"
#include "hostapi/ViewText.h"

namespace qm {

using namespace dialogs;
namespace {

// Shown numbers keep three decimals.
constexpr int kShownDecimals = 3;

// The dial reads as the direction edit does: 0 pointing right, 90 up.
constexpr int kDialZeroAngleDeg = 90;

// The owner's record is returned as Record only when three names agree: the tool table's record
// name for the type, Record::kRecordName, and the file name in the record's names. A missing piece
// or any mismatch gives nullptr, so a view never binds fields of a record with another layout.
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

// A nullptr from RecordOf passes on as no view.
template <class View, class Record>
std::unique_ptr<ToolViewController> MakeView(ToolViewOwner& owner) {
  Record* record = RecordOf<Record>(owner);
  if (record == nullptr) return nullptr;
  return std::make_unique<View>(owner, *record);
}

}  // namespace

// Bindings keep pointers into the record, so they are valid only while the record lives.
void SegmentToolView::BindFlag(int checkId, std::int32_t& field) { flags_.push_back({checkId, &field}); }

void SegmentToolView::BindCombo(int comboId, std::int16_t& field, int count) {
  combos_.push_back({comboId, &field, count});
}

void SegmentToolView::BindNumber(int editId, int spinId, double& field, double scale, double minShown,
                                 double maxShown) {
  numbers_.push_back({editId, spinId, &field, scale, minShown, maxShown});
}

void SegmentToolView::LoadControls() {
  ToolViewController::LoadControls();
  for (const FlagBinding& flag : flags_) window().SetChecked(flag.checkId, *flag.field != 0);
  for (const ComboBinding& combo : combos_) {
    const int index = *combo.field;
    // A value no entry stands for (a damaged record) selects none.
    window().SetSelection(combo.comboId, index >= 0 && index < combo.count ? index : -1);
  }
  for (const NumberBinding& number : numbers_) ShowNumber(number);
}

// The base class sees each message first. Only messages it does not consume reach the bindings,
// and each message is matched by control id to the first binding with that id.
bool SegmentToolView::OnViewMessage(const ui::Message& message) {
  if (ToolViewController::OnViewMessage(message)) return true;
  switch (message.kind) {
    case ui::MessageKind::Command:
      for (const FlagBinding& flag : flags_) {
        if (flag.checkId != message.controlId) continue;
        *flag.field = window().Checked(flag.checkId) ? 1 : 0;
        return true;
      }
      return false;
    case ui::MessageKind::SelectionChange:
      for (const ComboBinding& combo : combos_) {
        if (combo.comboId != message.controlId) continue;
        const int index = window().SelectedIndex(combo.comboId);
        // An index outside the combo's entries, such as -1 when nothing is selected, leaves the
        // field unchanged but still consumes the message.
        if (index >= 0 && index < combo.count) *combo.field = static_cast<std::int16_t>(index);
        return true;
      }
      return false;
    case ui::MessageKind::EditCommit:
      for (const NumberBinding& number : numbers_) {
        if (number.editId != message.controlId) continue;
        CommitNumber(number);
        return true;
      }
      return false;
    case ui::MessageKind::SpinDelta:
      for (const NumberBinding& number : numbers_) {
        if (number.spinId != message.controlId) continue;
        // The step starts from the edit's text, so a typed but uncommitted entry is stepped; text
        // without a number starts from the field. Example: ratio 1.5 at scale 100 shows 150.000, a
        // +1 step writes 151, and the commit stores 1.51.
        std::optional<double> shown = LeadingNumber(window().Text(number.editId));
        if (!shown) shown = *number.field * number.scale;
        window().SetNumber(number.editId, *shown + message.value, kShownDecimals);
        CommitNumber(number);
        return true;
      }
      return false;
    default:
      return false;
  }
}

void SegmentToolView::ShowNumberOf(int editId) {
  for (const NumberBinding& number : numbers_) {
    if (number.editId == editId) ShowNumber(number);
  }
}

void SegmentToolView::ShowNumber(const NumberBinding& number) {
  window().SetNumber(number.editId, *number.field * number.scale, kShownDecimals);
}

void SegmentToolView::CommitNumber(const NumberBinding& number) {
  // Text without a number leaves the record alone; out of range is clamped.
  if (std::optional<double> shown = LeadingNumber(window().Text(number.editId)); shown && std::isfinite(*shown))
    *number.field = std::clamp(*shown, number.minShown, number.maxShown) / number.scale;
  // Showing the field again makes the edit display the clamped value, or the previous value when
  // the text held no number.
  ShowNumber(number);
  // The hook runs once the field already holds the new value.
  NumberCommitted(number.editId);
}

EditSegViewController::EditSegViewController(ToolViewOwner& owner, EditSegParams& record)
    : SegmentToolView(EditSegDialog(), owner) {
  BindCombo(kEditSegLineDisplayId, record.lineDisplay, 3);
  BindFlag(kEditSegShowLinesId, record.showLinesWhileDragging);
}

SymmSegViewController::SymmSegViewController(ToolViewOwner& owner, SymmSegParams& record)
    : SegmentToolView(SymmSegDialog(), owner) {
  BindFlag(kSymmFixRatioId, record.fixRatio);
  BindNumber(kSymmRatioEditId, kSymmRatioSpinId, record.ratio, 100.0, 0.0, kSymmRatioMaxPercent);
  BindFlag(kSymmFixAngleId, record.fixAngle);
  BindNumber(kSymmAngleEditId, kSymmAngleSpinId, record.angle, kDegreesPerRadian, 0.0, kSymmAngleMaxDegrees);
  BindCombo(kSymmLineDisplayId, record.lineDisplay, 3);
  BindFlag(kSymmShowLinesId, record.showLinesWhileDragging);
}

FixDirLineViewController::FixDirLineViewController(ToolViewOwner& owner, FixDirLineParams& record)
    : SegmentToolView(FixDirLineDialog(), owner), record_(record) {
  BindFlag(kFixDirFixLengthId, record.fixLength);
  BindLength(kFixDirLengthEditId, kFixDirLengthSpinId, record.length, 0.0, kDirLineLengthMaxPt);
  BindFlag(kFixDirFixDirectionId, record.fixDirection);
  BindNumber(kFixDirDirectionEditId, kFixDirDirectionSpinId, record.direction, kDegreesPerRadian,
             -kDirLineDirectionMaxDegrees, kDirLineDirectionMaxDegrees);
  // The dial works in whole degrees.
  window().SetRange(kFixDirDialId, -180, 180);
  // If the custom control is not a circular slider, its zero angle and turning direction are left
  // as they are.
  if (auto* dial = dynamic_cast<TGLCircularSliderCtrl*>(window().Custom(kFixDirDialId))) {
    dial->SetZeroAngle(kDialZeroAngleDeg);
    dial->SetCounterClockwise(1);
  }
}

void FixDirLineViewController::LoadControls() {
  SegmentToolView::LoadControls();
  ShowDial();
}

void FixDirLineViewController::NumberCommitted(int editId) {
  if (editId == kFixDirDirectionEditId) ShowDial();
}

void FixDirLineViewController::ShowDial() {
  const double degrees = record_.direction * kDegreesPerRadian;
  // A non-finite direction shows 0. Other values are clamped before rounding, so 200.4 degrees
  // shows 180.
  const long rounded = std::isfinite(degrees) ? std::lround(std::clamp(degrees, -180.0, 180.0)) : 0;
  window().SetPosition(kFixDirDialId, static_cast<int>(rounded));
}

// The edit and the dial are both refreshed here. NumberCommitted is not called along this path.
void FixDirLineViewController::SetDirectionDegrees(double degrees) {
  record_.direction = std::clamp(degrees, -kDirLineDirectionMaxDegrees, kDirLineDirectionMaxDegrees) /
                      kDegreesPerRadian;
  ShowNumberOf(kFixDirDirectionEditId);
  ShowDial();
}

bool FixDirLineViewController::OnViewMessage(const ui::Message& message) {
  if (message.kind == ui::MessageKind::Scroll && message.controlId == kFixDirDialId) {
    // The dial position is an integer, so a direction set from the dial has no fraction.
    SetDirectionDegrees(window().Position(kFixDirDialId));
    return true;
  }
  if (message.kind == ui::MessageKind::Command) {
    const double degrees = record_.direction * kDegreesPerRadian;
    if (message.controlId == kFixDirMirrorVerticalId) {
      // Mirror about the vertical axis.
      double mirrored = 180.0 - degrees;
      // Example: 30 gives 150, and -30 gives 210, which wraps to -150.
      if (mirrored > 180.0) mirrored -= 360.0;
      SetDirectionDegrees(mirrored);
      return true;
    }
    if (message.controlId == kFixDirMirrorHorizontalId) {
      // Example: 30 gives -30.
      SetDirectionDegrees(-degrees);
      return true;
    }
  }
  // Every other message, including commits of the direction edit, goes to the base bindings.
  return SegmentToolView::OnViewMessage(message);
}

CircularSegsViewController::CircularSegsViewController(ToolViewOwner& owner, CircularSegsParams& record)
    : SegmentToolView(CircularSegsDialog(), owner) {
  BindCombo(kCircularLineDisplayId, record.lineDisplay, 3);
}

// Types 0 to 3 are segment edit, symmetric edit, direction-line numeric edit and arc
// approximation.
std::unique_ptr<ToolViewController> CreateSegmentToolView(ToolViewOwner& owner) {
  switch (owner.ToolType()) {
    case 0: return MakeView<EditSegViewController, EditSegParams>(owner);
    case 1: return MakeView<SymmSegViewController, SymmSegParams>(owner);
    case 2: return MakeView<FixDirLineViewController, FixDirLineParams>(owner);
    case 3: return MakeView<CircularSegsViewController, CircularSegsParams>(owner);
    default: return nullptr;
  }
}

}  // namespace qm

/*
 * Builds the option views of the shape and absolute segment tools and picks one by tool type.
 * RecordOf checks the owner's record against the tool table before casting. Each view binds its
 * controls straight to fields of that record, so edits land there. The rotate view keeps the angle
 * in radians, shows it in degrees, and re-syncs the edit box and the dial whenever either one
 * changes it.
 */
#include "tools/segment/ShapeSegmentViews.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "controls/TGLCircularSliderCtrl.h"
#include "geometry/Geometry.h"
#include "resources/dialogs/SegmentToolDialogs.h"
#include "resources/dialogs/ShapeSegmentDialogs.h"
#include "tools/framework/ToolTypes.h"
#include "tools/segment/AbsoluteGeometry.h"

namespace qm {

using namespace dialogs;
namespace {

// The dial reads as the direction edit does: 0 pointing right, 90 up.
constexpr int kDialZeroAngleDeg = 90;

// Nullptr unless the tool type is in the table with a record name, the owner has a record, and
// both the record name and the file name match Record's.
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

// Shared by the segment and path variants, which differ only in the record type; the view holds a
// reference to the record's angle.
template <class Record>
std::unique_ptr<ToolViewController> MakeRotateView(ToolViewOwner& owner) {
  Record* record = RecordOf<Record>(owner);
  if (record == nullptr) return nullptr;
  return std::make_unique<AbsRotateSegViewController>(owner, record->angle);
}

template <class Record>
std::unique_ptr<ToolViewController> MakeResizeView(ToolViewOwner& owner) {
  Record* record = RecordOf<Record>(owner);
  if (record == nullptr) return nullptr;
  return std::make_unique<AbsResizeSegViewController>(owner, record->distance);
}

// The second hint of dialog 133 by tool type.
struct IzeHint {
  int type;
  int bitmap;
  const char* text;
  bool altHint;
};
// One entry per ize tool type; a type with no entry keeps the dialog's hints as built.
constexpr IzeHint kIzeHints[] = {
    {4, kHorizontalLineHintBitmap, "Shift キーで垂直ライン化", true},
    {5, kSmoothOvalHintBitmap, "Shift キーで反転", true},
    {6, kEdgeOvalHintBitmap, "Shift キーで反転", false},
};

}  // namespace

EllipseSegViewController::EllipseSegViewController(ToolViewOwner& owner, EllipseSegParams& record)
    : SegmentToolView(EllipseSegDialog(), owner) {
  // Three radio buttons starting at the free-drag one, bound to heightMode; the height fields show
  // fractions scaled by 100, so 0.5 reads as 50.
  BindRadioGroup(kEllipseFreeDragId, 3, record.heightMode);
  BindNumber(kEllipseSnapEditId, kEllipseSnapSpinId, record.snapUnit, 100.0, 0.0, kEllipseSnapMaxPercent);
  BindNumber(kEllipseFixedEditId, kEllipseFixedSpinId, record.fixedHeight, 100.0, -kEllipseHeightMaxPercent,
             kEllipseHeightMaxPercent);
}

IzeSegViewController::IzeSegViewController(ToolViewOwner& owner) : SegmentToolView(IzeSegDialog(), owner) {
  for (const IzeHint& hint : kIzeHints) {
    if (hint.type != owner.ToolType()) continue;
    window().SetBitmap(kSegHint2IconId, hint.bitmap);
    window().SetText(kSegHint2TextId, hint.text);
    window().Show(kSegHint1IconId, hint.altHint);
    window().Show(kSegHint1TextId, hint.altHint);
  }
}

AbsResizeSegViewController::AbsResizeSegViewController(ToolViewOwner& owner, double& distance)
    : SegmentToolView(AbsResizeDialog(), owner) {
  BindLength(kAbsDistanceEditId, kAbsDistanceSpinId, distance, -kAbsDistanceMaxPt, kAbsDistanceMaxPt);
}

AbsRotateSegViewController::AbsRotateSegViewController(ToolViewOwner& owner, double& angle)
    : SegmentToolView(AbsRotateDialog(), owner), angle_(angle) {
  // The record holds radians; the edit shows degrees, limited to ±kAbsAngleMaxDegrees.
  BindNumber(kAbsAngleEditId, kAbsAngleSpinId, angle, kDegreesPerRadian, -kAbsAngleMaxDegrees, kAbsAngleMaxDegrees);
  window().SetRange(kAbsAngleDialId, -180, 180);
  if (auto* dial = dynamic_cast<TGLCircularSliderCtrl*>(window().Custom(kAbsAngleDialId))) {
    dial->SetZeroAngle(kDialZeroAngleDeg);
    dial->SetCounterClockwise(1);
  }
}

void AbsRotateSegViewController::LoadControls() {
  SegmentToolView::LoadControls();
  ShowDial();
}

void AbsRotateSegViewController::NumberCommitted(int editId) {
  if (editId == kAbsAngleEditId) ShowDial();
}

void AbsRotateSegViewController::ShowDial() {
  const double degrees = angle_ * kDegreesPerRadian;
  // A non-finite angle shows 0; the value is clamped before rounding, so 200 shows 180 and -12.5
  // shows -13.
  const long rounded = std::isfinite(degrees) ? std::lround(std::clamp(degrees, -180.0, 180.0)) : 0;
  window().SetPosition(kAbsAngleDialId, static_cast<int>(rounded));
}

void AbsRotateSegViewController::SetAngleDegrees(double degrees) {
  if (!std::isfinite(degrees)) return;
  // Non-finite input is ignored, so the record never takes a NaN; the clamp is in degrees, then
  // the value goes back to radians.
  angle_ = std::clamp(degrees, -kAbsAngleMaxDegrees, kAbsAngleMaxDegrees) / kDegreesPerRadian;
  ShowNumberOf(kAbsAngleEditId);
  ShowDial();
}

bool AbsRotateSegViewController::OnViewMessage(const ui::Message& message) {
  if (message.kind == ui::MessageKind::Scroll && message.controlId == kAbsAngleDialId) {
    // The dial's position is a whole number of degrees, so a dial move drops any fraction of the
    // angle.
    SetAngleDegrees(window().Position(kAbsAngleDialId));
    return true;
  }
  if (message.kind == ui::MessageKind::Command) {
    const double degrees = angle_ * kDegreesPerRadian;
    if (message.controlId == kAbsMirrorVerticalId) {
      // Mirror about the vertical axis.
      double mirrored = 180.0 - degrees;
      if (mirrored > 180.0) mirrored -= 360.0;
      SetAngleDegrees(mirrored);
      return true;
    }
    if (message.controlId == kAbsMirrorHorizontalId) {
      // Mirroring about the horizontal axis negates the angle: 30 becomes -30.
      SetAngleDegrees(-degrees);
      return true;
    }
  }
  // Any message not handled above falls through to the base view.
  return SegmentToolView::OnViewMessage(message);
}

std::unique_ptr<ToolViewController> CreateShapeSegmentToolView(ToolViewOwner& owner) {
  switch (owner.ToolType()) {
    case 4:
    case 5:
    case 6: return std::make_unique<IzeSegViewController>(owner);
    case 7: {
      // The half ellipse view needs the record's fields, so a mismatched record yields no view.
      EllipseSegParams* record = RecordOf<EllipseSegParams>(owner);
      if (record == nullptr) return nullptr;
      return std::make_unique<EllipseSegViewController>(owner, *record);
    }
    // 26 and 29 are the segment and path rotate tools, 27 and 30 the resize tools, each with its
    // own record type.
    case 26: return MakeRotateView<AbsRotateSegParams>(owner);
    case 29: return MakeRotateView<AbsRotatePathParams>(owner);
    case 27: return MakeResizeView<AbsResizeSegParams>(owner);
    case 30: return MakeResizeView<AbsResizePathParams>(owner);
    default: return nullptr;
  }
}

}  // namespace qm

/*
 * Builds the option views of two tool types and binds their dialog controls to the tool's
 * parameter record. CreateInsertPullToolView picks the view class by tool type, MakeView fetches
 * the record through RecordOf, and a record that fails RecordOf's checks yields no view. Each
 * constructor binds its dialog's controls to fields of the record.
 */
#include "tools/segment/InsertPullViews.h"

#include <string_view>

#include "resources/dialogs/InsertPullDialogs.h"
#include "tools/framework/ToolTypes.h"

namespace qm {

using namespace dialogs;
namespace {

// Returns nullptr unless the tool table knows the type, names a record for it, and both that
// record name and the owner's file name match this Record's constants; only then is the cast below
// made.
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

template <class View, class Record>
std::unique_ptr<ToolViewController> MakeView(ToolViewOwner& owner) {
  Record* record = RecordOf<Record>(owner);
  if (record == nullptr) return nullptr;
  return std::make_unique<View>(owner, *record);
}

}  // namespace

DuplicateSegViewController::DuplicateSegViewController(ToolViewOwner& owner, DuplicateSegParams& record)
    : SegmentToolView(DuplicateSegDialog(), owner) {
  BindFlag(kDuplicateFlipHorizontalId, record.flipHorizontalAxis);
  BindFlag(kDuplicateFlipVerticalId, record.flipVerticalAxis);
}

RoughenSegViewController::RoughenSegViewController(ToolViewOwner& owner, RoughenSegParams& record)
    : SegmentToolView(RoughenSegDialog(), owner), record_(record) {
  BindRadioGroup(kRoughenRoundId, 2, record.shape);
  // Both lengths are bound with the range 0 to kRoughenLengthMaxPt.
  BindLength(kRoughenWidthEditId, kRoughenWidthSpinId, record.width, 0.0, kRoughenLengthMaxPt);
  BindLength(kRoughenStepEditId, kRoughenStepSpinId, record.widthStep, 0.0, kRoughenLengthMaxPt);
  BindFlag(kRoughenTemporaryId, record.temporary);
}

bool RoughenSegViewController::OnViewMessage(const ui::Message& message) {
  // The base handles the message first, so record_.width already holds the new value when it is
  // copied below.
  const bool handled = SegmentToolView::OnViewMessage(message);
  const bool widthChanged = (message.kind == ui::MessageKind::EditCommit && message.controlId == kRoughenWidthEditId) ||
                            (message.kind == ui::MessageKind::SpinDelta && message.controlId == kRoughenWidthSpinId);
  // Only an edit commit or spin step on the width controls copies the width; other handled
  // messages leave currentWidth as it was.
  if (handled && widthChanged) {
    record_.currentWidth = record_.width;
    UpdateInfo();
  }
  return handled;
}

std::unique_ptr<ToolViewController> CreateInsertPullToolView(ToolViewOwner& owner) {
  switch (owner.ToolType()) {
    case 8: return MakeView<RoughenSegViewController, RoughenSegParams>(owner);
    case 23: return MakeView<DuplicateSegViewController, DuplicateSegParams>(owner);
    default: return nullptr;
  }
}

}  // namespace qm

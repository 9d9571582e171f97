#include "tools/framework/views/ToolViewController.h"

#include <algorithm>
#include <optional>

#include "hostapi/Globals.h"
#include "resources/dialogs/ToolDialogs.h"
#include "tools/framework/ToolTypes.h"
#include "hostapi/ViewText.h"

namespace qm {

using namespace dialogs;
ToolViewController::ToolViewController(const ui::DialogTemplate& dialog, ToolViewOwner& owner)
    : QuillmorphViewController(dialog), owner_(owner) {
  window().SetText(kInfoLineControlId, {});
}

void ToolViewController::RefreshView() {
  LoadControls();
  UpdateInfo();
}

void ToolViewController::UpdateInfo() {
  std::string text;
  if (owner_.FormatReadout(text) != kNoErr) text.clear();
  window().SetText(kInfoLineControlId, CutToCharacters(text, kInfoLineMaxCharacters));
}

void ToolViewController::BindLength(int editId, int spinId, double& field, double minPt, double maxPt) {
  lengths_.push_back({editId, spinId, &field, minPt, maxPt});
}

void ToolViewController::BindRadioGroup(int firstId, int count, std::int16_t& mode) {
  radios_.push_back({firstId, count, &mode});
}

void ToolViewController::LoadControls() {
  for (const RadioBinding& radio : radios_) ShowRadio(radio);
  for (const LengthBinding& length : lengths_) ShowLength(length);
}

bool ToolViewController::OnViewMessage(const ui::Message& message) {
  switch (message.kind) {
    case ui::MessageKind::EditCommit:
      for (const LengthBinding& length : lengths_) {
        if (length.editId != message.controlId) continue;
        CommitLength(length);
        return true;
      }
      return false;
    case ui::MessageKind::SpinDelta:
      for (const LengthBinding& length : lengths_) {
        if (length.spinId != message.controlId) continue;
        StepLength(length, message.value);
        return true;
      }
      return false;
    case ui::MessageKind::Command:
      for (const RadioBinding& radio : radios_) {
        const int index = message.controlId - radio.firstId;
        if (index < 0 || index >= radio.count) continue;
        *radio.mode = static_cast<std::int16_t>(index);
        return true;
      }
      return false;
    default:
      return false;
  }
}

void ToolViewController::OnHelp() {
  const ToolTypeInfo* info = FindToolType(owner_.ToolType());
  if (QuillmorphGlobals* globals = Globals(); globals != nullptr && info != nullptr)
    globals->helpTopic = info->helpTopic;
  if (helpHook_) helpHook_();
}

void ToolViewController::ShowLength(const LengthBinding& length) {
  window().SetText(length.editId, FormatLengthText(*length.field, DocumentRulerUnits()));
}

void ToolViewController::CommitLength(const LengthBinding& length) {
  // Text that is no length leaves the record alone; the field shows the
  // stored value again either way. Values outside the range are clamped,
  // never refused.
  if (std::optional<double> points = ParseLengthText(window().Text(length.editId), DocumentRulerUnits()))
    *length.field = std::clamp(*points, length.minPt, length.maxPt);
  ShowLength(length);
}

void ToolViewController::StepLength(const LengthBinding& length, int delta) {
  // One click changes the value by one shown unit: the shown number steps,
  // and the commit reads it in the ruler unit.
  std::optional<double> shown = LeadingNumber(window().Text(length.editId));
  if (!shown) {
    // Typing left no number to step from; step from the stored value.
    ShowLength(length);
    shown = LeadingNumber(window().Text(length.editId));
    if (!shown) return;
  }
  window().SetText(length.editId, PlainNumber(*shown + delta, kLengthPrecision));
  CommitLength(length);
}

void ToolViewController::ShowRadio(const RadioBinding& radio) {
  const int mode = *radio.mode;
  if (mode >= 0 && mode < radio.count) {
    window().SetChecked(radio.firstId + mode, true);
    return;
  }
  // A mode no button stands for (a damaged record) checks none rather than
  // a control that happens to carry the id.
  for (int i = 0; i < radio.count; ++i) window().SetChecked(radio.firstId + i, false);
}

}  // namespace qm

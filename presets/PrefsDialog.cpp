#include "presets/PrefsDialog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "presets/RecordCodec.h"
#include "resources/dialogs/AppDialogs.h"

namespace qm {

namespace prefsmsg {
const char* const kResetQuestion = "環境設定を既定値に戻してもよろしいですか？";
}  // namespace prefsmsg

namespace {

// The tolerance box shows whole pixels.
constexpr int kToleranceDecimals = 0;

double LeadingNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::invalid_argument) return 0;
  if (ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone then: too small reads as 0, too
    // large as the infinity of its sign.
    const std::string_view number = text.substr(0, static_cast<std::size_t>(end - text.data()));
    const std::size_t exponent = number.find_first_of("eE");
    if (exponent != std::string_view::npos && exponent + 1 < number.size() && number[exponent + 1] == '-') return 0;
    const double huge = std::numeric_limits<double>::infinity();
    return !number.empty() && number.front() == '-' ? -huge : huge;
  }
  return std::isnan(value) ? 0 : value;
}

double Clamped(double tolerance) {
  if (std::isnan(tolerance)) return kMinHitTolerance;
  return std::clamp(tolerance, kMinHitTolerance, kMaxHitTolerance);
}

std::int32_t* ReservedFlag(PrefsData& prefs, int controlId) {
  switch (controlId) {
    case dialogs::kPrefsReservedFlag1:
      return &prefs.reservedFlag1;
    case dialogs::kPrefsReservedFlag2:
      return &prefs.reservedFlag2;
    case dialogs::kPrefsReservedFlag3:
      return &prefs.reservedFlag3;
    default:
      return nullptr;
  }
}

}  // namespace

double ToleranceFromText(std::string_view text) { return Clamped(LeadingNumber(text)); }

PrefsDialog::PrefsDialog(PrefsData& working, PresetStore& store, PresetHost& host)
    : working_(working), store_(store), host_(host) {}

void PrefsDialog::Show(ui::Window& window) const {
  window.SetNumber(dialogs::kPrefsToleranceEdit, working_.hitTolerance, kToleranceDecimals);
  window.SetChecked(dialogs::kPrefsReservedFlag1, working_.reservedFlag1 != 0);
  window.SetChecked(dialogs::kPrefsReservedFlag2, working_.reservedFlag2 != 0);
  window.SetChecked(dialogs::kPrefsReservedFlag3, working_.reservedFlag3 != 0);
}

bool PrefsDialog::OnMessage(ui::Window& window, const ui::Message& message) {
  using ui::MessageKind;
  switch (message.kind) {
    case MessageKind::EditChange:
      if (message.controlId != dialogs::kPrefsToleranceEdit) return false;
      typingPending_ = true;
      return true;
    case MessageKind::EditCommit:
      if (message.controlId != dialogs::kPrefsToleranceEdit) return false;
      CommitTolerance(window, ToleranceFromText(window.Text(dialogs::kPrefsToleranceEdit)));
      return true;
    case MessageKind::SpinDelta:
      if (message.controlId != dialogs::kPrefsToleranceSpin) return false;
      // From what the box shows, which may be typing not yet committed.
      CommitTolerance(window, Clamped(LeadingNumber(window.Text(dialogs::kPrefsToleranceEdit)) + message.value));
      return true;
    case MessageKind::Command:
      if (std::int32_t* flag = ReservedFlag(working_, message.controlId)) {
        *flag = window.Checked(message.controlId) ? 1 : 0;
        return true;
      }
      switch (message.controlId) {
        case dialogs::kPrefsResetButton:
          ResetToDefaults(window);
          return true;
        case ui::kIdOk:
          // Enter in the box clicks OK with the typed text still uncommitted;
          // OK must keep what the person sees.
          if (typingPending_) CommitTolerance(window, ToleranceFromText(window.Text(dialogs::kPrefsToleranceEdit)));
          window.EndDialog(ui::kIdOk);
          return true;
        case ui::kIdCancel:
          window.EndDialog(ui::kIdCancel);
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

void PrefsDialog::CommitTolerance(ui::Window& window, double tolerance) {
  typingPending_ = false;
  working_.hitTolerance = tolerance;
  window.SetNumber(dialogs::kPrefsToleranceEdit, tolerance, kToleranceDecimals);
}

void PrefsDialog::ResetToDefaults(ui::Window& window) {
  if (!host_.YesNoAlert(prefsmsg::kResetQuestion)) return;
  // The file's "Default Setting" block reads as the factory values whatever
  // it holds; the record's own factory values stand in when the file cannot
  // be read or settings are not in use, so that a reset never leaves the
  // person's edits on screen.
  PrefsData defaults;
  defaults.names = working_.names;
  if (store_.LoadRecord(defaults, kDefaultSettingIndex) != kNoErr) {
    defaults = PrefsData{};
    defaults.names = working_.names;
  }
  working_ = defaults;
  typingPending_ = false;
  Show(window);
}

}  // namespace qm

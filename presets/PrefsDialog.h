// The preferences dialog's controller: binds dialog 230 to a working copy
// of the preferences record. The menu command owns the copy and keeps it
// only when the dialog ends with OK.
#pragma once

#include <string_view>

#include "presets/PresetHost.h"
#include "presets/PresetStore.h"
#include "records/PrefsData.h"
#include "ui/Window.h"

namespace qm {

namespace prefsmsg {
extern const char* const kResetQuestion;
}  // namespace prefsmsg

// The tolerance a person may choose, in pixels.
inline constexpr double kMinHitTolerance = 2.0;
inline constexpr double kMaxHitTolerance = 8.0;

// The tolerance typed as `text`, kept within the limits: the leading
// number of the text, whatever the process locale ("5px" is 5); text that
// does not start with a number (and "nan") reads as 0, so as the lower
// limit.
double ToleranceFromText(std::string_view text);

class PrefsDialog final : public ui::WindowHandler {
 public:
  // `working` must outlive the dialog; `store` loads the factory values on
  // reset and `host` asks whether to reset.
  PrefsDialog(PrefsData& working, PresetStore& store, PresetHost& host);

  // Writes the record into the controls, silently (on open and after a
  // reset).
  void Show(ui::Window& window) const;
  bool OnMessage(ui::Window& window, const ui::Message& message) override;

 private:
  void CommitTolerance(ui::Window& window, double tolerance);
  void ResetToDefaults(ui::Window& window);

  PrefsData& working_;
  PresetStore& store_;
  PresetHost& host_;
  // Typed into the tolerance box and not yet committed: Enter on the box
  // clicks OK without taking the focus away.
  bool typingPending_ = false;
};

}  // namespace qm

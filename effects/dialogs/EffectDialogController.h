// The effect dialogs' shared part: preview, the edge button, the preset
// pop-up, reset, the position memory, the help pane and the note, OK and
// cancel; and the bindings that tie the controls to the record the
// controller's open dialog edits. Each effect's dialog (EffectDialogs.h)
// adds its fields and its rules. A dialog exists for one modal run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "effects/framework/EffectCtrlr.h"
#include "hostapi/ViewBridge.h"
#include "ui/DialogTemplate.h"
#include "ui/Events.h"
#include "ui/Window.h"

namespace qm {

// What the dialogs open that lives beyond the effects: the about box, the
// preset editor and the help pages' folder. The shell installs them; a
// missing one does nothing (no folder: the pane shows the bare file name).
struct EffectDialogServices {
  std::function<void()> showAbout;
  std::function<void(EffectCtrlr&)> editPresets;
  // The folder of the help pages, ending in '/'.
  std::function<std::string()> helpFolder;
};
void SetEffectDialogServices(EffectDialogServices services);
const EffectDialogServices& CurrentEffectDialogServices();

// The step of the length spins for a record's spinDelta (0 = 1.0,
// 1 = 0.1 ...); 1 for a value outside the table.
double SpinStepFor(std::int32_t spinDelta);

class EffectDialogController : public ui::WindowHandler, public EffectDialogView {
 public:
  ~EffectDialogController() override;
  EffectDialogController(const EffectDialogController&) = delete;
  EffectDialogController& operator=(const EffectDialogController&) = delete;

  ui::Window& window() { return bridge_.window(); }
  ViewBridge& bridge() { return bridge_; }
  EffectCtrlr& controller() { return controller_; }
  // Serving a live effect's edit (else a filter command).
  bool LiveEffectMode() const { return controller_.isLiveEffect(); }

  // The base's initialisation, then the effect's controls from the record.
  void Initialise();
  // Writes every control from the record (silently), with the enabling rules.
  void RefreshControls() override;
  // The preset pop-up's items: the fixed commands around `names`.
  void RebuildPresetMenu(const std::vector<std::string>& names) override;

  // Widths of the window with and without the help pane.
  int ExpandedWidth() const { return expandedWidth_; }
  int CollapsedWidth() const { return collapsedWidth_; }
  bool HelpShown() const;
  // Shows the help pane with the effect's page (expand) or hides it.
  void ShowHelp(bool show);
  // The topic of the mode the dialog runs in ("effect_smartround" ...).
  virtual std::string HelpTopic() const = 0;
  // The window's title for the mode it runs in.
  virtual std::string Title() const = 0;

  bool OnMessage(ui::Window& window, const ui::Message& message) final;

 protected:
  EffectDialogController(const ui::DialogTemplate& dialog, EffectCtrlr& controller, int previewSeed);

  // Bindings. A field's value lies in the record; `min`/`max` are in points
  // for lengths and in the shown unit otherwise. keepSeed -1 takes the
  // dialog's own (previewSeed).
  void BindLength(int editId, int spinId, double& value, double minPt, double maxPt,
                  const std::int32_t* spinDelta = nullptr, int sliderId = 0);
  // A number shown as value × scale (degrees, percent) with 3 decimals.
  void BindNumber(int editId, int spinId, double& value, double scale, double min, double max, int sliderId = 0);
  void BindFlag(int id, std::int32_t& value, int keepSeed = -1);
  void BindRadio(int firstId, int count, std::int32_t& value);

  // The effect's own controls beyond the bindings (captions that depend on
  // the mode, boxes that show unchecked); after the bindings are shown.
  virtual void ShowExtras() {}
  // Enables and disables the controls by the record.
  virtual void ApplyEnabling() = 0;
  // A bound value changed (before enabling and preview); `before` is the
  // field's value before the change (flags: 0/1).
  virtual void OnFieldChanged(int controlId, double before) {
    (void)controlId;
    (void)before;
  }
  // A command no binding and no shared control took; true when handled.
  virtual bool OnCommand(int controlId) {
    (void)controlId;
    return false;
  }
  // Asks the controller for a preview when the box is on.
  void Preview(int keepSeed);
  // Shows one bound field again from its value.
  void ShowField(int editId);
  // Sets a bound field (shown unit for numbers, points for lengths) without
  // a preview, clamped to its range.
  void SetFieldValue(int editId, double shown);
  double FieldShownValue(int editId) const;
  void EnableField(int editId, bool enabled);

 private:
  struct Field {
    int editId = 0;
    int spinId = 0;
    int sliderId = 0;
    double* value = nullptr;
    bool length = false;
    double scale = 1;  // numbers: shown = value × scale
    double min = 0;
    double max = 0;
    const std::int32_t* spinDelta = nullptr;
  };
  struct Flag {
    int id;
    std::int32_t* value;
    int keepSeed;
  };
  struct Radio {
    int firstId;
    int count;
    std::int32_t* value;
  };

  Field* FindField(int controlId);
  const Field* FindField(int controlId) const;
  void ShowField(const Field& field);
  // Reads the field's text; true when the stored value changed.
  bool CommitField(const Field& field);
  void StepField(const Field& field, int delta);
  void AfterFieldChange(const Field& field, double before);
  bool OnSharedCommand(int controlId);
  void RunMenuCommand(int index);
  void PlaceWindow();
  void EndWith(int result);

  EffectCtrlr& controller_;
  ViewBridge bridge_;
  int previewSeed_;
  std::vector<Field> fields_;
  std::vector<Flag> flags_;
  std::vector<Radio> radios_;
  std::vector<int> menuCommands_;  // per item of the pop-up, 0 for separators
  int expandedWidth_ = 0;
  int collapsedWidth_ = 0;
  int baseHelpWidth_ = 0;
  bool edgesAtOpen_ = true;
  bool edgesShown_ = true;
  // An edit typed into and not yet committed: OK by Enter keeps the focus
  // there, and what the person sees must be what OK keeps.
  int pendingEdit_ = 0;
  PresetTarget* previousTarget_ = nullptr;
};

}  // namespace qm

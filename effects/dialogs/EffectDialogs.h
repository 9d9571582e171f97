// The three effect dialogs: smart round (template 114), offset round (849)
// and blow (675), each bound to its controller's record, and the owners
// that make one for a modal run. RunEffectDialog is what the controllers'
// RunDialog calls once the shell has installed it.
#pragma once

#include <string>

#include "effects/dialogs/EffectDialogController.h"
#include "effects/framework/EffectCtrlr.h"

namespace qm {

class SmartRoundDialogController final : public EffectDialogController {
 public:
  explicit SmartRoundDialogController(SmartRoundEffectCtrlr& controller);
  std::string HelpTopic() const override;
  std::string Title() const override;

 protected:
  void ShowExtras() override;
  void ApplyEnabling() override;
  void OnFieldChanged(int controlId, double before) override;

 private:
  SmartRoundParams& params_;
};

class OffsetRoundDialogController final : public EffectDialogController {
 public:
  explicit OffsetRoundDialogController(OffsetRoundEffectCtrlr& controller);
  std::string HelpTopic() const override;
  std::string Title() const override;

 protected:
  void ShowExtras() override;
  void ApplyEnabling() override;
  void OnFieldChanged(int controlId, double before) override;
  bool OnCommand(int controlId) override;

 private:
  OffsetRoundParams& params_;
};

class BlowDialogController final : public EffectDialogController {
 public:
  explicit BlowDialogController(BlowEffectCtrlr& controller);
  std::string HelpTopic() const override;
  std::string Title() const override;

 protected:
  void ShowExtras() override;
  void ApplyEnabling() override {}
  void OnFieldChanged(int controlId, double before) override;
  bool OnCommand(int controlId) override;

 private:
  BlowParams& params_;
};

// The owners: each holds its dialog for one modal run.
template <class Dialog, class Ctrlr>
class EffectDialogOwner {
 public:
  explicit EffectDialogOwner(Ctrlr& controller) : dialog_(controller) {}
  Dialog& dialog() { return dialog_; }
  // kDialogOk, kDialogCancelled or kDialogFailed.
  int Run();

 private:
  Dialog dialog_;
};

using SmartRoundDialog = EffectDialogOwner<SmartRoundDialogController, SmartRoundEffectCtrlr>;
using OffsetRoundDialog = EffectDialogOwner<OffsetRoundDialogController, OffsetRoundEffectCtrlr>;
using BlowDialog = EffectDialogOwner<BlowDialogController, BlowEffectCtrlr>;

// Runs the dialog of `controller`'s effect modally through the host:
// kDialogOk, kDialogCancelled, or kDialogFailed when the host failed to run
// it.
int RunEffectDialog(EffectCtrlr& controller);

}  // namespace qm

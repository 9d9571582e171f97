// The option view of a tool: a panel view bound to the tool's parameter
// record, with the info line showing the tool's readout and "?" opening the
// tool's help page. The record is the only store of values: the view holds
// none of its own, and every change a person makes is written into the
// record at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QMCodes.h"
#include "records/RecordNames.h"
#include "tools/framework/views/QuillmorphViewController.h"
#include "ui/DialogTemplate.h"
#include "ui/Events.h"

namespace qm {

// What an option view needs from its tool controller. ToolCtrlr serves it
// through ToolCtrlrViewOwner (ToolViews.h).
class ToolViewOwner {
 public:
  virtual ~ToolViewOwner() = default;
  virtual int ToolType() const = 0;
  // The record's name area, which the record of the tool's type starts
  // with; nullptr for a tool without parameters. The block stays in place
  // while the owner lives.
  virtual RecordNames* Record() const = 0;
  // The text of the info line (the drag readout).
  virtual ASErr FormatReadout(std::string& text) = 0;
};

class ToolViewController : public QuillmorphViewController {
 public:
  // The info line shows at most this many characters of the readout.
  static constexpr std::size_t kInfoLineMaxCharacters = 127;

  // `owner` must outlive the view. The info line starts empty; the tool
  // controller calls RefreshView once the view is attached.
  ToolViewController(const ui::DialogTemplate& dialog, ToolViewOwner& owner);

  ToolViewOwner& owner() const { return owner_; }
  // Keeps `owner` (the one given at construction) alive as long as the view.
  void AdoptOwner(std::unique_ptr<ToolViewOwner> owner) { adopted_ = std::move(owner); }

  // Loads every control from the record, then UpdateInfo.
  virtual void RefreshView();
  // Shows the owner's readout, cut to 127 characters; empty when the owner
  // fails to give one.
  void UpdateInfo();

  // Called by "?" after the globals' help topic became the tool's; the help
  // panel connects here.
  void SetHelpHook(std::function<void()> hook) { helpHook_ = std::move(hook); }

 protected:
  // Binds edit `editId` and its spin `spinId` to a length in points, kept in
  // [minPt, maxPt]. `field` lies in the owner's record.
  void BindLength(int editId, int spinId, double& field, double minPt, double maxPt);
  // Binds the `count` radio buttons from `firstId` on to `mode`: a click on
  // button id sets mode = id - firstId.
  void BindRadioGroup(int firstId, int count, std::int16_t& mode);
  // Writes the controls from the record; the bound fields by default.
  virtual void LoadControls();

  bool OnViewMessage(const ui::Message& message) override;
  void OnHelp() override;

 private:
  struct LengthBinding {
    int editId;
    int spinId;
    double* field;
    double minPt;
    double maxPt;
  };
  struct RadioBinding {
    int firstId;
    int count;
    std::int16_t* mode;
  };

  void ShowLength(const LengthBinding& length);
  void CommitLength(const LengthBinding& length);
  void StepLength(const LengthBinding& length, int delta);
  void ShowRadio(const RadioBinding& radio);

  ToolViewOwner& owner_;
  std::unique_ptr<ToolViewOwner> adopted_;
  std::function<void()> helpHook_;
  std::vector<LengthBinding> lengths_;
  std::vector<RadioBinding> radios_;
};

}  // namespace qm

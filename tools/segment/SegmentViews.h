// The segment tools' option views and the factory that picks one by tool
// type.
//
//   EditSegViewController       dialog 137  segment edit
//   SymmSegViewController       dialog 134  symmetric segment edit
//   FixDirLineViewController    dialog 135  direction-line numeric edit
//   CircularSegsViewController  dialog 136  arc approximation
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "records/ToolRecords.h"
#include "tools/framework/ToolCtrlr.h"
#include "tools/framework/views/ToolViewController.h"

namespace qm {

// Edit ranges.
inline constexpr double kSymmRatioMaxPercent = 20000.0;
inline constexpr double kSymmAngleMaxDegrees = 180.0;
inline constexpr double kDirLineLengthMaxPt = 16383.0;
inline constexpr double kDirLineDirectionMaxDegrees = 180.0;

// A tool view with the bindings the segment tools need beyond lengths and
// radio groups: check boxes, combos and plain numbers shown in a unit of
// their own (percent, degrees).
class SegmentToolView : public ToolViewController {
 protected:
  using ToolViewController::ToolViewController;

  void BindFlag(int checkId, std::int32_t& field);
  void BindCombo(int comboId, std::int16_t& field, int count);
  // An edit and its spin bound to `field` shown as field * scale with up to
  // three decimals, kept in [minShown, maxShown] of the shown unit. A
  // commit reads the edit's leading number (no number leaves the field);
  // a spin step adds ±1 to the shown number and commits.
  void BindNumber(int editId, int spinId, double& field, double scale, double minShown, double maxShown);

  void LoadControls() override;
  bool OnViewMessage(const ui::Message& message) override;
  // Called after a bound number was committed.
  virtual void NumberCommitted(int /*editId*/) {}

  // Shows the bound number of `editId` again.
  void ShowNumberOf(int editId);

 private:
  struct FlagBinding {
    int checkId;
    std::int32_t* field;
  };
  struct ComboBinding {
    int comboId;
    std::int16_t* field;
    int count;
  };
  struct NumberBinding {
    int editId;
    int spinId;
    double* field;
    double scale;
    double minShown;
    double maxShown;
  };
  void ShowNumber(const NumberBinding& number);
  void CommitNumber(const NumberBinding& number);

  std::vector<FlagBinding> flags_;
  std::vector<ComboBinding> combos_;
  std::vector<NumberBinding> numbers_;
};

class EditSegViewController : public SegmentToolView {
 public:
  EditSegViewController(ToolViewOwner& owner, EditSegParams& record);
};

class SymmSegViewController : public SegmentToolView {
 public:
  SymmSegViewController(ToolViewOwner& owner, SymmSegParams& record);
};

class FixDirLineViewController : public SegmentToolView {
 public:
  FixDirLineViewController(ToolViewOwner& owner, FixDirLineParams& record);

 protected:
  void LoadControls() override;
  bool OnViewMessage(const ui::Message& message) override;
  void NumberCommitted(int editId) override;

 private:
  // The dial shows the direction rounded half away from zero.
  void ShowDial();
  void SetDirectionDegrees(double degrees);

  FixDirLineParams& record_;
};

class CircularSegsViewController : public SegmentToolView {
 public:
  CircularSegsViewController(ToolViewOwner& owner, CircularSegsParams& record);
};

// The option view of a segment tool (types 0 to 3) for `owner`, not yet
// attached; nullptr for any other type and for a record that is not the one
// the tool table names for the type.
std::unique_ptr<ToolViewController> CreateSegmentToolView(ToolViewOwner& owner);

}  // namespace qm

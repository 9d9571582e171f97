// `ToolCtrlr`, the controller of the selected tool. The plug-in object owns
// one tool controller at a time: it is created when a tool is selected and
// destroyed when another is, and it owns the tool's parameter record for
// that time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QMCodes.h"
#include "presets/PresetStore.h"
#include "records/RecordNames.h"
#include "tools/framework/ToolSupport.h"
#include "tools/framework/ToolTypes.h"

namespace qm {

class ToolCtrlr;
class PresetStore;
class ToolViewController;
class ToolViewOwner;
struct PanelRecord;
// Makes the own controller class of a tool family for `type`, or nullptr.
using ToolCtrlrMaker = std::unique_ptr<ToolCtrlr> (*)(int type, PresetStore& store);

class ToolCtrlr : public PresetTarget {
 public:
  // Stores the record as the tool's "Last Setting" and frees it; stops
  // being the current tool controller.
  ~ToolCtrlr() override;
  ToolCtrlr(const ToolCtrlr&) = delete;
  ToolCtrlr& operator=(const ToolCtrlr&) = delete;

  // Replaces the flyout's preset items (after item 6, whichever controller
  // inserted them) by `names`, placed between the separators 4 and 5, and
  // makes the panel active again.
  void RebuildPresetMenu(const std::vector<std::string>& names, int count) override;
  // Reloads the view's controls from the record.
  void RefreshView();
  // Copies block `index` of the tool's preset file into the record and
  // reloads the view; the store's alert and code on failure.
  ASErr ApplyValues(int index);
  // The text of the view's info line and the drag readout; empty
  // here.
  virtual ASErr FormatReadout(std::string& text);

  // The tool's mouse routines, called by the plug-in's dispatch. A tool
  // whose routines are not built does nothing (0).
  virtual ASErr MouseDown(const ToolEvent& event);
  virtual ASErr MouseDrag(const ToolEvent& event);
  virtual ASErr MouseUp(const ToolEvent& event);

  // The option view of a tool family that keeps its views beside its
  // controllers, bound to `owner`; nullptr (here) lets CreateToolView
  // choose by the tool type.
  virtual std::unique_ptr<ToolViewController> MakeOwnView(ToolViewOwner& owner);

  // PresetTarget. Only a tool with a record (HasRecord) may be a target.
  RecordNames& PresetRecord() override;
  std::size_t PresetRecordSize() const override;

  int type() const { return type_; }
  // The option view, owned from SetView until the controller goes.
  ToolViewController* view() const { return view_.get(); }
  void SetView(std::unique_ptr<ToolViewController> view);
  // The shared tool panel the view stands in (the plug-in's), or nullptr.
  PanelRecord* panel() const { return panel_; }
  void SetPanel(PanelRecord* panel) { panel_ = panel; }
  bool HasRecord() const { return record_ != nullptr; }
  // The press in progress, or the last one; mouse down starts a new one.
  Gesture& gesture() { return gesture_; }
  // The record's name area, or nullptr for a tool without parameters.
  RecordNames* record() const { return record_; }

 protected:
  ToolCtrlr(int type, PresetStore& store);
  // Allocates and loads the record of a tool with parameters (see
  // CreateToolCtrlr).
  ASErr Init();

 private:
  friend std::unique_ptr<ToolCtrlr> CreateToolCtrlr(int type, PresetStore& store, ASErr& code,
                                                    ToolCtrlrMaker maker);

  int type_;
  PresetStore& store_;
  PanelRecord* panel_ = nullptr;
  Gesture gesture_;
  // Declared last: the view refers to the record and goes first.
  std::unique_ptr<ToolViewController> view_;
  RecordNames* record_ = nullptr;  // host block; owned
  std::size_t recordSize_ = 0;
};

// The controller for tool `type`: `maker`'s for the tool families that have
// their own class (the base class for a type maker answers nullptr for, and
// without a maker). For a tool with parameters its record is
// allocated from the host's blocks suite under the record name, filled with
// the factory values and then read from the preset file's "Last Setting";
// when that read fails, the factory values are written back as the last
// setting (creating the file when needed). nullptr with `code` set when the
// type is not assigned (kBadParameterErr) or the record cannot be made (the
// host's code); a failed write-back is not a failure. The new controller
// becomes CurrentToolCtrlr().
std::unique_ptr<ToolCtrlr> CreateToolCtrlr(int type, PresetStore& store, ASErr& code,
                                           ToolCtrlrMaker maker = nullptr);

// The process-wide current tool controller (target of the panel's flyout
// menu), or nullptr.
ToolCtrlr* CurrentToolCtrlr();

}  // namespace qm

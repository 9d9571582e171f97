// The controller tree of the tools: `QuillmorphCtrlr`, the root of every
// controller, `QuillmorphPanelCtrlr` for controllers that own a view in a
// host panel, and `ToolCtrlr`, the controller of the selected tool. The
// plug-in object owns one tool controller at a time: it is created when a
// tool is selected and destroyed when another is, and it owns the tool's
// parameter record for that time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QMCodes.h"
#include "presets/PresetStore.h"
#include "presets/RecordNames.h"
#include "tools/framework/ToolTypes.h"

namespace qm {

class QuillmorphCtrlr {
 public:
  virtual ~QuillmorphCtrlr() = default;
  // Slot 0: the flyout menu's preset items; nothing at the root.
  virtual void RebuildPresetMenu(const std::vector<std::string>& names, int count);
  // Slot 1: applies preset `index`; nothing at the root.
  virtual void ApplyPreset(int index);
};

class QuillmorphPanelCtrlr : public QuillmorphCtrlr {
 public:
  // Slot 2: the view reloads its controls from the record.
  virtual void RefreshView();
};

class ToolCtrlr : public QuillmorphPanelCtrlr, public PresetTarget {
 public:
  // Stores the record as the tool's "Last Setting" and frees it; stops
  // being the current tool controller.
  ~ToolCtrlr() override;
  ToolCtrlr(const ToolCtrlr&) = delete;
  ToolCtrlr& operator=(const ToolCtrlr&) = delete;

  void RebuildPresetMenu(const std::vector<std::string>& names, int count) override;
  // Slot 4: the text of the view's info line and the drag readout; empty
  // here.
  virtual ASErr FormatReadout(std::string& text);

  // PresetTarget. Only a tool with a record (HasRecord) may be a target.
  RecordNames& PresetRecord() override;
  std::size_t PresetRecordSize() const override;

  int type() const { return type_; }
  bool HasRecord() const { return record_ != nullptr; }
  // The record's name area, or nullptr for a tool without parameters.
  RecordNames* record() const { return record_; }

 protected:
  ToolCtrlr(int type, PresetStore& store);
  // Allocates and loads the record of a tool with parameters (see
  // CreateToolCtrlr).
  ASErr Init();

 private:
  friend std::unique_ptr<ToolCtrlr> CreateToolCtrlr(int type, PresetStore& store, ASErr& code);

  int type_;
  PresetStore& store_;
  RecordNames* record_ = nullptr;  // host block; owned
  std::size_t recordSize_ = 0;
};

// The controller for tool `type`: for a tool with parameters its record is
// allocated from the host's blocks suite under the record name, filled with
// the factory values and then read from the preset file's "Last Setting";
// when that read fails, the factory values are written back as the last
// setting (creating the file when needed). nullptr with `code` set when the
// type is not assigned (kBadParameterErr) or the record cannot be made (the
// host's code); a failed write-back is not a failure. The new controller
// becomes CurrentToolCtrlr().
std::unique_ptr<ToolCtrlr> CreateToolCtrlr(int type, PresetStore& store, ASErr& code);

// The process-wide current tool controller (target of the panel's flyout
// menu), or nullptr.
ToolCtrlr* CurrentToolCtrlr();

}  // namespace qm

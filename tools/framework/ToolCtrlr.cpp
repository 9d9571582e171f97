#include "tools/framework/ToolCtrlr.h"

#include <algorithm>

#include "hostapi/HostSuites.h"
#include "hostapi/PanelRecord.h"
#include "presets/RecordCodec.h"
#include "tools/framework/views/ToolViewController.h"

namespace qm {
namespace {

ToolCtrlr*& CurrentSlot() {
  static ToolCtrlr* current = nullptr;
  return current;
}

}  // namespace

ToolCtrlr::ToolCtrlr(int type, PresetStore& store) : type_(type), store_(store) { CurrentSlot() = this; }

ToolCtrlr::~ToolCtrlr() {
  if (view_) {
    // A field still being edited commits into the record before the record
    // is stored, as it would when the panel loses the focus.
    view_->window().SetFocus(QuillmorphViewController::kHostMainWindow);
    view_.reset();
  }
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
  if (store_.Target() == this) store_.SetTarget(nullptr);
  if (record_ == nullptr) return;
  // The user's last values survive the tool; a failed write loses only them,
  // and the store says so.
  store_.StoreLastSetting(*record_, recordSize_);
  if (const SPBlocksSuite* blocks = Suites().blocks; blocks != nullptr) blocks->FreeBlock(record_);
  record_ = nullptr;
}

ASErr ToolCtrlr::Init() {
  const ToolTypeInfo* info = FindToolType(type_);
  if (info == nullptr) return kBadParameterErr;
  if (info->fileName == nullptr) return kNoErr;
  const RecordKind* kind = FindRecordKind(info->fileName);
  const SPBlocksSuite* blocks = Suites().blocks;
  if (kind == nullptr || blocks == nullptr) return kCantHappenErr;
  void* block = nullptr;
  if (ASErr code = blocks->AllocateBlock(kind->size, info->recordName, &block); code != kNoErr) return code;
  if (block == nullptr) return kOutOfMemoryErr;
  kind->fillDefaults(block);
  record_ = static_cast<RecordNames*>(block);
  recordSize_ = kind->size;
  if (store_.LoadRecord(*record_, recordSize_, kLastSettingIndex) == kNoErr) return kNoErr;
  // A broken or missing last setting gives way to the factory values, and
  // the file is repaired so that the next selection finds them.
  kind->fillDefaults(block);
  if (store_.StoreRecord(*record_, recordSize_, kLastSettingIndex) != kNoErr) store_.CreateFile(*record_, recordSize_);
  return kNoErr;
}

void ToolCtrlr::SetView(std::unique_ptr<ToolViewController> view) { view_ = std::move(view); }

void ToolCtrlr::RebuildPresetMenu(const std::vector<std::string>& names, int count) {
  const AIPanelFlyoutMenuSuite* flyout = Suites().panelFlyoutMenu;
  if (flyout == nullptr || panel_ == nullptr || panel_->flyout == nullptr) return;
  for (int i = 0; i < panel_->presetItemCount; ++i) flyout->RemoveItem(panel_->flyout, kFlyoutFirstPreset + i);
  panel_->presetItemCount = 0;
  for (const unsigned item : {kFlyoutFactorySettings, kFlyoutEditPresets}) flyout->EnableItem(panel_->flyout, item, true);
  if (const AIPanelSuite* panel = Suites().panel; panel != nullptr && panel_->panel != nullptr)
    panel->SetInactive(panel_->panel, false);
  const int shown = std::min<int>(count, static_cast<int>(names.size()));
  for (int i = 0; i < shown; ++i) {
    if (flyout->InsertItem(panel_->flyout, kFlyoutSeparator3, kFlyoutFirstPreset + i, names[i].c_str()) != kNoErr)
      break;
    panel_->presetItemCount = i + 1;
  }
}

ASErr ToolCtrlr::ApplyValues(int index) {
  if (record_ == nullptr) return kNoErr;
  if (index == kDefaultSettingIndex && store_.SettingsFilePath(FileName(*record_)).empty()) {
    // No settings folder was found (the tools work by the start-up
    // override): there is no file to read, and the factory values are the
    // record kind's own.
    const ToolTypeInfo* info = FindToolType(type_);
    const RecordKind* kind = info != nullptr ? FindRecordKind(info->fileName) : nullptr;
    if (kind == nullptr) return kCantHappenErr;
    kind->fillDefaults(record_);
  } else if (ASErr code = store_.ApplyToRecord(*record_, recordSize_, index); code != kNoErr) {
    return code;
  }
  RefreshView();
  return kNoErr;
}

void ToolCtrlr::RefreshView() {
  if (view_) view_->RefreshView();
}

ASErr ToolCtrlr::FormatReadout(std::string& text) {
  text.clear();
  return kNoErr;
}

ASErr ToolCtrlr::MouseDown(const ToolEvent&) { return kNoErr; }
std::unique_ptr<ToolViewController> ToolCtrlr::MakeOwnView(ToolViewOwner&) { return nullptr; }
ASErr ToolCtrlr::MouseDrag(const ToolEvent&) { return kNoErr; }
ASErr ToolCtrlr::MouseUp(const ToolEvent&) { return kNoErr; }

RecordNames& ToolCtrlr::PresetRecord() { return *record_; }
std::size_t ToolCtrlr::PresetRecordSize() const { return recordSize_; }

std::unique_ptr<ToolCtrlr> CreateToolCtrlr(int type, PresetStore& store, ASErr& code, ToolCtrlrMaker maker) {
  code = kNoErr;
  if (!IsToolTypeAssigned(type)) {
    code = kBadParameterErr;
    return nullptr;
  }
  // Tools whose family is not built yet get the base, which selects, shows
  // and stores like the others and ignores the mouse.
  std::unique_ptr<ToolCtrlr> controller = maker != nullptr ? maker(type, store) : nullptr;
  if (!controller) controller.reset(new ToolCtrlr(type, store));
  if (code = controller->Init(); code != kNoErr) return nullptr;
  // The plug-in puts the option view into the shared tool panel
  // (QuillmorphPlugin::AttachToolView), which it owns.
  return controller;
}

ToolCtrlr* CurrentToolCtrlr() { return CurrentSlot(); }

}  // namespace qm

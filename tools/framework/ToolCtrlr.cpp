#include "tools/framework/ToolCtrlr.h"

#include "presets/RecordCodec.h"
#include "shell/HostSuites.h"

namespace qm {
namespace {

ToolCtrlr*& CurrentSlot() {
  static ToolCtrlr* current = nullptr;
  return current;
}

}  // namespace

void QuillmorphCtrlr::RebuildPresetMenu(const std::vector<std::string>&, int) {}
void QuillmorphCtrlr::ApplyPreset(int) {}
void QuillmorphPanelCtrlr::RefreshView() {}

ToolCtrlr::ToolCtrlr(int type, PresetStore& store) : type_(type), store_(store) { CurrentSlot() = this; }

ToolCtrlr::~ToolCtrlr() {
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
  if (store_.Target() == this) store_.SetTarget(nullptr);
  if (record_ == nullptr) return;
  // The user's last values survive the tool; a failed write loses only them.
  store_.StoreRecord(*record_, recordSize_, kLastSettingIndex);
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

void ToolCtrlr::RebuildPresetMenu(const std::vector<std::string>&, int) {
  // The flyout's preset items come with the option views.
}

ASErr ToolCtrlr::FormatReadout(std::string& text) {
  text.clear();
  return kNoErr;
}

RecordNames& ToolCtrlr::PresetRecord() { return *record_; }
std::size_t ToolCtrlr::PresetRecordSize() const { return recordSize_; }

std::unique_ptr<ToolCtrlr> CreateToolCtrlr(int type, PresetStore& store, ASErr& code) {
  code = kNoErr;
  if (!IsToolTypeAssigned(type)) {
    code = kBadParameterErr;
    return nullptr;
  }
  // Each tool's own controller class derives from ToolCtrlr as its family
  // arrives; until then every tool gets the base.
  std::unique_ptr<ToolCtrlr> controller(new ToolCtrlr(type, store));
  if (code = controller->Init(); code != kNoErr) return nullptr;
  // Hook: the option view is created inside the shared tool panel and
  // attached here once the views exist.
  return controller;
}

ToolCtrlr* CurrentToolCtrlr() { return CurrentSlot(); }

}  // namespace qm

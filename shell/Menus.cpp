/*
 * Builds the plug-in's submenu in the host's menus and answers its commands. RegisterMenus adds a
 * menu group, a parent item and a submenu group, then adds the items in a fixed order and keeps
 * each item's handle in globals_->menuItems. OnMenuGo tells which item was chosen by comparing the
 * message's handle with those slots. Help and preferences run even when the plug-in is not ready,
 * and the group items go to ShowGroupPanel. OnMenuUpdate checks the group item whose panel is
 * shown, and OpenHelp creates the help panel through CreatePanelWithAbout, which also installs the
 * about-only flyout handler.
 */
#include "shell/Menus.h"

#include <cstdio>
#include <cstring>

#include "QMCodes.h"
#include "QMSuites.h"
#include "help/AboutBox.h"
#include "hostapi/HostSuites.h"
#include "hostapi/ModalDialog.h"
#include "hostapi/ViewBridge.h"
#include "presets/PrefsDialog.h"
#include "presets/PresetStore.h"
#include "resources/dialogs/AppDialogs.h"
#include "shell/QuillmorphPlugin.h"

namespace qm {
namespace {

// Menu options as the host reads them; their meaning is the host's.
constexpr std::int32_t kGroupOptions = 3;
// Options for the second AddMenuGroup call on the same group name, made after every item is in
// place.
constexpr std::int32_t kGroupOptionsAgain = 4;
constexpr std::int32_t kSubmenuGroupOptions = 0;
constexpr std::int32_t kParentItemOptions = 1;
constexpr std::int32_t kCommandOptions = 0;
constexpr std::int32_t kGroupItemOptions = 1;
constexpr std::int32_t kSeparatorOptions = 4;

// Item texts indexed by group kind, the same index that is added to kMenuGroupItem0 for the handle
// slot; entries past the given initialisers would be null.
constexpr const char* kGroupItemTexts[kGroupKindCount] = {"Live フチをぼかす", "Live 回転／反転ミラー",
                                                          "Live 壁紙（結晶パターン）"};

// Frees a block of host memory on every way out.
class BlockScope {
 public:
  // The block may be null, in which case the destructor does nothing.
  explicit BlockScope(void* block) : block_(block) {}
  // Frees only while the blocks suite is still present; without it the block is left as it is.
  ~BlockScope() {
    if (block_ != nullptr && Suites().blocks != nullptr) Suites().blocks->FreeBlock(block_);
  }
  // Not copyable, so each block is freed at most once.
  BlockScope(const BlockScope&) = delete;
  BlockScope& operator=(const BlockScope&) = delete;

 private:
  void* block_;
};

}  // namespace

// Returns kCantHappenErr before any host call when the menu suite or the globals are missing. Each
// host error is returned at once, so a failure partway leaves the items added so far in the menu
// and the later menuItems slots as they were.
ASErr QuillmorphPlugin::RegisterMenus() {
  const AIMenuSuite* menu = Suites().menu;
  if (menu == nullptr || globals_ == nullptr) return kCantHappenErr;
  AIMenuGroup group = nullptr;
  if (ASErr code = menu->AddMenuGroup(kMenuGroupName, kGroupOptions, kMenuNearGroupName, &group); code != kNoErr)
    return code;
  AIMenuItemHandle parent = nullptr;
  // The parent item sits in the group and becomes the anchor that AddMenuGroupAsSubMenu hangs the
  // submenu on.
  if (ASErr code = menu->AddMenuItem(pluginRef(), kSubmenuName, group, kSubmenuText, kParentItemOptions, &parent);
      code != kNoErr)
    return code;
  AIMenuGroup submenu = nullptr;
  if (ASErr code = menu->AddMenuGroupAsSubMenu(kSubmenuName, kSubmenuGroupOptions, parent, &submenu); code != kNoErr)
    return code;

  // Adds to the submenu and writes the handle into `slot` only on success; separators pass nullptr
  // because OnMenuGo never compares them.
  auto add = [&](const char* name, const char* text, std::int32_t options, AIMenuItemHandle* slot) {
    AIMenuItemHandle item = nullptr;
    const ASErr code = menu->AddMenuItem(pluginRef(), name, submenu, text, options, &item);
    if (code == kNoErr && slot != nullptr) *slot = item;
    return code;
  };
  AIMenuItemHandle* items = globals_->menuItems;
  if (ASErr code =
          add("Quillmorph_Menu_ShowPanel", "選択Liveオブジェクトの編集", kCommandOptions, &items[kMenuEditLiveObject]);
      code != kNoErr)
    return code;
  // Every separator uses the same kSeparatorName.
  if (ASErr code = add(kSeparatorName, "-", kSeparatorOptions, nullptr); code != kNoErr) return code;
  for (int type = 0; type < kGroupKindCount; ++type) {
    char name[32];
    // Two-digit item names: type 1 gives "Quillmorph3_01", which fits well within the 32 bytes.
    std::snprintf(name, sizeof name, "Quillmorph3_%02d", type);
    if (ASErr code = add(name, kGroupItemTexts[type], kGroupItemOptions, &items[kMenuGroupItem0 + type]);
        code != kNoErr)
      return code;
  }
  if (ASErr code = add(kSeparatorName, "-", kSeparatorOptions, nullptr); code != kNoErr) return code;
  if (ASErr code = add("Quillmorph_Menu_Prefs", "環境設定...", kCommandOptions, &items[kMenuPreferences]);
      code != kNoErr)
    return code;
  if (ASErr code = add("Quillmorph_Menu_Help", "ヘルプ", kCommandOptions, &items[kMenuHelp]); code != kNoErr)
    return code;
  if (ASErr code = add(kSeparatorName, "-", kSeparatorOptions, nullptr); code != kNoErr) return code;

  // The group is added once more with kGroupOptionsAgain; the handle it writes to `group` is not
  // used afterwards.
  if (ASErr code = menu->AddMenuGroup(kMenuGroupName, kGroupOptionsAgain, kMenuNearGroupName, &group); code != kNoErr)
    return code;
  // No group kind is current yet, so OnMenuUpdate checks none of the group items until
  // currentGroupType is set.
  globals_->currentGroupType = kNoType;
  return kNoErr;
}

// A null globals or message answers kNoErr, so the host sees the command as handled; an
// EnsureReady failure is returned before any item is looked at.
ASErr QuillmorphPlugin::OnMenuGo(AIMenuMessage* message) {
  if (globals_ == nullptr || message == nullptr) return kNoErr;
  if (ASErr code = EnsureReady(); code != kNoErr) return code;
  const AIMenuItemHandle item = message->menuItem;
  if (item == nullptr) return kNoErr;
  const AIMenuItemHandle* items = globals_->menuItems;
  // Settings that could not be prepared still leave help and the
  // preferences (with their defaults) to the user.
  const bool isHelp = item == items[kMenuHelp];
  const bool isPrefs = item == items[kMenuPreferences];
  // When not ready, every other item is ignored with kNoErr.
  if (!ready() && !isHelp && !isPrefs) return kNoErr;

  if (isHelp) {
    globals_->helpTopic = 0;
    // Passing true makes a second choice of help hide a help panel that is already shown.
    return OpenHelp(true);
  }
  if (isPrefs) {
    const SPBlocksSuite* blocks = Suites().blocks;
    if (blocks == nullptr || prefs_ == nullptr) return kCantHappenErr;
    void* block = nullptr;
    // The dialog edits a host block that holds a copy of prefs_, so a cancelled dialog leaves
    // prefs_ untouched; BlockScope frees the block on every return below.
    if (ASErr code = blocks->AllocateBlock(sizeof(PrefsData), PrefsData::kRecordName, &block); code != kNoErr)
      return code;
    if (block == nullptr) return kOutOfMemoryErr;
    BlockScope scope(block);
    std::memcpy(block, static_cast<const void*>(prefs_), sizeof(PrefsData));
    // Only 0 (OK) goes on. A cancel (1) and a dialog that could not run (-1) both return kNoErr
    // without copying back.
    if (RunPreferencesDialog(*static_cast<PrefsData*>(block)) != 0) return kNoErr;
    std::memcpy(static_cast<void*>(prefs_), block, sizeof(PrefsData));
    // Not ready, the settings were never prepared nor the stored values
    // loaded: the dialog showed the defaults, and writing them would
    // overwrite what the user stored. They hold for this session.
    if (!ready()) return kNoErr;
    // A store failure returns before the views are refreshed, while prefs_ already holds the new
    // values.
    if (ASErr code = StorePreferences(); code != kNoErr) return code;
    RefreshVisibleToolView();
    RefreshVisibleGroupView(kGroupRefreshPreferences);
    return kNoErr;
  }
  if (item == items[kMenuEditLiveObject]) {
    const std::int16_t type = SelectedGroupType();
    // A kind outside 0 to kGroupKindCount - 1 does nothing. The edit command passes false here,
    // while the group items below pass true.
    if (type >= 0 && type < kGroupKindCount) return ShowGroupPanel(type, false);
    return kNoErr;
  }
  for (std::int16_t type = 0; type < kGroupKindCount; ++type)
    if (item == items[kMenuGroupItem0 + type]) return ShowGroupPanel(type, true);
  return kNoErr;
}

// Checks a group item only when the group panel is shown and its kind equals currentGroupType, so
// at most one item is checked. Slots left null by a failed registration are skipped. The first
// error is kept, but every later item is still updated.
ASErr QuillmorphPlugin::OnMenuUpdate(AIMenuMessage*) {
  const AIMenuSuite* menu = Suites().menu;
  if (menu == nullptr || globals_ == nullptr) return kNoErr;
  const bool shown = IsPanelShown(groupPanel_);
  ASErr first = kNoErr;
  for (int type = 0; type < kGroupKindCount; ++type) {
    const AIMenuItemHandle item = globals_->menuItems[kMenuGroupItem0 + type];
    if (item == nullptr) continue;
    const ASErr code = menu->CheckItem(item, shown && globals_->currentGroupType == type);
    if (first == kNoErr) first = code;
  }
  return first;
}

namespace {

// The flyout of a panel whose own items come with its subsystem: the about
// item works from the start. Called by the host directly, so nothing may
// escape.
void AboutOnlyFlyout(AIPanelRef, std::uint32_t itemId) {
  // Every exception is swallowed because the host calls this directly.
  try {
    if (itemId == kFlyoutAbout) ShowAboutBox();
  } catch (...) {
  }
}

}  // namespace

// `created` is true only when the record had no panel before the call. The handler is set just for
// a new panel, so an existing panel keeps whatever handler it has. A missing panel suite gives
// kCantHappenErr even though the panel now exists.
ASErr CreatePanelWithAbout(PanelRecord& record, bool withPresets, const char* identifier) {
  const bool created = record.panel == nullptr;
  if (ASErr code = CreatePanel(record, withPresets, identifier); code != kNoErr) return code;
  if (!created) return kNoErr;
  const AIPanelSuite* panel = Suites().panel;
  return panel != nullptr ? panel->SetFlyoutMenuHandler(record.panel, &AboutOnlyFlyout) : kCantHappenErr;
}

// With `toggle`, a shown help panel is hidden; without it, a shown panel is left alone. Otherwise
// the panel is created if needed and shown.
ASErr QuillmorphPlugin::OpenHelp(bool toggle) {
  // The help view, and with it the topic's page, attaches to the panel with
  // the help subsystem.
  if (IsPanelShown(helpPanel_)) return toggle ? ShowPanel(helpPanel_, false) : kNoErr;
  if (ASErr code = CreatePanelWithAbout(helpPanel_, false, kHelpPanelId); code != kNoErr) return code;
  return ShowPanel(helpPanel_, true);
}

int QuillmorphPlugin::RunPreferencesDialog(PrefsData& working) {
  // -1 when the preset store or its host is missing, which OnMenuGo treats like a cancel.
  if (!presetStore_ || !presetHost_) return -1;
  PrefsDialog controller(working, *presetStore_, *presetHost_);
  ViewBridge bridge(dialogs::PrefsDialogTemplate(), &controller);
  controller.Show(bridge.window());
  // Starts as cancel; RunModalDialog also leaves cancel when the host has no view suite or no
  // answer came.
  int result = ui::kIdCancel;
  if (RunModalDialog(bridge, dialogs::kPrefsDialogTitle, &result) != kNoErr) return -1;
  return result == ui::kIdOk ? 0 : 1;
}

ASErr QuillmorphPlugin::StorePreferences() {
  // kCantHappenErr when either the store or the settings are missing.
  if (!presetStore_ || prefs_ == nullptr) return kCantHappenErr;
  return presetStore_->StoreRecord(*prefs_, -1);
}

}  // namespace qm

// What the subsystems know of the plug-in's host panels: the record of one
// panel and its flyout menu, whether the host shows it, and the flyout's
// item ids. Creating, placing and closing panels is the shell's
// (shell/Panels.h); the tool controllers only fill the flyout and ask
// whether their panel is shown.
#pragma once

#include "QMCodes.h"
#include "QMSuites.h"
#include "QMTypes.h"
#include "hostapi/HostSuites.h"

namespace qm {

// One panel and its flyout menu; both null until the panel is first used.
struct PanelRecord {
  AIPanelRef panel = nullptr;
  AIPanelFlyoutMenuRef flyout = nullptr;
  // How many preset items (kFlyoutFirstPreset and up) the flyout holds now.
  // The flyout outlives the controllers that fill it, so the count is the
  // panel's: the next controller removes what the last one inserted.
  int presetItemCount = 0;
};

// Flyout menu item ids. Preset names follow as kFlyoutFirstPreset and up.
enum FlyoutItem : unsigned {
  kFlyoutFactorySettings = 1,  // "初期設定"
  kFlyoutSeparator1 = 2,
  kFlyoutEditPresets = 3,  // "プリセットを編集..."
  kFlyoutSeparator2 = 4,
  kFlyoutSeparator3 = 5,
  kFlyoutAbout = 6,  // "このプラグインについて..."
  kFlyoutFirstPreset = 7,
};

// True when the record holds a panel that the host shows.
inline bool IsPanelShown(const PanelRecord& record) {
  const AIPanelSuite* suite = Suites().panel;
  AIBoolean shown = 0;
  return record.panel != nullptr && suite != nullptr && suite->IsShown(record.panel, &shown) == kNoErr && shown != 0;
}

}  // namespace qm

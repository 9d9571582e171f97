// The plug-in's three host panels (the shared tool panel, the plug-in group
// panel and the help panel): creation with the flyout menu, placement, and
// closing with the location kept in the host's preferences so that a panel
// comes back where the user left it.
#pragma once

#include "QMCodes.h"
#include "QMSuites.h"
#include "QMTypes.h"
#include "hostapi/HostSuites.h"
#include "shell/PanelPlacement.h"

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

// Panel identifiers, which are also the preference prefixes of their
// locations.
inline constexpr char kToolPanelId[] = "__TrGL_Quillmorph_v16_PrefsPrefix__";
inline constexpr char kGroupPanelId[] = "__TrGL_QuillmorphPG_v2_PrefsPrefix__";
inline constexpr char kHelpPanelId[] = "__TrGL_Quillmorph3Help_v20_PrefsPrefix__";
// Preference suffix under the identifier.
inline constexpr char kPanelLocationKey[] = "Location";
inline constexpr char kPanelTitle[] = "Quillmorph2";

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

// Creates the flyout menu (with the preset items for the tool and group
// panels) and the hidden host panel, measures the scale factor and the
// window offset, and moves the panel to its stored location or the next
// default one. On failure whatever was created is destroyed again, the
// record stays empty and the host's code is returned. A record that already
// holds a panel is left alone (0).
ASErr CreatePanel(PanelRecord& record, bool withPresets, const char* identifier);

// Stores the panel's location under `identifier` (a default location when
// the panel stands off the screen), hides it and destroys the flyout menu,
// then the panel; the record is empty afterwards. Failures are not shown:
// closing happens at shut-down and when a controller goes away.
void ClosePanel(PanelRecord& record, const char* identifier);

// True when the record holds a panel that the host shows. Inline: the tool
// controllers, below the shell, ask it too.
inline bool IsPanelShown(const PanelRecord& record) {
  const AIPanelSuite* suite = Suites().panel;
  AIBoolean shown = 0;
  return record.panel != nullptr && suite != nullptr && suite->IsShown(record.panel, &shown) == kNoErr && shown != 0;
}
// Shows or hides the panel (0 when there is none and `show` is false).
ASErr ShowPanel(const PanelRecord& record, bool show);

// The next default location (stored units: see ScreenToStored) on the full
// screen; successive calls cascade by 64 pixels and restart after six.
ScreenPoint DefaultPanelLocation();

// Pixels per panel unit, measured when the last panel was created (1 until
// then).
double PanelScaleFactor();
// The window top-left measured when the last panel was created.
ScreenPoint PanelWindowOffset();
// Back to the values before any panel was created (the plug-in's start-up).
void ResetPanelPlacement();

}  // namespace qm

/*
 * Creates, places, shows and closes host panels through the host's panel and flyout suites.
 * CreatePanel makes and fills a flyout, creates the hidden panel with it, sets its icons and calls
 * Place. Place records the shared scale and window offset and moves the panel to its stored or
 * default location. ClosePanel reverses this: it stores the location, hides the panel and destroys
 * the flyout, then the panel. The single Placement is shared by all panels, so scale and offset
 * are those of the panel created last, and the cascade runs across all panels until
 * ResetPanelPlacement.
 */
#include "shell/Panels.h"

#include "QMCodes.h"
#include "QMSuites.h"
#include "hostapi/Globals.h"
#include "hostapi/HostSuites.h"
#include "shell/QuillmorphPlugin.h"

namespace qm {
namespace {

// Passed unchanged to the panel suite's Create and SetIcons.
constexpr std::int32_t kPanelStateCount = 1;
constexpr std::int32_t kPanelMinWidth = 100;
constexpr std::int32_t kPanelMinHeight = 2;
constexpr std::int32_t kLightIconId = 19000;
constexpr std::int32_t kDarkIconId = 19100;

struct Placement {
  // Pixels per panel unit, measured by the last Place.
  double scale = 1.0;
  // Window top-left at the last creation; ClosePanel subtracts it from the window position before
  // converting to stored units.
  ScreenPoint windowOffset;
  // Running offset that NextCascadeLocation advances on each default location.
  std::int32_t cascadeOffsetPx = 0;
};

// A function-local static, built on first use and shared by every panel.
Placement& PlacementState() {
  static Placement placement;
  return placement;
}

// Prefers the version kept in the globals and falls back to the runtime suite. With neither it is
// 0, which is not above kLastPanelUnitHostVersion, so the rule for older hosts (divide by the
// scale) applies.
std::int32_t HostMajorVersion() {
  if (const QuillmorphGlobals* globals = Globals()) return globals->settings.hostMajorVersion;
  std::int32_t major = 0;
  if (const AIRuntimeSuite* runtime = Suites().runtime) runtime->GetAppMajorVersion(&major);
  return major;
}

// Both sizes stay 0 when the user suite or its function is missing. Then every location counts as
// off the screen: with a window 100 wide, the right limit is 0 - 50 = -50, and x = 0 exceeds it.
ScreenPoint ScreenSize() {
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (const AIUserSuite* user = Suites().user; user != nullptr && user->GetScreenSize != nullptr)
    user->GetScreenSize(&width, &height);
  return {width, height};
}

// Dereferences the flyout suite, which CreatePanel has checked beforehand. Preset items come only
// with `withPresets`, and the about item is always last. The first failure is returned, leaving a
// partly filled flyout for the caller to destroy.
ASErr FillFlyout(AIPanelFlyoutMenuRef flyout, bool withPresets) {
  const AIPanelFlyoutMenuSuite& menu = *Suites().panelFlyoutMenu;
  if (withPresets) {
    if (ASErr code = menu.AppendItem(flyout, kFlyoutFactorySettings, "初期設定"); code != kNoErr) return code;
    if (ASErr code = menu.AppendSeparator(flyout, kFlyoutSeparator1); code != kNoErr) return code;
    if (ASErr code = menu.AppendItem(flyout, kFlyoutEditPresets, "プリセットを編集..."); code != kNoErr) return code;
    if (ASErr code = menu.AppendSeparator(flyout, kFlyoutSeparator2); code != kNoErr) return code;
    if (ASErr code = menu.AppendSeparator(flyout, kFlyoutSeparator3); code != kNoErr) return code;
  }
  return menu.AppendItem(flyout, kFlyoutAbout, "このプラグインについて...");
}

// Measures the new panel, then puts it at its place.
ASErr Place(AIPanelRef panel, const char* identifier) {
  const AIPanelSuite& panels = *Suites().panel;
  AIRect window{};
  if (ASErr code = panels.GetWindowRect(panel, &window); code != kNoErr) return code;
  AIPoint size{};
  if (ASErr code = panels.GetSize(panel, &size); code != kNoErr) return code;
  Placement& placement = PlacementState();
  placement.windowOffset = {window.left, window.top};
  // Example: a window 200 pixels wide on a panel 100 units wide gives a scale of 2. A stored (50,
  // 30) then moves to (100, 60) on hosts above version 17, and to (25, 15) on older ones.
  placement.scale = qm::PanelScaleFactor(window.right - window.left, size.h);

  ScreenPoint stored;
  AIPoint preference{};
  const AIPreferenceSuite* prefs = Suites().preference;
  // Uses the stored location when it can be read, otherwise the next cascade location, which
  // advances the cascade.
  if (prefs != nullptr && prefs->GetPointPreference(identifier, kPanelLocationKey, &preference) == kNoErr)
    stored = {preference.h, preference.v};
  else
    stored = DefaultPanelLocation();
  const ScreenPoint target = StoredToScreen(stored, placement.scale, HostMajorVersion());
  const AIPoint topLeft{target.x, target.y};
  return panels.Move(panel, &topLeft);
}

}  // namespace

// A record that already holds a panel returns kNoErr untouched. A missing suite gives
// kCantHappenErr. Without a current plug-in, a null plug-in reference is passed to Create.
ASErr CreatePanel(PanelRecord& record, bool withPresets, const char* identifier) {
  if (record.panel != nullptr) return kNoErr;
  const HostSuites& suites = Suites();
  if (suites.panel == nullptr || suites.panelFlyoutMenu == nullptr) return kCantHappenErr;
  const QuillmorphPlugin* plugin = CurrentPlugin();
  const SPPluginRef self = plugin != nullptr ? plugin->pluginRef() : nullptr;

  // A flyout left over from a failed creation is not reused: start clean.
  if (record.flyout != nullptr) {
    suites.panelFlyoutMenu->Destroy(record.flyout);
    record.flyout = nullptr;
  }
  // Preset items belong to the flyout being replaced, so their count starts again at 0.
  record.presetItemCount = 0;
  AIPanelFlyoutMenuRef flyout = nullptr;
  if (ASErr code = suites.panelFlyoutMenu->Create(&flyout); code != kNoErr) return code;
  AIPanelRef panel = nullptr;
  ASErr code = FillFlyout(flyout, withPresets);
  if (code == kNoErr)
    code = suites.panel->Create(self, identifier, kPanelTitle, kPanelStateCount, kPanelMinWidth, kPanelMinHeight,
                                flyout, &panel);
  if (code == kNoErr) code = suites.panel->SetIcons(panel, kLightIconId, kDarkIconId);
  // Each step runs only if the previous ones succeeded, and any failure falls through to the
  // cleanup below.
  if (code == kNoErr) code = Place(panel, identifier);
  // Destroys the panel, if one was made, before its flyout. The record is written only on success,
  // so it stays empty.
  if (code != kNoErr) {
    if (panel != nullptr) suites.panel->Destroy(panel);
    suites.panelFlyoutMenu->Destroy(flyout);
    return code;
  }
  record.panel = panel;
  record.flyout = flyout;
  return kNoErr;
}

// The location is saved only when the window rectangle can be read. An off-screen panel saves a
// default location, which also advances the cascade. The flyout is destroyed before the panel, and
// the record is cleared even when the suites are missing.
void ClosePanel(PanelRecord& record, const char* identifier) {
  const HostSuites& suites = Suites();
  if (record.panel != nullptr && suites.panel != nullptr) {
    AIRect window{};
    if (suites.panel->GetWindowRect(record.panel, &window) == kNoErr) {
      const Placement& placement = PlacementState();
      // Example: a window at (300, 200) with a window offset of (10, 20) gives (290, 180) before
      // conversion to stored units.
      const ScreenPoint locationPx{window.left - placement.windowOffset.x, window.top - placement.windowOffset.y};
      const ScreenPoint windowSizePx{window.right - window.left, window.bottom - window.top};
      const ScreenPoint stored = IsOffScreen(locationPx, windowSizePx, ScreenSize())
                                     ? DefaultPanelLocation()
                                     : ScreenToStored(locationPx, placement.scale, HostMajorVersion());
      const AIPoint preference{stored.x, stored.y};
      if (suites.preference != nullptr)
        suites.preference->PutPointPreference(identifier, kPanelLocationKey, &preference);
    }
    suites.panel->Show(record.panel, false);
  }
  if (record.flyout != nullptr && suites.panelFlyoutMenu != nullptr) suites.panelFlyoutMenu->Destroy(record.flyout);
  record.flyout = nullptr;
  record.presetItemCount = 0;
  if (record.panel != nullptr && suites.panel != nullptr) suites.panel->Destroy(record.panel);
  record.panel = nullptr;
}

ASErr ShowPanel(const PanelRecord& record, bool show) {
  // No panel is an error only when asked to show it.
  if (record.panel == nullptr) return show ? kCantHappenErr : kNoErr;
  if (Suites().panel == nullptr) return kCantHappenErr;
  return Suites().panel->Show(record.panel, show);
}

// Each call advances the shared cascade, including calls made while closing a panel.
ScreenPoint DefaultPanelLocation() { return NextCascadeLocation(PlacementState().cascadeOffsetPx, ScreenSize()); }

double PanelScaleFactor() { return PlacementState().scale; }
void ResetPanelPlacement() { PlacementState() = Placement{}; }

}  // namespace qm

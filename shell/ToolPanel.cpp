// The shared tool panel: the selected tool's option view inside it, its
// title, its size, and its flyout menu of presets.
#include <algorithm>
#include <cmath>
#include <exception>

#include "QMCodes.h"
#include "QMSuites.h"
#include "help/AboutBox.h"
#include "hostapi/HostSuites.h"
#include "presets/PresetStore.h"
#include "presets/RecordCodec.h"
#include "shell/QuillmorphPlugin.h"
#include "tools/framework/views/ToolViews.h"

namespace qm {
namespace {

// The host calls these directly, not through PluginMain: nothing may
// escape them.
void ToolPanelFlyout(AIPanelRef, std::uint32_t itemId) {
  try {
    if (QuillmorphPlugin* plugin = CurrentPlugin(); plugin != nullptr) plugin->OnToolPanelMenu(itemId);
  } catch (...) {
  }
}

void ToolPanelResized(AIPanelRef) {
  try {
    if (QuillmorphPlugin* plugin = CurrentPlugin(); plugin != nullptr) plugin->FitToolViewToPanel();
  } catch (...) {
  }
}

// Panel units for `pixels`, rounded half away from zero as every panel
// measure is, and never less than one, so that a tiny view still gets a
// panel the user can find.
std::int32_t ToPanelUnits(int pixels) {
  const double scale = PanelScaleFactor() > 0 ? PanelScaleFactor() : 1.0;
  return std::max<std::int32_t>(1, RoundToPixel(pixels / scale));
}

}  // namespace

void QuillmorphPlugin::SetToolFlyoutEnabled(bool enabled) {
  const AIPanelFlyoutMenuSuite* flyout = Suites().panelFlyoutMenu;
  if (flyout == nullptr || toolPanel_.flyout == nullptr) return;
  // The about item stays available whatever the state of the tool.
  flyout->EnableItem(toolPanel_.flyout, kFlyoutFactorySettings, enabled);
  flyout->EnableItem(toolPanel_.flyout, kFlyoutEditPresets, enabled);
  for (int i = 0; i < toolPanel_.presetItemCount; ++i)
    flyout->EnableItem(toolPanel_.flyout, kFlyoutFirstPreset + i, enabled);
  if (const AIPanelSuite* panel = Suites().panel; panel != nullptr && toolPanel_.panel != nullptr)
    panel->SetInactive(toolPanel_.panel, !enabled);
}

ASErr QuillmorphPlugin::AttachToolView(ToolCtrlr& controller) {
  const HostSuites& suites = Suites();
  if (suites.panel == nullptr || suites.panelFlyoutMenu == nullptr) return kCantHappenErr;
  if (ASErr code = CreatePanel(toolPanel_, true, kToolPanelId); code != kNoErr) return code;
  const AIPanelSuite& panel = *suites.panel;
  globals_->panelToolType = static_cast<std::int16_t>(controller.type());
  if (ASErr code = panel.SetTitle(toolPanel_.panel, ToolFullTitle(controller.type()).c_str()); code != kNoErr)
    return code;
  controller.SetPanel(&toolPanel_);
  if (controller.HasRecord()) {
    presetStore_->SetTarget(&controller);
    if (UserFolder(globals_->settings).empty()) {
      // No settings folder (the tools work by the start-up override): no
      // presets to list, and no broken file to warn about.
      controller.RebuildPresetMenu({}, 0);
    } else {
      // A preset file that cannot be listed has shown its alert; the tool
      // still works with an empty preset list.
      presetStore_->Refresh(true, false);
    }
  } else {
    presetStore_->SetTarget(nullptr);
    // The presets of the tool picked before are not this one's.
    controller.RebuildPresetMenu({}, 0);
    suites.panelFlyoutMenu->EnableItem(toolPanel_.flyout, kFlyoutFactorySettings, false);
    suites.panelFlyoutMenu->EnableItem(toolPanel_.flyout, kFlyoutEditPresets, false);
    suites.panelFlyoutMenu->EnableItem(toolPanel_.flyout, kFlyoutAbout, true);
  }
  if (ASErr code = panel.SetFlyoutMenuHandler(toolPanel_.panel, &ToolPanelFlyout); code != kNoErr) return code;

  std::unique_ptr<ToolViewController> view = CreateToolView(controller);
  if (view) {
    ToolViewController* shown = view.get();
    // The view has set the tool's help topic; a second "?" keeps the page
    // in view rather than taking it away.
    shown->SetHelpHook([this] { OpenHelp(false); });
    // A host without views still gets the panel; the view then works unseen.
    if (ASErr code = shown->Attach(toolPanel_.panel); code != kNoErr && code != kSuiteNotFoundErr) return code;
    const ui::Size size = shown->window().ClientSize();
    viewMinSize_ = AIPoint{ToPanelUnits(size.width), ToPanelUnits(size.height)};
    const AIPoint maxSize{viewMinSize_.h * 2, viewMinSize_.v * 2};
    if (ASErr code = panel.SetSizes(toolPanel_.panel, &viewMinSize_, &viewMinSize_, &maxSize); code != kNoErr)
      return code;
    if (ASErr code = panel.SetSizeChangedHandler(toolPanel_.panel, &ToolPanelResized); code != kNoErr) return code;
    controller.SetView(std::move(view));
  }
  if (ASErr code = ShowPanel(toolPanel_, true); code != kNoErr) return code;
  controller.RefreshView();
  return kNoErr;
}

void QuillmorphPlugin::FitToolViewToPanel() {
  const AIPanelSuite* panel = Suites().panel;
  if (panel == nullptr || toolPanel_.panel == nullptr || !toolCtrlr_ || toolCtrlr_->view() == nullptr) return;
  AIPoint size{};
  if (panel->GetSize(toolPanel_.panel, &size) != kNoErr) return;
  if (size.h < viewMinSize_.h || size.v < viewMinSize_.v) return;
  const double scale = PanelScaleFactor() > 0 ? PanelScaleFactor() : 1.0;
  toolCtrlr_->view()->window().Resize(
      ui::Size{static_cast<int>(std::lround(size.h * scale)), static_cast<int>(std::lround(size.v * scale))});
}

ASErr QuillmorphPlugin::OnToolPanelMenu(std::uint32_t itemId) {
  ToolCtrlr* controller = CurrentToolCtrlr();
  switch (itemId) {
    case kFlyoutFactorySettings:
      return controller != nullptr ? controller->ApplyValues(kDefaultSettingIndex) : kNoErr;
    case kFlyoutEditPresets:
      // The preset dialog arrives with the preset editing views.
      return kNoErr;
    case kFlyoutAbout:
      return ShowAboutBox();
    default:
      if (itemId >= kFlyoutFirstPreset && controller != nullptr)
        return controller->ApplyValues(static_cast<int>(itemId - kFlyoutFirstPreset));
      return kNoErr;
  }
}

void QuillmorphPlugin::RefreshToolView() {
  if (toolCtrlr_) toolCtrlr_->RefreshView();
}

}  // namespace qm

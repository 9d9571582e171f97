// The one plug-in object. At start-up it allocates the globals block,
// registers what the host shows (menus, the annotator; plug-in groups,
// filters, live effects and tools as their subsystems arrive) and the
// notifiers it listens to. The first real use (a tool selection, a menu
// command, a filter or effect edit, an action, an opened document) runs the
// lazy initialisation, which prepares the settings storage and loads the
// preferences. Its notifier handler keeps the views in step with the
// document; shut-down closes the panels, storing where they stood, and
// releases everything. Controllers reach it through CurrentPlugin().
#pragma once

#include <memory>
#include <span>

#include "QMMessages.h"
#include "effects/framework/EffectHandler.h"
#include "groups/framework/PG.h"
#include "groups/framework/PGCtrlr.h"
#include "shell/GroupPanel.h"
#include "hostapi/Globals.h"
#include "records/PrefsData.h"
#include "shell/Panels.h"
#include "shell/Plugin.h"
#include "tools/framework/ToolCtrlr.h"
#include "tools/framework/ToolSupport.h"

namespace qm {

class PresetHost;
class PresetStore;

// The plug-in's notifier name (the internal notifier's type and text are
// the tools', ToolSupport.h).
inline constexpr char kPluginNotifierName[] = "TrGL_Quillmorph3_Plugin";
inline constexpr char kAnnotatorName[] = "Quillmorph Annotator";
// The plug-in's host option bit that start-up clears; its meaning is the
// host's, and nothing here depends on it.
inline constexpr std::int32_t kClearedPluginOption = 2;

// Reasons passed to the group view's refresh.
inline constexpr int kGroupRefreshPreferences = 1;
inline constexpr int kGroupRefreshDocument = 16;
inline constexpr int kGroupRefreshToolData = 64;

class QuillmorphPlugin : public Plugin {
 public:
  explicit QuillmorphPlugin(SPPluginRef self);
  // Stops being the current plug-in; frees what a failed start-up left.
  ~QuillmorphPlugin() override;

  // The base start-up, then the globals block (settings usable, the
  // Shift+Alt override, the host version), the registrations, the host
  // option bit, the annotator (inactive), the nine notifiers and the
  // preferences record. Any failure releases what was made and answers
  // kStartupFailedErr ("EPN "); an exception leaves through the entry
  // point's boundary, which destroys the object (giving back what it made)
  // and answers the same.
  ASErr OnStartup(SPInterfaceMessage* message) override;
  // The application-started notifier: nothing to do (cursors are shown by
  // resource id).
  ASErr OnAppStarted(AINotifierMessage* message) override;
  // Frees the preferences record, destroys the controllers, closes the
  // three panels storing their locations, frees the globals block, then the
  // base shut-down (lock, suites, current plug-in). The first failure is
  // returned; every step runs regardless.
  ASErr OnShutdown(SPInterfaceMessage* message) override;
  // By the message's notifier: ruler units and document changes refresh the
  // views, a document opened runs the lazy initialisation when not ready,
  // "Tool Send Data" on the internal notifier refreshes the visible views.
  ASErr OnNotify(AINotifierMessage* message) override;
  // "AI Menu": the plug-in's Window submenu (Menus.cpp).
  ASErr OnMenuGo(AIMenuMessage* message) override;
  ASErr OnMenuUpdate(AIMenuMessage* message) override;
  // Messages that need the settings: the lazy initialisation first.
  // The lazy initialisation first; then, for one of the plug-in's tools,
  // the controller of the current type is kept, any other is destroyed and
  // one for the new type created.
  ASErr OnToolSelect(AIToolMessage* message) override;
  // While ready: the readout stops and the tool controller is destroyed
  // (storing its record).
  ASErr OnToolDeselect(AIToolMessage* message) override;
  // Deselect, select again, and ask the host to put the tool panel at (0, 0).
  ASErr OnToolEditOptions(AIToolMessage* message) override;
  // The cursor for the pointer: by tool type, modifiers and what is under it.
  ASErr OnTrackCursor(AIToolMessage* message) override;
  // The mouse dispatch (ToolMessages.cpp): the tool controller's routine
  // between the shared steps (readout, construction art, cursor, undo text).
  ASErr OnMouseDown(AIToolMessage* message) override;
  ASErr OnMouseDrag(AIToolMessage* message) override;
  ASErr OnMouseUp(AIToolMessage* message) override;
  // Live effects, filters and actions (the lazy initialisation first for
  // edits, filter parameters and actions; the others only while ready), by
  // the handle they carry to the effect controller. Filter and effect Go
  // failures are reported through the error alert and returned.
  ASErr OnFilterParameters(AIFilterMessage* message) override;
  ASErr OnFilterGo(AIFilterMessage* message) override;
  ASErr OnEffectEditParameters(AILiveEffectMessage* message) override;
  ASErr OnEffectGo(AILiveEffectMessage* message) override;
  ASErr OnEffectInterpolate(AILiveEffectMessage* message) override;
  ASErr OnEffectScale(AILiveEffectMessage* message) override;
  ASErr OnActionPlay(AIDoActionMessage* message) override;
  EffectHandler* effects() const { return effects_.get(); }
  // Live groups (GroupPanel.cpp): the host's two group messages, by the
  // handle they carry, to the kind's object (only while ready); a failure
  // is shown and returned.
  ASErr OnGroupNotifyEdits(AIPluginGroupMessage* message) override;
  ASErr OnGroupUpdate(AIPluginGroupMessage* message) override;
  PlugingroupHandler* groups() const { return groups_.get(); }
  PGCtrlr* groupCtrlr() const { return groupCtrlr_.get(); }
  // Makes the controller and view of `groupType` in the group panel (the
  // record loaded from its last-used values), replacing the one there.
  ASErr CreateGroupController(std::int16_t groupType);
  // The group panel follows a new selection.
  void FollowGroupSelection();

  ASErr Dispatch(const char* caller, const char* selector, void* message) override;
  // Stores the plug-in CurrentPlugin() answers.
  void SetCurrentPlugin(Plugin* plugin) override;

  // "AI Annotation" / "AI Draw" and "AI Invalidate".
  virtual ASErr OnAnnotationDraw(AIAnnotatorMessage* message);
  virtual ASErr OnAnnotationInvalidate(AIAnnotatorMessage* message);

  // Prepares the settings storage (the ready flag is set there), loads the
  // preferences and creates the effect controllers and the group handler.
  // Runs only while not ready; a failure is returned and the next
  // qualifying message tries again.
  virtual ASErr LazyInit();
  bool ready() const;

  // ---- Registration steps of start-up; each subsystem fills its own.
  virtual ASErr RegisterPluginGroups();
  virtual ASErr CreatePresetStore();
  virtual ASErr RegisterMenus();
  virtual ASErr RegisterFiltersAndEffects();
  // Adds the 28 tools in their four runs with their placement, keeping the
  // handles in the globals block; the first failure stops it.
  virtual ASErr RegisterTools();

  // The tool type (0..30) of `tool`, or kUnknownToolType. The serial
  // drawing tools forget their working art.
  std::uint16_t ToolTypeOf(AIToolHandle tool);
  ToolCtrlr* toolCtrlr() const { return toolCtrlr_.get(); }

  // ---- The shared tool panel (ToolPanel.cpp).
  // The flyout menu's handler: defaults, presets, the preset dialog and the
  // about box for the current tool controller.
  ASErr OnToolPanelMenu(std::uint32_t itemId);
  // The panel was resized: the view follows while the panel is not smaller
  // than the view's own size.
  void FitToolViewToPanel();

  // ---- View hooks. The Visible forms do nothing unless the panel is shown.
  void RefreshVisibleToolView();
  void RefreshVisibleGroupView(int reason);
  virtual void RefreshToolView();
  virtual void RefreshGroupView(int reason);
  // Selection changed while ready: serial tools' working art, the wallpaper
  // pattern edit, the group panel following the selection.
  virtual void FollowSelection();
  // Document closed while the group panel is shown.
  virtual void RefreshGroupPanelForCurrentType();

  // ---- Menu command hooks (Menus.cpp).
  // Shows the help panel at the globals' help topic; with `toggle` (the
  // menu item "ヘルプ") a panel already shown is hidden instead. A view's
  // "?" never hides it.
  virtual ASErr OpenHelp(bool toggle);
  // Runs the preferences dialog on `working`: 0 for OK, 1 for cancel.
  virtual int RunPreferencesDialog(PrefsData& working);
  // Stores the preferences as their last-used values.
  virtual ASErr StorePreferences();
  // The plug-in group type (0, 1, 2) of the selected live group, or -1.
  virtual std::int16_t SelectedGroupType();
  // Shows the group panel for `groupType`; with `toggle`, hides it instead
  // when it already shows that type.
  virtual ASErr ShowGroupPanel(std::int16_t groupType, bool toggle);

  QuillmorphGlobals* globals() const { return globals_; }
  PrefsData* prefs() const { return prefs_; }
  PresetStore* presetStore() const { return presetStore_.get(); }
  PanelRecord& toolPanel() { return toolPanel_; }
  PanelRecord& groupPanel() { return groupPanel_; }
  PanelRecord& helpPanel() { return helpPanel_; }

  // The notifiers added at start-up, in the order added (the selection
  // notifier's handle is in the globals block).
  struct Notifiers {
    AINotifierHandle appStarted = nullptr;
    AINotifierHandle appShutdown = nullptr;
    AINotifierHandle rulerUnitChanged = nullptr;
    AINotifierHandle internal = nullptr;
    AINotifierHandle documentOpened = nullptr;
    AINotifierHandle documentClosed = nullptr;
    AINotifierHandle documentChanged = nullptr;
    AINotifierHandle artPatternChanged = nullptr;
  };
  const Notifiers& notifiers() const { return notifiers_; }

  static std::span<const MessageRoute> Routes();

 private:
  ASErr StartupSteps();
  ASErr AddNotifiers();
  ASErr AllocatePrefs();
  // Frees the preferences record and the globals block, closes the panels
  // and drops the preset store; the first failure.
  ASErr ReleaseOwned();
  void ReadRulerUnits();
  // Runs LazyInit when not ready.
  ASErr EnsureReady();
  // Stops the readout and destroys the tool controller.
  void DeselectTool();
  // Puts the controller's option view into the shared tool panel (created on
  // first use), with its title, presets, size and handlers, and shows it.
  ASErr AttachToolView(ToolCtrlr& controller);
  // Enables or disables the flyout's tool items (never the about item) and
  // clears or sets the panel's inactive mark.
  void SetToolFlyoutEnabled(bool enabled);
  // Tool messages other than select and deselect wait for the settings.
  bool ToolsUsable() const;
  // The controller for the message's tool, or nullptr when the message is
  // for another tool than the current controller's.
  ToolCtrlr* ControllerFor(const AIToolMessage& message) const;
  ToolEvent EventOf(const AIToolMessage& message, ToolCtrlr& controller) const;
  // Chooses and sets the cursor for the pointer of `message`.
  ASErr UpdateCursor(const AIToolMessage& message);
  ASErr SetCursorId(std::int16_t id);
  void InvalidateReadout();

  QuillmorphGlobals* globals_ = nullptr;
  PrefsData* prefs_ = nullptr;
  std::unique_ptr<PresetHost> presetHost_;
  std::unique_ptr<PresetStore> presetStore_;
  // Declared after the store it refers to.
  std::unique_ptr<ToolCtrlr> toolCtrlr_;
  std::unique_ptr<EffectHandler> effects_;
  std::unique_ptr<PlugingroupHandler> groups_;
  std::unique_ptr<PGCtrlr> groupCtrlr_;
  std::unique_ptr<PGViewController> groupView_;
  // Stores the shown kind's record as its last-used values.
  void StoreGroupRecord();
  // Closes the group controller (storing its record) and the handler.
  void ReleaseGroups();
  // The drag readout: its anchor (artwork coordinates) and the rectangle
  // last drawn (view coordinates), which the next invalidation clears.
  // Whether the mouse button is down: the load cursors have pressed variants.
  bool buttonPressed_ = false;
  AIRealPoint readoutAnchor_ = {};
  AIRealRect readoutRect_ = {};
  // The view's size in panel units: the panel's minimum.
  AIPoint viewMinSize_ = {};
  PanelRecord toolPanel_;
  PanelRecord groupPanel_;
  PanelRecord helpPanel_;
  Notifiers notifiers_;
};

// The current plug-in: set at start-up and reload, cleared at unload and
// shut-down; nullptr meanwhile.
QuillmorphPlugin* CurrentPlugin();

}  // namespace qm

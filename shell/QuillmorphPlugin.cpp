#include "shell/QuillmorphPlugin.h"

#include "shell/ErrorAlert.h"

#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "QMCodes.h"
#include "QMSuites.h"
#include "hostapi/HostSuites.h"
#include "hostapi/ModalDialog.h"
#include "effects/dialogs/EffectDialogs.h"
#include "help/AboutBox.h"
#include "presets/Preferences.h"
#include "presets/PresetStore.h"
#include "shell/ExpandAppearance.h"
#include "shell/PresetHostSuites.h"
#include "tools/corner/CornerTools.h"
#include "tools/segment/AbsoluteTools.h"
#include "tools/segment/InsertPullTools.h"
#include "tools/segment/SegmentTools.h"
#include "tools/segment/ShapeSegmentTools.h"
#include "tools/serial/SerialTools.h"

namespace qm {
namespace {

constexpr char kArtSelectionChangedNotifier[] = "AI Art Selection Changed Notifier";
constexpr char kArtPatternChangedNotifier[] = "AI Art Pattern Changed Notifier";

QuillmorphPlugin*& CurrentPluginSlot() {
  static QuillmorphPlugin* current = nullptr;
  return current;
}

// The tool families with controllers of their own.
std::unique_ptr<ToolCtrlr> MakeFamilyToolCtrlr(int type, PresetStore& store) {
  if (std::unique_ptr<ToolCtrlr> corner = MakeCornerToolCtrlr(type, store)) return corner;
  if (auto segment = MakeSegmentToolCtrlr(type, store)) return segment;
  if (auto shape = MakeShapeSegmentToolCtrlr(type, store)) return shape;
  if (auto absolute = MakeAbsoluteToolCtrlr(type, store)) return absolute;
  if (auto insertPull = MakeInsertPullToolCtrlr(type, store)) return insertPull;
  return MakeSerialToolCtrlr(type, store);
}

void Keep(ASErr& first, ASErr code) {
  if (first == kNoErr) first = code;
}

}  // namespace

QuillmorphPlugin::QuillmorphPlugin(SPPluginRef self) : Plugin(self) { SetName("Quillmorph2"); }

QuillmorphPlugin::~QuillmorphPlugin() {
  // A start-up that failed has already released what it made; this only
  // covers an object destroyed without shut-down.
  ReleaseOwned();
  // A start-up that fails after making this current must not leave
  // controllers a dangling plug-in.
  if (CurrentPluginSlot() == this) CurrentPluginSlot() = nullptr;
}

ASErr QuillmorphPlugin::OnStartup(SPInterfaceMessage* message) {
  ASErr code = Plugin::OnStartup(message);
  if (code == kNoErr) code = StartupSteps();
  if (code == kNoErr) return kNoErr;
  // The entry point destroys the object; nothing it made may stay with the
  // host. Registrations the host offers no way to remove die with it.
  ReleaseOwned();
  Plugin::OnShutdown(message);
  return kStartupFailedErr;
}

ASErr QuillmorphPlugin::StartupSteps() {
  ResetPanelPlacement();
  ResetDialogCascade();
  if (ASErr code = AllocateGlobals(); code != kNoErr) return code;
  globals_ = Globals();
  const HostSuites& suites = Suites();
  if (suites.user == nullptr || suites.runtime == nullptr || suites.plugins == nullptr || suites.annotator == nullptr ||
      suites.notifier == nullptr)
    return kCantHappenErr;

  SettingsState& settings = globals_->settings;
  settings.settingsUsable = 1;
  settings.startupOverride = 0;
  std::int32_t modifiers = 0;
  if (ASErr code = suites.user->GetModifierKeys(&modifiers); code != kNoErr) return code;
  constexpr std::int32_t kOverrideKeys = kModifierShift | kModifierAlt;
  if ((modifiers & kOverrideKeys) == kOverrideKeys) settings.startupOverride = 1;

  // The other fields took their start-up values when the block was made.
  if (ASErr code = suites.runtime->GetAppMajorVersion(&settings.hostMajorVersion); code != kNoErr) return code;
  if (ASErr code = suites.runtime->GetAppMinorVersion(&settings.hostMinorVersion); code != kNoErr) return code;
  if (ASErr code = suites.runtime->GetAppRevisionVersion(&settings.hostRevision); code != kNoErr) return code;

  if (ASErr code = RegisterPluginGroups(); code != kNoErr) return code;
  if (ASErr code = CreatePresetStore(); code != kNoErr) return code;
  if (ASErr code = RegisterMenus(); code != kNoErr) return code;
  if (ASErr code = RegisterFiltersAndEffects(); code != kNoErr) return code;

  std::int32_t options = 0;
  if (ASErr code = suites.plugins->GetPluginOptions(pluginRef(), &options); code != kNoErr) return code;
  if (ASErr code = suites.plugins->SetPluginOptions(pluginRef(), options & ~kClearedPluginOption); code != kNoErr)
    return code;

  if (ASErr code = RegisterTools(); code != kNoErr) return code;

  if (ASErr code = suites.annotator->AddAnnotator(pluginRef(), kAnnotatorName, &globals_->annotator); code != kNoErr)
    return code;
  if (ASErr code = suites.annotator->SetAnnotatorActive(globals_->annotator, false); code != kNoErr) return code;

  if (ASErr code = AddNotifiers(); code != kNoErr) return code;
  return AllocatePrefs();
}

ASErr QuillmorphPlugin::AddNotifiers() {
  const AINotifierSuite& notifier = *Suites().notifier;
  const struct {
    const char* type;
    AINotifierHandle* handle;
  } kAdded[] = {
      {kAIApplicationStartedNotifier, &notifiers_.appStarted},
      {kAIApplicationShutdownNotifier, &notifiers_.appShutdown},
      {kAIDocumentRulerUnitChangedNotifier, &notifiers_.rulerUnitChanged},
      {kArtSelectionChangedNotifier, &globals_->selectionNotifier},
      {kInternalNotifierType, &notifiers_.internal},
      {kAIDocumentOpenedNotifier, &notifiers_.documentOpened},
      {kAIDocumentClosedNotifier, &notifiers_.documentClosed},
      {kAIDocumentChangedNotifier, &notifiers_.documentChanged},
      {kArtPatternChangedNotifier, &notifiers_.artPatternChanged},
  };
  for (const auto& added : kAdded)
    if (ASErr code = notifier.AddNotifier(pluginRef(), kPluginNotifierName, added.type, added.handle); code != kNoErr)
      return code;
  return kNoErr;
}

ASErr QuillmorphPlugin::AllocatePrefs() {
  const SPBlocksSuite* blocks = Suites().blocks;
  if (blocks == nullptr) return kCantHappenErr;
  void* block = nullptr;
  if (ASErr code = blocks->AllocateBlock(sizeof(PrefsData), PrefsData::kRecordName, &block); code != kNoErr)
    return code;
  if (block == nullptr) return kOutOfMemoryErr;
  prefs_ = new (block) PrefsData{};
  return kNoErr;
}

ASErr QuillmorphPlugin::ReleaseOwned() {
  ASErr first = kNoErr;
  if (prefs_ != nullptr) {
    Keep(first, FreeHostBlock(prefs_));
    prefs_ = nullptr;
  }
  // Controllers close before their panels and the store they write to
  // (groups, effects and help as their subsystems arrive).
  toolCtrlr_.reset();
  ReleaseGroups();
  effects_.reset();
  SetEffectDialogRunner(nullptr);
  SetEffectDialogServices({});
  presetStore_.reset();
  presetHost_.reset();
  ClosePanel(toolPanel_, kToolPanelId);
  ClosePanel(groupPanel_, kGroupPanelId);
  ClosePanel(helpPanel_, kHelpPanelId);
  // Freed whether or not the plug-in became ready: the block is the host's
  // memory and nothing uses it after shut-down.
  if (globals_ != nullptr) {
    Keep(first, FreeGlobals());
    globals_ = nullptr;
  }
  return first;
}

ASErr QuillmorphPlugin::OnAppStarted(AINotifierMessage*) {
  // Nothing to load: the host shows the plug-in's cursors by resource id.
  return kNoErr;
}

ASErr QuillmorphPlugin::OnShutdown(SPInterfaceMessage* message) {
  ASErr first = ReleaseOwned();
  Keep(first, Plugin::OnShutdown(message));
  return first;
}

bool QuillmorphPlugin::ready() const { return globals_ != nullptr && globals_->settings.ready != 0; }

ASErr QuillmorphPlugin::LazyInit() {
  if (globals_ == nullptr || prefs_ == nullptr || !presetStore_ || !presetHost_) return kCantHappenErr;
  if (ready()) return kNoErr;
  const ASErr prepared = PrepareStorage(globals_->settings, *presetStore_, *presetHost_);
  // A host this build is not made for has been told so; the plug-in stops
  // there and stays not ready, which is not a failure of the message: the
  // menu still offers help and the preferences.
  if (prepared == kHostVersionErr) return kNoErr;
  if (prepared != kNoErr) return prepared;
  if (!ready()) return kNoErr;
  // With settings that could not be prepared, only the start-up override
  // brought us here: a folder that cannot hold the preferences leaves their
  // defaults in force (LoadPreferences has put them in) instead of locking
  // the user out of the tools the override is for.
  if (ASErr code = LoadPreferences(*prefs_, *presetStore_); code != kNoErr && globals_->settings.settingsUsable != 0)
    return code;
  if (!groups_) groups_ = std::make_unique<PlugingroupHandler>();
  if (!effects_) effects_ = std::make_unique<EffectHandler>(*globals_, pluginRef());
  return effects_->Create(*presetStore_);
}

ASErr QuillmorphPlugin::EnsureReady() { return ready() ? kNoErr : LazyInit(); }

void QuillmorphPlugin::ReadRulerUnits() {
  if (globals_ == nullptr) return;
  std::int16_t units = 0;
  const AIDocumentSuite* document = Suites().document;
  if (document == nullptr || document->GetDocumentRulerUnits(&units) != kNoErr) units = 0;
  globals_->rulerUnits = units;
}

ASErr QuillmorphPlugin::OnNotify(AINotifierMessage* message) {
  if (globals_ == nullptr || message == nullptr) return kNoErr;
  const AINotifierHandle notifier = message->notifier;
  if (notifier == nullptr) return kNoErr;
  if (notifier == notifiers_.rulerUnitChanged || notifier == notifiers_.documentChanged) {
    ReadRulerUnits();
    RefreshVisibleToolView();
    RefreshVisibleGroupView(kGroupRefreshDocument);
  } else if (notifier == globals_->selectionNotifier) {
    if (ready()) FollowSelection();
  } else if (notifier == notifiers_.documentOpened) {
    ReadRulerUnits();
    return EnsureReady();
  } else if (notifier == notifiers_.documentClosed) {
    if (IsPanelShown(groupPanel_)) RefreshGroupPanelForCurrentType();
  } else if (notifier == notifiers_.internal) {
    const auto* text = static_cast<const char*>(message->notifyData);
    if (text != nullptr && std::strcmp(text, kToolSendData) == 0) {
      RefreshVisibleToolView();
      RefreshVisibleGroupView(kGroupRefreshToolData);
    }
  }
  return kNoErr;
}

ASErr QuillmorphPlugin::OnToolSelect(AIToolMessage* message) {
  if (ASErr code = EnsureReady(); code != kNoErr) return code;
  // Not ready after all (a host this build is not made for): the tools stay
  // without controllers, as every other tool message leaves them.
  if (!ready() || message == nullptr || globals_ == nullptr || !presetStore_) return kNoErr;
  const std::uint16_t type = ToolTypeOf(message->tool);
  if (type == kUnknownToolType) return kNoErr;
  // Re-selecting the shown tool keeps its controller and record unread.
  if (toolCtrlr_ && IsPanelShown(toolPanel_) && static_cast<std::int16_t>(type) == globals_->currentToolType) {
    SetToolFlyoutEnabled(true);
    return kNoErr;
  }
  DeselectTool();
  globals_->currentToolType = static_cast<std::int16_t>(type);
  ASErr code = kNoErr;
  toolCtrlr_ = CreateToolCtrlr(type, *presetStore_, code, &MakeFamilyToolCtrlr);
  if (!toolCtrlr_) return code;
  return AttachToolView(*toolCtrlr_);
}

ASErr QuillmorphPlugin::OnToolDeselect(AIToolMessage*) {
  if (ready()) DeselectTool();
  return kNoErr;
}

void QuillmorphPlugin::DeselectTool() {
  if (globals_ != nullptr && toolCtrlr_ && toolCtrlr_->gesture().readoutActive) {
    if (const AIAnnotatorSuite* annotator = Suites().annotator; annotator != nullptr)
      annotator->SetAnnotatorActive(globals_->annotator, false);
    toolCtrlr_->gesture().readoutActive = false;
  }
  if (IsPanelShown(toolPanel_)) ShowPanel(toolPanel_, false);
  SetToolFlyoutEnabled(false);
  toolCtrlr_.reset();
}

std::uint16_t QuillmorphPlugin::ToolTypeOf(AIToolHandle tool) {
  if (globals_ == nullptr) return kUnknownToolType;
  globals_->serialArt = nullptr;
  globals_->serialStepCount = 0;
  return qm::ToolTypeOf(globals_->tools, tool);
}

namespace {

// Every effect handler runs inside an application context of its own.
template <class Run>
ASErr InAppContext(SPPluginRef self, Run run) {
  const AIContextSuite* context = Suites().context;
  AIAppContextHandle handle = nullptr;
  if (context) {
    if (ASErr code = context->PushAppContext(self, &handle); code != kNoErr) return code;
  }
  const ASErr result = run();
  if (context && handle) {
    const ASErr popped = context->PopAppContext(handle);
    if (result == kNoErr) return popped;
  }
  return result;
}

}  // namespace

ASErr QuillmorphPlugin::OnFilterParameters(AIFilterMessage* message) {
  if (ASErr code = EnsureReady(); code != kNoErr) return code;
  if (!effects_) return kNoErr;
  return InAppContext(pluginRef(), [&] { return effects_->FilterParameters(message); });
}

ASErr QuillmorphPlugin::OnFilterGo(AIFilterMessage* message) {
  if (!ready() || !effects_) return kNoErr;
  const ASErr code = InAppContext(pluginRef(), [&] { return effects_->FilterGo(message); });
  if (code != kNoErr) ShowErrorAlert(code);
  return code;
}

ASErr QuillmorphPlugin::OnEffectEditParameters(AILiveEffectMessage* message) {
  if (ASErr code = EnsureReady(); code != kNoErr) return code;
  if (!effects_) return kNoErr;
  return InAppContext(pluginRef(), [&] {
    if (ASErr code = effects_->EffectEditParameters(message); code != kNoErr) return code;
    const EffectCtrlr* edited = effects_->ControllerFor(message ? message->effect : nullptr);
    return ConfirmExpandAppearance(edited != nullptr && edited->kind() == EffectKind::OffsetRound);
  });
}

ASErr QuillmorphPlugin::OnEffectGo(AILiveEffectMessage* message) {
  if (!ready() || !effects_) return kNoErr;
  const ASErr code = InAppContext(pluginRef(), [&] { return effects_->EffectGo(message); });
  if (code != kNoErr) ShowErrorAlert(code);
  return code;
}

ASErr QuillmorphPlugin::OnEffectInterpolate(AILiveEffectMessage* message) {
  if (!ready() || !effects_) return kNoErr;
  return InAppContext(pluginRef(), [&] { return effects_->EffectInterpolate(message); });
}

ASErr QuillmorphPlugin::OnEffectScale(AILiveEffectMessage* message) {
  if (!ready() || !effects_) return kNoErr;
  return InAppContext(pluginRef(), [&] { return effects_->EffectScale(message); });
}

ASErr QuillmorphPlugin::OnActionPlay(AIDoActionMessage* message) {
  if (ASErr code = EnsureReady(); code != kNoErr) return code;
  if (!effects_) return kNoErr;
  return InAppContext(pluginRef(), [&] { return effects_->ActionPlay(message); });
}


ASErr QuillmorphPlugin::CreatePresetStore() {
  presetHost_ = std::make_unique<SuitePresetHost>(pluginRef());
  presetStore_ = std::make_unique<PresetStore>(globals_->settings, *presetHost_);
  return kNoErr;
}

ASErr QuillmorphPlugin::RegisterFiltersAndEffects() {
  if (!globals_) return kCantHappenErr;
  // The effect dialogs open the about box and the help pages, which live
  // beside the effects; the plug-in object lends them for its lifetime.
  SetEffectDialogRunner(&RunEffectDialog);
  EffectDialogServices services;
  services.showAbout = [] { ShowAboutBox(); };
  services.helpFolder = [this] {
    std::string folder;
    if (!presetHost_ || presetHost_->PluginFolder(folder) != kNoErr) folder.clear();
    return folder + "Quillmorph3_Help/";
  };
  SetEffectDialogServices(std::move(services));
  return qm::RegisterFiltersAndEffects(*globals_, pluginRef());
}
ASErr QuillmorphPlugin::RegisterTools() {
  const AIToolSuite* suite = Suites().tool;
  if (suite == nullptr) return kCantHappenErr;
  // Placement names tools by their host numbers, found through the names
  // the earlier tools were added under.
  const auto numberOf = [suite](std::optional<int> type, std::int16_t& number) -> ASErr {
    number = kNoTool;
    if (!type) return kNoErr;
    return suite->GetToolNumberFromName(ToolFullTitle(*type).c_str(), &number);
  };
  for (const ToolRun& run : kToolRuns) {
    for (int type = run.first; type <= run.last; ++type) {
      const ToolTypeInfo* info = FindToolType(type);
      const std::optional<ToolPlacement> placement = PlacementOf(type);
      if (info == nullptr || !placement) continue;
      std::int16_t groupNumber = kNoTool;
      std::int16_t setNumber = kNoTool;
      if (ASErr code = numberOf(placement->groupType, groupNumber); code != kNoErr) return code;
      if (ASErr code = numberOf(placement->setType, setNumber); code != kNoErr) return code;
      const std::string title = ToolFullTitle(type);
      if (ASErr code = suite->AddTool(pluginRef(), title.c_str(), title.c_str(), title.c_str(), info->iconLight,
                                      info->iconWhite, kToolAddOptions, groupNumber, setNumber, &globals_->tools[type]);
          code != kNoErr)
        return code;
    }
  }
  return kNoErr;
}

void QuillmorphPlugin::RefreshVisibleToolView() {
  if (IsPanelShown(toolPanel_)) RefreshToolView();
}

void QuillmorphPlugin::RefreshVisibleGroupView(int reason) {
  if (IsPanelShown(groupPanel_)) RefreshGroupView(reason);
}

void QuillmorphPlugin::FollowSelection() {
  // A serial drawing ends when its path drops out of the selection, so that
  // the next press starts a new one instead of adding to an art the user
  // has moved on from.
  if (globals_ != nullptr && IsPanelShown(toolPanel_) && IsSerialToolType(globals_->currentToolType))
    ForgetSerialArtUnlessSelected();
  FollowGroupSelection();
}
void QuillmorphPlugin::RefreshGroupPanelForCurrentType() {}

ASErr QuillmorphPlugin::Dispatch(const char* caller, const char* selector, void* message) {
  ASErr code = Plugin::Dispatch(caller, selector, message);
  if (code != kUnhandledMsgErr) return code;
  const MessageRoute* route = FindRoute(Routes(), caller, selector);
  return route != nullptr ? route->handle(*this, selector, message) : code;
}

void QuillmorphPlugin::SetCurrentPlugin(Plugin* plugin) {
  // Only a QuillmorphPlugin ever becomes current; anything else clears it.
  CurrentPluginSlot() = dynamic_cast<QuillmorphPlugin*>(plugin);
}


std::span<const MessageRoute> QuillmorphPlugin::Routes() {
  static constexpr MessageRoute kRoutes[] = {
      {kCallerAIAnnotation, "AI Draw",
       &RouteTo<QuillmorphPlugin, AIAnnotatorMessage, &QuillmorphPlugin::OnAnnotationDraw>},
      {kCallerAIAnnotation, "AI Invalidate",
       &RouteTo<QuillmorphPlugin, AIAnnotatorMessage, &QuillmorphPlugin::OnAnnotationInvalidate>},
      {kCallerAIAnnotation, nullptr, &RouteAccept},
      {kCallerAIPluginGroup, nullptr, &RouteAccept},
  };
  return kRoutes;
}

QuillmorphPlugin* CurrentPlugin() { return CurrentPluginSlot(); }

}  // namespace qm

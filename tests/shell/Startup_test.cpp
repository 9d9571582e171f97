// The plug-in object's start-up, lazy initialisation, notifiers, menus and
// panels, driven in-process against the reference host.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QMCodes.h"
#include "QMMessages.h"
#include "QMSuites.h"
#include "core/Host.h"
#include "hostapi/Globals.h"
#include "hostapi/HostSuites.h"
#include "shell/Menus.h"
#include "shell/Panels.h"
#include "shell/PluginFixture.h"
#include "shell/QuillmorphPlugin.h"

namespace {

// Counts the hooks the start-up, the notifiers and the menus reach. The
// lazy initialisation is replaced: its storage work belongs to the presets.
class ProbePlugin : public qm::QuillmorphPlugin {
 public:
  using QuillmorphPlugin::QuillmorphPlugin;

  // Counts every call to LazyInit, failed ones included. Because the real plug-in calls it again
  // while not ready, a count of 3 in NotReadyOnlyHelpAndPreferencesGoOn means one attempt for each
  // of the three menu commands.
  int lazyInits = 0;
  // A non-zero value is returned before the ready flag is touched, so a failing initialisation
  // leaves the plug-in not ready and lets the next qualifying message try again.
  ASErr lazyInitAnswer = qm::kNoErr;
  // Cleared: the initialisation answers 0 but the plug-in stays not ready
  // (a host it was not made for).
  bool lazyInitReadies = true;
  // Start-up step answers.
  ASErr groupsAnswer = qm::kNoErr;
  // Only this step has a real body behind it: while it answers kNoErr, the plug-in's own
  // RegisterMenus runs, so the menu items and their handles in the globals exist for the menu
  // tests.
  ASErr menusAnswer = qm::kNoErr;
  ASErr filtersAnswer = qm::kNoErr;
  ASErr toolsAnswer = qm::kNoErr;
  // These counters stand in for the view hooks, so the tests can see which notifications reached a
  // view without anything being drawn.
  int toolRefreshes = 0;
  // Keeps each refresh reason in arrival order, so a test can compare the exact sequence, such as
  // a single kGroupRefreshPreferences after an OK.
  std::vector<int> groupRefreshes;
  int selectionFollows = 0;
  int groupPanelRefreshes = 0;
  // The preferences dialog: its answer and the tolerance it sets.
  int dialogAnswer = 1;
  // Differs from the starting tolerance of 4.0, so a test can tell whether the dialog's working
  // copy was kept or thrown away.
  double dialogTolerance = 6.0;
  // Counts calls to StorePreferences, which is replaced so that no preferences file is written
  // during these tests.
  int preferenceStores = 0;

  ASErr LazyInit() override {
    ++lazyInits;
    if (lazyInitAnswer != qm::kNoErr) return lazyInitAnswer;
    // Setting only the ready flag skips the real initialisation's storage work. Left cleared, it
    // imitates an initialisation that answers 0 and still leaves the plug-in unusable.
    if (lazyInitReadies) globals()->settings.ready = 1;
    return qm::kNoErr;
  }
  ASErr RegisterPluginGroups() override { return groupsAnswer; }
  // A non-zero menusAnswer stops the step before any item is registered, like the other replaced
  // steps, which return their answer and do nothing more.
  ASErr RegisterMenus() override { return menusAnswer != qm::kNoErr ? menusAnswer : QuillmorphPlugin::RegisterMenus(); }
  ASErr RegisterFiltersAndEffects() override { return filtersAnswer; }
  ASErr RegisterTools() override { return toolsAnswer; }
  void RefreshToolView() override { ++toolRefreshes; }
  void RefreshGroupView(int reason) override { groupRefreshes.push_back(reason); }
  void FollowSelection() override { ++selectionFollows; }
  void RefreshGroupPanelForCurrentType() override { ++groupPanelRefreshes; }
  // The tolerance is written into the working copy whatever the answer. The tests expect answer 1
  // to leave the tolerance at 4.0 with no store, and answer 0 to keep 6.0 and store once, so 0 is
  // the answer the plug-in keeps.
  int RunPreferencesDialog(qm::PrefsData& working) override {
    working.hitTolerance = dialogTolerance;
    return dialogAnswer;
  }
  ASErr StorePreferences() override {
    ++preferenceStores;
    return qm::kNoErr;
  }
};

class Startup : public PluginFixture<ProbePlugin> {
 protected:
  // Runs the base teardown first and then checks that nothing stayed with the host: no open suite
  // accesses, no globals or PrefsData block, and no global pointer to the globals.
  void TearDown() override {
    PluginFixture::TearDown();
    EXPECT_EQ(host_.accessCount(), 0);
    EXPECT_EQ(host_.liveBlockCount(qm::kGlobalsBlockName), 0u);
    EXPECT_EQ(host_.liveBlockCount("PrefsData"), 0u);
    EXPECT_EQ(qm::Globals(), nullptr);
    // Cleared so that no later test reaches this fixture's host through a pointer left over from
    // this one.
    qm::CurrentBasicSuite() = nullptr;
  }

  // Builds a zeroed notifier message, fills its common header and dispatches it as the notifier
  // caller. Data is passed through as notifyData, for example the "Tool Send Data" text.
  ASErr Notify(AINotifierHandle notifier, void* data = nullptr) {
    AINotifierMessage message{};
    Fill(message.d);
    message.notifier = notifier;
    message.notifyData = data;
    return plugin_->Dispatch(kCallerAINotifier, kSelectorAINotify, &message);
  }
  // Dispatches a menu message for one item. The selector picks the action, such as Go to run the
  // command or Update to let the plug-in set check marks.
  ASErr Menu(const char* selector, AIMenuItemHandle item) {
    AIMenuMessage message{};
    Fill(message.d);
    message.menuItem = item;
    return plugin_->Dispatch(kCallerAIMenu, selector, &message);
  }
  // Reads the handle the plug-in stored in its globals at this slot. A slot that has no item holds
  // nullptr, and passing it on is the caller's concern.
  AIMenuItemHandle Item(int slot) const { return plugin_->globals()->menuItems[slot]; }
  // Asks the host's menu suite for the mark. A suite error fails the test, and the answer is then
  // read as unchecked.
  bool Checked(int slot) const {
    AIBoolean checked = 0;
    EXPECT_EQ(qm::Suites().menu->IsItemChecked(Item(slot), &checked), qm::kNoErr);
    return checked != 0;
  }
  AIRect WindowRect(const qm::PanelRecord& panel) const {
    AIRect rect{};
    EXPECT_EQ(qm::Suites().panel->GetWindowRect(panel.panel, &rect), qm::kNoErr);
    return rect;
  }

};

// The host's list starts with two notifiers the plug-in did not add, so the plug-in's nine are
// expected at indexes 2 to 10, each under the plug-in's notifier name.
TEST_F(Startup, AddsTheNineNotifiersInOrderAfterTheBasesTwo) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  const std::vector<std::string> expected = {"AI Application Started Notifier",
                                             "AI Application Shutdown Notifier",
                                             "AI Document Ruler Unit Changed Notifier",
                                             "AI Art Selection Changed Notifier",
                                             "TrGL Quillmorph Internal Notifier",
                                             "AI Document Opened Notifier",
                                             "AI Document Closed Notifier",
                                             "AI Document Changed Notifier",
                                             "AI Art Pattern Changed Notifier"};
  const auto& added = host_.notifiers();
  ASSERT_EQ(added.size(), 2 + expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i]);
    EXPECT_EQ(added[2 + i].name, qm::kPluginNotifierName);
    EXPECT_EQ(added[2 + i].type, expected[i]);
  }
}

TEST_F(Startup, GlobalsStartWithSettingsUsableAndNoTypes) {
  // A version of 27.3.1 is expected to be split into the major, minor and revision fields of the
  // settings.
  host_.setVersion({27, 3, 1});
  ASSERT_EQ(StartUp(), qm::kNoErr);
  const qm::QuillmorphGlobals* g = qm::Globals();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g, plugin_->globals());
  EXPECT_EQ(host_.liveBlockCount(qm::kGlobalsBlockName), 1u);
  EXPECT_EQ(host_.liveBlockCount("PrefsData"), 1u);
  EXPECT_EQ(g->settings.settingsUsable, 1);
  EXPECT_EQ(g->settings.startupOverride, 0);
  EXPECT_EQ(g->settings.ready, 0);
  EXPECT_EQ(g->currentToolType, qm::kNoType);
  EXPECT_EQ(g->panelToolType, qm::kNoType);
  EXPECT_EQ(g->currentGroupType, qm::kNoType);
  EXPECT_EQ(g->helpTopic, qm::kNoType);
  EXPECT_EQ(g->settings.hostMajorVersion, 27);
  EXPECT_EQ(g->settings.hostMinorVersion, 3);
  EXPECT_EQ(g->settings.hostRevision, 1);
  EXPECT_DOUBLE_EQ(plugin_->prefs()->hitTolerance, 4.0);
}

TEST_F(Startup, ShiftAndAltTogetherSetTheOverride) {
  struct Case {
    const char* name;
    std::int32_t modifiers;
    std::int32_t override;
  };
  const Case cases[] = {{"none", 0, 0},
                        {"shift", kModifierShift, 0},
                        {"alt", kModifierAlt, 0},
                        {"shift alt", kModifierShift | kModifierAlt, 1},
                        {"shift alt ctrl", kModifierShift | kModifierAlt | kModifierCtrl, 1}};
  // Each case starts up and shuts down on its own, so the override is read again from the
  // modifiers held at that start-up. Ctrl added to Shift and Alt still sets it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_.ui().modifiers = c.modifiers;
    ASSERT_EQ(StartUp(), qm::kNoErr);
    EXPECT_EQ(plugin_->globals()->settings.startupOverride, c.override);
    ShutDown();
  }
}

// 0x7 has bits 1, 2 and 4 set. Clearing only bit 2 leaves 0x5, so the other option bits must
// survive the start-up.
TEST_F(Startup, ClearsTheHostOptionBitOfValueTwoOnly) {
  host_.setPluginOptions(0x7);
  ASSERT_EQ(StartUp(), qm::kNoErr);
  EXPECT_EQ(host_.pluginOptions(), 0x5);
}

TEST_F(Startup, RegistersTheAnnotatorInactive) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  ASSERT_EQ(host_.ui().annotators.size(), 1u);
  EXPECT_EQ(host_.ui().annotators[0].name, qm::kAnnotatorName);
  EXPECT_FALSE(host_.ui().annotators[0].active);
}

TEST_F(Startup, AFailingStepAnswersEPNAndReleasesEverything) {
  struct Case {
    const char* name;
    // A pointer to one answer field, so that one loop can make each of the four start-up steps
    // fail in turn.
    ASErr ProbePlugin::*step;
  };
  const Case cases[] = {{"plug-in groups", &ProbePlugin::groupsAnswer},
                        {"menus", &ProbePlugin::menusAnswer},
                        {"filters and effects", &ProbePlugin::filtersAnswer},
                        {"tools", &ProbePlugin::toolsAnswer}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each case, started directly through OnStartup rather than through the
    // fixture, so that a failed start-up can be checked on its own.
    plugin_ = std::make_unique<ProbePlugin>(host_.pluginRef());
    (*plugin_).*c.step = qm::FourCharCode("step");
    SPInterfaceMessage startup{};
    Fill(startup.d);
    EXPECT_EQ(plugin_->OnStartup(&startup), qm::kStartupFailedErr);
    // Released before the object goes: the host sees nothing held.
    EXPECT_EQ(host_.suites().outstandingTotal(), 0);
    EXPECT_EQ(host_.accessCount(), 0);
    EXPECT_TRUE(host_.liveBlocks().empty());
    EXPECT_EQ(qm::Globals(), nullptr);
    // Destroying the object must also clear the current-plugin pointer, or the next case would
    // begin with a stale one.
    plugin_.reset();
    EXPECT_EQ(qm::CurrentPlugin(), nullptr);
  }
}

// The globals block used to be freed only once the plug-in had become
// ready, so a session that never used it left the block with the host.
TEST_F(Startup, ShutdownWithoutEverBeingReadyFreesTheGlobalsBlock) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  // No document, tool or menu message has arrived yet, so the lazy initialisation has not run and
  // the plug-in is still not ready.
  ASSERT_FALSE(plugin_->ready());
  ShutDown();
  EXPECT_TRUE(host_.liveBlocks().empty());
}

// After an unload the plug-in holds no suites; shut-down must still give
// the globals block and the preferences record back.
TEST_F(Startup, ShutdownAfterAnUnloadStillFreesTheBlocks) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  SPAccessMessage unload{};
  Fill(unload.d);
  ASSERT_EQ(plugin_->OnUnload(&unload), qm::kNoErr);
  // After the unload the suites are gone. The shut-down that follows must still free both blocks
  // without them.
  ASSERT_EQ(qm::Suites().blocks, nullptr);
  ShutDown();
  EXPECT_TRUE(host_.liveBlocks().empty());
}

// A selection change before the plug-in is ready is ignored. A document-opened notification runs
// the lazy initialisation, and after that each selection change calls FollowSelection once.
TEST_F(Startup, SelectionChangesReachTheViewsOnlyOnceReady) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  const AINotifierHandle selection = plugin_->globals()->selectionNotifier;
  EXPECT_EQ(Notify(selection), qm::kNoErr);
  EXPECT_EQ(plugin_->selectionFollows, 0);
  ASSERT_EQ(Notify(plugin_->notifiers().documentOpened), qm::kNoErr);
  EXPECT_EQ(Notify(selection), qm::kNoErr);
  EXPECT_EQ(plugin_->selectionFollows, 1);
}

TEST_F(Startup, ClosingADocumentRefreshesTheGroupPanelOnlyWhenShown) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  const AINotifierHandle closed = plugin_->notifiers().documentClosed;
  EXPECT_EQ(Notify(closed), qm::kNoErr);
  EXPECT_EQ(plugin_->groupPanelRefreshes, 0);
  // Choosing group item 2 shows the group panel, so the second close notification has a shown
  // panel to refresh.
  ASSERT_EQ(Menu(kSelectorAIGoMenuItem, Item(qm::kMenuGroupItem2)), qm::kNoErr);
  EXPECT_EQ(Notify(closed), qm::kNoErr);
  EXPECT_EQ(plugin_->groupPanelRefreshes, 1);
}

TEST_F(Startup, ThePreferencesDialogWorksOnACopyKeptOnlyOnOK) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  // This Go makes the plug-in ready and shows the group panel, so the refresh that follows an OK
  // has a shown view to reach.
  ASSERT_EQ(Menu(kSelectorAIGoMenuItem, Item(qm::kMenuGroupItem0)), qm::kNoErr);
  plugin_->dialogAnswer = 1;
  EXPECT_EQ(Menu(kSelectorAIGoMenuItem, Item(qm::kMenuPreferences)), qm::kNoErr);
  EXPECT_DOUBLE_EQ(plugin_->prefs()->hitTolerance, 4.0);
  EXPECT_EQ(plugin_->preferenceStores, 0);
  EXPECT_TRUE(plugin_->groupRefreshes.empty());
  plugin_->dialogAnswer = 0;
  EXPECT_EQ(Menu(kSelectorAIGoMenuItem, Item(qm::kMenuPreferences)), qm::kNoErr);
  EXPECT_DOUBLE_EQ(plugin_->prefs()->hitTolerance, 6.0);
  EXPECT_EQ(plugin_->preferenceStores, 1);
  EXPECT_EQ(plugin_->groupRefreshes, std::vector<int>{qm::kGroupRefreshPreferences});
  // The working copy is given back either way.
  EXPECT_EQ(host_.liveBlockCount("PrefsData"), 1u);
}

// A plug-in that could not become ready still offers help and the
// preferences, and nothing else. The preferences it never read are not
// written over: OK keeps the values for the session.
TEST_F(Startup, NotReadyOnlyHelpAndPreferencesGoOn) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  // Changed after StartUp, so every later attempt answers 0 and still leaves the plug-in not
  // ready.
  plugin_->lazyInitReadies = false;
  plugin_->dialogAnswer = 0;
  // The group item runs the initialisation but is then refused, so its panel stays hidden.
  EXPECT_EQ(Menu(kSelectorAIGoMenuItem, Item(qm::kMenuGroupItem0)), qm::kNoErr);
  EXPECT_FALSE(qm::IsPanelShown(plugin_->groupPanel()));
  EXPECT_EQ(Menu(kSelectorAIGoMenuItem, Item(qm::kMenuPreferences)), qm::kNoErr);
  EXPECT_DOUBLE_EQ(plugin_->prefs()->hitTolerance, 6.0);
  EXPECT_EQ(plugin_->preferenceStores, 0);
  EXPECT_EQ(Menu(kSelectorAIGoMenuItem, Item(qm::kMenuHelp)), qm::kNoErr);
  EXPECT_TRUE(qm::IsPanelShown(plugin_->helpPanel()));
  EXPECT_EQ(plugin_->lazyInits, 3);
}

TEST_F(Startup, RegistersTheMenuItemsInOrder) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  struct Expected {
    const char* name;
    const char* text;
    std::int32_t options;
  };
  const Expected expected[] = {
      {"Quillmorph3_Gr", "Quillmorph3", 1},
      {"Quillmorph_Menu_ShowPanel", "選択Liveオブジェクトの編集", 0},
      {"Quillmorph_Separator", "-", 4},
      {"Quillmorph3_00", "Live フチをぼかす", 1},
      {"Quillmorph3_01", "Live 回転／反転ミラー", 1},
      {"Quillmorph3_02", "Live 壁紙（結晶パターン）", 1},
      {"Quillmorph_Separator", "-", 4},
      {"Quillmorph_Menu_Prefs", "環境設定...", 0},
      {"Quillmorph_Menu_Help", "ヘルプ", 0},
      {"Quillmorph_Separator", "-", 4},
  };
  const auto& items = host_.ui().menuItems;
  ASSERT_EQ(items.size(), std::size(expected));
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(items[i].name, expected[i].name);
    EXPECT_EQ(items[i].text, expected[i].text);
    EXPECT_EQ(items[i].options, expected[i].options);
  }
  // One entry per slot in the globals, in slot order. nullptr marks a slot with no registered
  // item, which must hold a null handle.
  const char* slots[] = {
      "Quillmorph3_00",        "Quillmorph3_01",      "Quillmorph3_02", nullptr, "Quillmorph_Menu_ShowPanel",
      "Quillmorph_Menu_Prefs", "Quillmorph_Menu_Help"};
  for (int slot = 0; slot < qm::kMenuItemCount; ++slot) {
    SCOPED_TRACE(slot);
    if (slots[slot] == nullptr) {
      EXPECT_EQ(Item(slot), nullptr);
      continue;
    }
    const char* name = nullptr;
    ASSERT_EQ(qm::Suites().menu->GetItemName(Item(slot), &name), qm::kNoErr);
    EXPECT_STREQ(name, slots[slot]);
  }
}

// A document opened before any tool is used makes the plug-in ready; a
// second document does not run the initialisation again.
TEST_F(Startup, TheFirstOpenedDocumentRunsLazyInitOnce) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  const auto opened = plugin_->notifiers().documentOpened;
  // The first document-opened notification runs the initialisation. Once the plug-in is ready, a
  // second one finds nothing left to do.
  EXPECT_EQ(Notify(opened), qm::kNoErr);
  EXPECT_EQ(plugin_->lazyInits, 1);
  EXPECT_TRUE(plugin_->ready());
  EXPECT_EQ(Notify(opened), qm::kNoErr);
  EXPECT_EQ(plugin_->lazyInits, 1);
}

TEST_F(Startup, AFailedLazyInitIsTriedAgainByTheNextQualifyingMessage) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  const ASErr failure = qm::FourCharCode("nope");
  plugin_->lazyInitAnswer = failure;
  // The failure code comes back from the notifier dispatch itself, and the plug-in stays not
  // ready.
  EXPECT_EQ(Notify(plugin_->notifiers().documentOpened), failure);
  EXPECT_FALSE(plugin_->ready());
  plugin_->lazyInitAnswer = qm::kNoErr;
  // Any message that needs the settings qualifies for the retry. Here it is the Edit Live Object
  // menu command, which brings the count to 2.
  EXPECT_EQ(Menu(kSelectorAIGoMenuItem, Item(qm::kMenuEditLiveObject)), qm::kNoErr);
  EXPECT_EQ(plugin_->lazyInits, 2);
  EXPECT_TRUE(plugin_->ready());
}

TEST_F(Startup, MessagesThatNeedSettingsRunLazyInitFirst) {
  struct Case {
    const char* caller;
    const char* selector;
  };
  const Case cases[] = {{kCallerAITool, "AI Select"},
                        {kCallerAIFilter, "AI Get Parameters"},
                        {kCallerAILiveEffect, "AI Live Effect Edit Parameters"},
                        {kCallerActionManager, "Do Action"},
                        {kCallerAIMenu, "AI Go"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caller);
    ASSERT_EQ(StartUp(), qm::kNoErr);
    // One zeroed record large enough for any of the five message types, with its header filled
    // through the tool member.
    union {
      AIToolMessage tool;
      AIFilterMessage filter;
      AILiveEffectMessage effect;
      AIDoActionMessage action;
      AIMenuMessage menu;
    } record{};
    Fill(record.tool.d);
    EXPECT_EQ(plugin_->Dispatch(c.caller, c.selector, &record), qm::kNoErr);
    EXPECT_EQ(plugin_->lazyInits, 1);
    ShutDown();
  }
}

TEST_F(Startup, ToolSendDataRefreshesOnlyShownViews) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  char text[] = "Tool Send Data";
  // Differs from the expected text only by its last missing character, so any prefix match would
  // show up as an extra refresh.
  char other[] = "Tool Send Dat";
  const auto internal = plugin_->notifiers().internal;
  EXPECT_EQ(Notify(internal, text), qm::kNoErr);
  EXPECT_EQ(plugin_->toolRefreshes, 0);
  EXPECT_TRUE(plugin_->groupRefreshes.empty());

  // Creating the tool panel and showing it, then showing the group panel through group item 1,
  // gives the notification two shown views to refresh.
  ASSERT_EQ(qm::CreatePanel(plugin_->toolPanel(), true, qm::kToolPanelId), qm::kNoErr);
  ASSERT_EQ(qm::ShowPanel(plugin_->toolPanel(), true), qm::kNoErr);
  ASSERT_EQ(Menu(kSelectorAIGoMenuItem, Item(qm::kMenuGroupItem1)), qm::kNoErr);
  EXPECT_EQ(Notify(internal, other), qm::kNoErr);
  // Null data must be ignored in the same way as text that does not match.
  EXPECT_EQ(Notify(internal, nullptr), qm::kNoErr);
  EXPECT_EQ(plugin_->toolRefreshes, 0);
  EXPECT_EQ(Notify(internal, text), qm::kNoErr);
  EXPECT_EQ(plugin_->toolRefreshes, 1);
  EXPECT_EQ(plugin_->groupRefreshes, std::vector<int>{qm::kGroupRefreshToolData});
}

TEST_F(Startup, DocumentNotificationsReadTheRulerUnits) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  // While the group panel is hidden, the ruler notification only updates the stored units. Once
  // the panel is shown, it also asks for a document refresh.
  host_.newDocument().setRulerUnits(kMillimetersUnits);
  EXPECT_EQ(Notify(plugin_->notifiers().rulerUnitChanged), qm::kNoErr);
  EXPECT_EQ(plugin_->globals()->rulerUnits, kMillimetersUnits);
  EXPECT_TRUE(plugin_->groupRefreshes.empty());
  ASSERT_EQ(Menu(kSelectorAIGoMenuItem, Item(qm::kMenuGroupItem0)), qm::kNoErr);
  EXPECT_EQ(Notify(plugin_->notifiers().rulerUnitChanged), qm::kNoErr);
  EXPECT_EQ(plugin_->groupRefreshes, std::vector<int>{qm::kGroupRefreshDocument});
  host_.closeDocument();
  EXPECT_EQ(Notify(plugin_->notifiers().documentChanged), qm::kNoErr);
  // With no document open, the units read back as 0.
  EXPECT_EQ(plugin_->globals()->rulerUnits, 0);
  host_.newDocument().setRulerUnits(kInchesUnits);
  EXPECT_EQ(Notify(plugin_->notifiers().documentOpened), qm::kNoErr);
  EXPECT_EQ(plugin_->globals()->rulerUnits, kInchesUnits);
}

// Whatever the user chooses, at most one group item carries a check mark,
// and it is the group shown in the group panel.
TEST_F(Startup, GroupItemsAreNeverCheckedTwice) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  struct Step {
    int chosen;   // group item slot
    int checked;  // slot expected checked, -1 none
  };
  // Choosing the group that is already shown hides it, so {2, 2} followed by {2, -1} leaves no
  // item checked. Choosing another group moves the single check mark to it.
  const Step steps[] = {{0, 0}, {1, 1}, {2, 2}, {2, -1}, {0, 0}, {0, -1}, {1, 1}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.chosen) + " -> " + std::to_string(s.checked));
    ASSERT_EQ(Menu(kSelectorAIGoMenuItem, Item(s.chosen)), qm::kNoErr);
    // The Update message is sent after each Go, because the check marks are set when the host asks
    // for an update.
    ASSERT_EQ(Menu(kSelectorAIUpdateMenuItem, Item(s.chosen)), qm::kNoErr);
    int checkedCount = 0;
    for (int slot = 0; slot < qm::kGroupKindCount; ++slot) {
      checkedCount += Checked(slot);
      EXPECT_EQ(Checked(slot), slot == s.checked);
    }
    EXPECT_LE(checkedCount, 1);
  }
}

TEST_F(Startup, HelpTogglesTheHelpPanel) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  EXPECT_EQ(Menu(kSelectorAIGoMenuItem, Item(qm::kMenuHelp)), qm::kNoErr);
  EXPECT_TRUE(qm::IsPanelShown(plugin_->helpPanel()));
  // Opened from the menu, help starts at topic 0.
  EXPECT_EQ(plugin_->globals()->helpTopic, 0);
  EXPECT_EQ(Menu(kSelectorAIGoMenuItem, Item(qm::kMenuHelp)), qm::kNoErr);
  EXPECT_FALSE(qm::IsPanelShown(plugin_->helpPanel()));
}

TEST_F(Startup, PanelsWithoutStoredLocationsCascadeFromOneNinth) {
  host_.ui().screenWidthPx = 1800;
  host_.ui().screenHeightPx = 900;
  ASSERT_EQ(StartUp(), qm::kNoErr);
  qm::PanelRecord* panels[] = {&plugin_->toolPanel(), &plugin_->groupPanel(), &plugin_->helpPanel()};
  const char* ids[] = {qm::kToolPanelId, qm::kGroupPanelId, qm::kHelpPanelId};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(ids[i]);
    // The second argument asks for the preset flyout items; only the tool and group panels get
    // them.
    ASSERT_EQ(qm::CreatePanel(*panels[i], i < 2, ids[i]), qm::kNoErr);
    const AIRect rect = WindowRect(*panels[i]);
    // With an 1800 by 900 screen the first place is one ninth of each side, (200, 100). Each later
    // panel moves 64 further on both axes, giving (264, 164) and then (328, 228).
    EXPECT_EQ(rect.left, 200 + 64 * i);
    EXPECT_EQ(rect.top, 100 + 64 * i);
    EXPECT_FALSE(qm::IsPanelShown(*panels[i]));
  }
}

TEST_F(Startup, FlyoutMenusCarryThePresetItemsOnlyWhereAsked) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  ASSERT_EQ(qm::CreatePanel(plugin_->toolPanel(), true, qm::kToolPanelId), qm::kNoErr);
  ASSERT_EQ(qm::CreatePanel(plugin_->helpPanel(), false, qm::kHelpPanelId), qm::kNoErr);
  std::uint32_t count = 0;
  ASSERT_EQ(qm::Suites().panelFlyoutMenu->GetItemCount(plugin_->toolPanel().flyout, &count), qm::kNoErr);
  // The tool panel asked for preset items and has 6 flyout items. The help panel has only 1.
  EXPECT_EQ(count, 6u);
  ASSERT_EQ(qm::Suites().panelFlyoutMenu->GetItemCount(plugin_->helpPanel().flyout, &count), qm::kNoErr);
  EXPECT_EQ(count, 1u);
  const quillhost::PanelRecord* tool = host_.ui().panelNamed(qm::kToolPanelId);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->title, "Quillmorph2");
  EXPECT_EQ(tool->minSize.h, 100);
  EXPECT_EQ(tool->minSize.v, 2);
  EXPECT_EQ(tool->lightIconId, 19000);
  EXPECT_EQ(tool->darkIconId, 19100);
}

// Closed and created again, a panel comes back where it stood, whatever the
// scale between panel units and pixels; moved off the screen, it comes back
// at a default location.
TEST_F(Startup, PanelsReopenWhereTheyWereClosed) {
  struct Case {
    const char* name;
    double scale;
    AIPoint movedTo;
    bool offScreen;
  };
  const Case cases[] = {{"scale 1", 1.0, {300, 200}, false},
                        {"scale 2", 2.0, {300, 200}, false},
                        {"scale 1.5", 1.5, {301, 201}, false},
                        {"left of the screen", 1.0, {-50, 200}, true},
                        {"below the screen", 1.0, {300, 5000}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scale is set before StartUp, so the panels created in this case use it.
    host_.ui().panelScale = c.scale;
    ASSERT_EQ(StartUp(), qm::kNoErr);
    // A fresh identifier per case: nothing stored before the first close.
    const std::string id = std::string("__test_panel_") + c.name;
    qm::PanelRecord panel;
    ASSERT_EQ(qm::CreatePanel(panel, true, id.c_str()), qm::kNoErr);
    ASSERT_EQ(qm::Suites().panel->Move(panel.panel, &c.movedTo), qm::kNoErr);
    // Closing must store the location and null both handles, so that the next CreatePanel builds a
    // new panel instead of reusing an old one.
    qm::ClosePanel(panel, id.c_str());
    EXPECT_EQ(panel.panel, nullptr);
    EXPECT_EQ(panel.flyout, nullptr);
    ASSERT_EQ(qm::CreatePanel(panel, true, id.c_str()), qm::kNoErr);
    const AIRect rect = WindowRect(panel);
    if (c.offScreen) {
      // The creation took the cascade's first place, the close its second.
      EXPECT_EQ(rect.left, host_.ui().screenWidthPx / 9 + 64);
      EXPECT_EQ(rect.top, host_.ui().screenHeightPx / 9 + 64);
    } else {
      // Where a panel unit is more than a pixel, the nearest reachable pixel.
      const int slack = c.scale > 1.0 ? 1 : 0;
      EXPECT_NEAR(rect.left, c.movedTo.h, slack);
      EXPECT_NEAR(rect.top, c.movedTo.v, slack);
    }
    qm::ClosePanel(panel, id.c_str());
    ShutDown();
  }
}

TEST_F(Startup, ShutdownClosesThePanelsStoringTheirLocations) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  ASSERT_EQ(Menu(kSelectorAIGoMenuItem, Item(qm::kMenuHelp)), qm::kNoErr);
  // Moved while shown, so the shut-down's close stores this place, and the second start-up opens
  // help exactly there.
  const AIPoint place{400, 300};
  ASSERT_EQ(qm::Suites().panel->Move(plugin_->helpPanel().panel, &place), qm::kNoErr);
  ShutDown();
  // Shut-down itself closes every panel, and no panel remains with the host.
  EXPECT_TRUE(host_.ui().panels.empty());
  qm::CurrentBasicSuite() = host_.basicSuite();
  ASSERT_EQ(StartUp(), qm::kNoErr);
  ASSERT_EQ(Menu(kSelectorAIGoMenuItem, Item(qm::kMenuHelp)), qm::kNoErr);
  const AIRect rect = WindowRect(plugin_->helpPanel());
  EXPECT_EQ(rect.left, 400);
  EXPECT_EQ(rect.top, 300);
}

}  // namespace

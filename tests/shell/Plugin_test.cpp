/*
 * Drives a QuillmorphPlugin subclass directly against a live reference host, without loading the
 * library. RecordingPlugin overrides each handler to record its name, capture the host's context
 * depth, and then throw or answer as configured, so tables can check which handler a
 * caller/selector pair reached and what Dispatch returned. StartedPlugin does what the entry point
 * would: sets the process-wide basic suite, creates the object and runs OnStartup in SetUp;
 * TearDown runs OnShutdown, destroys the object and requires the host's counts back at zero, so
 * each test must leave a state shutdown can clean up. Other fixtures cover a startup failing after
 * suites were acquired.
 */
#include "shell/Plugin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "QMCodes.h"
#include "QMMessages.h"
#include "core/Host.h"
#include "hostapi/HostSuites.h"
#include "shell/Entry.h"
#include "shell/QuillmorphPlugin.h"

namespace {

// Records which handler a message reached. A handler answers `answer`, or
// throws `toThrow` when set.
class RecordingPlugin : public qm::QuillmorphPlugin {
 public:
  // The host reference lets Record read the application-context depth at the moment a handler
  // runs.
  explicit RecordingPlugin(SPPluginRef self, quillhost::Host& host) : QuillmorphPlugin(self), host_(host) {}

  // Handler names in call order; tests clear it before each message so one message's calls are
  // compared alone.
  std::vector<std::string> calls;
  // Depth of the host's application contexts seen by the last handler.
  std::size_t contextDepth = 0;
  // Code every recording handler returns; tests set it to see codes pass through or to steer the
  // notifier sequence.
  ASErr answer = qm::kNoErr;
  // Empty means no throw; set, it is called after the handler is recorded, so a throwing handler
  // still shows as reached.
  std::function<void()> toThrow;

  ASErr OnAppStarted(AINotifierMessage*) override { return Record("OnAppStarted"); }
  ASErr OnAppShutdown(AINotifierMessage*) override { return Record("OnAppShutdown"); }
  ASErr OnUnload(SPAccessMessage*) override { return Record("OnUnload"); }
  ASErr OnReload(SPAccessMessage*) override { return Record("OnReload"); }
  // The purge handler answers a bool, not a code, yet the route table expects Dispatch to answer 0
  // for it.
  bool OnPurge(SPMessageData*) override {
    Record("OnPurge");
    return true;
  }
  ASErr OnNotify(AINotifierMessage*) override { return Record("OnNotify"); }
  ASErr OnActionPlay(AIDoActionMessage*) override { return Record("OnActionPlay"); }
  ASErr OnMenuGo(AIMenuMessage*) override { return Record("OnMenuGo"); }
  ASErr OnMenuUpdate(AIMenuMessage*) override { return Record("OnMenuUpdate"); }
  ASErr OnFilterParameters(AIFilterMessage*) override { return Record("OnFilterParameters"); }
  ASErr OnFilterGo(AIFilterMessage*) override { return Record("OnFilterGo"); }
  ASErr OnGroupNotifyEdits(AIPluginGroupMessage*) override { return Record("OnGroupNotifyEdits"); }
  ASErr OnGroupUpdate(AIPluginGroupMessage*) override { return Record("OnGroupUpdate"); }
  ASErr OnToolEditOptions(AIToolMessage*) override { return Record("OnToolEditOptions"); }
  ASErr OnTrackCursor(AIToolMessage*) override { return Record("OnTrackCursor"); }
  ASErr OnMouseDown(AIToolMessage*) override { return Record("OnMouseDown"); }
  ASErr OnMouseDrag(AIToolMessage*) override { return Record("OnMouseDrag"); }
  ASErr OnMouseUp(AIToolMessage*) override { return Record("OnMouseUp"); }
  ASErr OnToolSelect(AIToolMessage*) override { return Record("OnToolSelect"); }
  ASErr OnToolDeselect(AIToolMessage*) override { return Record("OnToolDeselect"); }
  ASErr OnEffectEditParameters(AILiveEffectMessage*) override { return Record("OnEffectEditParameters"); }
  ASErr OnEffectGo(AILiveEffectMessage*) override { return Record("OnEffectGo"); }
  ASErr OnEffectInterpolate(AILiveEffectMessage*) override { return Record("OnEffectInterpolate"); }
  ASErr OnEffectScale(AILiveEffectMessage*) override { return Record("OnEffectScale"); }
  ASErr OnAnnotationDraw(AIAnnotatorMessage*) override { return Record("OnAnnotationDraw"); }
  ASErr OnAnnotationInvalidate(AIAnnotatorMessage*) override { return Record("OnAnnotationInvalidate"); }

  // Exposes the protected SetName so a test can give the object a name longer than the limit.
  void Rename(const char* name) { SetName(name); }

 private:
  // Order matters: record, capture the depth, maybe throw, then answer; throwing last keeps the
  // call and depth visible to the test.
  ASErr Record(const char* handler) {
    calls.push_back(handler);
    contextDepth = host_.contextDepth();
    if (toThrow) toThrow();
    return answer;
  }

  quillhost::Host& host_;
};

// A plug-in object started against a live reference host, as the entry point
// would start it, but driven directly.
class StartedPlugin : public ::testing::Test {
 protected:
  // Sets the process-wide basic suite before creating and starting the object, since no entry
  // point call does it here.
  void SetUp() override {
    qm::CurrentBasicSuite() = host_.basicSuite();
    plugin_ = std::make_unique<RecordingPlugin>(host_.pluginRef(), host_);
    SPInterfaceMessage startup{};
    Fill(startup.d);
    ASSERT_EQ(plugin_->OnStartup(&startup), qm::kNoErr);
  }
  // Shutdown runs before the object is destroyed and the counts are checked after; the basic suite
  // slot is cleared so a later test cannot see this host's pointer.
  void TearDown() override {
    SPInterfaceMessage shutdown{};
    Fill(shutdown.d);
    EXPECT_EQ(plugin_->OnShutdown(&shutdown), qm::kNoErr);
    plugin_.reset();
    EXPECT_EQ(host_.suites().outstandingTotal(), 0);
    EXPECT_EQ(host_.accessCount(), 0);
    EXPECT_EQ(host_.contextDepth(), 0u);
    qm::CurrentBasicSuite() = nullptr;
  }

  // Fills the three header fields the plug-in checks; globals stays zero unless the caller sets
  // it.
  void Fill(SPMessageData& d) {
    d.SPCheck = kSPValidSPMessageData;
    d.self = host_.pluginRef();
    d.basic = host_.basicSuite();
  }

  // A zeroed record large enough for every kind of message.
  ASErr Send(const char* caller, const char* selector) {
    // One zeroed record large enough for any message kind; the header is filled through the
    // notifier member and the same storage is handed to every handler.
    union {
      AINotifierMessage notifier;
      AIToolMessage tool;
      AILiveEffectMessage effect;
      AIAnnotatorMessage annotator;
      AIDoActionMessage action;
      AIPluginGroupMessage group;
      AIFilterMessage filter;
      AIMenuMessage menu;
    } record{};
    Fill(record.notifier.d);
    // Dispatch is called directly, so unhandled messages answer kUnhandledMsgErr here, whereas the
    // entry point turns them into 0 with a warning.
    return plugin_->Dispatch(caller, selector, &record);
  }

  // The handle lets the plug-in tell its own two notifiers from any other; the selector can be
  // changed to test non-notify messages.
  ASErr Notify(AINotifierHandle notifier, const char* selector = kSelectorAINotify) {
    AINotifierMessage message{};
    Fill(message.d);
    message.notifier = notifier;
    return plugin_->Dispatch(kCallerAINotifier, selector, &message);
  }

  // As the host sends it: through the entry point, the plug-in object in
  // the globals slot.
  ASErr SendThroughEntry(const char* caller, const char* selector) {
    // Only the two message kinds sent through the entry in these tests are needed.
    union {
      AINotifierMessage notifier;
      AIToolMessage tool;
    } record{};
    Fill(record.notifier.d);
    // The entry finds the object through the globals slot, exactly as with the loaded library.
    record.notifier.d.globals = plugin_.get();
    return qm::HandlePluginMessage(caller, selector, &record);
  }

  quillhost::Host host_;
  std::unique_ptr<RecordingPlugin> plugin_;
};

// result is what Dispatch must answer, independent of whether a handler ran.
struct RouteCase {
  const char* caller;
  const char* selector;
  const char* handler;  // nullptr: no handler runs
  ASErr result;
};

// Some known selectors answer 0 with no handler (Startup, About, AI Reselect, the diameter
// selectors, unknown plug-in group and annotation selectors), while the rest without a handler
// answer kUnhandledMsgErr, including Shutdown through Dispatch.
TEST_F(StartedPlugin, EveryMessageReachesItsHandler) {
  const ASErr unhandled = qm::kUnhandledMsgErr;
  const RouteCase cases[] = {
      {"SP Interface", "Startup", nullptr, 0},
      {"SP Interface", "About", nullptr, 0},
      {"SP Interface", "Shutdown", nullptr, unhandled},
      {"SP Interface", "Other", nullptr, unhandled},
      {"SP Access", "Unload", "OnUnload", 0},
      {"SP Access", "Reload", "OnReload", 0},
      {"SP Properties", "Acquire", nullptr, unhandled},
      {"SP Properties", "Release", nullptr, unhandled},
      {"SP Cache", "Plug-in Purge", "OnPurge", 0},
      {"Action Manager", "Do Action", "OnActionPlay", 0},
      {"AI Menu", "AI Go", "OnMenuGo", 0},
      {"AI Menu", "AI Update", "OnMenuUpdate", 0},
      {"AI Filter", "AI Get Parameters", "OnFilterParameters", 0},
      {"AI Filter", "AI Go", "OnFilterGo", 0},
      {"AI Plugin Group", "AI Notify Edits", "OnGroupNotifyEdits", 0},
      {"AI Plugin Group", "AI Update", "OnGroupUpdate", 0},
      {"AI Plugin Group", "AI Something Else", nullptr, 0},
      {"AI File Format", "AI Get Parameters", nullptr, unhandled},
      {"AI File Format", "AI Go", nullptr, unhandled},
      {"AI File Format", "AI Check", nullptr, unhandled},
      {"AI File Format", "AI Update AI140", nullptr, unhandled},
      {"AI File Format", "Do Action", nullptr, unhandled},
      {"AI Tool", "AI Edit Options", "OnToolEditOptions", 0},
      {"AI Tool", "AI Track Cursor", "OnTrackCursor", 0},
      {"AI Tool", "AI Mouse Down", "OnMouseDown", 0},
      {"AI Tool", "AI Mouse Drag", "OnMouseDrag", 0},
      {"AI Tool", "AI Mouse Up", "OnMouseUp", 0},
      {"AI Tool", "AI Select", "OnToolSelect", 0},
      {"AI Tool", "AI Deselect", "OnToolDeselect", 0},
      {"AI Tool", "AI Reselect", nullptr, 0},
      {"AI Tool", "AI Decrease Diameter", nullptr, 0},
      {"AI Tool", "AI Increase Diameter", nullptr, 0},
      {"AI Live Effect", "AI Live Effect Edit Parameters", "OnEffectEditParameters", 0},
      {"AI Live Effect", "AI Live Effect Go Live", "OnEffectGo", 0},
      {"AI Live Effect", "AI Live Effect Interpolate Parameters", "OnEffectInterpolate", 0},
      {"AI Live Effect", "AI Live Effect Input Type", nullptr, unhandled},
      {"AI Live Effect", "AI Live Effect Convert Color Space", nullptr, unhandled},
      {"AI Live Effect", "AI Live Effect Scale Parameters", "OnEffectScale", 0},
      {"AI Live Effect", "AI Live Effect Adjust Colors", nullptr, unhandled},
      {"AI Live Effect", "AI Live Effect Handle Merge", nullptr, unhandled},
      {"AI Timer", "AI Go", nullptr, unhandled},
      {"AI Clipboard", "AI Go", nullptr, unhandled},
      {"AI Clipboard", "AI Can Copy", nullptr, unhandled},
      {"AI Clipboard", "AI Clone", nullptr, unhandled},
      {"AI Clipboard", "AI Dispose", nullptr, unhandled},
      {"Workspace Manager", "Write Workspace", nullptr, unhandled},
      {"Workspace Manager", "Restore Workspace", nullptr, unhandled},
      {"Workspace Manager", "Default Workspace", nullptr, unhandled},
      {"AI Annotation", "AI Draw", "OnAnnotationDraw", 0},
      {"AI Annotation", "AI Invalidate", "OnAnnotationInvalidate", 0},
      {"AI Annotation", "AI Something Else", nullptr, 0},
      {"AI Notifier", "AI Notify", "OnNotify", 0},
      {"Unknown Caller", "AI Go", nullptr, unhandled},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(std::string(c.caller) + " / " + c.selector);
    // Cleared so a case expecting no handler cannot pass or fail on the previous case's calls.
    plugin_->calls.clear();
    EXPECT_EQ(Send(c.caller, c.selector), c.result);
    if (c.handler != nullptr) {
      EXPECT_EQ(plugin_->calls, std::vector<std::string>{c.handler});
    } else {
      EXPECT_TRUE(plugin_->calls.empty());
    }
  }
}

// Texts compare exactly: a prefix, an extension or another case of a routed
// text is a different message.
TEST_F(StartedPlugin, NearMissesOfRoutedTextsAreUnhandled) {
  // An empty selector and one with a trailing space are tested too, alongside cut-off callers.
  const RouteCase cases[] = {
      {"AI Tool", "AI Mouse", nullptr, qm::kUnhandledMsgErr},
      {"AI Tool", "AI Mouse Down ", nullptr, qm::kUnhandledMsgErr},
      {"AI Tool", "ai mouse down", nullptr, qm::kUnhandledMsgErr},
      {"AI Tool", "", nullptr, qm::kUnhandledMsgErr},
      {"AI Too", "AI Mouse Down", nullptr, qm::kUnhandledMsgErr},
      {"AI Menu ", "AI Go", nullptr, qm::kUnhandledMsgErr},
      {"SP Interface", "Start", nullptr, qm::kUnhandledMsgErr},
      {"SP Access", "Reloa", nullptr, qm::kUnhandledMsgErr},
      {"AI Live Effect", "AI Live Effect Go", nullptr, qm::kUnhandledMsgErr},
      {"AI Annotatio", "AI Draw", nullptr, qm::kUnhandledMsgErr},
      {"AI Notifie", "AI Notify", nullptr, qm::kUnhandledMsgErr},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(std::string(c.caller) + " / " + c.selector);
    plugin_->calls.clear();
    EXPECT_EQ(Send(c.caller, c.selector), c.result);
    EXPECT_TRUE(plugin_->calls.empty());
  }
}

// A handler's code reaches the caller unchanged, a negative one included.
TEST_F(StartedPlugin, HandlerCodesPassThroughUnchanged) {
  plugin_->answer = qm::kNoSelectionErr;
  EXPECT_EQ(Send("AI Tool", "AI Mouse Down"), qm::kNoSelectionErr);
  plugin_->answer = -108;
  EXPECT_EQ(Send("AI Annotation", "AI Draw"), -108);
}

struct ThrowCase {
  const char* name;
  std::function<void()> raise;
  ASErr result;
};

// Through the entry point, a throw of any type, even a non-exception int, becomes kCantHappenErr;
// the depth check shows the context opened for the notifier message was popped despite the throw.
TEST_F(StartedPlugin, FailuresEscapingHandlersBecomeCodes) {
  const ThrowCase cases[] = {
      {"standard exception", [] { throw std::runtime_error("boom"); }, qm::kCantHappenErr},
      {"out of memory", [] { throw std::bad_alloc(); }, qm::kCantHappenErr},
      {"anything", [] { throw 42; }, qm::kCantHappenErr},
  };
  for (const ThrowCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Stays set for both sends of the case; the next case replaces it.
    plugin_->toThrow = c.raise;
    EXPECT_EQ(SendThroughEntry("AI Tool", "AI Mouse Drag"), c.result);
    // Inside a notifier message the application context is popped as well.
    EXPECT_EQ(SendThroughEntry(kCallerAINotifier, kSelectorAINotify), c.result);
    EXPECT_EQ(host_.contextDepth(), 0u);
  }
}

// Startup sets the name, registers the base's two notifiers first with their fixed names and
// types, and takes one access lock that maps to one host access reference.
TEST_F(StartedPlugin, StartupNamesThePluginAndAddsItsTwoNotifiers) {
  EXPECT_STREQ(plugin_->name(), "Quillmorph2");
  EXPECT_EQ(host_.pluginName(), "Quillmorph2");
  // The base's two come first; the main class adds its own after them.
  ASSERT_GE(host_.notifiers().size(), 2u);
  EXPECT_EQ(host_.notifiers()[0].name, "Quillmorph2 App Started Notifier");
  EXPECT_EQ(host_.notifiers()[0].type, kAIApplicationStartedNotifier);
  EXPECT_EQ(host_.notifiers()[1].name, "Quillmorph2 Application Shutdown Notifier");
  EXPECT_EQ(host_.notifiers()[1].type, kAIApplicationShutdownNotifier);
  EXPECT_NE(plugin_->appStartedNotifier(), nullptr);
  EXPECT_NE(plugin_->appShutdownNotifier(), plugin_->appStartedNotifier());
  EXPECT_EQ(plugin_->lockCount(), 1);
  EXPECT_EQ(host_.accessCount(), 1);
  EXPECT_EQ(qm::CurrentPlugin(), plugin_.get());
}

// notifier indexes the handles array built in the test; calls lists the expected handlers in
// order.
struct NotifierCase {
  const char* name;
  int notifier;  // 0 none, 1 app started, 2 app shutdown, 3 another
  const char* selector;
  ASErr answer;
  std::vector<std::string> calls;
  ASErr result;
};

// With the app-started handle, OnAppStarted runs, then OnNotify; a failing answer stops there and
// is returned, while kUnhandledMsgErr still lets OnNotify run. With a selector other than notify,
// only the own-notifier handler runs, and for a foreign handle nothing runs and the answer is
// kUnhandledMsgErr.
TEST_F(StartedPlugin, NotifierMessagesRunInsideAnApplicationContext) {
  const ASErr failure = qm::FourCharCode("fail");
  const NotifierCase cases[] = {
      {"app started", 1, kSelectorAINotify, 0, {"OnAppStarted", "OnNotify"}, 0},
      {"app shutdown", 2, kSelectorAINotify, 0, {"OnAppShutdown", "OnNotify"}, 0},
      {"another notifier", 3, kSelectorAINotify, 0, {"OnNotify"}, 0},
      {"no notifier", 0, kSelectorAINotify, 0, {"OnNotify"}, 0},
      {"app started fails", 1, kSelectorAINotify, failure, {"OnAppStarted"}, failure},
      {"app started unhandled", 1, kSelectorAINotify, qm::kUnhandledMsgErr, {"OnAppStarted", "OnNotify"},
       qm::kUnhandledMsgErr},
      {"app started, other selector", 1, "AI Other", 0, {"OnAppStarted"}, 0},
      {"another notifier, other selector", 3, "AI Other", 0, {}, qm::kUnhandledMsgErr},
  };
  // Index 3 is a handle equal to neither of the plug-in's own notifiers.
  const AINotifierHandle handles[] = {nullptr, plugin_->appStartedNotifier(), plugin_->appShutdownNotifier(),
                                      reinterpret_cast<AINotifierHandle>(std::uintptr_t{999})};
  for (const NotifierCase& c : cases) {
    SCOPED_TRACE(c.name);
    plugin_->calls.clear();
    // Reset so a depth of 1 can only come from a handler in this case.
    plugin_->contextDepth = 0;
    plugin_->answer = c.answer;
    EXPECT_EQ(Notify(handles[c.notifier], c.selector), c.result);
    EXPECT_EQ(plugin_->calls, c.calls);
    if (!c.calls.empty()) {
      // Handlers run inside exactly one application context, which is closed again before Dispatch
      // returns.
      EXPECT_EQ(plugin_->contextDepth, 1u);
    }
    EXPECT_EQ(host_.contextDepth(), 0u);
  }
}

// After a reload the handles are forgotten; a message without a notifier
// handle must not be taken for one of them.
TEST_F(StartedPlugin, ClearedNotifierHandlesMatchNothing) {
  // After clearing, a message carrying a null handle reaches only OnNotify, not either app
  // handler.
  plugin_->ClearNotifierHandles();
  EXPECT_EQ(Notify(nullptr), qm::kNoErr);
  EXPECT_EQ(plugin_->calls, std::vector<std::string>{"OnNotify"});
}

// Trace: startup lock 1 → 2 (host stays 1) → 1 → 0 (host 0) → stays 0 on another release → 1 (host
// 1); the host reference moves only on the 0↔1 transitions.
TEST_F(StartedPlugin, AccessLockIsCountedAndNeverGoesBelowZero) {
  EXPECT_EQ(plugin_->SetAccessLock(true), qm::kNoErr);
  EXPECT_EQ(plugin_->lockCount(), 2);
  EXPECT_EQ(host_.accessCount(), 1);
  EXPECT_EQ(plugin_->SetAccessLock(false), qm::kNoErr);
  EXPECT_EQ(host_.accessCount(), 1);
  EXPECT_EQ(plugin_->SetAccessLock(false), qm::kNoErr);
  EXPECT_EQ(plugin_->lockCount(), 0);
  EXPECT_EQ(host_.accessCount(), 0);
  EXPECT_EQ(plugin_->SetAccessLock(false), qm::kNoErr);
  EXPECT_EQ(plugin_->lockCount(), 0);
  EXPECT_EQ(plugin_->SetAccessLock(true), qm::kNoErr);
  EXPECT_EQ(host_.accessCount(), 1);
}

TEST_F(StartedPlugin, LateOptionalSuitesArriveWithTheNextMessage) {
  SPAccessMessage access{};
  Fill(access.d);
  // Qualified with Plugin:: to run the base unload, since RecordingPlugin's override only records.
  ASSERT_EQ(plugin_->Plugin::OnUnload(&access), qm::kNoErr);
  EXPECT_EQ(host_.suites().outstandingTotal(), 0);
  EXPECT_EQ(qm::CurrentPlugin(), nullptr);

  // Disabled before reload: the optional suite is skipped, reload still succeeds and the suites
  // table holds null for it.
  host_.suites().setEnabled(kAIExpandSuite, false);
  ASSERT_EQ(plugin_->Plugin::OnReload(&access), qm::kNoErr);
  EXPECT_EQ(qm::CurrentPlugin(), plugin_.get());
  EXPECT_EQ(host_.suites().outstanding(kAIExpandSuite), 0);
  EXPECT_EQ(qm::Suites().expand, nullptr);

  host_.suites().setEnabled(kAIExpandSuite, true);
  // The answer is ignored; any dispatched message gives the plug-in the chance to acquire the late
  // suite.
  Send("AI Tool", "AI Track Cursor");
  EXPECT_EQ(host_.suites().outstanding(kAIExpandSuite), 1);
  EXPECT_NE(qm::Suites().expand, nullptr);
}

// A failed reload drops the suite set entirely and holds nothing; the failure is undone so
// TearDown's shutdown can run.
TEST_F(StartedPlugin, FailedReloadLeavesNoSuitesHeld) {
  SPAccessMessage access{};
  Fill(access.d);
  ASSERT_EQ(plugin_->Plugin::OnUnload(&access), qm::kNoErr);
  host_.suites().failAcquisition(kAIUndoSuite, qm::kSuiteNotFoundErr);
  EXPECT_EQ(plugin_->Plugin::OnReload(&access), qm::kSuiteNotFoundErr);
  EXPECT_EQ(plugin_->suiteSet(), nullptr);
  EXPECT_EQ(host_.suites().outstandingTotal(), 0);
  host_.suites().failAcquisition(kAIUndoSuite, qm::kNoErr);
}

// size is passed to GetName as the buffer size; copied is the expected text and length the
// returned count.
struct NameCase {
  const char* name;
  std::size_t size;
  const char* copied;
  std::size_t length;
};

// "Quillmorph2" is 11 characters: size 12 holds it with its terminator, size 11 keeps 10
// characters, size 1 only the terminator. The extra '#' at index size proves nothing is written
// past the buffer.
TEST_F(StartedPlugin, GetNameCutsToTheBuffer) {
  const NameCase cases[] = {
      {"roomy", 64, "Quillmorph2", 11},
      {"exact", 12, "Quillmorph2", 11},
      {"one short", 11, "Quillmorph", 10},
      {"one byte", 1, "", 0},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<char> buffer(c.size + 1, '#');
    EXPECT_EQ(plugin_->GetName(buffer.data(), c.size), c.length);
    EXPECT_STREQ(buffer.data(), c.copied);
    EXPECT_EQ(buffer[c.size], '#');
  }
  // A zero size writes nothing at all, and a null buffer answers 0.
  char untouched = '#';
  EXPECT_EQ(plugin_->GetName(&untouched, 0), 0u);
  EXPECT_EQ(untouched, '#');
  EXPECT_EQ(plugin_->GetName(nullptr, 8), 0u);
}

// A 300-character name is stored cut to kMaxNameLength characters.
TEST_F(StartedPlugin, LongNamesAreCut) {
  const std::string longName(300, 'q');
  plugin_->Rename(longName.c_str());
  EXPECT_EQ(std::string(plugin_->name()), longName.substr(0, qm::Plugin::kMaxNameLength));
}

// A start-up that fails after the suites were acquired must leave nothing
// behind once the object is destroyed, and no dangling current plug-in.
class FailingStartup : public ::testing::Test {
 protected:
  // The object is started directly, so the basic suite slot is set here and cleared in TearDown.
  void SetUp() override { qm::CurrentBasicSuite() = host_.basicSuite(); }
  void TearDown() override { qm::CurrentBasicSuite() = nullptr; }
  quillhost::Host host_;
};

// AfterStart answers a custom code, so startup fails only after every suite has been acquired.
class FailsAfterStart : public qm::QuillmorphPlugin {
 public:
  using QuillmorphPlugin::QuillmorphPlugin;
  ASErr AfterStart() override { return qm::FourCharCode("late"); }
};

// OnStartup itself releases suites and frees host memory blocks before the object is destroyed;
// after destruction the access reference and the current plug-in are gone too.
TEST_F(FailingStartup, DestroyingTheObjectReleasesEverything) {
  auto plugin = std::make_unique<FailsAfterStart>(host_.pluginRef());
  SPInterfaceMessage startup{};
  startup.d.SPCheck = kSPValidSPMessageData;
  startup.d.self = host_.pluginRef();
  startup.d.basic = host_.basicSuite();
  // Any failure of the start-up answers "EPN " and gives back what it took
  // before the entry point destroys the object.
  EXPECT_EQ(plugin->OnStartup(&startup), qm::kStartupFailedErr);
  EXPECT_EQ(host_.suites().outstandingTotal(), 0);
  EXPECT_EQ(host_.liveBlocks().size(), 0u);
  plugin.reset();
  EXPECT_EQ(host_.suites().outstandingTotal(), 0);
  EXPECT_EQ(host_.accessCount(), 0);
  EXPECT_EQ(qm::CurrentPlugin(), nullptr);
}

}  // namespace

// The plug-in library as the host sees it: loaded by the reference host and
// driven through PluginMain only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMCodes.h"
#include "QMMessages.h"
#include "QMSuites.h"
#include "core/Host.h"
#include "shell/Entry.h"
#include "shell/QuillmorphPlugin.h"

namespace {

// Loads the built plug-in library into the reference host and drives it only through its entry
// point. After each scenario the tests check the host's ledger: outstanding suite acquisitions,
// access references and application-context depth. LoadedPlugin loads the library in SetUp, and
// each test runs startup, messages, unload/reload and shutdown in the order the host would,
// usually ending with ExpectNothingHeld. Warning builds the exact log line the host records for a
// message no handler takes, so a test can compare the whole log. InProcessPlugin links the same
// entry into the test so the process-wide CurrentPlugin can be watched through the object's life.
std::string Warning(const std::string& caller, const std::string& selector) {
  return "debug: Warning: Unhandled plugin message: caller \"" + caller + "\" selector \"" + selector + "\"";
}

// SetUp stops the test with the loader's error text if the library fails to load, so no test body
// runs without a loaded library.
class LoadedPlugin : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(host_.loadPlugin(QM_PLUGIN_PATH), qm::kNoErr) << host_.loader().error(); }

  // Every count at zero means each acquired suite was released, each access reference given back
  // and each application context popped.
  void ExpectNothingHeld() {
    EXPECT_EQ(host_.suites().outstandingTotal(), 0);
    EXPECT_EQ(host_.accessCount(), 0);
    EXPECT_EQ(host_.contextDepth(), 0u);
  }

  quillhost::Host host_;
};

// The per-suite counts show some suites are acquired twice (transform art, document view), so the
// ledger counts acquisitions, not names; shutdown must still bring every one to zero, clear the
// globals slot and log nothing.
TEST_F(LoadedPlugin, StartupAcquiresAndShutdownReleasesEverything) {
  ASSERT_EQ(host_.startup(), qm::kNoErr);
  EXPECT_NE(host_.pluginGlobals(), nullptr);
  EXPECT_EQ(host_.pluginName(), "Quillmorph2");
  EXPECT_EQ(host_.accessCount(), 1);
  // The base's two notifiers and the plug-in's nine.
  EXPECT_EQ(host_.notifiers().size(), 11u);
  EXPECT_EQ(host_.suites().outstanding(kAIArtSuite), 1);
  EXPECT_EQ(host_.suites().outstanding(kAITransformArtSuite), 2);
  EXPECT_EQ(host_.suites().outstanding("AI Document View Suite"), 2);
  EXPECT_EQ(host_.suites().outstanding("ATE Undo Record Suite"), 1);
  EXPECT_EQ(host_.suites().outstanding(kAIExpandSuite), 1);

  EXPECT_EQ(host_.shutdown(), qm::kNoErr);
  EXPECT_EQ(host_.pluginGlobals(), nullptr);
  ExpectNothingHeld();
  EXPECT_TRUE(host_.log().empty());
}

// With no startup there is no object in the globals slot; shutdown answers 0 and touches no count.
TEST_F(LoadedPlugin, ShutdownWithoutAnObjectAnswersZero) {
  EXPECT_EQ(host_.shutdown(), qm::kNoErr);
  ExpectNothingHeld();
  EXPECT_TRUE(host_.log().empty());
}

// Before startup nothing is dispatched, so even a routed tool message and a reload answer 0
// without a warning.
TEST_F(LoadedPlugin, MessagesBeforeStartupAreAnsweredZero) {
  EXPECT_EQ(host_.send(kCallerAITool, "AI Mouse Down"), qm::kNoErr);
  EXPECT_EQ(host_.reload(), qm::kNoErr);
  ExpectNothingHeld();
  EXPECT_TRUE(host_.log().empty());
}

// A repeated startup keeps the same object and acquires nothing more: the globals pointer and the
// outstanding total are both unchanged.
TEST_F(LoadedPlugin, SecondStartupKeepsTheObject) {
  ASSERT_EQ(host_.startup(), qm::kNoErr);
  void* object = host_.pluginGlobals();
  const int held = host_.suites().outstandingTotal();
  EXPECT_EQ(host_.startup(), qm::kNoErr);
  EXPECT_EQ(host_.pluginGlobals(), object);
  EXPECT_EQ(host_.suites().outstandingTotal(), held);
  EXPECT_EQ(host_.shutdown(), qm::kNoErr);
  ExpectNothingHeld();
}

// warns says whether the log must hold exactly one Warning line for this message.
struct MessageCase {
  const char* caller;
  const char* selector;
  bool warns;
};

// At the entry point every message answers kNoErr, handled or not; only the unhandled ones leave a
// warning. "AI Mouse" warns although "AI Mouse Down" is routed, because selectors match exactly.
TEST_F(LoadedPlugin, UnhandledMessagesAnswerZeroAfterAWarning) {
  const MessageCase cases[] = {
      {"Unknown Caller", "Unknown Selector", true},
      {kCallerAITool, "AI Mouse", true},       // prefix of a routed selector
      {kCallerAITool, "AI Mouse Down", false},  // the tool dispatch answers it
      {kCallerAITimer, "AI Go", true},
      {kSPPropertiesCaller, kSPPropertiesAcquireSelector, true},
      {kCallerAITool, "AI Reselect", false},
      {kCallerAIAnnotation, "AI Draw", false},
      {kCallerAIPluginGroup, "AI Update", false},
      {kSPCacheCaller, kSPPluginPurgeCachesSelector, false},
      {kSPInterfaceCaller, kSPInterfaceAboutSelector, false},
  };
  ASSERT_EQ(host_.startup(), qm::kNoErr);
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(std::string(c.caller) + " / " + c.selector);
    // Cleared per case so each log check sees only the one message just sent.
    host_.clearLog();
    EXPECT_EQ(host_.send(c.caller, c.selector), qm::kNoErr);
    if (c.warns) {
      EXPECT_EQ(host_.log(), std::vector<std::string>{Warning(c.caller, c.selector)});
    } else {
      EXPECT_TRUE(host_.log().empty());
    }
  }
  EXPECT_EQ(host_.shutdown(), qm::kNoErr);
  ExpectNothingHeld();
}

// contextDepth back at 0 shows the application context opened around each notifier message was
// closed again.
TEST_F(LoadedPlugin, ApplicationNotifiersAreAnswered) {
  ASSERT_EQ(host_.startup(), qm::kNoErr);
  EXPECT_EQ(host_.notify(kAIApplicationStartedNotifier, nullptr), qm::kNoErr);
  EXPECT_EQ(host_.notify(kAIApplicationShutdownNotifier, nullptr), qm::kNoErr);
  EXPECT_EQ(host_.contextDepth(), 0u);
  EXPECT_TRUE(host_.log().empty());
  EXPECT_EQ(host_.shutdown(), qm::kNoErr);
  ExpectNothingHeld();
}

// code is what the host's registry answers when this suite is asked for; most cases use the
// not-found code, one a custom four-char code.
struct MissingSuiteCase {
  const char* name;
  const char* suite;
  ASErr code;
};

// Each case fails one acquisition, including a suite acquired twice and a text-engine suite;
// whatever the underlying code, startup answers kStartupFailedErr, leaves the globals slot empty
// and holds nothing.
TEST_F(LoadedPlugin, StartupFailsWithoutARequiredSuiteAndLeavesNothingHeld) {
  const MissingSuiteCase cases[] = {
      {"first basic suite", kSPAccessSuite, qm::kSuiteNotFoundErr},
      {"basic suite", kAIUserSuite, qm::kSuiteNotFoundErr},
      {"required suite", kAIPathSuite, qm::FourCharCode("gone")},
      {"suite listed twice", kAITransformArtSuite, qm::kSuiteNotFoundErr},
      {"text-engine suite", "ATE Glyph Suite", qm::kSuiteNotFoundErr},
  };
  for (const MissingSuiteCase& c : cases) {
    SCOPED_TRACE(c.name);
    host_.suites().failAcquisition(c.suite, c.code);
    // Whatever failed, the start-up answers one code.
    EXPECT_EQ(host_.startup(), qm::kStartupFailedErr);
    EXPECT_EQ(host_.pluginGlobals(), nullptr);
    ExpectNothingHeld();
    // The plug-in without an object answers everything with 0.
    EXPECT_EQ(host_.send(kCallerAITool, "AI Mouse"), qm::kNoErr);
    EXPECT_EQ(host_.shutdown(), qm::kNoErr);
    // Failing with kNoErr restores the suite, so the next case fails only on its own suite and the
    // final startup can succeed.
    host_.suites().failAcquisition(c.suite, qm::kNoErr);
  }
  // And the next start-up works.
  EXPECT_EQ(host_.startup(), qm::kNoErr);
  EXPECT_EQ(host_.shutdown(), qm::kNoErr);
  ExpectNothingHeld();
}

// An optional suite missing at startup does not fail it; once enabled again, the next dispatched
// message acquires it, taking its count from 0 to 1.
TEST_F(LoadedPlugin, MissingOptionalSuiteIsTakenOnALaterMessage) {
  host_.suites().setEnabled(kAIExpandSuite, false);
  ASSERT_EQ(host_.startup(), qm::kNoErr);
  EXPECT_EQ(host_.suites().outstanding(kAIExpandSuite), 0);
  host_.suites().setEnabled(kAIExpandSuite, true);
  EXPECT_EQ(host_.send(kCallerAITool, "AI Reselect"), qm::kNoErr);
  EXPECT_EQ(host_.suites().outstanding(kAIExpandSuite), 1);
  EXPECT_EQ(host_.shutdown(), qm::kNoErr);
  ExpectNothingHeld();
}

// Unload releases every suite but keeps the object and its one access reference; reload acquires
// the same total again for the same object.
TEST_F(LoadedPlugin, UnloadReleasesTheSuitesAndReloadTakesThemAgain) {
  ASSERT_EQ(host_.startup(), qm::kNoErr);
  const int held = host_.suites().outstandingTotal();
  void* object = host_.pluginGlobals();

  EXPECT_EQ(host_.unload(), qm::kNoErr);
  EXPECT_EQ(host_.suites().outstandingTotal(), 0);
  EXPECT_EQ(host_.accessCount(), 1);  // the lock keeps the library loaded
  EXPECT_EQ(host_.pluginGlobals(), object);
  // Without suites nothing is dispatched, so not even a warning.
  EXPECT_EQ(host_.send("Unknown Caller", "Unknown Selector"), qm::kNoErr);
  EXPECT_TRUE(host_.log().empty());

  EXPECT_EQ(host_.reload(), qm::kNoErr);
  EXPECT_EQ(host_.suites().outstandingTotal(), held);
  EXPECT_EQ(host_.pluginGlobals(), object);
  EXPECT_EQ(host_.send("Unknown Caller", "Unknown Selector"), qm::kNoErr);
  EXPECT_EQ(host_.log(), std::vector<std::string>{Warning("Unknown Caller", "Unknown Selector")});
  // The notifiers added before the reload are no longer the object's own,
  // but their messages are still answered.
  EXPECT_EQ(host_.notify(kAIApplicationStartedNotifier, nullptr), qm::kNoErr);

  EXPECT_EQ(host_.shutdown(), qm::kNoErr);
  ExpectNothingHeld();
}

// A failed reload answers the suite's own error, not kStartupFailedErr, holds nothing, and from
// then on messages answer 0 silently until shutdown.
TEST_F(LoadedPlugin, FailedReloadAnswersZeroUntilShutdown) {
  ASSERT_EQ(host_.startup(), qm::kNoErr);
  ASSERT_EQ(host_.unload(), qm::kNoErr);
  host_.suites().failAcquisition(kAIUndoSuite, qm::kSuiteNotFoundErr);
  EXPECT_EQ(host_.reload(), qm::kSuiteNotFoundErr);
  EXPECT_EQ(host_.suites().outstandingTotal(), 0);
  EXPECT_EQ(host_.send("Unknown Caller", "Unknown Selector"), qm::kNoErr);
  EXPECT_EQ(host_.send(kCallerAITool, "AI Mouse Down"), qm::kNoErr);
  EXPECT_TRUE(host_.log().empty());
  // Restored before shutdown so only the reload is affected.
  host_.suites().failAcquisition(kAIUndoSuite, qm::kNoErr);
  // Shut-down still gives back the access reference taken at start-up.
  EXPECT_EQ(host_.shutdown(), qm::kNoErr);
  EXPECT_EQ(host_.pluginGlobals(), nullptr);
  ExpectNothingHeld();
}

// Shutdown straight after unload still gives back the access reference.
TEST_F(LoadedPlugin, UnloadThenShutdownGivesBackTheAccessReference) {
  ASSERT_EQ(host_.startup(), qm::kNoErr);
  ASSERT_EQ(host_.unload(), qm::kNoErr);
  EXPECT_EQ(host_.shutdown(), qm::kNoErr);
  ExpectNothingHeld();
}

// withMessage decides whether a record is passed at all, check is written to SPCheck, and
// withBasic decides whether the basic suite pointer is set.
struct MalformedCase {
  const char* name;
  const char* caller;
  const char* selector;
  bool withMessage;
  int32_t check;
  bool withBasic;
};

// The host's records are trusted as far as their header allows: nothing
// that fails the header check is read any further.
TEST_F(LoadedPlugin, MalformedMessagesAnswerBadParameter) {
  // Each case breaks exactly one thing; the shutdown and tool variants show the missing basic
  // suite is rejected whatever the selector.
  const MalformedCase cases[] = {
      {"no message", kSPInterfaceCaller, kSPInterfaceStartupSelector, false, kSPValidSPMessageData, true},
      {"no caller", nullptr, kSPInterfaceStartupSelector, true, kSPValidSPMessageData, true},
      {"no selector", kSPInterfaceCaller, nullptr, true, kSPValidSPMessageData, true},
      {"wrong check", kSPInterfaceCaller, kSPInterfaceStartupSelector, true, 0x12345678, true},
      {"no basic suite", kSPInterfaceCaller, kSPInterfaceStartupSelector, true, kSPValidSPMessageData, false},
      {"no basic suite, shutdown", kSPInterfaceCaller, kSPInterfaceShutdownSelector, true, kSPValidSPMessageData,
       false},
      {"no basic suite, tool", kCallerAITool, "AI Mouse Down", true, kSPValidSPMessageData, false},
  };
  ASSERT_EQ(host_.startup(), qm::kNoErr);
  const int held = host_.suites().outstandingTotal();
  void* object = host_.pluginGlobals();
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Built by hand rather than through host_.send so that single fields can be left wrong.
    AIToolMessage message{};
    message.d.SPCheck = c.check;
    message.d.self = host_.pluginRef();
    message.d.globals = object;
    message.d.basic = c.withBasic ? host_.basicSuite() : nullptr;
    // The loaded entry is called directly; every rejected case must answer kBadParameterErr.
    EXPECT_EQ(host_.loader().entry()(c.caller, c.selector, c.withMessage ? &message : nullptr),
              qm::kBadParameterErr);
    // A rejected message must leave the globals slot and the suite count exactly as they were.
    EXPECT_EQ(message.d.globals, object);
    EXPECT_EQ(host_.suites().outstandingTotal(), held);
  }
  // No warning either: a record that fails the header check never reaches the unhandled-message
  // path.
  EXPECT_TRUE(host_.log().empty());
  EXPECT_EQ(host_.shutdown(), qm::kNoErr);
  ExpectNothingHeld();
}

// The same entry linked into the test, where the plug-in's process-wide
// values can be seen.
ASErr InProcessEntry(const char* caller, const char* selector, void* message) {
  // Forwards unchanged, so the host drives the same HandlePluginMessage whose process-wide state
  // this test can read.
  return qm::HandlePluginMessage(caller, selector, message);
}

// attachPlugin is used instead of loadPlugin, so no library is loaded and qm::CurrentPlugin reads
// the very value the entry sets.
class InProcessPlugin : public ::testing::Test {
 protected:
  void SetUp() override { host_.attachPlugin(&InProcessEntry); }
  quillhost::Host host_;
};

// CurrentPlugin is set only while the object holds its suites: null before startup, after unload
// and after shutdown, the object again after reload.
TEST_F(InProcessPlugin, CurrentPluginFollowsTheObjectsLife) {
  EXPECT_EQ(qm::CurrentPlugin(), nullptr);
  ASSERT_EQ(host_.startup(), qm::kNoErr);
  EXPECT_EQ(static_cast<void*>(qm::CurrentPlugin()), host_.pluginGlobals());
  ASSERT_EQ(host_.unload(), qm::kNoErr);
  EXPECT_EQ(qm::CurrentPlugin(), nullptr);
  ASSERT_EQ(host_.reload(), qm::kNoErr);
  EXPECT_EQ(static_cast<void*>(qm::CurrentPlugin()), host_.pluginGlobals());
  EXPECT_EQ(host_.shutdown(), qm::kNoErr);
  EXPECT_EQ(qm::CurrentPlugin(), nullptr);
}

// A startup failing on a text-engine suite leaves no current plug-in, no object and no suite held.
TEST_F(InProcessPlugin, FailedStartupLeavesNoCurrentPlugin) {
  host_.suites().failAcquisition("ATE Story Suite", qm::kSuiteNotFoundErr);
  EXPECT_EQ(host_.startup(), qm::kStartupFailedErr);
  EXPECT_EQ(qm::CurrentPlugin(), nullptr);
  EXPECT_EQ(host_.pluginGlobals(), nullptr);
  EXPECT_EQ(host_.suites().outstandingTotal(), 0);
}

}  // namespace

/*
 * Tests how the host loads a plug-in library, drives it through startup, messages and shutdown,
 * and what each message record carries. The first tests load real libraries from disk; the later
 * ones attach RecordingMain, an entry point linked into this test, which copies each record into
 * the global gSeen and runs the optional gAction inside the message. Both globals are reset by
 * InProcessPlugin::SetUp, so tests stay independent. The host must be loaded or attached before
 * startup, and startup must succeed before messages reach the plug-in's globals.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "QMCodes.h"
#include "QMSuites.h"
#include "core/Host.h"
#include "support/TestPaths.h"

namespace quillhost {
namespace {

// Compares whole log lines, so a line that merely contains the text does not count; an empty log
// gives false.
bool LogHas(const Host& host, const std::string& line) {
  for (const std::string& each : host.log()) {
    if (each == line) return true;
  }
  return false;
}

// Each case gets a fresh Host, so the failure cannot come from leftover state of an earlier load.
TEST(PluginLoader, LoadErrorsAreClearAndLeaveNothingLoaded) {
  struct Case {
    const char* name;
    std::string path;
    ASErr expected;
    const char* mentions;
  };
  // A missing file and a file that is not a library both answer kBadParameterErr; a library
  // without the entry point answers kNotImplementedErr, and its error names the missing symbol.
  const Case cases[] = {
      {"missing file", "/nonexistent/Quillmorph3.so", qm::kBadParameterErr, "/nonexistent/Quillmorph3.so"},
      {"not a library", QM_SOURCE_DIR "/CMakeLists.txt", qm::kBadParameterErr, "CMakeLists.txt"},
      {"no entry point", QM_TEST_PLUGIN_NOENTRY_PATH, qm::kNotImplementedErr, "PluginMain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host host;
    EXPECT_EQ(host.loadPlugin(c.path), c.expected);
    EXPECT_FALSE(host.loader().loaded());
    EXPECT_NE(host.loader().error().find(c.mentions), std::string::npos) << host.loader().error();
    // With nothing loaded, startup must refuse with kCantHappenErr instead of calling into
    // nothing.
    EXPECT_EQ(host.startup(), qm::kCantHappenErr);
  }
}

// A second load first drops the loaded plug-in, so when that load fails, loaded() is false rather
// than still naming the first library.
TEST(PluginLoader, AFailedLoadUnloadsThePreviousPlugin) {
  Host host;
  ASSERT_EQ(host.loadPlugin(QM_TEST_PLUGIN_PATH), qm::kNoErr);
  EXPECT_NE(host.loadPlugin("/nonexistent/x.so"), qm::kNoErr);
  EXPECT_FALSE(host.loader().loaded());
}

// Every test starts with a document and the test plug-in loaded; a load failure stops SetUp and
// prints the loader's message.
class TestPluginSession : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDocument();
    ASSERT_EQ(host.loadPlugin(QM_TEST_PLUGIN_PATH), qm::kNoErr) << host.loader().error();
  }
  Host host;
};

// The numbers after each log line are the plug-in's own count: startup is #1, so the two messages
// that follow must be #2 and #3.
TEST_F(TestPluginSession, StartupMessagesAndShutdownRoundTripTheGlobals) {
  ASSERT_EQ(host.startup(), qm::kNoErr);
  EXPECT_EQ(host.pluginName(), "Test Plugin");
  EXPECT_NE(host.pluginGlobals(), nullptr);
  EXPECT_EQ(host.liveBlockCount("test globals"), 1u);
  // Its own notifier, then the four document notifiers.
  ASSERT_EQ(host.notifiers().size(), 5u);
  EXPECT_EQ(host.notifiers()[0].name, "Test Notifier");

  // The counter lives in the globals block: it only climbs if the host hands
  // back the slot the plug-in filled.
  ASSERT_EQ(host.send(kCallerAITool, "AI Mouse Down"), qm::kNoErr);
  ASSERT_EQ(host.send("Some Caller", "Some Selector"), qm::kNoErr);
  EXPECT_TRUE(LogHas(host, "debug: SP Interface/Startup #1"));
  EXPECT_TRUE(LogHas(host, "debug: AI Tool/AI Mouse Down #2"));
  EXPECT_TRUE(LogHas(host, "debug: Some Caller/Some Selector #3"));

  // Shutdown must free the globals block (1 live block down to 0) and leave no suite acquired;
  // sentMessages lists all four messages in order, shutdown last.
  ASSERT_EQ(host.shutdown(), qm::kNoErr);
  EXPECT_EQ(host.pluginGlobals(), nullptr);
  EXPECT_EQ(host.liveBlockCount("test globals"), 0u);
  EXPECT_EQ(host.suites().outstandingTotal(), 0);
  EXPECT_EQ(host.sentMessages(),
            (std::vector<std::string>{"SP Interface/Startup", "AI Tool/AI Mouse Down", "Some Caller/Some Selector",
                                      "SP Interface/Shutdown"}));
}

// The plug-in asks for a notification while handling the menu message; its notifier message (#3)
// and the "notified" line are logged before send returns.
TEST_F(TestPluginSession, NotifyCallsBackSynchronouslyInsideAMessage) {
  ASSERT_EQ(host.startup(), qm::kNoErr);
  ASSERT_EQ(host.send(kCallerAIMenu, kSelectorAIGoMenuItem), qm::kNoErr);
  EXPECT_TRUE(LogHas(host, "debug: AI Menu/AI Go #2"));
  EXPECT_TRUE(LogHas(host, "debug: AI Notifier/AI Notify #3"));
  EXPECT_TRUE(LogHas(host, "debug: notified Test Plugin Notify"));
  host.shutdown();
}

TEST_F(TestPluginSession, InactiveNotifiersAreNotCalled) {
  ASSERT_EQ(host.startup(), qm::kNoErr);
  // Switching the plug-in's notifier off before the menu message must keep the host from calling
  // it, so no "notified" line appears.
  host.notifier(reinterpret_cast<AINotifierHandle>(std::uintptr_t{1}))->active = false;
  ASSERT_EQ(host.send(kCallerAIMenu, kSelectorAIGoMenuItem), qm::kNoErr);
  EXPECT_FALSE(LogHas(host, "debug: notified Test Plugin Notify"));
  host.shutdown();
}

// failAcquisition makes the user suite answer the given code; startup passes that exact code back
// and keeps no globals.
TEST_F(TestPluginSession, AFailedSuiteAcquisitionFailsStartup) {
  const ASErr failure = qm::FourCharCode("AqsF");
  host.suites().failAcquisition(kAIUserSuite, failure);
  EXPECT_EQ(host.startup(), failure);
  EXPECT_EQ(host.pluginGlobals(), nullptr);
}

// ---- Records built for an entry point linked into the test.

struct Seen {
  std::string caller;
  // Every record starts with an SPMessageData, so the header can be copied from any message.
  SPMessageData header{};
  // The tool and notifier records are copied only for their own callers, since only then is the
  // message that larger type.
  AIToolMessage tool{};
  AINotifierMessage notifier{};
};
// A plain function pointer carries no context, so the entry point reports through these globals.
Seen gSeen;
std::function<ASErr()> gAction;

// Stores a pointer to a function-local static in the record's globals slot; the host should pass
// that same pointer in every later message. When gAction is set it runs inside the message and its
// code is returned.
ASErr RecordingMain(const char* caller, const char* selector, void* message) {
  (void)selector;
  gSeen.caller = caller;
  gSeen.header = *static_cast<SPMessageData*>(message);
  if (gSeen.caller == kCallerAITool) gSeen.tool = *static_cast<AIToolMessage*>(message);
  if (gSeen.caller == kCallerAINotifier) gSeen.notifier = *static_cast<AINotifierMessage*>(message);
  // The plug-in keeps its state in the slot; the host must hand it back.
  static int slot = 0;
  static_cast<SPMessageData*>(message)->globals = &slot;
  return gAction ? gAction() : qm::kNoErr;
}

class InProcessPlugin : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset here so one test's records or action never reach the next.
    gSeen = Seen{};
    gAction = nullptr;
    host.newDocument();
    host.attachPlugin(RecordingMain);
  }
  void TearDown() override { gAction = nullptr; }
  Host host;
};

// The first message comes with null globals since the plug-in has stored nothing yet; a plain send
// gives a zeroed tool record.
TEST_F(InProcessPlugin, EveryRecordCarriesTheHeader) {
  ASSERT_EQ(host.send(kCallerAITool, "AI Mouse Drag"), qm::kNoErr);
  EXPECT_EQ(gSeen.header.SPCheck, kSPValidSPMessageData);
  EXPECT_EQ(gSeen.header.self, host.pluginRef());
  EXPECT_EQ(gSeen.header.basic, host.basicSuite());
  EXPECT_EQ(gSeen.header.globals, nullptr);
  EXPECT_EQ(gSeen.tool.tool, nullptr);
  EXPECT_EQ(gSeen.tool.cursor.h, 0);
  EXPECT_EQ(gSeen.tool.modifiers, 0);
  const void* slot = host.pluginGlobals();
  ASSERT_NE(slot, nullptr);
  // The second message must carry the slot the first one filled.
  ASSERT_EQ(host.send(kCallerAINotifier, kSelectorAINotify), qm::kNoErr);
  EXPECT_EQ(gSeen.header.globals, slot);
  EXPECT_EQ(gSeen.notifier.type, nullptr);
}

// sendTyped passes the caller's record: its fields arrive unchanged, and the host fills the header
// into that same record, as SPCheck shows after the call.
TEST_F(InProcessPlugin, TypedRecordsPassTheirFields) {
  AIToolMessage message{};
  message.cursor = AIRealPoint{12.5, -3};
  message.modifiers = kModifierShift | kModifierAlt;
  ASSERT_EQ(host.sendTyped(kCallerAITool, "AI Mouse Up", message), qm::kNoErr);
  EXPECT_EQ(gSeen.tool.cursor.h, 12.5);
  EXPECT_EQ(gSeen.tool.cursor.v, -3);
  EXPECT_EQ(gSeen.tool.modifiers, kModifierShift | kModifierAlt);
  EXPECT_EQ(message.d.SPCheck, kSPValidSPMessageData);
}

// One menu message makes one undo record. Inside the gesture scope each drag first reverts what
// the earlier drags made, so the art count stays at start plus one; the whole gesture is a second
// undo record.
TEST_F(InProcessPlugin, EachSendIsOneUndoRecordUnlessGrouped) {
  ArtId made = kNoArt;
  gAction = [&] {
    made = *host.document()->newArt(ArtType::Path, kPlaceInsideOnTop, kNoArt);
    host.setUndoText("Undo make", "Redo make");
    return qm::kNoErr;
  };
  ASSERT_EQ(host.send(kCallerAIMenu, kSelectorAIGoMenuItem), qm::kNoErr);
  EXPECT_EQ(host.history().undoCount(), 1u);
  EXPECT_EQ(host.undoText(), "Undo make");

  // Press, drag, drag, release: each drag reverts to the press's start.
  std::size_t artAtStart = host.document()->allArt().size();
  {
    // The scope's end at the closing brace is what joins the three drags into one undo record.
    Host::SequenceScope gesture(host);
    for (int step = 0; step < 3; ++step) {
      gAction = [&] {
        const ASErr err = host.revertSequence();
        host.document()->newArt(ArtType::Path, kPlaceInsideOnTop, kNoArt);
        return err;
      };
      ASSERT_EQ(host.send(kCallerAITool, "AI Mouse Drag"), qm::kNoErr);
      EXPECT_EQ(host.document()->allArt().size(), artAtStart + 1);
    }
  }
  EXPECT_EQ(host.history().undoCount(), 2u);
  // The first undo removes the gesture's path; the second removes the menu's path, and its redo
  // text is the one the action set.
  ASSERT_TRUE(host.undo());
  EXPECT_EQ(host.document()->allArt().size(), artAtStart);
  ASSERT_TRUE(host.undo());
  EXPECT_FALSE(host.document()->exists(made));
  EXPECT_EQ(host.redoText(), "Redo make");
}

// Even when the plug-in fails, the host must leave no sequence open; a null caller or selector is
// refused with kBadParameterErr.
TEST_F(InProcessPlugin, AFailingMessageStillEndsItsSequence) {
  gAction = [&] { return qm::FourCharCode("CANT"); };
  EXPECT_EQ(host.send(kCallerAIFilter, "AI Go"), qm::FourCharCode("CANT"));
  EXPECT_FALSE(host.inSequence());
  EXPECT_EQ(host.send(nullptr, "x"), qm::kBadParameterErr);
  EXPECT_EQ(host.send("x", nullptr), qm::kBadParameterErr);
}

}  // namespace
}  // namespace quillhost

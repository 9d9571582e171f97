// Script commands for the host's user interface, start-up and settings,
// played against the small test plug-in, and the document notifications.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>

#include "QMCodes.h"
#include "script/JsonDump.h"
#include "script/ScriptPlayer.h"
#include "suites/SuiteTables.h"

namespace quillhost {
namespace {

namespace fs = std::filesystem;

// Each test gets its own host with the test plug-in loaded but not yet started, plus a scratch
// folder named after the test. Start sends the start-up with a profile inside that folder. Play
// runs one script with a fresh ScriptPlayer against the same host, so host state carries over
// between Play calls.
class ScriptUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qm-script-ui-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clearing first removes whatever an earlier run of the same test left there, such as a stored
    // do-not-show-again answer.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ASSERT_EQ(host().loadPlugin(QM_TEST_PLUGIN_PATH), qm::kNoErr) << host().loader().error();
  }
  void TearDown() override {
    // Only a running plug-in is shut down, so tests that already played shutdown do not send a
    // second one, which the player reports as an error.
    if (host().pluginRunning()) host().shutdown();
    fs::remove_all(dir_);
  }

  std::optional<ScriptError> Play(const std::string& script) {
    ScriptPlayer player(host(), out_);
    return player.play(script);
  }
  std::optional<ScriptError> Start() { return Play("startup profile " + (dir_ / "profile").string() + "\n"); }
  nlohmann::json Dump() { return nlohmann::json::parse(DumpJson(host())); }
  bool LogHas(const std::string& line) const {
    for (const std::string& l : host().log())
      if (l == line) return true;
    return false;
  }
  // Log lines from `from` on.
  std::vector<std::string> LogSince(std::size_t from) const {
    // `from` must not exceed the current log size; tests take it from host().log().size() just
    // before the commands they inspect.
    return std::vector<std::string>(host().log().begin() + static_cast<std::ptrdiff_t>(from), host().log().end());
  }

  Host& host() { return *hostPtr_; }
  const Host& host() const { return *hostPtr_; }
  // A host run ends and a new one begins (only one host lives at a time).
  void NewHost() {
    hostPtr_.reset();
    hostPtr_ = std::make_unique<Host>();
  }

  std::unique_ptr<Host> hostPtr_ = std::make_unique<Host>();
  std::ostringstream out_;
  fs::path dir_;
};

TEST_F(ScriptUiTest, StartupSetsTheProfileTheHostAndThePluginSee) {
  ASSERT_FALSE(Start());
  EXPECT_TRUE(host().pluginRunning());
  const fs::path profile = fs::absolute(dir_ / "profile").lexically_normal();
  EXPECT_EQ(host().profileFolder(), profile);
  // Start-up also sets USERPROFILE to the absolute, normalised profile folder, which is how the
  // plug-in sees the same folder as the host.
  ASSERT_NE(std::getenv("USERPROFILE"), nullptr);
  EXPECT_EQ(std::string(std::getenv("USERPROFILE")), profile.string());

  // While the plug-in runs, both a second start-up and a profile change are refused with an error.
  const auto again = Play("startup\n");
  ASSERT_TRUE(again);
  EXPECT_NE(again->message.find("already running"), std::string::npos);
  const auto profileWhileRunning = Play("profile " + dir_.string() + "\n");
  ASSERT_TRUE(profileWhileRunning);
}

TEST_F(ScriptUiTest, ThePluginFindsItsOwnLibraryFile) {
  char path[4096] = "";
  // The suite fills the buffer with the absolute, normalised path of the library loaded in SetUp,
  // whatever form QM_TEST_PLUGIN_PATH itself takes.
  ASSERT_EQ(PluginsSuiteTable().GetPluginFilePath(host().pluginRef(), path, sizeof path), qm::kNoErr);
  EXPECT_EQ(fs::path(path), fs::absolute(QM_TEST_PLUGIN_PATH).lexically_normal());
  EXPECT_TRUE(fs::path(path).is_absolute());
}

TEST_F(ScriptUiTest, ARestartSeesWhatTheFirstRunStored) {
  ASSERT_FALSE(Start());
  // Answering yes with remember stores the choice for Test_Ask's question in the profile. The
  // shutdown then stops the plug-in and unloads its library.
  ASSERT_FALSE(Play("answer yes remember\nmenu Test_Ask\nshutdown\n"));
  EXPECT_FALSE(host().pluginRunning());
  EXPECT_FALSE(host().loader().loaded());

  // A new host with the same profile: the do-not-show-again choice answers
  // the question without a prepared answer.
  const std::string profile = (dir_ / "profile").string();
  // The first host is destroyed and a fresh one is built in the same storage. hostPtr_ still
  // points at a live Host, and nothing of the first run survives except what it wrote to the
  // profile folder.
  host().~Host();
  new (&host()) Host();
  ASSERT_EQ(host().loadPlugin(QM_TEST_PLUGIN_PATH), qm::kNoErr);
  ASSERT_FALSE(Play("startup profile " + profile + "\nmenu Test_Ask\n"));
  // No answer is queued this time, so this log line shows that the stored choice answered the
  // question.
  EXPECT_TRUE(LogHas("ask yes/no: Proceed? -> yes (not shown again)"));
  EXPECT_TRUE(LogHas("debug: answered 1"));
}

TEST_F(ScriptUiTest, ShutdownThenStartupReloadsThePlugin) {
  ASSERT_FALSE(Start());
  // The held alt key is set before the shutdown to show that host-side state outlives it.
  ASSERT_FALSE(Play("keys alt\nshutdown\n"));
  // The plug-in's registrations went with its code; the host's state stays.
  EXPECT_TRUE(host().notifiers().empty());
  EXPECT_TRUE(host().ui().panels.empty());
  EXPECT_EQ(host().ui().itemNamed("Test_Ask"), nullptr);
  EXPECT_EQ(host().ui().modifiers, kModifierAlt);
  ASSERT_FALSE(Play("startup\n"));
  EXPECT_TRUE(host().pluginRunning());
  EXPECT_EQ(host().sentMessages().back(), "SP Interface/Startup");
  // Registered once again, not twice.
  EXPECT_EQ(host().notifiers().size(), 5u);
  EXPECT_EQ(host().ui().panels.size(), 1u);
  EXPECT_EQ(host().ui().menuItems.size(), 2u);
  const auto twice = Play("shutdown\nshutdown\n");
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->line, 2);
}

TEST_F(ScriptUiTest, MenuSendsGoThenUpdateWithTheItem) {
  ASSERT_FALSE(Start());
  // The queued yes answers the question Test_Ask asks. The log then shows both AI Go and AI Update
  // reaching the item, each returning 0.
  ASSERT_FALSE(Play("answer yes\nmenu Test_Ask\n"));
  EXPECT_TRUE(LogHas("ask yes/no: Proceed? -> yes"));
  EXPECT_TRUE(LogHas("menu: Test_Ask / AI Go -> 0"));
  EXPECT_TRUE(LogHas("menu: Test_Ask / AI Update -> 0"));
  const auto dump = Dump();
  bool toggled = false;
  // Searching by name keeps the check independent of where Test_Toggle sits among the dumped
  // items.
  for (const auto& item : dump["menus"]["items"])
    if (item["name"] == "Test_Toggle") toggled = item["checked"].get<bool>();
  EXPECT_TRUE(toggled);
  EXPECT_EQ(dump["menus"]["groups"][0]["name"], "Test Group");
  EXPECT_EQ(dump["menus"]["groups"][0]["near"], "Window Utilities");
}

TEST_F(ScriptUiTest, AnUnansweredQuestionFailsItsLine) {
  ASSERT_FALSE(Start());
  const auto error = Play("new\nmenu Test_Ask\nnew\n");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->line, 2);
  EXPECT_EQ(error->message, "unanswered question: Proceed?");
  EXPECT_TRUE(LogHas("debug: answered 0"));  // the plug-in saw cancel
}

TEST_F(ScriptUiTest, MenuErrorsNameTheItem) {
  ASSERT_FALSE(Start());
  const auto missing = Play("menu No_Such_Item\n");
  ASSERT_TRUE(missing);
  EXPECT_NE(missing->message.find("No_Such_Item"), std::string::npos);
  // Disabling the item directly in the host's UI state makes menu refuse it with an error naming
  // the cause.
  host().ui().itemNamed("Test_Toggle")->enabled = false;
  const auto disabled = Play("menu Test_Toggle\n");
  ASSERT_TRUE(disabled);
  EXPECT_NE(disabled->message.find("disabled"), std::string::npos);
}

TEST_F(ScriptUiTest, PanelCommandsCallThePluginsHandlers) {
  ASSERT_FALSE(Start());
  const std::size_t from = host().log().size();
  ASSERT_FALSE(Play("panel show TestPanel\n"
                    "panel flyout \"Test Panel\" 1\n"
                    "panel size TestPanel 150,40\n"
                    "panel move TestPanel 300,-20\n"
                    "panel scale 2\n"
                    "panel close TestPanel\n"));
  const std::vector<std::string> expected = {
      "debug: shown 1", "panel: TestPanel flyout 1 \"One\"", "debug: flyout 1", "debug: size 150,40",
      "debug: shown 0"};
  EXPECT_EQ(LogSince(from), expected);
  const auto panel = Dump()["panels"][0];
  EXPECT_EQ(panel["identifier"], "TestPanel");
  EXPECT_EQ(panel["shown"], false);
  EXPECT_EQ(panel["position"], nlohmann::json::parse("[300, -20]"));
  EXPECT_EQ(panel["size"], nlohmann::json::parse("[150, 40]"));
  // The window rectangle applies the scale: its far corner is the position plus the size times 2.
  // That gives 300+150*2=600 and -20+40*2=60, while size keeps the unscaled 150,40.
  EXPECT_EQ(panel["window"], nlohmann::json::parse("[300, -20, 600, 60]"));
  // Entry 1 is the separator and entry 2 the disabled item, the ones the next test refuses as
  // items 2 and 3.
  EXPECT_EQ(panel["flyout"][1]["separator"], true);
  EXPECT_EQ(panel["flyout"][2]["enabled"], false);
}

TEST_F(ScriptUiTest, PanelCommandsRefuseWhatTheUserCouldNotDo) {
  ASSERT_FALSE(Start());
  struct Case {
    const char* name;
    const char* line;
    const char* says;
  };
  const Case cases[] = {
      {"unknown panel", "panel show Nobody", "no panel"},
      {"separator", "panel flyout TestPanel 2", "no item 2"},
      {"disabled item", "panel flyout TestPanel 3", "disabled"},
      {"missing item", "panel flyout TestPanel 9", "no item 9"},
      {"below the minimum size", "panel size TestPanel 10,10", "cannot take"},
      // The largest id is a valid word; the menu has no such item.
      {"largest id", "panel flyout TestPanel 4294967295", "no item 4294967295"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto error = Play(std::string(c.line) + "\n");
    ASSERT_TRUE(error);
    EXPECT_NE(error->message.find(c.says), std::string::npos) << error->message;
  }
  // Malformed lines stop the script before it runs.
  for (const char* line : {"panel", "panel spin TestPanel", "panel move TestPanel 1.5,2", "panel scale 0",
                           "panel flyout TestPanel -1", "panel flyout TestPanel 4294967296",
                           "panel move TestPanel 3e9,0"}) {
    // check parses without running, so these lines fail on shape alone. 4294967296 is one past the
    // largest 32-bit unsigned value, and neither 1.5 nor 3e9 is accepted as a coordinate.
    SCOPED_TRACE(line);
    EXPECT_TRUE(ScriptPlayer::check(std::string(line) + "\n"));
  }
}

TEST_F(ScriptUiTest, DocumentEventsReachTheNotifiersThePluginAdded) {
  ASSERT_FALSE(Start());
  std::size_t from = host().log().size();
  ASSERT_FALSE(Play("new\n"));
  // Opening a document is announced to the notifiers the plug-in added at start-up, and the
  // plug-in logs each one it receives.
  EXPECT_EQ(LogSince(from).back(), "debug: notified AI Document Opened Notifier");

  // A second document replaces the first: closed, then opened.
  from = host().log().size();
  ASSERT_FALSE(Play("new\nunits millimeters\nclose\n"));
  std::vector<std::string> notified;
  for (const std::string& line : LogSince(from))
    if (line.rfind("debug: notified ", 0) == 0) notified.push_back(line.substr(16));
  EXPECT_EQ(notified, (std::vector<std::string>{"AI Document Closed Notifier", "AI Document Opened Notifier",
                                                "AI Document Ruler Unit Changed Notifier",
                                                "AI Document Closed Notifier"}));
}

TEST_F(ScriptUiTest, AMessageThatChangesTheDocumentIsAnnouncedOnce) {
  ASSERT_FALSE(Start());
  ASSERT_FALSE(Play("new\n"));
  std::size_t from = host().log().size();
  ASSERT_FALSE(Play("message \"AI Filter\" \"AI Go\"\n"));
  int changed = 0;
  // Adding the comparison counts matching lines, since true adds 1.
  for (const std::string& line : LogSince(from)) changed += line == "debug: notified AI Document Changed Notifier";
  EXPECT_EQ(changed, 1);

  // A message that changes nothing is not announced.
  from = host().log().size();
  ASSERT_FALSE(Play("message \"AI Tool\" \"AI Mouse Down\"\n"));
  for (const std::string& line : LogSince(from)) EXPECT_NE(line, "debug: notified AI Document Changed Notifier");
}

TEST_F(ScriptUiTest, HostStateCommandsShowInTheDump) {
  // No Start precedes these commands: they change only host state, and the dump reports it without
  // a running plug-in.
  ASSERT_FALSE(Play("keys shift ctrl\nscreen 2560 1440\nversion 28 1 2\nfolder 16 " + dir_.string() +
                    "\nanswer \"A name\"\nanswer no remember\nnew\nunits 4\n"));
  const auto dump = Dump();
  EXPECT_EQ(dump["keys"], nlohmann::json::parse("[\"shift\", \"ctrl\"]"));
  EXPECT_EQ(dump["screen"], nlohmann::json::parse("[2560, 1440]"));
  EXPECT_EQ(dump["document"]["rulerUnits"], 4);
  // Answers wait in the order given: the text answer first, then the remembered no.
  ASSERT_EQ(dump["pendingAnswers"].size(), 2u);
  EXPECT_EQ(dump["pendingAnswers"][0]["text"], "A name");
  EXPECT_EQ(dump["pendingAnswers"][1]["remember"], true);
  EXPECT_EQ(host().version().major, 28);
  EXPECT_EQ(host().version().revision, 2);
  // The folder is stored absolute and normalised, so it compares equal to the resolved form of the
  // path the script gave.
  EXPECT_EQ(host().ui().folders.at(kAIHostSettingsFolderKind), fs::absolute(dir_).lexically_normal().string());

  // keys with no names clears every held modifier.
  ASSERT_FALSE(Play("keys\n"));
  EXPECT_EQ(host().ui().modifiers, 0);
}

// The test plug-in reports no tool fields; an entry point linked into the
// test sees the record.
AIToolMessage gLastTool{};
// Only tool messages are copied; every other caller gets 0 and leaves gLastTool unchanged.
ASErr RecordTool(const char* caller, const char*, void* message) {
  if (std::string(caller) == kCallerAITool) gLastTool = *static_cast<AIToolMessage*>(message);
  return 0;
}

TEST_F(ScriptUiTest, ToolEventsCarryTheKeysHeldNow) {
  // attachPlugin routes the host's messages to RecordTool, so the test can read the AIToolMessage
  // the host builds.
  host().attachPlugin(RecordTool);
  ASSERT_FALSE(Play("keys alt shift\nmessage \"AI Tool\" \"AI Mouse Down\"\n"));
  // The modifiers come from the keys held when the tool message is sent. Both held keys appear
  // here, and after the empty keys line the next message carries 0.
  EXPECT_EQ(gLastTool.modifiers, kModifierShift | kModifierAlt);
  ASSERT_FALSE(Play("keys\nmessage \"AI Tool\" \"AI Mouse Up\"\n"));
  EXPECT_EQ(gLastTool.modifiers, 0);
}

TEST_F(ScriptUiTest, MalformedHostCommandsAreCaughtBeforeRunning) {
  for (const char* line : {"keys meta", "screen 0 100", "screen 10", "units 12", "units furlongs", "version",
                           "version 1 2", "answer", "answer maybe remember", "answer \"x\" remember",
                           "startup profile", "startup now", "shutdown now", "menu", "folder x /tmp", "close 1"}) {
    SCOPED_TRACE(line);
    // check catches each of these without running them: an unknown key name, a zero or missing
    // screen size, unit number 12 and an unknown unit name, too few version numbers, a missing or
    // unknown answer, remember after a text answer, and extra or missing words elsewhere.
    EXPECT_TRUE(ScriptPlayer::check(std::string(line) + "\n"));
  }
}

TEST_F(ScriptUiTest, PreferencesShowInTheDumpAndPersist) {
  ASSERT_FALSE(Start());
  // Answering no with remember stores a DontShowAgain preference keyed TestKey holding false, and
  // the host writes the settings file into the profile.
  ASSERT_FALSE(Play("answer no remember\nmenu Test_Ask\n"));
  const auto prefs = Dump()["preferences"];
  ASSERT_EQ(prefs.size(), 1u);
  EXPECT_EQ(prefs[0]["prefix"], "DontShowAgain");
  EXPECT_EQ(prefs[0]["suffix"], "TestKey");
  EXPECT_EQ(prefs[0]["value"], false);
  EXPECT_TRUE(fs::exists(dir_ / "profile" / "quillhost-settings.json"));
}

class SessionRuleTest : public ScriptUiTest {
 protected:
  // Unlike Play, the script goes through a file and RunSession, which receives the plug-in path
  // and manages start-up and shut-down around the script.
  std::optional<ScriptError> Run(const std::string& script) {
    const fs::path file = dir_ / "session.qhs";
    std::ofstream(file) << script;
    return RunSession(host(), SessionOptions{file, QM_TEST_PLUGIN_PATH}, out_);
  }
};

TEST_F(SessionRuleTest, AScriptWithStartupStartsThePluginItself) {
  // The screen line runs before the script's startup, so it must take effect while the plug-in is
  // not yet running.
  ASSERT_FALSE(Run("screen 800 600\nstartup profile " + (dir_ / "p").string() + "\nnew\n"));
  // One start-up only, sent by the script's line, and a shut-down after it.
  int startups = 0;
  for (const std::string& m : host().sentMessages()) startups += m == "SP Interface/Startup";
  EXPECT_EQ(startups, 1);
  EXPECT_EQ(host().sentMessages().back(), "SP Interface/Shutdown");
  EXPECT_EQ(host().ui().screenWidthPx, 800);
}

TEST_F(SessionRuleTest, AScriptThatShutsDownIsNotShutDownTwice) {
  ASSERT_FALSE(Run("new\nshutdown\n"));
  int shutdowns = 0;
  for (const std::string& m : host().sentMessages()) shutdowns += m == "SP Interface/Shutdown";
  // The script's own shutdown stops the plug-in, and RunSession must not send a second one
  // afterwards.
  EXPECT_EQ(shutdowns, 1);
}

// Tools as a plug-in would have added them through the tool suite.
void AddTools(UiState& ui, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    ToolRecord tool;
    tool.name = name;
    tool.title = name;
    tool.tooltip = name;
    // Each tool's number is the list size at the moment it is added, so First gets 0 and the
    // second name 1. These are the numbers the numeric tool form selects.
    tool.number = static_cast<std::int16_t>(ui.tools.size());
    ui.tools.push_back(tool);
  }
}

TEST_F(ScriptUiTest, ToolDeselectsThePreviousToolThenSelectsTheNew) {
  ASSERT_FALSE(Start());
  AddTools(host().ui(), {"First", "Second Tool"});
  const std::size_t from = host().log().size();
  // The script selects by name, by a quoted name containing a blank, by number 1 (the tool already
  // chosen) and then by number 0.
  ASSERT_FALSE(Play("tool First\ntool \"Second Tool\"\ntool 1\ntool 0\n"));
  std::vector<std::string> lines;
  for (const std::string& line : LogSince(from))
    if (line.rfind("tool: ", 0) == 0) lines.push_back(line);
  const std::vector<std::string> prefixes = {
      "tool: First / AI Select -> ",        "tool: First / AI Deselect -> ",  "tool: Second Tool / AI Select -> ",
      "tool: Second Tool / AI Select -> ",  // the chosen tool again: no deselect
      "tool: Second Tool / AI Deselect -> ", "tool: First / AI Select -> "};
  ASSERT_EQ(lines.size(), prefixes.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    // Only prefixes are compared, because each log line ends with the handler's result, which this
    // test does not fix.
    EXPECT_EQ(lines[i].rfind(prefixes[i], 0), 0u);
  }
  EXPECT_EQ(host().ui().selectedTool, host().ui().handleOf(host().ui().tools[0]));
  const auto dump = Dump();
  ASSERT_EQ(dump["tools"].size(), 2u);
  EXPECT_EQ(dump["tools"][0]["name"], "First");
  EXPECT_TRUE(dump["tools"][0]["selected"].get<bool>());
  EXPECT_FALSE(dump["tools"][1]["selected"].get<bool>());
  // The tool that is not selected reports kNoTool for setTool.
  EXPECT_EQ(dump["tools"][1]["setTool"], kNoTool);
}

TEST_F(ScriptUiTest, ToolErrorsNameTheTool) {
  struct Case {
    const char* name;
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"unknown name", "tool Missing\n", "\"Missing\""},
      {"number past the last", "tool 2\n", "\"2\""},
      {"huge number", "tool 99999999999999999999\n", "\"99999999999999999999\""},
      {"negative number", "tool -1\n", "\"-1\""},
      {"no argument", "tool\n", "arguments"},
      {"two arguments", "tool First Second\n", "arguments"},
  };
  ASSERT_FALSE(Start());
  AddTools(host().ui(), {"First", "Second"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto error = Play(c.script);
    ASSERT_TRUE(error);
    EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
    // A failed tool line must leave no tool selected; no earlier case selects one.
    EXPECT_EQ(host().ui().selectedTool, nullptr);
  }
  ASSERT_FALSE(Play("shutdown\n"));
  // Once the plug-in is shut down, tool fails with not running, even for a tool name that exists.
  const auto stopped = Play("tool First\n");
  ASSERT_TRUE(stopped);
  EXPECT_NE(stopped->message.find("not running"), std::string::npos);
}

}  // namespace
}  // namespace quillhost

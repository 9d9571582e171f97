/*
 * Plays scripts through ScriptPlayer and checks the resulting document through the JSON dump,
 * covering paths from points and path data, selection, SVG save and open, and exact number output.
 * Malformed scripts must fail the check with their line number and leave the document untouched.
 * Run-time failures stop at their line and keep earlier work. The session tests run whole script
 * files with RunSession against the built plug-in, and the last test runs the command-line program
 * and reads its output and exit status.
 */
#include "script/ScriptPlayer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ScriptTestSupport.h"
#include "script/JsonDump.h"
#include "support/TestPaths.h"

namespace quillhost {
namespace {

namespace fs = std::filesystem;

class ScriptPlayerTest : public ScriptSessionTest {
 protected:
  // Each call renders the host afresh, so a Dump after further Play calls shows the newer state.
  nlohmann::json Dump() { return nlohmann::json::parse(DumpJson(host_)); }
  std::string PathIn(const char* name) const { return (dir_ / name).string(); }
};

TEST_F(ScriptPlayerTest, BuildsPathsTheDumpShows) {
  ASSERT_FALSE(
      Play("new 200 100\n"
           "path closed 0,0 100,0 100,50 fill=none stroke=#ff0000 width=2\n"
           "path 10,10 20,20\n"
           "select 1\n"));
  const auto art = Dump()["document"]["layers"][0]["art"];
  ASSERT_EQ(art.size(), 2u);
  EXPECT_EQ(art[0]["closed"], true);
  EXPECT_EQ(art[0]["segments"].size(), 3u);
  // Plain points get no handles, so the third corner's in handle equals its point, 100,50.
  EXPECT_EQ(art[0]["segments"][2]["p"], nlohmann::json::array({100, 50}));
  EXPECT_EQ(art[0]["segments"][2]["in"], nlohmann::json::array({100, 50}));
  EXPECT_EQ(art[0]["style"]["fill"], "none");
  // #ff0000 becomes colour components from 0 to 1: 255/255 gives 1 for red and 0 for the others.
  EXPECT_EQ(art[0]["style"]["stroke"], nlohmann::json::array({1, 0, 0}));
  EXPECT_EQ(art[0]["style"]["strokeWidth"], 2);
  EXPECT_EQ(art[0]["selected"], false);
  EXPECT_EQ(art[1]["closed"], false);
  // select 1 chooses the second art object, so indices count from 0.
  EXPECT_EQ(art[1]["selected"], true);
  EXPECT_EQ(Dump()["document"]["width"], 200);
}

TEST_F(ScriptPlayerTest, PathDataKeepsArtworkCoordinatesAndMakesCompoundPaths) {
  ASSERT_FALSE(
      Play("new\n"
           "path d=\"M 0,0 C 0,10 10,20 20,20 L 20,0 Z\"\n"
           "path d=\"M 0,0 H 50 V 50 H 0 Z M 10,10 H 20 V 20 H 10 Z\"\n"));
  const auto art = Dump()["document"]["layers"][0]["art"];
  ASSERT_EQ(art.size(), 2u);
  const auto& curve = art[0]["segments"];
  // M, C and L each give one anchor and Z closes the path without adding one, so the curve has
  // three segments.
  ASSERT_EQ(curve.size(), 3u);
  EXPECT_EQ(curve[0]["out"], nlohmann::json::array({0, 10}));  // no y flip
  EXPECT_EQ(curve[1]["in"], nlohmann::json::array({10, 20}));
  EXPECT_EQ(curve[1]["p"], nlohmann::json::array({20, 20}));
  EXPECT_EQ(art[0]["closed"], true);
  EXPECT_EQ(art[1]["type"], "compound path");
  ASSERT_EQ(art[1]["children"].size(), 2u);
  // The inner square's M and its three H and V moves give four anchors.
  EXPECT_EQ(art[1]["children"][1]["segments"].size(), 4u);
}

TEST_F(ScriptPlayerTest, SelectAllSelectsEverythingInside) {
  ASSERT_FALSE(Play("new\npath d=\"M 0,0 H 5 V 5 Z M 1,1 H 2 V 2 Z\"\npath 0,0 1,1\nselect all\n"));
  const auto art = Dump()["document"]["layers"][0]["art"];
  // select all reaches into the compound path, marking its children as well.
  EXPECT_EQ(art[0]["selected"], true);
  EXPECT_EQ(art[0]["children"][0]["selected"], true);
  EXPECT_EQ(art[0]["children"][1]["fullySelected"], true);
  ASSERT_FALSE(Play("select none\n"));
  EXPECT_EQ(Dump()["document"]["layers"][0]["art"][1]["selected"], false);
}

TEST_F(ScriptPlayerTest, AMalformedLineStopsTheScriptBeforeAnythingRuns) {
  struct Case {
    const char* name;
    const char* script;
    int line;
  };
  const Case cases[] = {
      {"unknown command", "path 0,0 1,1\nfrobnicate\n", 2},
      {"bad point", "path 0,0 1;1\n", 1},
      {"not a number", "new\nnew abc 10\n", 2},
      {"missing height", "new 10\n", 1},
      {"negative page", "new -10 10\n", 1},
      {"points and data", "new\nnew\npath 0,0 d=\"M 0 0\"\n", 3},
      {"bad path data", "new\npath d=\"M 0 0 L x\"\n", 2},
      {"bad colour", "path 0,0 1,1 fill=red\n", 1},
      {"unknown key", "path 0,0 1,1 colour=#000000\n", 1},
      {"select nothing", "select\n", 1},
      {"fractional index", "select 1.5\n", 1},
      {"negative index", "select -1\n", 1},
      // Found by fuzzing: converting this index to a 64-bit integer overflowed.
      {"index beyond 64 bits", "select 0 200 1044444444444444444444444444444444444444444444444444444444\n", 1},
      {"message without selector", "message \"AI Tool\"\n", 1},
      {"undo with argument", "undo 2\n", 1},
      {"save without file", "save\n", 1},
      {"locale-style decimal comma", "new 10,5 20\n", 1},
      {"quoted command", "\"new\"\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh, empty 10 by 10 document. An empty art list and a width of 10
    // afterwards therefore show that no line of the failing script ran, not even a valid new or
    // path before the bad line.
    host_.newDocument(10, 10);
    const auto error = Play(c.script);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, c.line) << error->message;
    EXPECT_FALSE(error->message.empty());
    EXPECT_TRUE(host_.document()->topLevelArt().empty());
    EXPECT_EQ(host_.document()->width(), 10);
  }
}

TEST_F(ScriptPlayerTest, ARunTimeFailureStopsAtItsLineAndKeepsEarlierWork) {
  const auto error = Play("new\npath 0,0 1,1\nundo\npath 5,5 6,6\n");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->line, 3);
  EXPECT_EQ(host_.document()->topLevelArt().size(), 1u);

  const auto noArt = Play("select 4\n");
  ASSERT_TRUE(noArt);
  // An index past the last art object fails only at run time, and the message names the index.
  EXPECT_NE(noArt->message.find("index 4"), std::string::npos);

  const auto missing = Play("open " + PathIn("missing.svg") + "\n");
  ASSERT_TRUE(missing);
  EXPECT_EQ(host_.document()->topLevelArt().size(), 1u);  // the open document stays
}

TEST_F(ScriptPlayerTest, CommandsNeedADocument) {
  host_.closeDocument();
  const auto error = Play("path 0,0 1,1\n");
  ASSERT_TRUE(error);
  // Without a document, path fails, while dump still succeeds and writes a null document.
  EXPECT_NE(error->message.find("no document"), std::string::npos);
  ASSERT_FALSE(Play("dump " + PathIn("empty.json") + "\n"));
  std::ifstream stream(PathIn("empty.json"));
  EXPECT_TRUE(nlohmann::json::parse(stream)["document"].is_null());
}

TEST_F(ScriptPlayerTest, DumpWritesEveryDoubleExactlyWhateverTheLocale) {
  // A comma-decimal locale must not reach the file; skip the locale part where none is installed.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  const bool haveCommaLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
  const auto error = Play("new\npath 0.1,0.30000000000000004 1e-300,-2.5\ndump " + PathIn("exact.json") + "\n");
  // The locale is restored before any assertion, since a failing ASSERT returns at once and would
  // leave the comma locale set for later tests.
  std::setlocale(LC_NUMERIC, saved.c_str());
  ASSERT_FALSE(error);
  std::ifstream stream(PathIn("exact.json"));
  const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  // 0.1 is written with 17 significant digits, enough for the value to read back as the same
  // double, as the equality checks below confirm.
  EXPECT_NE(text.find("0.10000000000000001"), std::string::npos);
  EXPECT_NE(text.find("0.30000000000000004"), std::string::npos);
  EXPECT_NE(text.find("1e-300"), std::string::npos);
  const auto json = nlohmann::json::parse(text);
  const auto& p = json["document"]["layers"][0]["art"][0]["segments"][0]["p"];
  EXPECT_EQ(p[0].get<double>(), 0.1);
  // 0.30000000000000004 in the script is the double that 0.1 + 0.2 yields, so exact equality holds
  // only if no digit was lost.
  EXPECT_EQ(p[1].get<double>(), 0.1 + 0.2);
  EXPECT_TRUE(haveCommaLocale) << "the comma-decimal part was not exercised: no such locale here";
}

TEST_F(ScriptPlayerTest, SaveThenOpenKeepsTheArt) {
  ASSERT_FALSE(Play("new 300 200\npath closed d=\"M 10,20 C 30,40 50,60 70,80 L 90,20 Z\"\nsave " + PathIn("a.svg") +
                    "\nopen " + PathIn("a.svg") + "\n"));
  const auto art = Dump()["document"]["layers"][0]["art"];
  ASSERT_EQ(art.size(), 1u);
  const auto& segments = art[0]["segments"];
  ASSERT_EQ(segments.size(), 3u);
  EXPECT_NEAR(segments[0]["out"][0].get<double>(), 30, 1e-9);
  EXPECT_NEAR(segments[0]["out"][1].get<double>(), 40, 1e-9);
  EXPECT_NEAR(segments[1]["p"][1].get<double>(), 80, 1e-9);
  // A successful save leaves no a.svg.tmp beside the file.
  EXPECT_FALSE(fs::exists(PathIn("a.svg.tmp")));
}

// What a file carries beyond the plug-in's style shows in the dump, and
// plain art shows none of it.
TEST_F(ScriptPlayerTest, DumpShowsStyleKeptFromFiles) {
  {
    std::ofstream file(PathIn("kept.svg"));
    file << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <defs><linearGradient id="g"><stop offset="0" stop-color="red"/></linearGradient></defs>
  <path d="M 0 0 H 10 V 10 Z" opacity="0.5" fill-opacity="0.25" stroke="black" stroke-opacity="0.75"
        stroke-dasharray="3 1" stroke-dashoffset="2" class="mark" data-role="x"/>
  <path d="M 20 0 H 30 V 10 Z" fill="url(#g) blue"/>
  <path d="M 40 0 H 50 V 10 Z"/>
</svg>)";
  }
  ASSERT_FALSE(Play("open " + PathIn("kept.svg") + "\n"));
  const auto art = Dump()["document"]["layers"][0]["art"];
  ASSERT_EQ(art.size(), 3u);
  EXPECT_EQ(art[0]["opacity"], 0.5);
  EXPECT_EQ(art[0]["style"]["fillOpacity"], 0.25);
  EXPECT_EQ(art[0]["style"]["strokeOpacity"], 0.75);
  EXPECT_EQ(art[0]["style"]["dash"].size(), 2u);
  EXPECT_TRUE(art[0]["style"].contains("dashOffset"));
  EXPECT_EQ(art[0]["attributes"]["class"], "mark");
  EXPECT_EQ(art[0]["attributes"]["data-role"], "x");
  // A fill that is not a plain colour is kept as its text, and this path also gains a userSpace
  // entry.
  EXPECT_EQ(art[1]["style"]["fillServer"], "url(#g) blue");
  EXPECT_TRUE(art[1].contains("userSpace"));
  // The third path has none of these extra attributes, so none of the kept keys may appear for it.
  for (const char* key : {"opacity", "attributes", "userSpace"}) EXPECT_FALSE(art[2].contains(key)) << key;
  for (const char* key : {"fillOpacity", "strokeOpacity", "dash", "fillServer", "strokeServer", "strokeAlignment"}) {
    EXPECT_FALSE(art[2]["style"].contains(key)) << key;
  }
}

// Found by fuzzing: an arc radius of 5e28 made the arc's cubic fitting run for minutes.
TEST(ScriptCheck, HugeArcRadiusInPathDataFinishes) {
  const auto error = ScriptPlayer::check(
      "path d=\"M 1,0 C 1,2 3,4 5,6 Q 7,8 9,10 A 5 52222222222222222222222222222 0 1 0 20,20 Z m 1 1 h 2 v 2 z\"\n");
  if (error) {
    EXPECT_EQ(error->line, 1);
  }
}

TEST_F(ScriptPlayerTest, AFailedSaveLeavesNoFile) {
  const auto error = Play("new\nsave " + PathIn("no/such/dir/a.svg") + "\n");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->line, 2);
  EXPECT_FALSE(fs::exists(PathIn("no")));
}

// ---- Whole sessions with the built plug-in.

class SessionTest : public ScriptPlayerTest {
 protected:
  std::optional<ScriptError> Run(const std::string& script) {
    const fs::path file = dir_ / "session.qhs";
    std::ofstream(file) << script;
    // Setting the profile folder first puts the session's profile inside the test's scratch
    // folder.
    host_.setProfileFolder(dir_ / "profile");
    return RunSession(host_, SessionOptions{file, QM_PLUGIN_PATH}, out_);
  }
};

TEST_F(SessionTest, StartsThePluginSendsMessagesAndShutsItDown) {
  // Nobody/Nothing is a message no handler takes. The log must hold both the unhandled warning and
  // the 0 it returned, and after the session the library is unloaded with the shut-down as the
  // last message.
  ASSERT_FALSE(Run("new\nmessage \"Nobody\" \"Nothing\"\ndump " + PathIn("s.json") + "\n"));
  std::ifstream stream(PathIn("s.json"));
  const auto log = nlohmann::json::parse(stream)["log"];
  bool warned = false, answered = false;
  for (const auto& line : log) {
    const std::string text = line.get<std::string>();
    warned |= text.find("Unhandled plugin message: caller \"Nobody\" selector \"Nothing\"") != std::string::npos;
    answered |= text == "message: Nobody / Nothing -> 0";
  }
  EXPECT_TRUE(warned);
  EXPECT_TRUE(answered);
  EXPECT_FALSE(host_.loader().loaded());
  EXPECT_EQ(host_.sentMessages().back(), "SP Interface/Shutdown");
}

TEST_F(SessionTest, ThePluginIsShutDownWhenTheScriptStopsEarly) {
  const auto error = Run("new\nundo\n");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->line, 2);
  EXPECT_EQ(host_.sentMessages().back(), "SP Interface/Shutdown");
}

TEST_F(SessionTest, AMissingPluginIsAClearError) {
  const fs::path file = dir_ / "session.qhs";
  std::ofstream(file) << "new\n";
  const auto error = RunSession(host_, SessionOptions{file, dir_ / "nothing.so"}, out_);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->line, 0);
  EXPECT_NE(error->message.find("cannot load the plug-in"), std::string::npos);
}

TEST(QuillhostProgram, ReportsTheFailingLineAndExitCode) {
  const fs::path dir = fs::temp_directory_path() / "qm-quillhost-cli";
  fs::create_directories(dir);
  std::ofstream(dir / "bad.qhs") << "new\nnew 1\n";
  // 2>&1 sends the program's error output into the pipe, so the line report can be read along with
  // the rest.
  const std::string command = std::string(QM_QUILLHOST_PATH) + " play " + (dir / "bad.qhs").string() + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pclose(pipe);
  fs::remove_all(dir);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(output.find("line 2:"), std::string::npos) << output;
}

}  // namespace
}  // namespace quillhost

// The tools as a person meets them, through the reference host and the
// built plug-in: selecting each tool, its option view in the shared panel,
// the cursor over paths, the flyout menu.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/PluginSession.h"
#include "tools/framework/ToolTypes.h"

namespace {

constexpr char kToolPanel[] = "__TrGL_Quillmorph_v16_PrefsPrefix__";

std::string PickTool(int type) { return "tool \"" + qm::ToolFullTitle(type) + "\"\n"; }

// A selected closed square with corners (0,0), (300,0), (300,300), (0,300).
constexpr char kSquare[] = "new 400 400\npath closed 0,0 300,0 300,300 0,300\nselect all\n";

using ToolSession = PluginSession;

TEST_F(ToolSession, EachToolShowsItsTitleAndItsView) {
  struct Expected {
    int type;
    int dialog;  // 0: no view yet
  };
  const Expected views[] = {{10, 140}, {11, 140}, {12, 142}, {13, 142}, {14, 141}, {15, 142},
                            {16, 143}, {21, 143}, {24, 143}, {25, 143}, {28, 143}};
  for (int type = 0; type < qm::kToolTypeCount; ++type) {
    if (!qm::IsToolTypeAssigned(type)) continue;
    SCOPED_TRACE(type);
    const nlohmann::json dump = Play(std::string(kSquare) + PickTool(type));
    const nlohmann::json& panel = PanelOf(dump, kToolPanel);
    ASSERT_TRUE(panel.is_object());
    EXPECT_EQ(panel["title"], qm::ToolFullTitle(type));
    EXPECT_EQ(panel["shown"], true);
    EXPECT_EQ(panel["inactive"], false);
    int dialog = 0;
    for (const Expected& e : views)
      if (e.type == type) dialog = e.dialog;
    if (dialog != 0) {
      ASSERT_TRUE(panel.contains("view"));
      EXPECT_EQ(ViewOf(dump, kToolPanel).value("template", 0), dialog);
    }
    // Tools without parameters offer neither factory values nor presets.
    const bool hasRecord = qm::FindToolType(type)->fileName != nullptr;
    for (const nlohmann::json& item : panel["flyout"]) {
      const int id = item["id"];
      if (id == 1 || id == 3) {
        EXPECT_EQ(item["enabled"], hasRecord) << "item " << id;
      }
      if (id == 6) {
        EXPECT_EQ(item["enabled"], true);
      }
    }
  }
}

TEST_F(ToolSession, TheRecordIsStoredWhenAnotherToolIsPicked) {
  // The free-drag snap unit of the round corner, typed in its view.
  Play(PickTool(10) + "type 1114 35\n" + PickTool(14));
  const std::string file = ReadSettingsFile("Quillmorph3_PST_RoundCornerTool.txt");
  const std::size_t last = file.find("$\tLast Setting");
  ASSERT_NE(last, std::string::npos);
  EXPECT_NE(file.find("B\t35.000000", last), std::string::npos) << file;
}

// Every tool with parameters: a preset applied from the flyout reaches the
// record, and the record reaches the file's "Last Setting" when another tool
// is picked.
TEST_F(ToolSession, EveryToolStoresItsRecordWhenAnotherIsPicked) {
  Play(PickTool(10));  // the profile's preset files now exist
  const std::regex firstDecimal("\n([A-Z]+)\t(-?[0-9]+)\\.([0-9]{6})\r");
  const std::regex firstInteger("\n([A-Z]+)\t(-?[1-9][0-9]*|0)\r");
  for (int type = 0; type < qm::kToolTypeCount; ++type) {
    const qm::ToolTypeInfo* info = qm::FindToolType(type);
    if (info == nullptr || info->fileName == nullptr) continue;
    SCOPED_TRACE(type);
    std::string file = ReadSettingsFile(info->fileName);
    const std::size_t defaults = file.find("$\tDefault Setting\r\n");
    const std::size_t last = file.find("$\tLast Setting\r\n");
    ASSERT_NE(defaults, std::string::npos);
    ASSERT_NE(last, std::string::npos);
    // A preset like the factory values but with one field changed: the
    // first decimal one plus one, or else the first whole number flipped
    // between 0 and 1 (or one less).
    std::string preset = file.substr(defaults, last - defaults);
    std::smatch field;
    std::string changedLine;
    if (std::regex_search(preset, field, firstDecimal)) {
      changedLine = field[1].str() + "\t" + std::to_string(std::stol(field[2].str()) + 1) + "." + field[3].str() + "\r";
    } else {
      ASSERT_TRUE(std::regex_search(preset, field, firstInteger)) << preset;
      const long value = std::stol(field[2].str());
      changedLine = field[1].str() + "\t" + std::to_string(value == 0 ? 1 : value - 1) + "\r";
    }
    preset.replace(static_cast<std::size_t>(field.position(0)) + 1, field.length(0) - 1, changedLine);
    preset.replace(0, std::string("$\tDefault Setting").size(), "$\tChanged");
    WriteSettingsFile(info->fileName, file + preset);

    Play(PickTool(type) + "panel flyout " + kToolPanel + " 7\n" + PickTool(type == 10 ? 14 : 10));
    const std::string stored = ReadSettingsFile(info->fileName);
    const std::size_t storedLast = stored.find("$\tLast Setting\r\n");
    ASSERT_NE(storedLast, std::string::npos);
    const std::size_t end = stored.find("$\t", storedLast + 1);
    EXPECT_NE(stored.substr(storedLast, end - storedLast).find("\n" + changedLine), std::string::npos)
        << changedLine << "\n" << stored;
  }
}

TEST_F(ToolSession, ReselectingTheShownToolKeepsTheControllerAndItsRecord) {
  // Typed values live in the record only until the tool is put down: a
  // reload from the file would bring back the old snap unit.
  const nlohmann::json dump = Play(PickTool(10) + "type 1114 35\n" + PickTool(10));
  const nlohmann::json& view = ViewOf(dump, kToolPanel);
  EXPECT_EQ(ControlOf(view, 1114)["text"], "35 pt");
}

TEST_F(ToolSession, PuttingTheToolsDownHidesThePanelAndMarksItInactive) {
  const nlohmann::json dump = Play(PickTool(12) + "message \"AI Tool\" \"AI Deselect\"\n");
  const nlohmann::json& panel = PanelOf(dump, kToolPanel);
  EXPECT_EQ(panel["shown"], false);
  EXPECT_EQ(panel["inactive"], true);
  for (const nlohmann::json& item : panel["flyout"])
    if (item.contains("enabled")) {
      EXPECT_EQ(item["enabled"], item["id"] == 6) << item;
    }
}

TEST_F(ToolSession, FactorySettingsAndPresetsFromTheFlyoutReachRecordAndView) {
  Play(PickTool(10));  // the profile's preset files now exist
  std::string file = ReadSettingsFile("Quillmorph3_PST_RoundCornerTool.txt");
  file += "$\tThirty\r\nA\t2\r\nB\t20.000000\r\nC\t30.000000\r\nD\t0.000000\r\n";
  WriteSettingsFile("Quillmorph3_PST_RoundCornerTool.txt", file);

  nlohmann::json dump = Play(PickTool(10) + "panel flyout " + kToolPanel + " 7\n");
  nlohmann::json panel = PanelOf(dump, kToolPanel);
  bool listed = false;
  for (const nlohmann::json& item : panel["flyout"])
    if (item["id"] == 7) listed = item["text"] == "Thirty";
  EXPECT_TRUE(listed) << panel["flyout"];
  EXPECT_EQ(ControlOf(ViewOf(dump, kToolPanel), 1113)["checked"], true);
  EXPECT_EQ(ControlOf(ViewOf(dump, kToolPanel), 1116)["text"], "30 pt");

  dump = Play(PickTool(10) + "type 1116 80\npanel flyout " + kToolPanel + " 1\n");
  panel = PanelOf(dump, kToolPanel);
  EXPECT_EQ(ControlOf(ViewOf(dump, kToolPanel), 1111)["checked"], true);
  EXPECT_EQ(ControlOf(ViewOf(dump, kToolPanel), 1116)["text"], "50 pt");
}

// The flyout is the shared panel's, not the controller's: whatever tools
// were picked before, the last one lists its own presets, enabled, and each
// of them applies. Every preset sets the snap unit the view shows.
TEST_F(ToolSession, EachToolListsAndAppliesItsOwnPresetsAfterAnyToolSwitches) {
  struct ToolPresets {
    int type;
    int snapEdit;              // the snap unit's field in the tool's view
    std::vector<int> snaps;    // one preset per snap unit, in order
  };
  const ToolPresets tools[] = {
      {10, 1114, {11, 12}},      // round corner
      {12, 1135, {21}},          // oval corner
      {14, 1124, {31, 32, 33}},  // bevel corner
      {16, 0, {}},               // a tool without parameters
  };
  const auto presetsOf = [&](int type) -> const ToolPresets& {
    for (const ToolPresets& t : tools)
      if (t.type == type) return t;
    return tools[3];
  };
  Play(PickTool(10));  // the profile's preset files now exist
  for (const ToolPresets& t : tools) {
    const qm::ToolTypeInfo* info = qm::FindToolType(t.type);
    if (info->fileName == nullptr) continue;
    std::string file = ReadSettingsFile(info->fileName);
    for (const int snap : t.snaps)
      file += "$\tSnap " + std::to_string(snap) + "\r\nA\t1\r\nB\t" + std::to_string(snap) + ".000000\r\n";
    WriteSettingsFile(info->fileName, file);
  }

  const std::vector<int> sequences[] = {
      {12, 10, 12}, {12, 10},     {10, 12},     {14, 10},     {10, 14},
      {10, 16},     {10, 16, 14}, {14, 16, 12}, {14, 10, 12, 14, 10},
  };
  for (const std::vector<int>& sequence : sequences) {
    std::string script;
    std::string trace;
    for (const int type : sequence) {
      script += PickTool(type);
      trace += std::to_string(type) + " ";
    }
    SCOPED_TRACE(trace);
    const ToolPresets& last = presetsOf(sequence.back());
    // Each preset applied in turn: the view shows the last one's snap unit.
    for (std::size_t i = 0; i < last.snaps.size(); ++i)
      script += "panel flyout " + std::string(kToolPanel) + " " + std::to_string(7 + i) + "\n";
    const nlohmann::json dump = Play(script);
    if (!dump.is_object()) continue;  // the failed line is reported
    std::vector<std::string> listed;
    for (const nlohmann::json& item : PanelOf(dump, kToolPanel)["flyout"]) {
      if (item["id"].get<int>() < 7) continue;
      listed.push_back(item["text"]);
      EXPECT_EQ(item["enabled"], true) << item;
    }
    std::vector<std::string> expected;
    for (const int snap : last.snaps) expected.push_back("Snap " + std::to_string(snap));
    EXPECT_EQ(listed, expected);
    if (!last.snaps.empty()) {
      EXPECT_EQ(ControlOf(ViewOf(dump, kToolPanel), last.snapEdit)["text"],
                std::to_string(last.snaps.back()) + " pt");
    }
  }
}

// A view's "?" shows the help panel and never hides it.
TEST_F(ToolSession, TheHelpButtonShowsTheHelpPanelHoweverOftenItIsClicked) {
  const std::string help = "click 1768 panel=" + std::string(kToolPanel) + "\n";
  for (int clicks = 1; clicks <= 3; ++clicks) {
    SCOPED_TRACE(clicks);
    std::string script = PickTool(10);
    for (int i = 0; i < clicks; ++i) script += help;
    const nlohmann::json dump = Play(script);
    EXPECT_EQ(PanelOf(dump, "__TrGL_Quillmorph3Help_v20_PrefsPrefix__")["shown"], true);
  }
}

// The panel's size in panel units is the view's size in pixels over the
// scale, rounded half away from zero.
TEST_F(ToolSession, ThePanelTakesTheViewsSizeInPanelUnits) {
  struct Case {
    const char* scale;
    int type;
    int width;
    int height;
  };
  // The round corner's view measures 232 x 140 pixels.
  const Case cases[] = {
      {"1", 10, 232, 140},
      {"1.5", 10, 155, 93},
      {"2", 10, 116, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << " type " << c.type);
    const nlohmann::json dump = Play(std::string("panel scale ") + c.scale + "\n" + PickTool(c.type));
    const nlohmann::json& panel = PanelOf(dump, kToolPanel);
    ASSERT_TRUE(panel.is_object());
    EXPECT_EQ(panel["minSize"], nlohmann::json::array({c.width, c.height}));
    EXPECT_EQ(panel["size"], nlohmann::json::array({c.width, c.height}));
  }
}

// Each new dialog window stands 64 pixels right of and below the one
// before, from one ninth of the screen.
TEST_F(ToolSession, ASecondDialogIsCascadedFromTheFirst) {
  const nlohmann::json dump = Play("screen 1800 900\ndialog click 2\nmenu Quillmorph_Menu_Prefs\n" + PickTool(10) +
                                   "dialog click 1\npanel flyout " + kToolPanel + " 6\n");
  const nlohmann::json& dialogs = dump["dialogs"];
  ASSERT_EQ(dialogs.size(), 2u) << Log();
  EXPECT_EQ(dialogs[0]["view"]["template"], 230);
  EXPECT_EQ(dialogs[0]["view"].value("position", nlohmann::json()), nlohmann::json::parse(R"({"x":200,"y":100})"));
  EXPECT_EQ(dialogs[1]["view"]["template"], 118);
  EXPECT_EQ(dialogs[1]["view"].value("position", nlohmann::json()), nlohmann::json::parse(R"({"x":264,"y":164})"));
}

// What the pointer shows over the square's anchor (300,0) and its bottom
// edge, and over a curve's direction point, for the tools' rules.
TEST_F(ToolSession, CursorOverAnchorsSegmentsAndDirectionPoints) {
  struct Case {
    int type;
    const char* modifiers;
    const char* at;
    int cursor;
  };
  const Case cases[] = {
      {10, "", "300,0", 16021},          {10, "", "150,0", 16022},
      {10, "", "350,350", 16020},        {0, "alt", "300,0", 16511},
      {0, "alt", "150,0", 16510},        {1, "shift alt", "150,0", 16502},
      {1, "shift alt", "300,0", 16020},  {26, "shift alt", "300,0", 16501},
      {30, "shift alt", "300,0", 16501}, {23, "shift alt", "300,0", 16020},
      {25, "shift alt", "300,0", 16020}, {24, "shift alt", "150,0", 16502},
      {29, "shift alt", "150,0", 16502}, {0, "", "350,120", 16022},
      {10, "", "350,120", 16020},
  };
  // A curve from (300,300) whose out direction point stands at (350,120)
  // beside the square.
  const std::string art = std::string(kSquare) + "path d=\"M 300 300 C 350 120 380 100 390 50\"\nselect all\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " " << c.modifiers << " at " << c.at);
    const nlohmann::json dump = Play(art + PickTool(c.type) + "track " + c.at + " " + c.modifiers + "\n");
    EXPECT_EQ(dump["cursor"], c.cursor);
  }
}

TEST_F(ToolSession, TheLoadCursorHasItsPressedFormWhileTheButtonIsDown) {
  const nlohmann::json dump = Play(std::string(kSquare) + PickTool(26) + "down 300,0 shift alt\n");
  EXPECT_EQ(dump["cursor"], 16504);
}

// Item 6 of every panel's flyout opens the about box, which OK closes.
TEST_F(ToolSession, TheAboutBoxOpensFromEveryPanelsFlyout) {
  const char* const openers[] = {
      "tool 10\npanel flyout __TrGL_Quillmorph_v16_PrefsPrefix__ 6\n",
      "menu Quillmorph_Menu_Help\npanel flyout __TrGL_Quillmorph3Help_v20_PrefsPrefix__ 6\n",
  };
  for (const char* opener : openers) {
    SCOPED_TRACE(opener);
    const nlohmann::json dump = Play(std::string("dialog click 1\n") + opener);
    ASSERT_FALSE(dump["dialogs"].empty()) << Log();
    const nlohmann::json& about = dump["dialogs"].back();
    EXPECT_EQ(about["ended"], true);
    EXPECT_EQ(about["view"]["template"], 118);
    EXPECT_TRUE(dump["pendingDialogActions"].empty());
  }
}

// Lengths are shown and typed in the document's ruler unit; a spin click
// adds one shown unit and the record keeps points.
TEST_F(ToolSession, ASpinStepsOneRulerUnitAndTheRecordKeepsPoints) {
  const nlohmann::json dump = Play("new\nunits millimeters\n" + PickTool(10) + "type 1114 20\nspin 1115 +1\n");
  EXPECT_EQ(ControlOf(ViewOf(dump, kToolPanel), 1114)["text"], "21 mm");
  const std::string file = ReadSettingsFile("Quillmorph3_PST_RoundCornerTool.txt");
  const std::size_t last = file.find("$\tLast Setting");
  ASSERT_NE(last, std::string::npos);
  // 21 mm = 21 / 25.4 * 72 pt.
  EXPECT_NE(file.find("B\t59.527559", last), std::string::npos) << file;
}

// While the button is down the readout stands beside the pointer and the
// construction art shows the fillet's frame; both go at the release.
TEST_F(ToolSession, TheReadoutAndTheConstructionArtFollowTheDrag) {
  const std::string press = std::string(kSquare) + PickTool(10) + "click 1113\ndown 300,0\ndrag 280,20\n";
  const nlohmann::json dragging = Play(press);
  const nlohmann::json& annotation = dragging["annotation"];
  ASSERT_EQ(annotation.size(), 2u) << annotation;
  // View y = page height (400) - artwork y; 16 px right of and below the
  // pointer, moved down by twice the text's height (14 px).
  EXPECT_EQ(annotation[0]["fill"], nlohmann::json::parse("[296, 424, 331, 438]"));
  EXPECT_NEAR(annotation[0]["color"][0].get<double>(), 0.8, 1e-12);
  EXPECT_EQ(annotation[1]["text"], "50 pt");
  const nlohmann::json& art = TopArt(dragging);
  ASSERT_EQ(art.size(), 2u);
  const nlohmann::json& construction = art[1]["segments"];
  ASSERT_EQ(construction.size(), 3u);
  // Its middle anchor is the fillet's centre.
  EXPECT_NEAR(construction[1]["p"][0].get<double>(), 250, 1e-9);
  EXPECT_NEAR(construction[1]["p"][1].get<double>(), 50, 1e-9);

  const nlohmann::json released = Play(press + "up 280,20\n");
  EXPECT_TRUE(released["annotation"].empty());
  EXPECT_EQ(TopArt(released).size(), 1u);
}

}  // namespace

namespace {

// Runs quillhost on `script` through the shell with `limits` (ulimit
// commands) applied first; the raw wait status.
int RunQuillhost(const std::string& script, const std::string& limits) {
  const std::string command = "bash -c '" + limits + " exec \"$0\" play \"$1\"' " + std::string(QM_QUILLHOST_PATH) +
                              " " + script + " > /dev/null 2>&1";
  return std::system(command.c_str());
}

}  // namespace

// The whole program killed in the middle of storing a tool's last values, as
// a full disk or a file-size limit does (SIGXFSZ): the next run starts
// normally and the user's preset is still there.
TEST(ToolSessionCrash, AHostKilledMidWriteLosesNoPreset) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qm-tool-crash";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path script = dir / "s.qhs";
  std::ofstream(script) << "startup profile " << (dir / "profile").string() << "\nnew 400 400\n"
                        << PickTool(10) << "type 1114 35\n" << PickTool(14);
  const std::filesystem::path file = dir / "profile/Quillmorph3 User Settings/Quillmorph3_PST_RoundCornerTool.txt";
  ASSERT_EQ(RunQuillhost(script.string(), ""), 0);
  std::string text;
  {
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string preset = "$\tMine\r\nA\t2\r\nB\t20.000000\r\nC\t30.000000\r\nD\t0.000000\r\n";
  std::ofstream(file, std::ios::binary | std::ios::app) << preset;

  const int killed = RunQuillhost(script.string(), "ulimit -f 0;");
  EXPECT_TRUE(WIFSIGNALED(killed) || (WIFEXITED(killed) && WEXITSTATUS(killed) != 0)) << killed;
  ASSERT_EQ(RunQuillhost(script.string(), ""), 0);
  std::ifstream in(file, std::ios::binary);
  const std::string after(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(after.find(preset), std::string::npos) << after;
  std::filesystem::remove_all(dir);
}

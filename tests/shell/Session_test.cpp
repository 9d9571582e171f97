// Whole sessions through the reference host with the built plug-in: the
// settings folders prepared at the first use, what one start-up stores and
// the next reads, the start-up override, and panels that come back where
// the user left them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/Host.h"
#include "script/ScriptPlayer.h"
#include "shell/Panels.h"

namespace fs = std::filesystem;

namespace {

constexpr char kUserFolderName[] = "Quillmorph3 User Settings";
constexpr char kFactoryFolderName[] = "Quillmorph3_Default_Settings";
constexpr char kMissingFilesAlert[] =
    "info: Quillmorph3に必要なファイルが見つかりません。\nマニュアルに従ってインストールし直してください。";

// A private copy of the plug-in (with or without its factory folder) and a
// profile folder, in a temporary folder removed afterwards.
class Session : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    dir_ = fs::temp_directory_path() / ("qm_session_" + std::to_string(random()));
    fs::create_directories(dir_ / "plugin");
    plugin_ = dir_ / "plugin" / "Quillmorph3.so";
    fs::copy_file(QM_PLUGIN_PATH, plugin_);
    profile_ = dir_ / "profile";
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  fs::path FactoryFolder() const { return fs::path(QM_PLUGIN_PATH).parent_path() / kFactoryFolderName; }
  void InstallFactoryFolder() {
    fs::copy(FactoryFolder(), dir_ / "plugin" / kFactoryFolderName, fs::copy_options::recursive);
  }
  fs::path UserFolder() const { return profile_ / kUserFolderName; }
  std::string Profile() const { return "\"" + profile_.string() + "\""; }
  std::string Dump(const char* name) const { return "dump \"" + (dir_ / name).string() + "\"\n"; }

  // Plays `script` in a host of its own; the error, if any.
  std::optional<quillhost::ScriptError> Play(const std::string& script) {
    const fs::path file = dir_ / "session.qhs";
    std::ofstream(file) << script;
    quillhost::Host host;
    std::ostringstream out;
    return quillhost::RunSession(host, quillhost::SessionOptions{file, plugin_}, out);
  }

  nlohmann::json Read(const char* name) const {
    std::ifstream stream(dir_ / name);
    return nlohmann::json::parse(stream);
  }
  static std::vector<std::string> Log(const nlohmann::json& dump) {
    std::vector<std::string> lines;
    for (const auto& line : dump["log"]) lines.push_back(line.get<std::string>());
    return lines;
  }
  static bool Contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // The position of the panel with this identifier in a dump.
  static std::optional<std::pair<int, int>> PanelPosition(const nlohmann::json& dump, const std::string& id) {
    for (const auto& panel : dump["panels"])
      if (panel["identifier"] == id)
        return std::make_pair(panel["position"][0].get<int>(), panel["position"][1].get<int>());
    return std::nullopt;
  }

  static std::string Bytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
  }

  fs::path dir_;
  fs::path plugin_;
  fs::path profile_;
};

TEST_F(Session, TheFirstUseCreatesTheUserFolderFromTheFactoryFolder) {
  InstallFactoryFolder();
  const auto error = Play("startup profile " + Profile() + "\nnew\n" + Dump("d.json") + "shutdown\n");
  ASSERT_FALSE(error) << error->message;
  EXPECT_FALSE(Contains(Log(Read("d.json")), "info:"));
  ASSERT_TRUE(fs::is_directory(UserFolder()));
  for (const auto& entry : fs::directory_iterator(FactoryFolder())) {
    SCOPED_TRACE(entry.path().filename().string());
    const fs::path copied = UserFolder() / entry.path().filename();
    ASSERT_TRUE(fs::exists(copied));
    // The effects store their last-used values at shut-down (the random
    // effects with the current seed), so only their factory block must be
    // the copied one.
    const std::string name = entry.path().filename().string();
    if (name.find("Effect") != std::string::npos) {
      const std::string factory = Bytes(entry.path());
      const std::string user = Bytes(copied);
      const auto lastBlock = factory.find("Last Setting");
      ASSERT_NE(lastBlock, std::string::npos);
      EXPECT_EQ(user.substr(0, lastBlock), factory.substr(0, lastBlock));
      continue;
    }
    EXPECT_EQ(Bytes(copied), Bytes(entry.path()));
  }
  EXPECT_TRUE(fs::exists(UserFolder() / "Quillmorph3_PST_Prefs.txt"));
}

TEST_F(Session, ASecondStartUpReadsWhatTheFirstStored) {
  InstallFactoryFolder();
  ASSERT_FALSE(Play("startup profile " + Profile() + "\nnew\nmenu Quillmorph_Menu_Help\npanel move " +
                    qm::kHelpPanelId + " 700,500\nshutdown\n"));
  const fs::path prefs = UserFolder() / "Quillmorph3_PST_Prefs.txt";
  ASSERT_TRUE(fs::exists(prefs));
  const std::string stored = Bytes(prefs);
  const auto error =
      Play("startup profile " + Profile() + "\nnew\nmenu Quillmorph_Menu_Help\n" + Dump("d.json") + "shutdown\n");
  ASSERT_FALSE(error) << error->message;
  // The preferences were read, not written again; the help panel opened
  // where the first session left it.
  EXPECT_EQ(Bytes(prefs), stored);
  EXPECT_EQ(PanelPosition(Read("d.json"), qm::kHelpPanelId), std::make_pair(700, 500));
}

TEST_F(Session, WithoutTheFactoryFolderTheFirstUseReportsUnusableSettings) {
  const auto error = Play("startup profile " + Profile() + "\nnew\n" + Dump("d.json") + "shutdown\n");
  ASSERT_FALSE(error) << error->message;
  EXPECT_TRUE(Contains(Log(Read("d.json")), kMissingFilesAlert));
}

TEST_F(Session, ShiftAndAltAtStartUpOverrideUnusableSettings) {
  const auto error =
      Play("keys shift alt\nstartup profile " + Profile() + "\nkeys\nnew\n" + Dump("d.json") + "shutdown\n");
  ASSERT_FALSE(error) << error->message;
  EXPECT_FALSE(Contains(Log(Read("d.json")), "info:"));
}

// Without the factory folder no settings folder is found; Shift and Alt held
// at start-up still let the tools work, on their factory values, with no
// alert at any selection and no file written.
TEST_F(Session, ShiftAndAltAtStartUpLetTheToolsWorkWithoutTheFactoryFolder) {
  const std::string tools = qm::kToolPanelId;
  // Host numbers 9 and 11: the round corner and oval corner tools.
  const auto error = Play("keys shift alt\nstartup profile " + Profile() +
                          "\nkeys\nnew 400 400\npath closed 0,0 300,0 300,300 0,300\nselect all\n"
                          "tool 9\ntool 11\ntool 9\ndown 300,0\ndrag 270,30\nup 270,30\n"
                          "panel flyout " + tools + " 1\n" + Dump("d.json") + "shutdown\n");
  ASSERT_FALSE(error) << error->message;
  const nlohmann::json dump = Read("d.json");
  const std::vector<std::string> log = Log(dump);
  EXPECT_FALSE(Contains(log, "info:"));
  EXPECT_FALSE(Contains(log, "alert:"));
  for (const std::string& line : log) {
    if (line.find(" -> ") != std::string::npos) {
      EXPECT_TRUE(line.ends_with(" -> 0")) << line;
    }
  }
  // The corner was rounded: one anchor became two.
  const nlohmann::json& square = dump["document"]["layers"][0]["art"][0];
  EXPECT_EQ(square["segments"].size(), 5u) << square;
  for (const auto& panel : dump["panels"]) {
    if (panel["identifier"] != tools) continue;
    for (const auto& item : panel["flyout"]) {
      EXPECT_LT(item["id"].get<int>(), 7) << item;
    }
  }
  EXPECT_FALSE(fs::exists(UserFolder()));
}

// A host of another major version: the alert, and the plug-in stays not
// ready, but the preferences dialog and help still work; what the user
// stored is left alone, since it was never read.
TEST_F(Session, AnotherHostVersionStillOffersPreferencesAndHelp) {
  InstallFactoryFolder();
  ASSERT_FALSE(Play("startup profile " + Profile() + "\nnew\nshutdown\n"));
  const fs::path prefs = UserFolder() / "Quillmorph3_PST_Prefs.txt";
  ASSERT_TRUE(fs::exists(prefs));
  const std::string stored = Bytes(prefs);
  const auto error = Play("version 26\nstartup profile " + Profile() +
                          "\nnew\ndialog type 1789 6\ndialog click 1\nmenu Quillmorph_Menu_Prefs\n"
                          "menu Quillmorph_Menu_Help\ntool 9\n" + Dump("d.json") + "shutdown\n");
  ASSERT_FALSE(error) << error->message;
  const nlohmann::json dump = Read("d.json");
  const std::vector<std::string> log = Log(dump);
  EXPECT_TRUE(Contains(log, "info: Quillmorph3 は、ご利用の Illustrator バージョン用のものではありません。"));
  // The tools are not offered: no controller, so no tool panel.
  EXPECT_TRUE(Contains(log, "tool: Quillmorph3: 円弧面取り ツール / AI Select -> 0"));
  EXPECT_FALSE(PanelPosition(dump, qm::kToolPanelId).has_value());
  EXPECT_TRUE(Contains(log, "menu: Quillmorph_Menu_Prefs / AI Go -> 0"));
  EXPECT_TRUE(Contains(log, "menu: Quillmorph_Menu_Help / AI Go -> 0"));
  ASSERT_EQ(dump["dialogs"].size(), 1u);
  EXPECT_EQ(dump["dialogs"][0]["view"]["template"], 230);
  EXPECT_EQ(dump["dialogs"][0]["ended"], true);
  bool helpShown = false;
  for (const auto& panel : dump["panels"])
    if (panel["identifier"] == qm::kHelpPanelId) helpShown = panel["shown"].get<bool>();
  EXPECT_TRUE(helpShown);
  EXPECT_EQ(Bytes(prefs), stored);
}

// Each start-up in a host of its own, as the user restarting the host; the
// host keeps its preferences in the profile folder.
TEST_F(Session, PanelsReopenWhereClosedAndComeBackFromOffTheScreen) {
  InstallFactoryFolder();
  const std::string help = qm::kHelpPanelId;
  const std::string start = "startup profile " + Profile() + "\nscreen 1800 900\npanel scale 1.5\n";
  const std::string showHelp = "menu Quillmorph_Menu_Help\n";
  ASSERT_FALSE(Play(start + showHelp + "panel move " + help + " 600,450\nshutdown\n"));
  ASSERT_FALSE(Play(start + showHelp + Dump("a.json") + "panel move " + help + " -400,100\nshutdown\n"));
  ASSERT_FALSE(Play(start + showHelp + Dump("b.json") + "shutdown\n"));
  EXPECT_EQ(PanelPosition(Read("a.json"), help), std::make_pair(600, 450));
  // Off the screen, the close stored the cascade's first default location,
  // one ninth of the screen (200, 100), which reads back through the scale
  // as every location does.
  EXPECT_EQ(PanelPosition(Read("b.json"), help), std::make_pair(300, 150));
}

// The round corner tool's file with its "Last Setting" block replaced by
// `lastBlock` (nothing: no such block).
void WriteRoundCornerFile(const fs::path& file, const std::string& lastBlock) {
  std::string text = "\xEF\xBB\xBFQuillmorph3 Preset File\t17\r\n"
                     "$\tDefault Setting\r\nA\t0\r\nB\t20.000000\r\nC\t50.000000\r\nD\t0.000000\r\n";
  text += lastBlock;
  std::ofstream(file, std::ios::binary) << text;
}

// The text of block "$\tLast Setting" up to the next block or the end.
std::string LastSettingBlock(const std::string& text) {
  const std::size_t begin = text.find("$\tLast Setting\r\n");
  if (begin == std::string::npos) return {};
  const std::size_t end = text.find("$\t", begin + 2);
  return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

TEST_F(Session, AToolsRecordIsReadAtSelectionAndStoredWhenAnotherToolIsSelected) {
  struct Case {
    const char* name;
    std::string lastBlock;  // in the file before the session
    std::string expected;   // the file's block after it
  };
  const Case cases[] = {
      // Read back, then written from the record: the drag readout D is not a
      // setting and comes back as 0.
      {"stored values", "$\tLast Setting\r\nA\t2\r\nB\t12.500000\r\nC\t33.500000\r\nD\t7.250000\r\n",
       "$\tLast Setting\r\nA\t2\r\nB\t12.500000\r\nC\t33.500000\r\nD\t0.000000\r\n"},
      // No last setting: the factory values are written.
      {"missing block", "", "$\tLast Setting\r\nA\t0\r\nB\t20.000000\r\nC\t50.000000\r\nD\t0.000000\r\n"},
      // Any line starting with "$" ends the values read, not only a next
      // block's title: what follows it keeps the factory values.
      {"a $ line ends the values", "$\tLast Setting\r\nA\t2\r\n$x\r\nB\t12.500000\r\nC\t33.500000\r\n",
       "$\tLast Setting\r\nA\t2\r\nB\t20.000000\r\nC\t50.000000\r\nD\t0.000000\r\n"},
  };
  InstallFactoryFolder();
  ASSERT_FALSE(Play("startup profile " + Profile() + "\nnew\nshutdown\n"));
  const fs::path file = UserFolder() / "Quillmorph3_PST_RoundCornerTool.txt";
  ASSERT_TRUE(fs::exists(file));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRoundCornerFile(file, c.lastBlock);
    // Host numbers 9 and 13 are the round corner and bevel corner tools.
    const auto error = Play("startup profile " + Profile() + "\nnew\ntool 9\ntool 13\n" + Dump("d.json") +
                            "shutdown\n");
    ASSERT_FALSE(error) << error->message;
    const std::vector<std::string> log = Log(Read("d.json"));
    EXPECT_TRUE(Contains(log, "tool: Quillmorph3: 円弧面取り ツール / AI Select -> 0"));
    EXPECT_TRUE(Contains(log, "tool: Quillmorph3: 円弧面取り ツール / AI Deselect -> 0"));
    EXPECT_TRUE(Contains(log, "tool: Quillmorph3: 直線面取り ツール / AI Select -> 0"));
    EXPECT_EQ(LastSettingBlock(Bytes(file)), c.expected);
  }
}

}  // namespace

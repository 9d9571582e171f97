// Live groups through the reference host with the built plug-in: apply,
// release and expand leave the person's art as it was, a reopened file shows
// the same results, a live update is undone in one step, and damaged group
// data is refused without touching the art.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "QMCodes.h"
#include "core/Host.h"
#include "script/JsonDump.h"
#include "script/ScriptPlayer.h"
#include "support/PluginSession.h"

namespace quillhost {
namespace {

namespace fs = std::filesystem;

class GroupSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    dir_ = fs::temp_directory_path() / ("qm_groups_" + std::to_string(random()));
    fs::create_directories(dir_);
    host_ = StartHost("profile");
  }
  void TearDown() override {
    if (host_ && host_->pluginRunning()) host_->shutdown();
    host_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::unique_ptr<Host> StartHost(const std::string& profile) {
    auto host = std::make_unique<Host>();
    EXPECT_EQ(host->loadPlugin(QM_PLUGIN_PATH), qm::kNoErr) << host->loader().error();
    std::ostringstream out;
    ScriptPlayer player(*host, out);
    const auto error = player.play("startup profile \"" + (dir_ / profile).string() + "\"\nnew\n");
    EXPECT_FALSE(error) << error->ToString();
    return host;
  }
  void MustPlay(const std::string& script) {
    std::ostringstream out;
    ScriptPlayer player(*host_, out);
    const auto error = player.play(script);
    ASSERT_FALSE(error) << error->ToString() << "\n" << out.str();
  }
  nlohmann::json TopArt() { return nlohmann::json::parse(DumpJson(*host_))["document"]["layers"][0]["art"]; }
  // What the person drew, without ids and selection: segments and styles,
  // in paint order.
  static nlohmann::json Drawn(const nlohmann::json& art) {
    if (art.is_array()) {
      nlohmann::json out = nlohmann::json::array();
      for (const auto& each : art) out.push_back(Drawn(each));
      return out;
    }
    nlohmann::json kept = art;
    for (const char* volatileKey : {"id", "selected", "fullySelected", "selectedAnchors"}) kept.erase(volatileKey);
    for (const char* key : {"children", "editArt", "resultArt"})
      if (kept.contains(key)) kept[key] = Drawn(kept[key]);
    return kept;
  }
  // Equal but for rounding in the last bits (a file stores coordinates with
  // its y axis turned over) and for locks, which files do not keep. `where`
  // receives the first difference.
  static bool SameLook(const nlohmann::json& a, const nlohmann::json& b, std::string& where) {
    if (a.is_number() && b.is_number()) {
      const double x = a.get<double>();
      const double y = b.get<double>();
      if (std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(x))) return true;
      where = a.dump() + " / " + b.dump();
      return false;
    }
    if (a.type() != b.type() || a.size() != b.size()) {
      where = a.dump().substr(0, 200) + " / " + b.dump().substr(0, 200);
      return false;
    }
    if (a.is_array()) {
      for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameLook(a[i], b[i], where)) return false;
      return true;
    }
    if (a.is_object()) {
      for (auto it = a.begin(); it != a.end(); ++it) {
        if (it.key() == "locked") continue;
        if (!b.contains(it.key()) || !SameLook(it.value(), b[it.key()], where)) {
          where = it.key() + ": " + where;
          return false;
        }
      }
      return true;
    }
    if (a != b) where = a.dump() + " / " + b.dump();
    return a == b;
  }
  static int CountGuides(const nlohmann::json& art) {
    int count = 0;
    if (art.is_array()) {
      for (const auto& each : art) count += CountGuides(each);
      return count;
    }
    if (art.value("guide", false)) ++count;
    for (const char* key : {"children", "resultArt", "editArt"})
      if (art.contains(key)) count += CountGuides(art[key]);
    return count;
  }

  std::unique_ptr<Host> host_;
  fs::path dir_;
};

constexpr char kThreeShapes[] =
    "path closed d=\"M 100,100 L 200,100 L 200,160 L 100,160 Z\" fill=#d62828\n"
    "path closed d=\"M 220,100 L 300,100 L 260,170 Z\" fill=#29335c\n"
    "path d=\"M 100,200 C 150,260 250,140 300,200\" stroke=#7a306c width=6 fill=none\n";

TEST_F(GroupSessionTest, ApplyThenReleaseGivesBackTheArtAsItWas) {
  const struct {
    const char* kind;
    std::size_t groups;  // blurred path wraps each object, the others all together
  } cases[] = {{"blur", 3}, {"mirror", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    MustPlay(std::string("new\n") + kThreeShapes + "select all\n");
    const nlohmann::json before = Drawn(TopArt());
    MustPlay(std::string("group apply ") + c.kind + "\n");
    const nlohmann::json applied = TopArt();
    ASSERT_EQ(applied.size(), c.groups);
    for (const auto& group : applied) {
      EXPECT_EQ(group["type"], "plugin group");
      // The result was computed in the same change.
      EXPECT_FALSE(group["resultArt"]["children"].empty());
    }
    if (c.groups == 1) {
      // Several objects went into one wrapper group inside the group object.
      const auto& edit = applied[0]["editArt"]["children"];
      ASSERT_EQ(edit.size(), 1u);
      EXPECT_EQ(edit[0]["tags"]["TrGL_Quillmorph_TagName"], "TrGL_Quillmorph_PG_WGr");
    }
    MustPlay(std::string("select all\ngroup release ") + c.kind + "\n");
    EXPECT_EQ(Drawn(TopArt()), before);
  }
}

TEST_F(GroupSessionTest, ExpandKeepsTheCentreCrossAndLeavesTheSectorGuideOut) {
  MustPlay(
      "path closed d=\"M 100,100 L 200,100 L 200,160 L 100,160 Z\" fill=#d62828\nselect all\n"
      "group apply mirror\n");
  // Centre cross (two lines) and the sector-edge guide.
  EXPECT_EQ(CountGuides(TopArt()), 3);
  MustPlay("select all\ngroup expand mirror\n");
  const nlohmann::json expanded = TopArt();
  ASSERT_EQ(expanded.size(), 1u);
  EXPECT_EQ(expanded[0]["type"], "group");
  EXPECT_EQ(CountGuides(expanded), 2);
  // The panel's record shows the guide again for the next group.
  MustPlay("path closed 0,0 50,0 50,50\nselect none\nselect 1\ngroup apply mirror\n");
  const std::string data = TopArt()[1]["data"];
  EXPECT_NE(data.find("H\t1\r\n"), std::string::npos) << data;
}

TEST_F(GroupSessionTest, AReopenedFileShowsTheSameResultsWithoutPresets) {
  MustPlay(std::string(kThreeShapes) + "select 0 1\ngroup apply mirror\nselect none\nselect 1\ngroup apply blur\n");
  const fs::path file = dir_ / "groups.svg";
  MustPlay("save \"" + file.string() + "\"\n");
  const nlohmann::json saved = Drawn(TopArt());
  // Another run with another profile: no preset files of the kinds.
  host_->shutdown();
  host_.reset();
  host_ = StartHost("other-profile");
  MustPlay("open \"" + file.string() + "\"\n");
  std::string where;
  EXPECT_TRUE(SameLook(Drawn(TopArt()), saved, where)) << where;
  // Recomputed from the data each group stores, the results are the same too.
  MustPlay("select none\nselect 0\ngroup release mirror\nselect none\nselect 0 1\ngroup apply mirror\n");
  EXPECT_TRUE(SameLook(Drawn(TopArt())[0]["resultArt"], saved[0]["resultArt"], where)) << where;
}

TEST_F(GroupSessionTest, UndoAfterALiveUpdateRestoresThePreviousResultInOneStep) {
  MustPlay(
      "path closed d=\"M 100,100 L 200,100 L 200,160 L 100,160 Z\" fill=#d62828\nselect all\n"
      "group apply mirror\n");
  const nlohmann::json before = Drawn(TopArt());
  const std::size_t steps = host_->history().undoCount();
  MustPlay("type 1215 5 panel=__TrGL_QuillmorphPG_v2_PrefsPrefix__\n");
  EXPECT_EQ(host_->history().undoCount(), steps + 1);
  const nlohmann::json after = Drawn(TopArt());
  EXPECT_NE(after, before);
  EXPECT_NE(after[0]["data"].get<std::string>().find("A\t5\r\n"), std::string::npos);
  ASSERT_TRUE(host_->undo());
  EXPECT_EQ(Drawn(TopArt()), before);
}

TEST_F(GroupSessionTest, DamagedGroupDataIsRefusedAndTheArtStays) {
  MustPlay(
      "path closed d=\"M 100,100 L 200,100 L 200,160 L 100,160 Z\" fill=#d62828\nselect all\n"
      "group apply mirror\n");
  const ArtId group = host_->document()->topLevelArt().at(0);
  const std::string good = host_->document()->find(group)->pluginGroup.data;
  const struct {
    const char* name;
    std::string data;
    std::int32_t major;
  } cases[] = {
      {"cut off", good.substr(0, good.size() / 2), 1},
      {"another version", good, 2},
      {"another kind", "$\t\r\nA\t2\r\nB\t-1.000000\r\n", 1},
      {"not a number", std::string(good).replace(good.find("A\t8"), 3, "A\tx"), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      Host::SequenceScope change(*host_);
      ArtNode* node = host_->document()->edit(group);
      node->pluginGroup.data = c.data;
      node->pluginGroup.dataMajor = c.major;
    }
    const nlohmann::json before = Drawn(TopArt());
    {
      // The next change to the group asks for an update, which must refuse the data.
      host_->clearLog();
      Host::SequenceScope change(*host_);
      host_->document()->edit(group)->pluginGroup.dirty = true;
    }
    EXPECT_EQ(Drawn(TopArt()), before);
    bool refused = false;
    for (const std::string& line : host_->log()) refused = refused || line.find("update failed") != std::string::npos;
    EXPECT_TRUE(refused);
  }
}

// The stacked copies of a filled, unstroked shape with the default record
// (medium density, outside placement): a 4 pt stroke is added, giving five
// copies of widths 1, 0.8 … 0.2 of it, the widest fully transparent. The
// fill mask comes only with more than one path.
TEST_F(GroupSessionTest, BlurredPathStacksNarrowingCopiesAndMasksOnlySeveralPaths) {
  const struct {
    const char* name;
    const char* shape;
    bool masked;
  } cases[] = {
      {"one path", "path closed d=\"M 100,100 L 200,100 L 200,160 L 100,160 Z\" fill=#29335c\n", false},
      {"a compound path of two",
       "path closed d=\"M 100,100 L 200,100 L 200,160 L 100,160 Z M 120,120 L 180,120 L 180,140 L 120,140 Z\" "
       "fill=#29335c\n",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MustPlay(std::string("new\n") + c.shape + "select all\ngroup apply blur\n");
    const nlohmann::json target = TopArt()[0]["resultArt"]["children"][0];
    EXPECT_EQ(target.value("clipped", false), c.masked);
    std::vector<double> widths;
    std::vector<double> opacities;
    for (const auto& copy : target["children"]) {
      if (copy.value("clipMask", false)) continue;
      std::vector<const nlohmann::json*> paths = {&copy};
      while (paths.back()->contains("children")) paths.back() = &(*paths.back())["children"][0];
      widths.push_back((*paths.back())["style"]["strokeWidth"].get<double>());
      opacities.push_back(copy.value("opacity", 1.0));
    }
    const std::vector<double> expected = {4.0, 3.2, 2.4, 1.6, 0.8};
    ASSERT_EQ(widths.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(widths[i], expected[i], 1e-9) << i;
    EXPECT_EQ(opacities.front(), 0);
    for (std::size_t i = 1; i < opacities.size(); ++i) EXPECT_GT(opacities[i], opacities[i - 1]) << i;
  }
}

// A crop that leaves nothing of the source undoes the update and ends it:
// the group keeps the result it had, the person's art is untouched, and no
// centre cross or second disposal follows.
TEST_F(GroupSessionTest, ACropLeavingNothingKeepsThePreviousResult) {
  constexpr char kPanel[] = " panel=__TrGL_QuillmorphPG_v2_PrefsPrefix__\n";
  MustPlay(std::string("path closed d=\"M 100,100 L 200,100 L 200,160 L 100,160 Z\" fill=#d62828\nselect all\n"
                       "group apply mirror\ncheck 1711 off") +
           kPanel);
  const nlohmann::json before = Drawn(TopArt());
  ASSERT_FALSE(before[0]["resultArt"]["children"].empty());
  // The centre moves to the box's right-bottom corner: the first sector lies
  // right of it, where the rectangle is not.
  host_->clearLog();
  MustPlay(std::string("type 1705 50") + kPanel);
  for (const std::string& line : host_->log()) EXPECT_EQ(line.find("update failed"), std::string::npos) << line;
  const nlohmann::json after = Drawn(TopArt());
  EXPECT_NE(after[0]["data"], before[0]["data"]);
  EXPECT_EQ(after[0]["resultArt"], before[0]["resultArt"]);
  EXPECT_EQ(after[0]["editArt"], before[0]["editArt"]);
}

// What the panel does goes into the selected group's stored text at once
// (live update on): a typed value by the view's rule, the factory values
// from the flyout.
TEST_F(GroupSessionTest, PanelChangesReachTheSelectedGroup) {
  constexpr char kPanel[] = " panel=__TrGL_QuillmorphPG_v2_PrefsPrefix__\n";
  MustPlay("path closed d=\"M 100,100 L 200,100 L 200,160 L 100,160 Z\" fill=#29335c\nselect all\ngroup apply blur\n");
  const struct {
    const char* name;
    std::string script;
    const char* stored;
  } steps[] = {
      {"contrast typed beyond its range", std::string("type 1609 1500") + kPanel, "C\t10.000000\r\n"},
      {"step count typed below 2", std::string("choose 1612 3") + kPanel + "type 1614 0" + kPanel, "E\t2\r\n"},
      {"inside placement", std::string("click 1754") + kPanel, "A\t1\r\n"},
      {"factory values", "panel flyout __TrGL_QuillmorphPG_v2_PrefsPrefix__ 1\n", "C\t0.500000\r\n"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    MustPlay(step.script);
    const std::string data = TopArt()[0]["data"];
    EXPECT_NE(data.find(step.stored), std::string::npos) << data;
  }
}

// The panel follows the selection: a selected group's own parameters fill
// the view, and the buttons go with what is selected.
TEST_F(GroupSessionTest, TheViewShowsTheSelectedGroupsOwnParameters) {
  constexpr char kPanelId[] = "__TrGL_QuillmorphPG_v2_PrefsPrefix__";
  const std::string panel = std::string(" panel=") + kPanelId + "\n";
  MustPlay(
      "path closed d=\"M 100,100 L 200,100 L 200,160 L 100,160 Z\" fill=#29335c\nselect all\ngroup apply blur\n"
      "check 1422 off" +
      panel + "type 1609 1500" + panel +
      "path closed d=\"M 300,100 L 400,100 L 400,160 Z\" fill=#29335c\nselect none\nselect 1\ngroup apply blur\n");
  const struct {
    const char* name;
    const char* select;
    double contrastPercent;
    bool groupButtons;
    bool apply;
  } cases[] = {
      {"the first group", "select 0\n", 50, true, true},
      {"the second group", "select 1\n", 1000, true, true},
      {"nothing", "", 1000, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MustPlay(std::string("select none\n") + c.select + "notify \"AI Art Selection Changed Notifier\"\n");
    const nlohmann::json dump = nlohmann::json::parse(DumpJson(*host_));
    const nlohmann::json& view = ::ViewOf(dump, kPanelId);
    ASSERT_TRUE(view.is_object());
    EXPECT_DOUBLE_EQ(std::stod(::ControlOf(view, 1609)["text"].get<std::string>()), c.contrastPercent);
    EXPECT_EQ(::ControlOf(view, 1423)["enabled"], c.groupButtons);
    EXPECT_EQ(::ControlOf(view, 1424)["enabled"], c.groupButtons);
    EXPECT_EQ(::ControlOf(view, 1425)["enabled"], c.apply);
  }
}

TEST_F(GroupSessionTest, TheViewsHelpButtonShowsTheHelpPanel) {
  MustPlay(
      "path closed 0,0 50,0 50,50\nselect all\ngroup apply mirror\n"
      "click 1768 panel=__TrGL_QuillmorphPG_v2_PrefsPrefix__\n");
  const nlohmann::json dump = nlohmann::json::parse(DumpJson(*host_));
  EXPECT_EQ(::PanelOf(dump, "__TrGL_Quillmorph3Help_v20_PrefsPrefix__").value("shown", false), true);
}

// Eight mirrored sectors for each way of cutting the source: eight turned
// copies, the sector-edge guide and the centre cross; a clipping mask keeps
// two clipped groups a copy (the cut half and its mirror image), a crop and
// no cutting none.
TEST_F(GroupSessionTest, RotateMirrorMakesEightCopiesForEveryClipMode) {
  const struct {
    const char* name;
    int clipMode;
    int clippedGroups;
  } cases[] = {{"crop", 0, 0}, {"mask", 1, 16}, {"none", 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MustPlay(
        "new\npath closed d=\"M 100,100 L 200,100 L 200,160 L 100,160 Z\" fill=#d62828\nselect all\n"
        "group apply mirror\nchoose 1216 " +
        std::to_string(c.clipMode) + " panel=__TrGL_QuillmorphPG_v2_PrefsPrefix__\n");
    const nlohmann::json target = TopArt()[0]["resultArt"]["children"][0];
    ASSERT_EQ(target["children"].size(), 10u);
    int clipped = 0;
    std::vector<const nlohmann::json*> pending = {&target};
    while (!pending.empty()) {
      const nlohmann::json* art = pending.back();
      pending.pop_back();
      if (art->value("clipped", false)) ++clipped;
      if (art->contains("children"))
        for (const auto& child : (*art)["children"]) pending.push_back(&child);
    }
    EXPECT_EQ(clipped, c.clippedGroups);
  }
}

// A live group of another kind in the selection stops apply with its alert;
// objects wrapped one by one before it stay wrapped, objects gathered
// together are left as they were.
TEST_F(GroupSessionTest, ApplyStopsAtALiveGroupOfAnotherKind) {
  const struct {
    const char* name;
    const char* kind;
    const char* other;
    std::vector<std::string> types;  // top-level art after the apply
  } cases[] = {
      {"one by one", "blur", "mirror", {"plugin group", "plugin group", "path"}},
      {"all together", "mirror", "blur", {"path", "plugin group", "path"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MustPlay(std::string("new\npath closed 0,0 50,0 50,50\npath closed 100,0 150,0 150,50\nselect 1\ngroup apply ") +
             c.other + "\npath closed 200,0 250,0 250,50\nselect all\n");
    host_->clearLog();
    MustPlay(std::string("group apply ") + c.kind + "\n");
    std::vector<std::string> types;
    for (const auto& art : TopArt()) types.push_back(art["type"]);
    EXPECT_EQ(types, c.types);
    bool alerted = false;
    for (const std::string& line : host_->log())
      alerted = alerted || line.find("他のライブ・オブジェクトは拡張しておいてください") != std::string::npos;
    EXPECT_TRUE(alerted);
  }
}

// The reset button steps through its table with Shift (back with Alt too),
// wrapping over the 24 rows, and writes the row into the selected group.
TEST_F(GroupSessionTest, ResetStepsThroughItsTableWithShift) {
  const std::string panel = " panel=__TrGL_QuillmorphPG_v2_PrefsPrefix__\n";
  MustPlay("path closed 0,0 50,0 50,50\nselect all\ngroup apply mirror\n");
  const struct {
    const char* name;
    const char* keys;
    const char* stored;  // reset index, then the row's centre X as stored
  } steps[] = {
      {"Shift and Alt from row 0 wrap to row 23", "keys shift alt\n", "M\t23\r\n"},
      {"Shift from row 23 wraps to row 0", "keys shift\n", "M\t0\r\n"},
      {"Shift steps to row 1", "keys shift\n", "M\t1\r\n"},
      {"without Shift the row stays", "keys\n", "M\t1\r\n"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    MustPlay(std::string(step.keys) + "click 1254" + panel + "keys\n");
    const std::string data = TopArt()[0]["data"];
    EXPECT_NE(data.find(step.stored), std::string::npos) << data;
  }
  // Row 1: centre (-50 %, -50 %), tilt -90 degrees, flipped.
  const std::string data = TopArt()[0]["data"];
  EXPECT_NE(data.find("J\t-1.570796\r\n"), std::string::npos) << data;
  EXPECT_NE(data.find("L\t1\r\n"), std::string::npos) << data;
}

}  // namespace
}  // namespace quillhost

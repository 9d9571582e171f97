// The wallpaper through the reference host with the built plug-in: applied
// to a motif, the result holds the copies the plan lays over the artboard,
// clipped to it, with the cell as a locked guide; the person's art stays as
// it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "QMCodes.h"
#include "core/Host.h"
#include "groups/wallpaper/WallpaperGeometry.h"
#include "script/JsonDump.h"
#include "script/ScriptPlayer.h"

namespace quillhost {
namespace {

namespace fs = std::filesystem;

class WallpaperSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    dir_ = fs::temp_directory_path() / ("qm_wallpaper_" + std::to_string(random()));
    fs::create_directories(dir_);
    host_ = std::make_unique<Host>();
    ASSERT_EQ(host_->loadPlugin(QM_PLUGIN_PATH), qm::kNoErr) << host_->loader().error();
    MustPlay("startup profile \"" + (dir_ / "profile").string() + "\"\n");
  }
  void TearDown() override {
    if (host_ && host_->pluginRunning()) host_->shutdown();
    host_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  void MustPlay(const std::string& script) {
    std::ostringstream out;
    ScriptPlayer player(*host_, out);
    const auto error = player.play(script);
    ASSERT_FALSE(error) << error->ToString() << "\n" << out.str();
  }
  nlohmann::json TopArt() const { return nlohmann::json::parse(DumpJson(*host_))["document"]["layers"][0]["art"]; }

  fs::path dir_;
  std::unique_ptr<Host> host_;
};

int CountGuides(const nlohmann::json& art) {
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

// The default wallpaper (p3 over the artboard, cropped, cell shown) on an
// L-shaped motif, over an artboard set by the script.
TEST_F(WallpaperSessionTest, AppliedWallpaperLaysThePlannedCopiesOverTheArtboard) {
  MustPlay(
      "new 500 400\n"
      "artboard 20,10,300,200\n"
      "path closed 100,100 160,100 160,120 120,120 120,150 100,150\n"
      "select all\n");
  const nlohmann::json drawn = TopArt()[0];
  MustPlay("group apply wallpaper\n");
  const nlohmann::json art = TopArt();
  ASSERT_EQ(art.size(), 1u);
  const nlohmann::json& group = art[0];
  ASSERT_EQ(group["type"], "plugin group");
  ASSERT_EQ(group["editArt"]["children"].size(), 1u);
  EXPECT_EQ(group["editArt"]["children"][0]["segments"], drawn["segments"]);

  ASSERT_EQ(group["resultArt"]["children"].size(), 1u);
  const nlohmann::json& target = group["resultArt"]["children"][0];
  EXPECT_TRUE(target.value("clipped", false));

  qm::WallpaperPGParams record;  // the panel's defaults
  qm::WallpaperPlan plan;
  ASSERT_EQ(qm::PlanWallpaper(record, AIRealRect{100, 150, 160, 100}, AIRealRect{20, 210, 320, 10}, plan), qm::kNoErr);
  // The copies, then the range mask and the guide.
  const nlohmann::json& children = target["children"];
  ASSERT_EQ(children.size(), plan.copies.size() + 2);
  const nlohmann::json& mask = children[plan.copies.size()];
  EXPECT_TRUE(mask.value("clipMask", false));
  ASSERT_EQ(mask["segments"].size(), 4u);
  EXPECT_EQ(mask["segments"][0]["p"], nlohmann::json::parse("[20, 210]"));
  EXPECT_EQ(mask["segments"][2]["p"], nlohmann::json::parse("[320, 10]"));
  EXPECT_EQ(CountGuides(target), 1);
  EXPECT_TRUE(children.back().value("guide", false));
  EXPECT_TRUE(children.back().value("locked", false));
  // Each copy is the unit: three members for p3.
  for (std::size_t i = 0; i < plan.copies.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(children[i]["children"].size(), plan.unit.size());
  }
}

}  // namespace
}  // namespace quillhost

// Blow as a live effect through the reference host with the built plug-in:
// an instance blows its art, its seed travels in the "randSeed" tag, and
// `quillhost apply blow` writes a file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "QMCodes.h"
#include "core/EffectService.h"
#include "core/Host.h"
#include "script/BatchApply.h"
#include "script/JsonDump.h"
#include "script/ScriptPlayer.h"
#include "svg/SvgImport.h"
#include "support/LiveHostSession.h"

namespace quillhost {
namespace {

namespace fs = std::filesystem;

// The effect's title as the script names it; both apply commands in this file quote it.
constexpr char kBlowTitle[] = "ブロー...";
// A 24-gon of radius 50 about (100, 100), 313 pt round.
std::string Polygon() {
  // Builds one script line, "path closed" followed by 24 x,y pairs. The angle steps by minus 15
  // degrees, so vertex 0 sits at (150, 100).
  std::ostringstream out;
  out << "path closed";
  for (int i = 0; i < 24; ++i) {
    const double a = -2 * 3.141592653589793 * i / 24;
    out << ' ' << 100 + 50 * std::cos(a) << ',' << 100 + 50 * std::sin(a);
  }
  // The newline ends the command, so more script text can follow the polygon directly.
  out << '\n';
  return out.str();
}

class BlowEffectTest : public LiveHostSession {
 protected:
  nlohmann::json Segments(std::size_t index) { return SegmentsBelow(index); }
};

TEST_F(BlowEffectTest, AnInstanceBlowsItsArt) {
  // Draws the polygon, selects it and applies the effect with head and tail on and no unevenness.
  MustPlay(Polygon() + "select all\neffect apply \"" + kBlowTitle +
           "\" direction=0 density=36 head_f=1 tail_f=1 headSize=10 tailSize=15 headRound=1 tailRound=1\n");
  const nlohmann::json top = TopArt();
  // Two top-level items: the source art at index 0 and the effect's result at index 1, which names
  // the source through resultOf.
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[1]["resultOf"], top[0]["id"]);
  const nlohmann::json result = Segments(1);
  ASSERT_EQ(result.size(), 1u);
  // Sides of 13.05 pt at 2 pt: 7 steps each, so 6 cuts and the corner.
  EXPECT_EQ(result[0].size(), 24u * 7);
  // The effect's undo entry is checked by its exact text.
  EXPECT_EQ(host_->undoText(), "Quillmorph3: ブロー 効果");
  // Without unevenness there is no seed to keep.
  EXPECT_FALSE(top[0].contains("tags"));
}

TEST_F(BlowEffectTest, SeedsTravelWithTheArt) {
  // Density 24 and uneven=0.8; the same command is applied to both polygons.
  const std::string apply = "effect apply \"" + std::string(kBlowTitle) +
                            "\" direction=0 density=24 head_f=1 tail_f=1 headSize=10 tailSize=15 uneven=0.8\n";
  MustPlay(Polygon() + "select all\n" + apply);
  const nlohmann::json first = Segments(1);
  ASSERT_TRUE(TopArt()[0].contains("tags"));
  // The seed is read as a string from the source art's randSeed tag.
  const std::string seed = TopArt()[0]["tags"]["randSeed"];
  // Re-running the live effects on the source must reproduce the same result and keep the same
  // seed, rather than drawing a new one.
  ASSERT_EQ(ExecuteEffects(*host_, TopId(0)), qm::kNoErr);
  EXPECT_EQ(Segments(1), first);
  EXPECT_EQ(TopArt()[0]["tags"]["randSeed"], seed);

  // Deselects the first polygon and draws a second one, which becomes top-level index 2; its
  // result is then index 3.
  MustPlay("select none\n" + Polygon() + "select 2\n" + apply);
  // A fresh instance gets its own seed, and with it different geometry.
  EXPECT_NE(TopArt()[2]["tags"]["randSeed"], seed);
  EXPECT_NE(Segments(3), first);
}

class BlowBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    // A random suffix keeps repeated or parallel runs from sharing a directory.
    dir_ = fs::temp_directory_path() / ("qm_blow_batch_" + std::to_string(random()));
    fs::create_directories(dir_);
    // The input is one black-stroked circle of radius 60, about 377 pt around.
    std::ofstream(dir_ / "in.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\">"
                                      "<circle cx=\"100\" cy=\"100\" r=\"60\" stroke=\"black\"/></svg>";
  }
  void TearDown() override {
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  // Runs the batch tool for the "blow" effect on in.svg with the built plug-in. An empty optional
  // means success; otherwise it holds the error text. The log is discarded.
  std::optional<std::string> Apply(std::vector<std::string> entries, const std::string& out) {
    Host host;
    std::ostringstream log;
    return RunBatchApply(host, BatchApplyOptions{"blow", std::move(entries), dir_ / "in.svg", dir_ / out,
                                                 QM_PLUGIN_PATH},
                         log);
  }
  // Reads a whole file from the directory; a missing file reads as an empty string.
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir_;
};

TEST_F(BlowBatchTest, AFileIsBlownTheSameWayForTheSameSeed) {
  const std::vector<std::string> entries = {"head_f=1", "headSize=12", "uneven=0.5", "randSeed=42"};
  // The same entries run twice must give byte-identical files, while changing only the seed, the
  // last entry, must change the output.
  ASSERT_FALSE(Apply(entries, "a.svg"));
  ASSERT_FALSE(Apply(entries, "b.svg"));
  EXPECT_EQ(Read("a.svg"), Read("b.svg"));
  std::vector<std::string> other = entries;
  other.back() = "randSeed=43";
  ASSERT_FALSE(Apply(other, "c.svg"));
  EXPECT_NE(Read("a.svg"), Read("c.svg"));

  // The written file holds plain paths: no art keeps a live effect, and each path has round caps.
  const SvgImportResult out = ImportSvgFile(dir_ / "a.svg");
  ASSERT_TRUE(out.document);
  std::size_t anchors = 0;
  for (ArtId id : out.document->allArt()) {
    const ArtNode* n = out.document->find(id);
    EXPECT_TRUE(n->effects.empty());
    if (n->type == ArtType::Path) {
      anchors += n->segments.size();
      EXPECT_EQ(n->style.cap, kRoundCap);
    }
  }
  // 377 pt of outline at 6 pt, and the heads' rounding.
  EXPECT_GT(anchors, 60u);
}

TEST_F(BlowBatchTest, BadEntriesNameTheirCauseAndWriteNothing) {
  // Each case pairs one bad entry with the text its error message must contain.
  const struct {
    std::vector<std::string> entries;
    const char* named;
  } cases[] = {
      {{"size=3"}, "size"},
      {{"head_f=2"}, "head_f"},
      {{"density=nan"}, "nan"},
      {{"randSeed=1.5"}, "randSeed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    const auto error = Apply(c.entries, "out.svg");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(c.named), std::string::npos) << *error;
    // Every case reuses the same output name; this only works because no failing run leaves a file
    // behind.
    EXPECT_FALSE(fs::exists(dir_ / "out.svg"));
  }
}

}  // namespace
}  // namespace quillhost

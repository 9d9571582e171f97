// Live effects, filters and actions through the reference host with the
// built plug-in: registration, instances and their dictionaries, seeds that
// travel with the art (also through a saved file), expanding, and the
// script commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>
#include <random>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "QMCodes.h"
#include "core/EffectService.h"
#include "core/Host.h"
#include "script/BatchApply.h"
#include "script/JsonDump.h"
#include "script/ScriptPlayer.h"
#include "svg/SvgExport.h"
#include "svg/SvgImport.h"
#include "support/LiveHostSession.h"

namespace quillhost {
namespace {

namespace fs = std::filesystem;

constexpr char kOffsetRoundTitle[] = "強い墨だまり・かすれ...";
constexpr char kSmartRoundTitle[] = "スマートに角丸め...";

// The effects' sessions keep one host running, so a test can look into the
// document between scripts.
class EffectHostTest : public LiveHostSession {
 protected:
  nlohmann::json ResultSegments(std::size_t index) { return SegmentsBelow(index); }
};

TEST_F(EffectHostTest, StartUpRegistersEffectsFiltersAndActions) {
  const EffectService& fx = host_->effects();
  const struct {
    const char* name;
    const char* menuTitle;
  } effects[] = {{"Quill Morph", kSmartRoundTitle},
                 {"Quillmorph3_OffsetRounding", kOffsetRoundTitle},
                 {"Quillmorph2_Blowing", "ブロー..."}};
  ASSERT_EQ(fx.liveEffects().size(), std::size(effects));
  for (std::size_t i = 0; i < std::size(effects); ++i) {
    SCOPED_TRACE(effects[i].name);
    EXPECT_EQ(fx.liveEffects()[i].name, effects[i].name);
    EXPECT_EQ(fx.liveEffects()[i].menuTitle, effects[i].menuTitle);
    EXPECT_EQ(fx.liveEffects()[i].category, "Quillmorph3");
    EXPECT_EQ(fx.liveEffects()[i].prefersAsInput, 7);
    EXPECT_EQ(fx.liveEffects()[i].styleFilterFlags, 0x20001);
  }
  const char* filters[] = {"TrGL Smart Rounding Filter", "TrGL Smart Rounding Filter Selected Corners",
                           "TrGL Offset Rounding Filter", "TrGL Offset Rounding Filter HSMode"};
  ASSERT_EQ(fx.filters().size(), std::size(filters));
  for (std::size_t i = 0; i < std::size(filters); ++i) {
    SCOPED_TRACE(filters[i]);
    EXPECT_EQ(fx.filters()[i].name, filters[i]);
    EXPECT_EQ(fx.filters()[i].enableCriteria, 1);  // on while a path is selected
  }
  // Actions come with the controllers, at the first real use.
  MustPlay("path closed 0,0 10,0 10,10\nselect all\nfilter \"スマートに角丸め...\"\n");
  ASSERT_EQ(fx.actions().size(), 2u);
  EXPECT_EQ(fx.actions()[0].name, "TGL_SmartRound_Action");
  EXPECT_EQ(fx.actions()[0].keys.size(), 9u);
  EXPECT_EQ(fx.actions()[1].name, "TGL_OffsetRound_Action");
  EXPECT_EQ(fx.actions()[1].keys.size(), 15u);
}

TEST_F(EffectHostTest, AnInstanceKeepsItsSourceHiddenAndShowsItsResult) {
  MustPlay("path closed 0,0 100,0 100,100 0,100\nselect all\n"
           "effect apply \"" + std::string(kOffsetRoundTitle) + "\" nLength=1 uLength=1 shrink=2 shrink_f=1\n");
  const nlohmann::json top = TopArt();
  ASSERT_EQ(top.size(), 2u);
  EXPECT_TRUE(top[0]["hidden"].get<bool>());
  ASSERT_EQ(top[0]["effects"].size(), 1u);
  EXPECT_EQ(top[0]["effects"][0]["effect"], "Quillmorph3_OffsetRounding");
  EXPECT_EQ(top[0]["effects"][0]["parameters"]["shrink"], 2.0);
  EXPECT_EQ(top[0]["result"], top[1]["id"]);
  EXPECT_EQ(top[1]["resultOf"], top[0]["id"]);
  EXPECT_FALSE(top[1]["hidden"].get<bool>());
  EXPECT_EQ(host_->undoText(), "Quillmorph3: 強い墨だまり・かすれ 効果");

  // Expanding leaves the result as plain art.
  MustPlay("effect expand\n");
  const nlohmann::json expanded = TopArt();
  ASSERT_EQ(expanded.size(), 1u);
  EXPECT_FALSE(expanded[0].contains("resultOf"));
  EXPECT_FALSE(expanded[0].contains("effects"));
}

TEST_F(EffectHostTest, AnInstanceWithoutParametersLeavesItsArtAsItWas) {
  MustPlay("path closed 0,0 100,0 100,100\nselect all\neffect apply \"" + std::string(kOffsetRoundTitle) + "\"\n");
  const nlohmann::json top = TopArt();
  ASSERT_EQ(top.size(), 2u);
  nlohmann::json source = nlohmann::json::array(), result = nlohmann::json::array();
  CollectSegments(top[0], source);
  CollectSegments(top[1], result);
  EXPECT_EQ(source, result);
}

// A live result holds only the effect's outcome: the Go walks the input and
// the art behind it, so a result group standing there was walked as well
// (offset round offset its fresh contours a second time into an extra group;
// united smart round copied its own copies without end). The same art
// through the filter (the action plays it) is the reference.
TEST_F(EffectHostTest, ALiveResultHoldsWhatTheFilterMakesAndNothingMore) {
  std::ostringstream star;
  star << "path closed";
  for (int i = 0; i < 10; ++i) {
    const double a = 3.14159265358979 / 2 - 3.14159265358979 * i / 5, r = i % 2 ? 40 : 100;
    star << ' ' << 200 + r * std::cos(a) << ',' << 200 + r * std::sin(a);
  }
  star << " fill=#000000\n";
  const std::string square = "path closed 10,10 90,10 90,90 10,90 fill=#000000\n";
  // The live instance and the action that plays the filter with the same values.
  auto offsetRound = [](double convex, double concave, double shrink, bool unite) {
    std::ostringstream live, action;
    live << "effect apply \"" << kOffsetRoundTitle << "\" nLength=" << convex << " nLength_f=" << (convex != 0)
         << " uLength=" << concave << " uLength_f=" << (concave != 0) << " shrink=" << shrink
         << " shrink_f=" << (shrink != 0) << " interference_f=" << !unite << "\n";
    action << "action play TGL_OffsetRound_Action uCpF=" << unite << " HSMF=0 nLeF=" << (convex != 0)
           << " nLen=" << convex << " uLeF=" << (concave != 0) << " uLen=" << concave << " sHrF=" << (shrink != 0)
           << " sHrk=" << shrink << " cstR=0 nRdF=0 nUnE=0 uRdF=0 uUnE=0 sRdF=0 sUnE=0\n";
    return std::pair{live.str(), action.str()};
  };
  const auto smartRoundUnited = std::pair{
      "effect apply \"" + std::string(kSmartRoundTitle) + "\" nLength=5 uLength=5 uniteCompPath_f=1\n",
      std::string("action play TGL_SmartRound_Action uCpF=1 selP=0 nLeF=1 nLen=5 uLeF=1 uLen=5 cstR=0 cCon=0 "
                  "eAgl=170\n")};
  const struct Case {
    const char* name;
    std::string shape;
    std::pair<std::string, std::string> liveAndFilter;
  } cases[] = {
      {"square thinned by 3", square, offsetRound(0, 0, -3, false)},
      {"square thinned by 3, compound paths united", square, offsetRound(0, 0, -3, true)},
      {"square rounded and thickened", square, offsetRound(4, 2, 1, false)},
      {"star with both radii", star.str(), offsetRound(0.36, 2.52, 0, false)},
      {"star with both radii, compound paths united", star.str(), offsetRound(0.36, 2.52, 0, true)},
      // The united smart round copies the input and the art behind it.
      {"square smart-rounded, compound paths united", square, smartRoundUnited},
  };
  // Every path's anchors, rounded so that the two runs compare exactly.
  auto contours = [](const nlohmann::json& art) {
    nlohmann::json paths = nlohmann::json::array();
    CollectSegments(art, paths);
    std::vector<std::vector<std::pair<long, long>>> out;
    for (const auto& path : paths) {
      auto& anchors = out.emplace_back();
      for (const auto& s : path)
        anchors.emplace_back(std::lround(s["p"][0].get<double>() * 1000), std::lround(s["p"][1].get<double>() * 1000));
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  auto countGroups = [](const nlohmann::json& art, auto& self) -> int {
    int n = art["type"] == "group" ? 1 : 0;
    if (art.contains("children"))
      for (const auto& child : art["children"]) n += self(child, self);
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MustPlay("close\nnew\n" + c.shape + "select all\n" + c.liveAndFilter.first);
    const nlohmann::json withEffect = TopArt();
    ASSERT_EQ(withEffect.size(), 2u);
    const nlohmann::json& result = withEffect[1];
    ASSERT_EQ(result["resultOf"], withEffect[0]["id"]);
    // The result group and the one group the Go fills, no more.
    EXPECT_EQ(countGroups(result, countGroups), 2);
    const auto liveContours = contours(result);
    EXPECT_EQ(liveContours.size(), 1u);

    MustPlay("close\nnew\n" + c.shape + "select all\n" + c.liveAndFilter.second);
    const nlohmann::json filtered = TopArt();
    ASSERT_EQ(filtered.size(), 1u);
    EXPECT_EQ(liveContours, contours(filtered[0]));
  }
  // The reported square: thinned by 3 all round, 13..87, and nothing at 16..84.
  MustPlay("close\nnew\n" + square + "select all\neffect apply \"" + kOffsetRoundTitle +
           "\" nLength=0 shrink=-3 shrink_f=1\n");
  const auto thinned = contours(TopArt()[1]);
  ASSERT_EQ(thinned.size(), 1u);
  const std::vector<std::pair<long, long>> expected = {{87000, 13000}, {87000, 87000}, {13000, 87000}, {13000, 13000}};
  EXPECT_EQ(thinned[0], expected);
}

// The random effects draw from a seed the source art keeps: running the
// instance again draws the same, a new instance draws anew, and a saved
// document keeps the seed.
TEST_F(EffectHostTest, SeedsTravelWithTheArt) {
  const std::string apply = "effect apply \"" + std::string(kOffsetRoundTitle) +
                            "\" nLength=0 uLength=0 shrink=5 shrink_f=1 shrinkRnd_f=1 shrinkUneven=1\n";
  MustPlay("path closed 0,0 100,0 100,100 0,100\nselect all\n" + apply);
  const nlohmann::json first = ResultSegments(1);
  ASSERT_TRUE(TopArt()[0].contains("tags"));
  const std::string seed = TopArt()[0]["tags"]["randSeed"];

  // Running the instance again (as any edit does) gives the same art.
  ASSERT_EQ(ExecuteEffects(*host_, TopId(0)), qm::kNoErr);
  EXPECT_EQ(ResultSegments(1), first);
  MustPlay("effect edit 0\n");
  EXPECT_EQ(ResultSegments(1), first);
  EXPECT_EQ(TopArt()[0]["tags"]["randSeed"], seed);

  // The same instance applied anew is a new sequence.
  MustPlay("select none\npath closed 0,0 100,0 100,100 0,100\nselect 2\n" + apply);
  EXPECT_NE(TopArt()[2]["tags"]["randSeed"], seed);
  EXPECT_NE(ResultSegments(3), first);

  // Saved and reopened: the same instances, seeds and art, also when run again.
  const fs::path file = dir_ / "seeded.svg";
  MustPlay("save \"" + file.string() + "\"\nclose\nopen \"" + file.string() + "\"\n");
  const nlohmann::json reopened = TopArt();
  ASSERT_EQ(reopened.size(), 4u);
  EXPECT_EQ(reopened[0]["tags"]["randSeed"], seed);
  EXPECT_EQ(reopened[0]["effects"][0]["parameters"]["shrinkRnd_f"], true);
  EXPECT_EQ(reopened[1]["resultOf"], reopened[0]["id"]);
  ASSERT_EQ(ExecuteEffects(*host_, TopId(0)), qm::kNoErr);
  const nlohmann::json rerun = ResultSegments(1);
  ASSERT_EQ(rerun.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    for (std::size_t k = 0; k < first[i].size(); ++k) {
      EXPECT_NEAR(rerun[i][k]["p"][0].get<double>(), first[i][k]["p"][0].get<double>(), 1e-9);
      EXPECT_NEAR(rerun[i][k]["p"][1].get<double>(), first[i][k]["p"][1].get<double>(), 1e-9);
    }
  }
}

TEST_F(EffectHostTest, ScalingAndInterpolatingGoThroughTheController) {
  MustPlay("path closed 0,0 10,0 10,10\nselect all\neffect apply \"" + std::string(kSmartRoundTitle) +
           "\" nLength=3 uLength=1\n");
  AILiveEffectMessage scale{};
  scale.effect = EffectService::EffectHandle(0);
  scale.parameters = host_->effects().instanceDictionary(TopId(0), 0);
  scale.scaleFactor = 2;
  ASSERT_EQ(host_->sendTyped(kCallerAILiveEffect, "AI Live Effect Scale Parameters", scale), qm::kNoErr);
  EXPECT_EQ(scale.scaledParameters, 1);
  EXPECT_EQ(TopArt()[0]["effects"][0]["parameters"]["nLength"], 6.0);

  AILiveEffectMessage mix{};
  mix.effect = EffectService::EffectHandle(0);
  mix.parameters = host_->effects().instanceDictionary(TopId(0), 0);
  mix.secondParameters = host_->effects().ownedDictionary();
  mix.outputParameters = host_->effects().ownedDictionary();
  mix.t = 0.5;
  ASSERT_EQ(host_->sendTyped(kCallerAILiveEffect, "AI Live Effect Interpolate Parameters", mix), qm::kNoErr);
  const EffectDictionary* out = host_->effects().read(doc(), mix.outputParameters);
  ASSERT_NE(out, nullptr);
  EXPECT_DOUBLE_EQ(out->at("nLength").real, 3);
  EXPECT_DOUBLE_EQ(out->at("uLength").real, 1);
  host_->effects().releaseDictionary(mix.secondParameters);
  host_->effects().releaseDictionary(mix.outputParameters);
}

TEST_F(EffectHostTest, FiltersAndActionsNeedASelectedPath) {
  MustPlay("path closed 0,0 10,0 10,10\nselect none\n");
  const auto filter = Play("filter \"" + std::string(kOffsetRoundTitle) + "\"\n");
  ASSERT_TRUE(filter);
  EXPECT_NE(filter->ToString().find("nothing suitable is selected"), std::string::npos) << filter->ToString();
  const auto unknown = Play("effect apply \"no such effect\"\n");
  ASSERT_TRUE(unknown);
  const auto badValue = Play("effect apply \"" + std::string(kOffsetRoundTitle) + "\" nLength=abc\n");
  ASSERT_TRUE(badValue);
}

TEST_F(EffectHostTest, ARecordedFilterPlaysBackAsTheSameAction) {
  MustPlay("path closed 0,0 10,0 10,10\nselect all\naction record on\nfilter \"" + std::string(kSmartRoundTitle) +
           "\"\naction record off\n");
  ASSERT_EQ(host_->effects().recorded.size(), 1u);
  const RecordedEvent& event = host_->effects().recorded[0];
  EXPECT_EQ(event.name, "TGL_SmartRound_Action");
  const auto eAgl = event.values.find(static_cast<ActionParamKeyID>(qm::FourCharCode("eAgl")));
  ASSERT_NE(eAgl, event.values.end());
  // Degrees, as the person reads them (the factory file keeps the angle to
  // five decimals of a radian).
  EXPECT_NEAR(eAgl->second.real, 170, 1e-3);
  EXPECT_EQ(eAgl->second.unit, static_cast<ActionParamUnitID>(qm::FourCharCode("#Ang")));

  const ActionRecord* action = host_->effects().findAction("TGL_SmartRound_Action");
  ASSERT_NE(action, nullptr);
  ASSERT_EQ(PlayAction(*host_, *action, event.values, false), qm::kNoErr);
  MustPlay("action play TGL_SmartRound_Action nLen=7.2 uLen=3.6 eAgl=170 selP=0\n");
  // A required value missing ends play with the code the block gave.
  ActionBlock partial = event.values;
  partial.erase(static_cast<ActionParamKeyID>(qm::FourCharCode("nLen")));
  EXPECT_EQ(PlayAction(*host_, *action, partial, false), qm::kNoSuchKeyErr);
}

// The dialogs through session scripts: queued `dialog` lines are what the
// person does; without any, an effect's or filter's dialog gets OK.
TEST_F(EffectHostTest, ScriptsPlayTheEffectDialogs) {
  const std::string square = "path closed 0,0 100,0 100,100 0,100\nselect all\n";
  const std::string apply = "effect apply \"" + std::string(kSmartRoundTitle) + "\" nLength=4 uLength=4\n";
  struct Case {
    const char* name;
    std::string script;
    double nLength;  // the instance's afterwards
  };
  const Case cases[] = {
      {"OK without dialog lines", square + apply + "effect edit 0\n", 4},
      {"typed and OK", square + apply + "dialog type 1023 \"9\"\ndialog click 1\neffect edit 0\n", 9},
      {"spun and OK", square + apply + "dialog spin 1024 +1\ndialog spin 1024 +1\ndialog click 1\neffect edit 0\n", 6},
      {"typed and cancelled", square + apply + "dialog type 1023 \"9\"\ndialog click 2\neffect edit 0\n", 4},
      {"a preset chosen from the pop-up",
       square + apply + "dialog click 1037\ndialog choose 822 0\ndialog click 1\neffect edit 0\n", 7.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MustPlay("new\n" + c.script);
    EXPECT_DOUBLE_EQ(TopArt()[0]["effects"][0]["parameters"]["nLength"].get<double>(), c.nLength);
    EXPECT_FALSE(TopArt()[0]["effects"][0]["parameters"].value("preview_f", false));
  }
  // A filter's dialog: the typed length is what the filter rounds with.
  MustPlay("new\n" + square + "dialog type 1023 \"10\"\ndialog type 1025 \"10\"\ndialog click 1\nfilter \"" +
           kSmartRoundTitle + "\"\n");
  EXPECT_EQ(ResultSegments(0)[0].size(), 8u);
  EXPECT_EQ(host_->undoText(), "Quillmorph3: スマートに角丸め フィルター");
  // A control the dialog lacks cancels it and fails the line.
  const auto refused = Play("new\n" + square + "dialog click 4242\nfilter \"" + kSmartRoundTitle + "\"\n");
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->ToString().find("refused"), std::string::npos) << refused->ToString();
}

// Alt held at OK asks whether the result should become plain art; offset
// round's expanded result loses the invisible placeholder of a shape the
// offsets erased.
TEST_F(EffectHostTest, AltAtOkExpandsTheAppearanceWhenConfirmed) {
  const std::string erased = "path closed 0,0 2,0 2,2 0,2\nselect all\neffect apply \"" +
                             std::string(kOffsetRoundTitle) + "\" nLength=0.36 uLength=2.52 shrink_f=1 shrink=-5\n";
  const std::string square = "path closed 0,0 100,0 100,100 0,100\nselect all\neffect apply \"" +
                             std::string(kSmartRoundTitle) + "\" nLength=4 uLength=4\n";
  struct Case {
    const char* name;
    std::string script;
    bool expanded;
    std::size_t topArt;  // afterwards
  };
  const Case cases[] = {
      {"no Alt", square + "effect edit 0\n", false, 2},
      {"Alt, no", square + "keys alt\nanswer no\neffect edit 0\nkeys\n", false, 2},
      {"Alt, yes", square + "keys alt\nanswer yes\neffect edit 0\nkeys\n", true, 1},
      {"Alt, yes, offset round erasing everything", erased + "keys alt\nanswer yes\neffect edit 0\nkeys\n", true, 0},
      {"Alt, cancel at the dialog", square + "keys alt\ndialog click 2\neffect edit 0\nkeys\n", false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MustPlay("new\n" + c.script);
    const nlohmann::json top = TopArt();
    ASSERT_EQ(top.size(), c.topArt) << top.dump();
    if (c.expanded && !top.empty()) {
      EXPECT_FALSE(top[0].contains("effects"));
      EXPECT_FALSE(top[0].contains("resultOf"));
      EXPECT_EQ(ResultSegments(0)[0].size(), 8u);
    }
    if (!c.expanded) {
      EXPECT_TRUE(top[0].contains("effects"));
    }
  }
  // "Do not ask again" with yes: the next Alt expands without a question.
  MustPlay("new\n" + square + "keys alt\nanswer yes remember\neffect edit 0\nkeys\n");
  MustPlay("new\n" + square + "keys alt\neffect edit 0\nkeys\n");
  EXPECT_EQ(TopArt().size(), 1u);
}

TEST_F(EffectHostTest, ScriptsScaleAndInterpolateInstances) {
  const std::string title = kSmartRoundTitle;
  MustPlay("path closed 0,0 100,0 100,100 0,100\nselect all\neffect apply \"" + title +
           "\" nLength=3 uLength=1\nselect none\npath closed 200,0 300,0 300,100 200,100\nselect 2\n"
           "effect apply \"" + title + "\" nLength=9 uLength=5\n");
  auto parameters = [&](std::size_t index) { return TopArt()[index]["effects"][0]["parameters"]; };
  MustPlay("effect scale 0 2\n");
  EXPECT_DOUBLE_EQ(parameters(0)["nLength"].get<double>(), 6);
  EXPECT_DOUBLE_EQ(parameters(0)["uLength"].get<double>(), 2);
  // The result follows: the rounding of the larger length.
  EXPECT_EQ(ResultSegments(1)[0].size(), 8u);
  // At t = 0.25 a quarter of the first set and three quarters of the second.
  MustPlay("effect interpolate 0 2 0.25\n");
  EXPECT_DOUBLE_EQ(parameters(0)["nLength"].get<double>(), 0.25 * 6 + 0.75 * 9);
  EXPECT_DOUBLE_EQ(parameters(2)["nLength"].get<double>(), 9);  // the other set stays
  for (const char* bad : {"effect scale 0 0\n", "effect scale 0 -1\n", "effect scale 0 2 5\n",
                          "effect interpolate 0 2 1.5\n", "effect interpolate 0 9 0.5\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(Play(bad));
  }
}

// Action values carry their units: a suffix converts to the unit the action
// records in; a value in another kind of unit is refused.
TEST_F(EffectHostTest, ActionValuesTravelWithTheirUnits) {
  const std::string square = "new\npath closed 0,0 100,0 100,100 0,100\nselect all\n";
  MustPlay(square + "action play TGL_SmartRound_Action nLen=10 uLen=10 eAgl=170 selP=0\n");
  const nlohmann::json plain = ResultSegments(0);
  struct Case {
    const char* name;
    const char* values;
  };
  const Case same[] = {
      {"points", "nLen=10pt uLen=10pt eAgl=170deg"},
      {"millimetres", "nLen=3.52777777777778mm uLen=10 eAgl=170"},
      {"inches and radians", "nLen=0.138888888888889in uLen=10 eAgl=2.96705972839036rad"},
  };
  for (const Case& c : same) {
    SCOPED_TRACE(c.name);
    MustPlay(square + "action play TGL_SmartRound_Action " + c.values + " selP=0\n");
    const nlohmann::json got = ResultSegments(0);
    ASSERT_EQ(got.size(), plain.size());
    ASSERT_EQ(got[0].size(), plain[0].size());
  }
  const auto wrongUnit = Play(square + "action play TGL_SmartRound_Action nLen=10deg uLen=10 eAgl=170 selP=0\n");
  ASSERT_TRUE(wrongUnit);
  EXPECT_NE(wrongUnit->ToString().find("'parm'"), std::string::npos) << wrongUnit->ToString();
  const auto rateAsLength =
      Play(square + "action play TGL_OffsetRound_Action HSMF=0 nLeF=1 nLen=1 uLeF=1 uLen=1 sHrF=0 sHrk=0 cstR=0 "
                    "nRdF=1 nUnE=3mm\n");
  ASSERT_TRUE(rateAsLength);
  EXPECT_TRUE(Play(square + "action play TGL_SmartRound_Action nLen=10furlongs uLen=10 eAgl=170 selP=0\n"));
}

}  // namespace
}  // namespace quillhost

namespace quillhost {
namespace {

class BatchApplyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    dir_ = fs::temp_directory_path() / ("qm_batch_" + std::to_string(random()));
    fs::create_directories(dir_);
    std::ofstream(dir_ / "in.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                                      "<path d=\"M10 10 H90 V90 H10 Z\"/><path d=\"M20 20 L40 20 L30 40 Z\"/></svg>";
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::optional<std::string> Apply(const std::string& effect, std::vector<std::string> entries) {
    Host host;
    std::ostringstream log;
    return RunBatchApply(host, BatchApplyOptions{effect, std::move(entries), dir_ / "in.svg", dir_ / "out.svg",
                                                 QM_PLUGIN_PATH},
                         log);
  }
  fs::path dir_;
};

TEST_F(BatchApplyTest, BadInputNamesItsCauseAndWritesNothing) {
  const struct {
    const char* effect;
    std::vector<std::string> entries;
    const char* named;
  } cases[] = {
      {"smart-round", {"nLen=3"}, "nLen"},
      {"smart-round", {"nLength=abc"}, "abc"},
      {"smart-round", {"nLength=inf"}, "inf"},
      {"offset-round", {"shrink_f=2"}, "shrink_f"},
      {"offset-round", {"spinDelta=1.5"}, "spinDelta"},
      {"blur", {}, "blur"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    const auto error = Apply(c.effect, c.entries);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(c.named), std::string::npos) << *error;
    EXPECT_FALSE(fs::exists(dir_ / "out.svg"));
  }
}

TEST_F(BatchApplyTest, EveryPathGetsTheEffectAndTheResultIsPlainArt) {
  ASSERT_FALSE(Apply("offset-round", {"nLength=1", "uLength=1"}));
  const SvgImportResult out = ImportSvgFile(dir_ / "out.svg");
  ASSERT_TRUE(out.document);
  std::size_t paths = 0;
  for (ArtId id : out.document->allArt()) {
    const ArtNode* n = out.document->find(id);
    EXPECT_TRUE(n->effects.empty());
    EXPECT_EQ(n->effectResultOf, kNoArt);
    EXPECT_FALSE(n->userAttr & kArtHidden);
    if (n->type == ArtType::Path) ++paths;
  }
  // One result in place of each source.
  EXPECT_EQ(out.document->topLevelArt().size(), 2u);
  EXPECT_GE(paths, 2u);
}

}  // namespace
}  // namespace quillhost

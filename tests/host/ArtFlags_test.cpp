// Locked, hidden and guide art: the script commands that set them, the path
// suite's guide calls, and files keeping them across save and open.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "QMCodes.h"
#include "ScriptTestSupport.h"
#include "hostapi/HostSuites.h"
#include "script/JsonDump.h"
#include "support/HostSession.h"
#include "svg/SvgExport.h"
#include "svg/SvgImport.h"

namespace quillhost {
namespace {

// Art reads the first layer's art from the host's JSON dump. PathIn names a file inside the
// session folder dir_.
class ArtFlagsScriptTest : public ScriptSessionTest {
 protected:
  nlohmann::json Art() { return nlohmann::json::parse(DumpJson(host_))["document"]["layers"][0]["art"]; }
  std::string PathIn(const char* name) const { return (dir_ / name).string(); }
};

// Three selected paths; the middle one a compound path of two.
constexpr char kThree[] =
    "new 300 300\n"
    "path closed 0,0 10,0 10,10\n"
    "path d=\"M 20,0 L 30,0 L 30,10 Z M 40,0 L 50,0 L 50,10 Z\"\n"
    "path 60,0 70,10\n"
    "select all\n";

// Each case plays kThree, which starts with a new document, so no case sees the flags set by an
// earlier one.
TEST_F(ArtFlagsScriptTest, CommandsSetAndClearTheFlags) {
  struct Case {
    const char* name;
    const char* lines;
    // Guide is checked only on art 0 and 2 because art 1 is a compound path, whose guide flag sits
    // on its member paths.
    std::vector<bool> locked, hidden, guide;  // per top-level art; guide of the plain paths 0 and 2
    std::vector<bool> selected;
  };
  // Locking or hiding art deselects it, and unlocking or showing it does not select it again:
  // after hide 1 2 and show, only art 0 stays selected. Guide leaves the selection alone. Unlock
  // or show with no index clears that flag on all art.
  const Case cases[] = {
      {"lock deselects", "lock 0 2\n", {true, false, true}, {false, false, false}, {false, false}, {false, true, false}},
      {"unlock without an index unlocks all", "lock 0 2\nunlock\n", {false, false, false}, {false, false, false},
       {false, false}, {false, true, false}},
      {"unlock one", "lock 0 2\nunlock 2\n", {true, false, false}, {false, false, false}, {false, false},
       {false, true, false}},
      {"hide and show", "hide 1\n", {false, false, false}, {false, true, false}, {false, false}, {true, false, true}},
      {"show all", "hide 1 2\nshow\n", {false, false, false}, {false, false, false}, {false, false},
       {true, false, false}},
      {"guide and unguide", "guide 0 2\nunguide 0\n", {false, false, false}, {false, false, false}, {false, true},
       {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Play returns a value that is empty on success, so ASSERT_FALSE means the whole script ran
    // without error.
    ASSERT_FALSE(Play(std::string(kThree) + c.lines));
    const nlohmann::json art = Art();
    ASSERT_EQ(art.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(art[i]["locked"].get<bool>(), c.locked[i]) << i;
      EXPECT_EQ(art[i]["hidden"].get<bool>(), c.hidden[i]) << i;
      EXPECT_EQ(art[i]["selected"].get<bool>(), c.selected[i]) << i;
    }
    EXPECT_EQ(art[0]["guide"].get<bool>(), c.guide[0]);
    EXPECT_EQ(art[2]["guide"].get<bool>(), c.guide[1]);
  }
}

// Guiding a compound path sets the flag on each of its member paths.
TEST_F(ArtFlagsScriptTest, GuideReachesThePathsOfACompoundPath) {
  ASSERT_FALSE(Play(std::string(kThree) + "guide 1\n"));
  const nlohmann::json art = Art();
  ASSERT_EQ(art[1]["children"].size(), 2u);
  for (const nlohmann::json& member : art[1]["children"]) EXPECT_TRUE(member["guide"].get<bool>());
}

// A missing index, an index past the last art (3, 7), a non-number or a negative index each make
// Play fail, and none of them leaves any art locked or hidden.
TEST_F(ArtFlagsScriptTest, BadIndicesChangeNothing) {
  const char* bad[] = {"lock\n", "hide\n", "guide\n", "lock 3\n", "hide x\n", "guide -1\n", "unlock 7\n"};
  for (const char* lines : bad) {
    SCOPED_TRACE(lines);
    EXPECT_TRUE(Play(std::string(kThree) + lines));
    const nlohmann::json art = Art();
    for (const nlohmann::json& a : art) {
      EXPECT_FALSE(a["locked"].get<bool>());
      EXPECT_FALSE(a["hidden"].get<bool>());
    }
  }
}

// Deleting 1 and 0 leaves only the open two-point path. Deleting 3 fails because only indices 0 …
// 2 exist, and all three art remain.
TEST_F(ArtFlagsScriptTest, DeleteRemovesTopLevelArtWithItsInside) {
  ASSERT_FALSE(Play(std::string(kThree) + "delete 1 0\n"));
  const nlohmann::json art = Art();
  ASSERT_EQ(art.size(), 1u);
  EXPECT_EQ(art[0]["segments"].size(), 2u);
  EXPECT_TRUE(Play(std::string(kThree) + "delete 3\n")) << "no such art";
  EXPECT_EQ(Art().size(), 3u);
}

// The flags survive a save to SVG and an open of the same file. This includes the guide flag on
// both members of the compound path. Art 2 comes back hidden but neither locked nor guided.
TEST_F(ArtFlagsScriptTest, SaveAndOpenKeepTheFlags) {
  ASSERT_FALSE(Play(std::string(kThree) + "lock 0\nhide 2\nguide 0 1\nsave " + PathIn("f.svg") + "\nopen " +
                    PathIn("f.svg") + "\n"));
  const nlohmann::json art = Art();
  ASSERT_EQ(art.size(), 3u);
  EXPECT_TRUE(art[0]["locked"].get<bool>());
  EXPECT_TRUE(art[0]["guide"].get<bool>());
  EXPECT_TRUE(art[2]["hidden"].get<bool>());
  EXPECT_FALSE(art[2]["locked"].get<bool>());
  EXPECT_FALSE(art[2]["guide"].get<bool>());
  ASSERT_EQ(art[1]["children"].size(), 2u);
  for (const nlohmann::json& member : art[1]["children"]) EXPECT_TRUE(member["guide"].get<bool>());
  // The host's own attributes are read as flags, not kept as foreign ones.
  EXPECT_FALSE(art[0].contains("attributes"));
}

// The importer sets a flag only when data-qm-locked or data-qm-guide is exactly "1"; "0" and "yes"
// leave it clear. The exporter then writes "1" for the set flag and no "0" for the clear one.
TEST(ArtFlagsSvg, OnlyTheValueOneSetsAFlag) {
  const SvgImportResult read = ImportSvg(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
      "<path d=\"M0,0 L10,0\" data-qm-locked=\"0\" data-qm-guide=\"yes\"/>"
      "<path d=\"M0,0 L10,10\" data-qm-locked=\"1\" data-qm-guide=\"1\"/></svg>");
  ASSERT_TRUE(read.document);
  const std::vector<ArtId> top = read.document->topLevelArt();
  ASSERT_EQ(top.size(), 2u);
  const ArtNode* plain = read.document->find(top[0]);
  const ArtNode* flagged = read.document->find(top[1]);
  EXPECT_FALSE(plain->userAttr & kArtLocked);
  EXPECT_FALSE(plain->guide);
  EXPECT_TRUE(flagged->userAttr & kArtLocked);
  EXPECT_TRUE(flagged->guide);
  const std::string written = ExportSvg(*read.document);
  EXPECT_EQ(written.find("data-qm-locked=\"0\""), std::string::npos);
  EXPECT_NE(written.find("data-qm-locked=\"1\""), std::string::npos);
}

class PathGuideSuiteTest : public HostSession {};

// The guide call works only on path art: on a group both Get and Set return kWrongArtTypeErr.
TEST_F(PathGuideSuiteTest, SetsAndReadsTheFlagOfPathsOnly) {
  const ArtId path = addPath(std::vector<AIRealPoint>{{0, 0}, {10, 0}}, false, true);
  const AIPathSuite* suite = qm::Suites().path;
  ASSERT_NE(suite->GetPathGuide, nullptr);
  // Starting guide at 7 shows that GetPathGuide really writes 0 for a fresh path.
  AIBoolean guide = 7;
  EXPECT_EQ(suite->GetPathGuide(handle(path), &guide), qm::kNoErr);
  EXPECT_EQ(guide, 0);
  EXPECT_EQ(suite->SetPathGuide(handle(path), 1), qm::kNoErr);
  EXPECT_EQ(suite->GetPathGuide(handle(path), &guide), qm::kNoErr);
  EXPECT_EQ(guide, 1);
  // A null out pointer is refused with kBadParameterErr.
  EXPECT_EQ(suite->GetPathGuide(handle(path), nullptr), qm::kBadParameterErr);
  const ArtId group = *doc().newArt(ArtType::Group, kPlaceInsideOnTop, kNoArt);
  EXPECT_EQ(suite->SetPathGuide(handle(group), 1), qm::kWrongArtTypeErr);
  EXPECT_EQ(suite->GetPathGuide(handle(group), &guide), qm::kWrongArtTypeErr);
}

}  // namespace
}  // namespace quillhost

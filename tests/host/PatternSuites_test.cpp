// Pattern swatches, the pattern editing mode, the set-up rectangles and the
// hint alert, through their suites and the scripts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "QMCodes.h"
#include "QMPatternSuites.h"
#include "ScriptTestSupport.h"
#include "document/DocumentSetup.h"
#include "script/JsonDump.h"

namespace quillhost {
namespace {

class PatternSuitesTest : public ScriptSessionTest {
 protected:
  void SetUp() override {
    ScriptSessionTest::SetUp();
    // Each acquire writes the suite's function table through the generic out pointer. The ASSERT
    // stops SetUp early if a suite is missing, so no test runs with a null suite.
    ASSERT_EQ(host_.suites().acquire(kAIPatternSuite, kAIPatternSuiteVersion, Out(&pattern_)), qm::kNoErr);
    ASSERT_EQ(host_.suites().acquire(kAIDocumentSetupSuite, kAIDocumentSetupSuiteVersion, Out(&setup_)), qm::kNoErr);
    ASSERT_EQ(host_.suites().acquire(kAIHintAlertSuite, kAIHintAlertSuiteVersion, Out(&hint_)), qm::kNoErr);
  }

  template <class Suite>
  static const void** Out(const Suite** suite) {
    // acquire takes an untyped const void** out parameter. Out lets the typed suite pointers be
    // passed to it without a cast at every call.
    return reinterpret_cast<const void**>(suite);
  }

  // DumpJson gives the host state as text. Parsing it lets tests index fields such as
  // ["document"]["patterns"] and compare them with JSON values.
  nlohmann::json Dump() const { return nlohmann::json::parse(DumpJson(host_)); }

  // A closed square path on top of the current layer.
  ArtId Square(double x, double y, double size) {
    // Neither the document nor the optional from newArt is checked, so a script with "new" must
    // have run before Square is called.
    Document& doc = *host_.document();
    const ArtId path = *doc.newArt(ArtType::Path, kPlaceInsideOnTop, kNoArt);
    ArtNode* node = doc.edit(path);
    // Each segment uses the same point for its anchor and both handles, so the four edges are
    // straight lines.
    for (AIRealPoint p :
         {AIRealPoint{x, y}, AIRealPoint{x + size, y}, AIRealPoint{x + size, y + size}, AIRealPoint{x, y + size}})
      node->segments.push_back(AIPathSegment{p, p, p, 1});
    node->closed = true;
    // The square is marked selected so that PatternArtIsACopyOfTheArt can check that the swatch's
    // copy does not carry the flag.
    node->userAttr = kArtSelected;
    return path;
  }

  const AIPatternSuite* pattern_ = nullptr;
  const AIDocumentSetupSuite* setup_ = nullptr;
  const AIHintAlertSuite* hint_ = nullptr;
};

// Rectangles are compared in left, top, right, bottom order with top above bottom. For example, a
// 600 × 400 page is {0, 400, 600, 0}.
void ExpectRect(const AIRealRect& r, double left, double top, double right, double bottom) {
  EXPECT_DOUBLE_EQ(r.left, left);
  EXPECT_DOUBLE_EQ(r.top, top);
  EXPECT_DOUBLE_EQ(r.right, right);
  EXPECT_DOUBLE_EQ(r.bottom, bottom);
}

// The sentinels (1,2,3,4), 7 and nullptr show that a call failing with kNoDocumentErr writes
// nothing to its outputs.
TEST_F(PatternSuitesTest, WithoutADocumentEveryCallSaysSo) {
  AIRealRect r{1, 2, 3, 4};
  AIPatternHandle p = nullptr;
  AIBoolean flag = 7;
  EXPECT_EQ(setup_->GetArtboard(&r), qm::kNoDocumentErr);
  EXPECT_EQ(setup_->GetPrintableArea(&r), qm::kNoDocumentErr);
  EXPECT_EQ(pattern_->NewPattern(&p), qm::kNoDocumentErr);
  EXPECT_EQ(pattern_->IsEditingPattern(&flag), qm::kNoDocumentErr);
  ExpectRect(r, 1, 2, 3, 4);
  EXPECT_EQ(flag, 7);
  EXPECT_EQ(p, nullptr);
}

// The page is 600 × 400 from the origin; the artboard is the page until a
// script sets it; the printable area keeps 18 pt inside the page.
TEST_F(PatternSuitesTest, SetUpRectanglesAndTheArtboardScript) {
  // Play returns an error only on failure, so a false result means the whole script ran.
  ASSERT_FALSE(Play("new 600 400\n"));
  AIRealRect r{};
  ASSERT_EQ(setup_->GetPage(&r), qm::kNoErr);
  ExpectRect(r, 0, 400, 600, 0);
  ASSERT_EQ(setup_->GetArtboard(&r), qm::kNoErr);
  ExpectRect(r, 0, 400, 600, 0);
  ASSERT_EQ(setup_->GetPrintableArea(&r), qm::kNoErr);
  // The 18 pt margin trims each side: 0+18, 400−18=382, 600−18=582 and 0+18.
  ExpectRect(r, 18, 382, 582, 18);
  ASSERT_EQ(setup_->GetViewBounds(nullptr, &r), qm::kNoErr);
  ExpectRect(r, 0, 400, 600, 0);
  // A null view handle gives the page rectangle. Any other handle, here an arbitrary non-null
  // value, is refused.
  EXPECT_EQ(setup_->GetViewBounds(reinterpret_cast<AIDocumentViewHandle>(0x5151), &r), qm::kBadParameterErr);

  // The artboard arguments are left, bottom, width and height. So -10,20.5,300,150 becomes top
  // 20.5+150=170.5 and right -10+300=290.
  ASSERT_FALSE(Play("artboard -10,20.5,300,150\n"));
  ASSERT_EQ(setup_->GetArtboard(&r), qm::kNoErr);
  ExpectRect(r, -10, 170.5, 290, 20.5);
  const nlohmann::json dump = Dump()["document"];
  EXPECT_EQ(dump["artboard"], nlohmann::json::parse("[-10, 170.5, 290, 20.5]"));
  EXPECT_EQ(dump["page"], nlohmann::json::parse("[0, 400, 600, 0]"));
  EXPECT_EQ(dump["printableArea"], nlohmann::json::parse("[18, 382, 582, 18]"));
  EXPECT_TRUE(dump["patterns"].empty());
  // patternEditing is null while no swatch is in the editing mode. Later tests show it holds the
  // swatch's index otherwise.
  EXPECT_TRUE(dump["patternEditing"].is_null());

  // A page smaller than two margins prints along its centre lines.
  ASSERT_FALSE(Play("new 20 100\n"));
  ASSERT_EQ(setup_->GetPrintableArea(&r), qm::kNoErr);
  // The width of 20 is less than 2×18, so left and right both fall to the centre, 10. The height
  // of 100 still allows 18..82.
  ExpectRect(r, 10, 82, 10, 18);
}

TEST_F(PatternSuitesTest, BadScriptLinesAreRefusedBeforeAnythingRuns) {
  const char* bad[] = {"artboard 1,2,3\n",   "artboard 1,2,3,4,5\n", "artboard 1,2,0,4\n", "artboard 1,2,3,-4\n",
                       "artboard a,2,3,4\n", "artboard 1,2,3,4 5\n", "pattern\n",          "pattern edit\n",
                       "pattern edit -1\n",  "pattern edit 1.5\n",   "pattern begin 0\n",  "pattern end now\n"};
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    const auto error = Play(std::string("new\n") + line);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 2);
    EXPECT_FALSE(host_.hasDocument());  // nothing ran, not even 'new'
  }
  // At run time: no pattern to edit, none being edited.
  ASSERT_FALSE(Play("new\n"));
  auto error = Play("pattern edit 0\n");
  ASSERT_TRUE(error);
  EXPECT_NE(error->message.find("no pattern 0"), std::string::npos);
  error = Play("pattern end\n");
  ASSERT_TRUE(error);
  EXPECT_NE(error->message.find("no pattern is being edited"), std::string::npos);
}

// The swatch keeps a copy: changing or removing the document's art later
// leaves the pattern's art as it was, and the copy is not selected.
TEST_F(PatternSuitesTest, PatternArtIsACopyOfTheArt) {
  ASSERT_FALSE(Play("new\n"));
  Document& doc = *host_.document();
  const ArtId group = *doc.newArt(ArtType::Group, kPlaceInsideOnTop, kNoArt);
  // The group holds squares spanning x −5..5 and 20..24 and y −5..5 and 0..4. Their union is left
  // −5, top 5, right 24, bottom −5.
  const ArtId square = Square(-5, -5, 10);
  ASSERT_TRUE(doc.reorder(square, kPlaceInsideOnTop, group));
  const ArtId second = Square(20, 0, 4);
  ASSERT_TRUE(doc.reorder(second, kPlaceInsideOnTop, group));

  AIPatternHandle p = nullptr;
  ASSERT_EQ(pattern_->NewPattern(&p), qm::kNoErr);
  AIRealRect bounds{};
  // A new swatch has no art, so asking for its bounds is refused rather than returning an empty
  // rectangle.
  EXPECT_EQ(pattern_->GetPatternArtBounds(p, &bounds), qm::kBadParameterErr);  // no art yet
  ASSERT_EQ(pattern_->SetPatternArt(p, ToHandle(group)), qm::kNoErr);
  ASSERT_EQ(pattern_->GetPatternArtBounds(p, &bounds), qm::kNoErr);
  ExpectRect(bounds, -5, 5, 24, -5);

  // Both changes come after SetPatternArt. If the bounds still match, the swatch holds its own
  // copy.
  doc.edit(square)->segments[0].p.h = -500;
  ASSERT_TRUE(doc.dispose(group));
  ASSERT_EQ(pattern_->GetPatternArtBounds(p, &bounds), qm::kNoErr);
  ExpectRect(bounds, -5, 5, 24, -5);

  const nlohmann::json patterns = Dump()["document"]["patterns"];
  ASSERT_EQ(patterns.size(), 1u);
  // Swatch names count from 1, while GetNthPattern and the script's "pattern edit" count from 0.
  EXPECT_EQ(patterns[0]["name"], "Pattern 1");
  ASSERT_EQ(patterns[0]["art"].size(), 1u);
  EXPECT_EQ(patterns[0]["art"][0]["children"].size(), 2u);
  // Searching the serialized text catches the selected flag at any depth of the copied tree.
  EXPECT_EQ(patterns[0]["art"][0].dump().find("\"selected\":true"), std::string::npos);

  int32_t count = 0;
  ASSERT_EQ(pattern_->CountPatterns(&count), qm::kNoErr);
  EXPECT_EQ(count, 1);
  AIPatternHandle nth = nullptr;
  ASSERT_EQ(pattern_->GetNthPattern(0, &nth), qm::kNoErr);
  EXPECT_EQ(nth, p);
  // Indexes are zero-based, so an index equal to the count is out of range.
  EXPECT_EQ(pattern_->GetNthPattern(1, &nth), qm::kBadParameterErr);
}

// Unknown patterns and art are refused and the swatch keeps what it had.
TEST_F(PatternSuitesTest, BadHandlesChangeNothing) {
  ASSERT_FALSE(Play("new\n"));
  const ArtId square = Square(0, 0, 10);
  AIPatternHandle p = nullptr;
  ASSERT_EQ(pattern_->NewPattern(&p), qm::kNoErr);
  ASSERT_EQ(pattern_->SetPatternArt(p, ToHandle(square)), qm::kNoErr);
  // This test expects the suite not to recognise a handle made by casting the integer 2.
  const auto unknown = reinterpret_cast<AIPatternHandle>(static_cast<std::uintptr_t>(2));
  EXPECT_EQ(pattern_->SetPatternArt(unknown, ToHandle(square)), qm::kBadParameterErr);
  EXPECT_EQ(pattern_->SetPatternArt(nullptr, ToHandle(square)), qm::kBadParameterErr);
  // An unknown art id or a null art handle gets kBadArtErr, which is distinct from the
  // kBadParameterErr given for a bad pattern.
  EXPECT_EQ(pattern_->SetPatternArt(p, ToHandle(9999)), qm::kBadArtErr);
  EXPECT_EQ(pattern_->SetPatternArt(p, nullptr), qm::kBadArtErr);
  EXPECT_EQ(pattern_->EditPattern(unknown), qm::kBadParameterErr);
  EXPECT_EQ(pattern_->NewPattern(nullptr), qm::kBadParameterErr);
  AIRealRect bounds{};
  ASSERT_EQ(pattern_->GetPatternArtBounds(p, &bounds), qm::kNoErr);
  ExpectRect(bounds, 0, 10, 10, 0);
  // None of the refused calls, NewPattern(nullptr) included, added or changed a swatch.
  EXPECT_EQ(host_.document()->setup().patterns.size(), 1u);
}

// Entering the mode for one swatch; a second one is refused while it runs;
// the user leaves it with the script, and the selection-changed notifiers
// hear of it.
TEST_F(PatternSuitesTest, PatternEditingModeStartsAndEnds) {
  ASSERT_FALSE(Play("new\n"));
  AIPatternHandle first = nullptr, second = nullptr;
  ASSERT_EQ(pattern_->NewPattern(&first), qm::kNoErr);
  ASSERT_EQ(pattern_->NewPattern(&second), qm::kNoErr);
  // editing starts at 1 so that the 0 read back proves the call wrote it.
  AIBoolean editing = 1;
  ASSERT_EQ(pattern_->IsEditingPattern(&editing), qm::kNoErr);
  EXPECT_EQ(editing, 0);
  ASSERT_EQ(pattern_->EditPattern(first), qm::kNoErr);
  ASSERT_EQ(pattern_->IsEditingPattern(&editing), qm::kNoErr);
  EXPECT_EQ(editing, 1);
  // Entering the mode again for the swatch already being edited is accepted. Asking for a
  // different swatch gets kCantHappenErr.
  EXPECT_EQ(pattern_->EditPattern(first), qm::kNoErr);  // already in the mode for it
  EXPECT_EQ(pattern_->EditPattern(second), qm::kCantHappenErr);
  EXPECT_EQ(Dump()["document"]["patternEditing"], 0);
  // The script's "pattern edit" is refused too while the mode runs.
  EXPECT_TRUE(Play("pattern edit 1\n"));

  ASSERT_FALSE(Play("pattern end\n"));
  ASSERT_EQ(pattern_->IsEditingPattern(&editing), qm::kNoErr);
  EXPECT_EQ(editing, 0);
  EXPECT_TRUE(Dump()["document"]["patternEditing"].is_null());
  // Script index 1 is the second swatch, so the log names "Pattern 2".
  ASSERT_FALSE(Play("pattern edit 1\n"));
  EXPECT_EQ(Dump()["document"]["patternEditing"], 1);
  // These log lines are written when the selection-changed notifiers are told of each start and
  // end.
  const auto& log = host_.log();
  EXPECT_NE(std::find(log.begin(), log.end(), "pattern editing: Pattern 1"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "pattern editing ended"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "pattern editing: Pattern 2"), log.end());
}

// The hint shows until the user ticked its box, then never again.
TEST_F(PatternSuitesTest, HintAlertCanBeTurnedOff) {
  // With no preference set, the alert is shown and logged as "info: " followed by the message.
  ASSERT_EQ(hint_->MessageAlertWithDontShowAgain("ヒント", "_Key_"), qm::kNoErr);
  EXPECT_EQ(host_.log().back(), "info: ヒント");
  // The "don't show again" box is stored as a boolean preference with prefix DontShowAgain and the
  // alert's key as suffix.
  host_.putPreference("DontShowAgain", "_Key_", true);
  ASSERT_EQ(hint_->MessageAlertWithDontShowAgain("ヒント", "_Key_"), qm::kNoErr);
  EXPECT_EQ(host_.log().back(), "info: ヒント (not shown again)");
  // A null message and a null key are each refused.
  EXPECT_EQ(hint_->MessageAlertWithDontShowAgain(nullptr, "_Key_"), qm::kBadParameterErr);
  EXPECT_EQ(hint_->MessageAlertWithDontShowAgain("x", nullptr), qm::kBadParameterErr);
}

}  // namespace
}  // namespace quillhost

// The corner tools end to end: real presses, drags and releases on a
// selected square through the reference host and the built plug-in, their
// option views, and undo.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/PluginSession.h"
#include "tools/framework/ToolTypes.h"

namespace {

constexpr char kToolPanel[] = "__TrGL_Quillmorph_v16_PrefsPrefix__";
constexpr double kKappa = 0.5522848;

std::string PickTool(int type) { return "tool \"" + qm::ToolFullTitle(type) + "\"\n"; }

// A selected closed square, anchors (0,0), (300,0), (300,300), (0,300).
constexpr char kSquare[] = "new 400 400\npath closed 0,0 300,0 300,300 0,300\nselect all\n";

struct Pt {
  double x;
  double y;
};

Pt At(const nlohmann::json& point) { return {point[0].get<double>(), point[1].get<double>()}; }

void ExpectNear(const nlohmann::json& point, Pt expected) {
  const Pt p = At(point);
  EXPECT_NEAR(p.x, expected.x, 1e-9) << point;
  EXPECT_NEAR(p.y, expected.y, 1e-9) << point;
}

const nlohmann::json& Segments(const nlohmann::json& dump) { return TopArt(dump)[0]["segments"]; }

class CornerSession : public PluginSession {
 protected:
  const nlohmann::json& View(const nlohmann::json& dump) { return ViewOf(dump, kToolPanel); }
};

TEST_F(CornerSession, FixedRadiusFilletsTheRightAngleWithOneSegment) {
  const nlohmann::json dump =
      Play(std::string(kSquare) + PickTool(10) + "click 1113\ndown 300,0\ndrag 280,20\nup 280,20\n");
  const nlohmann::json& segs = Segments(dump);
  ASSERT_EQ(segs.size(), 5u) << segs;
  // The fillet's tangent points stand 50 from the corner on both edges, with
  // handles 50·κ long pointing at the corner.
  ExpectNear(segs[1]["p"], {250, 0});
  ExpectNear(segs[1]["out"], {250 + 50 * kKappa, 0});
  ExpectNear(segs[2]["p"], {300, 50});
  ExpectNear(segs[2]["in"], {300, 50 - 50 * kKappa});
  EXPECT_EQ(TopArt(dump).size(), 1u) << "the construction art went at the release";
  EXPECT_EQ(dump["undoText"], qm::ToolFullTitle(10));
}

TEST_F(CornerSession, OneUndoRestoresTheSquareAfterAWholeDrag) {
  const nlohmann::json before = Play(std::string(kSquare));
  const nlohmann::json after =
      Play(std::string(kSquare) + PickTool(10) + "down 300,0\ndrag 290,10 280,20 260,40\nup 260,40\nundo\n");
  EXPECT_EQ(Segments(after), Segments(before));
}

TEST_F(CornerSession, TheViewsFieldsChangeTheNextGesture) {
  const nlohmann::json dump = Play(std::string(kSquare) + PickTool(10) +
                                   "click 1113\ntype 1116 40\ndown 300,0\ndrag 280,20\nup 280,20\n");
  ExpectNear(Segments(dump)[1]["p"], {260, 0});
  ExpectNear(Segments(dump)[2]["p"], {300, 40});
}

TEST_F(CornerSession, AltAtTheReleaseKeepsTheDraggedRadius) {
  // Free drag: the radius is the drag length times sin 45°, here 30. The
  // record outlives the session, so the release without Alt comes first.
  const nlohmann::json without =
      Play(std::string(kSquare) + PickTool(10) + "down 300,0\ndrag 270,30\nup 270,30\n");
  EXPECT_EQ(ControlOf(View(without), 1116)["text"], "50 pt");
  const nlohmann::json dump =
      Play(std::string(kSquare) + PickTool(10) + "down 300,0\ndrag 270,30\nup 270,30 alt\n");
  EXPECT_EQ(ControlOf(View(dump), 1116)["text"], "30 pt");
}

TEST_F(CornerSession, PressingWithoutMovingLeavesTheCornerInFreeDrag) {
  const nlohmann::json dump = Play(std::string(kSquare) + PickTool(10) + "down 300,0\nup 300,0\n");
  EXPECT_EQ(Segments(dump).size(), 4u);
}

TEST_F(CornerSession, TwoSideClickAroundAnchorZeroOfTheClosedSquare) {
  struct Case {
    const char* what;
    const char* press;
    const char* release;
    Pt a;  // on the closing edge, towards (0,300)
    Pt b;  // on the bottom edge, towards (300,0)
  };
  const Case cases[] = {
      {"closing edge first", "0,150", "150,0", {0, 50}, {100, 0}},
      {"bottom edge first: sides exchange", "150,0", "0,150", {0, 100}, {50, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const nlohmann::json dump = Play(std::string(kSquare) + PickTool(12) + "down " + c.press + "\ndrag " + c.release +
                                     "\nup " + c.release + "\n");
    const nlohmann::json& segs = Segments(dump);
    ASSERT_EQ(segs.size(), 5u) << segs;
    ExpectNear(segs[0]["p"], c.a);
    ExpectNear(segs[1]["p"], c.b);
    // The oval corner's handles point at the old corner.
    ExpectNear(segs[0]["out"], {0, c.a.y * (1 - kKappa)});
    ExpectNear(segs[1]["in"], {c.b.x * (1 - kKappa), 0});
  }
}

TEST_F(CornerSession, ShiftMakesTheBevelsSidesEqual) {
  const nlohmann::json dump =
      Play(std::string(kSquare) + PickTool(14) + "down 300,0\ndrag 280,10 shift\nup 280,10 shift\n");
  const nlohmann::json& segs = Segments(dump);
  ASSERT_EQ(segs.size(), 5u) << segs;
  ExpectNear(segs[1]["p"], {280, 0});
  ExpectNear(segs[2]["p"], {300, 20});
  // The info line shows the side and the face's length.
  EXPECT_EQ(ControlOf(View(dump), 1070)["text"], "20 pt,  28.2843 pt");
}

TEST_F(CornerSession, TheLShapedNotchPutsItsInnerCornerAtThePointer) {
  const nlohmann::json dump = Play(std::string(kSquare) + PickTool(15) + "down 300,0\ndrag 270,40\nup 270,40\n");
  const nlohmann::json& segs = Segments(dump);
  ASSERT_EQ(segs.size(), 6u) << segs;
  ExpectNear(segs[1]["p"], {270, 0});
  ExpectNear(segs[2]["p"], {270, 40});
  ExpectNear(segs[3]["p"], {300, 40});
}

TEST_F(CornerSession, TheReverseOvalScoopsAwayFromTheCorner) {
  const nlohmann::json dump = Play(std::string(kSquare) + PickTool(13) + "down 300,0\ndrag 260,30\nup 260,30\n");
  const nlohmann::json& segs = Segments(dump);
  ASSERT_EQ(segs.size(), 5u) << segs;
  ExpectNear(segs[1]["p"], {260, 0});
  ExpectNear(segs[1]["out"], {260, 30 * kKappa});
  ExpectNear(segs[2]["p"], {300, 30});
  ExpectNear(segs[2]["in"], {300 - 40 * kKappa, 30});
}

TEST_F(CornerSession, AReverseRoundScoopIsCentredOnTheCorner) {
  const nlohmann::json dump =
      Play(std::string(kSquare) + PickTool(11) + "down 300,0\ndrag 280,20\nup 280,20\n");
  const nlohmann::json& segs = Segments(dump);
  ASSERT_EQ(segs.size(), 5u) << segs;
  const double r = std::hypot(20.0, 20.0);
  ExpectNear(segs[1]["p"], {300 - r, 0});
  ExpectNear(segs[2]["p"], {300, r});
}

TEST_F(CornerSession, UnselectedPathsAndCurvedCornersAreLeftAlone) {
  const nlohmann::json unselected = Play(std::string("new 400 400\npath closed 0,0 300,0 300,300 0,300\n") +
                                         PickTool(10) + "click 1113\ndown 300,0\ndrag 280,20\nup 280,20\n");
  EXPECT_EQ(Segments(unselected).size(), 4u);
  const nlohmann::json curved =
      Play(std::string("new 400 400\npath d=\"M 0 0 L 300 0 C 300 100 200 300 0 300 Z\"\nselect all\n") +
           PickTool(10) + "click 1113\ndown 300,0\ndrag 280,20\nup 280,20\n");
  EXPECT_EQ(Segments(curved).size(), 3u);
}

// Alt at the release of a vertex drag keeps the dragged sides: with Shift
// as the fixed side (and for the bevel the face), else as the two sides.
// The view shows them at once ("Tool Send Data" refreshes it).
TEST_F(CornerSession, AltAtTheReleaseKeepsTheDraggedSides) {
  struct Case {
    int type;
    const char* keys;
    int field1;
    const char* text1;
    int field2;
    const char* text2;
  };
  const Case cases[] = {
      {12, "alt", 1139, "40 pt", 1141, "30 pt"},
      {15, "alt", 1139, "40 pt", 1141, "30 pt"},
      {13, "shift alt", 1137, "40 pt", 1141, "100 pt"},
      {14, "alt", 1128, "40 pt", 1130, "30 pt"},
      {14, "shift alt", 1126, "40 pt", 1118, "56.5685 pt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.keys);
    const std::string keys = std::string(" ") + c.keys;
    const nlohmann::json dump = Play(std::string(kSquare) + PickTool(c.type) + "down 300,0\ndrag 260,30" + keys +
                                     "\nup 260,30" + keys + "\n");
    EXPECT_EQ(ControlOf(View(dump), c.field1)["text"], c.text1);
    EXPECT_EQ(ControlOf(View(dump), c.field2)["text"], c.text2);
  }
}

}  // namespace

namespace {

// A drag step asks the host for the hit tests the tool messages need and no
// more: one for the cursor (a second, looser one when the first finds
// nothing) and, after a press that counted, one for the new current point.
TEST_F(CornerSession, EachDragStepHitTestsForTheCursorAndOnceForTheCurrentPoint) {
  struct Case {
    const char* name;
    const char* press;
    const char* expected;
  };
  const Case cases[] = {
      {"over the path", "down 300,0\ndrag 300,20\nup 300,20\n", "AI Mouse Drag 300,20 (hit tests: 2) -> 0"},
      {"off every art", "down 300,0\ndrag 380,380\nup 380,380\n", "AI Mouse Drag 380,380 (hit tests: 3) -> 0"},
      {"after a press that missed", "down 350,350\ndrag 360,360\nup 360,360\n",
       "AI Mouse Drag 360,360 (hit tests: 2) -> 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play(std::string(kSquare) + PickTool(10) + c.press);
    EXPECT_NE(Log().find(c.expected), std::string::npos) << Log();
  }
}

}  // namespace

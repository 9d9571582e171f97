// The insert, duplicate, parallelize, intersection simplify, pull and
// unlock tools end to end: real presses, drags and releases with modifier
// keys through the reference host and the built plug-in, the source pick
// kept across gestures, the option views, and undo.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "support/PluginSession.h"
#include "tools/framework/ToolTypes.h"

namespace {

// The identifier of the panel that holds the tool options view read by View.
constexpr char kToolPanel[] = "__TrGL_Quillmorph_v16_PrefsPrefix__";

// Builds the script line that selects a tool by its full title.
std::string PickTool(int type) { return "tool \"" + qm::ToolFullTitle(type) + "\"\n"; }

struct Pt {
  double x;
  double y;
};

// The tolerance defaults to 1e-6. The pull test passes 0.1 for the anchors placed either side of
// the press.
void ExpectNear(const nlohmann::json& point, Pt expected, double tolerance = 1e-6) {
  EXPECT_NEAR(point[0].get<double>(), expected.x, tolerance) << point;
  EXPECT_NEAR(point[1].get<double>(), expected.y, tolerance) << point;
}

// Indexes the first layer's top-level art in paint order, so art 1 is the second path the script
// draws.
const nlohmann::json& SegmentsOf(const nlohmann::json& dump, std::size_t art) { return TopArt(dump)[art]["segments"]; }

// Path 0: an uneven source bump (0,0) -> (100,0); its point at t = 0.25 is
// (14.21875, 19.6875). Path 1: a straight target (200,100) -> (400,100).
constexpr char kSourceAndTarget[] =
    "new 600 400\n"
    "path d=\"M 0,0 C 10,40 60,20 100,0\"\n"
    "path 200,100 400,100\n"
    "select all\n";
// A Shift+Alt press and release on the bump's t = 0.25 point is the pick gesture that chooses the
// source.
constexpr char kPickSource[] = "down 14.21875,19.6875 shift alt\nup 14.21875,19.6875 shift alt\n";
// A click on the target 40 along from its start at (200,100).
constexpr char kClickTargetStart[] = "down 240,100\nup 240,100\n";

class InsertPullSession : public PluginSession {
 protected:
  const nlohmann::json& View(const nlohmann::json& dump) { return ViewOf(dump, kToolPanel); }
  // The conversion to std::string expects the control to carry a text field.
  std::string Text(const nlohmann::json& dump, int id) { return ControlOf(View(dump), id)["text"]; }
};

// For each tool there are three Plays, each in a fresh host: the script up to the gesture, that
// script plus the gesture, and that plus undo. The edited art must change, the undo text must be
// the tool's title, and one undo must restore the segments exactly.
TEST_F(InsertPullSession, EveryGestureIsOneUndoWithTheToolsUndoText) {
  struct Case {
    const char* name;
    int tool;
    const char* setup;
    const char* gesture;
    std::size_t art;  // the art the gesture edits
  };
  const Case cases[] = {
      {"segment duplicate", 23, kSourceAndTarget, "down 240,100\ndrag 250,100\nup 250,100\n", 1},
      {"segment insert", 25, kSourceAndTarget, "down 240,100\ndrag 250,100\nup 250,100\n", 1},
      {"path insert", 28, kSourceAndTarget, kClickTargetStart, 1},
      {"segment parallelize", 24,
       "new 600 400\npath 0,0 100,20\npath 200,100 300,200 300,300\nselect all\n",
       "down 220,120\nup 220,120\n", 1},
      {"intersection simplify", 16,
       "new 600 400\npath 0,0 100,0 100,100 50,100 50,-50\nselect all\n", "down 25,0\ndrag 50,-25\nup 50,-25\n", 0},
      {"pull deformation", 8, "new 600 400\npath closed 0,0 300,0 300,300 0,300\nselect all\n",
       "down 150,0\ndrag 150,-30 150,-50\nup 150,-50\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pick of the tools that take a source is its own gesture.
    const std::string pick = c.tool == 16 || c.tool == 8 ? ""
                             : c.tool == 24           ? "down 50,10 shift alt\nup 50,10 shift alt\n"
                                                      : kPickSource;
    const std::string before = std::string(c.setup) + PickTool(c.tool) + pick;
    const nlohmann::json unchanged = Play(before);
    const nlohmann::json after = Play(before + c.gesture);
    EXPECT_NE(SegmentsOf(after, c.art), SegmentsOf(unchanged, c.art));
    EXPECT_EQ(after["undoText"], qm::ToolFullTitle(c.tool));
    const nlohmann::json undone = Play(before + c.gesture + "undo\n");
    EXPECT_EQ(SegmentsOf(undone, c.art), SegmentsOf(unchanged, c.art));
  }
}

// Clicking near the target's start lays the bump translated by (200,100). The control point
// (10,40) becomes (210,140), (60,20) becomes (260,120), and the end (100,0) becomes (300,100).
TEST_F(InsertPullSession, DuplicateMakesATranslatedCopyAndThePickOutlivesGestures) {
  const std::string script = std::string(kSourceAndTarget) + PickTool(23) + kPickSource + kClickTargetStart;
  const nlohmann::json once = Play(script);
  const nlohmann::json& t = SegmentsOf(once, 1);
  ExpectNear(t[0]["out"], {210, 140});
  ExpectNear(t[1]["p"], {300, 100});
  ExpectNear(t[1]["in"], {260, 120});
  // A later click on the far half, without a new pick, keeps the far anchor.
  const nlohmann::json again = Play(script + "path 200,200 400,200\nselect all\ndown 380,200\nup 380,200\n");
  const nlohmann::json& u = SegmentsOf(again, 2);
  ExpectNear(u[0]["p"], {300, 200});
  ExpectNear(u[0]["out"], {310, 240});
  ExpectNear(u[1]["in"], {360, 220});
  // The flips of the view mirror the copy; the source path's going drops the pick.
  const nlohmann::json flipped =
      Play(std::string(kSourceAndTarget) + PickTool(23) + "check 1145 on\n" + kPickSource + kClickTargetStart);
  ExpectNear(SegmentsOf(flipped, 1)[0]["out"], {210, 60});
  // After the source is deleted, the target becomes art 0. Its handles still sit on its anchors,
  // so the click left it straight.
  const nlohmann::json gone = Play(std::string(kSourceAndTarget) + PickTool(23) + kPickSource +
                                   "delete 0\nselect all\n" + kClickTargetStart);
  ExpectNear(SegmentsOf(gone, 0)[0]["out"], {200, 100});
  ExpectNear(SegmentsOf(gone, 0)[1]["p"], {400, 100});
}

TEST_F(InsertPullSession, WithoutAPickAClickDoesNothing) {
  // The four tools that need a pick are checked both with no pick at all and with a pick made on
  // empty artwork.
  for (const int tool : {23, 24, 25, 28}) {
    SCOPED_TRACE(tool);
    const nlohmann::json before = Play(kSourceAndTarget);
    const nlohmann::json after = Play(std::string(kSourceAndTarget) + PickTool(tool) + kClickTargetStart);
    EXPECT_EQ(SegmentsOf(after, 1), SegmentsOf(before, 1));
    // A Shift + Alt press on empty artwork picks nothing either.
    const nlohmann::json empty =
        Play(std::string(kSourceAndTarget) + PickTool(tool) + "down 500,300 shift alt\nup 500,300 shift alt\n" +
             kClickTargetStart);
    EXPECT_EQ(SegmentsOf(empty, 1), SegmentsOf(before, 1));
  }
}

// The target chord is 200 long against the source's 100, so the bump scales by 2. (10,40) goes to
// (200+20, 100+80) = (220,180), and (60,20) goes to (320,140).
TEST_F(InsertPullSession, InsertsScaleTheSourceOntoTheTarget) {
  // Segment insert: the bump scaled by 2 onto the target chord.
  const nlohmann::json inserted = Play(std::string(kSourceAndTarget) + PickTool(25) + kPickSource + kClickTargetStart);
  ExpectNear(SegmentsOf(inserted, 1)[0]["out"], {220, 180});
  ExpectNear(SegmentsOf(inserted, 1)[1]["in"], {320, 140});
  ExpectNear(SegmentsOf(inserted, 1)[1]["p"], {400, 100});
  // Path insert: a five-anchor source puts three anchors in.
  const nlohmann::json path = Play(
      "new 600 400\npath 0,0 10,10 20,0 30,10 40,0\npath 200,100 400,100\nselect all\n" + PickTool(28) +
      "down 10,10 shift alt\nup 10,10 shift alt\n" + kClickTargetStart);
  ASSERT_EQ(SegmentsOf(path, 1).size(), 5u);
  ExpectNear(SegmentsOf(path, 1)[1]["p"], {250, 150});
  ExpectNear(SegmentsOf(path, 1)[4]["p"], {400, 100});
}

// The reference chord is horizontal. The clicked first segment of the target turns horizontal, its
// end moving from (300,200) to (300,100), while the start and the last anchor stay put.
TEST_F(InsertPullSession, ParallelizeTurnsTheClickedCurve) {
  // Reference: a horizontal chord. Target (200,100) -> (300,200), then (300,300).
  const nlohmann::json out = Play("new 600 400\npath 0,0 100,0\npath 200,100 300,200 300,300\nselect all\n" +
                                  PickTool(24) + "down 50,0 shift alt\nup 50,0 shift alt\ndown 220,120\nup 220,120\n");
  const nlohmann::json& s = SegmentsOf(out, 1);
  ExpectNear(s[0]["p"], {200, 100});
  ExpectNear(s[1]["p"], {300, 100});
  ExpectNear(s[2]["p"], {300, 300});
}

// The last edge, (50,100) to (50,-50), crosses the first edge at (50,0), and the drag joins those
// two edges. Without Shift the closed loop (50,0) (100,0) (100,100) (50,100) remains, which is
// four anchors. With Shift the open tail (0,0) (50,0) (50,-50) remains, which is three.
TEST_F(InsertPullSession, IntersectionSimplifyKeepsTheSideShiftChooses) {
  const std::string setup = "new 600 400\npath 0,0 100,0 100,100 50,100 50,-50\nselect all\n" + PickTool(16);
  const nlohmann::json inner = Play(setup + "down 25,0\ndrag 50,-25\nup 50,-25\n");
  EXPECT_EQ(SegmentsOf(inner, 0).size(), 4u);
  EXPECT_TRUE(TopArt(inner)[0]["closed"].get<bool>());
  const nlohmann::json outer = Play(setup + "down 25,0\ndrag 50,-25 shift\nup 50,-25 shift\n");
  EXPECT_EQ(SegmentsOf(outer, 0).size(), 3u);
  EXPECT_FALSE(TopArt(outer)[0]["closed"].get<bool>());
  // Adjacent segments change nothing.
  const nlohmann::json adjacent = Play(setup + "down 25,0\ndrag 100,50\nup 100,50\n");
  EXPECT_EQ(SegmentsOf(adjacent, 0).size(), 5u);
}

TEST_F(InsertPullSession, PullWidthsFollowShiftAltAndTemporary) {
  const std::string square = "new 600 400\npath closed 0,0 300,0 300,300 0,300\nselect all\n" + PickTool(8);
  struct Case {
    const char* name;
    const char* setup;
    const char* gesture;
    std::size_t anchors;
    std::string widthAfter;  // the width field after the release
  };
  // The square has four anchors, and a pull adds three, giving seven. Two Shift drag steps end at
  // 44 from 40 and one Alt step at 38 once the width is kept. 1200 is the square's perimeter, 4 ×
  // 300.
  const Case cases[] = {
      {"plain drag", "type 1106 40\n", "down 150,0\ndrag 150,-50\nup 150,-50\n", 7, "40 pt"},
      {"Shift widens for the gesture only", "type 1106 40\n",
       "down 150,0\ndrag 150,-50 shift\ndrag 150,-50 shift\nup 150,-50\n", 7, "40 pt"},
      {"without temporary the width stays", "type 1106 40\ncheck 1110 off\n",
       "down 150,0\ndrag 150,-50 shift\ndrag 150,-50 shift\nup 150,-50\n", 7, "44 pt"},
      {"Alt narrows", "type 1106 40\ncheck 1110 off\n", "down 150,0\ndrag 150,-50 alt\nup 150,-50\n", 7, "38 pt"},
      {"a width beyond the path takes its length", "type 1106 2000\ncheck 1110 off\n",
       "down 150,0\ndrag 150,150\nup 150,150\n", 3, "1200 pt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const nlohmann::json out = Play(square + c.setup + c.gesture);
    EXPECT_EQ(SegmentsOf(out, 0).size(), c.anchors);
    EXPECT_EQ(Text(out, 1106), c.widthAfter);
  }
  // The stretch is 40 wide around the press, the peak at the pointer.
  const nlohmann::json out = Play(square + "type 1106 40\ndown 150,0\ndrag 150,-50\nup 150,-50\n");
  const nlohmann::json& s = SegmentsOf(out, 0);
  ExpectNear(s[1]["p"], {130, 0}, 0.1);
  ExpectNear(s[2]["p"], {150, -50});
  ExpectNear(s[3]["p"], {170, 0}, 0.1);
}

TEST_F(InsertPullSession, UnlockFreesOnlyTheClickedObject) {
  // Path 0 locked at the back, path 1 a locked group of two, path 2 a guide.
  const std::string svg = (dir_ / "locked.svg").string();
  {
    // The file is flushed and closed at the end of this block, before any Play opens it.
    std::ofstream file(svg);
    file << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"400\">"
            "<path d=\"M 0,400 L 100,400 L 100,300 Z\" data-qm-locked=\"1\"/>"
            "<g data-qm-locked=\"1\"><path d=\"M 200,400 L 300,400 L 300,300 Z\"/>"
            "<path d=\"M 200,200 L 300,200 L 300,100 Z\"/></g>"
            "<path d=\"M 0,100 L 100,100\" stroke=\"#000\" fill=\"none\" data-qm-guide=\"1\"/></svg>";
  }
  const std::string open = "open " + svg + "\n" + PickTool(21);
  // Each click must affect only the object it hits. Path 0 alone is freed and selected, while the
  // group behind it stays locked.
  const nlohmann::json single = Play(open + "down 100,50\nup 100,50\n");
  EXPECT_FALSE(TopArt(single)[0]["locked"].get<bool>());
  EXPECT_TRUE(TopArt(single)[0]["selected"].get<bool>());
  EXPECT_TRUE(TopArt(single)[1]["locked"].get<bool>());

  // Inside the locked group, the group and its first child are freed, and the child is also
  // selected.
  const nlohmann::json inGroup = Play(open + "down 300,50\nup 300,50\n");
  const nlohmann::json& group = TopArt(inGroup)[1];
  EXPECT_FALSE(group["locked"].get<bool>());
  EXPECT_FALSE(group["children"][0]["locked"].get<bool>());
  EXPECT_TRUE(group["children"][0]["selected"].get<bool>());
  EXPECT_TRUE(group["children"][1]["locked"].get<bool>()) << "the rest of the group stays locked";
  EXPECT_TRUE(TopArt(inGroup)[0]["locked"].get<bool>());

  // The clicked guide becomes ordinary art, selected, and the gesture carries the unlock tool's
  // undo text.
  const nlohmann::json guide = Play(open + "down 50,300\nup 50,300\n");
  EXPECT_FALSE(TopArt(guide)[2]["guide"].get<bool>());
  EXPECT_TRUE(TopArt(guide)[2]["selected"].get<bool>());
  EXPECT_EQ(guide["undoText"], qm::ToolFullTitle(21));
}

TEST_F(InsertPullSession, OptionViewsBindTheirRecords) {
  // Checking 1029 must leave 1145 unchecked, and it writes the duplicate tool's settings file into
  // the shared profile. The test checks only that this file is not empty.
  const nlohmann::json dup = Play(PickTool(23) + "check 1029 on\n");
  EXPECT_TRUE(ControlOf(View(dup), 1029)["checked"].get<bool>());
  EXPECT_FALSE(ControlOf(View(dup), 1145)["checked"].get<bool>());
  EXPECT_NE(ReadSettingsFile("Quillmorph3_PST_DuplicateSegTool.txt"), "");
  // Each spin moves its field by one step, so the width shows 21 pt and field 1108 shows 3 pt.
  const nlohmann::json pull = Play(PickTool(8) + "click 1105\nspin 1109 +1\nspin 1107 +1\n");
  EXPECT_TRUE(ControlOf(View(pull), 1105)["checked"].get<bool>());
  EXPECT_EQ(Text(pull, 1106), "21 pt");
  EXPECT_EQ(Text(pull, 1108), "3 pt");
  // The working width follows the width set: the readout shows it.
  EXPECT_EQ(Text(pull, 1070), "21 pt");
  // Each of these tools shows a non-empty text in control 1143 as soon as it is picked.
  for (const int tool : {16, 21, 24, 25, 28}) {
    SCOPED_TRACE(tool);
    const nlohmann::json hint = Play(PickTool(tool));
    EXPECT_NE(Text(hint, 1143), "");
  }
}

}  // namespace

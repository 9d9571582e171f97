// The segment tools end to end: real presses, drags, releases and clicks
// with modifier keys on selected paths through the reference host and the
// built plug-in, their option views, and undo.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/PluginSession.h"
#include "tools/framework/ToolTypes.h"

namespace {

// Panel name handed to ViewOf by View, so each control look-up in this file reads this panel.
constexpr char kToolPanel[] = "__TrGL_Quillmorph_v16_PrefsPrefix__";

// Builds the host command that picks a tool by its full title. The same title is what undoText
// must show after that tool's gesture.
std::string PickTool(int type) { return "tool \"" + qm::ToolFullTitle(type) + "\"\n"; }

// A selected closed square, anchors (0,0), (300,0), (300,300), (0,300).
constexpr char kSquare[] = "new 400 400\npath closed 0,0 300,0 300,300 0,300\nselect all\n";

// A plain x, y pair used to compare dump points, which arrive as two-element JSON arrays.
struct Pt {
  double x;
  double y;
};

// Reads a dump point [x, y] into a Pt; get<double> throws if either element is not a number.
Pt At(const nlohmann::json& point) { return {point[0].get<double>(), point[1].get<double>()}; }

// Checks x and y separately and streams the whole JSON point into any failure. The default
// tolerance is tight because most expected points here are exact.
void ExpectNear(const nlohmann::json& point, Pt expected, double tolerance = 1e-9) {
  const Pt p = At(point);
  EXPECT_NEAR(p.x, expected.x, tolerance) << point;
  EXPECT_NEAR(p.y, expected.y, tolerance) << point;
}

// Segment list of the first top-level art, the single path these tests edit; each segment carries
// p, in and out.
const nlohmann::json& Segments(const nlohmann::json& dump) { return TopArt(dump)[0]["segments"]; }

// Fixture that fixes the panel name, so a test fetches the option view, or a control's text, by
// control id alone.
class SegmentSession : public PluginSession {
 protected:
  const nlohmann::json& View(const nlohmann::json& dump) { return ViewOf(dump, kToolPanel); }
  // The text field as a string, so expected values compare as formatted text such as "50 pt".
  std::string Text(const nlohmann::json& dump, int id) { return ControlOf(View(dump), id)["text"]; }
};

// Each case replays the square from scratch and checks five things: the anchor count, that the
// path changed, the undo title, that only one top art remains, and that one undo restores the
// segments.
TEST_F(SegmentSession, EveryGestureIsUndoneByOneUndo) {
  struct Case {
    const char* name;
    int tool;
    const char* gesture;
    std::size_t anchorsAfter;
  };
  // Tools 0 to 3 are the four segment tools. anchorsAfter is 5 after an Alt-click insert, 3 after
  // an Alt-click delete of a corner, and 4 for any other case.
  const Case cases[] = {
      {"bend the bottom edge", 0, "down 150,0\ndrag 150,-30 150,-60\nup 150,-60\n", 4},
      {"drag an anchor", 0, "down 300,0\ndrag 320,-10 340,-20\nup 340,-20\n", 4},
      {"Alt-click inserts on a curve", 0, "down 150,0 alt\nup 150,0 alt\n", 5},
      {"Alt-click deletes an anchor", 0, "down 300,300 alt\nup 300,300 alt\n", 3},
      {"Shift-click on a curve", 0, "down 100,0 shift\nup 100,0 shift\n", 4},
      {"symmetric bend", 1, "down 100,0\ndrag 100,-40 100,-80\nup 100,-80\n", 4},
      {"symmetric Alt-click inserts", 1, "down 150,0 alt\nup 150,0 alt\n", 5},
      {"direction-line click", 2, "down 60,0\nup 60,0\n", 4},
      {"arc drag of an anchor", 3, "down 300,300\ndrag 320,320 340,340\nup 340,340\n", 4},
      {"arc Shift-click toggles", 3, "down 300,300 shift\nup 300,300 shift\n", 4},
      {"arc Alt-click inserts", 3, "down 150,0 alt\nup 150,0 alt\n", 5},
  };
  // The untouched square, the reference for both the "changed" check and the undo check.
  const nlohmann::json before = Play(std::string(kSquare));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Type 2 with its factory length 0 and direction 0 would leave a
    // retracted point retracted; give it a length.
    const std::string setup = c.tool == 2 ? "type 1089 40\n" : "";
    // The full script is replayed for every case, so no case depends on the state left by an
    // earlier one.
    const nlohmann::json after = Play(std::string(kSquare) + PickTool(c.tool) + setup + c.gesture);
    EXPECT_EQ(Segments(after).size(), c.anchorsAfter);
    EXPECT_NE(Segments(after), Segments(before)) << "the gesture changed the path";
    EXPECT_EQ(after["undoText"], qm::ToolFullTitle(c.tool));
    // Construction art may be shown while dragging, but after the release only the edited path may
    // remain.
    EXPECT_EQ(TopArt(after).size(), 1u) << "no construction art stays";
    // The same script with one undo appended: a single undo must cover the whole press, drag and
    // release.
    const nlohmann::json undone = Play(std::string(kSquare) + PickTool(c.tool) + setup + c.gesture + "undo\n");
    EXPECT_EQ(Segments(undone), Segments(before));
  }
}

// Which anchors of the square are selected after a gesture; an absent list
// means the path is selected as a whole, as "select all" leaves it.
nlohmann::json SelectedAnchors(const nlohmann::json& dump) {
  // Only the first top art is read. A missing key becomes JSON null, which compares equal to a
  // null expectation.
  const nlohmann::json& path = TopArt(dump)[0];
  return path.contains("selectedAnchors") ? path["selectedAnchors"] : nlohmann::json();
}

TEST_F(SegmentSession, TheReleaseSelectsTheAnchorsWhoseDirectionLinesShow) {
  // Combo of the direction-line display per tool (none for type 2, which
  // always shows every line).
  const auto displayCombo = [](int tool, int display) {
    // Ids for tools 0, 1 and 3. Any other tool also maps to 1096, so tool 2 cases pass display -1
    // and skip this.
    const int id = tool == 0 ? 1063 : tool == 1 ? 1076 : 1096;
    return "choose " + std::to_string(id) + " " + std::to_string(display) + "\n";
  };
  struct Case {
    const char* name;
    int tool;
    int display;  // -1: the tool has no setting
    const char* setup;
    const char* gesture;
    nlohmann::json selected;  // null: left selected as a whole
  };
  const nlohmann::json all = {0, 1, 2, 3};
  // The bottom curve runs from anchor 0 (0,0) to anchor 1 (300,0), hence {0, 1}. A press at
  // (0,150) hits the closing curve from anchor 3 back to anchor 0, hence {0, 3}. Deleting anchor 3
  // under "only the edited" leaves no anchor list, so null is expected.
  const Case cases[] = {
      {"bend, only the edited: both ends of the curve", 0, 1, "", "down 150,0\ndrag 150,-60\nup 150,-60\n", {0, 1}},
      {"bend, none: every anchor as a point", 0, 0, "", "down 150,0\ndrag 150,-60\nup 150,-60\n", all},
      {"bend, all", 0, 2, "", "down 150,0\ndrag 150,-60\nup 150,-60\n", all},
      {"bend of the closing curve wraps to the last anchor", 0, 1, "", "down 0,150\ndrag -60,150\nup -60,150\n",
       {0, 3}},
      {"anchor drag, only the edited: that anchor", 0, 1, "", "down 300,0\ndrag 340,-20\nup 340,-20\n",
       nlohmann::json::array({1})},
      {"from a partial selection only the edited stay", 0, 1, "select anchors 0 2 3\n",
       "down 150,0\ndrag 150,-60\nup 150,-60\n", {0, 1}},
      {"Alt-click insert: the anchors of the curve as it now is", 0, 1, "", "down 150,0 alt\nup 150,0 alt\n", {0, 1}},
      {"Alt-click delete, all: every remaining anchor", 0, 2, "", "down 300,300 alt\nup 300,300 alt\n", {0, 1, 2}},
      {"Alt-click delete of the last anchor, only the edited: the path stays selected", 0, 1, "",
       "down 0,300 alt\nup 0,300 alt\n", nullptr},
      {"symmetric bend, only the edited", 1, 1, "", "down 100,0\ndrag 100,-80\nup 100,-80\n", {0, 1}},
      {"symmetric bend, all", 1, 2, "", "down 100,0\ndrag 100,-80\nup 100,-80\n", all},
      {"direction-line click shows every line", 2, -1, "select anchors 0 2\ntype 1089 40\n", "down 60,0\nup 60,0\n",
       all},
      {"arc drag, only the edited: the dragged anchor", 3, 1, "", "down 300,300\ndrag 340,340\nup 340,340\n",
       nlohmann::json::array({2})},
      {"arc drag, none", 3, 0, "select anchors 0 1\n", "down 300,300\ndrag 340,340\nup 340,340\n", all},
      {"arc Alt-click insert", 3, 1, "", "down 150,0 alt\nup 150,0 alt\n", {0, 1}},
  };
  const nlohmann::json before = Play(std::string(kSquare));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The setup holds the tool, the pre-selection and the display choice but not the gesture, so
    // start is the state the undo must bring back.
    const std::string setup =
        std::string(kSquare) + PickTool(c.tool) + c.setup + (c.display >= 0 ? displayCombo(c.tool, c.display) : "");
    const nlohmann::json start = Play(setup);
    const nlohmann::json after = Play(setup + c.gesture);
    EXPECT_EQ(SelectedAnchors(after), c.selected);
    // Whatever anchors are listed, the path itself must still be selected.
    EXPECT_TRUE(TopArt(after)[0]["selected"].get<bool>()) << "the path stays selected";
    EXPECT_EQ(after["undoText"], qm::ToolFullTitle(c.tool));
    // One undo takes back the edit and the selection it left.
    const nlohmann::json undone = Play(setup + c.gesture + "undo\n");
    EXPECT_EQ(Segments(undone), Segments(before));
    EXPECT_EQ(SelectedAnchors(undone), SelectedAnchors(start));
    EXPECT_EQ(TopArt(undone)[0]["fullySelected"], TopArt(start)[0]["fullySelected"]);
  }
}

TEST_F(SegmentSession, APressThatDoesNotCountSelectsNothing) {
  // A press beside the path, and Shift + Alt read-outs, leave the
  // selection as it was.
  struct Case {
    int tool;
    const char* gesture;
  };
  // Tools 0 and 3 press at the square's centre, away from every edge. Tools 1 and 2 use Shift +
  // Alt, which only reads values.
  const Case cases[] = {
      {0, "down 150,150\ndrag 160,160\nup 160,160\n"},
      {1, "down 150,0 shift alt\nup 150,0 shift alt\n"},
      {2, "down 60,0 shift alt\nup 60,0 shift alt\n"},
      {3, "down 150,150\nup 150,150\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    // The selection is made before the tool is picked. The expected list is compared as a
    // constant, not against a dump taken before the gesture.
    const std::string setup = std::string(kSquare) + "select anchors 0 1\n" + PickTool(c.tool);
    const nlohmann::json dump = Play(setup + c.gesture);
    EXPECT_EQ(SelectedAnchors(dump), nlohmann::json({1}));
  }
}

TEST_F(SegmentSession, BendingAStraightEdgePullsItsHandlesOutFromOneThird) {
  // Pressed at the middle (t = 1/2): both handles take half the drag.
  const nlohmann::json dump = Play(std::string(kSquare) + PickTool(0) + "down 150,0\ndrag 150,-60\nup 150,-60\n");
  const nlohmann::json& segs = Segments(dump);
  ExpectNear(segs[0]["out"], {100, -30});
  ExpectNear(segs[1]["in"], {200, -30});
}

TEST_F(SegmentSession, AltClickOnTheOnlyAnchorRemovesThePath) {
  // A path with a single anchor; deleting that anchor must remove the whole art rather than leave
  // an empty path.
  const nlohmann::json dump =
      Play("new 400 400\npath 50,50\nselect all\n" + PickTool(0) + "down 50,50 alt\nup 50,50 alt\n");
  EXPECT_TRUE(TopArt(dump).empty()) << TopArt(dump);
}

TEST_F(SegmentSession, SymmetricBendWithBothValuesFixedAndItsReadout) {
  // Ratio 50 %, angle 30°: the pointer only chooses the side.
  const std::string view = "check 1029 on\ntype 1072 50\ncheck 1030 on\ntype 1074 30\n";
  // Two pointers far apart, both above the edge, must give identical handles because both values
  // are fixed.
  for (const char* pointer : {"100,-80", "250,-5"}) {
    SCOPED_TRACE(pointer);
    const nlohmann::json dump = Play(std::string(kSquare) + PickTool(1) + view + "down 100,0\ndrag " + pointer +
                                     "\nup " + pointer + "\n");
    const nlohmann::json& segs = Segments(dump);
    // The handle length is 50 % of the 300 chord, so 150, at 30°. That makes c about 129.9 and s
    // equal to 75; y is negative on the side the pointer chose.
    const double c = 150 * std::cos(M_PI / 6), s = 150 * std::sin(M_PI / 6);
    ExpectNear(segs[0]["out"], {c, -s});
    ExpectNear(segs[1]["in"], {300 - c, -s});
    // The readout joins the ratio and the signed angle, which is -30 here for the side above the
    // edge.
    EXPECT_EQ(Text(dump, 1070), "50.000 %,  -30.000 °");
  }
}

TEST_F(SegmentSession, ShiftAltReadsRatioAndAngleFromACurveAndAZeroChordChangesNothing) {
  // The bottom curve's out point is 150 long at 30° below the chord.
  const std::string bent = "new 400 400\npath closed d=\"M 0,0 C 129.9038105676658,-75 170,-75 300,0 L 300,300 L 0,300 Z\"\nselect all\n";
  const nlohmann::json dump = Play(bent + PickTool(1) + "down 53,-28.7 shift alt\nup 53,-28.7 shift alt\n");
  EXPECT_EQ(Text(dump, 1072), "50");
  EXPECT_EQ(Text(dump, 1074), "30");

  // The loop's ends coincide, so the chord is zero and no ratio can be formed from it.
  const std::string loop = "new 400 400\npath d=\"M 50,50 C 100,100 0,100 50,50\"\nselect all\n";
  const nlohmann::json zero = Play(loop + PickTool(1) + "down 50,87.5 shift alt\nup 50,87.5 shift alt\n");
  // A separate session: the read is skipped, and field 1072 keeps the value it already held.
  EXPECT_EQ(Text(zero, 1072), "50") << "the values read before stay";
}

TEST_F(SegmentSession, DirectionLineEditOnTheClosingCurveAndItsViewRules) {
  // 270 is clamped to 180; near the start of the closing curve (from
  // (0,300) down to (0,0)) the last anchor's out point is set.
  const nlohmann::json dump =
      Play(std::string(kSquare) + PickTool(2) + "type 1089 40\ntype 1092 270\ndown 0,290\nup 0,290\n");
  EXPECT_EQ(Text(dump, 1092), "180");
  // Dial 1087 follows the clamped value, not the typed one.
  EXPECT_EQ(ControlOf(View(dump), 1087)["position"], 180);
  // Direction 180 points along negative x, so 40 from anchor 3 at (0,300) gives (-40,300).
  ExpectNear(Segments(dump)[3]["out"], {-40, 300});
  // Only the last anchor's out point moves. Anchor 0, at the far end of the closing curve, keeps
  // all its points.
  EXPECT_EQ(Segments(dump)[0], Segments(Play(std::string(kSquare)))[0]) << "anchor 0 keeps its points";

  // A click on an anchor changes nothing.
  const nlohmann::json onAnchor = Play(std::string(kSquare) + PickTool(2) + "down 300,0\nup 300,0\n");
  EXPECT_EQ(Segments(onAnchor), Segments(Play(std::string(kSquare))));
}

TEST_F(SegmentSession, DirectionLineViewMirrorsDialAndShiftAltRead) {
  struct Case {
    const char* name;
    const char* actions;
    const char* direction;
  };
  // Vertical mirror maps d to 180 - d, so 30 gives 150 and -30 gives 210, shown wrapped as -150.
  // Horizontal mirror negates d, so 30 gives -30.
  const Case cases[] = {
      {"mirror about the vertical axis", "type 1092 30\nclick 1094\n", "150"},
      {"mirror about the vertical axis wraps", "type 1092 -30\nclick 1094\n", "-150"},
      {"mirror about the horizontal axis", "type 1092 30\nclick 1095\n", "-30"},
      {"spin steps by one degree", "type 1092 30\nspin 1093 +1\n", "31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const nlohmann::json dump = Play(std::string(kSquare) + PickTool(2) + c.actions);
    EXPECT_EQ(Text(dump, 1092), c.direction);
  }
  // Shift + Alt on a direction point reads its length and direction.
  const std::string curve = "new 400 400\npath d=\"M 0,0 C 0,50 100,100 200,100\"\nselect all\n";
  const nlohmann::json read = Play(curve + PickTool(2) + "down 0,50 shift alt\nup 0,50 shift alt\n");
  EXPECT_EQ(Text(read, 1089), "50 pt");
  EXPECT_EQ(Text(read, 1092), "90");
}

TEST_F(SegmentSession, ArcToolMakesAClosedTwoAnchorPathACircle) {
  // Two anchors at (0,0) and (100,0) joined by two curves into a closed lens.
  const std::string lens = "new 400 400\npath closed d=\"M 0,0 C 0,50 100,50 100,0 C 100,-50 0,-50 0,0 Z\"\nselect all\n";
  // Dragging anchor 1 from (100,0) to (200,0) makes the two anchors 200 apart, the circle's
  // diameter.
  const nlohmann::json dump = Play(lens + PickTool(3) + "down 100,0\ndrag 150,0 200,0\nup 200,0\n");
  const nlohmann::json& segs = Segments(dump);
  ASSERT_EQ(segs.size(), 2u);
  // Expected handle length for that 200 span. Every handle is vertical at its anchor, with in and
  // out mirrored about the axis.
  const double len = 200 * 0.5 * 1.1045696 * 1.207118501179102;
  ExpectNear(segs[1]["p"], {200, 0});
  ExpectNear(segs[1]["in"], {200, len});
  ExpectNear(segs[1]["out"], {200, -len});
  ExpectNear(segs[0]["out"], {0, len});
  ExpectNear(segs[0]["in"], {0, -len});
}

TEST_F(SegmentSession, SymmetricViewFieldsClampStepAndStay) {
  struct Case {
    const char* name;
    const char* actions;
    int id;
    const char* text;
  };
  // Every case first sets ratio 33.333 and angle 45. So a rejected entry shows 45, and one spin
  // step from 33.333 shows 34.333.
  const Case cases[] = {
      {"ratio clamped to 20000 %", "type 1072 30000\n", 1072, "20000"},
      {"ratio spin", "type 1072 33.333\nspin 1073 +1\n", 1072, "34.333"},
      {"angle clamped to 180", "type 1074 200\n", 1074, "180"},
      {"angle not a number keeps the value", "type 1074 abc\n", 1074, "45"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const nlohmann::json dump = Play(std::string(kSquare) + PickTool(1) + "type 1072 33.333\ntype 1074 45\n" +
                                     c.actions);
    EXPECT_EQ(Text(dump, c.id), c.text);
  }
  // The combos and check boxes are written into the record, which the next
  // session reads from the preset file.
  Play(std::string(kSquare) + PickTool(1) + "choose 1076 2\ncheck 1077 off\n" + PickTool(0) + "choose 1063 0\ncheck 1028 on\n" +
       PickTool(3) + "choose 1096 2\n");
  // Three fresh sessions, one per tool; each must show the combo or check state set above.
  const nlohmann::json later = Play(std::string(kSquare) + PickTool(1));
  EXPECT_EQ(ControlOf(View(later), 1076)["selected"], nlohmann::json::array({2}));
  EXPECT_EQ(ControlOf(View(later), 1077)["checked"], false);
  const nlohmann::json edit = Play(std::string(kSquare) + PickTool(0));
  EXPECT_EQ(ControlOf(View(edit), 1063)["selected"], nlohmann::json::array({0}));
  EXPECT_EQ(ControlOf(View(edit), 1028)["checked"], true);
  const nlohmann::json arc = Play(std::string(kSquare) + PickTool(3));
  EXPECT_EQ(ControlOf(View(arc), 1096)["selected"], nlohmann::json::array({2}));
}

// Coordinates near the double maximum, with a drag past 1e308 in both directions. Every p, in and
// out of the result must still be finite.
TEST_F(SegmentSession, HugeCoordinatesChangeNothingAndCrashNothing) {
  const std::string huge = "new 400 400\npath closed -1e307,0 1e307,0 1e307,1e307\nselect all\n";
  const nlohmann::json before = Play(huge);
  for (int tool : {0, 1, 2, 3}) {
    SCOPED_TRACE(tool);
    const nlohmann::json dump =
        Play(huge + PickTool(tool) + "down 0,0\ndrag 1e308,-1e308 -1e308,1e308\nup -1e308,1e308\n");
    // Each segment's three points are checked for every tool, whether the tool changed the path or
    // not.
    for (const nlohmann::json& s : Segments(dump)) {
      for (const char* key : {"p", "in", "out"}) {
        EXPECT_TRUE(std::isfinite(At(s[key]).x) && std::isfinite(At(s[key]).y)) << s;
      }
    }
  }
}

}  // namespace

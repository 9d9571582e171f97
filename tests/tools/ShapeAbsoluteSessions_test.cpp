// The shape segment tools (line-ize, smooth and edge ovalize, half ellipse)
// and the absolute rotate and resize tools end to end: real presses, drags
// and releases with modifier keys on paths in the reference host with the
// built plug-in, their option views, and one undo per gesture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/PluginSession.h"
#include "tools/framework/ToolTypes.h"

namespace {

// Panel name handed to ViewOf by View for every control look-up in this file.
constexpr char kToolPanel[] = "__TrGL_Quillmorph_v16_PrefsPrefix__";
// Kappa, the handle-to-radius ratio for approximating a quarter ellipse with one cubic. Expected
// handles are kK times a radius or a half chord.
constexpr double kK = 0.5522848;

// Picks a tool by its full title, which is also the undo text expected after its gesture.
std::string PickTool(int type) { return "tool \"" + qm::ToolFullTitle(type) + "\"\n"; }

// A selected closed square running counter-clockwise (negative area):
// (0,0), (300,0), (300,300), (0,300).
constexpr char kSquare[] = "new 400 400\npath closed 0,0 300,0 300,300 0,300\nselect all\n";
// A selected closed quadrilateral with a slanted bottom edge (0,0) -> (300,50).
constexpr char kQuad[] = "new 400 400\npath closed 0,0 300,50 300,300 0,250\nselect all\n";
// An open run whose curve 2 turns from a horizontal tangent at (100,0) to a
// vertical one at (200,100).
constexpr char kBend[] = "new 400 400\npath 0,0 100,0 200,100 200,200\nselect all\n";
// An open run between two vertical tangents at (0,0) and (100,100).
constexpr char kSteps[] = "new 400 400\npath 0,-100 0,0 100,100 100,200\nselect all\n";
// A selected square of side 50 and a selected open path beside it.
constexpr char kTwo[] =
    "new 400 400\npath closed 0,0 50,0 50,50 0,50\npath 100,100 120,100\nselect all\n";

// A selected open loop from (50,50) back to (50,50); its middle is (50,87.5).
constexpr char kLoop[] = "new 400 400\npath d=\"M 50,50 C 100,100 0,100 50,50\"\nselect all\n";

struct Pt {
  double x;
  double y;
};

// The tolerance is 1e-6 because expected values come from kK and square roots.
void ExpectNear(const nlohmann::json& point, Pt expected, double tolerance = 1e-6) {
  EXPECT_NEAR(point[0].get<double>(), expected.x, tolerance) << point;
  EXPECT_NEAR(point[1].get<double>(), expected.y, tolerance) << point;
}

// Segment list of top art art; path tools move both paths of kTwo, so art 1 is read too.
const nlohmann::json& Segments(const nlohmann::json& dump, std::size_t art = 0) {
  return TopArt(dump)[art]["segments"];
}

// Anchor positions only, in path order; handles are ignored so shape changes compare as point
// lists.
std::vector<Pt> Anchors(const nlohmann::json& dump, std::size_t art = 0) {
  std::vector<Pt> out;
  for (const nlohmann::json& s : Segments(dump, art)) out.push_back({s["p"][0].get<double>(), s["p"][1].get<double>()});
  return out;
}

class ShapeAbsoluteSession : public PluginSession {
 protected:
  const nlohmann::json& View(const nlohmann::json& dump) { return ViewOf(dump, kToolPanel); }
  std::string Text(const nlohmann::json& dump, int id) { return ControlOf(View(dump), id)["text"]; }
};

TEST_F(ShapeAbsoluteSession, EveryGestureIsOneUndoableChange) {
  struct Case {
    const char* name;
    const char* start;
    int tool;
    const char* setup;
    const char* gesture;
    // The anchors of art 0 after the gesture (art 1 for `second`).
    std::vector<Pt> anchors;
    std::vector<Pt> second;
  };
  // Tools: 4 line-ize, 5 smooth ovalize, 6 edge ovalize, 7 half ellipse, 26 and 27 segment rotate
  // and resize, 29 and 30 path rotate and resize. Line-ize levels the slanted bottom edge
  // (0,0)-(300,50) at the drag's y of 40, or with Shift sets it vertical at x 170. Half ellipse at
  // 100 % puts the apex 150 from the 300 chord, at (150,-150).
  const Case cases[] = {
      {"line-ize a slanted edge at the drag's height", kQuad, 4, "", "down 150,25\ndrag 150,35 150,40\nup 150,40\n",
       {{0, 40}, {300, 40}, {300, 300}, {0, 250}}, {}},
      {"line-ize with Shift: vertical at the pointer's x", kQuad, 4, "",
       "down 150,25 shift\ndrag 170,10 shift\nup 170,10 shift\n", {{170, 0}, {170, 50}, {300, 300}, {0, 250}}, {}},
      {"line-ize anchor drag moves only y", kQuad, 4, "", "down 300,50\ndrag 320,70 330,80\nup 330,80\n",
       {{0, 0}, {300, 80}, {300, 300}, {0, 250}}, {}},
      {"line-ize Alt-click inserts", kQuad, 4, "", "down 150,25 alt\nup 150,25 alt\n",
       {{0, 0}, {150, 25}, {300, 50}, {300, 300}, {0, 250}}, {}},
      {"line-ize Alt-click deletes", kQuad, 4, "", "down 300,300 alt\nup 300,300 alt\n",
       {{0, 0}, {300, 50}, {0, 250}}, {}},
      {"smooth ovalize", kBend, 5, "", "down 150,50\nup 150,50\n", {{0, 0}, {100, 0}, {200, 100}, {200, 200}}, {}},
      {"smooth ovalize anchor drag", kBend, 5, "", "down 100,0\ndrag 110,-10 120,-20\nup 120,-20\n",
       {{0, 0}, {120, -20}, {200, 100}, {200, 200}}, {}},
      {"edge ovalize", kSteps, 6, "", "down 50,50\nup 50,50\n", {{0, -100}, {0, 0}, {100, 100}, {100, 200}}, {}},
      {"half ellipse, fixed 100 %", kSquare, 7, "click 1314\n", "down 150,0\nup 150,0\n",
       {{0, 0}, {150, -150}, {300, 0}, {300, 300}, {0, 300}}, {}},
      {"half ellipse, free drag", kSquare, 7, "click 1312\n", "down 150,0\ndrag 150,-30 150,-60\nup 150,-60\n",
       {{0, 0}, {150, -60}, {300, 0}, {300, 300}, {0, 300}}, {}},
      {"half ellipse on the closing curve", kSquare, 7, "click 1314\n", "down 0,150\nup 0,150\n",
       {{0, 0}, {300, 0}, {300, 300}, {0, 300}, {-150, 150}}, {}},
      {"segment rotate to 0 about the nearer anchor", kSquare, 26, "", "down 250,300\nup 250,300\n",
       {{0, 0}, {300, 0}, {300, 300}, {600, 300}}, {}},
      {"segment resize to 100 about the nearer anchor", kSquare, 27, "", "down 50,0\nup 50,0\n",
       {{0, 0}, {100, 0}, {300, 300}, {0, 300}}, {}},
      {"segment resize along a drag onto another curve", kSquare, 27, "type 1056 150\n",
       "down 50,0\ndrag 300,40 300,60\nup 300,60\n", {{0, 0}, {300, 0}, {300, 150}, {0, 300}}, {}},
      {"path resize on a chord of 50 to 100 doubles the selection", kTwo, 30, "", "down 10,0\nup 10,0\n",
       {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{200, 200}, {240, 200}}},
      {"path resize to -50 mirrors through the fixed anchor", kTwo, 30, "type 1056 -50\n", "down 10,0\nup 10,0\n",
       {{0, 0}, {-50, 0}, {-50, -50}, {0, -50}}, {{-100, -100}, {-120, -100}}},
      {"path rotate to 90", kTwo, 29, "type 1146 90\n", "down 10,0\nup 10,0\n",
       {{0, 0}, {0, 50}, {-50, 50}, {-50, 0}}, {{-100, 100}, {-100, 120}}},
      {"path resize on an anchor pair", kTwo, 30, "type 1056 100\n", "down 0,0\ndrag 30,30 50,50\nup 50,50\n",
       {{0, 0}, {100 / std::sqrt(2.0), 0}, {100 / std::sqrt(2.0), 100 / std::sqrt(2.0)},
        {0, 100 / std::sqrt(2.0)}},
       {{100 * std::sqrt(2.0), 100 * std::sqrt(2.0)}, {120 * std::sqrt(2.0), 100 * std::sqrt(2.0)}}},
  };
  // Segment rotate to 0 pivots the top curve about its nearer anchor (300,300), sending (0,300) to
  // (600,300). Path resize from chord 50 to 100 scales both paths by 2 about (0,0), and -50 scales
  // them by -1. An anchor pair 50√2 apart resized to 100 scales by √2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string setup = std::string(c.start) + PickTool(c.tool) + c.setup;
    const nlohmann::json before = Play(setup);
    const nlohmann::json after = Play(setup + c.gesture);
    // Stops the case before a null dump is indexed.
    ASSERT_FALSE(after.is_null());
    const std::vector<Pt> anchors = Anchors(after);
    // Counts must match first, since the loop below reads c.anchors[i] by the same index.
    ASSERT_EQ(anchors.size(), c.anchors.size()) << Segments(after);
    for (std::size_t i = 0; i < anchors.size(); ++i) {
      EXPECT_NEAR(anchors[i].x, c.anchors[i].x, 1e-6) << i;
      EXPECT_NEAR(anchors[i].y, c.anchors[i].y, 1e-6) << i;
    }
    // Only path tool cases list a second art, which must move with the first.
    if (!c.second.empty()) {
      const std::vector<Pt> second = Anchors(after, 1);
      ASSERT_EQ(second.size(), c.second.size());
      for (std::size_t i = 0; i < second.size(); ++i) {
        EXPECT_NEAR(second[i].x, c.second[i].x, 1e-6) << i;
        EXPECT_NEAR(second[i].y, c.second[i].y, 1e-6) << i;
      }
    }
    EXPECT_EQ(after["undoText"], qm::ToolFullTitle(c.tool));
    // Both dumps must have the same number of top arts, so no construction art is left behind.
    EXPECT_EQ(TopArt(after).size(), TopArt(before).size()) << "no construction art stays";
    const nlohmann::json undone = Play(setup + c.gesture + "undo\n");
    // Undo is checked on every art of the start, so both paths that a path tool moved must be
    // restored.
    for (std::size_t art = 0; art < TopArt(before).size(); ++art)
      EXPECT_EQ(Segments(undone, art), Segments(before, art)) << "art " << art;
  }
}

TEST_F(ShapeAbsoluteSession, GesturesThatChangeNothing) {
  struct Case {
    const char* name;
    const char* start;
    int tool;
    const char* setup;
    const char* gesture;
  };
  // Each case either misses the tool's conditions or only reads. Examples: a vertical edge for
  // horizontal line-ize, tangents that are not parallel for edge ovalize, an unselected path, or a
  // zero-length chord.
  const Case cases[] = {
      {"line-ize Shift + Alt on a curve", kQuad, 4, "", "down 150,25 shift alt\nup 150,25 shift alt\n"},
      {"horizontal line-ize of a vertical edge", kSquare, 4, "", "down 300,150\nup 300,150\n"},
      {"smooth ovalize on the first curve of an open path", kBend, 5, "", "down 50,0\nup 50,0\n"},
      {"smooth ovalize on a three-anchor path", "new 400 400\npath closed 0,0 100,0 200,100\nselect all\n", 5, "",
       "down 50,0\nup 50,0\n"},
      {"edge ovalize between tangents that are not parallel", kBend, 6, "", "down 150,50\nup 150,50\n"},
      {"edge ovalize on an anchor", kSteps, 6, "", "down 0,0\ndrag 10,10\nup 10,10\n"},
      {"half ellipse on an unselected path", "new 400 400\npath closed 0,0 300,0 300,300 0,300\n", 7, "click 1314\n",
       "down 150,0\nup 150,0\n"},
      {"segment tools do nothing on an anchor", kSquare, 27, "", "down 300,0\ndrag 300,300\nup 300,300\n"},
      {"Shift + Alt only reads", kSquare, 26, "type 1146 45\n", "down 150,0 shift alt\nup 150,0 shift alt\n"},
      // A loop from an anchor back to the same place has no length to
      // scale: resizing it would divide by zero.
      {"segment resize on a curve whose anchors coincide", kLoop, 27, "", "down 50,87.5\nup 50,87.5\n"},
      {"path resize on a curve whose anchors coincide", kLoop, 30, "", "down 50,87.5\nup 50,87.5\n"},
      {"path tools beside every path", kTwo, 29, "type 1146 45\n", "down 200,20\ndrag 210,30\nup 210,30\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string setup = std::string(c.start) + PickTool(c.tool) + c.setup;
    const nlohmann::json before = Play(setup);
    const nlohmann::json after = Play(setup + c.gesture);
    ASSERT_FALSE(after.is_null());
    // Both the art count and every art's segments must equal the dump taken before the gesture.
    ASSERT_EQ(TopArt(after).size(), TopArt(before).size());
    for (std::size_t art = 0; art < TopArt(before).size(); ++art)
      EXPECT_EQ(Segments(after, art), Segments(before, art)) << "art " << art;
  }
}

TEST_F(ShapeAbsoluteSession, HalfEllipseHandlesAndReadout) {
  // Fixed 100 % with Shift bulges into the square (toward n); the two ends
  // become corners with handles kappa half chords long, the apex is smooth.
  const nlohmann::json dump =
      Play(std::string(kSquare) + PickTool(7) + "click 1314\ndown 150,0 shift\nup 150,0 shift\n");
  const nlohmann::json& segs = Segments(dump);
  ASSERT_EQ(segs.size(), 5u);
  // Anchor 0's out handle is kK * 150 long, straight down into the square; the apex has horizontal
  // handles of that same length.
  ExpectNear(segs[0]["out"], {0, kK * 150});
  ExpectNear(segs[1]["p"], {150, 150});
  ExpectNear(segs[1]["in"], {150 - kK * 150, 150});
  ExpectNear(segs[2]["in"], {300, kK * 150});
  // The chord's ends become corners while the apex stays smooth.
  EXPECT_TRUE(segs[0]["corner"].get<bool>());
  EXPECT_FALSE(segs[1]["corner"].get<bool>());
  // The readout reports the height used, as a percentage of the half chord.
  EXPECT_EQ(Text(dump, 1070), "100.000 %");
  // The release selects every anchor of the new shape.
  EXPECT_EQ(TopArt(dump)[0]["selectedAnchors"], nlohmann::json({0, 1, 2, 3, 4}));

  // Snap 20 %: a drag of 75 below the chord (2.5 steps) snaps to 2 steps.
  const nlohmann::json snapped = Play(std::string(kSquare) + PickTool(7) +
                                      "click 1313\ntype 1100 20\ndown 150,0\ndrag 150,-75\nup 150,-75\n");
  ExpectNear(Segments(snapped)[1]["p"], {150, -60});
  EXPECT_EQ(Text(snapped, 1070), "-40.000 %");
}

TEST_F(ShapeAbsoluteSession, OvalizeShapes) {
  // kBend's curve runs from (100,0) with a horizontal tangent to (200,100) with a vertical one.
  // Its handles are kK * 100 along those tangents, and Shift swaps which way the quarter turns.
  const nlohmann::json smooth = Play(std::string(kBend) + PickTool(5) + "down 150,50\nup 150,50\n");
  ExpectNear(Segments(smooth)[1]["out"], {100 + kK * 100, 0});
  ExpectNear(Segments(smooth)[2]["in"], {200, 100 - kK * 100});
  const nlohmann::json centred = Play(std::string(kBend) + PickTool(5) + "down 150,50 shift\nup 150,50 shift\n");
  ExpectNear(Segments(centred)[1]["out"], {100, kK * 100});
  ExpectNear(Segments(centred)[2]["in"], {200 - kK * 100, 100});
  // kSteps' curve joins vertical tangents at (0,0) and (100,100). Its handles are kK * 100,
  // vertical at the first anchor and horizontal at the second; Shift swaps the two.
  const nlohmann::json edge = Play(std::string(kSteps) + PickTool(6) + "down 50,50\nup 50,50\n");
  ExpectNear(Segments(edge)[1]["out"], {0, kK * 100});
  ExpectNear(Segments(edge)[2]["in"], {100 - kK * 100, 100});
  const nlohmann::json flipped = Play(std::string(kSteps) + PickTool(6) + "down 50,50 shift\nup 50,50 shift\n");
  ExpectNear(Segments(flipped)[1]["out"], {kK * 100, 0});
  ExpectNear(Segments(flipped)[2]["in"], {100, 100 - kK * 100});
}

TEST_F(ShapeAbsoluteSession, ShiftAltReadsTheValueIntoTheView) {
  struct Case {
    const char* name;
    const char* start;
    int tool;
    const char* gesture;
    int field;
    const char* text;
  };
  // kQuad's bottom edge is sqrt(300² + 50²) = 304.1381. The pair (50,50)-(100,100) is 50√2 =
  // 70.7107. The top edge runs from (300,300) to (0,300), direction 180. A press and release on
  // the same anchor make no pair, so the typed 100 stays.
  const Case cases[] = {
      {"segment rotate reads a curve", kSquare, 26, "down 250,300 shift alt\nup 250,300 shift alt\n", 1146, "180"},
      {"path rotate reads an anchor pair", kSquare, 29, "down 0,0 shift alt\nup 300,300 shift alt\n", 1146, "45"},
      {"segment resize reads a curve", kQuad, 27, "down 150,25 shift alt\nup 150,25 shift alt\n", 1056,
       "304.1381 pt"},
      {"path resize reads an anchor pair of two paths", kTwo, 30, "down 50,50 shift alt\nup 100,100 shift alt\n", 1056,
       "70.7107 pt"},
      {"segment resize reads from an unselected path", "new 400 400\npath closed 0,0 300,0 300,300 0,300\n", 27,
       "down 150,0 shift alt\nup 150,0 shift alt\n", 1056, "300 pt"},
      {"a pair of one anchor reads nothing", kSquare, 30, "type 1056 100\ndown 0,0 shift alt\nup 0,0 shift alt\n", 1056, "100 pt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string setup = std::string(c.start) + PickTool(c.tool);
    const nlohmann::json before = Play(setup);
    const nlohmann::json dump = Play(setup + c.gesture);
    EXPECT_EQ(Text(dump, c.field), c.text);
    // Every read must leave the first path's segments exactly as they were.
    EXPECT_EQ(Segments(dump), Segments(before)) << "reading changes no path";
  }
}

TEST_F(ShapeAbsoluteSession, RotateViewClampsMirrorsAndMovesTheDial) {
  struct Case {
    const char* name;
    const char* actions;
    const char* text;
    int dial;
  };
  // 200 is held to 180. Vertical mirror gives 180 - d, so -90 becomes 270, wrapped to -90. 179.5
  // plus one step is 180.5, held to 180. The dial takes whole numbers and rounds -30.5 to -31.
  const Case cases[] = {
      {"200 is held to 180", "type 1146 200\n", "180", 180},
      {"-30.5 rounds the dial away from zero", "type 1146 -30.5\n", "-30.5", -31},
      {"mirror about the vertical: 180 - 30", "type 1146 30\nclick 1150\n", "150", 150},
      {"mirror about the vertical past 180 wraps", "type 1146 -90\nclick 1150\n", "-90", -90},
      {"mirror about the horizontal", "type 1146 30\nclick 1149\n", "-30", -30},
      {"a spin step adds one degree", "type 1146 179.5\nspin 1147 +1\n", "180", 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const nlohmann::json dump = Play(std::string(kSquare) + PickTool(26) + c.actions);
    EXPECT_EQ(Text(dump, 1146), c.text);
    // Dial 1148 must follow the value shown in 1146.
    EXPECT_EQ(ControlOf(View(dump), 1148)["position"], c.dial);
  }
}

TEST_F(ShapeAbsoluteSession, EllipseAndResizeViewsClampTheirFields) {
  struct Case {
    const char* name;
    int tool;
    const char* actions;
    int field;
    const char* text;
  };
  // Tool 7 holds the snap unit at 0 or more and the fixed height between ±20000 %. Tools 27 and 30
  // share field 1056, held at -16383.
  const Case cases[] = {
      {"snap unit below 0 is 0", 7, "type 1100 -5\n", 1100, "0"},
      {"fixed height held to 20000 %", 7, "type 1102 30000\n", 1102, "20000"},
      {"fixed height may be negative", 7, "type 1102 -250.25\n", 1102, "-250.25"},
      {"fixed height spin adds 1 %", 7, "type 1102 100\nspin 1103 +1\n", 1102, "101"},
      {"distance held to -16383", 27, "type 1056 -20000\n", 1056, "-16383 pt"},
      {"distance spin adds one unit", 30, "type 1056 100\nspin 1057 +1\n", 1056, "101 pt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const nlohmann::json dump = Play(std::string(kSquare) + PickTool(c.tool) + c.actions);
    EXPECT_EQ(Text(dump, c.field), c.text);
  }
}

TEST_F(ShapeAbsoluteSession, HintViewsShowEachToolsShiftHint) {
  struct Case {
    int tool;
    const char* hint;
    bool altHint;
  };
  // Each tool's hint text in 2004 is compared exactly as shown. Control 2002 is visible for tools
  // 4 and 5 and hidden for tool 6.
  const Case cases[] = {
      {4, "Shift キーで垂直ライン化", true},
      {5, "Shift キーで反転", true},
      {6, "Shift キーで反転", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    const nlohmann::json dump = Play(std::string(kSquare) + PickTool(c.tool));
    EXPECT_EQ(Text(dump, 2004), c.hint);
    EXPECT_EQ(ControlOf(View(dump), 2002)["visible"].get<bool>(), c.altHint);
  }
}

TEST_F(ShapeAbsoluteSession, ValuesSurviveTheToolChange) {
  // The record goes to the preset file's last setting when another tool is
  // picked and comes back with the tool.
  const nlohmann::json dump = Play(std::string(kSquare) + PickTool(7) + "click 1314\ntype 1102 -75\n" +
                                   PickTool(26) + "type 1146 -45\n" + PickTool(0) + PickTool(7));
  EXPECT_EQ(Text(dump, 1102), "-75");
  EXPECT_TRUE(ControlOf(View(dump), 1314)["checked"].get<bool>());
  // A session with no document: the rotate value can only come from the setting stored above.
  const nlohmann::json rotate = Play(PickTool(26));
  EXPECT_EQ(Text(rotate, 1146), "-45");
}

}  // namespace

// The serial drawing tools end to end: real presses, drags and releases
// through the reference host and the built plug-in, continuing and closing
// existing paths, their option views, and one undo per gesture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/PluginSession.h"
#include "tools/framework/ToolTypes.h"

namespace {

// Key that View hands to ViewOf to pick this tool panel's view out of a dump.
constexpr char kToolPanel[] = "__TrGL_Quillmorph_v16_PrefsPrefix__";
constexpr double kPi = 3.14159265358979323846;
// First command of every script here, so each Play begins from a new document with no art in it.
constexpr char kNewDocument[] = "new 400 400\n";

// Each helper returns whole script lines ending in a newline, so pieces join by plain
// concatenation into one script for Play. The tool is chosen by its full title, the same text
// later expected as the undo name.
std::string PickTool(int type) { return "tool \"" + qm::ToolFullTitle(type) + "\"\n"; }

// A press and release at `p` without moving.
std::string Click(const std::string& p, const std::string& keys = {}) {
  // Modifier names follow the point after one space on the same line. With no keys the line holds
  // the point alone, e.g. Click("1,2", "shift") gives "down 1,2 shift" then "up 1,2 shift".
  const std::string k = keys.empty() ? std::string() : " " + keys;
  return "down " + p + k + "\nup " + p + k + "\n";
}

// A press at `from`, a drag through `to`, the release there.
std::string Drag(const std::string& from, const std::string& to, const std::string& keys = {}) {
  const std::string k = keys.empty() ? std::string() : " " + keys;
  // The keys are repeated on all three lines so the modifier is held from press to release. A drag
  // through several stops, or with a modifier joined midway, has to be written out by hand, as the
  // undo tests do.
  return "down " + from + k + "\ndrag " + to + k + "\nup " + to + k + "\n";
}

struct Pt {
  double x;
  double y;
};

// Reads a point written as a JSON array [x, y]; get<double> throws if an entry is not a number.
Pt At(const nlohmann::json& point) { return {point[0].get<double>(), point[1].get<double>()}; }

// The default tolerance of 1e-9 suits points that come from exact arithmetic; the JSON point is
// printed on failure.
void ExpectNear(const nlohmann::json& point, Pt expected, double tolerance = 1e-9) {
  const Pt p = At(point);
  EXPECT_NEAR(p.x, expected.x, tolerance) << point;
  EXPECT_NEAR(p.y, expected.y, tolerance) << point;
}

// The anchors of top-level art `index`.
std::vector<Pt> Anchors(const nlohmann::json& dump, std::size_t index = 0) {
  std::vector<Pt> out;
  // The anchor of each segment is its "p" entry; "in" and "out" hold its control points.
  for (const nlohmann::json& s : TopArt(dump)[index]["segments"]) out.push_back(At(s["p"]));
  return out;
}

// Angles reach the tools through the preset file, which keeps six decimals
// of a radian: a 90 degree step is off by about 2e-6 rad, 2e-4 pt on 100 pt.
constexpr double kStoredAngleTolerance = 1e-3;

void ExpectAnchors(const nlohmann::json& dump, const std::vector<Pt>& expected, std::size_t index = 0,
                   double tolerance = 1e-9) {
  const std::vector<Pt> anchors = Anchors(dump, index);
  // A fatal failure here returns from this helper before the loop can index past a shorter list,
  // though the calling test goes on. The segments are printed so a count mismatch shows what was
  // drawn.
  ASSERT_EQ(anchors.size(), expected.size()) << TopArt(dump)[index]["segments"];
  for (std::size_t i = 0; i < anchors.size(); ++i) {
    // Names the anchor index in any failure below.
    SCOPED_TRACE("anchor " + std::to_string(i));
    EXPECT_NEAR(anchors[i].x, expected[i].x, tolerance);
    EXPECT_NEAR(anchors[i].y, expected[i].y, tolerance);
  }
}

class SerialSession : public PluginSession {
 protected:
  // Every view check in these tests goes through the one tool panel key.
  const nlohmann::json& View(const nlohmann::json& dump) { return ViewOf(dump, kToolPanel); }
};

// ---- Serial line

TEST_F(SerialSession, FixedLengthAndAngleSnappingPlaceEverySegment) {
  // The 15 degree offsets of a 100 pt segment: about 96.59 across and 25.88 down.
  const double c15 = 100 * std::cos(kPi / 12), s15 = 100 * std::sin(kPi / 12);
  // The click at 190,130 lies about 18.4 degrees and 94.9 pt from 100,100, so it lands at 15
  // degrees and 100 pt. The release at 197,300 points about 89.9 degrees from that second anchor,
  // so the third sits 100 pt straight below it.
  const nlohmann::json dump = Play(std::string(kNewDocument) + PickTool(18) + "click 1153\ncheck 1158 on\n" +
                                   Click("100,100") + Click("190,130") + Drag("150,150", "197,300"));
  ExpectAnchors(dump, {{100, 100}, {100 + c15, 100 + s15}, {100 + c15, 200 + s15}}, 0, kStoredAngleTolerance);
  // The last undo step carries the tool's full title.
  EXPECT_EQ(dump["undoText"], qm::ToolFullTitle(18));
  EXPECT_EQ(TopArt(dump)[0]["closed"], false);
  EXPECT_EQ(ControlOf(View(dump), 1070)["text"], "100 pt,  90 °") << "the info line shows the last segment";
}

TEST_F(SerialSession, SnapLengthGivesAtLeastOneStep) {
  // Distances count from the last anchor: the release at 120,100 is 20 pt from 100,100, and
  // 230,100 is 80 pt from the snapped 150,100.
  const nlohmann::json dump = Play(std::string(kNewDocument) + PickTool(18) + "click 1152\n" + Click("100,100") +
                                   Drag("100,100", "120,100") + Click("230,100"));
  // 20 points snap up to one step of 50; then 80 rounds to two.
  ExpectAnchors(dump, {{100, 100}, {150, 100}, {250, 100}});
}

TEST_F(SerialSession, ShiftReplacesTheLastAnchor) {
  // Shift on the third click moves the anchor at 200,100 to 200,200 instead of adding one, so two
  // anchors remain.
  const nlohmann::json dump = Play(std::string(kNewDocument) + PickTool(18) + Click("100,100") + Click("200,100") +
                                   Click("200,200", "shift"));
  ExpectAnchors(dump, {{100, 100}, {200, 200}});
}

TEST_F(SerialSession, OneUndoRestoresEachGesture) {
  // The same drawing, gesture and undo are checked for each of the three tool types, each in its
  // own session.
  for (int type : {18, 19, 20}) {
    SCOPED_TRACE(type);
    const std::string drawing =
        std::string(kNewDocument) + PickTool(type) + Click("100,100") + Click("200,100") + Click("250,150");
    // Play runs a whole script and returns its dump, so before and after are two runs that share
    // the first three clicks.
    const nlohmann::json before = Play(drawing);
    // One press, a drag through three points with Shift joined on the last, and a release make a
    // single gesture; a single undo must take all of it back.
    const nlohmann::json after =
        Play(drawing + "down 300,100\ndrag 310,100 320,110 330,60 shift\nup 330,60 shift\nundo\n");
    EXPECT_EQ(TopArt(after)[0]["segments"], TopArt(before)[0]["segments"]);
    // Undo then redo brings the gesture back, so the path again has more segments than before it.
    const nlohmann::json redone = Play(drawing + "down 300,100\ndrag 330,60\nup 330,60\nundo\nredo\n");
    EXPECT_GT(TopArt(redone)[0]["segments"].size(), TopArt(before)[0]["segments"].size());
  }
  // The first click of a drawing made the path: undone, it is gone.
  const nlohmann::json first = Play(std::string(kNewDocument) + PickTool(18) + Click("100,100") + "undo\n");
  EXPECT_TRUE(TopArt(first).empty()) << TopArt(first);
}

TEST_F(SerialSession, CtrlSuspendsTheLinesFixedLength) {
  // The Ctrl click at 130,140 lies 50 pt from the first anchor (a 30, 40, 50 triangle) and is kept
  // as placed. The next click, 160 pt straight down, is cut back to the fixed 100, which gives
  // 130,240.
  const nlohmann::json dump = Play(std::string(kNewDocument) + PickTool(18) + "click 1153\n" + Click("100,100") +
                                   Click("130,140", "ctrl") + Click("130,300"));
  ExpectAnchors(dump, {{100, 100}, {130, 140}, {130, 240}});
}

TEST_F(SerialSession, ReleasingOnTheFirstAnchorClosesTheSquare) {
  // The drag ends 0.05 pt from the first anchor in each axis, near enough to snap onto it.
  const nlohmann::json dump =
      Play(std::string(kNewDocument) + PickTool(18) + Click("100,100") + Click("200,100") + Click("200,200") +
           Click("100,200") + Drag("120,120", "100.05,100.05"));
  // Closing adds no second path.
  ASSERT_EQ(TopArt(dump).size(), 1u);
  EXPECT_EQ(TopArt(dump)[0]["closed"], true);
  // The drag snapped to the first anchor; the duplicate went.
  ExpectAnchors(dump, {{100, 100}, {200, 100}, {200, 200}, {100, 200}});
  // The next click starts a new drawing.
  const nlohmann::json next = Play(std::string(kNewDocument) + PickTool(18) + Click("100,100") + Click("200,100") +
                                   Click("200,200") + Click("100,200") + Click("100,100") + Click("300,300"));
  EXPECT_EQ(TopArt(next).size(), 2u);
  EXPECT_EQ(TopArt(next)[0]["closed"], true);
}

TEST_F(SerialSession, AnEmptiedSelectionEndsTheDrawing) {
  // select none empties the selection between the second and third clicks, so the third click
  // starts art 1 rather than extending art 0.
  const nlohmann::json dump = Play(std::string(kNewDocument) + PickTool(18) + Click("100,100") + Click("200,100") +
                                   "select none\n" + Click("100,300") + Click("200,300"));
  ASSERT_EQ(TopArt(dump).size(), 2u);
  ExpectAnchors(dump, {{100, 100}, {200, 100}}, 0);
  ExpectAnchors(dump, {{100, 300}, {200, 300}}, 1);
  // The selection notifier forgets the drawing at once: selecting its path
  // again afterwards does not bring it back.
  const nlohmann::json again =
      Play(std::string(kNewDocument) + PickTool(18) + Click("100,100") + Click("200,100") +
           "select none\nnotify \"AI Art Selection Changed Notifier\"\nselect 0\n" + Click("100,300"));
  // Art 0 is selected again after the notifier has run, yet the click at 100,300 still makes a
  // second path, and the first keeps its two anchors.
  ASSERT_EQ(TopArt(again).size(), 2u);
  ExpectAnchors(again, {{100, 100}, {200, 100}}, 0);
  // While the path stays selected the drawing goes on.
  const nlohmann::json kept = Play(std::string(kNewDocument) + PickTool(18) + Click("100,100") +
                                   "notify \"AI Art Selection Changed Notifier\"\n" + Click("200,100"));
  // The notifier came while the path was still selected, so the second click extends that same
  // path.
  ASSERT_EQ(TopArt(kept).size(), 1u);
  ExpectAnchors(kept, {{100, 100}, {200, 100}});
}

// ---- Continuing and closing existing paths, with each tool

struct ContinueCase {
  // Shown by SCOPED_TRACE to tell the cases apart.
  const char* name;
  int type;
  std::string gesture;
  // Expected anchors in path order after the gesture.
  std::vector<Pt> anchors;
  bool closed;
};

TEST_F(SerialSession, EachToolContinuesAnOpenPathFromEitherEnd) {
  // A three-anchor open path, selected, so each tool can pick up either end.
  const std::string open = std::string(kNewDocument) + "path 100,100 200,100 200,200\nselect all\n";
  // Drawing from the first anchor turns the path round, so those anchors are listed from 200,200.
  // The closing line drag ends 1.5 pt from 100,100 in each axis and snaps onto it. The arc leaves
  // 200,200 heading down, turns a quarter of radius 50 about 150,200 and ends at 150,250, not at
  // the clicked 150,260.
  const ContinueCase cases[] = {
      {"line from the last anchor", 18, Drag("200,200", "100,250"), {{100, 100}, {200, 100}, {200, 200}, {100, 250}},
       false},
      {"line from the first anchor turns the path round", 18, Drag("100,100", "50,50"),
       {{200, 200}, {200, 100}, {100, 100}, {50, 50}}, false},
      {"line dragged near the other end snaps onto it and closes", 18, Drag("200,200", "101.5,98.5"),
       {{100, 100}, {200, 100}, {200, 200}}, true},
      {"a click on the first anchor, then a click: drawing goes on from there", 18,
       Click("100,100") + Click("50,50"), {{200, 200}, {200, 100}, {100, 100}, {50, 50}}, false},
      {"curve from the first anchor", 20, Click("100,100") + Click("0,100"),
       {{200, 200}, {200, 100}, {100, 100}, {0, 100}}, false},
      {"curve back onto the first anchor closes", 20, Click("200,200") + Click("100,100"),
       {{100, 100}, {200, 100}, {200, 200}}, true},
      {"arc from the last anchor, fixed quarter", 19, "click 1169\nclick 1176\n" + Click("200,200") +
       Click("150,260"), {{100, 100}, {200, 100}, {200, 200}, {150, 250}}, false},
      {"tangent line from the first anchor", 19, "click 1167\nclick 1174\n" + Click("100,100") + Click("40,100", "alt"),
       {{200, 200}, {200, 100}, {100, 100}, {40, 100}}, false},
  };
  for (const ContinueCase& c : cases) {
    SCOPED_TRACE(c.name);
    const nlohmann::json dump = Play(open + PickTool(c.type) + c.gesture);
    // A single art means the gesture grew the selected path rather than starting another.
    ASSERT_EQ(TopArt(dump).size(), 1u) << "no new path";
    // The arc cases take their angles from the preset file, so every case uses the looser
    // tolerance.
    ExpectAnchors(dump, c.anchors, 0, kStoredAngleTolerance);
    EXPECT_EQ(TopArt(dump)[0]["closed"], c.closed);
  }
}

// ---- Serial curve

TEST_F(SerialSession, CurveClicksAndDrags) {
  const nlohmann::json dump = Play(std::string(kNewDocument) + PickTool(20) + Click("100,100") + Click("200,100") +
                                   Drag("300,100", "300,140") + Drag("300,200", "320,220", "alt"));
  const nlohmann::json& segs = TopArt(dump)[0]["segments"];
  ASSERT_EQ(segs.size(), 4u) << segs;
  // A click: control points at 3/4 of the chord and 1/4 beyond its end.
  ExpectNear(segs[0]["out"], {175, 100});
  // The first chord runs from 100,100 to 200,100 and is 100 pt long, so 3/4 along it is x 175 and
  // 1/4 past its end is x 225.
  ExpectNear(segs[1]["in"], {225, 100});
  // A drag moves both with the pointer, half a chord apart.
  ExpectNear(segs[1]["out"], {275, 140});
  // The pointer rests at 300,140. The two control points sit 25 pt on either side of it, 50 apart,
  // which is half the 100 pt chord from 200 to 300.
  ExpectNear(segs[2]["in"], {325, 140});
  // Alt moves the new anchor with the pointer.
  ExpectNear(segs[3]["p"], {320, 220});
  // One undo entry named after the curve tool covers the drawing.
  EXPECT_EQ(dump["undoText"], qm::ToolFullTitle(20));
}

TEST_F(SerialSession, CurveShowsItsDirectionLinesOnlyWhileDragging) {
  const nlohmann::json dump = Play(std::string(kNewDocument) + PickTool(20) + "click 1181\n" + Click("100,100") +
                                   "down 200,100\ndrag 200,150\n");
  ASSERT_EQ(TopArt(dump).size(), 2u) << "the construction path stands on top while the button is down";
  EXPECT_EQ(TopArt(dump)[1]["segments"].size(), 4u);
  // The same drag, released, leaves only the drawn path.
  const nlohmann::json released = Play(std::string(kNewDocument) + PickTool(20) + "click 1181\n" +
                                       Click("100,100") + Drag("200,100", "200,150"));
  EXPECT_EQ(TopArt(released).size(), 1u);
}

// ---- Serial arc

TEST_F(SerialSession, ArcsAndTangentsChainFromAStartDirection) {
  // Start direction 0° (right), radius 50 and 90° fixed: a quarter to the
  // left, a tangent line of 50 upward (Alt), a quarter to the right.
  const nlohmann::json dump =
      Play(std::string(kNewDocument) + PickTool(19) + "click 1161\nclick 1169\nclick 1176\n" + Click("100,100") +
           Click("130,140") + Click("150,300", "alt") + Click("200,230"));
  // From 100,100 heading right, a quarter of radius 50 about 100,150 ends at 150,150. The Alt line
  // runs 50 along the new heading to 150,200, and the quarter to the right about 200,200 ends at
  // 200,250.
  ExpectAnchors(dump, {{100, 100}, {150, 150}, {150, 200}, {200, 250}}, 0, kStoredAngleTolerance);
  const nlohmann::json& segs = TopArt(dump)[0]["segments"];
  // The first quarter leaves the start pointing right.
  EXPECT_NEAR(At(segs[0]["out"]).y, 100, 1e-9);
  EXPECT_GT(At(segs[0]["out"]).x, 100);
  EXPECT_EQ(dump["undoText"], qm::ToolFullTitle(19));
  // 50 pt and 90 degrees match the radius and sweep of the last quarter.
  EXPECT_EQ(ControlOf(View(dump), 1070)["text"], "50 pt,  90 °");
}

TEST_F(SerialSession, ThreePointStartArcAndAClickOnTheLastAnchor) {
  // The half circle with ends 100,100 and 200,100 through 150,150 has its centre at 150,100 and
  // radius 50. The last click at 200.05,100.05 is about 0.07 from 200,100, so it adds no anchor.
  const nlohmann::json dump = Play(std::string(kNewDocument) + PickTool(19) + Click("100,100") +
                                   Drag("150,150", "200,100") + Click("200.05,100.05"));
  // A half circle through the second click, in two pieces; a click within
  // 0.1 of the last anchor adds nothing.
  ExpectAnchors(dump, {{100, 100}, {150, 150}, {200, 100}}, 0, 1e-9);
}

TEST_F(SerialSession, OneUndoTakesBackADraggedArc) {
  const std::string start = std::string(kNewDocument) + PickTool(19) + Click("100,100") + Click("200,100");
  const nlohmann::json before = Play(start + Click("250,150"));
  // The drag passes 320,100 and ends at 330,60 within one press. The single undo must return the
  // path to its state right after the 250,150 click.
  const nlohmann::json after = Play(start + Click("250,150") + "down 300,100\ndrag 320,100 330,60\nup 330,60\nundo\n");
  EXPECT_EQ(TopArt(after)[0]["segments"], TopArt(before)[0]["segments"]);
}

TEST_F(SerialSession, TheArcViewsStartDirectionControls) {
  struct Case {
    const char* name;
    const char* lines;
    // Text the field shows afterwards.
    const char* text;
    // Whole-degree position the dial shows afterwards.
    int dial;
  };
  // Mirroring gives 180 - 30 = 150. For -30 it gives 210, which is brought back into -180..180 as
  // -150. A typed 30.25 shows in full while the dial holds 30.
  const Case cases[] = {
      {"typed", "type 1162 30.25\n", "30.25", 30},
      {"mirror icon: 180 minus the value", "type 1162 30\nclick 1166\n", "150", 150},
      {"mirror icon keeps within -180..180", "type 1162 -30\nclick 1166\n", "-150", -150},
      {"negate icon", "type 1162 30\nclick 1165\n", "-30", -30},
      {"typing 270 keeps 180", "type 1162 270\n", "180", 180},
      {"a spin click adds one degree", "type 1162 10\nspin 1163 +1\n", "11", 11},
      {"text that is no number keeps the value", "type 1162 45\ntype 1162 abc\n", "45", 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case runs in its own session; only the start direction field and its dial are read.
    const nlohmann::json dump = Play(std::string(kNewDocument) + PickTool(19) + c.lines);
    const nlohmann::json& view = View(dump);
    EXPECT_EQ(ControlOf(view, 1162)["text"], c.text);
    EXPECT_EQ(ControlOf(view, 1164)["position"], c.dial) << ControlOf(view, 1164);
  }
}

TEST_F(SerialSession, EveryFieldOfTheThreeViewsReachesTheRecord) {
  struct Field {
    int type;
    const char* lines;  // typing, spinning and clicking in the view
    int id;
    const char* text;  // what the control shows afterwards, read back after a new session
  };
  // Typed values are clamped before the spin: -5 becomes 0 pt, and 17000 becomes 16383 pt, which a
  // further +1 does not pass. The rest show the typed value moved by one step of 1, e.g. 22.5 - 1
  // = 21.5.
  const Field fields[] = {
      {18, "type 1154 20\nspin 1156 +1\n", 1154, "21 pt"},
      {18, "type 1155 -5\n", 1155, "0 pt"},
      {18, "type 1159 22.5\nspin 1160 -1\n", 1159, "21.5"},
      {19, "type 1170 60\nspin 1172 -1\n", 1170, "59 pt"},
      {19, "type 1171 17000\nspin 1173 +1\n", 1171, "16383 pt"},
      {19, "type 1177 30\nspin 1178 +1\n", 1177, "31"},
      {19, "type 1179 90.5\nspin 1180 -1\n", 1179, "89.5"},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.lines);
    const nlohmann::json typed = Play(std::string(kNewDocument) + PickTool(f.type) + f.lines);
    EXPECT_EQ(ControlOf(View(typed), f.id)["text"], f.text);
    // A new session with no input must show the same text, so the value reached the stored record
    // and not just the control.
    const nlohmann::json reread = Play(std::string(kNewDocument) + PickTool(f.type));
    EXPECT_EQ(ControlOf(View(reread), f.id)["text"], f.text) << "stored as the last setting";
  }
  struct Toggle {
    int type;
    int id;
  };
  const Toggle toggles[] = {{18, 1152}, {18, 1158}, {19, 1161}, {19, 1168}, {19, 1175}, {20, 1181}};
  for (const Toggle& t : toggles) {
    SCOPED_TRACE(t.id);
    // The dump of the clicking session is not needed; only the next session's state is checked.
    Play(std::string(kNewDocument) + PickTool(t.type) + "click " + std::to_string(t.id) + "\n");
    const nlohmann::json reread = Play(std::string(kNewDocument) + PickTool(t.type));
    EXPECT_EQ(ControlOf(View(reread), t.id)["checked"], true);
  }
}

TEST_F(SerialSession, AngleFieldsClampToAFullTurn) {
  // Both tools are used in one session: 400 goes into the line tool's angle field and -5 into the
  // arc tool's, giving 360 and 0.
  const nlohmann::json dump =
      Play(std::string(kNewDocument) + PickTool(18) + "type 1159 400\n" + PickTool(19) + "type 1179 -5\n");
  EXPECT_EQ(ControlOf(View(dump), 1179)["text"], "0");
  // A later session on the line tool rereads the clamped 360.
  const nlohmann::json line = Play(std::string(kNewDocument) + PickTool(18));
  EXPECT_EQ(ControlOf(View(line), 1159)["text"], "360") << "the record kept the clamped value";
}

// ---- Bad input

TEST_F(SerialSession, HugeCoordinatesLeaveEveryPointFinite) {
  // Two line clicks make a path to start from. Each tool type then takes a click and a drag at
  // coordinates near the largest finite double.
  const std::string drawing = std::string(kNewDocument) + PickTool(18) + Click("100,100") + Click("200,100");
  for (int type : {18, 19, 20}) {
    SCOPED_TRACE(type);
    const nlohmann::json dump =
        Play(drawing + PickTool(type) + Click("1e308,1e308") + Drag("200,100", "-1e308,1e308"));
    ASSERT_FALSE(dump.is_null());
    // Every art, not only the first, is checked, along with each of p, in and out on every
    // segment.
    for (const nlohmann::json& art : TopArt(dump))
      for (const nlohmann::json& s : art["segments"])
        for (const char* key : {"p", "in", "out"}) {
          EXPECT_TRUE(std::isfinite(s[key][0].get<double>()) && std::isfinite(s[key][1].get<double>())) << s;
        }
  }
}

}  // namespace

// Tool gestures in scripts (down, drag, up, track), the document view, the
// annotator drawer and the cursor, against an entry point linked into the
// test that acts as a tool would.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "QMCodes.h"
#include "QMMessages.h"
#include "core/DocumentView.h"
#include "core/Numbers.h"
#include "script/JsonDump.h"
#include "script/ScriptPlayer.h"
#include "suites/SuiteTables.h"

namespace quillhost {
namespace {

// One recorded tool message, with the keys the host reported as held while it ran.
struct ToolEvent {
  std::string selector;
  AIToolHandle tool = nullptr;
  AIRealPoint cursor{0, 0};
  std::int32_t modifiers = 0;
  std::int32_t keyboard = 0;  // what GetModifierKeys said during the message
};

// What the fake tool saw and how it should answer. It is a single global because the entry point
// is a plain function with no context, and SetUp resets it for each test.
struct FakeTool {
  std::vector<ToolEvent> events;
  // Counts AI Draw messages, including draws that drawResult makes fail.
  int draws = 0;
  // Kept after the draw returns, so a test can check that the host refuses it afterwards.
  AIAnnotatorDrawer lastDrawer = nullptr;
  AIRealPoint readoutAt{0, 0};  // the last tool event's pointer
  // When false, mouse up leaves the annotator on.
  bool deactivateOnUp = true;
  // When non-zero, AI Draw returns it at once without drawing.
  ASErr drawResult = 0;
};
FakeTool gTool;

// Mouse down adds a path; each drag reverts to the state at down and adds
// one again, so a press leaves exactly one path. Mouse down switches the
// readout annotator on, mouse up off. "AI Draw" fills a grey box under a readout text
// next to the pointer.
ASErr FakeToolMain(const char* caller, const char* selector, void* message) {
  // Every tool message is recorded first, whatever its selector, so tests see the full order of
  // events.
  if (!std::strcmp(caller, kCallerAITool)) {
    const auto* m = static_cast<AIToolMessage*>(message);
    ToolEvent event{selector, m->tool, m->cursor, m->modifiers, 0};
    // Reads the held keys during the message, so tests can compare them with the message's own
    // modifiers.
    UserSuiteTable().GetModifierKeys(&event.keyboard);
    gTool.events.push_back(event);
    gTool.readoutAt = m->cursor;
    AIArtHandle art = nullptr;
    if (!std::strcmp(selector, "AI Mouse Down")) {
      // The tests expect this handle to switch on the Readout annotator that SetUp registers.
      AnnotatorSuiteTable().SetAnnotatorActive(reinterpret_cast<AIAnnotatorHandle>(1), 1);
      // Returns NewArt's code, so the host logs a failed creation as the event's result.
      return ArtSuiteTable().NewArt(kPathArt, kPlaceInsideOnTop, nullptr, &art);
    }
    if (!std::strcmp(selector, "AI Mouse Drag")) {
      // An undo failure is returned as the event's code, and no path is added then.
      if (const ASErr err = UndoSuiteTable().UndoChanges()) return err;
      return ArtSuiteTable().NewArt(kPathArt, kPlaceInsideOnTop, nullptr, &art);
    }
    // With deactivateOnUp false, mouse up falls through and returns 0.
    if (!std::strcmp(selector, "AI Mouse Up") && gTool.deactivateOnUp) {
      return AnnotatorSuiteTable().SetAnnotatorActive(reinterpret_cast<AIAnnotatorHandle>(1), 0);
    }
    // Track cursor and any other tool selector are only recorded.
    return 0;
  }
  if (!std::strcmp(caller, kCallerAIAnnotation) && !std::strcmp(selector, "AI Draw")) {
    const auto* m = static_cast<AIAnnotatorMessage*>(message);
    // Counted and stored before drawResult is checked, so a forced failure still shows as a draw.
    ++gTool.draws;
    gTool.lastDrawer = m->drawer;
    if (gTool.drawResult) return gTool.drawResult;
    const AIAnnotatorDrawerSuite& draw = AnnotatorDrawerSuiteTable();
    AIRealPoint at{};
    // The readout is placed relative to the last tool event's pointer in view coordinates, so it
    // follows the drags.
    if (const ASErr err = DocumentViewSuiteTable().ArtworkPointToViewPoint(m->view, &gTool.readoutAt, &at)) return err;
    at.h += 16;
    at.v += 16;
    AIRealRect box{};
    // The box is measured for the same text and origin that DrawText uses below, so the grey fill
    // sits under the text.
    if (const ASErr err = draw.GetTextBounds(m->drawer, "W: 10 pt", &at, &box)) return err;
    const AIRGBColor grey{0.8, 0.8, 0.8};
    const AIRGBColor black{0, 0, 0};
    // Each step runs only if the previous one succeeded, and the first error is returned.
    ASErr err = draw.SetColor(m->drawer, &grey);
    if (!err) err = draw.FillRect(m->drawer, &box);
    if (!err) err = draw.SetColor(m->drawer, &black);
    if (!err) err = draw.DrawText(m->drawer, "W: 10 pt", &at);
    return err;
  }
  // Other callers and selectors are ignored and answered with success.
  return 0;
}

class GestureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears the state left by the previous test before the plug-in can receive any message.
    gTool = FakeTool{};
    host_.attachPlugin(FakeToolMain);
    host_.newDocument(612, 792);
    ToolRecord tool;
    tool.name = "Corner";
    host_.ui().tools.push_back(tool);
    // Selects the Corner tool so tool events have a target; with no tool selected the player
    // refuses gestures.
    host_.ui().selectedTool = host_.ui().handleOf(host_.ui().tools[0]);
    // The Readout annotator starts inactive, so nothing is drawn until mouse down switches it on.
    host_.ui().annotators.push_back(AnnotatorRecord{"Readout", false, {}, {0, 0, 0}});
  }

  // Each call makes a new player over the same host and output stream, so the document, history
  // and held keys carry over between calls; it returns nullopt on success.
  std::optional<ScriptError> Play(const std::string& script) {
    ScriptPlayer player(host_, out_);
    return player.play(script);
  }
  nlohmann::json Dump() { return nlohmann::json::parse(DumpJson(host_)); }
  std::vector<std::string> Selectors() const {
    std::vector<std::string> out;
    for (const ToolEvent& e : gTool.events) out.push_back(e.selector);
    return out;
  }
  // Matches whole log lines only.
  bool LogHas(const std::string& line) const {
    for (const std::string& l : host_.log())
      if (l == line) return true;
    return false;
  }

  Host host_;
  std::ostringstream out_;
};

TEST_F(GestureTest, APressIsOneUndoStepRevertedToItsStartAtEveryDrag) {
  // The path command adds one art before the press, so the count below tells it apart from what
  // the press made.
  ASSERT_FALSE(Play("path 0,0 10,0\ndown 100,100\ndrag 110,100 120,100 130,100\nup 130,100\n"));
  EXPECT_EQ(Selectors(), (std::vector<std::string>{"AI Mouse Down", "AI Mouse Drag", "AI Mouse Drag", "AI Mouse Drag",
                                                   "AI Mouse Up"}));
  // The drags reverted the path the down added: one path more, not four.
  EXPECT_EQ(host_.document()->topLevelArt().size(), 2u);
  // The press, with its down and three drags, forms a single undo step.
  EXPECT_EQ(host_.history().undoCount(), 1u);
  // No undo sequence stays open after mouse up.
  EXPECT_FALSE(host_.inSequence());
  ASSERT_FALSE(Play("undo\n"));
  EXPECT_EQ(host_.document()->topLevelArt().size(), 1u);
  EXPECT_FALSE(host_.history().canUndo());
}

TEST_F(GestureTest, EventsCarryTheToolThePointAndTheKeysOfTheLine) {
  // keys ctrl holds ctrl for the rest of the script; keys named on a line are added for that line
  // only, and a drag applies them to each of its points.
  ASSERT_FALSE(Play("keys ctrl\ndown 1.5,2 shift\ndrag 3,4 5,6 alt\nup 7,8\ntrack 9,10 shift alt\n"));
  const std::vector<ToolEvent>& e = gTool.events;
  ASSERT_EQ(e.size(), 5u);
  const std::int32_t expected[] = {kModifierCtrl | kModifierShift, kModifierCtrl | kModifierAlt,
                                   kModifierCtrl | kModifierAlt, kModifierCtrl,
                                   kModifierCtrl | kModifierShift | kModifierAlt};
  const AIRealPoint points[] = {{1.5, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}};
  for (std::size_t i = 0; i < e.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(e[i].tool, host_.ui().selectedTool);
    EXPECT_EQ(e[i].modifiers, expected[i]);
    EXPECT_EQ(e[i].keyboard, expected[i]);  // the keyboard follows the event
    EXPECT_EQ(e[i].cursor.h, points[i].h);
    EXPECT_EQ(e[i].cursor.v, points[i].v);
  }
  EXPECT_EQ(e[4].selector, "AI Track Cursor");
  // The keys held before are back after each event.
  EXPECT_EQ(host_.ui().modifiers, kModifierCtrl);
  // Log lines give the point, the keys in the order shift, alt, ctrl, and the result.
  EXPECT_TRUE(LogHas("tool: Corner / AI Mouse Down 1.5,2 shift ctrl -> 0"));
  EXPECT_TRUE(LogHas("tool: Corner / AI Track Cursor 9,10 shift alt ctrl -> 0"));
}

TEST_F(GestureTest, GesturesOutOfOrderFailWithAClearMessage) {
  struct Case {
    const char* name;
    const char* script;
    int line;
    const char* message;
  };
  // Line numbers in errors count from 1.
  const Case cases[] = {
      {"drag without down", "drag 1,1\n", 1, "drag without a preceding down"},
      {"up without down", "up 1,1\n", 1, "up without a preceding down"},
      {"down twice", "down 1,1\ndown 2,2\n", 2, "already down"},
      {"track while pressed", "down 1,1\ntrack 2,2\n", 2, "use drag"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto error = Play(c.script);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, c.line);
    EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
    // A script that stops with the button down releases it.
    EXPECT_FALSE(host_.pressed());
    EXPECT_FALSE(host_.inSequence());
  }
  // With no tool selected, a gesture fails even though the script is well formed.
  host_.ui().selectedTool = nullptr;
  for (const char* script : {"down 1,1\n", "track 1,1\n"}) {
    const auto error = Play(script);
    ASSERT_TRUE(error);
    EXPECT_NE(error->message.find("no tool is picked"), std::string::npos) << error->message;
  }
  // check looks at syntax alone: a missing point, an extra point, an unknown key word, a drag
  // without points, a wrong separator and a stray argument each give an error.
  for (const char* line : {"down", "down 1,1 2,2", "up 1,1 meta", "drag", "track 1;1", "down 1,1 x=2"}) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(ScriptPlayer::check(std::string(line) + "\n"));
  }
}

TEST_F(GestureTest, AnOpenPressIsReleasedWhereItIsBeforeOtherCommandsAndAtTheEnd) {
  // keys and dump leave the press open; it is released when the script ends, at the last drag
  // point.
  ASSERT_FALSE(Play("down 10,10\ndrag 20,20 shift\nkeys alt\ndump " + ::testing::TempDir() + "qm-press.json\n"));
  EXPECT_EQ(Selectors().back(), "AI Mouse Up");
  // Released with the keys held then.
  EXPECT_EQ(gTool.events.back().modifiers, kModifierAlt);
  EXPECT_TRUE(LogHas("tool: Corner / AI Mouse Up 20,20 alt -> 0 (the script ended)"));
  // The released press is one undo step.
  EXPECT_EQ(host_.history().undoCount(), 1u);

  gTool.events.clear();
  // keys with no names clears the held keys; undo first releases the open press, then undoes it.
  ASSERT_FALSE(Play("keys\ndown 10,10\nundo\n"));
  EXPECT_EQ(Selectors(), (std::vector<std::string>{"AI Mouse Down", "AI Mouse Up"}));
  EXPECT_EQ(host_.history().undoCount(), 1u);  // the second press, released, then undone
  // The undone press can be redone.
  EXPECT_EQ(host_.history().redoCount(), 1u);
}

TEST_F(GestureTest, TheDumpShowsAnOpenPress) {
  const std::string file = ::testing::TempDir() + "qm-press-open.json";
  ASSERT_FALSE(Play("down 10,10\ndrag 20,30 alt\ndump " + file + "\n"));
  std::ifstream stream(file);
  const auto dump = nlohmann::json::parse(stream);
  // While the button is down, the dump records the last pointer and the keys of the last event.
  EXPECT_EQ(dump["press"]["at"], nlohmann::json::parse("[20, 30]"));
  EXPECT_EQ(dump["press"]["keys"], nlohmann::json::parse("[\"alt\"]"));
  // The press was released when the script ended, so a fresh dump shows none.
  EXPECT_TRUE(Dump()["press"].is_null());
}

TEST_F(GestureTest, ActiveAnnotatorsDrawAfterEachToolEventAndClearWhenSwitchedOff) {
  ASSERT_FALSE(Play("track 1,1\n"));
  EXPECT_EQ(gTool.draws, 0);  // the annotator is inactive
  const std::string first = ::testing::TempDir() + "qm-annotation-1.json";
  const std::string second = ::testing::TempDir() + "qm-annotation-2.json";
  // Each dump follows one drag and shows only that drag's drawing.
  ASSERT_FALSE(Play("down 100,700\ndrag 100,692\ndump " + first + "\ndrag 100,600\ndump " + second + "\nup 100,600\n"));
  EXPECT_EQ(gTool.draws, 3);  // after the down (which switched it on) and each drag
  // Artwork (100, 692) is view (100, 100); the readout sits 16 px right and
  // below, 8 cells of 7 px wide and 14 px high.
  const auto expected = nlohmann::json::parse(R"([
    {"fill": [116, 116, 172, 130], "color": [0.8, 0.8, 0.8]},
    {"text": "W: 10 pt", "at": [116, 116], "color": [0, 0, 0]}])");
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(first))["annotation"], expected);
  const auto replaced = nlohmann::json::parse(std::ifstream(second))["annotation"];
  ASSERT_EQ(replaced.size(), 2u);  // each draw replaces the last
  // Artwork v 600 becomes view v 792 - 600 = 192, and 16 below that is 208.
  EXPECT_EQ(replaced[1]["at"], nlohmann::json::parse("[116, 208]"));
  // Mouse up switched the annotator off: its drawing went with it.
  EXPECT_FALSE(host_.ui().annotators[0].active);
  EXPECT_TRUE(Dump()["annotation"].empty());
  // The drawer is good during its message only.
  const AIRealRect rect{0, 0, 1, 1};
  // A drawer handle kept past its message is refused like a null one.
  EXPECT_EQ(AnnotatorDrawerSuiteTable().FillRect(gTool.lastDrawer, &rect), qm::kBadParameterErr);
  EXPECT_EQ(AnnotatorDrawerSuiteTable().FillRect(nullptr, &rect), qm::kBadParameterErr);
}

TEST_F(GestureTest, AFailingDrawIsLoggedAndTheToolEventKeepsItsCode) {
  // Active from the start, so track cursor triggers a draw.
  host_.ui().annotators[0].active = true;
  gTool.drawResult = qm::kCantHappenErr;
  ASSERT_FALSE(Play("track 1,1\n"));
  // The failed draw is logged under the annotator, while the tool event keeps its own result of 0.
  EXPECT_TRUE(LogHas("annotation: Readout / AI Draw -> " + CodeText(qm::kCantHappenErr)));
  EXPECT_TRUE(LogHas("tool: Corner / AI Track Cursor 1,1 -> 0"));
}

// The built plug-in: tools select, and their mouse routines reach it.
TEST(GestureSessionTest, ThePluginAnswersEveryEventAndAPressIsAtMostOneUndoStep) {
  namespace fs = std::filesystem;
  // Cleared first so files from an earlier run cannot satisfy the checks.
  const fs::path dir = fs::path(::testing::TempDir()) / "qm-gesture-session";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // A press on empty artwork, then one on a corner of the selected path.
  std::ofstream(dir / "s.qhs") << "new\npath closed 100,100 200,100 200,200\nselect all\ntool 9\n"
                                  "track 150,150\ndown 400,400\ndrag 410,410\nup 410,410\ndump "
                               << (dir / "empty.json").string()
                               << "\ndown 200,100\ndrag 190,110 180,120 alt\nup 180,120\nundo\ndump "
                               << (dir / "undone.json").string() << "\n";
  Host host;
  // The profile folder lies inside the test directory, so the session writes nothing elsewhere.
  host.setProfileFolder(dir / "profile");
  std::ostringstream out;
  // Runs the script against the built plug-in at QM_PLUGIN_PATH.
  const auto error = RunSession(host, SessionOptions{dir / "s.qhs", QM_PLUGIN_PATH}, out);
  ASSERT_FALSE(error) << error->ToString() << "\n" << out.str();
  int events = 0;
  for (const std::string& line : host.log()) {
    // Only tool event lines count; selection messages are left out.
    if (line.rfind("tool: ", 0) != 0 || line.find("AI Select") != std::string::npos) continue;
    ++events;
    EXPECT_NE(line.find(" -> 0"), std::string::npos) << line;
  }
  // Track, then the first press's down, drag and up, then the second press's down, two drags and
  // up: 8 events.
  EXPECT_EQ(events, 8);
  const auto empty = nlohmann::json::parse(std::ifstream(dir / "empty.json"));
  // The press on empty artwork left nothing to undo.
  EXPECT_EQ(empty["undoText"], "");
  // Whatever the press on the corner did is gone with one undo.
  const auto undone = nlohmann::json::parse(std::ifstream(dir / "undone.json"));
  // After the undo, the layers match their state before the corner press.
  EXPECT_EQ(undone["document"]["layers"], empty["document"]["layers"]);
  EXPECT_EQ(undone["undoText"], "");
  fs::remove_all(dir);
}

// A tool that rewrites a path's segments leaves what rides along with the
// art alone: its classes, data and accessibility attributes, its clip and
// paint by reference are written back after the edit.
TEST(GestureSessionTest, AttributesTheHostDoesNotEditSurviveACornerToolsEdit) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / "qm-gesture-attributes";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "in.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="300"><defs><linearGradient id="g">)"
         R"(<stop offset="0" stop-color="red"/></linearGradient></defs><path id="p" class="keep me" data-x="1")"
         R"( aria-label="triangle" fill="url(#g) blue" opacity="0.5" d="M 100 200 L 200 200 L 200 100 Z"/></svg>)";
  std::ofstream(dir / "s.qhs") << "open " << (dir / "in.svg").string()
                               << "\nselect all\ntool 9\ndown 200,100\ndrag 190,110 180,120\nup 180,120\nsave "
                               << (dir / "out.svg").string() << "\n";
  Host host;
  host.setProfileFolder(dir / "profile");
  std::ostringstream out;
  const auto error = RunSession(host, SessionOptions{dir / "s.qhs", QM_PLUGIN_PATH}, out);
  ASSERT_FALSE(error) << error->ToString() << "\n" << out.str();
  std::stringstream saved;
  saved << std::ifstream(dir / "out.svg").rdbuf();
  const std::string text = saved.str();
  // The triangle's path data must have changed, or the checks below would prove nothing.
  EXPECT_EQ(text.find("d=\"M 100 200 L 200 200 L 200 100 Z\""), std::string::npos) << "the tool changed nothing";
  for (const char* kept : {R"(class="keep me")", R"(data-x="1")", R"(aria-label="triangle")", R"(fill="url(#g) blue")",
                           R"(opacity="0.5")", R"(<linearGradient id="g">)"}) {
    EXPECT_NE(text.find(kept), std::string::npos) << kept << " missing in\n" << text;
  }
  fs::remove_all(dir);
}

TEST(DocumentViewTest, ThePageTopLeftIsTheViewOrigin) {
  const Document doc(612, 792);
  struct Case {
    AIRealPoint artwork, view;
  };
  // View v is 792 minus artwork v, with h unchanged: (100.5, 700) gives (100.5, 92) and (-10, 800)
  // gives (-10, -8), so points off the page map too.
  const Case cases[] = {{{0, 792}, {0, 0}},
                        {{0, 0}, {0, 792}},
                        {{612, 0}, {612, 792}},
                        {{100.5, 700}, {100.5, 92}},
                        {{-10, 800}, {-10, -8}}};
  for (const Case& c : cases) {
    const AIRealPoint view = ArtworkToView(doc, c.artwork);
    EXPECT_EQ(view.h, c.view.h);
    EXPECT_EQ(view.v, c.view.v);
    // Mapping back must give the exact artwork point.
    const AIRealPoint back = ViewToArtwork(doc, view);
    EXPECT_EQ(back.h, c.artwork.h);
    EXPECT_EQ(back.v, c.artwork.v);
  }
}

TEST(DocumentViewTest, TheSuiteMapsInvalidatesAndRefusesOtherViews) {
  Host host;
  const AIDocumentViewSuite& view = DocumentViewSuiteTable();
  const AIRealPoint p{10, 20};
  AIRealPoint out{};
  const AIRealRect rect{1, 2, 3, 4};
  // Before any document exists, the suite reports no document rather than a bad parameter.
  EXPECT_EQ(view.ArtworkPointToViewPoint(nullptr, &p, &out), qm::kNoDocumentErr);
  EXPECT_EQ(view.InvalidateRect(nullptr, &rect), qm::kNoDocumentErr);
  host.newDocument(200, 100);
  // A null view means the current document's view; on the 100-high page, v 20 maps to 100 - 20 =
  // 80.
  ASSERT_EQ(view.ArtworkPointToViewPoint(nullptr, &p, &out), qm::kNoErr);
  EXPECT_EQ(out.v, 80);
  // Input and output may be the same point.
  ASSERT_EQ(view.ViewPointToArtworkPoint(host.currentView(), &out, &out), qm::kNoErr);
  EXPECT_EQ(out.v, 20);
  EXPECT_EQ(view.ArtworkPointToViewPoint(nullptr, nullptr, &out), qm::kBadParameterErr);
  // Non-finite coordinates are refused, in points and in rectangles alike.
  const AIRealPoint nan{std::nan(""), 0};
  EXPECT_EQ(view.ArtworkPointToViewPoint(nullptr, &nan, &out), qm::kBadParameterErr);
  const AIRealRect bad{0, 0, std::numeric_limits<double>::infinity(), 1};
  EXPECT_EQ(view.InvalidateRect(nullptr, &bad), qm::kBadParameterErr);
  ASSERT_EQ(view.InvalidateRect(nullptr, &rect), qm::kNoErr);
  ASSERT_EQ(view.InvalidateRect(host.currentView(), &rect), qm::kNoErr);
  // Both invalidations count, through the null view and through the explicit current view.
  EXPECT_EQ(host.invalidations().count, 2u);
  const auto dump = nlohmann::json::parse(DumpJson(host));
  EXPECT_EQ(dump["document"]["view"]["invalidations"], 2);
  EXPECT_EQ(dump["document"]["view"]["lastInvalidated"], nlohmann::json::parse("[1, 2, 3, 4]"));
  // A view kept from an earlier document names nothing.
  const AIDocumentViewHandle old = host.currentView();
  host.newDocument();
  EXPECT_EQ(view.InvalidateRect(old, &rect), qm::kBadParameterErr);
  // The new document starts with its own count at zero.
  EXPECT_EQ(host.invalidations().count, 0u);
}

TEST(TextMetricTest, NarrowAndWideCellsAndLines) {
  struct Case {
    const char* text;
    double width, height;
  };
  const Case cases[] = {
      {"", 0, 14},
      {"R: 12.5 mm", 70, 14},
      {"半径: 12 pt", 2 * 14 + 7 * 7, 14},  // two kanji, then seven narrow characters
      {"ＡＢ", 28, 14},                     // full-width Latin
      {"ab\ncdef", 28, 28},
      {"\xff\xfe", 14, 14},  // broken bytes: a narrow cell each
      {"\xe5\x8d", 14, 14},  // a cut sequence
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const AIRealRect r = TextBounds(c.text, AIRealPoint{5, 6});
    // Bounds start at the given origin and extend right and down.
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 6);
    EXPECT_EQ(r.right - r.left, c.width);
    EXPECT_EQ(r.bottom - r.top, c.height);
  }
}

TEST(HostUiStateTest, CursorInactiveMarkAndLengthsThroughTheSuites) {
  Host host;
  const AIUserSuite& user = UserSuiteTable();
  // The cursor is 0 until something sets one, and the dump shows the last value set.
  EXPECT_EQ(nlohmann::json::parse(DumpJson(host))["cursor"], 0);
  ASSERT_EQ(user.SetCursor(16021), qm::kNoErr);
  EXPECT_EQ(nlohmann::json::parse(DumpJson(host))["cursor"], 16021);

  char out[16];
  // 72 points is one inch, 25.4 mm.
  ASSERT_EQ(user.FormatLength(72, kMillimetersUnits, 4, out, sizeof out), qm::kNoErr);
  EXPECT_STREQ(out, "25.4 mm");
  char tiny[7] = "keep";
  // "25.4 mm" needs 8 bytes with its terminator, so the 7-byte buffer is refused and left
  // untouched.
  EXPECT_EQ(user.FormatLength(72, kMillimetersUnits, 4, tiny, sizeof tiny), qm::kBufferTooShortErr);
  EXPECT_STREQ(tiny, "keep");
  // Unit 0 is refused, and so is a null buffer.
  EXPECT_EQ(user.FormatLength(72, 0, 4, out, sizeof out), qm::kBadParameterErr);
  EXPECT_EQ(user.FormatLength(72, kPointsUnits, 4, nullptr, 0), qm::kBadParameterErr);

  AIReal points = -1;
  AIBoolean valid = 0;
  // A unit in the text overrides the default millimetres, and leading space is allowed.
  ASSERT_EQ(user.ParseLength(" 1 in", kMillimetersUnits, &points, &valid), qm::kNoErr);
  EXPECT_EQ(valid, 1);
  EXPECT_EQ(points, 72);
  // Unreadable text is not an error: valid becomes 0 and the result keeps its earlier value.
  ASSERT_EQ(user.ParseLength("abc", kMillimetersUnits, &points, &valid), qm::kNoErr);
  EXPECT_EQ(valid, 0);
  EXPECT_EQ(points, 72);  // untouched
  // An out-of-range default unit or null text is a bad parameter.
  EXPECT_EQ(user.ParseLength("1", 12, &points, &valid), qm::kBadParameterErr);
  EXPECT_EQ(user.ParseLength(nullptr, 1, &points, &valid), qm::kBadParameterErr);

  const AIPanelSuite& panels = PanelSuiteTable();
  AIPanelRef panel = nullptr;
  ASSERT_EQ(panels.Create(host.pluginRef(), "P", "Panel", 1, 10, 10, nullptr, &panel), qm::kNoErr);
  // Panels start active.
  EXPECT_FALSE(nlohmann::json::parse(DumpJson(host))["panels"][0]["inactive"].get<bool>());
  ASSERT_EQ(panels.SetInactive(panel, 1), qm::kNoErr);
  EXPECT_TRUE(nlohmann::json::parse(DumpJson(host))["panels"][0]["inactive"].get<bool>());
  // A reference that names no created panel is refused.
  EXPECT_EQ(panels.SetInactive(reinterpret_cast<AIPanelRef>(999), 1), qm::kBadParameterErr);
}

}  // namespace
}  // namespace quillhost

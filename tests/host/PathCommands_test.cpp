// The path operations of session scripts: pathfinder, outline-stroke and
// offset-path on the selection, each one undo step.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "core/Host.h"
#include "pathops/PathOps.h"
#include "pathops/SelectionOps.h"
#include "script/ScriptPlayer.h"

namespace quillhost {
namespace {

// Each Play builds a new ScriptPlayer over the same host and output stream, so the document,
// selection and history carry over from one Play to the next. The tests rely on that when they
// split setup and command across calls.
class PathCommandsTest : public ::testing::Test {
 protected:
  // Returns an empty optional when the whole script ran, so a present value means failure; that is
  // why success is checked with ASSERT_FALSE.
  std::optional<ScriptError> Play(const std::string& script) {
    ScriptPlayer player(host_, out_);
    return player.play(script);
  }
  Document& doc() { return *host_.document(); }
  double Area(ArtId id) { return *ArtSignedArea(doc(), id); }

  Host host_;
  std::ostringstream out_;
};

// Both squares are 100 on a side and overlap in the 50 x 50 square from 50,50 to 100,100, which
// gives the areas in the cases below.
constexpr const char* kTwoSquares =
    "new 400 400\n"
    "path closed 0,0 0,100 100,100 100,0 fill=#ff0000\n"
    "path closed 50,50 50,150 150,150 150,50 fill=#0000ff\n"
    "select all\n";

TEST_F(PathCommandsTest, PathfinderCommandsAreOneUndoStepAndLeaveTheResultSelected) {
  struct Case {
    const char* command;
    double area;
  };
  // Worked areas: unite is 2 x 10000 - 2500 = 17500, crop keeps the 2500 overlap, and minus-front
  // leaves 10000 - 2500 = 7500 of the back square.
  for (const Case c :
       {Case{"pathfinder unite", 17500}, Case{"pathfinder crop", 2500}, Case{"pathfinder minus-front", 7500}}) {
    SCOPED_TRACE(c.command);
    ASSERT_FALSE(Play(kTwoSquares));
    const std::vector<ArtId> before = doc().allArt();
    ASSERT_FALSE(Play(std::string(c.command) + "\n"));
    const auto top = doc().topLevelArt();
    ASSERT_EQ(top.size(), 1u);
    EXPECT_NEAR(Area(top[0]), c.area, 1e-9);
    EXPECT_EQ(SelectedPathArt(doc()), top);
    // One undo must bring back the exact list of art ids, which shows the command was a single
    // history step.
    ASSERT_FALSE(Play("undo\n"));
    EXPECT_EQ(doc().allArt(), before);
  }
}

TEST_F(PathCommandsTest, OffsetsChainThroughTheSelection) {
  ASSERT_FALSE(
      Play("new 400 400\npath closed 100,100 100,200 200,200 200,100\nselect all\n"
           "offset-path 10 round\noffset-path -10 miter 4\n"));
  const auto top = doc().topLevelArt();
  // The original square, the grown copy, and the shrunk copy of that copy, in stacking order.
  ASSERT_EQ(top.size(), 3u);
  // Grown round then shrunk back: the square again, its corners sharp
  // because a 10 pt miter shrink of a 10 pt round corner meets at a point.
  // The round corners are cubic arcs, which hold 0.03 % more than circles.
  EXPECT_NEAR(Area(top[1]), 100 * 100 + 4 * 100 * 10 + 100 * std::acos(-1.0), 0.1);
  EXPECT_NEAR(Area(top[2]), 100 * 100, 1e-6);
  EXPECT_EQ(SelectedPathArt(doc()), std::vector<ArtId>{top[2]});
  // Only the second offset is undone, so three top-level pieces drop to two.
  ASSERT_FALSE(Play("undo\n"));
  EXPECT_EQ(doc().topLevelArt().size(), 2u);
}

TEST_F(PathCommandsTest, OutlineStrokeReplacesTheStroke) {
  // A 100-long open line stroked 10 wide outlines to a 100 x 10 rectangle. The exact 1000 also
  // shows the ends add nothing beyond the line.
  ASSERT_FALSE(Play("new 400 400\npath 0,0 100,0 fill=none stroke=#000000 width=10\nselect all\noutline-stroke\n"));
  const auto top = doc().topLevelArt();
  ASSERT_EQ(top.size(), 1u);
  EXPECT_NEAR(Area(top[0]), 1000, 1e-9);
  EXPECT_FALSE(doc().find(top[0])->style.strokePaint);
  EXPECT_EQ(SelectedPathArt(doc()), top);
}

TEST_F(PathCommandsTest, FailuresSayWhyAndChangeNothing) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"select none\npathfinder unite\n", "no path or compound path is selected"},
      {"outline-stroke\n", "'parm'"},
      {"offset-path 1e300\n", "'parm'"},
      {"pathfinder divide\n", "usage: pathfinder unite|crop|minus-front"},
      {"offset-path 5 sharp\n", "expected round, bevel or miter"},
      {"offset-path 5 miter 0.5\n", "the miter limit must be at least 1"},
      {"offset-path\n", "wrong number of arguments"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ASSERT_FALSE(Play(kTwoSquares));
    const std::vector<ArtId> before = doc().allArt();
    const std::size_t undoable = host_.history().undoCount();
    const auto error = Play(c.script);
    ASSERT_TRUE(error);
    EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
    // This script's first line, select none, runs before the pathfinder fails, so for it only the
    // message is checked.
    if (std::string(c.script) != "select none\npathfinder unite\n") {
      EXPECT_EQ(doc().allArt(), before);
      EXPECT_EQ(host_.history().undoCount(), undoable);
    }
  }
}

}  // namespace
}  // namespace quillhost

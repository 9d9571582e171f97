/*
 * Tests the path-access helpers SelectedPaths, SelectFully, DeselectAll, CheckEditable,
 * ReleaseFromParent and ExpandPainted on the reference host's document. The fixture builds art
 * with explicit attribute bits. Spies from HostSpies swap one suite's table for the life of a
 * block, logging calls and failing the n-th call of an operation with kTestErr. Tests thereby
 * check both the host calls made and that a failure returns the host's code. liveLists counts art
 * lists handed out by the matching-art suite, and several tests require it to be zero after
 * success and failure alike.
 */
#include "pathio/PathAccess.h"

#include <gtest/gtest.h>

#include <vector>

#include "HostSpies.h"
#include "geometry/GeometryMatchers.h"
#include "support/HostSession.h"

namespace qm {
namespace {

using quillhost::ArtId;
using quillhost::ArtType;
using test::Plan;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A distinct code planned as the failure, so the tests can see it returned unchanged.
const ASErr kTestErr = FourCharCode("tEsT");

// A handle that names no art.
const ArtId kNoSuchArt = 987654;

class PathAccessTest : public HostSession {
 protected:
  // Art of `type` inside `parent` (the current layer for kNoArt), on top of
  // its siblings, with the given attribute bits.
  ArtId add(ArtType type, ArtId parent = quillhost::kNoArt, std::int32_t attr = 0) {
    // userAttr is replaced rather than combined, so each art holds exactly the bits the test
    // names.
    const ArtId art = *doc().newArt(type, kPlaceInsideOnTop, parent);
    doc().edit(art)->userAttr = attr;
    // Paths get three corners, so every path has segments to count.
    if (type == ArtType::Path) doc().edit(art)->segments = {Corner(0, 0), Corner(10, 0), Corner(10, 10)};
    return art;
  }
  // The segment count gives each path a recognisable count for the firstCount checks.
  ArtId addPathWith(int segmentCount, std::int32_t attr, ArtId parent = quillhost::kNoArt) {
    const ArtId art = add(ArtType::Path, parent, attr);
    doc().edit(art)->segments.assign(static_cast<std::size_t>(segmentCount), Corner(1, 2));
    return art;
  }
  std::int32_t attr(ArtId art) { return doc().find(art)->userAttr; }
  // Extracts the art handles from spy calls, keeping their call order.
  std::vector<AIArtHandle> arts(const std::vector<test::SpyCall>& calls) {
    std::vector<AIArtHandle> out;
    for (const test::SpyCall& c : calls) out.push_back(c.art);
    return out;
  }
  // Art lists handed out by the matching-art suite and not yet given back.
  std::size_t liveLists() { return host().liveMemoryCount(); }
};

// ---- SelectedPaths

TEST_F(PathAccessTest, SelectedPathsListsSelectedPathLikeArtInPaintOrder) {
  // The compound path is selected but its child is not; the group is selected together with its
  // selected path. The expected list keeps the order in which the art was added, lists the
  // compound path and the path-like mystery art, and leaves out the group and the unselected path.
  const ArtId compound = add(ArtType::CompoundPath, quillhost::kNoArt, kArtSelected);
  addPathWith(4, 0, compound);
  const ArtId five = addPathWith(5, kArtSelected);
  addPathWith(6, 0);  // not selected
  const ArtId group = add(ArtType::Group, quillhost::kNoArt, kArtSelected);
  const ArtId inGroup = addPathWith(3, kArtSelected, group);
  const ArtId mystery = add(ArtType::Mystery, quillhost::kNoArt, kArtSelected);

  std::vector<AIArtHandle> paths;
  // A sentinel of -1 shows whether SelectedPaths wrote the count.
  std::int16_t firstCount = -1;
  ASSERT_EQ(SelectedPaths(paths, &firstCount), kNoErr);
  EXPECT_THAT(paths, ElementsAreArray(handles({compound, five, inGroup, mystery})));
  // The first plain path, not the compound path before it.
  EXPECT_EQ(firstCount, 5);
  // The matching-art list was given back.
  EXPECT_EQ(liveLists(), 0u);
}

TEST_F(PathAccessTest, SelectedPathsWithoutPlainPathGivesZeroCount) {
  const ArtId compound = add(ArtType::CompoundPath, quillhost::kNoArt, kArtSelected);
  std::vector<AIArtHandle> paths;
  std::int16_t firstCount = -1;
  ASSERT_EQ(SelectedPaths(paths, &firstCount), kNoErr);
  EXPECT_THAT(paths, ElementsAre(handle(compound)));
  // Only a compound path is selected, so there is no plain path and the count is written as 0.
  EXPECT_EQ(firstCount, 0);
}

TEST_F(PathAccessTest, SelectedPathsWithoutCountArgument) {
  const ArtId path = addPathWith(7, kArtSelected);
  std::vector<AIArtHandle> paths;
  // The count argument is optional.
  ASSERT_EQ(SelectedPaths(paths), kNoErr);
  EXPECT_THAT(paths, ElementsAre(handle(path)));
}

TEST_F(PathAccessTest, EmptySelectionIsNoSelectionAndLeavesOutputs) {
  addPathWith(3, 0);
  add(ArtType::Group, quillhost::kNoArt, kArtSelected);  // selected, but no path
  // A placeholder handle, so an untouched output can be told apart from an emptied one.
  const std::vector<AIArtHandle> before = handles({42});
  std::vector<AIArtHandle> paths = before;
  std::int16_t firstCount = -7;
  // A selected group with no path in it counts as no selection, and neither output is written.
  EXPECT_EQ(SelectedPaths(paths, &firstCount), kNoSelectionErr);
  EXPECT_EQ(paths, before);
  EXPECT_EQ(firstCount, -7);
  EXPECT_EQ(liveLists(), 0u);
}

// A host may hand out an empty list rather than none; it must still go back.
class EmptyListMatchingArt : public test::SuiteSwap<AIMatchingArtSuite> {
 public:
  // Hands out a stored empty array with a count of 0. liveLists keeps counting it until
  // SelectedPaths gives it back.
  EmptyListMatchingArt() : SuiteSwap(Suites().matchingArt) {
    table().GetMatchingArt = [](const AIMatchingArtQuery*, int16_t, AIArtHandle*** matches, int32_t* count) {
      *matches = quillhost::Host::Current()->storeArtArray({});
      *count = 0;
      return kNoErr;
    };
  }
};

TEST_F(PathAccessTest, EmptySelectionGivesBackTheHostsList) {
  EmptyListMatchingArt spy;
  std::vector<AIArtHandle> paths;
  EXPECT_EQ(SelectedPaths(paths), kNoSelectionErr);
  EXPECT_EQ(liveLists(), 0u);
}

// Each spy lives in its own block, so its destructor restores the host's table and clears the plan
// before the next case.
TEST_F(PathAccessTest, SelectedPathsFailuresReturnHostCodeAndFreeTheList) {
  addPathWith(5, kArtSelected);
  {
    test::ArtSpy spy;
    Plan().FailAt("GetArtType", 1, kTestErr);
    std::vector<AIArtHandle> paths;
    std::int16_t firstCount = -1;
    // A failure reading the type returns the host's code and leaves the outputs as they were.
    EXPECT_EQ(SelectedPaths(paths, &firstCount), kTestErr);
    EXPECT_TRUE(paths.empty());
    EXPECT_EQ(firstCount, -1);
    EXPECT_EQ(liveLists(), 0u);
  }
  {
    test::PathSpy spy;
    Plan().FailAt("GetPathSegmentCount", 1, kTestErr);
    std::vector<AIArtHandle> paths;
    std::int16_t firstCount = -1;
    EXPECT_EQ(SelectedPaths(paths, &firstCount), kTestErr);
    EXPECT_EQ(liveLists(), 0u);
  }
  // With no document open, the result is kNoDocumentErr and no list is left outstanding.
  host().closeDocument();
  std::vector<AIArtHandle> paths;
  EXPECT_EQ(SelectedPaths(paths), kNoDocumentErr);
  EXPECT_EQ(liveLists(), 0u);
}

// ---- SelectFully

TEST_F(PathAccessTest, SelectFullyMarksTheWholeTreeArtBeforeChildren) {
  const ArtId group = add(ArtType::Group);
  const ArtId back = add(ArtType::Path, group);
  const ArtId compound = add(ArtType::CompoundPath, group);
  const ArtId lower = add(ArtType::Path, compound);
  const ArtId upper = add(ArtType::Path, compound);
  const ArtId inner = add(ArtType::Group, group);
  const ArtId innerPath = add(ArtType::Path, inner);
  const ArtId outside = add(ArtType::Path);

  test::ArtSpy spy;
  ASSERT_EQ(SelectFully(handle(group)), kNoErr);
  // The host hands out children front to back: the topmost is the first.
  EXPECT_THAT(arts(Plan().calls("SetArtUserAttr")),
              ElementsAreArray(handles({group, inner, innerPath, compound, upper, lower, back})));
  for (ArtId art : {group, back, compound, lower, upper, inner, innerPath}) {
    SCOPED_TRACE(art);
    // Every art in the tree carries both bits of 9, the same value the text-path test expects.
    EXPECT_EQ(attr(art) & 9, 9);
  }
  // Art outside the tree is not touched.
  EXPECT_EQ(attr(outside), 0);
}

TEST_F(PathAccessTest, SelectFullyDoesNotDescendIntoOtherArt) {
  const ArtId textPath = add(ArtType::TextPath);
  const ArtId onText = add(ArtType::Path, textPath);
  ASSERT_EQ(SelectFully(handle(textPath)), kNoErr);
  EXPECT_EQ(attr(textPath), 9);
  // A text path is marked itself, but the path on it is not.
  EXPECT_EQ(attr(onText), 0);
}

TEST_F(PathAccessTest, SelectFullyStopsAtFirstFailure) {
  const ArtId group = add(ArtType::Group);
  const ArtId back = add(ArtType::Path, group);
  const ArtId middle = add(ArtType::Path, group);
  const ArtId front = add(ArtType::Path, group);
  test::ArtSpy spy;
  Plan().FailAt("SetArtUserAttr", 3, kTestErr);  // group, front, then middle fails
  EXPECT_EQ(SelectFully(handle(group)), kTestErr);
  // Front was marked before the failure on middle, and that mark is not undone.
  EXPECT_EQ(attr(front), 9);
  EXPECT_EQ(attr(middle), 0);
  EXPECT_EQ(attr(back), 0);
  // The third call is the last: back is never reached.
  EXPECT_EQ(Plan().calls("SetArtUserAttr").size(), 3u);
}

TEST_F(PathAccessTest, SelectFullyOfMissingArtReturnsHostCode) {
  // A handle that names no art gives kBadArtErr.
  EXPECT_EQ(SelectFully(handle(kNoSuchArt)), kBadArtErr);
}

// ---- DeselectAll

TEST_F(PathAccessTest, DeselectAllClearsOnlyTheSelectedBit) {
  const ArtId plain = addPathWith(3, kArtSelected);
  const ArtId full = addPathWith(3, kArtSelected | kArtFullySelected | kArtLocked);
  const ArtId group = add(ArtType::Group, quillhost::kNoArt, kArtSelected);
  const ArtId inGroup = addPathWith(3, kArtSelected, group);
  const ArtId untouched = addPathWith(3, kArtHidden);
  ASSERT_EQ(DeselectAll(), kNoErr);
  EXPECT_EQ(attr(plain), 0);
  // Only the selected bit is cleared; the fully-selected and locked bits survive.
  EXPECT_EQ(attr(full), kArtFullySelected | kArtLocked);
  EXPECT_EQ(attr(group), 0);
  EXPECT_EQ(attr(inGroup), 0);
  // Art that was never selected keeps its bits.
  EXPECT_EQ(attr(untouched), kArtHidden);
  EXPECT_EQ(liveLists(), 0u);
  // Nothing selected is not a failure.
  EXPECT_EQ(DeselectAll(), kNoErr);
}

TEST_F(PathAccessTest, DeselectAllFailureReturnsHostCodeAndFreesTheList) {
  addPathWith(3, kArtSelected);
  addPathWith(3, kArtSelected);
  test::ArtSpy spy;
  Plan().FailAt("SetArtUserAttr", 1, kTestErr);
  EXPECT_EQ(DeselectAll(), kTestErr);
  // The first failed write stops the loop, so the second path is never written, and the list is
  // still given back.
  EXPECT_EQ(Plan().calls("SetArtUserAttr").size(), 1u);
  EXPECT_EQ(liveLists(), 0u);
}

// ---- CheckEditable and ReleaseFromParent

struct ParentCase {
  const char* name;
  ArtType parentType;
  std::int32_t parentAttr;
  bool refused;
};

// The expected results refuse only a text-path parent with the fully-selected bit, whether or not
// its selected bit is set. Groups and compound paths never refuse.
const ParentCase kParentCases[] = {
    {"fully selected text path", ArtType::TextPath, kArtSelected | kArtFullySelected, true},
    {"text path with only the fully-selected bit", ArtType::TextPath, kArtFullySelected, true},
    {"selected text path", ArtType::TextPath, kArtSelected, false},
    {"unselected text path", ArtType::TextPath, 0, false},
    {"fully selected group", ArtType::Group, kArtSelected | kArtFullySelected, false},
    {"fully selected compound path", ArtType::CompoundPath, kArtSelected | kArtFullySelected, false},
};

TEST_F(PathAccessTest, CheckEditableRefusesPathOnFullySelectedTextPath) {
  for (const ParentCase& c : kParentCases) {
    SCOPED_TRACE(c.name);
    const ArtId parent = add(c.parentType, quillhost::kNoArt, c.parentAttr);
    const ArtId path = add(ArtType::Path, parent, kArtSelected | kArtFullySelected);
    // The same path bits are used throughout, so only the parent decides the outcome.
    EXPECT_EQ(CheckEditable(handle(path)), c.refused ? kTextPathFullySelectedErr : kNoErr);
    // Only a question: nothing changes.
    EXPECT_EQ(attr(parent), c.parentAttr);
    EXPECT_EQ(attr(path), kArtSelected | kArtFullySelected);
  }
}

TEST_F(PathAccessTest, CheckEditableOfTopLevelAndMissingArt) {
  const ArtId path = addPathWith(3, kArtSelected | kArtFullySelected);
  // A top-level path has no text-path parent and is editable.
  EXPECT_EQ(CheckEditable(handle(path)), kNoErr);
  // A handle that names no art gives kBadArtErr.
  EXPECT_EQ(CheckEditable(handle(kNoSuchArt)), kBadArtErr);
}

TEST_F(PathAccessTest, ReleaseFromParentClearsFullySelectedOnTextPathAndPath) {
  for (const ParentCase& c : kParentCases) {
    SCOPED_TRACE(c.name);
    const ArtId parent = add(c.parentType, quillhost::kNoArt, c.parentAttr);
    const ArtId path = add(ArtType::Path, parent, kArtSelected | kArtFullySelected);
    // released is preset to the opposite of the expected answer, so the check shows it is written
    // in both outcomes.
    bool released = !c.refused;
    ASSERT_EQ(ReleaseFromParent(handle(path), released), kNoErr);
    EXPECT_EQ(released, c.refused);
    if (c.refused) {
      // When it releases, the fully-selected bit is cleared on both the parent and the path, and
      // every other bit is kept.
      EXPECT_EQ(attr(parent), c.parentAttr & ~kArtFullySelected);
      EXPECT_EQ(attr(path), kArtSelected);
      // Once released, the path is editable.
      EXPECT_EQ(CheckEditable(handle(path)), kNoErr);
    } else {
      EXPECT_EQ(attr(parent), c.parentAttr);
      EXPECT_EQ(attr(path), kArtSelected | kArtFullySelected);
    }
  }
}

TEST_F(PathAccessTest, ReleaseFromParentFailuresReturnHostCode) {
  bool released = true;
  EXPECT_EQ(ReleaseFromParent(handle(kNoSuchArt), released), kBadArtErr);
  // On a missing art, released is left unwritten.
  EXPECT_TRUE(released);  // untouched

  const ArtId textPath = add(ArtType::TextPath, quillhost::kNoArt, kArtFullySelected);
  const ArtId path = add(ArtType::Path, textPath, kArtFullySelected);
  test::ArtSpy spy;
  // The first attribute write fails, so released stays false and the path keeps its bit.
  Plan().FailAt("SetArtUserAttr", 1, kTestErr);
  released = false;
  EXPECT_EQ(ReleaseFromParent(handle(path), released), kTestErr);
  EXPECT_FALSE(released);
  EXPECT_EQ(attr(path), kArtFullySelected);
}

// ---- ExpandPainted

class ExpandPaintedTest : public PathAccessTest {
 protected:
  ArtId stroked(ArtType type, bool stroke) {
    const ArtId art = add(type);
    // The stroke paint alone decides whether the art counts as stroked.
    doc().edit(art)->style.strokePaint = stroke ? 1 : 0;
    return art;
  }
};

TEST_F(ExpandPaintedTest, ExpandsStrokedPathsAndCompoundPathsOnly) {
  const ArtId path = stroked(ArtType::Path, true);
  const ArtId filledOnly = stroked(ArtType::Path, false);
  const ArtId compound = stroked(ArtType::CompoundPath, true);
  const ArtId group = stroked(ArtType::Group, true);
  const ArtId mystery = stroked(ArtType::Mystery, true);
  test::ExpandSpy spy;
  // The paths that are filled only, the group and the mystery art are skipped. Stroked paths and
  // compound paths are expanded in list order.
  ASSERT_EQ(ExpandPainted(handles({path, filledOnly, group, compound, mystery})), kNoErr);
  const std::vector<test::SpyCall> calls = Plan().calls("Expand");
  EXPECT_THAT(arts(calls), ElementsAreArray(handles({path, compound})));
  for (const test::SpyCall& c : calls) {
    EXPECT_EQ(c.first, 4);   // options: the stroke
    EXPECT_EQ(c.second, 1);  // one step
  }
}

TEST_F(ExpandPaintedTest, FailedExpansionIsNotReported) {
  const ArtId first = stroked(ArtType::Path, true);
  const ArtId second = stroked(ArtType::Path, true);
  test::ExpandSpy spy;
  Plan().FailAt("Expand", 1, kTestErr);
  // A failed expansion is ignored: the second path is still expanded and the call returns kNoErr.
  EXPECT_EQ(ExpandPainted(handles({first, second})), kNoErr);
  EXPECT_THAT(arts(Plan().calls("Expand")), ElementsAreArray(handles({first, second})));
}

TEST_F(ExpandPaintedTest, FailureReadingTheTypeStops) {
  const ArtId first = stroked(ArtType::Path, true);
  const ArtId last = stroked(ArtType::Path, true);
  test::ExpandSpy spy;
  // A failure reading the type stops at once: the missing handle gives kBadArtErr and the last
  // path is never expanded.
  EXPECT_EQ(ExpandPainted(handles({first, kNoSuchArt, last})), kBadArtErr);
  EXPECT_THAT(arts(Plan().calls("Expand")), ElementsAre(handle(first)));
}

TEST_F(ExpandPaintedTest, NothingHappensWithoutTheExpandSuite) {
  const ArtId path = stroked(ArtType::Path, true);
  test::ExpandSpy spy;
  const AIExpandSuite* held = Suites().expand;
  // The slot is emptied after the spy is built and refilled before the spy's destructor runs, so
  // the spy still restores the host's table.
  Suites().expand = nullptr;
  // Without the expand suite the call returns kNoErr without touching the list, even though it
  // holds a missing handle.
  EXPECT_EQ(ExpandPainted(handles({path, kNoSuchArt})), kNoErr);
  Suites().expand = held;
  EXPECT_TRUE(Plan().calls("Expand").empty());
}

TEST_F(ExpandPaintedTest, EmptyListIsNoWork) {
  test::ExpandSpy spy;
  // An empty list makes no spied call of any kind.
  EXPECT_EQ(ExpandPainted({}), kNoErr);
  EXPECT_TRUE(Plan().calls().empty());
}

}  // namespace
}  // namespace qm

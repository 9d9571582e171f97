/*
 * Checks the path-segment helpers: the pure Neighbours index rule, SegmentBuffer loading a path
 * into a host-allocated block, and the three ways of writing records back (WriteSegments over a
 * same-count range, ReplaceAnchor swapping one anchor for several, WriteAllSegments setting a new
 * count). All tests except the Neighbours table run against the reference host through
 * HostSession: paths are built with addPath and read back with segments() and closed(). Failures
 * are injected by arming a spy and calling Plan().FailAt on a named host call. Each test then
 * checks the returned code, that the path is unchanged, and that buffers() shows no block left
 * behind.
 */
#include "pathio/SegmentBuffer.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "HostSpies.h"
#include "geometry/GeometryMatchers.h"
#include "support/HostSession.h"

namespace qm {
namespace {

using quillhost::ArtId;
using test::PathSpy;
using test::Plan;
using test::SegmentEq;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Pointwise;

// A non-finite coordinate, used to make a write fail partway through, at the point where the host
// inserts or sets records.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Two segment lists are equal record for record.
MATCHER(SegmentsEqual, "") {
  // Pointwise passes each pair as a tuple of actual and expected; the expected record becomes the
  // SegmentEq argument, so a failure message describes the actual one against it.
  const AIPathSegment& a = std::get<0>(arg);
  const AIPathSegment& b = std::get<1>(arg);
  return ::testing::ExplainMatchResult(SegmentEq(b), a, result_listener);
}

// ---- Neighbours (pure)

TEST(Neighbours, RulesForOpenAndClosedPaths) {
  using Opt = std::optional<std::int16_t>;
  // The empty optional stands for a missing neighbour; the integer literals in the table convert
  // to engaged optionals.
  const Opt none;
  // Each row gives anchor index i, anchor count n and the closed flag, then the expected previous
  // and next indices.
  struct Case {
    const char* name;
    std::int16_t i, n;
    bool closed;
    Opt previous, next;
  } cases[] = {
      {"closed, middle", 1, 3, true, 0, 2},
      {"closed, first wraps to last", 0, 3, true, 2, 1},
      {"closed, last wraps to first", 2, 3, true, 1, 0},
      {"open, middle", 2, 5, false, 1, 3},
      {"open, first has no previous", 0, 5, false, none, 1},
      {"open, last has no next", 4, 5, false, 3, none},
      // Two anchors: an open path has no anchor with both neighbours; a
      // closed one sees the other anchor on both sides.
      {"open pair, first", 0, 2, false, none, 1},
      {"open pair, second", 1, 2, false, 0, none},
      {"closed pair, first", 0, 2, true, 1, 1},
      {"closed pair, second", 1, 2, true, 0, 0},
      {"closed single anchor is not its own neighbour", 0, 1, true, none, none},
      {"open single anchor", 0, 1, false, none, none},
      {"index past the end", 3, 3, true, none, none},
      {"negative index", -1, 3, true, none, none},
      {"no anchors", 0, 0, true, none, none},
      {"largest path, last anchor wraps", 32766, 32767, true, 32765, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both neighbours come back in one call. The last row uses the largest int16 count, so the
    // wrap from 32766 to 0 is checked at the very edge of the 16-bit range.
    const NeighbourIndices got = Neighbours(c.i, c.n, c.closed);
    EXPECT_EQ(got.previous, c.previous);
    EXPECT_EQ(got.next, c.next);
  }
}

// ---- Against the reference host

class SegmentBufferTest : public HostSession {
 protected:
  // Counts the blocks the host still holds under kSegmentBufferName, so a test can see whether a
  // SegmentBuffer kept or released its allocation.
  std::size_t buffers() const { return liveBlocks(kSegmentBufferName); }
};

// Four anchors mixing smooth and corner points so that neighbouring records differ; it is the
// baseline that every failed write must leave in place.
const std::vector<AIPathSegment> kCurvy = {
    Smooth({0, 0}, {-5, 2}, {5, -2}),
    Smooth({20, 10}, {15, 5}, {25, 15}),
    Corner(40, 0),
    Smooth({30, -20}, {35, -20}, {25, -20}),
};

TEST_F(SegmentBufferTest, LoadReadsCountClosedFlagAndEverySegment) {
  // Both flags are run because Load reads the closed flag through a separate host call from the
  // segments.
  for (bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    const ArtId path = addPath(kCurvy, closed);
    {
      SegmentBuffer buffer;
      ASSERT_EQ(buffer.Load(handle(path)), kNoErr);
      EXPECT_EQ(buffer.Count(), 4);
      EXPECT_EQ(buffer.Closed(), closed);
      EXPECT_THAT(buffer.Segments(), Pointwise(SegmentsEqual(), kCurvy));
      EXPECT_EQ(buffers(), 1u);
    }
    // The buffer lived in the inner scope, so a count of 0 here shows that destruction returned
    // its block.
    EXPECT_EQ(buffers(), 0u);
  }
}

// An empty path loads successfully without allocating, so buffers() stays 0 even while the buffer
// is alive.
TEST_F(SegmentBufferTest, PathWithoutSegmentsAllocatesNothing) {
  const ArtId path = addPath(std::vector<AIPathSegment>{}, false);
  SegmentBuffer buffer;
  ASSERT_EQ(buffer.Load(handle(path)), kNoErr);
  EXPECT_EQ(buffer.Count(), 0);
  EXPECT_TRUE(buffer.Segments().empty());
  EXPECT_EQ(buffers(), 0u);
}

TEST_F(SegmentBufferTest, FailedLoadReturnsHostCodeAndKeepsEarlierContent) {
  const ArtId path = addPath(kCurvy, true);
  const ArtId group = *doc().newArt(quillhost::ArtType::Group, kPlaceInsideOnTop, quillhost::kNoArt);
  SegmentBuffer buffer;
  ASSERT_EQ(buffer.Load(handle(path)), kNoErr);

  // A group is not a path: the host's code comes back and the buffer keeps the earlier path's
  // records, closed flag and single block.
  EXPECT_EQ(buffer.Load(handle(group)), kWrongArtTypeErr);
  EXPECT_EQ(buffer.Count(), 4);
  EXPECT_TRUE(buffer.Closed());
  EXPECT_THAT(buffer.Segments(), Pointwise(SegmentsEqual(), kCurvy));
  EXPECT_EQ(buffers(), 1u);
}

TEST_F(SegmentBufferTest, EveryFailingStepOfLoadFreesItsBlock) {
  const ArtId path = addPath(kCurvy, false);
  const ASErr code = FourCharCode("tEsT");
  // Each of Load's three host reads is failed on its first call in turn; whichever step fails, the
  // buffer ends empty with no live block and returns the injected code as is.
  for (const char* op : {"GetPathSegmentCount", "GetPathClosed", "GetPathSegments"}) {
    SCOPED_TRACE(op);
    PathSpy spy;
    Plan().FailAt(op, 1, code);
    SegmentBuffer buffer;
    EXPECT_EQ(buffer.Load(handle(path)), code);
    EXPECT_EQ(buffer.Count(), 0);
    EXPECT_EQ(buffers(), 0u);
  }
  // Loading only reads, so the path must still match the original after all three failures.
  EXPECT_THAT(segments(path), Pointwise(SegmentsEqual(), kCurvy));
}

TEST_F(SegmentBufferTest, AllocationFailureReturnsHostCode) {
  const ArtId path = addPath(kCurvy, false);
  test::BlocksSpy spy;
  Plan().FailAt("AllocateBlock", 1, kOutOfMemoryErr);
  SegmentBuffer buffer;
  // An allocation failure passes the host's code through and leaves nothing allocated.
  EXPECT_EQ(buffer.Load(handle(path)), kOutOfMemoryErr);
  EXPECT_EQ(buffers(), 0u);
  EXPECT_THAT(segments(path), Pointwise(SegmentsEqual(), kCurvy));
}

TEST_F(SegmentBufferTest, MovingHandsOverTheOneBlock) {
  const ArtId path = addPath(kCurvy, true);
  {
    SegmentBuffer first;
    ASSERT_EQ(first.Load(handle(path)), kNoErr);
    SegmentBuffer second = std::move(first);
    // The moved-from buffer reports no records, while the target holds all four.
    EXPECT_EQ(first.Count(), 0);
    EXPECT_EQ(second.Count(), 4);
    SegmentBuffer third;
    ASSERT_EQ(third.Load(handle(path)), kNoErr);
    EXPECT_EQ(buffers(), 2u);
    third = std::move(second);  // third's own block goes back
    EXPECT_EQ(buffers(), 1u);
    EXPECT_THAT(third.Segments(), Pointwise(SegmentsEqual(), kCurvy));
  }
  // All three buffers have been destroyed, and the block handed between them is no longer live.
  EXPECT_EQ(buffers(), 0u);
}

// ---- Write-back form 2: replace one anchor

struct ReplaceCase {
  // A case name, the closed flag of the triangle, and the anchor index to replace.
  const char* name;
  bool closed;
  std::int16_t index;
};

TEST_F(SegmentBufferTest, ReplacingAnchorShiftsTheRest) {
  const std::vector<AIPathSegment> triangle = {Corner(0, 0), Corner(100, 0), Corner(50, 80)};
  const std::vector<AIPathSegment> fillet = {Smooth({10, 0}, {10, 0}, {5, 0}), Smooth({4, 7}, {6, 9}, {4, 7})};
  const ReplaceCase cases[] = {
      {"closed, first anchor", true, 0},
      {"closed, middle anchor", true, 1},
      {"closed, last anchor", true, 2},
      {"open, middle anchor", false, 1},
  };
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ArtId path = addPath(triangle, c.closed);
    ASSERT_EQ(ReplaceAnchor(handle(path), c.index, fillet), kNoErr);

    // The expected list is built by erase then insert. For example, index 1 gives Corner(0,0),
    // fillet[0], fillet[1], Corner(50,80): four anchors, with the last one shifted up by one.
    std::vector<AIPathSegment> expected = triangle;
    expected.erase(expected.begin() + c.index);
    expected.insert(expected.begin() + c.index, fillet.begin(), fillet.end());
    EXPECT_THAT(segments(path), Pointwise(SegmentsEqual(), expected));
    EXPECT_EQ(closed(path), c.closed);
    EXPECT_EQ(buffers(), 0u);
  }
}

// Replacing anchor 0 of a closed path puts both new anchors at the front instead of splitting them
// around the wrap, and the path stays closed.
TEST_F(SegmentBufferTest, ClosedTriangleCornerZeroBecomesTwoAnchorsAtTheStart) {
  const ArtId path = addPath(std::vector<AIRealPoint>{{0, 0}, {100, 0}, {50, 80}}, true);
  const AIPathSegment first = Smooth({10, 0}, {10, 0}, {4.5, 0});
  const AIPathSegment second = Smooth({5, 8}, {7.5, 12}, {5, 8});
  const AIPathSegment both[] = {first, second};
  ASSERT_EQ(ReplaceAnchor(handle(path), 0, both), kNoErr);
  EXPECT_THAT(segments(path), ElementsAre(SegmentEq(first), SegmentEq(second), SegmentEq(Corner(100, 0)),
                                          SegmentEq(Corner(50, 80))));
  EXPECT_TRUE(closed(path));
}

TEST_F(SegmentBufferTest, FailedInsertionKeepsTheReplacedAnchor) {
  const std::vector<AIPathSegment> original = kCurvy;
  const AIPathSegment fresh[] = {Corner(1, 1), Corner(2, 2)};
  const ASErr code = FourCharCode("tEsT");
  PathSpy spy;
  // One spy serves all four passes, so the plan is reset and re-armed before each one. Each pass
  // fails the insertion that follows the delete, and the path must come back whole.
  for (std::int16_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const ArtId path = addPath(original, true);
    Plan().Reset();
    Plan().FailAt("InsertPathSegments", 1, code);
    EXPECT_EQ(ReplaceAnchor(handle(path), i, fresh), code);
    EXPECT_THAT(segments(path), Pointwise(SegmentsEqual(), original));
  }
}

TEST_F(SegmentBufferTest, HostRefusalInTheMiddleOfReplaceIsReturnedUnchanged) {
  // The host refuses non-finite records only at the insertion, after the
  // old anchor is gone: the code comes back and the anchor is back in place.
  const ArtId path = addPath(kCurvy, false);
  const AIPathSegment bad[] = {Corner(1, 1), Corner(kNaN, 2)};
  // The NaN record is refused only at insertion, so the old anchor has already been deleted by the
  // time kBadParameterErr is returned.
  EXPECT_EQ(ReplaceAnchor(handle(path), 2, bad), kBadParameterErr);
  EXPECT_THAT(segments(path), Pointwise(SegmentsEqual(), kCurvy));
}

TEST_F(SegmentBufferTest, FailedDeletionChangesNothing) {
  const ArtId path = addPath(kCurvy, false);
  const AIPathSegment fresh[] = {Corner(1, 1)};
  PathSpy spy;
  Plan().FailAt("DeletePathSegments", 1, kCantHappenErr);
  EXPECT_EQ(ReplaceAnchor(handle(path), 1, fresh), kCantHappenErr);
  // A failed delete ends the call before any insertion is attempted.
  EXPECT_TRUE(Plan().calls("InsertPathSegments").empty());
  EXPECT_THAT(segments(path), Pointwise(SegmentsEqual(), kCurvy));
}

TEST_F(SegmentBufferTest, ReplaceOutsideThePathReturnsHostCode) {
  const ArtId path = addPath(kCurvy, true);
  const AIPathSegment fresh[] = {Corner(1, 1)};
  // With four anchors, index 4 is past the end and -1 is before the start; both give the host's
  // out-of-range code.
  EXPECT_EQ(ReplaceAnchor(handle(path), 4, fresh), kIndexOutOfRangeErr);
  EXPECT_EQ(ReplaceAnchor(handle(path), -1, fresh), kIndexOutOfRangeErr);
  EXPECT_THAT(segments(path), Pointwise(SegmentsEqual(), kCurvy));
}

TEST_F(SegmentBufferTest, ReplaceThatWouldPassSixteenBitsChangesNothing) {
  // 32767 is the int16 maximum. Replacing one anchor with two would make 32768, so the call is
  // refused with kTooManySegmentsErr before anything is deleted.
  std::vector<AIPathSegment> full(32767, Corner(3, 4));
  full.front() = Corner(0, 0);
  const ArtId path = addPath(full, false);
  const AIPathSegment two[] = {Corner(1, 1), Corner(2, 2)};
  PathSpy spy;
  EXPECT_EQ(ReplaceAnchor(handle(path), 0, two), kTooManySegmentsErr);
  EXPECT_TRUE(Plan().calls("DeletePathSegments").empty());
  EXPECT_EQ(segments(path).size(), 32767u);
  // One for one still fits.
  EXPECT_EQ(ReplaceAnchor(handle(path), 0, std::span(two, 1)), kNoErr);
  EXPECT_THAT(segments(path).front(), SegmentEq(two[0]));
}

// ---- Write-back form 1: same count

TEST_F(SegmentBufferTest, WriteSegmentsOverwritesOnlyTheRange) {
  const ArtId path = addPath(kCurvy, true);
  const AIPathSegment changed[] = {Corner(7, 7), Smooth({8, 8}, {9, 9}, {7, 9})};
  // Two records written from index 1 overwrite anchors 1 and 2; anchors 0 and 3 and the closed
  // flag are left alone.
  ASSERT_EQ(WriteSegments(handle(path), 1, changed), kNoErr);
  EXPECT_THAT(segments(path),
              ElementsAre(SegmentEq(kCurvy[0]), SegmentEq(changed[0]), SegmentEq(changed[1]), SegmentEq(kCurvy[3])));
  EXPECT_TRUE(closed(path));
}

TEST_F(SegmentBufferTest, WriteSegmentsFailureReturnsHostCode) {
  const ArtId path = addPath(kCurvy, true);
  const AIPathSegment changed[] = {Corner(7, 7), Corner(8, 8)};
  // Writing two records from index 3 of a four-anchor path runs past the end; the host's code
  // comes back and not even record 3 is changed.
  EXPECT_EQ(WriteSegments(handle(path), 3, changed), kIndexOutOfRangeErr);
  EXPECT_THAT(segments(path), Pointwise(SegmentsEqual(), kCurvy));
}

TEST_F(SegmentBufferTest, LoadEditWriteRoundTrip) {
  const ArtId path = addPath(kCurvy, false);
  {
    SegmentBuffer buffer;
    ASSERT_EQ(buffer.Load(handle(path)), kNoErr);
    // Segments() gives a writable view, so edits made in the buffer are written straight back from
    // it while the buffer is still alive.
    for (AIPathSegment& s : buffer.Segments()) s.corner = 1;
    ASSERT_EQ(WriteSegments(handle(path), 0, buffer.Segments()), kNoErr);
  }
  for (const AIPathSegment& s : segments(path)) EXPECT_EQ(s.corner, 1);
  EXPECT_EQ(buffers(), 0u);
}

// ---- Write-back form 3: new count

TEST_F(SegmentBufferTest, WriteAllSegmentsSetsCountThenRecords) {
  // The cases grow the path from four anchors to six, shrink it to two, keep four, and empty it.
  struct Case {
    const char* name;
    std::vector<AIPathSegment> records;
  } cases[] = {
      {"more anchors", {Corner(0, 0), Corner(1, 0), Corner(2, 1), Corner(3, 3), Corner(4, 6), Corner(5, 10)}},
      {"fewer anchors", {Smooth({0, 0}, {1, 1}, {-1, -1}), Corner(9, 9)}},
      {"same count", {Corner(4, 0), Corner(3, 0), Corner(2, 0), Corner(1, 0)}},
      {"no anchors", {}},
  };
  for (const auto& c : cases) {
    for (bool isClosed : {true, false}) {
      SCOPED_TRACE(::testing::Message() << c.name << (isClosed ? ", closed" : ", open"));
      const ArtId path = addPath(kCurvy, isClosed);
      // The closed flag is not part of the records, so it must survive every count change.
      ASSERT_EQ(WriteAllSegments(handle(path), c.records), kNoErr);
      EXPECT_THAT(segments(path), Pointwise(SegmentsEqual(), c.records));
      EXPECT_EQ(closed(path), isClosed);
      EXPECT_EQ(buffers(), 0u);
    }
  }
}

TEST_F(SegmentBufferTest, WriteAllSegmentsFailureAfterTheCountChangeRestoresThePath) {
  const std::vector<AIPathSegment> longer = {Corner(0, 0), Corner(1, 0), Corner(2, 1), Corner(3, 3), Corner(4, 6)};
  const std::vector<AIPathSegment> shorter = {Corner(0, 0), Corner(1, 0)};
  for (const auto* records : {&longer, &shorter}) {
    SCOPED_TRACE(records->size());
    const ArtId path = addPath(kCurvy, true);
    PathSpy spy;
    // The record write fails after the count has already changed; for both the longer and the
    // shorter list, the path goes back to its original four records.
    Plan().FailAt("SetPathSegments", 1, kCantHappenErr);
    EXPECT_EQ(WriteAllSegments(handle(path), *records), kCantHappenErr);
    EXPECT_THAT(segments(path), Pointwise(SegmentsEqual(), kCurvy));
    EXPECT_EQ(buffers(), 0u);
  }
}

TEST_F(SegmentBufferTest, HostRefusalInTheMiddleOfWriteAllIsReturnedUnchanged) {
  const ArtId path = addPath(kCurvy, false);
  const std::vector<AIPathSegment> bad = {Corner(0, 0), Corner(1, kNaN), Corner(2, 2), Corner(3, 3), Corner(4, 4)};
  // The NaN record is refused at the set step, after the count change, and the original path is
  // restored.
  EXPECT_EQ(WriteAllSegments(handle(path), bad), kBadParameterErr);
  EXPECT_THAT(segments(path), Pointwise(SegmentsEqual(), kCurvy));
  EXPECT_EQ(buffers(), 0u);
}

TEST_F(SegmentBufferTest, WriteAllSegmentsStopsAtAFailedCountChange) {
  const ArtId path = addPath(kCurvy, false);
  const std::vector<AIPathSegment> records = {Corner(0, 0), Corner(1, 0)};
  PathSpy spy;
  // If the count change itself fails, the records are never set.
  Plan().FailAt("SetPathSegmentCount", 1, kOutOfMemoryErr);
  EXPECT_EQ(WriteAllSegments(handle(path), records), kOutOfMemoryErr);
  EXPECT_TRUE(Plan().calls("SetPathSegments").empty());
  EXPECT_THAT(segments(path), Pointwise(SegmentsEqual(), kCurvy));
  EXPECT_EQ(buffers(), 0u);
}

TEST_F(SegmentBufferTest, WriteBackToArtThatIsNoPathReturnsHostCode) {
  const ArtId group = *doc().newArt(quillhost::ArtType::Group, kPlaceInsideOnTop, quillhost::kNoArt);
  const AIPathSegment one[] = {Corner(1, 1)};
  // All three write-back forms refuse a group with the host's code and allocate nothing.
  EXPECT_EQ(WriteSegments(handle(group), 0, one), kWrongArtTypeErr);
  EXPECT_EQ(ReplaceAnchor(handle(group), 0, one), kWrongArtTypeErr);
  EXPECT_EQ(WriteAllSegments(handle(group), one), kWrongArtTypeErr);
  EXPECT_EQ(buffers(), 0u);
}

}  // namespace
}  // namespace qm

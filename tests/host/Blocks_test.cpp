/*
 * Exercises the host's block suite through the HostSession fixture. Blocks are allocated,
 * reallocated and freed through the suite's function pointers, and the fixture's liveBlocks counts
 * the blocks still open under each debug name. Each test frees what it allocates. The checks cover
 * renaming on reallocation, refused frees of pointers the suite did not hand out, and failing
 * sizes that leave earlier state untouched.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "QMCodes.h"
#include "hostapi/HostSuites.h"
#include "support/HostSession.h"

namespace {

class BlocksTest : public HostSession {
 protected:
  // Dereferences the suite table from qm::Suites() without a check, so the session must have set
  // the suites up before any test calls it.
  const SPBlocksSuite& blocks() const { return *qm::Suites().blocks; }
};

TEST_F(BlocksTest, BlocksAreTrackedByDebugName) {
  void* a = nullptr;
  void* b = nullptr;
  void* record = nullptr;
  ASSERT_EQ(blocks().AllocateBlock(64, "segs buffer", &a), qm::kNoErr);
  ASSERT_EQ(blocks().AllocateBlock(32, "segs buffer", &b), qm::kNoErr);
  ASSERT_EQ(blocks().AllocateBlock(8, "RoundCornerParams", &record), qm::kNoErr);
  // Writing all 64 bytes checks that the block really has the requested size.
  std::memset(a, 0xab, 64);
  EXPECT_EQ(liveBlocks("segs buffer"), 2u);
  EXPECT_EQ(liveBlocks("RoundCornerParams"), 1u);
  ASSERT_EQ(blocks().FreeBlock(a), qm::kNoErr);
  ASSERT_EQ(blocks().FreeBlock(b), qm::kNoErr);
  EXPECT_EQ(liveBlocks("segs buffer"), 0u);
  ASSERT_EQ(blocks().FreeBlock(record), qm::kNoErr);
  EXPECT_TRUE(host().liveBlocks().empty());
}

TEST_F(BlocksTest, ReallocateKeepsTheContent) {
  void* block = nullptr;
  ASSERT_EQ(blocks().AllocateBlock(4, "grow", &block), qm::kNoErr);
  std::memcpy(block, "abc", 4);
  void* grown = nullptr;
  // Reallocation gives the block the name passed here. The count under the old name drops to zero,
  // while the first four bytes, "abc" and its terminator, survive the move.
  ASSERT_EQ(blocks().ReallocateBlock(block, 4096, "grown", &grown), qm::kNoErr);
  EXPECT_STREQ(static_cast<const char*>(grown), "abc");
  EXPECT_EQ(liveBlocks("grown"), 1u);
  EXPECT_EQ(liveBlocks("grow"), 0u);
  void* fresh = nullptr;
  // A null block makes reallocation act as a fresh allocation.
  ASSERT_EQ(blocks().ReallocateBlock(nullptr, 16, "fresh", &fresh), qm::kNoErr);
  EXPECT_EQ(blocks().FreeBlock(fresh), qm::kNoErr);
  EXPECT_EQ(blocks().FreeBlock(grown), qm::kNoErr);
}

TEST_F(BlocksTest, ForeignAndDoubleFreesAnswerACode) {
  void* block = nullptr;
  ASSERT_EQ(blocks().AllocateBlock(16, "segs buffer", &block), qm::kNoErr);
  int local = 0;
  EXPECT_EQ(blocks().FreeBlock(&local), qm::kBadParameterErr);
  // A pointer one byte inside a live block is refused as well, and the block itself stays live.
  EXPECT_EQ(blocks().FreeBlock(static_cast<char*>(block) + 1), qm::kBadParameterErr);
  EXPECT_EQ(liveBlocks("segs buffer"), 1u);
  EXPECT_EQ(blocks().FreeBlock(block), qm::kNoErr);
  EXPECT_EQ(blocks().FreeBlock(block), qm::kBadParameterErr);
  EXPECT_EQ(blocks().FreeBlock(nullptr), qm::kNoErr);
  void* out = nullptr;
  // Reallocating a pointer the suite never handed out is refused the same way.
  EXPECT_EQ(blocks().ReallocateBlock(&local, 8, "x", &out), qm::kBadParameterErr);
  EXPECT_EQ(out, nullptr);
}

TEST_F(BlocksTest, ImpossibleSizesAnswerOutOfMemory) {
  void* block = nullptr;
  // A negative count turned into a size must not take the host down.
  EXPECT_EQ(blocks().AllocateBlock(static_cast<size_t>(-24), "segs buffer", &block), qm::kOutOfMemoryErr);
  // After a failed allocation the out pointer is null.
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(blocks().AllocateBlock(8, "x", nullptr), qm::kBadParameterErr);
  // A null debug name is accepted; the block is then counted under the empty name, as the check
  // further down shows.
  ASSERT_EQ(blocks().AllocateBlock(8, nullptr, &block), qm::kNoErr);
  void* grown = nullptr;
  // static_cast<size_t>(-1) is the largest size_t. The reallocation fails without touching or
  // releasing the old block.
  EXPECT_EQ(blocks().ReallocateBlock(block, static_cast<size_t>(-1), "x", &grown), qm::kOutOfMemoryErr);
  EXPECT_EQ(liveBlocks(""), 1u);  // the old block is intact
  EXPECT_EQ(blocks().FreeBlock(block), qm::kNoErr);
}

}  // namespace

/*
 * Tests the matching-art suite on a small document: a selected path, a selected and fully selected
 * compound path holding an unselected inner path, and a locked path. Each answer is a block the
 * host allocates; the caller reads the handles out of it and must give it back through the memory
 * suite's dispose. The fixture's match and take do both at once, and the tests check the host's
 * live memory count to prove every block came back and that bad calls allocate nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "QMCodes.h"
#include "hostapi/HostSuites.h"
#include "support/HostSession.h"

namespace {

using quillhost::ArtId;
using quillhost::ArtType;

// Builds, in paint order, path (selected, as the queries below expect), compound with its inner
// path, and locked, which carries only the locked attribute.
class MatchingArtTest : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    path = addPath(std::vector<AIRealPoint>{{0, 0}, {1, 0}}, false, true);
    compound = *doc().newArt(ArtType::CompoundPath, kPlaceInsideOnTop, quillhost::kNoArt);
    inner = *doc().newArt(ArtType::Path, kPlaceInsideOnTop, compound);
    doc().edit(compound)->userAttr = kArtSelected | kArtFullySelected;
    locked = addPath(std::vector<AIRealPoint>{{0, 0}}, false, false);
    doc().edit(locked)->userAttr = kArtLocked;
  }

  // Runs a query and gives the result back to the host at once.
  std::vector<ArtId> match(const std::vector<AIMatchingArtQuery>& queries) {
    AIArtHandle** matches = nullptr;
    // Starts at -1 so an answer that leaves count unwritten is not taken for an empty result.
    int32_t count = -1;
    // The query count is passed as int16_t.
    EXPECT_EQ(qm::Suites().matchingArt->GetMatchingArt(queries.data(), static_cast<int16_t>(queries.size()), &matches, &count),
              qm::kNoErr);
    return take(matches, count);
  }

  // Reads count handles in the order the suite gave, then disposes the block even when count is 0.
  std::vector<ArtId> take(AIArtHandle** matches, int32_t count) {
    std::vector<ArtId> out;
    for (int32_t i = 0; i < count; ++i) out.push_back(id((*matches)[i]));
    EXPECT_EQ(qm::Suites().mdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches)), qm::kNoErr);
    return out;
  }

  ArtId path = 0, compound = 0, inner = 0, locked = 0;
};

// A query matches art of its type whose attributes, masked by the second field, equal the third:
// {kPathArt, kArtSelected, 0} finds the unselected paths inner and locked. Several queries find
// the union, in paint order; no groups exist, so the last answer is empty.
TEST_F(MatchingArtTest, QueriesByTypeAndAttributes) {
  struct Query {
    const char* name;
    std::vector<AIMatchingArtQuery> queries;
    std::vector<ArtId> expected;
  };
  const Query cases[] = {
      {"selected paths", {{kPathArt, kArtSelected, kArtSelected}}, {path}},
      {"every path", {{kPathArt, 0, 0}}, {path, inner, locked}},
      {"selected paths, compound paths and mystery art",
       {{kPathArt, kArtSelected, kArtSelected},
        {kCompoundPathArt, kArtSelected, kArtSelected},
        {kMysteryPathArt, kArtSelected, kArtSelected}},
       {path, compound}},
      {"unselected paths", {{kPathArt, kArtSelected, 0}}, {inner, locked}},
      {"locked art of any kind", {{kAnyArt, kArtLocked, kArtLocked}}, {locked}},
      {"fully selected compound paths", {{kCompoundPathArt, kArtFullySelected, kArtFullySelected}}, {compound}},
      {"groups: none", {{kGroupArt, 0, 0}}, {}},
  };
  for (const Query& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(match(c.queries), c.expected);
  }
  // Every answer went back through match, so no block may remain.
  EXPECT_EQ(host().liveMemoryCount(), 0u);
}

// The inner path is not listed although its compound is selected: only art with its own selection
// flag matches.
TEST_F(MatchingArtTest, SelectedArtInPaintOrder) {
  AIArtHandle** matches = nullptr;
  int32_t count = 0;
  ASSERT_EQ(qm::Suites().matchingArt->GetSelectedArt(&matches, &count), qm::kNoErr);
  EXPECT_EQ(take(matches, count), (std::vector<ArtId>{path, compound}));
}

TEST_F(MatchingArtTest, NothingFoundIsAnEmptyAnswer) {
  doc().edit(path)->userAttr = 0;
  doc().edit(compound)->userAttr = 0;
  // Pointed at itself, a non-null value, to prove the suite writes null on an empty answer.
  AIArtHandle** matches = reinterpret_cast<AIArtHandle**>(&matches);
  int32_t count = -1;
  ASSERT_EQ(qm::Suites().matchingArt->GetSelectedArt(&matches, &count), qm::kNoErr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(matches, nullptr);
  // Disposing a null handle is accepted, so callers may dispose an empty answer unchecked.
  EXPECT_EQ(qm::Suites().mdMemory->MdMemoryDisposeHandle(nullptr), qm::kNoErr);
}

// Null arrays, zero or negative counts and null outputs are refused without allocating anything.
TEST_F(MatchingArtTest, BadQueriesAndForeignHandles) {
  AIArtHandle** matches = nullptr;
  int32_t count = 0;
  const AIMatchingArtQuery query{kPathArt, 0, 0};
  const auto& suite = *qm::Suites().matchingArt;
  EXPECT_EQ(suite.GetMatchingArt(nullptr, 1, &matches, &count), qm::kBadParameterErr);
  EXPECT_EQ(suite.GetMatchingArt(&query, 0, &matches, &count), qm::kBadParameterErr);
  EXPECT_EQ(suite.GetMatchingArt(&query, -3, &matches, &count), qm::kBadParameterErr);
  EXPECT_EQ(suite.GetMatchingArt(&query, 1, nullptr, &count), qm::kBadParameterErr);
  EXPECT_EQ(suite.GetMatchingArt(&query, 1, &matches, nullptr), qm::kBadParameterErr);
  EXPECT_EQ(suite.GetSelectedArt(nullptr, &count), qm::kBadParameterErr);
  EXPECT_EQ(host().liveMemoryCount(), 0u);

  ASSERT_EQ(suite.GetMatchingArt(&query, 1, &matches, &count), qm::kNoErr);
  int local = 0;
  // A pointer the host never gave out is refused and the real block stays live; disposing the same
  // block twice is refused the second time.
  EXPECT_EQ(qm::Suites().mdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(&local)),
            qm::kBadParameterErr);
  EXPECT_EQ(host().liveMemoryCount(), 1u);
  ASSERT_EQ(qm::Suites().mdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches)), qm::kNoErr);
  EXPECT_EQ(qm::Suites().mdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches)),
            qm::kBadParameterErr);
}

}  // namespace

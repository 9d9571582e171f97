/*
 * Checks the suite registry through the host's basic suite, the way a plug-in reaches it: each
 * listed suite is offered once with a table, acquiring needs the exact name and version, and
 * acquisitions are counted until released. It also checks that only optional suites can be
 * switched off, and that an acquisition can be made to fail with a chosen code. Each test that
 * acquires a suite releases it again, so the outstanding counts are zero when it ends. The last
 * test builds its own host, because it needs the host to be destroyed partway through.
 */
#include "suites/SuiteRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "QMCodes.h"
#include "QMSuites.h"
#include "QMTextEngineSuites.h"
#include "core/Host.h"

namespace quillhost {
namespace {

// Fixture holding one Host; basic() reads the SPBasicSuite that the host hands out, which every
// acquire and release below goes through.
class SuiteRegistryTest : public ::testing::Test {
 protected:
  const SPBasicSuite& basic() const { return *host.basicSuite(); }
  Host host;
};

TEST_F(SuiteRegistryTest, OffersEveryListedSuiteOnce) {
  std::set<std::pair<std::string, int32_t>> seen;
  int textEngine = 0;
  for (const SuiteEntry& e : host.suites().entries()) {
    // A second entry with the same name and version makes insert return false, so a duplicate
    // fails here and is reported by name.
    EXPECT_TRUE(seen.insert({e.name, e.version}).second) << e.name;
    EXPECT_NE(e.table, nullptr) << e.name;
    // rfind starting at position 0 can only match at the start, so this counts the entries whose
    // name begins with "ATE ". That count must equal the text-engine suite count.
    if (e.name.rfind("ATE ", 0) == 0) ++textEngine;
  }
  EXPECT_EQ(textEngine, QM_TEXT_ENGINE_SUITE_COUNT);
  // Name and version pairs the registry must know; find returns null for a pair that is not
  // registered.
  const std::pair<const char*, int32_t> spotChecks[] = {
      {"SP Access Suite", 3}, {"AI Folders Suite", 5},   {"AI Document View Suite", 15}, {"AI Assertion Suite", 1},
      {"AI Expand Suite", 4}, {"AI Pathfinder Suite", 7}, {"ATE Undo Record Suite", 1},    {"SP Blocks Suite", 2}};
  for (const auto& [name, version] : spotChecks) {
    SCOPED_TRACE(name);
    EXPECT_NE(host.suites().find(name, version), nullptr);
  }
}

TEST_F(SuiteRegistryTest, AcquireNeedsTheExactNameAndVersion) {
  const void* table = nullptr;
  // Version 12 of the path suite exists. Version 11, a trailing space and lower case each answer
  // not found, because matching is exact.
  EXPECT_EQ(basic().AcquireSuite("AI Path Suite", 11, &table), qm::kSuiteNotFoundErr);
  EXPECT_EQ(basic().AcquireSuite("AI Path Suite ", 12, &table), qm::kSuiteNotFoundErr);
  EXPECT_EQ(basic().AcquireSuite("ai path suite", 12, &table), qm::kSuiteNotFoundErr);
  // A null name or a null out pointer is a bad parameter rather than not found.
  EXPECT_EQ(basic().AcquireSuite(nullptr, 12, &table), qm::kBadParameterErr);
  EXPECT_EQ(basic().AcquireSuite("AI Path Suite", 12, nullptr), qm::kBadParameterErr);
  // No failed call wrote the out pointer or counted as an acquisition.
  EXPECT_EQ(table, nullptr);
  EXPECT_EQ(host.suites().outstandingTotal(), 0);
}

TEST_F(SuiteRegistryTest, AcquisitionsAreCountedUntilReleased) {
  const void* first = nullptr;
  const void* second = nullptr;
  ASSERT_EQ(basic().AcquireSuite("AI Dictionary Suite", 10, &first), qm::kNoErr);
  ASSERT_EQ(basic().AcquireSuite("AI Dictionary Suite", 10, &second), qm::kNoErr);
  // Both acquisitions hand back the same table; only the count tells the two holders apart.
  EXPECT_EQ(first, second);
  EXPECT_EQ(host.suites().outstanding("AI Dictionary Suite"), 2);
  ASSERT_EQ(basic().ReleaseSuite("AI Dictionary Suite", 10), qm::kNoErr);
  ASSERT_EQ(basic().ReleaseSuite("AI Dictionary Suite", 10), qm::kNoErr);
  // Releasing more often than acquired, or releasing a name never held, answers bad parameter and
  // cannot drive the count below zero.
  EXPECT_EQ(basic().ReleaseSuite("AI Dictionary Suite", 10), qm::kBadParameterErr);
  EXPECT_EQ(basic().ReleaseSuite("No Such Suite", 1), qm::kBadParameterErr);
  EXPECT_EQ(basic().ReleaseSuite(nullptr, 1), qm::kBadParameterErr);
  EXPECT_EQ(host.suites().outstandingTotal(), 0);
  EXPECT_TRUE(host.suites().held().empty());
}

TEST_F(SuiteRegistryTest, PlaceholderSuitesAnswerNotImplemented) {
  const void* table = nullptr;
  // This suite is registered with a placeholder table whose NotImplemented entry answers
  // kNotImplementedErr.
  ASSERT_EQ(basic().AcquireSuite("ATE Story Suite", 1, &table), qm::kNoErr);
  EXPECT_EQ(static_cast<const QMPlaceholderSuite*>(table)->NotImplemented(), qm::kNotImplementedErr);
  basic().ReleaseSuite("ATE Story Suite", 1);
}

TEST_F(SuiteRegistryTest, OnlyOptionalSuitesCanBeSwitchedOff) {
  // setEnabled returns false for a suite that cannot be switched off, such as the path suite, and
  // returns true for an optional one such as expand.
  EXPECT_FALSE(host.suites().setEnabled("AI Path Suite", false));
  ASSERT_TRUE(host.suites().setEnabled(kAIExpandSuite, false));
  const void* table = nullptr;
  // A disabled suite answers not found until it is enabled again.
  EXPECT_EQ(basic().AcquireSuite(kAIExpandSuite, kAIExpandSuiteVersion, &table), qm::kSuiteNotFoundErr);
  ASSERT_TRUE(host.suites().setEnabled(kAIExpandSuite, true));
  EXPECT_EQ(basic().AcquireSuite(kAIExpandSuite, kAIExpandSuiteVersion, &table), qm::kNoErr);
  basic().ReleaseSuite(kAIExpandSuite, kAIExpandSuiteVersion);
}

TEST_F(SuiteRegistryTest, AForcedFailureAnswersItsCode) {
  const ASErr failure = qm::FourCharCode("AqsF");
  // From here, acquiring the undo suite answers the given code until the code is set back to
  // kNoErr.
  host.suites().failAcquisition(kAIUndoSuite, failure);
  const void* table = nullptr;
  EXPECT_EQ(basic().AcquireSuite(kAIUndoSuite, kAIUndoSuiteVersion, &table), failure);
  // A forced failure writes no table.
  EXPECT_EQ(table, nullptr);
  host.suites().failAcquisition(kAIUndoSuite, qm::kNoErr);
  EXPECT_EQ(basic().AcquireSuite(kAIUndoSuite, kAIUndoSuiteVersion, &table), qm::kNoErr);
  basic().ReleaseSuite(kAIUndoSuite, kAIUndoSuiteVersion);
}

// No fixture here: the host lives in an inner scope so that the test can call through its basic
// suite after the host is gone.
TEST(HostLifetime, SuitesWithoutAHostAnswerACode) {
  const SPBasicSuite* basic = nullptr;
  {
    Host host;
    basic = host.basicSuite();
    EXPECT_EQ(Host::Current(), &host);
  }
  // Host::Current points at the live host, and destroying that host resets it to null.
  EXPECT_EQ(Host::Current(), nullptr);
  const void* table = nullptr;
  // The basic suite pointer outlives its host; a call through it then answers kCantHappenErr.
  EXPECT_EQ(basic->AcquireSuite(kAIPathSuite, kAIPathSuiteVersion, &table), qm::kCantHappenErr);
}

}  // namespace
}  // namespace quillhost

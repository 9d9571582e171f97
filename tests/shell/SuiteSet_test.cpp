/*
 * Tests qm::SuiteSet against a fake host basic suite whose Acquire and Release record every call
 * in a CountingSuites object reached through the global gSuites. Before each test the fixture
 * points gSuites and qm::CurrentBasicSuite at its own counter. After each test it checks that no
 * SuiteSet use, no typed pointer in qm::Suites() and no outstanding acquisition is left, then
 * clears both globals. The tests cover the acquisition order (basic, then required, then
 * optional), the release order, use counting across two sets, rollback after a failure at several
 * points, refused releases and the later retry of optional suites.
 */
#include "shell/SuiteSet.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "QMBasicSuite.h"
#include "QMCodes.h"
#include "hostapi/HostSuites.h"

namespace {

// A basic suite that hands out a distinct dummy table per suite name, counts
// outstanding acquisitions and can be told to refuse.
struct CountingSuites {
  // Per-name count of acquisitions not yet released; Release refuses to take a name below zero,
  // and total() sums these counts.
  std::map<std::string, int> outstanding;
  std::vector<std::string> acquired;  // every successful acquisition, in order
  std::vector<std::string> released;  // every release call, in order
  // Names mapped to the error Acquire returns for them; the refusal happens before any counting or
  // recording, so a refused name never appears in acquired.
  std::map<std::string, ASErr> failAcquire;
  // Names whose release answers the mapped error; the call is still logged in released, but the
  // outstanding count is not lowered, so the suite stays counted.
  std::map<std::string, ASErr> failRelease;
  // Names for which Acquire answers kNoErr but stores a null table.
  std::set<std::string> answerWithoutTable;
  // One int per name whose address serves as that suite's table, so tests can compare qm::Suites()
  // fields and HeldSuite results with &tables[name]; std::map nodes keep their address as other
  // names are added.
  std::map<std::string, int> tables;

  // Zero means every successful acquisition was balanced by a successful release.
  int total() const {
    int sum = 0;
    for (const auto& [name, count] : outstanding) sum += count;
    return sum;
  }
  // Occurrences of name in a recorded list; for example 2 for a suite acquired twice.
  int count(const std::string& name, const std::vector<std::string>& list) const {
    int n = 0;
    for (const std::string& entry : list) n += entry == name ? 1 : 0;
    return n;
  }
};

// Acquire and Release are plain function pointers with no context argument, so they reach the
// current test's counter through this global, which is set in SetUp and cleared in TearDown.
CountingSuites* gSuites = nullptr;

// The version argument is ignored. A configured failure returns at once with no side effect;
// otherwise the name is counted and logged, and it gets its table or, if listed in
// answerWithoutTable, null.
ASErr Acquire(const char* name, int32_t, const void** suite) {
  if (auto it = gSuites->failAcquire.find(name); it != gSuites->failAcquire.end()) return it->second;
  ++gSuites->outstanding[name];
  gSuites->acquired.push_back(name);
  *suite = gSuites->answerWithoutTable.count(name) ? nullptr : &gSuites->tables[name];
  return qm::kNoErr;
}

// Logs the call before any check, so released also lists refused releases and tests can compare it
// with acquired even when some releases fail; releasing a name with nothing outstanding answers
// kBadParameterErr.
ASErr Release(const char* name, int32_t) {
  gSuites->released.push_back(name);
  if (auto it = gSuites->failRelease.find(name); it != gSuites->failRelease.end()) return it->second;
  if (gSuites->outstanding[name] == 0) return qm::kBadParameterErr;
  --gSuites->outstanding[name];
  return qm::kNoErr;
}

// The basic suite installed as qm::CurrentBasicSuite in SetUp; every SuiteSet built in these tests
// acquires and releases through it.
const SPBasicSuite kCountingBasic = {Acquire, Release};

// These three counts add up to the length of the acquisition log after a full success: 7 + 146 + 7
// = 160.
constexpr int kBasicCount = 7;
constexpr int kRequiredCount = 146;
constexpr int kOptionalCount = 7;

// Expected names and order of the first seven acquisitions.
const std::vector<std::string> kBasicNames = {"SP Access Suite",  "SP Plug-ins Suite",  "AI Notifier Suite",
                                              "AI Context Suite", "AI User Suite",      "AI File Path Suite",
                                              "AI Folders Suite"};
// Expected names and order of the last seven acquisitions; a set still succeeds if these are
// refused.
const std::vector<std::string> kOptionalNames = {"AI Paint Style Suite", "AI Art Converter Suite",
                                                 "AI Pathfinder Suite", "AI Expand Suite", "AI Command Suite",
                                                 "AI Document Setup Suite", "AI Hint Alert Suite"};

// True if any listed typed pointer in qm::Suites() is non-null; used to check that release and
// failed acquisition null them all, command included.
bool AnyTypedPointerHeld() {
  const qm::HostSuites& s = qm::Suites();
  return s.access || s.plugins || s.notifier || s.context || s.user || s.realMath || s.transformArt || s.art ||
         s.document || s.matchingArt || s.mdMemory || s.path || s.pathStyle || s.hitTest || s.layer || s.undo ||
         s.blocks || s.expand || s.command;
}

// Checks the same fields except command; expand is an optional suite, so this is only true while
// AI Expand Suite is held.
bool AllTypedPointersHeld() {
  const qm::HostSuites& s = qm::Suites();
  return s.access && s.plugins && s.notifier && s.context && s.user && s.realMath && s.transformArt && s.art &&
         s.document && s.matchingArt && s.mdMemory && s.path && s.pathStyle && s.hitTest && s.layer && s.undo &&
         s.blocks && s.expand;
}

class SuiteSetTest : public ::testing::Test {
 protected:
  // The counter must be installed before any SuiteSet is built, because construction acquires
  // through the current basic suite.
  void SetUp() override {
    gSuites = &suites_;
    qm::CurrentBasicSuite() = &kCountingBasic;
  }
  // Runs after the sets local to the test body are destroyed, so these checks also cover release
  // done by destructors.
  void TearDown() override {
    // Every test must leave the process-wide state as it found it.
    EXPECT_EQ(qm::SuiteSet::UseCount(), 0);
    EXPECT_FALSE(AnyTypedPointerHeld());
    EXPECT_EQ(suites_.total(), 0);
    // Clears both globals so nothing outside this fixture reaches the counter after it is gone.
    qm::CurrentBasicSuite() = nullptr;
    gSuites = nullptr;
  }

  // A fresh counter for each test, so logs and counts never carry over between tests.
  CountingSuites suites_;
};

TEST_F(SuiteSetTest, AcquiresBasicThenRequiredThenOptionalSuites) {
  qm::SuiteSet set;
  ASSERT_EQ(set.result(), qm::kNoErr);
  EXPECT_TRUE(set.holdsUse());
  EXPECT_EQ(qm::SuiteSet::UseCount(), 1);
  EXPECT_EQ(set.requiredCount(), kRequiredCount);
  EXPECT_EQ(set.optionalCount(), kOptionalCount);
  EXPECT_EQ(set.optionalHeldCount(), kOptionalCount);

  const std::vector<std::string>& acquired = suites_.acquired;
  ASSERT_EQ(acquired.size(), static_cast<std::size_t>(kBasicCount + kRequiredCount + kOptionalCount));
  EXPECT_EQ(std::vector<std::string>(acquired.begin(), acquired.begin() + kBasicCount), kBasicNames);
  EXPECT_EQ(acquired[kBasicCount], "AI Plugin Suite");
  EXPECT_EQ(acquired[kBasicCount + kRequiredCount - 1], "ATE Undo Record Suite");
  EXPECT_EQ(std::vector<std::string>(acquired.end() - kOptionalCount, acquired.end()), kOptionalNames);
  // Four suites appear twice in the acquisition log, which the count of 160 already includes.
  for (const char* twice : {"AI Transform Art Suite", "AI Document View Suite", "AI Dictionary Suite",
                            "AI Blend Style Suite"}) {
    SCOPED_TRACE(twice);
    EXPECT_EQ(suites_.count(twice, acquired), 2);
  }

  EXPECT_TRUE(AllTypedPointersHeld());
  // The typed pointer is the very table address Acquire handed out.
  EXPECT_EQ(static_cast<const void*>(qm::Suites().art), &suites_.tables["AI Art Suite"]);
  // The lookup matches the version as well as the name: version 5 finds the table, version 4 finds
  // nothing.
  EXPECT_EQ(qm::SuiteSet::HeldSuite("AI Folders Suite", 5), &suites_.tables["AI Folders Suite"]);
  EXPECT_EQ(qm::SuiteSet::HeldSuite("AI Folders Suite", 4), nullptr);
  EXPECT_EQ(qm::SuiteSet::HeldSuite("AI Nonexistent Suite", 1), nullptr);
}

// Releases go in the order of the acquisitions and there are as many: a
// suite listed twice (even into the same pointer) is given back twice.
TEST_F(SuiteSetTest, ReleaseGivesBackEveryAcquisitionInOrder) {
  {
    // Scoped so that the line after the block sees whether destruction releases anything more.
    qm::SuiteSet set;
    ASSERT_EQ(set.result(), qm::kNoErr);
    EXPECT_EQ(set.Release(), qm::kNoErr);
    EXPECT_FALSE(set.holdsUse());
    EXPECT_EQ(suites_.released, suites_.acquired);
    // AI Transform Art Suite was acquired twice; a count of 0 shows both acquisitions went back.
    EXPECT_EQ(suites_.outstanding["AI Transform Art Suite"], 0);
    // A second release is a no-op, also when the set is destroyed.
    EXPECT_EQ(set.Release(), qm::kNoErr);
  }
  // Destroying the already released set added no release calls.
  EXPECT_EQ(suites_.released.size(), suites_.acquired.size());
}

// Destruction alone, with no call to Release, gives back every acquisition.
TEST_F(SuiteSetTest, DestroyingTheSetReleases) {
  { qm::SuiteSet set; }
  EXPECT_EQ(suites_.released, suites_.acquired);
}

struct NestingCase {
  const char* name;
  bool firstGoesFirst;
};

// A second set built while the first holds a use acquires nothing and only raises the use count;
// whichever set gives up the last use releases everything, whatever the order.
TEST_F(SuiteSetTest, SecondSetOnlyCountsAndTheLastHolderReleases) {
  const NestingCase cases[] = {{"first set released first", true}, {"second set released first", false}};
  for (const NestingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case compares only its own log entries.
    suites_.acquired.clear();
    suites_.released.clear();
    auto first = std::make_unique<qm::SuiteSet>();
    const std::size_t acquisitions = suites_.acquired.size();
    auto second = std::make_unique<qm::SuiteSet>();
    EXPECT_EQ(second->result(), qm::kNoErr);
    EXPECT_EQ(suites_.acquired.size(), acquisitions);
    EXPECT_EQ(qm::SuiteSet::UseCount(), 2);

    // References to the owning pointers, so reset() destroys the set itself rather than a copy.
    std::unique_ptr<qm::SuiteSet>& early = c.firstGoesFirst ? first : second;
    std::unique_ptr<qm::SuiteSet>& late = c.firstGoesFirst ? second : first;
    EXPECT_EQ(early->Release(), qm::kNoErr);
    EXPECT_EQ(early->Release(), qm::kNoErr);  // does not give back a second use
    // With one use left, no release call has been made and every pointer is still held.
    EXPECT_TRUE(suites_.released.empty());
    EXPECT_EQ(qm::SuiteSet::UseCount(), 1);
    EXPECT_TRUE(AllTypedPointersHeld());
    // Destroying a set that already gave up its use releases nothing more.
    early.reset();

    late.reset();
    EXPECT_EQ(qm::SuiteSet::UseCount(), 0);
    EXPECT_EQ(suites_.released, suites_.acquired);
  }
}

// The name of the suite Acquire refuses and the code it refuses with.
struct FailureCase {
  const char* name;
  const char* failing;
  ASErr code;
};

// Suites acquired before the failure must go back to the host: no set holds
// a use that would release them later.
TEST_F(SuiteSetTest, FailureHalfwayReleasesWhatWasAcquired) {
  // Failures at the start, middle and end of the basic suites, the first required suite, a suite
  // listed twice, a text-engine suite and the last required suite; the custom four-character code
  // shows the host's code is passed on unchanged.
  const FailureCase cases[] = {
      {"first basic suite", "SP Access Suite", qm::kSuiteNotFoundErr},
      {"a basic suite", "AI Context Suite", qm::FourCharCode("ctx!")},
      {"last basic suite", "AI Folders Suite", qm::kSuiteNotFoundErr},
      {"first required suite", "AI Plugin Suite", qm::kSuiteNotFoundErr},
      {"suite listed twice", "AI Transform Art Suite", qm::kOutOfMemoryErr},
      {"a text-engine suite", "ATE Story Suite", qm::kSuiteNotFoundErr},
      {"last required suite", "ATE Undo Record Suite", qm::kSuiteNotFoundErr},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    suites_.acquired.clear();
    suites_.released.clear();
    // Exactly one refusal per case; earlier cases' refusals do not linger.
    suites_.failAcquire = {{c.failing, c.code}};
    {
      qm::SuiteSet set;
      EXPECT_EQ(set.result(), c.code);
      EXPECT_FALSE(set.holdsUse());
      EXPECT_EQ(qm::SuiteSet::UseCount(), 0);
      EXPECT_EQ(suites_.total(), 0);
      // Everything acquired before the refusal went back, in the same order.
      EXPECT_EQ(suites_.released, suites_.acquired);
      EXPECT_FALSE(AnyTypedPointerHeld());
      // Optional suites come after the required ones, so a failure there stops before any optional
      // acquisition.
      EXPECT_EQ(suites_.count("AI Expand Suite", suites_.acquired), 0);
      // A failed set takes nothing on a late retry either.
      set.AcquireLateSuites();
      EXPECT_EQ(suites_.total(), 0);
    }
    // The failed set gave back no use it never had.
    EXPECT_EQ(qm::SuiteSet::UseCount(), 0);
    // A clean set after the failure succeeds and holds the only use; it is destroyed at the end of
    // each loop pass.
    suites_.failAcquire.clear();
    qm::SuiteSet next;
    EXPECT_EQ(next.result(), qm::kNoErr);
    EXPECT_EQ(qm::SuiteSet::UseCount(), 1);
  }
}

// A host answer of success with a null table makes the set fail with kSuiteAcquisitionFailedErr,
// and that acquisition is given back along with the earlier ones.
TEST_F(SuiteSetTest, SuccessWithoutATableIsAFailureAndIsGivenBack) {
  suites_.answerWithoutTable = {"AI Art Suite"};
  qm::SuiteSet set;
  EXPECT_EQ(set.result(), qm::kSuiteAcquisitionFailedErr);
  EXPECT_EQ(suites_.total(), 0);
}

// With no basic suite installed the set answers kBadParameterErr without calling the host at all.
TEST_F(SuiteSetTest, WithoutABasicSuiteNothingIsAcquired) {
  qm::CurrentBasicSuite() = nullptr;
  qm::SuiteSet set;
  EXPECT_EQ(set.result(), qm::kBadParameterErr);
  EXPECT_TRUE(suites_.acquired.empty());
}

// A refused release must not leave the suites after it held with nobody to
// give them back.
TEST_F(SuiteSetTest, RefusedReleaseDoesNotStopTheOthers) {
  // A custom four-character code, so the test can tell which refusal's code Release reports.
  const ASErr refused = qm::FourCharCode("nope");
  {
    qm::SuiteSet set;
    // Refusals are set after construction, so acquisition is unaffected. AI Notifier Suite is a
    // basic suite and so is released before AI Layer Suite; Release reports the Notifier's code,
    // the first refusal in release order.
    suites_.failRelease = {{"AI Notifier Suite", refused}, {"AI Layer Suite", qm::kBadParameterErr}};
    EXPECT_EQ(set.Release(), refused);
    EXPECT_FALSE(AnyTypedPointerHeld());
    EXPECT_EQ(suites_.released, suites_.acquired);
  }
  // Each refused release left its one acquisition counted.
  EXPECT_EQ(suites_.outstanding["AI Notifier Suite"], 1);
  EXPECT_EQ(suites_.outstanding["AI Layer Suite"], 1);
  EXPECT_EQ(suites_.total(), 2);
  // Cleared so TearDown's check that the total is zero does not fail over host-side refusals.
  suites_.outstanding.clear();  // the host's refusal is not ours to balance
}

TEST_F(SuiteSetTest, MissingOptionalSuitesAreNotAFailureAndAreTriedLater) {
  suites_.failAcquire = {{"AI Pathfinder Suite", qm::kSuiteNotFoundErr}, {"AI Expand Suite", qm::kSuiteNotFoundErr}};
  qm::SuiteSet set;
  ASSERT_EQ(set.result(), qm::kNoErr);
  // Seven optional suites minus the two refused leaves 5.
  EXPECT_EQ(set.optionalHeldCount(), 5);
  EXPECT_EQ(qm::Suites().expand, nullptr);

  // While the host still refuses, a retry changes nothing.
  set.AcquireLateSuites();
  EXPECT_EQ(set.optionalHeldCount(), 5);

  suites_.failAcquire.clear();
  // Once the host accepts, the retry acquires only the two absent suites, bringing the count to 7.
  set.AcquireLateSuites();
  EXPECT_EQ(set.optionalHeldCount(), 7);
  EXPECT_NE(qm::Suites().expand, nullptr);
  // Suites already held are not taken again.
  EXPECT_EQ(suites_.count("AI Paint Style Suite", suites_.acquired), 1);
  // The late retry acquired AI Expand Suite exactly once.
  EXPECT_EQ(suites_.count("AI Expand Suite", suites_.acquired), 1);

  // With every optional suite held, a further retry acquires nothing.
  set.AcquireLateSuites();
  EXPECT_EQ(suites_.count("AI Expand Suite", suites_.acquired), 1);

  EXPECT_EQ(set.Release(), qm::kNoErr);
  // Suites taken by the late retry are released along with the rest.
  EXPECT_EQ(suites_.outstanding["AI Expand Suite"], 0);
  EXPECT_EQ(suites_.outstanding["AI Pathfinder Suite"], 0);
}

}  // namespace

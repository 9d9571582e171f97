/*
 * Checks how UndoHistory records a Document's changes in message sequences: beginSequence marks a
 * start, revertSequence takes the document back to it, and endSequence turns any net change into
 * one undo record that carries the texts set during the sequence. Each test starts from a document
 * with one two-anchor path, and firstX reads the horizontal position of its first anchor, which
 * most tests move. LongPathUndoTest adds a second path and makes both 200 anchors long, to check
 * that every undo and redo rebuilds exactly the recorded version. HostUndoTest drives the same
 * history through Host and its nested SequenceScope.
 */
#include "document/UndoHistory.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "QMCodes.h"
#include "core/Host.h"

namespace quillhost {
namespace {

// Puts the point and both handles at (x, y) with corner 1, so two segments differ only where a
// test edits them.
AIPathSegment At(double x, double y) { return AIPathSegment{{x, y}, {x, y}, {x, y}, 1}; }

class UndoHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The result of newArt is dereferenced unchecked; the fixture needs the path to be made.
    path = *doc.newArt(ArtType::Path, kPlaceInsideOnTop, kNoArt);
    doc.edit(path)->segments = {At(0, 0), At(10, 0)};
  }
  double firstX() const { return doc.find(path)->segments[0].p.h; }

  Document doc;
  UndoHistory history;
  ArtId path = kNoArt;
};

// Revert can repeat inside one open sequence: each time x is back at 0 despite a move and a new
// path, and the final revert removes all three paths added in the loop. The sequence still ends
// normally, and only the final move to 7 forms its one record.
TEST_F(UndoHistoryTest, RevertRestoresTheStartAnyNumberOfTimes) {
  history.beginSequence(doc);
  for (int step = 1; step <= 3; ++step) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(history.revertSequence(doc));
    EXPECT_EQ(firstX(), 0);
    doc.edit(path)->segments[0].p.h = step;
    doc.newArt(ArtType::Path, kPlaceInsideOnTop, kNoArt);
  }
  ASSERT_TRUE(history.revertSequence(doc));
  EXPECT_EQ(doc.allArt(), std::vector<ArtId>{path});
  doc.edit(path)->segments[0].p.h = 7;
  EXPECT_TRUE(history.endSequence(doc));
  EXPECT_EQ(history.undoCount(), 1u);
}

TEST_F(UndoHistoryTest, RevertOutsideASequenceChangesNothing) {
  doc.edit(path)->segments[0].p.h = 3;
  // With no open sequence there is no start to return to, so revert reports false and the move to
  // 3 stays.
  EXPECT_FALSE(history.revertSequence(doc));
  EXPECT_EQ(firstX(), 3);
}

// Once the move is reverted, the sequence ends with the document as it began, so endSequence
// reports false, no record is made, and the undo text set for it is dropped.
TEST_F(UndoHistoryTest, AnUnchangedSequenceLeavesNoRecord) {
  history.beginSequence(doc);
  history.setUndoText("Undo nothing", "Redo nothing");
  doc.edit(path)->segments[0].p.h = 5;
  history.revertSequence(doc);
  EXPECT_FALSE(history.endSequence(doc));
  EXPECT_FALSE(history.canUndo());
  EXPECT_EQ(history.undoText(), "");
}

// The redo text stays empty until something is undone, and then the texts swap sides. Undo keeps
// the path under the same ArtId rather than making new art. Once the one record is redone, a
// second redo finds nothing and returns false.
TEST_F(UndoHistoryTest, UndoAndRedoCarryTheirTextsAndKeepHandles) {
  history.beginSequence(doc);
  doc.edit(path)->segments[0].p.h = 5;
  history.setUndoText("Undo move", "Redo move");
  ASSERT_TRUE(history.endSequence(doc));
  EXPECT_EQ(history.undoText(), "Undo move");
  EXPECT_EQ(history.redoText(), "");

  ASSERT_TRUE(history.undo(doc));
  EXPECT_EQ(firstX(), 0);
  EXPECT_TRUE(doc.exists(path));
  EXPECT_EQ(history.undoText(), "");
  EXPECT_EQ(history.redoText(), "Redo move");

  ASSERT_TRUE(history.redo(doc));
  EXPECT_EQ(firstX(), 5);
  EXPECT_EQ(history.undoText(), "Undo move");
  EXPECT_FALSE(history.redo(doc));
}

// After the creation is undone, the next new path must get an id other than `made`, so a stale id
// never reaches unrelated art.
TEST_F(UndoHistoryTest, UndoneCreationNeverLendsItsIdToNewArt) {
  history.beginSequence(doc);
  const ArtId made = *doc.newArt(ArtType::Path, kPlaceInsideOnTop, kNoArt);
  ASSERT_TRUE(history.endSequence(doc));
  ASSERT_TRUE(history.undo(doc));
  EXPECT_FALSE(doc.exists(made));
  EXPECT_NE(*doc.newArt(ArtType::Path, kPlaceInsideOnTop, kNoArt), made);
}

// Two records move x to 1 and then to 2. After the second is undone, a new record (x = 9) replaces
// the redo record, so the next undo returns to x = 1, not 2.
TEST_F(UndoHistoryTest, ANewRecordDropsTheRedoRecords) {
  for (double x : {1.0, 2.0}) {
    history.beginSequence(doc);
    doc.edit(path)->segments[0].p.h = x;
    history.endSequence(doc);
  }
  ASSERT_TRUE(history.undo(doc));
  EXPECT_TRUE(history.canRedo());
  history.beginSequence(doc);
  doc.edit(path)->segments[0].p.h = 9;
  history.endSequence(doc);
  EXPECT_FALSE(history.canRedo());
  ASSERT_TRUE(history.undo(doc));
  EXPECT_EQ(firstX(), 1);
}

TEST_F(UndoHistoryTest, NoUndoWhileASequenceIsOpen) {
  history.beginSequence(doc);
  doc.edit(path)->segments[0].p.h = 1;
  history.endSequence(doc);
  history.beginSequence(doc);
  // Undo is refused while a sequence is open, and the recorded move to x = 1 stays in place.
  EXPECT_FALSE(history.undo(doc));
  EXPECT_EQ(firstX(), 1);
}

// Long paths: the history keeps older versions as the changed tail only, so
// every undo and redo must rebuild exactly the version that was there.
class LongPathUndoTest : public UndoHistoryTest {
 protected:
  using Segments = std::vector<AIPathSegment>;
  using Edit = void (*)(Segments&);

  void SetUp() override {
    UndoHistoryTest::SetUp();
    Segments segs;
    // Anchor i sits at (i, i % 3), so neighbouring anchors differ and any shift or mix-up in a
    // rebuild would show.
    for (int i = 0; i < 200; ++i) segs.push_back(At(i, i % 3));
    doc.edit(path)->segments = segs;
    // The second path gets the same anchors; apply edits it only when alsoOther is set, so some
    // records change one path and some change both.
    other = *doc.newArt(ArtType::Path, kPlaceInsideOnTop, kNoArt);
    doc.edit(other)->segments = segs;
  }
  Segments segments(ArtId id) const { return doc.find(id)->segments; }
  // One message sequence that applies `edit` to the long path.
  void apply(Edit edit, bool alsoOther = false) {
    history.beginSequence(doc);
    edit(doc.edit(path)->segments);
    if (alsoOther) edit(doc.edit(other)->segments);
    ASSERT_TRUE(history.endSequence(doc));
  }
  // Compares every field for exact equality with no tolerance, because a rebuilt version must hold
  // the very values that were recorded.
  static bool Same(const Segments& a, const Segments& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i].p.h != b[i].p.h || a[i].p.v != b[i].p.v || a[i].in.h != b[i].in.h || a[i].in.v != b[i].in.v ||
          a[i].out.h != b[i].out.h || a[i].out.v != b[i].out.v || a[i].corner != b[i].corner)
        return false;
    }
    return true;
  }

  ArtId other = kNoArt;
};

TEST_F(LongPathUndoTest, UndoAndRedoRebuildEveryVersionExactly) {
  struct Step {
    const char* name;
    Edit edit;
  };
  const Step steps[] = {
      {"append at the end", [](Segments& s) { s.push_back(At(500, 7)); }},
      {"append again", [](Segments& s) { s.push_back(At(510, -7)); }},
      {"move the last anchor", [](Segments& s) { s.back().p.v = 3; }},
      {"move a handle in the middle", [](Segments& s) { s[100].out.h = 99.5; }},
      {"delete the end", [](Segments& s) { s.resize(s.size() - 5); }},
      {"delete in the middle", [](Segments& s) { s.erase(s.begin() + 50, s.begin() + 60); }},
      {"insert at the start", [](Segments& s) { s.insert(s.begin(), At(-10, -10)); }},
      {"change the corner flag only", [](Segments& s) { s[150].corner = 0; }},
      {"shrink below the long-path size", [](Segments& s) { s.resize(10); }},
      {"grow back long",
       [](Segments& s) {
         for (int i = 0; i < 100; ++i) s.push_back(At(1000 + i, 1));
       }},
      {"append to the grown path", [](Segments& s) { s.push_back(At(2000, 2)); }},
  };
  // versions[k] is the path before step k and versions[k + 1] the path after it, so undoing step k
  // must give versions[k] and redoing it must give versions[k + 1].
  std::vector<Segments> versions{segments(path)};
  std::vector<Segments> otherVersions{segments(other)};
  for (std::size_t k = 0; k < std::size(steps); ++k) {
    // Only the even-numbered steps also edit the other path, so its versions change every second
    // step.
    apply(steps[k].edit, k % 2 == 0);
    versions.push_back(segments(path));
    otherVersions.push_back(segments(other));
  }
  // Twice down and up, so versions rebuilt once are rebuilt again.
  for (int round = 0; round < 2; ++round) {
    // The condition k-- > 0 runs k from the last step index down to 0.
    for (std::size_t k = std::size(steps); k-- > 0;) {
      SCOPED_TRACE(std::string("undo ") + steps[k].name);
      ASSERT_TRUE(history.undo(doc));
      EXPECT_TRUE(Same(segments(path), versions[k]));
      EXPECT_TRUE(Same(segments(other), otherVersions[k]));
    }
    EXPECT_FALSE(history.canUndo());
    for (std::size_t k = 0; k < std::size(steps); ++k) {
      SCOPED_TRACE(std::string("redo ") + steps[k].name);
      ASSERT_TRUE(history.redo(doc));
      EXPECT_TRUE(Same(segments(path), versions[k + 1]));
      EXPECT_TRUE(Same(segments(other), otherVersions[k + 1]));
    }
  }
}

TEST_F(LongPathUndoTest, ManyAppendsThenABranchUndoBackToTheStart) {
  std::vector<Segments> versions{segments(path)};
  // Each append places an anchor 10 to the right of the last one, with v taken from the size
  // modulo 5.
  auto append = [](Segments& s) { s.push_back(At(s.back().p.h + 10, static_cast<double>(s.size() % 5))); };
  for (int k = 0; k < 40; ++k) {
    apply(append);
    versions.push_back(segments(path));
  }
  // Kept as tails: nowhere near 40 copies of a 200-anchor path.
  EXPECT_LT(history.segmentsHeld(), 2 * 240u + 40 * 4u);
  // Half way back, then a new edit replaces the redo records.
  for (int k = 0; k < 20; ++k) ASSERT_TRUE(history.undo(doc));
  // After 20 undos the path is versions[20], so indexes 0 to 20 stay and the five edits below
  // become indexes 21 to 25.
  versions.resize(21);
  for (int k = 0; k < 5; ++k) {
    // Each edit raises the v of the middle anchor by 1; the first edit also drops the 20 redo
    // records.
    apply([](Segments& s) { s[s.size() / 2].p.v += 1; });
    versions.push_back(segments(path));
  }
  for (std::size_t k = versions.size() - 1; k-- > 0;) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(history.undo(doc));
    EXPECT_TRUE(Same(segments(path), versions[k]));
  }
  EXPECT_FALSE(history.canUndo());
}

TEST_F(LongPathUndoTest, ADocumentChangedBetweenUndosStillGetsTheRecordedVersions) {
  std::vector<Segments> versions{segments(path)};
  for (int k = 0; k < 3; ++k) {
    apply([](Segments& s) { s.push_back(At(s.back().p.h + 1, 5)); });
    versions.push_back(segments(path));
  }
  ASSERT_TRUE(history.undo(doc));
  // A change no message sequence recorded, inside the shared prefix.
  doc.edit(path)->segments[150].p.v = 99;
  // The 99 written at anchor 150 lies inside every version. Each undo must still give the recorded
  // version with the original value there, not the recorded change laid on top of the current
  // path.
  for (int k = 1; k >= 0; --k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(history.undo(doc));
    EXPECT_TRUE(Same(segments(path), versions[k]));
  }
  // Redo also restores versions 1 to 3 whole, so the unrecorded 99 does not come back.
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(history.redo(doc));
    EXPECT_TRUE(Same(segments(path), versions[k]));
  }
}

TEST_F(LongPathUndoTest, AVersionHeldOutsideTheHistoryStaysWhole) {
  apply([](Segments& s) { s.push_back(At(300, 0)); });
  // The copy taken after the first record must keep its 201 anchors while three more appends are
  // recorded on the live document. Four undos then bring the live path back to 200 anchors.
  const Document kept = doc;  // e.g. a copy another document took
  const Segments keptSegments = kept.find(path)->segments;
  for (int k = 0; k < 3; ++k) apply([](Segments& s) { s.push_back(At(s.back().p.h + 1, 0)); });
  EXPECT_TRUE(Same(kept.find(path)->segments, keptSegments));
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(history.undo(doc));
  EXPECT_EQ(segments(path).size(), 200u);
}

// The three silent appends leave no record of their own. The recorded append after them takes them
// in, so undoing it goes from `end` straight back to `start`, with all four anchors gone, and redo
// restores all four.
TEST_F(LongPathUndoTest, SilentSequencesJoinTheNextRecord) {
  const Segments start = segments(path);
  for (int k = 0; k < 3; ++k) {
    history.beginSequence(doc);
    history.setSilent(true);
    doc.edit(path)->segments.push_back(At(400 + k, 0));
    history.endSequence(doc);
  }
  apply([](Segments& s) { s.push_back(At(500, 0)); });
  const Segments end = segments(path);
  apply([](Segments& s) { s.push_back(At(600, 0)); });
  ASSERT_TRUE(history.undo(doc));
  EXPECT_TRUE(Same(segments(path), end));
  ASSERT_TRUE(history.undo(doc));
  EXPECT_TRUE(Same(segments(path), start));
  ASSERT_TRUE(history.redo(doc));
  EXPECT_TRUE(Same(segments(path), end));
}

class HostUndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDocument();
    path = *host.document()->newArt(ArtType::Path, kPlaceInsideOnTop, kNoArt);
  }
  void move(double x) { host.document()->edit(path)->segments = {At(x, 0)}; }

  Host host;
  ArtId path = kNoArt;
};

TEST_F(HostUndoTest, NestedSequencesMakeOneRecord) {
  {
    Host::SequenceScope outer(host);
    move(1);
    {
      // The inner scope closes while the outer one is open, so it makes no record; the undo text
      // it sets still names the one record the outer scope makes.
      Host::SequenceScope inner(host);
      move(2);
      host.setUndoText("Undo drag", "Redo drag");
    }
    EXPECT_TRUE(host.inSequence());
    EXPECT_EQ(host.revertSequence(), qm::kNoErr);  // back to before the outer scope
    // The path began with no anchors, so an empty list shows the revert went back before both
    // moves.
    EXPECT_TRUE(host.document()->find(path)->segments.empty());
    // Only this move is left when the outer scope closes, and it forms the single record.
    move(3);
  }
  EXPECT_EQ(host.history().undoCount(), 1u);
  EXPECT_EQ(host.undoText(), "Undo drag");
  ASSERT_TRUE(host.undo());
  EXPECT_TRUE(host.document()->find(path)->segments.empty());
  EXPECT_EQ(host.redoText(), "Redo drag");
}

// Outside any sequence, revert fails with kCantHappenErr. Inside a scope with the document closed,
// it fails with kNoDocumentErr, and undo has no document to act on.
TEST_F(HostUndoTest, RevertNeedsASequenceAndADocument) {
  EXPECT_EQ(host.revertSequence(), qm::kCantHappenErr);
  host.closeDocument();
  Host::SequenceScope scope(host);
  EXPECT_EQ(host.revertSequence(), qm::kNoDocumentErr);
  EXPECT_FALSE(host.undo());
}

// A document made inside an open scope takes that point as its start: revert removes the art added
// to it, and `path`, from the document open before, is not found in it.
TEST_F(HostUndoTest, ADocumentOpenedInsideASequenceStartsItsOwnHistory) {
  Host::SequenceScope scope(host);
  host.newDocument();
  const ArtId made = *host.document()->newArt(ArtType::Path, kPlaceInsideOnTop, kNoArt);
  EXPECT_EQ(host.revertSequence(), qm::kNoErr);
  EXPECT_FALSE(host.document()->exists(made));
  EXPECT_FALSE(host.document()->exists(path));
}

// Silent steps (a slider being dragged) join the next recorded step, so a
// whole drag is undone at once; silent steps never recorded are undone too.
TEST_F(UndoHistoryTest, SilentStepsJoinTheNextRecordedStep) {
  const struct {
    const char* name;
    std::vector<bool> silent;  // one sequence each, every one moving the path by 1
    bool lastChanges;          // whether the last sequence moves the path too
    std::size_t records;
  } cases[] = {
      {"a drag then its release", {true, true, true, false}, true, 1},
      {"a drag ended by a step that changes nothing", {true, true, false}, false, 1},
      {"a drag never closed", {true, true}, true, 0},
      {"plain steps", {false, false}, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own document and history, so no record carries over from one case to the
    // next.
    Document fresh;
    const ArtId p = *fresh.newArt(ArtType::Path, kPlaceInsideOnTop, kNoArt);
    fresh.edit(p)->segments = {At(0, 0), At(10, 0)};
    UndoHistory h;
    for (std::size_t i = 0; i < c.silent.size(); ++i) {
      h.beginSequence(fresh);
      h.setSilent(c.silent[i]);
      // Every sequence moves the path by 1, except the last one when lastChanges is false; in the
      // second case only the two silent steps move it.
      if (i + 1 < c.silent.size() || c.lastChanges) fresh.edit(p)->segments[0].p.h += 1;
      h.endSequence(fresh);
    }
    // Silent steps make no record of their own, so the first case's four sequences make 1 record
    // and the never-closed drag makes 0.
    EXPECT_EQ(h.undoCount(), c.records);
    // Undoing everything, the path is where it began.
    while (h.undo(fresh)) {
    }
    // After undoing until undo reports false, the path must be back at x = 0, even in the case
    // with no record.
    EXPECT_EQ(fresh.find(p)->segments[0].p.h, 0);
  }
}

}  // namespace
}  // namespace quillhost

#include "document/UndoHistory.h"

#include <gtest/gtest.h>

#include "QMCodes.h"
#include "core/Host.h"

namespace quillhost {
namespace {

AIPathSegment At(double x, double y) { return AIPathSegment{{x, y}, {x, y}, {x, y}, 1}; }

class UndoHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = *doc.newArt(ArtType::Path, kPlaceInsideOnTop, kNoArt);
    doc.edit(path)->segments = {At(0, 0), At(10, 0)};
  }
  double firstX() const { return doc.find(path)->segments[0].p.h; }

  Document doc;
  UndoHistory history;
  ArtId path = kNoArt;
};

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
  EXPECT_FALSE(history.revertSequence(doc));
  EXPECT_EQ(firstX(), 3);
}

TEST_F(UndoHistoryTest, AnUnchangedSequenceLeavesNoRecord) {
  history.beginSequence(doc);
  history.setUndoText("Undo nothing", "Redo nothing");
  doc.edit(path)->segments[0].p.h = 5;
  history.revertSequence(doc);
  EXPECT_FALSE(history.endSequence(doc));
  EXPECT_FALSE(history.canUndo());
  EXPECT_EQ(history.undoText(), "");
}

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

TEST_F(UndoHistoryTest, UndoneCreationNeverLendsItsIdToNewArt) {
  history.beginSequence(doc);
  const ArtId made = *doc.newArt(ArtType::Path, kPlaceInsideOnTop, kNoArt);
  ASSERT_TRUE(history.endSequence(doc));
  ASSERT_TRUE(history.undo(doc));
  EXPECT_FALSE(doc.exists(made));
  EXPECT_NE(*doc.newArt(ArtType::Path, kPlaceInsideOnTop, kNoArt), made);
}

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
  EXPECT_FALSE(history.undo(doc));
  EXPECT_EQ(firstX(), 1);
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
      Host::SequenceScope inner(host);
      move(2);
      host.setUndoText("Undo drag", "Redo drag");
    }
    EXPECT_TRUE(host.inSequence());
    EXPECT_EQ(host.revertSequence(), qm::kNoErr);  // back to before the outer scope
    EXPECT_TRUE(host.document()->find(path)->segments.empty());
    move(3);
  }
  EXPECT_EQ(host.history().undoCount(), 1u);
  EXPECT_EQ(host.undoText(), "Undo drag");
  ASSERT_TRUE(host.undo());
  EXPECT_TRUE(host.document()->find(path)->segments.empty());
  EXPECT_EQ(host.redoText(), "Redo drag");
}

TEST_F(HostUndoTest, RevertNeedsASequenceAndADocument) {
  EXPECT_EQ(host.revertSequence(), qm::kCantHappenErr);
  host.closeDocument();
  Host::SequenceScope scope(host);
  EXPECT_EQ(host.revertSequence(), qm::kNoDocumentErr);
  EXPECT_FALSE(host.undo());
}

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
    Document fresh;
    const ArtId p = *fresh.newArt(ArtType::Path, kPlaceInsideOnTop, kNoArt);
    fresh.edit(p)->segments = {At(0, 0), At(10, 0)};
    UndoHistory h;
    for (std::size_t i = 0; i < c.silent.size(); ++i) {
      h.beginSequence(fresh);
      h.setSilent(c.silent[i]);
      if (i + 1 < c.silent.size() || c.lastChanges) fresh.edit(p)->segments[0].p.h += 1;
      h.endSequence(fresh);
    }
    EXPECT_EQ(h.undoCount(), c.records);
    // Undoing everything, the path is where it began.
    while (h.undo(fresh)) {
    }
    EXPECT_EQ(fresh.find(p)->segments[0].p.h, 0);
  }
}

}  // namespace
}  // namespace quillhost

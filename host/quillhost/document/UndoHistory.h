// Undo for the reference host. One message sequence (one message from the
// host, or several grouped by the caller, such as press-drag-release) is one
// transaction: its start state is snapshotted, the plug-in may revert to it
// any number of times, and at its end one undo record is pushed if the
// document changed. Snapshots are Document values, which share unchanged
// nodes, so they are cheap. An older version of a long path that only the
// history still holds is kept as a tail stub: the segments after the prefix
// it shares with the version next to it in time, which the document holds
// whenever the record is applied. A click at the end of a long path then
// keeps a few segments per undo step instead of a copy of the whole path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/Document.h"

namespace quillhost {

class UndoHistory {
 public:
  // Snapshots doc as the sequence's start state and clears the texts.
  // Calling it while a sequence is open is a programming error.
  void beginSequence(const Document& doc);
  bool inSequence() const { return start_.has_value(); }
  // Restores doc to the sequence's start state (art ids stay reserved, so
  // handles of art made and reverted never name new art). False, with doc
  // untouched, when no sequence is open.
  bool revertSequence(Document& doc) const;
  // Texts of the record the current sequence will push.
  void setUndoText(std::string undoText, std::string redoText);
  // A silent sequence pushes no record; its changes join the record of the
  // next sequence that is not silent (one undo step for a slider's drag).
  void setSilent(bool silent) { silent_ = silent; }
  // The document as the open sequence began; nullptr when none is open.
  const Document* sequenceStart() const { return start_ ? &*start_ : nullptr; }
  // Closes the sequence; pushes a record (and drops the redo records) when
  // doc differs from the start state (or, after silent sequences, from the
  // state before them). True when the document changed.
  bool endSequence(const Document& doc);

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  // Steps doc back (forth) one record. False, doc untouched, when there is
  // none or a sequence is open.
  bool undo(Document& doc);
  bool redo(Document& doc);
  // Text of the record undo() (redo()) would apply next; empty when none.
  std::string undoText() const;
  std::string redoText() const;
  std::size_t undoCount() const { return undo_.size(); }
  std::size_t redoCount() const { return redo_.size(); }

  // The path segments the records hold, each node counted once: what the
  // history costs in memory beyond the document itself.
  std::size_t segmentsHeld() const;

  // Forgets every record and any open sequence (a document was closed).
  void clear();

 private:
  // A path in one side of a record whose node holds only the segments from
  // `prefix` on; the first `prefix` segments are those of the same path in
  // the document when that side is applied (checked by `fingerprint`).
  struct TailStub {
    ArtId id = kNoArt;
    std::size_t prefix = 0;
    std::uint64_t fingerprint = 0;
  };
  struct Record {
    Document before;
    Document after;
    std::string undoText;
    std::string redoText;
    std::vector<TailStub> beforeStubs;
    std::vector<TailStub> afterStubs;
  };
  // Turns the versions of long paths that the record just pushed left to
  // the history alone into tail stubs.
  void stubOlderVersions(const Document& doc);
  // Makes one side of `record` whole again before it is applied to `doc`;
  // `neighbour` is the record applied last in the other direction (the
  // top of the other stack), if any. False, nothing changed, when the
  // prefixes its stubs were cut from are found nowhere.
  static bool rebuild(const Document& doc, Record& record, bool beforeSide, const Record* neighbour);
  std::optional<Document> start_;
  std::string pendingUndoText_;
  std::string pendingRedoText_;
  bool silent_ = false;
  // The state before the first of the silent sequences not yet recorded.
  std::optional<Document> silentStart_;
  std::vector<Record> undo_;
  std::vector<Record> redo_;
};

}  // namespace quillhost

#include "document/UndoHistory.h"

#include <cassert>
#include <utility>

namespace quillhost {

void UndoHistory::beginSequence(const Document& doc) {
  assert(!start_ && "a message sequence is already open");
  start_ = doc;
  silent_ = false;
  pendingUndoText_.clear();
  pendingRedoText_.clear();
}

bool UndoHistory::revertSequence(Document& doc) const {
  if (!start_) return false;
  doc.restoreFrom(*start_);
  return true;
}

void UndoHistory::setUndoText(std::string undoText, std::string redoText) {
  pendingUndoText_ = std::move(undoText);
  pendingRedoText_ = std::move(redoText);
}

bool UndoHistory::endSequence(const Document& doc) {
  if (!start_) return false;
  std::optional<Document> start = std::move(start_);
  start_.reset();
  const bool changed = !doc.sameContent(*start);
  if (silent_) {
    silent_ = false;
    if (changed && !silentStart_) silentStart_ = std::move(*start);
    return changed;
  }
  if (silentStart_) {
    start = std::move(silentStart_);
    silentStart_.reset();
  }
  if (doc.sameContent(*start)) return changed;
  undo_.push_back(Record{std::move(*start), doc, std::move(pendingUndoText_), std::move(pendingRedoText_)});
  redo_.clear();
  return true;
}

bool UndoHistory::undo(Document& doc) {
  if (start_) return false;
  if (silentStart_) {
    // Silent changes not yet recorded are undone first, as one step.
    undo_.push_back(Record{std::move(*silentStart_), doc, {}, {}});
    silentStart_.reset();
    redo_.clear();
  }
  if (undo_.empty()) return false;
  Record record = std::move(undo_.back());
  undo_.pop_back();
  doc.restoreFrom(record.before);
  redo_.push_back(std::move(record));
  return true;
}

bool UndoHistory::redo(Document& doc) {
  if (start_ || redo_.empty()) return false;
  Record record = std::move(redo_.back());
  redo_.pop_back();
  doc.restoreFrom(record.after);
  undo_.push_back(std::move(record));
  return true;
}

std::string UndoHistory::undoText() const { return undo_.empty() ? std::string() : undo_.back().undoText; }

std::string UndoHistory::redoText() const { return redo_.empty() ? std::string() : redo_.back().redoText; }

void UndoHistory::clear() {
  start_.reset();
  silent_ = false;
  silentStart_.reset();
  pendingUndoText_.clear();
  pendingRedoText_.clear();
  undo_.clear();
  redo_.clear();
}

}  // namespace quillhost

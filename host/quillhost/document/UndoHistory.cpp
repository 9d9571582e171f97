#include "document/UndoHistory.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <memory>
#include <set>
#include <utility>

namespace quillhost {

namespace {

// Paths shorter than this are kept whole: a stub would save little.
constexpr std::size_t kStubMinSegments = 64;

std::uint64_t Mix(std::uint64_t hash, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  hash ^= bits;
  return hash * 0x100000001b3ULL;
}

// A check that a path still starts with the `count` segments a stub was cut
// against: their number and a hash, field by field (never padding), of
// about 64 of them spread over the prefix and of the last 16. Hashing them
// all would cost as much per click as the copy the stub saves; the history
// itself makes sure the version is the right one, this only keeps a
// document changed behind its back from being patched.
std::uint64_t Fingerprint(const std::vector<AIPathSegment>& segs, std::size_t count) {
  std::uint64_t hash = 0xcbf29ce484222325ULL ^ count;
  auto add = [&](const AIPathSegment& s) {
    for (double v : {s.p.h, s.p.v, s.in.h, s.in.v, s.out.h, s.out.v}) hash = Mix(hash, v);
    hash = Mix(hash, s.corner ? 1.0 : 0.0);
  };
  const std::size_t stride = std::max<std::size_t>(1, count / 64);
  for (std::size_t i = 0; i < count; i += stride) add(segs[i]);
  for (std::size_t i = count > 16 ? count - 16 : 0; i < count; ++i) add(segs[i]);
  return hash;
}

bool SameBits(const AIPathSegment& a, const AIPathSegment& b) {
  auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  return same(a.p.h, b.p.h) && same(a.p.v, b.p.v) && same(a.in.h, b.in.h) && same(a.in.v, b.in.v) &&
         same(a.out.h, b.out.h) && same(a.out.v, b.out.v) && a.corner == b.corner;
}

// How many leading segments are bit for bit the same (so that a rebuild
// gives back exactly what was there, -0 and NaN payloads included). Whole
// blocks are compared as bytes first; padding that differs only ends a
// block's fast path early, never makes different segments count as same.
std::size_t CommonPrefix(const std::vector<AIPathSegment>& a, const std::vector<AIPathSegment>& b) {
  constexpr std::size_t kBlock = 64;
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i + kBlock <= n && std::memcmp(&a[i], &b[i], kBlock * sizeof(AIPathSegment)) == 0) i += kBlock;
  while (i < n && SameBits(a[i], b[i])) ++i;
  return i;
}

// A copy of `node` whose segments are those from `prefix` on.
std::shared_ptr<ArtNode> StubOf(const ArtNode& node, std::size_t prefix) {
  auto stub = std::make_shared<ArtNode>(CopyWithoutSegments(node));
  stub->segments.assign(node.segments.begin() + static_cast<std::ptrdiff_t>(prefix), node.segments.end());
  return stub;
}

}  // namespace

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
  undo_.push_back(Record{std::move(*start), doc, std::move(pendingUndoText_), std::move(pendingRedoText_), {}, {}});
  redo_.clear();
  stubOlderVersions(doc);
  return true;
}

void UndoHistory::stubOlderVersions(const Document& doc) {
  Record& top = undo_.back();
  Record* previous = undo_.size() >= 2 ? &undo_[undo_.size() - 2] : nullptr;
  for (auto& [nodeId, node] : top.before.nodes_) {
    // A named copy: lambdas may not capture a structured binding in every compiler we build with.
    const ArtId id = nodeId;
    if (node->type != ArtType::Path || node->segments.size() < kStubMinSegments) continue;
    const auto now = doc.nodes_.find(id);
    if (now == doc.nodes_.end() || now->second == node) continue;
    // The record before this one usually ends with the very same version.
    std::shared_ptr<ArtNode>* inPrevious = nullptr;
    if (previous) {
      const auto it = previous->after.nodes_.find(id);
      if (it != previous->after.nodes_.end() && it->second == node) inPrevious = &it->second;
    }
    // Another holder (a copy kept elsewhere) would keep the whole path alive anyway.
    if (node.use_count() != (inPrevious ? 2 : 1)) continue;
    const std::vector<AIPathSegment>& newer = now->second->segments;
    const std::size_t prefix = CommonPrefix(node->segments, newer);
    if (inPrevious) {
      // Redoing the previous record starts from its own before version.
      const auto older = previous->before.nodes_.find(id);
      if (older != previous->before.nodes_.end()) {
        const auto stub = std::find_if(previous->beforeStubs.begin(), previous->beforeStubs.end(),
                                       [&](const TailStub& each) { return each.id == id; });
        const std::size_t shared =
            stub != previous->beforeStubs.end() ? stub->prefix : CommonPrefix(older->second->segments, node->segments);
        previous->afterStubs.push_back(TailStub{id, shared, Fingerprint(node->segments, shared)});
        *inPrevious = StubOf(*node, shared);
      }
    }
    top.beforeStubs.push_back(TailStub{id, prefix, Fingerprint(newer, prefix)});
    node = StubOf(*node, prefix);
  }
}

bool UndoHistory::rebuild(const Document& doc, Record& record, bool beforeSide, const Record* neighbour) {
  Document& side = beforeSide ? record.before : record.after;
  std::vector<TailStub>& stubs = beforeSide ? record.beforeStubs : record.afterStubs;
  auto whole = [](const Document& version, const std::vector<TailStub>& cut, ArtId id) -> const ArtNode* {
    const bool stubbed = std::any_of(cut.begin(), cut.end(), [&](const TailStub& each) { return each.id == id; });
    return stubbed ? nullptr : version.find(id);
  };
  // Where the version a stub was cut against is found whole: the record's
  // other side; the side of the record applied just before that met this
  // one (the same version, unless the document changed between them); the
  // document itself, which holds that version when nothing else changed it.
  auto baseOf = [&](const TailStub& stub) -> const ArtNode* {
    std::vector<const ArtNode*> candidates{beforeSide ? whole(record.after, record.afterStubs, stub.id)
                                                      : whole(record.before, record.beforeStubs, stub.id)};
    if (neighbour) {
      candidates.push_back(beforeSide ? whole(neighbour->before, neighbour->beforeStubs, stub.id)
                                      : whole(neighbour->after, neighbour->afterStubs, stub.id));
    }
    candidates.push_back(doc.find(stub.id));
    for (const ArtNode* base : candidates) {
      if (base && base->segments.size() >= stub.prefix && Fingerprint(base->segments, stub.prefix) == stub.fingerprint)
        return base;
    }
    return nullptr;
  };
  std::vector<const ArtNode*> bases;
  for (const TailStub& stub : stubs) {
    bases.push_back(baseOf(stub));
    if (!bases.back()) return false;
  }
  for (std::size_t i = 0; i < stubs.size(); ++i) {
    const std::vector<AIPathSegment>& head = bases[i]->segments;
    std::shared_ptr<ArtNode>& node = side.nodes_.at(stubs[i].id);
    auto rebuilt = std::make_shared<ArtNode>(CopyWithoutSegments(*node));
    rebuilt->segments.reserve(stubs[i].prefix + node->segments.size());
    rebuilt->segments.assign(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(stubs[i].prefix));
    rebuilt->segments.insert(rebuilt->segments.end(), node->segments.begin(), node->segments.end());
    node = std::move(rebuilt);
  }
  stubs.clear();
  return true;
}

bool UndoHistory::undo(Document& doc) {
  if (start_) return false;
  if (silentStart_) {
    // Silent changes not yet recorded are undone first, as one step.
    undo_.push_back(Record{std::move(*silentStart_), doc, {}, {}, {}, {}});
    silentStart_.reset();
    redo_.clear();
  }
  if (undo_.empty()) return false;
  if (!rebuild(doc, undo_.back(), true, redo_.empty() ? nullptr : &redo_.back())) return false;
  Record record = std::move(undo_.back());
  undo_.pop_back();
  doc.restoreFrom(record.before);
  redo_.push_back(std::move(record));
  return true;
}

bool UndoHistory::redo(Document& doc) {
  if (start_ || redo_.empty()) return false;
  if (!rebuild(doc, redo_.back(), false, undo_.empty() ? nullptr : &undo_.back())) return false;
  Record record = std::move(redo_.back());
  redo_.pop_back();
  doc.restoreFrom(record.after);
  undo_.push_back(std::move(record));
  return true;
}

std::string UndoHistory::undoText() const { return undo_.empty() ? std::string() : undo_.back().undoText; }

std::string UndoHistory::redoText() const { return redo_.empty() ? std::string() : redo_.back().redoText; }

std::size_t UndoHistory::segmentsHeld() const {
  std::set<const ArtNode*> seen;
  std::size_t count = 0;
  for (const std::vector<Record>* records : {&undo_, &redo_}) {
    for (const Record& record : *records) {
      for (const Document* side : {&record.before, &record.after}) {
        for (const auto& [id, node] : side->nodes_) {
          if (seen.insert(node.get()).second) count += node->segments.size();
        }
      }
    }
  }
  return count;
}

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

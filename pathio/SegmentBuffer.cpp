/*
 * Owns a host-allocated block of segment records, and writes records back to paths in three forms.
 * Load fills a temporary buffer and moves it into place only on success, so the current block
 * survives a failed read and is freed by the move otherwise. ReplaceAnchor and WriteAllSegments
 * both save what they are about to overwrite and try to put it back when the host refuses the new
 * records. All counts are 16-bit, and kMaxSegments bounds every write so that the narrowing casts
 * cannot wrap.
 */
#include "pathio/SegmentBuffer.h"

#include <cassert>
#include <limits>
#include <utility>

#include "QMCodes.h"
#include "hostapi/HostSuites.h"

namespace qm {

namespace {

// 32767, the largest count a 16-bit segment index can express.
constexpr std::size_t kMaxSegments = std::numeric_limits<std::int16_t>::max();

bool HavePathSuites() { return Suites().path && Suites().blocks; }

}  // namespace

SegmentBuffer::~SegmentBuffer() { Release(); }

// Exchanging leaves other empty, so its destructor frees nothing and the block keeps exactly one
// owner.
SegmentBuffer::SegmentBuffer(SegmentBuffer&& other) noexcept
    : segments_(std::exchange(other.segments_, nullptr)),
      count_(std::exchange(other.count_, 0)),
      closed_(std::exchange(other.closed_, false)) {}

SegmentBuffer& SegmentBuffer::operator=(SegmentBuffer&& other) noexcept {
  // Without this test a self-move would free the block and then take back the null pointer left
  // behind.
  if (this != &other) {
    Release();
    segments_ = std::exchange(other.segments_, nullptr);
    count_ = std::exchange(other.count_, 0);
    closed_ = std::exchange(other.closed_, false);
  }
  return *this;
}

void SegmentBuffer::Release() {
  if (segments_) {
    // A buffer only exists while the blocks suite is held; freeing cannot
    // report anything useful to a destructor.
    if (Suites().blocks) Suites().blocks->FreeBlock(segments_);
    segments_ = nullptr;
  }
  // Reset even when there was no block, so a released buffer reads as empty and open.
  count_ = 0;
  closed_ = false;
}

AIPathSegment& SegmentBuffer::operator[](std::int16_t i) {
  assert(i >= 0 && i < count_ && "segment index outside the buffer");
  return segments_[i];
}

const AIPathSegment& SegmentBuffer::operator[](std::int16_t i) const {
  assert(i >= 0 && i < count_ && "segment index outside the buffer");
  return segments_[i];
}

ASErr SegmentBuffer::Load(AIArtHandle path) {
  if (!HavePathSuites()) return kCantHappenErr;
  const AIPathSuite& pathSuite = *Suites().path;
  std::int16_t count = 0;
  if (ASErr err = pathSuite.GetPathSegmentCount(path, &count)) return err;
  // A negative count is no count at all; refuse it rather than size a block by it.
  if (count < 0) return kCantHappenErr;
  AIBoolean closed = 0;
  if (ASErr err = pathSuite.GetPathClosed(path, &closed)) return err;

  // Filled apart from *this; an early return destroys it together with its block, and *this keeps
  // its old contents.
  SegmentBuffer loaded;
  if (count > 0) {
    void* block = nullptr;
    if (ASErr err = Suites().blocks->AllocateBlock(sizeof(AIPathSegment) * static_cast<std::size_t>(count),
                                                   kSegmentBufferName, &block)) {
      return err;
    }
    if (!block) return kOutOfMemoryErr;
    loaded.segments_ = static_cast<AIPathSegment*>(block);
    loaded.count_ = count;
    if (ASErr err = pathSuite.GetPathSegments(path, 0, count, loaded.segments_)) return err;  // frees the block
  }
  // The move that follows frees the previous block of *this before taking the new one.
  loaded.closed_ = closed != 0;
  *this = std::move(loaded);
  return kNoErr;
}

NeighbourIndices Neighbours(std::int16_t i, std::int16_t n, bool closed) {
  NeighbourIndices result;
  // Example: with n = 3 and closed, i = 0 gives previous 2 and next 1, and i = 2 gives previous 1
  // and next 0; with n = 1 and closed, last equals i, so both stay empty.
  if (n <= 0 || i < 0 || i >= n) return result;
  const std::int16_t last = static_cast<std::int16_t>(n - 1);
  if (i > 0) {
    result.previous = static_cast<std::int16_t>(i - 1);
  } else if (closed && last != i) {
    result.previous = last;
  }
  if (i < last) {
    result.next = static_cast<std::int16_t>(i + 1);
  } else if (closed && i != 0) {
    result.next = 0;
  }
  return result;
}

ASErr WriteSegments(AIArtHandle path, std::int16_t i, std::span<const AIPathSegment> segments) {
  if (!Suites().path) return kCantHappenErr;
  if (segments.size() > kMaxSegments) return kTooManySegmentsErr;
  // The size limit is checked first, and an empty list makes no host call.
  if (segments.empty()) return kNoErr;
  return Suites().path->SetPathSegments(path, i, static_cast<std::int16_t>(segments.size()), segments.data());
}

ASErr ReplaceAnchor(AIArtHandle path, std::int16_t i, std::span<const AIPathSegment> segments) {
  if (!Suites().path) return kCantHappenErr;
  const AIPathSuite& pathSuite = *Suites().path;
  std::int16_t count = 0;
  if (ASErr err = pathSuite.GetPathSegmentCount(path, &count)) return err;
  if (count < 0) return kCantHappenErr;
  // The result has count - 1 + m records: with count = 32767 and m = 1 the sum is 32768, which
  // passes, and the path keeps 32767.
  if (static_cast<std::size_t>(count) + segments.size() > kMaxSegments + 1) return kTooManySegmentsErr;

  // Kept so that a failed insertion does not leave the path one anchor short.
  AIPathSegment removed{};
  if (ASErr err = pathSuite.GetPathSegments(path, i, 1, &removed)) return err;
  if (ASErr err = pathSuite.DeletePathSegments(path, i, 1)) return err;
  // With no records to insert, the anchor stays deleted and the path is one anchor shorter.
  if (segments.empty()) return kNoErr;
  const ASErr err = pathSuite.InsertPathSegments(path, i, static_cast<std::int16_t>(segments.size()), segments.data());
  // The result of the restore is ignored; the caller sees the insertion's code.
  if (err) pathSuite.InsertPathSegments(path, i, 1, &removed);
  return err;
}

ASErr WriteAllSegments(AIArtHandle path, std::span<const AIPathSegment> segments) {
  if (!HavePathSuites()) return kCantHappenErr;
  if (segments.size() > kMaxSegments) return kTooManySegmentsErr;
  const AIPathSuite& pathSuite = *Suites().path;
  // Kept so that a failed write does not leave the path with the new count
  // and retracted filler segments.
  SegmentBuffer previous;
  // The old records are loaded before any change, so a failing load returns with the path
  // untouched.
  if (ASErr err = previous.Load(path)) return err;

  const auto count = static_cast<std::int16_t>(segments.size());
  if (ASErr err = pathSuite.SetPathSegmentCount(path, count)) return err;
  // With zero records there is nothing to write after the count change.
  if (count == 0) return kNoErr;
  const ASErr err = pathSuite.SetPathSegments(path, 0, count, segments.data());
  // The old records are written back only when the count could be reset first, and a path that had
  // no segments needs no records written.
  if (err && pathSuite.SetPathSegmentCount(path, previous.Count()) == kNoErr && !previous.Empty()) {
    pathSuite.SetPathSegments(path, 0, previous.Count(), previous.Data());
  }
  return err;
}

}  // namespace qm

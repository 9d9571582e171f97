// Working copies of a path's segments and the ways of writing them back.
// A tool, effect or group copies a path's segments into a SegmentBuffer,
// computes new records in plain memory and writes them back with one of the
// three write-back forms below. Every call that talks to the host goes
// through qm::Suites(); a required suite that is not held answers
// kCantHappenErr.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "QMTypes.h"

namespace qm {

// Debug name of every segment buffer block.
inline constexpr const char* kSegmentBufferName = "segs buffer";

// A block of segment records allocated from the host's "SP Blocks Suite"
// under the debug name "segs buffer" and freed by the destructor, so that
// it is released on every exit path of the call that owns it. Move-only.
class SegmentBuffer {
 public:
  SegmentBuffer() = default;
  ~SegmentBuffer();
  SegmentBuffer(SegmentBuffer&& other) noexcept;
  SegmentBuffer& operator=(SegmentBuffer&& other) noexcept;
  SegmentBuffer(const SegmentBuffer&) = delete;
  SegmentBuffer& operator=(const SegmentBuffer&) = delete;

  // Reads the path's segment count and closed flag and all its segments
  // (index 0 first) into a new block. On failure returns the host's code
  // unchanged and leaves the buffer as it was. A path without segments gives
  // an empty buffer and allocates nothing.
  ASErr Load(AIArtHandle path);

  // Segment count n of the loaded path (0 before a load).
  std::int16_t Count() const { return count_; }
  bool Closed() const { return closed_; }
  bool Empty() const { return count_ == 0; }

  AIPathSegment* Data() { return segments_; }
  const AIPathSegment* Data() const { return segments_; }
  std::span<AIPathSegment> Segments() { return {segments_, static_cast<std::size_t>(count_)}; }
  std::span<const AIPathSegment> Segments() const { return {segments_, static_cast<std::size_t>(count_)}; }
  // Index must be in [0, Count()).
  AIPathSegment& operator[](std::int16_t i);
  const AIPathSegment& operator[](std::int16_t i) const;

  // Frees the block now (also done by the destructor).
  void Release();

 private:
  AIPathSegment* segments_ = nullptr;
  std::int16_t count_ = 0;
  bool closed_ = false;
};

// The anchors on either side of anchor i on a path of n anchors. On a closed
// path index 0's previous is n - 1 and index n - 1's next is 0; on an open
// path the first anchor has no previous and the last no next. An anchor is
// never its own neighbour (a closed path of one anchor has none), and an
// index outside [0, n) has neither.
struct NeighbourIndices {
  std::optional<std::int16_t> previous;
  std::optional<std::int16_t> next;
};
NeighbourIndices Neighbours(std::int16_t i, std::int16_t n, bool closed);

// Write-back form 1, same count: writes segments.size() records over the
// path's records from index i on. Returns the host's code unchanged.
ASErr WriteSegments(AIArtHandle path, std::int16_t i, std::span<const AIPathSegment> segments);

// Write-back form 2: replaces the anchor at index i by the m records of
// `segments` (delete 1 at i, then insert m at i), so that on a closed path
// with i = 0 the first new record becomes the path's first anchor. The
// closed flag is left as it was. kTooManySegmentsErr, before any change,
// when the new count would not fit 16 bits. When the insertion fails after
// the deletion, the removed record is put back (as far as the host lets it)
// and the insertion's code is returned: a failed write-back does not lose
// the anchor.
ASErr ReplaceAnchor(AIArtHandle path, std::int16_t i, std::span<const AIPathSegment> segments);

// Write-back form 3, new count: sets the path's segment count to
// segments.size(), then writes all records from index 0. kTooManySegmentsErr,
// before any change, above 32767 records. When the write fails after the
// count changed, the path's previous segments are restored (as far as the
// host lets it) and the write's code is returned.
ASErr WriteAllSegments(AIArtHandle path, std::span<const AIPathSegment> segments);

}  // namespace qm

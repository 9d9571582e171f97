// Feeds arbitrary paths, pointers and records to the six corner shapes.
// Bytes become raw doubles, so NaN, infinities, huge and tiny values all
// appear. A shape may refuse anything, but what it returns must be a
// usable path: finite points only, and an edit the write-back can apply.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "FuzzBytes.h"
#include "tools/corner/CornerGeometry.h"

namespace {

using fuzzing::Bytes;

bool Finite(const AIRealPoint& p) { return std::isfinite(p.h) && std::isfinite(p.v); }

// Aborts unless the edit names an existing anchor, carries only finite points, and changes the
// path's length as a replacement of that one anchor by the edit's segments: for 5 anchors and an
// edit of 3 segments, the applied path must hold 5 - 1 + 3 = 7.
void Check(const std::vector<AIPathSegment>& segs, const qm::CornerEdit& edit) {
  // With an empty path, any returned edit fails here, since no index is in range.
  if (edit.index < 0 || static_cast<std::size_t>(edit.index) >= segs.size()) std::abort();
  for (const AIPathSegment& s : edit.segments)
    if (!Finite(s.p) || !Finite(s.in) || !Finite(s.out)) std::abort();
  if (edit.construction)
    for (const AIRealPoint& p : *edit.construction)
      if (!Finite(p)) std::abort();
  // The copy keeps the caller's segments untouched, so every shape below sees the same input.
  std::vector<AIPathSegment> applied = segs;
  qm::ApplyCornerEdit(applied, edit);
  if (applied.size() != segs.size() - 1 + edit.segments.size()) std::abort();
}

template <class Record>
void FillSides(Record& r, Bytes& in) {
  // Byte modulo 5 gives modes 0 to 4; the other fields take raw or whole-number doubles.
  r.mode = static_cast<std::int16_t>(in.Byte() % 5);
  r.snapUnit = in.Real();
  r.fixedSide = in.Real();
  r.side1 = in.Real();
  r.side2 = in.Real();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  // From 0 to 8 anchors, so empty and one-point paths occur too.
  const std::size_t n = in.Byte() % 9;
  const bool closed = (in.Byte() & 1) != 0;
  std::vector<AIPathSegment> segs;
  for (std::size_t i = 0; i < n; ++i) {
    const AIRealPoint p = in.Point();
    // Mostly corner anchors; now and then handles.
    if (in.Byte() % 4 == 0) segs.push_back({p, in.Point(), in.Point(), 0});
    else segs.push_back({p, p, p, 1});
  }
  // Index spans -1 to 8: one below zero and, for short paths, indices past the end.
  const int index = static_cast<int>(in.Byte() % 10) - 1;
  // First spans -2 to 8 and second -1 to 8, so negative, equal and out-of-order anchor pairs all
  // reach the shapes.
  const int first = static_cast<int>(in.Byte() % 11) - 2;
  const int second = static_cast<int>(in.Byte() % 10) - 1;
  const bool equal = (in.Byte() & 1) != 0;
  const qm::CornerDrag drag{in.Point(), in.Point()};

  qm::RoundCornerParams round;
  round.mode = static_cast<std::int16_t>(in.Byte() % 4);
  round.snapUnit = in.Real();
  round.fixedRadius = in.Real();
  qm::RevRoundCornerParams revRound;
  // Reverse round takes the very same values as round.
  revRound.mode = round.mode;
  revRound.snapUnit = round.snapUnit;
  revRound.fixedRadius = round.fixedRadius;
  qm::OvalCornerParams oval;
  FillSides(oval, in);
  qm::RevOvalCornerParams revOval;
  FillSides(revOval, in);
  qm::RectCornerParams rect;
  FillSides(rect, in);
  qm::BevelCornerParams bevel;
  FillSides(bevel, in);
  bevel.fixedFace = in.Real();

  // A refused shape returns an empty optional and is not checked; only returned edits are.
  if (auto r = qm::RoundCorner(segs, closed, index, round, drag)) Check(segs, r->edit);
  if (auto r = qm::RevRoundCorner(segs, closed, index, revRound, drag)) Check(segs, r->edit);
  if (auto r = qm::OvalCorner(segs, closed, first, second, equal, oval, drag)) Check(segs, r->edit);
  if (auto r = qm::RevOvalCorner(segs, closed, first, second, equal, revOval, drag)) Check(segs, r->edit);
  if (auto r = qm::RectCorner(segs, closed, first, second, equal, rect, drag)) Check(segs, r->edit);
  if (auto r = qm::BevelCorner(segs, closed, first, second, equal, bevel, drag)) Check(segs, r->edit);
  return 0;
}

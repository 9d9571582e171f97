// Feeds arbitrary paths, pointers and records to the segment tools' edits.
// Bytes become raw doubles, so NaN, infinities, huge and tiny values all
// appear. An edit may refuse anything, but what it returns must be a usable
// path: finite points only, and the anchor count the edit promises.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "FuzzBytes.h"
#include "tools/segment/SegmentGeometry.h"

namespace {

using fuzzing::Bytes;

// Both coordinates must be neither NaN nor infinite.
bool Finite(const AIRealPoint& p) { return std::isfinite(p.h) && std::isfinite(p.v); }

// Each edit passes the anchor count it promises: n for reshaping edits, n + 1 for an insertion,
// one fewer for a deletion. Any other count, or any NaN or infinite anchor or direction point,
// aborts.
void Check(const std::vector<AIPathSegment>& out, std::size_t expected) {
  if (out.size() != expected) std::abort();
  for (const AIPathSegment& s : out)
    if (!Finite(s.p) || !Finite(s.in) || !Finite(s.out)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  // Zero anchors is included, so every edit also sees an empty path.
  const std::size_t n = in.Byte() % 7;
  const bool closed = (in.Byte() & 1) != 0;
  std::vector<AIPathSegment> segs;
  for (std::size_t i = 0; i < n; ++i) {
    const AIRealPoint p = in.Point();
    // Corners, smooth anchors with handles, and retracted smooth ones.
    switch (in.Byte() % 3) {
      // A corner with both direction points retracted onto the anchor.
      case 0: segs.push_back({p, p, p, 1}); break;
      case 1: segs.push_back({p, in.Point(), in.Point(), 0}); break;
      // The in point is retracted while the out point is read from the input, and the corner flag
      // comes from the next byte.
      default: segs.push_back({p, p, in.Point(), static_cast<AIBoolean>(in.Byte() & 1)}); break;
    }
  }
  // The index runs from -1 to 7, so with at most six anchors it lands below, inside and past the
  // path. For example, byte 0 gives -1 and byte 8 gives 7.
  const int k = static_cast<int>(in.Byte() % 9) - 1;
  // Either a fraction 0..1 in steps of 1/255, or a raw real that may lie outside that range or be
  // NaN or infinite.
  const double t = (in.Byte() & 1) ? in.Byte() / 255.0 : in.Real();
  const qm::SegmentDrag drag{in.Point(), in.Point()};
  const qm::DirectionSide side = (in.Byte() & 1) ? qm::DirectionSide::kOut : qm::DirectionSide::kIn;
  const bool flag = (in.Byte() & 1) != 0;
  const qm::SymmetricSettings settings{(in.Byte() & 1) != 0, in.Real(), (in.Byte() & 1) != 0, in.Real()};

  // Every edit below gets the same generated path and parameters; a refusal is simply skipped.
  if (auto out = qm::BendCurve(segs, closed, k, t, drag)) Check(*out, n);
  if (auto out = qm::MoveAnchor(segs, k, drag.current)) Check(*out, n);
  if (auto out = qm::DragDirectionPoint(segs, k, side, drag.current, flag)) Check(*out, n);
  if (auto out = qm::SymmetricCurveDrag(segs, closed, k, t, drag, settings)) {
    Check(out->segments, n);
    if (!std::isfinite(out->ratio) || !std::isfinite(out->angle)) std::abort();
  }
  if (auto out = qm::SymmetricPointDrag(segs, closed, k, side, drag.current, settings)) Check(out->segments, n);
  // ReadCurveEnd returns no path, so only a NaN ratio or angle aborts; infinities are let through.
  if (auto r = qm::ReadCurveEnd(segs, closed, k, t); r && (std::isnan(r->ratio) || std::isnan(r->angle))) std::abort();
  if (auto out = qm::MakeSmoothOnCurve(segs, closed, k, t)) Check(*out, n);
  if (auto out = qm::MakeSmoothAtPoint(segs, closed, k, side)) Check(*out, n);
  if (auto out = qm::InsertAnchor(segs, closed, k, t, drag.press)) {
    Check(out->segments, n + 1);
    // The new anchor's index must lie in 1..n.
    if (out->index < 1 || static_cast<std::size_t>(out->index) > n) std::abort();
  }
  // A path of zero or one anchor, if accepted, must end up empty. For example, n = 1 expects 0 and
  // n = 4 expects 3.
  if (auto out = qm::DeleteAnchor(segs, k)) Check(*out, n < 2 ? 0 : n - 1);
  if (auto out = qm::ArcAnchorDrag(segs, closed, k, drag.current, flag)) Check(*out, n);
  if (auto edits = qm::ArcAnchorEdit(segs, closed, k, drag.current, flag)) {
    // At most the anchor and two neighbours on either side, each once.
    if (edits->size() > 5) std::abort();
    // Each edit must name an anchor inside the path, hold finite points, and use an index no
    // earlier edit in the list used.
    for (std::size_t i = 0; i < edits->size(); ++i) {
      const qm::AnchorEdit& e = (*edits)[i];
      if (e.index < 0 || static_cast<std::size_t>(e.index) >= n) std::abort();
      if (!Finite(e.segment.p) || !Finite(e.segment.in) || !Finite(e.segment.out)) std::abort();
      for (std::size_t j = 0; j < i; ++j)
        if ((*edits)[j].index == e.index) std::abort();
    }
  }
  // More bytes are read for the record only when a target is found, so later reads depend on this
  // result.
  if (auto target = qm::DirectionTargetOf(static_cast<int>(n), closed, in.Byte() % 5, k, t)) {
    qm::FixDirLineParams record;
    record.fixLength = in.Byte() & 1;
    record.fixDirection = in.Byte() & 1;
    record.length = in.Real();
    record.direction = in.Real();
    if (auto out = qm::ApplyDirectionLine(segs, *target, record)) Check(*out, n);
  }
  return 0;
}

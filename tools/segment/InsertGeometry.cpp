/*
 * Implements the insert and duplicate edits as pure functions on copied segment arrays. Each edit
 * resolves the clicked curve to its two anchor indices through CurveOfHit, rejects non-finite
 * input, orients the source (reversed, mirrored or both), and builds a similarity mapping from the
 * source's end anchors onto the target's. Direction points are mapped so that retracted ones stay
 * exactly retracted. Results pass a final finiteness check, so a caller gets either writes that
 * are all finite or nullopt.
 */
#include "tools/segment/InsertGeometry.h"

#include <algorithm>
#include <cmath>

#include "geometry/Geometry.h"
#include "geometry/Matrix.h"
#include "tools/segment/SegmentGeometry.h"

namespace qm {
namespace {

// A host path holds at most this many anchors.
constexpr std::size_t kMaxAnchors = 32767;

// Both coordinates must be finite; a segment counts only when its anchor and both direction points
// do, and AllFinite is true for an empty span.
bool Finite(const AIRealPoint& p) { return std::isfinite(p.h) && std::isfinite(p.v); }
bool Finite(const AIPathSegment& s) { return Finite(s.p) && Finite(s.in) && Finite(s.out); }
bool AllFinite(std::span<const AIPathSegment> segs) {
  return std::all_of(segs.begin(), segs.end(), [](const AIPathSegment& s) { return Finite(s); });
}

// A direction point that was retracted onto its anchor stays exactly on it
// after the anchor is mapped; rounding must not give it a tiny handle.
AIRealPoint MapHandle(const AIRealMatrix& m, const AIRealPoint& handle, const AIRealPoint& anchor,
                      const AIRealPoint& mappedAnchor) {
  return Equal(handle, anchor) ? mappedAnchor : TransformPoint(m, handle);
}

AIPathSegment MapSegment(const AIRealMatrix& m, const AIPathSegment& s) {
  const AIRealPoint p = TransformPoint(m, s.p);
  // The corner flag is carried over unchanged; only positions are mapped.
  return AIPathSegment{p, MapHandle(m, s.in, s.p, p), MapHandle(m, s.out, s.p, p), s.corner};
}

// Moves a direction point with its anchor; a retracted one stays retracted.
AIRealPoint MoveWith(const AIRealPoint& handle, const AIRealPoint& oldAnchor, const AIRealPoint& newAnchor) {
  // Example: handle (12,5) with its anchor moved from (10,5) to (20,0) becomes (22,0); a handle
  // equal to (10,5) becomes exactly (20,0).
  return Equal(handle, oldAnchor) ? newAnchor : handle + (newAnchor - oldAnchor);
}

// The curve's two anchors and the indices they sit at.
struct TargetCurve {
  int a;
  int b;
};

// The whole target array is validated, not only the two anchors, so a non-finite segment anywhere
// on the path makes every edit on it answer nullopt.
std::optional<TargetCurve> TargetOf(std::span<const AIPathSegment> target, bool closed, int k) {
  const std::optional<CurveEnds> ends = CurveOfHit(static_cast<int>(target.size()), closed, k);
  if (!ends || !AllFinite(target)) return std::nullopt;
  return TargetCurve{ends->a, ends->b};
}

// Takes the writes by value and returns them unchanged when every written segment is finite; one
// bad segment rejects the whole set, so the two anchors are never written half-way.
std::optional<std::vector<AnchorWrite>> Checked(std::vector<AnchorWrite> writes) {
  for (const AnchorWrite& w : writes)
    if (!Finite(w.segment)) return std::nullopt;
  return writes;
}

// The source as a two-anchor array, turned as the insert tools turn it:
// `runBack` reverses it first, `mirror` reflects it afterwards.
std::optional<std::vector<AIPathSegment>> Oriented(std::vector<AIPathSegment> segs, bool runBack, bool mirror) {
  // Reversal comes first; mirroring then reflects across the line through the new first anchor
  // parallel to the same chord, which is the same line as before reversal.
  if (runBack) segs = ReverseSegments(segs);
  if (!mirror) return segs;
  return MirrorSegments(segs);
}

}  // namespace

std::vector<AIPathSegment> ReverseSegments(std::span<const AIPathSegment> segs) {
  // Reverse iterators copy the anchors last to first; swapping in and out then keeps each handle
  // on the curve it shaped.
  std::vector<AIPathSegment> out(segs.rbegin(), segs.rend());
  for (AIPathSegment& s : out) std::swap(s.in, s.out);
  return out;
}

std::optional<std::vector<AIPathSegment>> MirrorSegments(std::span<const AIPathSegment> segs) {
  // A single anchor has no chord to mirror across.
  if (segs.size() < 2) return std::nullopt;
  const AIRealPoint& first = segs.front().p;
  const AIRealPoint& last = segs.back().p;
  // The chord must be at least kSegmentMinDistance long so that its angle is defined.
  if (!Finite(first) || !Finite(last) || Distance(first, last) < kSegmentMinDistance) return std::nullopt;
  const AIRealMatrix m = MatrixReflectAbout(first, Angle(first, last));
  std::vector<AIPathSegment> out;
  out.reserve(segs.size());
  for (const AIPathSegment& s : segs) out.push_back(MapSegment(m, s));
  // The chord's own anchors lie on the line: keep them exact, with their
  // retracted direction points.
  for (const std::size_t i : {std::size_t{0}, segs.size() - 1}) {
    AIPathSegment& s = out[i];
    // Rounding in the reflection could move these anchors slightly; copying the input back keeps
    // them identical to the source's ends.
    s.p = segs[i].p;
    if (Equal(segs[i].in, segs[i].p)) s.in = s.p;
    if (Equal(segs[i].out, segs[i].p)) s.out = s.p;
  }
  if (!AllFinite(out)) return std::nullopt;
  return out;
}

std::optional<AIRealMatrix> InsertMapping(const AIRealPoint& from0, const AIRealPoint& from1, const AIRealPoint& to0,
                                          const AIRealPoint& to1) {
  if (!Finite(from0) || !Finite(from1) || !Finite(to0) || !Finite(to1)) return std::nullopt;
  const double sourceLength = Distance(from0, from1);
  // Written as a negated >= so that a NaN length fails as well.
  if (!(sourceLength >= kSegmentMinDistance)) return std::nullopt;
  const double scale = Distance(to0, to1) / sourceLength;
  // Example: a target chord at -170 degrees and a source chord at 170 degrees give -340 degrees,
  // which the next lines bring to +20.
  double turn = Angle(to0, to1) - Angle(from0, from1);
  if (turn > kPi) turn -= kTwoPi;
  if (turn < -kPi) turn += kTwoPi;
  // Example: from (0,0)-(10,0) onto (5,5)-(5,25) gives scale 20 / 10 = 2 and turn pi/2, and (10,0)
  // lands on (5,25).
  AIRealMatrix m = MatrixTranslate(-from0.h, -from0.v);
  m = Concat(m, MatrixScale(scale, scale));
  m = Concat(m, MatrixRotate(turn));
  m = Concat(m, MatrixTranslate(to0.h, to0.v));
  // All six entries are checked, because a finite scale combined with large coordinates can still
  // overflow.
  if (!std::isfinite(m.a) || !std::isfinite(m.b) || !std::isfinite(m.c) || !std::isfinite(m.d) ||
      !std::isfinite(m.tx) || !std::isfinite(m.ty))
    return std::nullopt;
  return m;
}

std::optional<SourceCurve> SourceCurveOf(std::span<const AIPathSegment> segs, bool closed, int k) {
  // No finiteness check is made here; each edit's own checks catch non-finite source values.
  const std::optional<CurveEnds> ends = CurveOfHit(static_cast<int>(segs.size()), closed, k);
  if (!ends) return std::nullopt;
  return SourceCurve{segs[static_cast<std::size_t>(ends->a)], segs[static_cast<std::size_t>(ends->b)]};
}

std::optional<std::vector<AnchorWrite>> DuplicateSegment(std::span<const AIPathSegment> target, bool closed, int k,
                                                         double t, const SourceCurve& source, bool shift,
                                                         bool flipHorizontal, bool flipVertical) {
  const std::optional<TargetCurve> curve = TargetOf(target, closed, k);
  // t must be finite even though only its side of 0.5 is used.
  if (!curve || !std::isfinite(t) || !Finite(source.a) || !Finite(source.b)) return std::nullopt;
  AIPathSegment sa = source.a;
  AIPathSegment sb = source.b;
  // With Shift held, the record's flips are ignored.
  if (!shift && (flipHorizontal || flipVertical)) {
    // Mirrored about the source's start, then run from its far end.
    const auto flip = [&](const AIRealPoint& q) {
      AIRealPoint d = q - sa.p;
      // flipVertical negates the horizontal offset and flipHorizontal the vertical one; with both
      // set the offset is negated, a half turn about the start.
      if (flipVertical) d.h = -d.h;
      if (flipHorizontal) d.v = -d.v;
      return sa.p + d;
    };
    const AIRealPoint out = flip(sa.out);
    const AIRealPoint in = flip(sb.in);
    const AIRealPoint end = flip(sb.p);
    const AIPathSegment start = sa;
    // The flipped curve is rebuilt from its far end: the start is the flipped end anchor with a
    // retracted in point and, as out, the flipped former in point; the end is the original start,
    // with the flipped former out point as in. Both are corners.
    sa = AIPathSegment{end, end, in, 1};
    sb = AIPathSegment{start.p, out, start.p, 1};
  }
  AIPathSegment ta = target[static_cast<std::size_t>(curve->a)];
  AIPathSegment tb = target[static_cast<std::size_t>(curve->b)];
  const AIRealPoint targetChord = tb.p - ta.p;
  const AIRealPoint sourceChord = sb.p - sa.p;
  // A negative dot product means the chords differ by more than 90 degrees; swapping the anchors
  // and their in and out points runs the source the other way. Example: target chord (10,0) and
  // source chord (-5,1) give -50, so they are swapped.
  if (targetChord.h * sourceChord.h + targetChord.v * sourceChord.v < 0) {
    std::swap(sa, sb);
    std::swap(sa.in, sa.out);
    std::swap(sb.in, sb.out);
  }
  // Example: t = 0.3, ta.p (0,0), source from (10,10) to (20,10): d = (-10,-10), the end anchor
  // moves to (10,0), and tb.out keeps its offset from the moved anchor.
  if (t < 0.5) {
    const AIRealPoint d = ta.p - sa.p;
    ta.out = Equal(sa.out, sa.p) ? ta.p : sa.out + d;
    const AIRealPoint newB = sb.p + d;
    tb.out = MoveWith(tb.out, tb.p, newB);
    tb.in = Equal(sb.in, sb.p) ? newB : sb.in + d;
    tb.p = newB;
  } else {
    // Mirror case: the end anchor stays in place and the start moves, with ta.in following it the
    // way tb.out does above.
    const AIRealPoint d = tb.p - sb.p;
    tb.in = Equal(sb.in, sb.p) ? tb.p : sb.in + d;
    const AIRealPoint newA = sa.p + d;
    ta.in = MoveWith(ta.in, ta.p, newA);
    ta.out = Equal(sa.out, sa.p) ? newA : sa.out + d;
    ta.p = newA;
  }
  ta.corner = 1;
  tb.corner = 1;
  return Checked({{curve->a, ta}, {curve->b, tb}});
}

std::optional<std::vector<AnchorWrite>> InsertSegment(std::span<const AIPathSegment> target, bool closed, int k,
                                                      double targetT, const SourceCurve& source, double sourceT,
                                                      bool shift) {
  const std::optional<TargetCurve> curve = TargetOf(target, closed, k);
  if (!curve || !std::isfinite(targetT) || !std::isfinite(sourceT)) return std::nullopt;
  // A product of exactly zero, a click at 0.5, counts as the same half. Example: targetT 0.2 and
  // sourceT 0.8 give -0.3 * 0.3 = -0.09, so otherHalf.
  const bool otherHalf = (targetT - 0.5) * (sourceT - 0.5) < 0;
  // Shift is a half turn against the plain choice: reversing and mirroring
  // together are a half turn about the chord's middle once mapped.
  const bool runBack = shift ? !otherHalf : otherHalf;
  // Mirroring needs a non-zero source chord, so a degenerate source fails here when otherHalf, and
  // otherwise in InsertMapping.
  const std::optional<std::vector<AIPathSegment>> src = Oriented({source.a, source.b}, runBack, otherHalf);
  if (!src) return std::nullopt;
  AIPathSegment ta = target[static_cast<std::size_t>(curve->a)];
  AIPathSegment tb = target[static_cast<std::size_t>(curve->b)];
  // Only the facing direction points take the mapped shape; the target anchors themselves are
  // never moved.
  const std::optional<AIRealMatrix> m = InsertMapping(src->front().p, src->back().p, ta.p, tb.p);
  if (!m) return std::nullopt;
  ta.out = MapHandle(*m, src->front().out, src->front().p, ta.p);
  tb.in = MapHandle(*m, src->back().in, src->back().p, tb.p);
  ta.corner = 1;
  tb.corner = 1;
  return Checked({{curve->a, ta}, {curve->b, tb}});
}

std::optional<std::vector<AIPathSegment>> InsertPath(std::span<const AIPathSegment> target, bool closed, int k,
                                                     double targetT, std::span<const AIPathSegment> source,
                                                     bool shift) {
  const std::optional<TargetCurve> curve = TargetOf(target, closed, k);
  if (!curve || !std::isfinite(targetT) || source.size() < 2 || !AllFinite(source)) return std::nullopt;
  // The source's end anchors coincide with the two target anchors, so only size - 2 anchors are
  // added. Example: 32760 + 9 - 2 = 32767 is still accepted.
  if (target.size() + source.size() - 2 > kMaxAnchors) return std::nullopt;
  // Unlike InsertSegment, only the target click decides the side, and a click exactly at 0.5
  // counts as the near half.
  const bool farHalf = targetT > 0.5;
  const bool runBack = shift ? !farHalf : farHalf;
  const std::optional<std::vector<AIPathSegment>> src =
      Oriented(std::vector<AIPathSegment>(source.begin(), source.end()), runBack, farHalf);
  if (!src) return std::nullopt;
  std::vector<AIPathSegment> out(target.begin(), target.end());
  // ta and tb refer into out and are written before the insert below, which may reallocate the
  // vector and invalidate them.
  AIPathSegment& ta = out[static_cast<std::size_t>(curve->a)];
  AIPathSegment& tb = out[static_cast<std::size_t>(curve->b)];
  const std::optional<AIRealMatrix> m = InsertMapping(src->front().p, src->back().p, ta.p, tb.p);
  if (!m) return std::nullopt;
  ta.out = MapHandle(*m, src->front().out, src->front().p, ta.p);
  tb.in = MapHandle(*m, src->back().in, src->back().p, tb.p);
  ta.corner = 1;
  tb.corner = 1;
  std::vector<AIPathSegment> inner;
  inner.reserve(src->size() - 2);
  // MapSegment keeps each inner anchor's corner flag.
  for (std::size_t i = 1; i + 1 < src->size(); ++i) inner.push_back(MapSegment(*m, (*src)[i]));
  // The inner anchors go after the curve's start: at its end anchor's
  // index, or after the last anchor for the closing curve.
  const std::size_t at = curve->b == 0 ? out.size() : static_cast<std::size_t>(curve->b);
  out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), inner.begin(), inner.end());
  if (!AllFinite(out)) return std::nullopt;
  return out;
}

}  // namespace qm

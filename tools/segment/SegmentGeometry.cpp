/*
 * Edits that the segment tools make to a path: bending a curve, moving an anchor or direction
 * point, symmetric curves held to a fixed ratio and angle, making an anchor smooth, inserting and
 * deleting anchors, arc-keeping anchor drags and fixed direction lines. Each public function takes
 * the segments as a read-only span and resolves the hit to a curve A -> B through CurveOfHit or
 * CurveOfPoint. It works on a copy and answers nullopt to leave the path as it is, which the
 * editing functions also do when their input or result is not finite. ArcAnchorEdit copies only
 * the dragged anchor and its neighbours and returns those edits, which ArcAnchorDrag writes into a
 * full copy. The read-out functions measure the same ratio and angle that the symmetric drags
 * impose.
 */
#include "tools/segment/SegmentGeometry.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "geometry/ArcTables.h"
#include "geometry/Geometry.h"

namespace qm {

namespace {

using Segments = std::vector<AIPathSegment>;

bool IsFinite(const AIRealPoint& p) { return std::isfinite(p.h) && std::isfinite(p.v); }

bool IsFinite(std::span<const AIPathSegment> segs) {
  for (const AIPathSegment& s : segs) {
    if (!IsFinite(s.p) || !IsFinite(s.in) || !IsFinite(s.out)) return false;
  }
  return true;
}

// A result that overflowed (huge coordinates) is no result: the path stays.
std::optional<Segments> Checked(Segments segs) {
  if (!IsFinite(segs)) return std::nullopt;
  return segs;
}

// The same finiteness test for the anchors an arc drag changed; one non-finite edit drops the
// whole set.
std::optional<AnchorEdits> CheckedEdits(AnchorEdits edits) {
  for (const AnchorEdit& e : edits) {
    if (!IsFinite(e.segment.p) || !IsFinite(e.segment.in) || !IsFinite(e.segment.out)) return std::nullopt;
  }
  return edits;
}

// A direction point counts as retracted when it sits on its anchor, as Equal judges; many edits
// below branch on this.
bool Retracted(const AIRealPoint& point, const AIRealPoint& anchor) { return Equal(point, anchor); }

// t = 0 gives a and t = 1 gives b; used for chord midpoints and for the de Casteljau steps of
// InsertAnchor.
AIRealPoint Lerp(const AIRealPoint& a, const AIRealPoint& b, double t) { return a * (1 - t) + b * t; }

double Dot(const AIRealPoint& p, const AIRealPoint& q) { return p.h * q.h + p.v * q.v; }

// Into (-pi, pi].
double Wrap(double angleRad) {
  // std::remainder lands in [-pi, pi]; the exact -pi case is moved to +pi. Example: 3pi/2 becomes
  // -pi/2.
  double a = std::remainder(angleRad, kTwoPi);
  if (a <= -kPi) a += kTwoPi;
  return a;
}

// Into [0, pi]: an angle beyond half a turn is measured the other way round.
double Fold(double angleRad) {
  // Example: -3pi/2 gives 3pi/2 after fabs and fmod, which is above pi, so the result is pi/2.
  double a = std::fmod(std::fabs(angleRad), kTwoPi);
  return a > kPi ? kTwoPi - a : a;
}

// Turns counter-clockwise by angleRad in these y-up coordinates.
AIRealPoint RotateAbout(const AIRealPoint& p, const AIRealPoint& centre, double angleRad) {
  const double c = std::cos(angleRad), s = std::sin(angleRad);
  const AIRealPoint d = p - centre;
  return {centre.h + d.h * c - d.v * s, centre.v + d.h * s + d.v * c};
}

// A third of the way from `anchor` towards `towards`: where a retracted
// direction point is pulled out to before a bend.
AIRealPoint OneThirdTowards(const AIRealPoint& anchor, const AIRealPoint& towards) {
  return anchor + (towards - anchor) * (1.0 / 3.0);
}

bool Smooth(const AIPathSegment& s) { return s.corner == 0; }

// Wraps only on a closed path of at least two anchors; an open path's first anchor has no previous
// one, and neither has a one-anchor path.
std::optional<int> Previous(int i, int n, bool closed) {
  if (i > 0) return i - 1;
  if (closed && n > 1) return n - 1;
  return std::nullopt;
}

// Wraps only on a closed path of at least two anchors; an open path's last anchor has no next one.
std::optional<int> Next(int i, int n, bool closed) {
  if (i + 1 < n) return i + 1;
  if (closed && n > 1) return 0;
  return std::nullopt;
}

// The curve whose end the direction point of anchor k is: an out point
// starts the curve to the next anchor, an in point ends the one from the
// previous anchor.
std::optional<CurveEnds> CurveOfPoint(int n, bool closed, int k, DirectionSide side) {
  if (k < 0 || k >= n) return std::nullopt;
  if (side == DirectionSide::kOut) {
    const std::optional<int> next = Next(k, n, closed);
    if (!next) return std::nullopt;
    return CurveEnds{k, *next};
  }
  const std::optional<int> previous = Previous(k, n, closed);
  if (!previous) return std::nullopt;
  return CurveEnds{*previous, k};
}

// The chord of curve A -> B: direction g, length h, midpoint M.
struct Chord {
  double g = 0;
  double h = 0;
  AIRealPoint mid{};
};

Chord ChordOf(const AIPathSegment& a, const AIPathSegment& b) {
  return {Angle(a.p, b.p), Distance(a.p, b.p), Lerp(a.p, b.p, 0.5)};
}

// The fixed angle's sign: positive when the pointer is on the left of the
// chord seen from A (angles in (-pi, pi]).
double SignedOffset(double angleRad, double g, const AIRealPoint& start, const AIRealPoint& pointer) {
  // With g in (0, pi] the right-hand side of the chord is the angles (g - pi, g); otherwise that
  // side wraps through +-pi and is the angles below g or above g + pi. Example: g = 0 and a
  // pointer straight below A give u = -pi/2 < g, so the angle is negated.
  const double u = Angle(start, pointer);
  bool negate = false;
  if (g > 0 && g <= kPi) {
    negate = g - kPi < u && u < g;
  } else {
    negate = u < g || u > g + kPi;
  }
  return negate ? -angleRad : angleRad;
}

// Mirror image across the perpendicular bisector of the chord.
AIRealPoint MirrorAcrossBisector(const AIRealPoint& p, const Chord& chord) {
  // Removes twice the component along the chord measured from the midpoint. Example: chord (0,0)
  // -> (10,0), midpoint (5,0); p = (2,3) has component -3 and becomes (8,3).
  const AIRealPoint axis{std::cos(chord.g), std::sin(chord.g)};
  return p - axis * (2 * Dot(p - chord.mid, axis));
}

// Holds the driven point (of anchor `anchor`, opening angle measured from
// direction `base`, +1 for A's out point and -1 for B's in point) to the
// fixed length and angle, and answers the ratio and the offset o.
struct Constrained {
  AIRealPoint point;
  double m;
  double o;
};

// L is the chord's direction from B to A. The end's offset is measured from L the other way round,
// so equal offsets at both ends describe mirror-image points. A fixed ratio sets the length to
// chord.h * ratio, and a fixed angle takes its sign from the pointer's side of the chord. With
// neither fixed the moved point passes through unchanged and only m and o are read from it.
Constrained Constrain(const AIRealPoint& moved, const AIRealPoint& anchor, const Chord& chord, bool onStart,
                      const SymmetricSettings& settings, const AIRealPoint& pointer, const AIRealPoint& chordStart) {
  const double L = chord.g + kPi;
  double m = Distance(anchor, moved);
  const double movedAngle = Angle(anchor, moved);
  double o = onStart ? movedAngle - chord.g : L - movedAngle;
  if (settings.fixRatio) m = chord.h * settings.ratio;
  if (settings.fixAngle) o = SignedOffset(settings.angle, chord.g, chordStart, pointer);
  const double direction = onStart ? chord.g + o : L - o;
  AIRealPoint point = moved;
  if (settings.fixRatio || settings.fixAngle) point = anchor + Polar(m, direction);
  return {point, m, o};
}

// The other end gets the driven point's mirror across the chord's bisector, so the curve stays
// symmetric. The ratio divides by chord.h, which each caller has checked against
// kSegmentMinDistance.
SymmetricResult FinishSymmetric(Segments segs, const CurveEnds& c, const Chord& chord, bool drivenOut,
                                const Constrained& driven) {
  AIPathSegment& a = segs[static_cast<std::size_t>(c.a)];
  AIPathSegment& b = segs[static_cast<std::size_t>(c.b)];
  if (drivenOut) {
    a.out = driven.point;
    b.in = MirrorAcrossBisector(driven.point, chord);
  } else {
    b.in = driven.point;
    a.out = MirrorAcrossBisector(driven.point, chord);
  }
  SymmetricResult result;
  result.ratio = driven.m / chord.h;
  result.angle = Wrap(driven.o);
  result.construction = {a.p, a.out, b.in, b.p};
  result.segments = std::move(segs);
  return result;
}

bool IsFinite(const SymmetricResult& r) {
  if (!IsFinite(r.segments) || !std::isfinite(r.ratio) || !std::isfinite(r.angle)) return false;
  for (const AIRealPoint& p : r.construction) {
    if (!IsFinite(p)) return false;
  }
  return true;
}

// None when the reading is not a number: finite points far apart overflow
// their distance, and a read-out must never show or store NaN.
std::optional<SymmetricReading> ReadEnd(const AIPathSegment& anchor, const AIRealPoint& point, const Chord& chord,
                                        bool onStart) {
  // A retracted point reads as the default reading instead of the angle of a zero-length line.
  if (Retracted(point, anchor.p)) return SymmetricReading{};
  const double direction = Angle(anchor.p, point);
  // The end's angle is taken from the reversed chord, so mirror-image points at A and B read the
  // same; only its size is kept.
  const double angle = onStart ? direction - chord.g : chord.g + kPi - direction;
  const SymmetricReading reading{Distance(anchor.p, point) / chord.h, std::fabs(Wrap(angle))};
  if (!std::isfinite(reading.ratio) || !std::isfinite(reading.angle)) return std::nullopt;
  return reading;
}

// The turned point goes opposite the reference, keeping its length; the
// anchor becomes smooth. Without a reference the anchor becomes a corner.
void TurnOpposite(AIPathSegment& anchor, AIRealPoint& turned, const std::optional<AIRealPoint>& reference) {
  // The turned point keeps its own length and is aimed exactly opposite the reference, so the
  // anchor's two lines are collinear.
  if (!reference) {
    anchor.corner = 1;
    return;
  }
  const double length = Distance(anchor.p, turned);
  turned = anchor.p + Polar(length, Angle(anchor.p, *reference) + kPi);
  anchor.corner = 0;
}

// The arc approximation's corner status: the flag, a retracted direction
// point, or an open path's end.
bool ArcCorner(std::span<const AIPathSegment> segs, bool closed, int i) {
  const int n = static_cast<int>(segs.size());
  const AIPathSegment& s = segs[static_cast<std::size_t>(i)];
  // An open path's end anchors count as corners whatever their flag, since they have no second
  // curve to stay smooth with.
  if (!closed && (i == 0 || i == n - 1)) return true;
  return s.corner != 0 || Retracted(s.in, s.p) || Retracted(s.out, s.p);
}

// Reflects `point` through `anchor` when it turned more than a quarter turn
// from `reference` (a direction).
AIRealPoint Oriented(const AIRealPoint& point, const AIRealPoint& anchor, const AIRealPoint& reference) {
  // A negative dot product means more than a quarter turn from reference; 2 * anchor - point is
  // the point reflected through anchor.
  if (Dot(point - anchor, reference) < 0) return anchor * 2 - point;
  return point;
}

}  // namespace

// Curve k ends at anchor k. Example: on a closed path of 4 anchors k = 0 names the closing curve 3
// -> 0, while on an open path it names none.
std::optional<CurveEnds> CurveOfHit(int n, bool closed, int k) {
  if (n < 2 || k < 0 || k >= n) return std::nullopt;
  if (k == 0) {
    if (!closed) return std::nullopt;
    return CurveEnds{n - 1, 0};
  }
  return CurveEnds{k - 1, k};
}

std::optional<Segments> BendCurve(std::span<const AIPathSegment> segs, bool closed, int k, double t,
                                  const SegmentDrag& drag) {
  const std::optional<CurveEnds> c = CurveOfHit(static_cast<int>(segs.size()), closed, k);
  if (!c || !IsFinite(segs) || !IsFinite(drag.press) || !IsFinite(drag.current) || !std::isfinite(t)) return std::nullopt;
  Segments out(segs.begin(), segs.end());
  AIPathSegment& a = out[static_cast<std::size_t>(c->a)];
  AIPathSegment& b = out[static_cast<std::size_t>(c->b)];
  // Both pull-outs aim at the points as they were read.
  const AIRealPoint oldAOut = a.out, oldBIn = b.in;
  // A retracted end is pulled out a third of the way towards the other end's old point (its
  // anchor, when that one is retracted too). Its anchor becomes a corner, so its point on the far
  // side is not turned with it.
  if (Retracted(a.out, a.p)) {
    a.out = OneThirdTowards(a.p, oldBIn);
    a.corner = 1;
  }
  if (Retracted(b.in, b.p)) {
    b.in = OneThirdTowards(b.p, oldAOut);
    b.corner = 1;
  }
  // An anchor whose far-side point is retracted has no line to keep in step, so it becomes a
  // corner too.
  if (Retracted(a.in, a.p)) a.corner = 1;
  if (Retracted(b.out, b.p)) b.corner = 1;
  // The drag is shared by parameter: at t = 0.25 A's out point moves three quarters of the delta
  // and B's in point a quarter.
  const AIRealPoint delta = drag.current - drag.press;
  const AIRealPoint aOutBefore = a.out, bInBefore = b.in;
  a.out = a.out + delta * (1 - t);
  b.in = b.in + delta * t;
  // On a two-anchor closed path A's in point ends the other curve; the
  // turns still follow the one dragged point each.
  if (Smooth(a)) a.in = RotateAbout(a.in, a.p, Angle(a.p, a.out) - Angle(a.p, aOutBefore));
  // A smooth anchor's other point turns by the same angle as its dragged point, keeping its own
  // length; corners leave their other point alone.
  if (Smooth(b)) b.out = RotateAbout(b.out, b.p, Angle(b.p, b.in) - Angle(b.p, bInBefore));
  return Checked(std::move(out));
}

std::optional<Segments> MoveAnchor(std::span<const AIPathSegment> segs, int k, const AIRealPoint& to) {
  if (k < 0 || k >= static_cast<int>(segs.size()) || !IsFinite(to) || !IsFinite(segs)) return std::nullopt;
  Segments out(segs.begin(), segs.end());
  AIPathSegment& s = out[static_cast<std::size_t>(k)];
  // Moving an anchor onto its own place is no change, so there is no result.
  if (Equal(s.p, to)) return std::nullopt;
  const AIRealPoint delta = to - s.p;
  // Coordinate by coordinate, so that a point level with its anchor (or
  // retracted onto it) stays exactly level.
  auto follow = [&](AIRealPoint& q) {
    q.h = q.h == s.p.h ? to.h : q.h + delta.h;
    q.v = q.v == s.p.v ? to.v : q.v + delta.v;
  };
  follow(s.in);
  follow(s.out);
  s.p = to;
  return Checked(std::move(out));
}

std::optional<Segments> DragDirectionPoint(std::span<const AIPathSegment> segs, int k, DirectionSide side,
                                           const AIRealPoint& to, bool breakSmooth) {
  if (k < 0 || k >= static_cast<int>(segs.size()) || !IsFinite(to) || !IsFinite(segs)) return std::nullopt;
  Segments out(segs.begin(), segs.end());
  AIPathSegment& s = out[static_cast<std::size_t>(k)];
  // References into the copy, so the writes below edit the answered segments directly.
  AIRealPoint& dragged = side == DirectionSide::kOut ? s.out : s.in;
  AIRealPoint& opposite = side == DirectionSide::kOut ? s.in : s.out;
  if (Equal(dragged, to)) return std::nullopt;
  dragged = to;
  // Smooth and not breaking: the opposite point keeps its length and is set exactly opposite the
  // new direction. Otherwise the anchor becomes a corner and the opposite point stays where it
  // was.
  if (Smooth(s) && !breakSmooth) {
    opposite = s.p + Polar(Distance(s.p, opposite), Angle(s.p, to) + kPi);
  } else {
    s.corner = 1;
  }
  return Checked(std::move(out));
}

SymmetricSettings SettingsOf(const SymmSegParams& record) {
  // The record's integer flags count as set when nonzero.
  return {record.fixRatio != 0, record.ratio, record.fixAngle != 0, record.angle};
}

std::optional<SymmetricResult> SymmetricCurveDrag(std::span<const AIPathSegment> segs, bool closed, int k, double t,
                                                  const SegmentDrag& drag, const SymmetricSettings& settings) {
  const std::optional<CurveEnds> c = CurveOfHit(static_cast<int>(segs.size()), closed, k);
  if (!c || !IsFinite(segs) || !IsFinite(drag.press) || !IsFinite(drag.current) || !std::isfinite(t) ||
      !std::isfinite(settings.ratio) || !std::isfinite(settings.angle))
    return std::nullopt;
  Segments out(segs.begin(), segs.end());
  AIPathSegment& a = out[static_cast<std::size_t>(c->a)];
  AIPathSegment& b = out[static_cast<std::size_t>(c->b)];
  const Chord chord = ChordOf(a, b);
  // Written negated so that a NaN chord length is rejected as well; the ratio later divides by
  // this length.
  if (!(chord.h >= kSegmentMinDistance)) return std::nullopt;
  // The pressed half of the curve picks the driven end: before t = 0.5 it is A's out point, from
  // there on B's in point.
  const bool drivenOut = t < 0.5;
  // Both anchors become corners, since each end point is placed by the chord alone.
  a.corner = 1;
  b.corner = 1;
  Constrained driven{};
  // With both fixed the driven point is fully given by chord.h * ratio and the signed angle, so
  // the drag delta is not used. The pointer only picks the side of the chord, and retracted points
  // need no pull-out.
  if (settings.fixRatio && settings.fixAngle) {
    const double m = chord.h * settings.ratio;
    const double o = SignedOffset(settings.angle, chord.g, a.p, drag.current);
    driven = drivenOut ? Constrained{a.p + Polar(m, chord.g + o), m, o}
                       : Constrained{b.p + Polar(m, chord.g + kPi - o), m, o};
  } else {
    // Retracted ends are pulled out as in BendCurve before the delta is shared by t.
    const AIRealPoint oldAOut = a.out, oldBIn = b.in;
    if (Retracted(a.out, a.p)) a.out = OneThirdTowards(a.p, oldBIn);
    if (Retracted(b.in, b.p)) b.in = OneThirdTowards(b.p, oldAOut);
    const AIRealPoint delta = drag.current - drag.press;
    if (drivenOut) {
      driven = Constrain(a.out + delta * (1 - t), a.p, chord, true, settings, drag.current, a.p);
    } else {
      driven = Constrain(b.in + delta * t, b.p, chord, false, settings, drag.current, a.p);
    }
  }
  SymmetricResult result = FinishSymmetric(std::move(out), *c, chord, drivenOut, driven);
  if (!IsFinite(result)) return std::nullopt;
  return result;
}

std::optional<SymmetricResult> SymmetricPointDrag(std::span<const AIPathSegment> segs, bool closed, int k,
                                                  DirectionSide side, const AIRealPoint& to,
                                                  const SymmetricSettings& settings) {
  // The dragged point fixes the curve: an out point drives the curve after its anchor, an in point
  // the curve before it.
  const std::optional<CurveEnds> c = CurveOfPoint(static_cast<int>(segs.size()), closed, k, side);
  if (!c || !IsFinite(segs) || !IsFinite(to) || !std::isfinite(settings.ratio) || !std::isfinite(settings.angle))
    return std::nullopt;
  const AIPathSegment& owner = segs[static_cast<std::size_t>(k)];
  // A drag to where the point already is changes nothing.
  if (Equal(side == DirectionSide::kOut ? owner.out : owner.in, to)) return std::nullopt;
  Segments out(segs.begin(), segs.end());
  const Chord chord = ChordOf(out[static_cast<std::size_t>(c->a)], out[static_cast<std::size_t>(c->b)]);
  if (!(chord.h >= kSegmentMinDistance)) return std::nullopt;
  const bool drivenOut = side == DirectionSide::kOut;
  const AIRealPoint chordStart = out[static_cast<std::size_t>(c->a)].p;
  // The point goes straight to `to`. The fixed angle's sign comes from that same place, seen from
  // the chord's start, so the point cannot cross the chord while the angle is fixed.
  const Constrained driven = Constrain(to, owner.p, chord, drivenOut, settings, to, chordStart);
  // Only the owner's flag is set here; FinishSymmetric still writes both curve ends.
  out[static_cast<std::size_t>(k)].corner = 1;
  SymmetricResult result = FinishSymmetric(std::move(out), *c, chord, drivenOut, driven);
  if (!IsFinite(result)) return std::nullopt;
  return result;
}

std::optional<SymmetricReading> ReadCurveEnd(std::span<const AIPathSegment> segs, bool closed, int k, double t) {
  const std::optional<CurveEnds> c = CurveOfHit(static_cast<int>(segs.size()), closed, k);
  if (!c || !IsFinite(segs)) return std::nullopt;
  const AIPathSegment& a = segs[static_cast<std::size_t>(c->a)];
  const AIPathSegment& b = segs[static_cast<std::size_t>(c->b)];
  const Chord chord = ChordOf(a, b);
  if (!(chord.h >= kSegmentMinDistance)) return std::nullopt;
  // The read matches the end that SymmetricCurveDrag would drive for the same t.
  return t < 0.5 ? ReadEnd(a, a.out, chord, true) : ReadEnd(b, b.in, chord, false);
}

std::optional<SymmetricReading> ReadDirectionPoint(std::span<const AIPathSegment> segs, bool closed, int k,
                                                   DirectionSide side) {
  const std::optional<CurveEnds> c = CurveOfPoint(static_cast<int>(segs.size()), closed, k, side);
  if (!c || !IsFinite(segs)) return std::nullopt;
  const AIPathSegment& a = segs[static_cast<std::size_t>(c->a)];
  const AIPathSegment& b = segs[static_cast<std::size_t>(c->b)];
  const Chord chord = ChordOf(a, b);
  if (!(chord.h >= kSegmentMinDistance)) return std::nullopt;
  return side == DirectionSide::kOut ? ReadEnd(a, a.out, chord, true) : ReadEnd(b, b.in, chord, false);
}

std::optional<Segments> MakeSmoothOnCurve(std::span<const AIPathSegment> segs, bool closed, int k, double t) {
  const int n = static_cast<int>(segs.size());
  const std::optional<CurveEnds> c = CurveOfHit(n, closed, k);
  if (!c || !IsFinite(segs)) return std::nullopt;
  Segments out(segs.begin(), segs.end());
  // The end of the clicked curve nearer the click is made smooth. Its point on the clicked curve
  // is turned to line up with the other side.
  const bool atStart = t < 0.5;
  const int i = atStart ? c->a : c->b;
  AIPathSegment& s = out[static_cast<std::size_t>(i)];
  // The neighbour on the side away from the clicked curve.
  const std::optional<int> outer = atStart ? Previous(i, n, closed) : Next(i, n, closed);
  AIRealPoint& turned = atStart ? s.out : s.in;
  const AIRealPoint other = atStart ? s.in : s.out;
  // A retracted point is first pulled out a third of the way towards the far anchor's facing
  // point. At an open path's end there is no other side to line up with, so nothing changes.
  if (Retracted(turned, s.p)) {
    if (!outer) return std::nullopt;
    const AIPathSegment& across = out[static_cast<std::size_t>(atStart ? c->b : c->a)];
    turned = OneThirdTowards(s.p, atStart ? across.in : across.out);
  }
  // The reference is the anchor's own other point; failing that, the outer neighbour's point
  // facing this anchor. With neither, TurnOpposite only makes the anchor a corner.
  std::optional<AIRealPoint> reference;
  if (!Retracted(other, s.p)) {
    reference = other;
  } else if (outer) {
    const AIPathSegment& neighbour = out[static_cast<std::size_t>(*outer)];
    reference = atStart ? neighbour.out : neighbour.in;
  }
  TurnOpposite(s, turned, reference);
  return Checked(std::move(out));
}

std::optional<Segments> MakeSmoothAtPoint(std::span<const AIPathSegment> segs, bool closed, int k,
                                          DirectionSide side) {
  const int n = static_cast<int>(segs.size());
  if (k < 0 || k >= n || !IsFinite(segs)) return std::nullopt;
  Segments out(segs.begin(), segs.end());
  AIPathSegment& s = out[static_cast<std::size_t>(k)];
  const bool outPoint = side == DirectionSide::kOut;
  AIRealPoint& turned = outPoint ? s.out : s.in;
  const AIRealPoint other = outPoint ? s.in : s.out;
  // A retracted point has no length or direction to keep, so there is nothing to turn.
  if (Retracted(turned, s.p)) return std::nullopt;
  // The reference lies on the other side: before the anchor for its out
  // point, after it for its in point.
  const std::optional<int> outer = outPoint ? Previous(k, n, closed) : Next(k, n, closed);
  std::optional<AIRealPoint> reference;
  if (!Retracted(other, s.p)) {
    reference = other;
  } else if (outer) {
    const AIPathSegment& neighbour = out[static_cast<std::size_t>(*outer)];
    reference = outPoint ? neighbour.out : neighbour.in;
  }
  TurnOpposite(s, turned, reference);
  return Checked(std::move(out));
}

std::optional<InsertedAnchor> InsertAnchor(std::span<const AIPathSegment> segs, bool closed, int k, double t,
                                           const AIRealPoint& hitPoint) {
  const int n = static_cast<int>(segs.size());
  const std::optional<CurveEnds> c = CurveOfHit(n, closed, k);
  if (!c || !IsFinite(segs) || !IsFinite(hitPoint) || !std::isfinite(t)) return std::nullopt;
  // The host keeps segment counts in 16 bits.
  if (n >= 32767) return std::nullopt;
  Segments out(segs.begin(), segs.end());
  AIPathSegment& a = out[static_cast<std::size_t>(c->a)];
  AIPathSegment& b = out[static_cast<std::size_t>(c->b)];
  // A straight curve (both points retracted) stays straight, with the new anchor at the hit point
  // and its points retracted onto it.
  AIPathSegment inserted{hitPoint, hitPoint, hitPoint, 0};
  if (!(Retracted(a.out, a.p) && Retracted(b.in, b.p))) {
    // de Casteljau at t.
    const AIRealPoint aOut = Lerp(a.p, a.out, t);
    const AIRealPoint bIn = Lerp(b.in, b.p, t);
    const AIRealPoint mid = Lerp(a.out, b.in, t);
    inserted.in = Lerp(aOut, mid, t);
    inserted.out = Lerp(mid, bIn, t);
    // Here the new anchor is the curve's own point at t, not hitPoint. A's out and B's in are
    // shortened to the split, so both halves trace the old curve.
    inserted.p = Lerp(inserted.in, inserted.out, t);
    a.out = aOut;
    b.in = bIn;
  }
  // A hit on the closing curve appends the anchor. Example: closed, 4 anchors, k = 0 names curve 3
  // -> 0, so the new anchor goes in at index 4.
  const int index = c->b == 0 ? n : c->b;
  out.insert(out.begin() + index, inserted);
  if (!IsFinite(out)) return std::nullopt;
  return InsertedAnchor{std::move(out), index};
}

std::optional<Segments> DeleteAnchor(std::span<const AIPathSegment> segs, int k) {
  const int n = static_cast<int>(segs.size());
  if (k < 0 || k >= n || !IsFinite(segs)) return std::nullopt;
  // Deleting the only anchor of a one-anchor path leaves no segments.
  if (n < 2) return Segments{};
  Segments out(segs.begin(), segs.end());
  out.erase(out.begin() + k);
  return out;
}

// Reshapes curve start -> end towards a circular arc tangent to the lines already at both anchors,
// writing only start.out and end.in. Whenever it cannot, it returns with both untouched.
void FitArc(AIPathSegment& start, AIPathSegment& end) {
  // Tangent lines F -> G, pointing along the curve at S and against it at E.
  const bool sOutRetracted = Retracted(start.out, start.p);
  // A retracted out point leaves the line from the in point through the anchor, which continues
  // the previous curve's direction.
  const AIRealPoint fs = sOutRetracted ? start.in : start.p;
  const AIRealPoint gs = sOutRetracted ? start.p : start.out;
  const bool eInRetracted = Retracted(end.in, end.p);
  const AIRealPoint fe = eInRetracted ? end.out : end.p;
  const AIRealPoint ge = eInRetracted ? end.p : end.in;
  const AIRealPoint ds = gs - fs, de = ge - fe;
  // sRef and eRef are the curve's original directions at each end, used after the fit to turn back
  // a handle that points the wrong way.
  const AIRealPoint sRef = sOutRetracted ? start.p - start.in : start.out - start.p;
  const AIRealPoint eRef = eInRetracted ? end.p - end.out : end.in - end.p;

  // The perpendiculars to the two tangents meet at the arc's centre, and the tangents themselves
  // meet at the corner point. (v, -h) is the direction (h, v) turned a quarter turn.
  const std::optional<AIRealPoint> centre =
      LineIntersect(fs, fs + AIRealPoint{ds.v, -ds.h}, fe, fe + AIRealPoint{de.v, -de.h});
  const std::optional<AIRealPoint> corner = centre ? LineIntersect(fs, gs, fe, ge) : std::nullopt;
  AIRealPoint newOut{}, newIn{};
  if (!centre || !corner) {
    // Parallel normals: the arc is the half circle on the two tangent
    // points. Parallel tangents with normals that met (slopes differing only
    // below the tolerance in one form) are taken the same way.
    const double len = Distance(fs, fe) * kHalfCircleHandleFactor;
    // Each handle keeps the direction of its own tangent line.
    newOut = start.p + Polar(len, Angle(fs, gs));
    newIn = end.p + Polar(len, Angle(fe, ge));
  } else {
    // a and b are the angles at the centre between the corner and each tangent point, and their
    // sum theta is the arc's opening. The radius is half the chord over sin(theta / 2); example: a
    // chord of 10 with theta a quarter turn gives 5 / sin(pi/4), about 7.07.
    const double w = Angle(*centre, *corner);
    const double a = Fold(w - Angle(*centre, fs));
    const double b = Fold(w - Angle(*centre, fe));
    const double theta = Fold(a + b);
    // Too small an opening leaves the curve as it is.
    if (theta < kArcFitMinAngle) return;
    const double radius = Distance(start.p, end.p) * 0.5 / std::sin(theta / 2);
    const double len = ArcTableFactor(theta) * radius * kArcTableScale;
    // Both handles run along their tangent lines, aimed at the corner point.
    newOut = start.p + Polar(len, Angle(fs, *corner));
    newIn = end.p + Polar(len, Angle(fe, *corner));
  }
  newOut = Oriented(newOut, start.p, sRef);
  newIn = Oriented(newIn, end.p, eRef);
  if (!IsFinite(newOut) || !IsFinite(newIn)) return;
  start.out = newOut;
  end.in = newIn;
}

std::optional<AnchorEdits> ArcAnchorEdit(std::span<const AIPathSegment> segs, bool closed, int k,
                                         const AIRealPoint& to, bool toggle) {
  const int n = static_cast<int>(segs.size());
  if (n < 2 || k < 0 || k >= n || !IsFinite(to)) return std::nullopt;
  // Only the dragged anchor and two neighbours on either side are read or
  // changed: work on copies of those, so that a step costs the same on a
  // path of any length.
  AnchorEdits out;
  // at(i) answers the copy of anchor i, taking it from segs on first use, so later reads see
  // earlier writes through any role.
  auto at = [&](int i) -> AIPathSegment& {
    for (AnchorEdit& e : out) {
      if (e.index == i) return e.segment;
    }
    out.push_back({i, segs[static_cast<std::size_t>(i)]});
    return out.back().segment;
  };
  // At most five distinct anchors are ever taken (k and up to two on either side). This reserve
  // keeps the references that at() hands out valid across later push_backs.
  out.reserve(5);
  const bool isEnd = !closed && (k == 0 || k == n - 1);
  for (int d = -2; d <= 2; ++d) {
    // A closed path wraps both ways. Example: n = 5, k = 0, d = -2 gives (-2 % 5 + 5) % 5 = 3.
    const int i = closed ? ((k + d) % n + n) % n : k + d;
    if (i < 0 || i >= n) continue;
    const AIPathSegment& s = segs[static_cast<std::size_t>(i)];
    // Only these anchors are tested for finiteness; ArcAnchorDrag tests the whole path.
    if (!IsFinite(s.p) || !IsFinite(s.in) || !IsFinite(s.out)) return std::nullopt;
  }
  bool xCorner = ArcCorner(segs, closed, k);
  // The toggle flips X's corner status, except at an open path's end, which always stays a corner.
  if (toggle && !isEnd) xCorner = !xCorner;
  const AIRealPoint P = to;
  const AIRealPoint X0 = at(k).p;

  if (n == 2) {
    const int o = 1 - k;
    AIPathSegment& x = at(k);
    AIPathSegment& other = at(o);
    if (Distance(P, other.p) < kSegmentMinDistance) return std::nullopt;
    x.p = P;
    // Open, or closed with both anchors corners, the pair is a straight line with retracted
    // points. Otherwise the closed pair becomes a round shape, all four points standing
    // perpendicular to the chord, each Distance * kHalfCircleHandleFactor long.
    if (!closed || (xCorner && ArcCorner(segs, closed, o))) {
      x.in = x.out = P;
      other.in = other.out = other.p;
      x.corner = other.corner = 1;
    } else {
      const double a = Angle(other.p, P);
      const double len = Distance(P, other.p) * kHalfCircleHandleFactor;
      x.in = P + Polar(len, a + kPi / 2);
      other.out = other.p + Polar(len, a + kPi / 2);
      x.out = P + Polar(len, a - kPi / 2);
      other.in = other.p + Polar(len, a - kPi / 2);
      x.corner = other.corner = 0;
    }
    return CheckedEdits(std::move(out));
  }

  // Roles around X; on small closed paths two roles may name one anchor,
  // and a change through one is seen through the other.
  const std::optional<int> B = Previous(k, n, closed);
  const std::optional<int> M = Next(k, n, closed);
  // C comes before B and D after M; each is none past an open path's end.
  const std::optional<int> C = B ? Previous(*B, n, closed) : std::nullopt;
  const std::optional<int> D = M ? Next(*M, n, closed) : std::nullopt;
  auto corner = [&](const std::optional<int>& i) { return ArcCorner(segs, closed, *i); };
  // Corner statuses come from the original segments, before any edit.
  const bool bCorner = B && corner(B);
  const bool mCorner = M && corner(M);
  const bool cCorner = C && corner(C);
  const bool dCorner = D && corner(D);
  // Positions are read before X moves; X0 keeps X's old place for the angle changes below.
  const AIRealPoint bp = B ? at(*B).p : AIRealPoint{};
  const AIRealPoint mp = M ? at(*M).p : AIRealPoint{};
  const AIRealPoint cp = C ? at(*C).p : AIRealPoint{};
  const AIRealPoint dp = D ? at(*D).p : AIRealPoint{};
  at(k).p = P;

  // The curve B -> X.
  if (!B) {
    // X is an open path's first anchor, so there is no curve before it and its in point is
    // retracted.
    at(k).in = P;
  } else {
    // g is the angle seen from a third anchor (C, or M when X is smooth) between B and the new P.
    // X's in point leaves P that far off the chord towards B, and a corner B takes the matching
    // angle on its side.
    double g = 0;
    bool straight = false;
    // X is an open path's last anchor: a smooth B takes its angle from C, while a corner B gives a
    // straight curve when X is a corner too.
    if (!M) {
      if (!bCorner) {
        g = Angle(cp, bp) - Angle(cp, P);
      } else {
        straight = xCorner;
      }
    } else if (xCorner) {
      // A corner X: a corner B makes the curve straight; with no C, and B smooth, g stays zero.
      if (!C || bCorner) {
        straight = bCorner;
      } else {
        g = Angle(cp, bp) - Angle(cp, P);
      }
    } else {
      g = Angle(mp, bp) - Angle(mp, P);
    }
    double v = 0;
    // v is how far a smooth B turns. With C it is the change, between X0 and P, in the angle at X
    // between B and C; without C it is twice the turn of the direction from B to X, less g.
    if (!bCorner) {
      v = C ? (Angle(P, bp) - Angle(P, cp)) - (Angle(X0, bp) - Angle(X0, cp))
            : 2 * (Angle(bp, P) - Angle(bp, X0)) - g;
    }
    AIPathSegment& b = at(*B);
    // Straight: both points on this curve are retracted.
    if (straight) {
      at(k).in = P;
      b.out = b.p;
    } else {
      const double s = Distance(P, bp);
      // P on top of B leaves no chord to fit an arc to, so the drag is refused.
      if (s < kSegmentMinDistance) return std::nullopt;
      const double len = s * kArcDragHandleRatio;
      at(k).in = P + Polar(len, Angle(P, bp) - g);
      // A corner B mirrors X's in point about the chord; a smooth B turns its old out point by v.
      const double beta = bCorner ? Angle(bp, P) + g : Angle(b.p, b.out) + v;
      b.out = b.p + Polar(len, beta);
      // The first handles only set the directions; FitArc then places both on a circular arc.
      FitArc(b, at(k));
    }
    if (!bCorner) {
      // A smooth B turns its in point by the same v so its two lines stay collinear; a corner C
      // turns its out point back by v and becomes a corner.
      b.in = RotateAbout(b.in, b.p, v);
      if (C && cCorner) {
        at(*C).out = RotateAbout(at(*C).out, at(*C).p, -v);
        at(*C).corner = 1;
      }
    }
    b.corner = bCorner ? 1 : 0;
  }

  // The curve X -> M, the mirror of the above.
  if (!M) {
    at(k).out = P;
  } else {
    double m = 0;
    bool straight = false;
    if (!B) {
      if (!mCorner) {
        m = Angle(dp, mp) - Angle(dp, P);
      } else {
        straight = xCorner;
      }
    } else if (xCorner) {
      // A corner X: a corner M makes the curve straight; without D and with M smooth, m stays
      // zero.
      if (mCorner) {
        straight = true;
      } else if (D) {
        m = Angle(dp, mp) - Angle(dp, P);
      }
    } else {
      m = Angle(bp, mp) - Angle(bp, P);
    }
    double u = 0;
    // u is how far a smooth M turns, found as v is on the other side.
    if (!mCorner) {
      u = D ? (Angle(P, mp) - Angle(P, dp)) - (Angle(X0, mp) - Angle(X0, dp))
            : 2 * (Angle(mp, P) - Angle(mp, X0)) - m;
    }
    AIPathSegment& mseg = at(*M);
    if (straight) {
      at(k).out = P;
      mseg.in = mseg.p;
    } else {
      const double s = Distance(P, mp);
      if (s < kSegmentMinDistance) return std::nullopt;
      const double len = s * kArcDragHandleRatio;
      at(k).out = P + Polar(len, Angle(P, mp) - m);
      const double beta = mCorner ? Angle(mp, P) + m : Angle(mseg.p, mseg.in) + u;
      mseg.in = mseg.p + Polar(len, beta);
      FitArc(at(k), mseg);
    }
    if (!mCorner) {
      mseg.out = RotateAbout(mseg.out, mseg.p, u);
      if (D && dCorner) {
        at(*D).in = RotateAbout(at(*D).in, at(*D).p, -u);
        at(*D).corner = 1;
      }
    }
    mseg.corner = mCorner ? 1 : 0;
  }
  // X's flag is written last, from the status decided before the edit.
  at(k).corner = xCorner ? 1 : 0;
  return CheckedEdits(std::move(out));
}

std::optional<Segments> ArcAnchorDrag(std::span<const AIPathSegment> segs, bool closed, int k, const AIRealPoint& to,
                                      bool toggle) {
  // The whole path is tested here, since the edit tests only the anchors around k.
  if (!IsFinite(segs)) return std::nullopt;
  const std::optional<AnchorEdits> edits = ArcAnchorEdit(segs, closed, k, to, toggle);
  if (!edits) return std::nullopt;
  Segments out(segs.begin(), segs.end());
  // Each edit replaces its anchor in the full copy; the other anchors stay as they were.
  for (const AnchorEdit& e : *edits) out[static_cast<std::size_t>(e.index)] = e.segment;
  return out;
}

std::optional<DirectionTarget> DirectionTargetOf(int n, bool closed, std::int32_t hitPart, int k, double t) {
  if (k < 0 || k >= n) return std::nullopt;
  switch (hitPart) {
    case kHitOut: return DirectionTarget{k, DirectionSide::kOut};
    case kHitIn: return DirectionTarget{k, DirectionSide::kIn};
    case kHitSegment: {
      const std::optional<CurveEnds> c = CurveOfHit(n, closed, k);
      if (!c) return std::nullopt;
      // A curve hit picks the direction point of the end nearer the click.
      if (t < 0.5) return DirectionTarget{c->a, DirectionSide::kOut};
      return DirectionTarget{c->b, DirectionSide::kIn};
    }
    default: return std::nullopt;
  }
}

std::optional<Segments> ApplyDirectionLine(std::span<const AIPathSegment> segs, const DirectionTarget& target,
                                           const FixDirLineParams& record) {
  if (target.anchor < 0 || target.anchor >= static_cast<int>(segs.size())) return std::nullopt;
  // With neither length nor direction fixed there is nothing to impose.
  if (record.fixLength == 0 && record.fixDirection == 0) return std::nullopt;
  if (!IsFinite(segs) || !std::isfinite(record.length) || !std::isfinite(record.direction)) return std::nullopt;
  // The unfixed value comes from the current line; for a retracted point that is the default
  // reading.
  const DirectionReading now = ReadDirectionLine(segs, target);
  const double angle = record.fixDirection != 0 ? record.direction : now.direction;
  const double length = record.fixLength != 0 ? record.length : now.length;
  Segments out(segs.begin(), segs.end());
  AIPathSegment& s = out[static_cast<std::size_t>(target.anchor)];
  (target.side == DirectionSide::kOut ? s.out : s.in) = s.p + Polar(length, angle);
  // The fixed line is independent of the anchor's other point, so the anchor becomes a corner.
  s.corner = 1;
  return Checked(std::move(out));
}

DirectionReading ReadDirectionLine(std::span<const AIPathSegment> segs, const DirectionTarget& target) {
  if (target.anchor < 0 || target.anchor >= static_cast<int>(segs.size())) return {};
  const AIPathSegment& s = segs[static_cast<std::size_t>(target.anchor)];
  const AIRealPoint& point = target.side == DirectionSide::kOut ? s.out : s.in;
  // A retracted point has no line to read, so the default reading is answered.
  if (Retracted(point, s.p)) return {};
  return {Distance(s.p, point), Angle(s.p, point)};
}

std::vector<AnchorMark> LineDisplayMarks(int n, bool closed, std::int32_t hitPart, int k, int lineDisplay) {
  if (n <= 0) return {};
  // Display 0 marks every anchor's point and display 2 every anchor's in and out lines. Any other
  // value marks only the hit, below.
  if (lineDisplay == 0) return std::vector<AnchorMark>(static_cast<std::size_t>(n), AnchorMark::kPoint);
  if (lineDisplay == 2) return std::vector<AnchorMark>(static_cast<std::size_t>(n), AnchorMark::kInAndOut);
  std::vector<AnchorMark> marks(static_cast<std::size_t>(n), AnchorMark::kNone);
  if (k < 0 || k >= n) return marks;
  // An anchor or direction point hit shows both of that anchor's lines; a curve hit shows the out
  // line of its start and the in line of its end.
  if (hitPart != kHitSegment) {
    marks[static_cast<std::size_t>(k)] = AnchorMark::kInAndOut;
    return marks;
  }
  if (const std::optional<CurveEnds> c = CurveOfHit(n, closed, k)) {
    marks[static_cast<std::size_t>(c->a)] = AnchorMark::kOut;
    marks[static_cast<std::size_t>(c->b)] = AnchorMark::kIn;
  }
  return marks;
}

}  // namespace qm


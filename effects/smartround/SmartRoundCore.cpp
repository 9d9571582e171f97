/*
 * Rounds the corners of one path's segment list without touching the host. Each anchor is
 * classified as smooth, convex, concave or skipped. A forward pass and a backward pass then give
 * each corner one arc length, bounded by its maximum, by the neighbouring corner's share of the
 * span between them and, optionally, by a curvature limit; they also record whether two neighbours
 * share a new anchor. Rounder keeps the anchors as index-linked nodes, appends new anchors found
 * by bisection on arc length, and can undo one corner from saved copies. Finally the surviving
 * anchors are listed in order and each new pair gets circular-arc handles.
 */
#include "effects/smartround/SmartRoundCore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "QMCodes.h"
#include "geometry/ArcTables.h"
#include "geometry/Geometry.h"

namespace qm::smart_round {

namespace {

// Marks an entry that no pass has set yet; Entry::Set compares against it exactly.
constexpr double kUnsetLength = 1.7976931348623158e307;
// A placement is good when its arc length is this close to the wanted one.
constexpr double kPlacementAcceptance = 0.1;
// The number of bisection steps per segment before Place settles for the closest point it has
// found.
constexpr int kPlacementSteps = 99;
// Below this parameter a placement search gives up: the wanted length is a
// vanishing part of the segment.
constexpr double kSmallestParameter = 0.0001;
// Curvature constraint: a segment whose handles together leave the chord by more than 30 degrees
// is cut where they turn 30 degrees, within half a degree, after at most 100 halvings.
constexpr double kCurvatureTurnLimit = kPi / 6;
constexpr double kCurvatureTurnTolerance = kPi / 360;
constexpr int kCurvatureSteps = 100;
// A vector whose components are both at most this long counts as having no direction, so Turn
// refuses it.
constexpr double kCurvatureMinComponent = 0.5;
constexpr double kFlattestArc = 0.0017453292519943296;  // 0.1 degree
// The half-circle handle factor: a 180-degree arc between two parallel
// tangents gets handles of distance * 0.5 * this.
constexpr double kHalfCircleHandleFactor = 1.3333464;

AIRealPoint Lerp(const AIRealPoint& a, const AIRealPoint& b, double t) {
  return {a.h + (b.h - a.h) * t, a.v + (b.v - a.v) * t};
}

// Returns the length of the cubic's derivative at t, which is the integrand of arc length.
// Example: the straight cubic (0,0),(1,0),(2,0),(3,0) has speed 3 everywhere and length 3.
double Speed(const Bezier& b, double t) {
  const double u = 1 - t;
  const AIRealPoint d0 = b.p1 - b.p0, d1 = b.p2 - b.p1, d2 = b.p3 - b.p2;
  const double x = 3 * (u * u * d0.h + 2 * u * t * d1.h + t * t * d2.h);
  const double y = 3 * (u * u * d0.v + 2 * u * t * d1.v + t * t * d2.v);
  return std::hypot(x, y);
}

// Eight-point Gauss-Legendre over [a, c].
double GaussLength(const Bezier& b, double a, double c) {
  // Nodes and weights for the positive half; each node is used at both mid - half*x and mid +
  // half*x.
  static constexpr std::array<std::pair<double, double>, 4> kNodes = {{
      {0.1834346424956498, 0.3626837833783620},
      {0.5255324099163290, 0.3137066458778873},
      {0.7966664774136267, 0.2223810344533745},
      {0.9602898564975363, 0.1012285362903763},
  }};
  const double half = (c - a) / 2, mid = (a + c) / 2;
  double sum = 0;
  for (const auto& [x, w] : kNodes) sum += w * (Speed(b, mid - half * x) + Speed(b, mid + half * x));
  return sum * half;
}

// Splits [a, c] in halves and stops when the two halves' Gauss sums agree with whole to a relative
// 1e-11, or at depth 12; otherwise each half is refined with its own sum as the new whole.
double AdaptiveLength(const Bezier& b, double a, double c, double whole, int depth) {
  const double mid = (a + c) / 2;
  const double left = GaussLength(b, a, mid), right = GaussLength(b, mid, c);
  if (depth >= 12 || std::fabs(left + right - whole) <= 1e-11 * std::max(1.0, std::fabs(whole)))
    return left + right;
  return AdaptiveLength(b, a, mid, left, depth + 1) + AdaptiveLength(b, mid, c, right, depth + 1);
}

bool Finite(const AIRealPoint& p) { return std::isfinite(p.h) && std::isfinite(p.v); }

// |angle difference| folded into [0, pi].
double Folded(double x) {
  // Example: -3pi/2 folds to pi/2, and 5pi/2 folds to pi/2.
  x = std::fabs(x);
  x = std::fmod(x, 2 * kPi);
  return x > kPi ? 2 * kPi - x : x;
}

double VectorAngle(const AIRealPoint& v) { return std::atan2(v.v, v.h); }

bool HasDirection(const AIRealPoint& v) {
  return std::fabs(v.h) > kCurvatureMinComponent || std::fabs(v.v) > kCurvatureMinComponent;
}

// The turn of a segment: how far each handle leaves the chord's direction.
bool Turn(const Bezier& b, double& turn) {
  // last runs from p2 to p3. A straight segment with its handles on the chord therefore turns 0,
  // and a symmetric arch whose handles each leave the chord by 20 degrees turns 40.
  const AIRealPoint chord = b.p3 - b.p0, first = b.p1 - b.p0, last = b.p3 - b.p2;
  // Without a usable chord or handle the turn is unknown, and callers treat the segment as uncut.
  if (!HasDirection(chord) || !HasDirection(first) || !HasDirection(last)) return false;
  const double c = VectorAngle(chord);
  turn = Folded(VectorAngle(first) - c) + Folded(VectorAngle(last) - c);
  return true;
}

}  // namespace

Bezier SegmentBezier(const AIPathSegment& a, const AIPathSegment& b) { return {a.p, a.out, b.in, b.p}; }

// Runs from b back to a, so that walks towards the previous corner measure outward from the
// corner.
Bezier ReversedSegmentBezier(const AIPathSegment& a, const AIPathSegment& b) { return {b.p, b.in, a.out, a.p}; }

double BezierLength(const Bezier& b) {
  // whole is the single-rule estimate that AdaptiveLength compares its first halves against.
  const double whole = GaussLength(b, 0, 1);
  return AdaptiveLength(b, 0, 1, whole, 0);
}

void DivideBezier(const Bezier& b, double t, Bezier& first, Bezier& second) {
  // De Casteljau subdivision at t: first keeps the part from p0 to the point p, second the rest,
  // and both share p.
  const AIRealPoint a = Lerp(b.p0, b.p1, t), m = Lerp(b.p1, b.p2, t), c = Lerp(b.p2, b.p3, t);
  const AIRealPoint ab = Lerp(a, m, t), bc = Lerp(m, c, t);
  const AIRealPoint p = Lerp(ab, bc, t);
  const Bezier whole = b;  // first or second may alias b
  first = {whole.p0, a, ab, p};
  second = {p, bc, c, whole.p3};
}

double SignedArea(std::span<const AIPathSegment> segments, bool /*closed*/) {
  // Green's theorem over each cubic (and the straight closing chord, whose
  // handles lie on its anchors): the closed form of 1/2 * integral of
  // (x dy - y dx), negated so that clockwise in y-up counts positive.
  const std::size_t n = segments.size();
  // Fewer than two anchors enclose nothing.
  if (n < 2) return 0;
  double twice = 0;
  auto add = [&twice](const Bezier& b) {
    const double x0 = b.p0.h, y0 = b.p0.v, x1 = b.p1.h, y1 = b.p1.v;
    const double x2 = b.p2.h, y2 = b.p2.v, x3 = b.p3.h, y3 = b.p3.v;
    // For a straight segment (handles on its anchors) the terms sum to ten times the cross product
    // of its ends, so twice accumulates the shoelace sum. Example: the square
    // (0,0),(10,0),(10,10),(0,10), counterclockwise in y-up, gives twice = 200 and an area of
    // -100.
    twice += (6 * (x0 * y1 - x1 * y0) + 3 * (x0 * y2 - x2 * y0) + (x0 * y3 - x3 * y0) + 3 * (x1 * y2 - x2 * y1) +
              3 * (x1 * y3 - x3 * y1) + 6 * (x2 * y3 - x3 * y2)) /
             10.0;
  };
  for (std::size_t i = 0; i + 1 < n; ++i) add(SegmentBezier(segments[i], segments[i + 1]));
  // An open path closes with a straight chord; a closed one with its own
  // closing segment.
  add(SegmentBezier(segments[n - 1], segments[0]));
  return -twice / 2;
}

Maxima MaximaOf(const SmartRoundParams& params) {
  // Maxima are magnitudes; the signs of nLength and uLength matter only through the per-anchor
  // marks in Run. A length whose flag is off counts as 0, which turns that corner type off.
  return {params.nLength_f ? std::fabs(params.nLength) : 0.0, params.uLength_f ? std::fabs(params.uLength) : 0.0};
}

std::uint16_t ClassifyCorner(const AIPathSegment& previous, const AIPathSegment& own, const AIPathSegment& next,
                             const Maxima& maxima, double effectiveAngle, bool orientationPositive,
                             bool selectedOnly, std::int16_t selectionState) {
  // A retracted handle borrows the neighbouring anchor's facing handle for its direction.
  const AIRealPoint in = Equal(own.in, own.p) ? previous.out - own.p : own.in - own.p;
  const AIRealPoint out = Equal(own.out, own.p) ? next.in - own.p : own.out - own.p;
  const double a = VectorAngle(in);
  // turn rotates the incoming direction onto the negative h axis, so u is the outgoing direction's
  // angle from straight ahead: 0 for a straight pass and ±pi for a full reversal.
  const double turn = a > 0 ? kPi - a : -kPi - a;
  const double c = std::cos(turn), s = std::sin(turn);
  const double u = std::atan2(out.h * s + out.v * c, out.h * c - out.v * s);
  // Example: effectiveAngle 2pi/3 gives a threshold of pi/3, so a right angle, with |u| = pi/2, is
  // a corner, while a 50-degree bend is smooth.
  if (std::fabs(u) <= std::fabs(kPi - effectiveAngle)) return kSmooth;
  // The sign of u tells which side the path turns to, and orientation decides which side is
  // concave, so flipping orientation swaps convex and concave.
  const bool concave = (u >= 0) == orientationPositive;
  if (concave ? maxima.concave == 0 : maxima.convex == 0) return kSkipped;
  // The type is decided first, so an unselected corner is skipped, not smooth, and still ends
  // walks.
  if (selectedOnly && selectionState != kAnchorSelected) return kSkipped;
  return concave ? kConcave : kConvex;
}

int CurvatureLimitedPart(Bezier& bezier) {
  double turn = 0;
  // 0 means the segment is used whole: its turn is within the limit or cannot be measured.
  if (!Turn(bezier, turn) || turn <= kCurvatureTurnLimit) return 0;
  // Bisects t so that the first part's turn approaches the limit from either side.
  double t = 0.5, lo = 0, hi = 1;
  Bezier first{}, second{};
  for (int step = 0; step < kCurvatureSteps; ++step) {
    DivideBezier(bezier, t, first, second);
    // A part that loses its direction leaves bezier untouched and reports no cut.
    if (!Turn(first, turn)) return 0;
    if (std::fabs(turn - kCurvatureTurnLimit) <= kCurvatureTurnTolerance) break;
    if (turn > kCurvatureTurnLimit)
      hi = t;
    else
      lo = t;
    t = (lo + hi) / 2;
  }
  // After 100 steps without meeting the tolerance, the last part tried is kept.
  bezier = first;
  return 1;
}

void SetRoundArcHandles(AIPathSegment& a, AIPathSegment& b) {
  // A retracted side takes its tangent from the anchor's other handle: a1 to a2 then runs from
  // a.in to a.p, and b's runs from b.out to b.p.
  const bool aRetracted = Equal(a.out, a.p);
  const AIRealPoint a1 = aRetracted ? a.in : a.p, a2 = aRetracted ? a.p : a.out;
  const bool bRetracted = Equal(b.in, b.p);
  const AIRealPoint b1 = bRetracted ? b.out : b.p, b2 = bRetracted ? b.p : b.in;
  // Without a tangent on a side there is no arc to fit.
  if (Equal(a1, a2) || Equal(b1, b2)) return;
  const AIRealPoint aTangent = a2 - a1, bTangent = b2 - b1;
  const AIRealPoint aNormal{-aTangent.v, aTangent.h}, bNormal{-bTangent.v, bTangent.h};
  // k is where the normals at a1 and b1 cross, and x is where the tangent lines cross; a missing
  // crossing is handled as parallel tangents.
  const auto k = LineIntersect(a1, a1 + aNormal, b1, b1 + bNormal);
  const auto x = LineIntersect(a1, a2, b1, b2);
  double g = 0;
  AIRealPoint aDirection{}, bDirection{};
  if (!k || !x) {
    // Parallel tangents: half a circle over the distance between them.
    g = Distance(a1, b1) * 0.5 * kHalfCircleHandleFactor;
    aDirection = aTangent;
    bDirection = bTangent;
  } else {
    const AIRealPoint toX = *x - *k;
    // arc sums the angles at k from each side's point to x.
    double arc = Folded(VectorAngle(a1 - *k) - VectorAngle(toX)) + Folded(VectorAngle(b1 - *k) - VectorAngle(toX));
    // An arc flatter than 0.1 degree, or an angle that is not a number, leaves both handles as
    // they are.
    if (!(arc >= kFlattestArc)) return;
    if (arc > kPi) arc = 2 * kPi - arc;
    // Distance(a.p, b.p) * 0.5 / sin(arc / 2) is the radius of a circle whose chord between the
    // anchors spans arc; ArcTableFactor and kArcTableScale turn that radius into the handle
    // length.
    g = ArcTableFactor(arc) * Distance(a.p, b.p) * 0.5 / std::sin(arc / 2) * kArcTableScale;
    aDirection = *x - a1;
    bDirection = *x - b1;
  }
  // A length that is not finite leaves the handles unchanged.
  if (!std::isfinite(g)) return;
  // Each handle is laid along its direction at distance g, turned to point the same way as its
  // reference (the old handle, or the in-to-anchor direction when retracted); a zero direction
  // leaves the handle on its anchor.
  auto place = [g](const AIRealPoint& anchor, AIRealPoint direction, const AIRealPoint& reference) {
    const double length = std::hypot(direction.h, direction.v);
    if (!(length > 0)) return anchor;
    direction = direction * (1 / length);
    if (direction.h * reference.h + direction.v * reference.v < 0) direction = direction * -1;
    return anchor + direction * g;
  };
  const AIRealPoint aReference = aRetracted ? a.p - a.in : a.out - a.p;
  const AIRealPoint bReference = bRetracted ? b.p - b.out : b.in - b.p;
  a.out = place(a.p, aDirection, aReference);
  b.in = place(b.p, bDirection, bReference);
}

namespace {

// One anchor of the working path. The first n nodes are the path's own anchors in order, and new
// anchors are appended after them; previous and next link nodes by index, with -1 at an open end.
// entry indexes the corner's Entry, while forwardAnchor and backwardAnchor index the nodes placed
// for it.
struct Node {
  AIPathSegment seg{};
  int previous = -1;
  int next = -1;
  std::uint16_t flags = 0;
  int entry = -1;
  int forwardAnchor = -1;
  int backwardAnchor = -1;
  bool treated = false;
};

// Holds a corner's agreed arc length, used on both sides, and for each side whether its new anchor
// is also the one the neighbouring corner reaches.
struct Entry {
  double length = kUnsetLength;
  bool forwardMeets = false;
  bool backwardMeets = false;
  bool Set() const { return length != kUnsetLength; }
};

// The span from a corner over smooth anchors to the next anchor that is not smooth, or to the
// first segment the curvature constraint cuts; valid is false when the walk runs off an open end.
struct Walk {
  bool valid = false;
  double total = 0;      // T: every segment walked, whole
  double available = 0;  // A: up to a curvature cut
  int end = -1;          // E
  bool cut = false;
};

// Place's outcomes: Placed adds an anchor; Shared leaves the point to the neighbour's anchor from
// the other side; NoAnchor undoes this corner only; Abandon ends the whole rounding with no
// change.
enum class Placement { Placed, Shared, NoAnchor, Abandon };

enum class Relation { SameType, OtherType, None };

constexpr std::uint16_t kCornerTypes = kConvex | kConcave;

// Run builds nodes_ from the input and does every pass; the other members serve it.
class Rounder {
 public:
  Rounder(const SmartRoundParams& params, const RoundInput& input)
      : params_(params), input_(input), maxima_(MaximaOf(params)) {}

  ASErr Run(RoundOutput& output);

 private:
  double MaximumOf(int corner) const {
    return (nodes_[corner].flags & kConvex) ? maxima_.convex : maxima_.concave;
  }
  // The share of a span between two corners of different types that falls
  // to the corner with maximum m, kept finite for huge maxima.
  double OtherTypeShare(double m) const {
    // Example: with convex 10 and concave 30, a convex corner gets 10/40 of a span that ends at a
    // concave one, and the concave corner gets 30/40. Dividing by the larger maximum first keeps
    // the sum finite. Both maxima zero never reaches here, because RoundSegments returns first.
    const double scale = std::max(maxima_.convex, maxima_.concave);
    return (m / scale) / (maxima_.convex / scale + maxima_.concave / scale);
  }
  Walk WalkFrom(int corner, bool forward) const;
  Relation RelationOf(int corner, const Walk& walk) const;
  double UncutLimit(Relation relation, double total, double m) const;
  Placement Place(int corner, double length, bool meets, bool forward);
  // Records a node's state before a change, so a corner whose placement fails can be restored.
  void Save(int i) { saved_.emplace_back(i, nodes_[i]); }
  void Link(int before, int node, int after);

  const SmartRoundParams& params_;
  const RoundInput& input_;
  Maxima maxima_;
  std::vector<Node> nodes_;
  // Copies for the corner being placed, cleared before each corner and restored in reverse so that
  // the oldest copy wins.
  std::vector<std::pair<int, Node>> saved_;
  int n_ = 0;
  bool closed_ = false;
};

Walk Rounder::WalkFrom(int corner, bool forward) const {
  Walk walk;
  // k moves through smooth anchors; the e == corner check stops a closed path with one corner
  // after one full turn.
  int k = corner;
  for (;;) {
    const int e = forward ? nodes_[k].next : nodes_[k].previous;
    if (e < 0) return walk;
    const Bezier bezier = forward ? SegmentBezier(nodes_[k].seg, nodes_[e].seg)
                                  : ReversedSegmentBezier(nodes_[e].seg, nodes_[k].seg);
    const double length = BezierLength(bezier);
    // The first segment that needs cutting ends the walk: total still counts it whole, but
    // available stops at the cut, and that segment's end anchor becomes the end.
    if (params_.curvatureConstraint_f) {
      Bezier part = bezier;
      if (CurvatureLimitedPart(part)) {
        walk.available = walk.total + BezierLength(part);
        walk.total += length;
        walk.end = e;
        walk.cut = true;
        walk.valid = true;
        return walk;
      }
    }
    walk.total += length;
    // Only smooth anchors are passed over; a skipped or corner anchor ends the span.
    if ((nodes_[e].flags & kSmooth) && e != corner) {
      k = e;
      continue;
    }
    walk.end = e;
    walk.available = walk.total;
    walk.valid = true;
    return walk;
  }
}

Relation Rounder::RelationOf(int corner, const Walk& walk) const {
  const std::uint16_t endFlags = nodes_[walk.end].flags;
  // A skipped end, or a smooth one reached by a curvature cut, rounds nothing, so the corner may
  // use the whole span.
  if ((endFlags & kSkipped) || !(endFlags & kCornerTypes)) return Relation::None;
  return (endFlags & kCornerTypes) == (nodes_[corner].flags & kCornerTypes) ? Relation::SameType
                                                                             : Relation::OtherType;
}

double Rounder::UncutLimit(Relation relation, double total, double m) const {
  // Same-type neighbours split a span evenly, different types split it by their maxima, and with
  // no rounding neighbour the whole span is available.
  switch (relation) {
    case Relation::SameType:
      return total / 2;
    case Relation::OtherType:
      return total * OtherTypeShare(m);
    case Relation::None:
      break;
  }
  return total;
}

void Rounder::Link(int before, int node, int after) {
  // Splices node between before and after; each neighbour is saved before its link changes, so a
  // failed corner can restore it.
  nodes_[node].previous = before;
  nodes_[node].next = after;
  if (before >= 0) {
    Save(before);
    nodes_[before].next = node;
  }
  if (after >= 0) {
    Save(after);
    nodes_[after].previous = node;
  }
}

// One side of a corner: walks from the corner along the path and puts a new
// anchor where the arc length reaches `length`, dividing the segment there.
Placement Rounder::Place(int corner, double length, bool meets, bool forward) {
  // Meeting an anchor that the other side created means the point is shared.
  const std::uint16_t createdHere = forward ? kForwardCreated : kBackwardCreated;
  const std::uint16_t createdOpposite = forward ? kBackwardCreated : kForwardCreated;
  double walked = 0;
  int k = corner;
  for (;;) {
    const int e = forward ? nodes_[k].next : nodes_[k].previous;
    if (e < 0) return Placement::Abandon;
    // When the pair agreed to meet and the neighbour's anchor already sits at the next node, this
    // side adds nothing.
    if (meets && (nodes_[e].flags & createdOpposite)) return Placement::Shared;
    const Bezier bezier = forward ? SegmentBezier(nodes_[k].seg, nodes_[e].seg)
                                  : ReversedSegmentBezier(nodes_[e].seg, nodes_[k].seg);
    // For each segment, s starts at 1 (the whole segment) and bisects [lo, hi], keeping the
    // closest s seen. Example: for a straight segment of length 30 and a wanted 10, s = 1 reaches
    // 30, 0.5 reaches 15, 0.25 reaches 7.5 and 0.375 reaches 11.25, and so on until the distance
    // is within 0.1.
    double lo = 0, hi = 1, s = 1, bestS = 1, bestDistance = std::numeric_limits<double>::infinity();
    bool passedOver = false;
    for (int step = 1;; ++step) {
      if (!(s > 0 && s <= 1)) return Placement::Abandon;
      Bezier first = bezier, second{};
      // At s = 1 the first part is the segment itself, so that points met
      // there are the anchors themselves, exactly.
      if (s < 1) DivideBezier(bezier, s, first, second);
      const double reached = walked + BezierLength(first);
      const double distance = std::fabs(reached - length);
      if (distance < bestDistance) {
        bestDistance = distance;
        bestS = s;
      }
      bool converged = distance < kPlacementAcceptance;
      // After 99 steps the best s is taken as converged, and the segment is divided there again.
      if (!converged && step >= kPlacementSteps) {
        s = bestS;
        converged = true;
        if (s < 1) DivideBezier(bezier, s, first, second);
      }
      const std::uint16_t endFlags = nodes_[e].flags;
      // The point found is the end anchor itself.
      if (converged && s == 1) {
        if (endFlags & createdOpposite) return Placement::Shared;
        if ((endFlags & kCornerTypes) && !(endFlags & kSkipped)) {
          // Another corner stays where it is: look for the point inside.
          hi = 1;
          // Resetting bestDistance keeps the end anchor from being picked again as the best.
          bestDistance = std::numeric_limits<double>::infinity();
          s = (lo + hi) / 2;
          // A corner still found at the end on the last step leaves this side without an anchor.
          if (step >= kPlacementSteps) return Placement::NoAnchor;
          continue;
        }
        Node added;
        added.flags = createdHere;
        added.seg.p = nodes_[e].seg.p;
        added.seg.corner = false;
        // The near handle is the segment's last control point, or the one before it when that one
        // is retracted onto the end.
        const AIRealPoint handle = Equal(bezier.p2, bezier.p3) ? bezier.p1 : bezier.p2;
        const int index = static_cast<int>(nodes_.size());
        Save(e);
        if (endFlags & kSmooth) {
          // The new anchor takes the smooth anchor's place.
          nodes_[e].flags |= kRemoved;
          if (forward) {
            added.seg.in = handle;
            added.seg.out = nodes_[e].seg.out;
          } else {
            added.seg.out = handle;
            added.seg.in = nodes_[e].seg.in;
          }
          nodes_.push_back(added);
          // The removed smooth anchor drops out of the links, and the new node joins the corner to
          // whatever followed it.
          if (forward)
            Link(corner, index, nodes_[e].next);
          else
            Link(nodes_[e].previous, index, corner);
        } else if (endFlags & kSkipped) {
          // The end anchor stays, joined to the new anchor by a segment of
          // zero length.
          if (forward) {
            nodes_[e].seg.in = nodes_[e].seg.p;
            added.seg.in = handle;
            added.seg.out = added.seg.p;
          } else {
            nodes_[e].seg.out = nodes_[e].seg.p;
            added.seg.out = handle;
            added.seg.in = added.seg.p;
          }
          nodes_.push_back(added);
          if (forward)
            Link(corner, index, e);
          else
            Link(e, index, corner);
        } else {
          // Any end that is neither smooth nor skipped ends the rounding.
          return Placement::Abandon;
        }
        // The corner remembers its new anchor on this side for the output.
        Save(corner);
        (forward ? nodes_[corner].forwardAnchor : nodes_[corner].backwardAnchor) = index;
        nodes_[corner].flags |= forward ? kHasForwardAnchor : kHasBackwardAnchor;
        return Placement::Placed;
      }
      if (converged) {
        Node added;
        added.flags = createdHere;
        // The new anchor splits the segment at first.p3; a retracted near handle is replaced by
        // the mirror of second.p2 through the point, so the anchor keeps a tangent.
        added.seg.p = first.p3;
        added.seg.corner = false;
        const AIRealPoint nearHandle =
            Equal(first.p2, first.p3) ? first.p3 + (first.p3 - second.p2) : first.p2;
        if (forward) {
          added.seg.in = nearHandle;
          added.seg.out = second.p1;
        } else {
          added.seg.out = nearHandle;
          added.seg.in = second.p1;
        }
        Save(e);
        (forward ? nodes_[e].seg.in : nodes_[e].seg.out) = second.p2;
        const int index = static_cast<int>(nodes_.size());
        nodes_.push_back(added);
        // Any smooth anchors passed over stay out of the links, because the new node joins the
        // corner directly to e.
        if (forward)
          Link(corner, index, e);
        else
          Link(e, index, corner);
        Save(corner);
        (forward ? nodes_[corner].forwardAnchor : nodes_[corner].backwardAnchor) = index;
        nodes_[corner].flags |= forward ? kHasForwardAnchor : kHasBackwardAnchor;
        return Placement::Placed;
      }
      // The whole segment is shorter than the length still wanted.
      if (s == 1 && reached < length) {
        // The segment is too short: pass over a smooth anchor and go on.
        if ((endFlags & kSmooth) && !(endFlags & kRemoved) && e != corner) {
          Save(e);
          nodes_[e].flags |= kRemoved;
          // walked carries the length so far, and the next segment's search measures on from it.
          walked = reached;
          k = e;
          passedOver = true;
          break;
        }
        if (endFlags & createdOpposite) return Placement::Shared;
        return Placement::Abandon;
      }
      if (reached > length)
        hi = s;
      else
        lo = s;
      const double nextS = (lo + hi) / 2;
      if (nextS < kSmallestParameter) return Placement::NoAnchor;
      s = nextS;
    }
    if (!passedOver) return Placement::Abandon;
  }
}

ASErr Rounder::Run(RoundOutput& output) {
  const auto& in = input_.segments;
  n_ = static_cast<int>(in.size());
  closed_ = input_.closed;
  nodes_.assign(n_, Node{});
  nodes_.reserve(3 * static_cast<std::size_t>(n_) + 2);
  for (int i = 0; i < n_; ++i) {
    nodes_[i].seg = in[i];
    // A closed path links its last anchor to its first; an open one ends in -1.
    nodes_[i].previous = i > 0 ? i - 1 : (closed_ ? n_ - 1 : -1);
    nodes_[i].next = i + 1 < n_ ? i + 1 : (closed_ ? 0 : -1);
  }

  // Classify.
  std::vector<int> corners;
  for (int i = 0; i < n_; ++i) {
    // An open path's two ends are never rounded.
    if (!closed_ && (i == 0 || i == n_ - 1)) {
      nodes_[i].flags = kSkipped;
      continue;
    }
    bool orientation = input_.orientationPositive;
    // A mark flips the orientation for one anchor when the matching length is negative, which
    // swaps convex and concave there.
    if (!input_.marks.empty()) {
      const std::int16_t mark = input_.marks[i];
      if (((mark & kMarkFlipWithConcaveLength) && params_.uLength < 0) ||
          ((mark & kMarkFlipWithConvexLength) && params_.nLength < 0))
        orientation = !orientation;
    }
    const std::int16_t selection = input_.selection.empty() ? kAnchorSelected : input_.selection[i];
    const int p = nodes_[i].previous, q = nodes_[i].next;
    nodes_[i].flags = ClassifyCorner(in[p], in[i], in[q], maxima_, params_.effectiveAngle, orientation,
                                     params_.selectedCornersOnly != 0, selection);
    if (nodes_[i].flags & kCornerTypes) corners.push_back(i);
  }
  // With no corner, output.changed stays false.
  if (corners.empty()) return kNoErr;
  const int count = static_cast<int>(corners.size());
  std::vector<Entry> entries(count + 1);

  // Forward pass: how far each corner may reach towards the next.
  for (int j = 0; j < count; ++j) {
    const int corner = corners[j];
    const Walk walk = WalkFrom(corner, true);
    if (!walk.valid) continue;
    const double m = MaximumOf(corner);
    const Relation relation = RelationOf(corner, walk);
    const double uncut = UncutLimit(relation, walk.total, m);
    // The curvature cut can shorten the span further.
    const double limit = std::min(uncut, walk.available);
    Entry& entry = entries[j];
    // forwardMeets is set when the corner uses up its whole share, so its anchor is the one the
    // next corner reaches too; it is not set when only the cut limited the corner.
    if (m < limit) {
      entry.length = m;
      entry.forwardMeets = false;
    } else {
      entry.length = limit;
      entry.forwardMeets = !(walk.cut && limit < uncut);
    }
    // A closed path with one corner: its two new anchors would meet all the
    // way round and leave a path of one anchor.
    if (closed_ && walk.end == corner && 2 * entry.length >= walk.total * (1 - 1e-12)) return kNoErr;
    // Only corners with a valid forward walk get an entry; the others are never placed.
    nodes_[corner].entry = j;
  }

  // Backward pass: the same towards the previous corner; the shorter length
  // wins and decides whether the two corners share their anchor.
  for (int l = 0; l < count; ++l) {
    const int corner = corners[l];
    if (nodes_[corner].entry < 0) continue;
    const Walk walk = WalkFrom(corner, false);
    if (!walk.valid) continue;
    const double m = MaximumOf(corner);
    // The previous corner in the list; the first corner of an open path has none.
    const int previousEntry = l > 0 ? l - 1 : (closed_ ? count - 1 : -1);
    const Relation relation = RelationOf(corner, walk);
    Entry& entry = entries[l];
    // Lengths this close count as equal: two corners that split a span
    // evenly meet in one anchor.
    const double tolerance = 1e-9 * std::max(1.0, walk.total);
    double length = 0;
    bool meets = false;
    // Towards a corner that rounds nothing, only the walk itself bounds the length.
    if (relation == Relation::None) {
      const double limit = std::min(walk.total, walk.available);
      if (m < limit) {
        length = m;
      } else {
        length = limit;
        meets = !(walk.cut && walk.available < walk.total);
      }
    } else {
      const double limit = std::min(UncutLimit(relation, walk.total, m), walk.available);
      if (m < limit) {
        length = m;
      } else if (entry.Set() && previousEntry >= 0 && entries[previousEntry].Set()) {
        // rest is what the previous corner's length leaves of the span. Example: for two convex
        // corners 40 apart, both with maximum 30, each forward length is 20; backward, rest is 40
        // - 20 = 20, within the limit of 20, so the anchor is shared.
        const double rest = std::max(0.0, walk.total - entries[previousEntry].length);
        length = std::min(limit, rest);
        meets = rest <= limit + tolerance;
      } else {
        length = limit;
        meets = true;
      }
    }
    // The shorter of the two sides' lengths wins. A shorter backward length clears forwardMeets,
    // and a longer one means this side stops short of the neighbour.
    if (entry.Set()) {
      if (length < entry.length - tolerance) {
        entry.length = length;
        entry.forwardMeets = false;
        entry.backwardMeets = meets;
      } else if (length <= entry.length + tolerance) {
        entry.backwardMeets = meets;
      } else {
        entry.backwardMeets = false;
      }
    } else {
      entry.length = length;
      entry.backwardMeets = meets;
    }
    // Both corners of a span agree on whether they share the anchor between them.
    if (previousEntry >= 0) entries[previousEntry].forwardMeets = entry.backwardMeets;
  }

  // Placement pass.
  const std::size_t newAnchorLimit = 2 * static_cast<std::size_t>(n_) + 1;
  int lastTreated = -1;
  for (int i = 0; i < n_; ++i) {
    Node& node = nodes_[i];
    if (!(node.flags & kCornerTypes) || node.entry < 0) continue;
    const Entry& entry = entries[node.entry];
    // A corner whose length is zero or NaN is skipped.
    if (!(entry.length > 0)) {
      node.flags = kSkipped;
      continue;
    }
    saved_.clear();
    const std::size_t sizeBefore = nodes_.size();
    const Placement forward = Place(i, entry.length, entry.forwardMeets, true);
    // Abandon on either side leaves the path unchanged, even for corners placed earlier.
    if (forward == Placement::Abandon) return kNoErr;
    const Placement backward = Place(i, entry.length, entry.backwardMeets, false);
    if (backward == Placement::Abandon) return kNoErr;
    if (forward == Placement::NoAnchor || backward == Placement::NoAnchor) {
      // A side without a new anchor: the corner stays as it was, and so do
      // the smooth anchors either search passed over.
      for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) nodes_[it->first] = it->second;
      nodes_.resize(sizeBefore);
      nodes_[i].flags = kSkipped;
      continue;
    }
    nodes_[i].treated = true;
    lastTreated = i;
    // With too many new anchors the path is left as it was.
    if (nodes_.size() - static_cast<std::size_t>(n_) > newAnchorLimit) return kNoErr;
  }
  // If no corner was placed, nothing changed.
  if (lastTreated < 0) return kNoErr;

  // Output: the path's own anchors in order, a treated corner giving way to
  // its new anchors.
  const std::size_t added = nodes_.size() - static_cast<std::size_t>(n_);
  std::vector<AIPathSegment> segments;
  std::vector<std::uint16_t> marks;
  segments.reserve(static_cast<std::size_t>(n_) + added);
  marks.reserve(segments.capacity());
  for (int i = 0; i < n_; ++i) {
    const Node& node = nodes_[i];
    // Smooth anchors that a placement replaced or passed over drop out.
    if (node.flags & kRemoved) continue;
    if (node.treated) {
      // A treated corner gives way to its backward anchor, then its forward anchor; a side it
      // shared adds nothing here.
      if (node.flags & kHasBackwardAnchor) {
        segments.push_back(nodes_[node.backwardAnchor].seg);
        marks.push_back(kArcStart);
      }
      if (node.flags & kHasForwardAnchor) {
        segments.push_back(nodes_[node.forwardAnchor].seg);
        marks.push_back(kArcEnd);
      }
      continue;
    }
    segments.push_back(node.seg);
    marks.push_back(kCopied);
  }
  if (segments.size() > static_cast<std::size_t>(n_) + added) return kNoErr;
  // The grown path must still fit within the segment limit.
  if (segments.size() > static_cast<std::size_t>(kMaxSegments)) return kTooManySegmentsErr;
  if (segments.size() < (closed_ ? 2u : 3u)) return kNoErr;

  // Arcs.
  const std::size_t total = segments.size();
  for (std::size_t t = 0; t < total; ++t) {
    // An arc start is paired with the next output (its own arc end when both sides were placed),
    // and that end is then skipped.
    if (marks[t] == kArcStart) {
      SetRoundArcHandles(segments[t], segments[(t + 1) % total]);
      ++t;
    } else if (marks[t] == kArcEnd) {
      // An arc end with no start before it, because its backward side was shared, pairs with the
      // output before it, wrapping to the last.
      SetRoundArcHandles(segments[t == 0 ? total - 1 : t - 1], segments[t]);
    }
  }
  // When the last treated corner shared both sides it emitted no anchors, so the arc across the
  // path's start is fitted between the last output and the first.
  if (closed_ && !(nodes_[lastTreated].flags & (kHasForwardAnchor | kHasBackwardAnchor)))
    SetRoundArcHandles(segments[total - 1], segments[0]);

  output.changed = true;
  output.segments = std::move(segments);
  output.marks = std::move(marks);
  return kNoErr;
}

}  // namespace

ASErr RoundSegments(const SmartRoundParams& params, const RoundInput& input, RoundOutput& output) {
  // The output is reset first, so every early return leaves changed false.
  output = RoundOutput{};
  if ((params.nLength_f && !std::isfinite(params.nLength)) || (params.uLength_f && !std::isfinite(params.uLength)) ||
      !std::isfinite(params.effectiveAngle))
    return kBadParameterErr;
  const Maxima maxima = MaximaOf(params);
  if (maxima.convex == 0 && maxima.concave == 0) return kNoErr;
  const std::size_t n = input.segments.size();
  if (n > static_cast<std::size_t>(kMaxSegments)) return kTooManySegmentsErr;
  if (n < (input.closed ? 2u : 3u)) return kNoErr;
  if ((!input.marks.empty() && input.marks.size() != n) || (!input.selection.empty() && input.selection.size() != n))
    return kBadParameterErr;
  // Every anchor and handle coordinate must be finite before any geometry runs.
  for (const AIPathSegment& s : input.segments)
    if (!Finite(s.p) || !Finite(s.in) || !Finite(s.out)) return kBadParameterErr;
  Rounder rounder(params, input);
  return rounder.Run(output);
}

}  // namespace qm::smart_round

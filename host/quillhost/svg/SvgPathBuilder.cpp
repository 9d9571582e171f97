/*
 * Turns move, line, cubic and close commands into host path segments, then marks each anchor
 * smooth or corner. SubpathBuilder appends to the last subpath while one is open; cubicTo writes
 * its first control point into the previous segment's out handle and its second into the new
 * anchor's in handle. finish runs AssignCornerFlags over every subpath, then hands them over and
 * leaves the builder empty.
 */
#include "svg/SvgPathBuilder.h"

#include <cassert>
#include <cmath>
#include <utility>

namespace quillhost::svg {

namespace {

bool Same(AIRealPoint a, AIRealPoint b) { return a.h == b.h && a.v == b.v; }

AIRealPoint Minus(AIRealPoint a, AIRealPoint b) { return {a.h - b.h, a.v - b.v}; }

// Direction away from the anchor along the curve that arrives at it: its
// in handle, else (the handle being retracted) the previous segment's out
// handle, else the previous anchor.
AIRealPoint ArrivingDirection(const AIPathSegment& prev, const AIPathSegment& seg) {
  if (!Same(seg.in, seg.p)) return Minus(seg.in, seg.p);
  if (!Same(prev.out, seg.p)) return Minus(prev.out, seg.p);
  return Minus(prev.p, seg.p);
}

AIRealPoint LeavingDirection(const AIPathSegment& seg, const AIPathSegment& next) {
  if (!Same(seg.out, seg.p)) return Minus(seg.out, seg.p);
  if (!Same(next.in, seg.p)) return Minus(next.in, seg.p);
  return Minus(next.p, seg.p);
}

bool IsCurve(const AIPathSegment& from, const AIPathSegment& to) {
  return !Same(from.out, from.p) || !Same(to.in, to.p);
}

bool Smooth(const AIPathSegment& prev, const AIPathSegment& seg, const AIPathSegment& next) {
  if (!IsCurve(prev, seg) && !IsCurve(seg, next)) return false;
  const AIRealPoint a = ArrivingDirection(prev, seg);
  const AIRealPoint b = LeavingDirection(seg, next);
  const double lengths = std::hypot(a.h, a.v) * std::hypot(b.h, b.v);
  // Zero-length directions on both sides, or a product too large to be finite, leave the tangent
  // undefined, so the anchor is a corner.
  if (!(lengths > 0) || !std::isfinite(lengths)) return false;
  const double cross = a.h * b.v - a.v * b.h;
  const double dot = a.h * b.h + a.v * b.v;
  // The arriving direction points back along the incoming curve, so a smooth join has the two
  // directions opposite: a negative dot product and a cross product within the tolerance times the
  // lengths, which is a sine test. a=(-1,0), b=(2,0) gives cross 0 and dot -2, so smooth; b=(0,1)
  // gives dot 0, so a corner.
  return dot < 0 && std::abs(cross) <= kSmoothSineTolerance * lengths;
}

}  // namespace

void AssignCornerFlags(Subpath& subpath) {
  auto& segs = subpath.segments;
  const std::size_t n = segs.size();
  for (std::size_t i = 0; i < n; ++i) {
    const bool hasNeighbours = subpath.closed ? n > 1 : (i > 0 && i + 1 < n);
    if (!hasNeighbours) {
      segs[i].corner = 1;
      continue;
    }
    // The modulo wraps, so the first anchor of a closed path takes the last anchor as its previous
    // one.
    const AIPathSegment& prev = segs[(i + n - 1) % n];
    const AIPathSegment& next = segs[(i + 1) % n];
    segs[i].corner = Smooth(prev, segs[i], next) ? 0 : 1;
  }
}

void SubpathBuilder::moveTo(AIRealPoint p) {
  subpaths_.push_back({});
  subpaths_.back().segments.push_back({p, p, p, 1});
  open_ = true;
}

void SubpathBuilder::lineTo(AIRealPoint p) {
  assert(open_);
  subpaths_.back().segments.push_back({p, p, p, 1});
}

void SubpathBuilder::cubicTo(AIRealPoint c1, AIRealPoint c2, AIRealPoint p) {
  assert(open_);
  subpaths_.back().segments.back().out = c1;
  subpaths_.back().segments.push_back({p, c2, p, 1});
}

void SubpathBuilder::close() {
  if (!open_) return;
  Subpath& sub = subpaths_.back();
  sub.closed = true;
  auto& segs = sub.segments;
  // The start anchor takes the end anchor's in handle, so the closing curve keeps its shape once
  // the duplicate anchor is dropped.
  if (segs.size() > 1 && Same(segs.back().p, segs.front().p)) {
    segs.front().in = segs.back().in;
    segs.pop_back();
  }
  open_ = false;
}

AIRealPoint SubpathBuilder::currentPoint() const {
  assert(!subpaths_.empty());
  const Subpath& sub = subpaths_.back();
  // After close, the pen stands back on the start anchor.
  return sub.closed ? sub.segments.front().p : sub.segments.back().p;
}

std::vector<Subpath> SubpathBuilder::finish() {
  for (Subpath& sub : subpaths_) AssignCornerFlags(sub);
  open_ = false;
  return std::exchange(subpaths_, {});
}

}  // namespace quillhost::svg

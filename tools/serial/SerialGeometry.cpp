#include "tools/serial/SerialGeometry.h"

#include <algorithm>
#include <cmath>

#include "geometry/ArcTables.h"
#include "geometry/Geometry.h"

namespace qm {
namespace {

// Length of the helper segments that give a direction to LineIntersect; any
// length works, this one keeps the slopes well conditioned.
constexpr double kDirectionLength = 100.0;
constexpr double kQuarterTurn = kPi / 2;
// A sweep computed from two angles lands a few ulps above a multiple of 90
// degrees; that much above still needs no extra piece.
constexpr double kPieceCountTolerance = 1e-9;

bool Finite(const AIRealPoint& p) { return std::isfinite(p.h) && std::isfinite(p.v); }

bool Finite(const AIPathSegment& s) { return Finite(s.p) && Finite(s.in) && Finite(s.out); }

bool AllFinite(std::span<const AIPathSegment> path) {
  return std::all_of(path.begin(), path.end(), [](const AIPathSegment& s) { return Finite(s); });
}

bool EditFinite(const TailEdit& edit) {
  return std::all_of(edit.segments.begin(), edit.segments.end(), [](const AIPathSegment& s) { return Finite(s); });
}

// Into [0, 2pi).
double Normalized(double a) {
  double r = std::fmod(a, kTwoPi);
  if (r < 0) r += kTwoPi;
  return r >= kTwoPi ? 0.0 : r;
}

// Into (-pi, pi].
double Signed(double a) {
  const double r = Normalized(a);
  return r > kPi ? r - kTwoPi : r;
}

bool Near(const AIRealPoint& p, const AIRealPoint& q) {
  return std::fabs(p.h - q.h) < kSerialNearTolerance && std::fabs(p.v - q.v) < kSerialNearTolerance;
}

AIRealPoint Midpoint(const AIRealPoint& p, const AIRealPoint& q) { return {(p.h + q.h) / 2, (p.v + q.v) / 2}; }

double Dot(const AIRealPoint& p, const AIRealPoint& q) { return p.h * q.h + p.v * q.v; }

// A snap step a record may hold that snaps: a number no smaller than
// `smallest` (a step that is no number, or infinite, does not snap).
bool Snaps(double step, double smallest) { return std::isfinite(step) && step >= smallest; }

// value rounded to whole steps, at least one step.
double SnapToSteps(double value, double step) {
  const double snapped = RoundHalfAway(value / step) * step;
  return snapped == 0 ? step : snapped;
}

// The radius mode applied to a radius or tangent length; snap steps below
// 1 point do not snap (a zero step would collapse every piece onto E).
double RadiusByMode(double r, const SerialArcParams& params, bool suspend) {
  if (suspend) return r;
  if (params.radiusMode == 1 && Snaps(params.radiusSnap, kSerialMinSnapLength)) return SnapToSteps(r, params.radiusSnap);
  if (params.radiusMode == 2) return params.radiusFixed;
  return r;
}

// A circle, the start angle of an arc on it and the arc's sense (+1
// counter-clockwise, -1 clockwise).
struct ArcFrame {
  AIRealPoint centre;
  double radius;
  double startAngle;  // w: direction from the centre to the arc's start
  int sense;
  double sweep;  // B, in [0, 2pi)
};

// The arc of `frame` from the anchor `start` drawn as pieces of at most 90
// degrees, after the angle mode. `start` keeps its in point and becomes a
// corner when that is retracted. Nullopt for a sweep that is no angle (a
// damaged record's); a record's sweep beyond a full turn draws one turn, so
// that the count of pieces stays small.
std::optional<SerialArcStep> BuildArc(int first, const AIPathSegment& start, ArcFrame frame,
                                      const SerialArcParams& params, bool suspend) {
  double sweep = frame.sweep;
  if (!suspend) {
    if (params.angleMode == 1 && Snaps(params.angleSnap, kSerialMinSnapAngle)) sweep = SnapToSteps(sweep, params.angleSnap);
    if (params.angleMode == 2) sweep = params.angleFixed;
  }
  if (!std::isfinite(sweep) || sweep < 0) return std::nullopt;
  sweep = std::min(sweep, kTwoPi);
  const int pieces = std::max(1, static_cast<int>(std::ceil(sweep / kQuarterTurn - kPieceCountTolerance)));
  const double theta = sweep / pieces;
  const double handle = ArcTableFactor(theta) * frame.radius * kArcTableScale;
  const double s = frame.sense;
  const auto pointAt = [&](double phi) { return frame.centre + Polar(frame.radius, phi); };
  const auto tangentAt = [&](double phi) { return phi + s * kQuarterTurn; };

  SerialArcStep step;
  step.edit.first = first;
  AIPathSegment e = start;
  e.out = e.p + Polar(handle, tangentAt(frame.startAngle));
  e.corner = Equal(e.in, e.p);
  step.edit.segments.push_back(e);
  for (int j = 1; j <= pieces; ++j) {
    const double phi = frame.startAngle + s * j * theta;
    AIPathSegment a;
    a.p = pointAt(phi);
    const AIRealPoint along = Polar(handle, tangentAt(phi));
    a.in = a.p - along;
    const bool last = j == pieces;
    a.out = last ? a.p : a.p + along;
    a.corner = last;
    step.edit.segments.push_back(a);
  }
  step.radius = frame.radius;
  step.angle = sweep;
  return step;
}

// The anchor before the last, or nullptr.
const AIPathSegment* Previous(std::span<const AIPathSegment> path) {
  return path.size() >= 2 ? &path[path.size() - 2] : nullptr;
}

}  // namespace

double RoundHalfAway(double x) { return std::round(x); }

AIPathSegment CornerAnchor(const AIRealPoint& p) { return AIPathSegment{p, p, p, true}; }

// ---- Serial line ----

bool SerialLineSnaps(const SerialLineParams& params, bool suspendSnapping) {
  if (suspendSnapping) return false;
  return params.lengthMode != 0 || params.snapAngleOn != 0;
}

std::optional<SerialLineStep> SerialLinePoint(std::span<const AIPathSegment> path, const AIRealPoint& cursor,
                                              const SerialLineParams& params, bool replaceLast, bool suspendSnapping) {
  if (path.empty() || !AllFinite(path) || !Finite(cursor)) return std::nullopt;
  const int n = static_cast<int>(path.size());
  const bool replacing = replaceLast && n >= 2;
  const int reference = replacing ? n - 2 : n - 1;
  const AIRealPoint from = path[reference].p;
  double length = Distance(from, cursor);
  double angle = Angle(from, cursor);
  bool snapped = false;
  if (!suspendSnapping) {
    if (params.lengthMode == 2) {
      length = params.fixedLength;
      snapped = true;
    } else if (params.lengthMode == 1 && Snaps(params.snapLength, kSerialMinSnapLength)) {
      length = SnapToSteps(length, params.snapLength);
      snapped = true;
    }
    if (params.snapAngleOn != 0 && Snaps(params.snapAngle, kSerialMinSnapAngle)) {
      angle = RoundHalfAway(angle / params.snapAngle) * params.snapAngle;
      snapped = true;
    }
  }
  const AIRealPoint point = snapped ? from + Polar(length, angle) : cursor;

  SerialLineStep step;
  step.length = length;
  step.angle = angle;
  if (replaceLast && n == 1) {
    // A one-anchor drawing has nothing to keep: its anchor moves.
    step.edit.first = 0;
    step.edit.segments = {CornerAnchor(point)};
  } else {
    AIPathSegment r = path[reference];
    r.out = r.p;
    r.corner = true;
    step.edit.first = reference;
    step.edit.segments = {r, CornerAnchor(point)};
  }
  if (!EditFinite(step.edit) || !std::isfinite(length) || !std::isfinite(angle)) return std::nullopt;
  return step;
}

// ---- Serial curve ----

std::optional<TailEdit> SerialCurveStep(std::span<const AIPathSegment> path, const AIRealPoint& P,
                                        const AIRealPoint& cursor, bool smooth) {
  if (path.empty() || !AllFinite(path) || !Finite(P) || !Finite(cursor)) return std::nullopt;
  const int n = static_cast<int>(path.size());
  AIPathSegment q = path[n - 1];
  const double chord = Distance(q.p, P);
  const double chordAngle = Angle(q.p, P);
  AIPathSegment p = CornerAnchor(P);

  bool shaped = false;
  if (smooth && n >= 2) {
    const AIRealPoint behind = Equal(q.in, q.p) ? path[n - 2].out : q.in;
    const double tangent = Angle(behind, q.p);
    const std::optional<AIRealPoint> x = LineIntersect(q.p, q.p + Polar(kDirectionLength, tangent), cursor,
                                                       cursor + Polar(kDirectionLength, chordAngle));
    if (x) {
      q.out = *x;
      p.in = *x + Polar(chord / 2, chordAngle);
      if (Equal(q.in, q.p)) {
        q.corner = true;
      } else {
        const double inAngle = Normalized(Angle(q.p, q.in));
        const double outAngle = Normalized(Angle(*x, q.p));
        q.corner = !(std::fabs(inAngle - outAngle) < kSerialCurveSmoothTolerance);
      }
      shaped = true;
    }
  }
  if (!shaped) {
    // The plain form: both inner control points on the chord's direction,
    // half a chord apart and centred on the cursor.
    const AIRealPoint v = Polar(chord / 4, chordAngle);
    q.out = cursor - v;
    p.in = cursor + v;
    q.corner = true;
  }
  TailEdit edit{n - 1, {q, p}};
  if (!EditFinite(edit)) return std::nullopt;
  return edit;
}

std::vector<AIRealPoint> SerialCurveConstruction(const TailEdit& edit) {
  if (edit.segments.size() < 2) return {};
  const AIPathSegment& q = edit.segments[edit.segments.size() - 2];
  const AIPathSegment& p = edit.segments.back();
  return {q.p, q.out, p.in, p.p};
}

// ---- Serial arc ----

std::optional<double> SerialTravelDirection(std::span<const AIPathSegment> path,
                                            std::optional<double> startDirection) {
  if (path.empty()) return std::nullopt;
  const AIPathSegment& e = path.back();
  if (path.size() == 1) {
    if (!Equal(e.in, e.p)) return Angle(e.in, e.p);
    return startDirection;
  }
  const AIRealPoint behind = Equal(e.in, e.p) ? path[path.size() - 2].out : e.in;
  if (Equal(behind, e.p)) return std::nullopt;
  return Angle(behind, e.p);
}

std::optional<SerialArcStep> SerialArcPiece(std::span<const AIPathSegment> path, const AIRealPoint& cursor,
                                            const SerialArcParams& params, bool reversed, bool suspendSnapping,
                                            std::optional<double> startDirection) {
  if (path.empty() || !AllFinite(path) || !Finite(cursor)) return std::nullopt;
  const AIPathSegment& e = path.back();
  const std::optional<double> travel = SerialTravelDirection(path, startDirection);
  if (!travel || !std::isfinite(*travel)) return std::nullopt;
  double leaving = reversed ? *travel + kPi : *travel;
  if (std::fabs(leaving) < kSerialZeroAngle) leaving = 0;
  leaving = Normalized(leaving);
  if (Near(cursor, e.p)) return std::nullopt;

  // The centre lies on the normal at E and on the perpendicular bisector of
  // E and the cursor.
  const AIRealPoint mid = Midpoint(e.p, cursor);
  const std::optional<AIRealPoint> centre =
      LineIntersect(e.p, e.p + Polar(kDirectionLength, *travel + kQuarterTurn), mid,
                    mid + Polar(kDirectionLength, Angle(e.p, cursor) + kQuarterTurn));
  if (!centre) return std::nullopt;
  const double r = Distance(*centre, e.p);
  const double radius = RadiusByMode(r, params, suspendSnapping);
  if (!(r > 0) || !(radius > 0) || !std::isfinite(radius)) return std::nullopt;
  const double scale = radius / r;
  const AIRealPoint z = e.p + (*centre - e.p) * scale;
  const AIRealPoint x = e.p + (cursor - e.p) * scale;

  // The arc through a reference point: the near side of the circle, or the
  // far side when the cursor lies back where the path came from (the arc
  // must then go round) - the other way round for a reversed arc.
  const AIRealPoint backward = Equal(e.in, e.p) ? (path.size() >= 2 ? Previous(path)->p - e.p
                                                                    : Polar(1, *travel + kPi))
                                                : e.in - e.p;
  const bool cursorBehind = Dot(backward, x - e.p) > 0;
  const bool farSide = cursorBehind != reversed;
  const double towardMid = Angle(z, Midpoint(e.p, x));
  const AIRealPoint reference = z + Polar(radius, farSide ? towardMid + kPi : towardMid);
  const double w = Angle(z, e.p);
  const double ccwToEnd = Normalized(Angle(z, x) - w);
  const double ccwToReference = Normalized(Angle(z, reference) - w);
  ArcFrame frame{z, radius, w, 1, ccwToEnd};
  if (!(ccwToReference < ccwToEnd)) {
    frame.sense = -1;
    frame.sweep = Normalized(kTwoPi - ccwToEnd);
  }
  // An arc that would leave against the travel takes the other way round.
  if (std::fabs(Signed(w + frame.sense * kQuarterTurn - leaving)) > kQuarterTurn) {
    frame.sense = -frame.sense;
    frame.sweep = Normalized(kTwoPi - frame.sweep);
  }
  std::optional<SerialArcStep> step = BuildArc(static_cast<int>(path.size()) - 1, e, frame, params, suspendSnapping);
  if (!step || !EditFinite(step->edit)) return std::nullopt;
  return step;
}

std::optional<SerialArcStep> SerialTangentLine(std::span<const AIPathSegment> path, const AIRealPoint& cursor,
                                               const SerialArcParams& params, bool suspendSnapping,
                                               std::optional<double> startDirection) {
  if (path.empty() || !AllFinite(path) || !Finite(cursor)) return std::nullopt;
  const AIPathSegment& e = path.back();
  std::optional<double> direction = SerialTravelDirection(path, startDirection);
  if (!direction && path.size() == 1) direction = Angle(e.p, cursor);
  if (!direction) return std::nullopt;
  double along = *direction;
  if (std::fabs(Signed(Angle(e.p, cursor) - along)) > kQuarterTurn) along += kPi;
  along = Normalized(along);
  double length = Distance(e.p, cursor);
  if (!suspendSnapping) {
    if (params.radiusMode == 1 && Snaps(params.radiusSnap, kSerialMinSnapLength))
      length = SnapToSteps(length, params.radiusSnap);
    if (params.radiusMode == 2) length = params.radiusFixed;
  }
  AIPathSegment start = e;
  start.out = start.p;
  start.corner = true;
  SerialArcStep step;
  step.edit.first = static_cast<int>(path.size()) - 1;
  step.edit.segments = {start, CornerAnchor(e.p + Polar(length, along))};
  step.radius = length;
  step.angle = along;
  if (!EditFinite(step.edit)) return std::nullopt;
  return step;
}

std::optional<SerialArcStep> SerialThreePointArc(std::span<const AIPathSegment> path, const AIRealPoint& cursor,
                                                 const SerialArcParams& params, bool suspendSnapping) {
  if (path.size() != 2 || !AllFinite(path) || !Finite(cursor)) return std::nullopt;
  const AIPathSegment& s = path[0];
  const AIRealPoint m = path[1].p;
  if (Near(cursor, m)) {
    SerialArcStep step;
    step.edit.first = 1;
    step.edit.segments = {CornerAnchor(cursor)};
    return step;
  }
  if (Equal(s.p, m) || Equal(s.p, cursor) || Equal(m, cursor)) return std::nullopt;
  const AIRealPoint sm = Midpoint(s.p, m);
  const AIRealPoint mc = Midpoint(m, cursor);
  const std::optional<AIRealPoint> centre =
      LineIntersect(sm, sm + Polar(kDirectionLength, Angle(s.p, m) + kQuarterTurn), mc,
                    mc + Polar(kDirectionLength, Angle(m, cursor) + kQuarterTurn));
  if (!centre) return std::nullopt;
  const double r = Distance(*centre, s.p);
  const double radius = RadiusByMode(r, params, suspendSnapping);
  if (!(r > 0) || !(radius > 0) || !std::isfinite(radius)) return std::nullopt;
  const double scale = radius / r;
  const AIRealPoint z = s.p + (*centre - s.p) * scale;
  const AIRealPoint through = s.p + (m - s.p) * scale;
  const AIRealPoint end = s.p + (cursor - s.p) * scale;
  const double w = Angle(z, s.p);
  const double ccwToEnd = Normalized(Angle(z, end) - w);
  const double ccwToThrough = Normalized(Angle(z, through) - w);
  ArcFrame frame{z, radius, w, 1, ccwToEnd};
  if (!(ccwToThrough < ccwToEnd)) {
    frame.sense = -1;
    frame.sweep = Normalized(kTwoPi - ccwToEnd);
  }
  std::optional<SerialArcStep> step = BuildArc(0, s, frame, params, suspendSnapping);
  if (!step || !EditFinite(step->edit)) return std::nullopt;
  return step;
}

// ---- Closing ----

std::optional<SerialClosing> SerialClose(std::span<const AIPathSegment> path, int minAnchors, bool alignFirst) {
  const int n = static_cast<int>(path.size());
  if (n < 2) return std::nullopt;
  return SerialClose(path[0], path[n - 2], path[n - 1], n, minAnchors, alignFirst);
}

std::optional<SerialClosing> SerialClose(const AIPathSegment& firstAnchor, const AIPathSegment& beforeLast,
                                         const AIPathSegment& last, int anchorCount, int minAnchors,
                                         bool alignFirst) {
  if (anchorCount < std::max(minAnchors, 2)) return std::nullopt;
  if (!Finite(firstAnchor) || !Finite(beforeLast) || !Finite(last)) return std::nullopt;
  AIPathSegment first = firstAnchor;
  if (!Near(first.p, last.p)) return std::nullopt;
  if (alignFirst) {
    const AIRealPoint& before = beforeLast.p;
    if (std::fabs(first.p.h - before.h) < kSerialAlignTolerance) first.p.h = before.h;
    if (std::fabs(first.p.v - before.v) < kSerialAlignTolerance) first.p.v = before.v;
  }
  first.in = last.in;
  // Smooth only when both direction lines exist and are opposite.
  bool smooth = false;
  if (!Equal(first.out, first.p) && !Equal(first.in, first.p)) {
    const double turn = std::fabs(Signed(Angle(first.p, first.out) - Angle(first.p, first.in)));
    smooth = std::fabs(turn - kPi) < kSerialCloseSmoothTolerance;
  }
  first.corner = !smooth;
  return SerialClosing{first};
}

std::vector<AIPathSegment> ReversedPath(std::span<const AIPathSegment> path) {
  std::vector<AIPathSegment> reversed(path.rbegin(), path.rend());
  for (AIPathSegment& s : reversed) std::swap(s.in, s.out);
  return reversed;
}

}  // namespace qm

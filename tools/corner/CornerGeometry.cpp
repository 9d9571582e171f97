#include "tools/corner/CornerGeometry.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "geometry/ArcTables.h"
#include "geometry/Geometry.h"

namespace qm {

namespace {

// Rows of the corner handle table, 0 to 90 degrees in steps of 5; a sweep
// that would read past the last row has no handle lengths.
constexpr double kHandleRowDegrees = 5;
constexpr double kHandleLastRow = 18;

// Length of the lines through the centre that find the tangent points; any
// length works, this one keeps LineIntersect's vertical test well
// conditioned.
constexpr double kTangentRayLength = 100;

bool IsFinite(const AIRealPoint& p) { return std::isfinite(p.h) && std::isfinite(p.v); }

bool IsFinite(const CornerEdit& edit) {
  for (const AIPathSegment& s : edit.segments) {
    if (!IsFinite(s.p) || !IsFinite(s.in) || !IsFinite(s.out)) return false;
  }
  if (edit.construction) {
    for (const AIRealPoint& p : *edit.construction) {
      if (!IsFinite(p)) return false;
    }
  }
  return true;
}

double Dot(const AIRealPoint& p, const AIRealPoint& q) { return p.h * q.h + p.v * q.v; }

// The vector turned a quarter turn counter-clockwise (y up).
AIRealPoint TurnLeft(const AIRealPoint& v) { return {-v.v, v.h}; }
// The vector turned a quarter turn clockwise.
AIRealPoint TurnRight(const AIRealPoint& v) { return {v.v, -v.h}; }

// Angle() answers in (-pi, pi]; the fillet bisector arithmetic wants [0, 2pi).
double ToFullTurn(double angleRad) { return angleRad < 0 ? angleRad + kTwoPi : angleRad; }

double ReduceFullTurn(double angleRad) { return angleRad >= kTwoPi ? angleRad - kTwoPi : angleRad; }

// Whether the handle table has a row for an arc of this sweep: a one-segment
// arc reads the row of its sweep, a two-segment arc that of half its sweep.
bool HandleTableCovers(double sweepRad) {
  const double rowSweep = ArcSegmentCount(sweepRad) == 1 ? sweepRad : sweepRad / 2;
  return std::trunc(std::fabs(rowSweep) * kDegreesPerRadian / kHandleRowDegrees) <= kHandleLastRow;
}

AIPathSegment PlainSegment(const AIRealPoint& anchor) { return {anchor, anchor, anchor, 1}; }

// The previous, corner and next segments of corner k, copied out of the path.
struct Corner {
  AIPathSegment P;
  AIPathSegment S;
  AIPathSegment N;
};

// The corner at k when it has a neighbour on each side (an open path's ends
// have not) and both edges are straight lines at it: no handle on either
// side of the corner, none at the neighbours' ends of the two edges.
std::optional<Corner> StraightCorner(std::span<const AIPathSegment> segs, bool closed, int k) {
  if (segs.size() < 3 || segs.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  const int n = static_cast<int>(segs.size());
  if (k < 0 || k >= n) return std::nullopt;
  if (!closed && (k == 0 || k == n - 1)) return std::nullopt;
  const int prev = k == 0 ? n - 1 : k - 1;
  const int next = k == n - 1 ? 0 : k + 1;
  const Corner c{segs[static_cast<std::size_t>(prev)], segs[static_cast<std::size_t>(k)],
                 segs[static_cast<std::size_t>(next)]};
  if (!IsFinite(c.P.p) || !IsFinite(c.S.p) || !IsFinite(c.N.p)) return std::nullopt;
  const bool straight = Equal(c.P.out, c.P.p) && Equal(c.S.in, c.S.p) && Equal(c.S.out, c.S.p) && Equal(c.N.in, c.N.p);
  if (!straight) return std::nullopt;
  return c;
}

// Radius of a fillet or scoop from the record's mode; `dragRadius` is what a
// free drag gives.
template <class Record>
double RadiusFor(const Record& record, double dragRadius) {
  if (ModeOf(record) == CornerMode::kFixed) return record.fixedRadius;
  if (ModeOf(record) == CornerMode::kSnap) return SnapUp(dragRadius, record.snapUnit);
  return dragRadius;
}

// The corner, its frame and the frame's two sides, shared by both round
// corners: alpha and beta are the directions from S to A and to B in
// [0, 2pi).
struct RoundFrame {
  Corner corner;
  double alpha;
  double beta;
};

std::optional<RoundFrame> BuildRoundFrame(std::span<const AIPathSegment> segs, bool closed, int i,
                                          const AIRealPoint& reference) {
  const std::optional<Corner> corner = StraightCorner(segs, closed, i);
  if (!corner) return std::nullopt;
  const AIRealPoint S = corner->S.p;
  const std::optional<CornerFrameResult> frame = CornerFrame(corner->P.p, S, corner->N.p, reference);
  if (!frame) return std::nullopt;
  if (Distance(S, frame->A) < kCornerMinSide || Distance(S, frame->B) < kCornerMinSide) return std::nullopt;
  return RoundFrame{*corner, ToFullTurn(Angle(S, frame->A)), ToFullTurn(Angle(S, frame->B))};
}

std::optional<RoundCornerResult> Finished(RoundCornerResult result) {
  if (!std::isfinite(result.radius) || !IsFinite(result.edit)) return std::nullopt;
  return result;
}

// ---- Side corners

// What the vertex-drag modes and the two-side click read from a record.
struct SideSettings {
  CornerMode mode;
  double snapUnit;
  double fixedSide;
  double side1;
  double side2;
  // The bevel's face length for kFixedFace; the other side corners have no
  // such mode.
  std::optional<double> fixedFace;
};

template <class Names>
SideSettings SettingsOf(const SideCornerRecord<Names>& r) {
  return {ModeOf(r), r.snapUnit, r.fixedSide, r.side1, r.side2, std::nullopt};
}

SideSettings SettingsOf(const BevelCornerParams& r) {
  return {ModeOf(r), r.snapUnit, r.fixedSide, r.side1, r.side2, r.fixedFace};
}

// The parallelogram S, A, outer, B a side corner is built in, with the side
// lengths a (S to A) and b (S to B).
struct SideFrame {
  int k;
  AIRealPoint S;
  AIRealPoint A;
  AIRealPoint B;
  AIRealPoint outer;
  double a;
  double b;
  // Opening of the sector the frame was built in, 0 to pi.
  double cornerAngle;
  // Side lengths to store: negative for a side on its edge's extension
  // beyond the corner, unless the sides were made equal.
  double storedSide1;
  double storedSide2;
};

// The corner two curve hits meet at, and whether the second click lies
// before the first in path order (which exchanges side1 and side2). The
// curves are named by their end anchors.
struct ClickedCorner {
  int k;
  bool swap;
};

std::optional<ClickedCorner> CornerBetween(int first, int second, int n, bool closed) {
  if (first < 0 || second < 0 || first >= n || second >= n) return std::nullopt;
  if (second == first + 1 || (closed && first == n - 1 && second == 0)) return ClickedCorner{first, false};
  if (first == second + 1 || (closed && first == 0 && second == n - 1)) return ClickedCorner{second, true};
  return std::nullopt;
}

bool NearBoth(const AIRealPoint& p, const AIRealPoint& q) {
  return std::fabs(p.h - q.h) < kCornerNeighbourTolerance && std::fabs(p.v - q.v) < kCornerNeighbourTolerance;
}

double FoldedOpening(double g, double h) {
  const double opening = std::fabs(g - h);
  return opening > kPi ? kTwoPi - opening : opening;
}

std::optional<SideFrame> BuildSideFrame(std::span<const AIPathSegment> segs, bool closed, int first, int second,
                                        bool equal, const SideSettings& settings, const CornerDrag& drag) {
  if (segs.size() < 3 || segs.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  const int n = static_cast<int>(segs.size());
  const bool vertexDrag = first == -1;
  int k = second;
  bool swap = false;
  if (!vertexDrag) {
    const std::optional<ClickedCorner> clicked = CornerBetween(first, second, n, closed);
    if (!clicked) return std::nullopt;
    k = clicked->k;
    swap = clicked->swap;
  }
  const std::optional<Corner> corner = StraightCorner(segs, closed, k);
  if (!corner) return std::nullopt;
  const AIRealPoint P = corner->P.p;
  const AIRealPoint S = corner->S.p;
  const AIRealPoint N = corner->N.p;
  if (NearBoth(P, S) || NearBoth(P, N)) return std::nullopt;

  // A two-side click has no pointer sector: the midpoint of the neighbours
  // builds the frame inside the corner.
  const AIRealPoint reference = vertexDrag ? drag.current : (P + N) * 0.5;
  const std::optional<CornerFrameResult> frame = CornerFrame(P, S, N, reference);
  if (!frame) return std::nullopt;
  double g = Angle(S, frame->A);
  double h = Angle(S, frame->B);
  const double cornerAngle = FoldedOpening(g, h);

  double a = 0;
  double b = 0;
  AIRealPoint A = frame->A;
  AIRealPoint B = frame->B;
  AIRealPoint outer = reference;
  if (vertexDrag) {
    const double distA = Distance(S, frame->A);
    const double distB = Distance(S, frame->B);
    // A frame side this short gives its direction no meaning, whatever
    // the mode does with its length.
    if (distA < kCornerMinSide || distB < kCornerMinSide) return std::nullopt;
    bool rebuild = true;
    if (settings.mode == CornerMode::kSnap) {
      a = SnapUp(distA, settings.snapUnit);
      b = SnapUp(distB, settings.snapUnit);
    } else if (settings.mode == CornerMode::kFixed) {
      a = b = settings.fixedSide;
    } else if (settings.mode == CornerMode::kFixedFace && settings.fixedFace) {
      const double halfSine = std::fabs(std::sin(cornerAngle / 2));
      if (halfSine == 0) return std::nullopt;
      a = b = *settings.fixedFace / (2 * halfSine);
    } else {
      // Free drag keeps the frame through the pointer, so the outer corner
      // is the pointer itself.
      a = distA;
      b = distB;
      rebuild = false;
    }
    if (rebuild) {
      A = S + Polar(a, g);
      B = S + Polar(b, h);
      outer = A + Polar(b, h);
    }
  } else {
    const double s1 = swap ? settings.side2 : settings.side1;
    const double s2 = swap ? settings.side1 : settings.side2;
    // Written so that a NaN side stops too.
    if (!(std::fabs(s1) >= kCornerMinSide) || !(std::fabs(s2) >= kCornerMinSide)) return std::nullopt;
    if (s1 < 0) g += kPi;
    if (s2 < 0) h += kPi;
    a = std::fabs(s1);
    b = std::fabs(s2);
    A = S + Polar(a, g);
    B = S + Polar(b, h);
    outer = A + Polar(b, h);
  }

  if (equal) {
    if (a < b) {
      a = b;
      A = S + Polar(a, g);
    } else if (b < a) {
      b = a;
      B = S + Polar(b, h);
    }
    outer = A + (B - S);
  }

  double stored1 = a;
  double stored2 = b;
  if (!equal) {
    stored1 = Dot(A - S, P - S) < 0 ? -std::fabs(a) : std::fabs(a);
    stored2 = Dot(B - S, N - S) < 0 ? -std::fabs(b) : std::fabs(b);
  }
  return SideFrame{k, S, A, B, outer, a, b, cornerAngle, stored1, stored2};
}

enum class SideShape { Oval, RevOval, LShape };

std::optional<SideCornerResult> SideCorner(std::span<const AIPathSegment> segs, bool closed, int first, int second,
                                           bool equal, const SideSettings& settings, const CornerDrag& drag,
                                           SideShape shape) {
  const std::optional<SideFrame> f = BuildSideFrame(segs, closed, first, second, equal, settings, drag);
  if (!f) return std::nullopt;
  SideCornerResult result;
  result.edit.index = f->k;
  result.lastSide1 = f->storedSide1;
  result.lastSide2 = f->storedSide2;
  result.equalSides = equal;
  switch (shape) {
    case SideShape::Oval:
      result.edit.segments = {{f->A, f->A, f->A + kKappa * (f->S - f->A), 1},
                              {f->B, f->B + kKappa * (f->S - f->B), f->B, 1}};
      result.edit.construction = std::array<AIRealPoint, 3>{f->A, f->outer, f->B};
      break;
    case SideShape::RevOval:
      result.edit.segments = {{f->A, f->A, f->A + kKappa * (f->B - f->S), 1},
                              {f->B, f->B + kKappa * (f->A - f->S), f->B, 1}};
      result.edit.construction = std::array<AIRealPoint, 3>{f->A, f->outer, f->B};
      break;
    case SideShape::LShape:
      result.edit.segments = {PlainSegment(f->A), PlainSegment(f->outer), PlainSegment(f->B)};
      break;
  }
  if (!std::isfinite(result.lastSide1) || !std::isfinite(result.lastSide2) || !IsFinite(result.edit)) {
    return std::nullopt;
  }
  return result;
}

}  // namespace

std::optional<RoundCornerResult> RoundCorner(std::span<const AIPathSegment> segs, bool closed, int i,
                                             const RoundCornerParams& record, const CornerDrag& drag) {
  const std::optional<RoundFrame> frame = BuildRoundFrame(segs, closed, i, drag.current);
  if (!frame) return std::nullopt;
  const AIRealPoint P = frame->corner.P.p;
  const AIRealPoint S = frame->corner.S.p;
  const AIRealPoint N = frame->corner.N.p;
  const double alpha = frame->alpha;
  const double beta = frame->beta;

  // Half the opening of the pointer's sector and its bisector.
  double delta = std::fabs(beta - alpha) / 2;
  double phi = (alpha + beta) / 2;
  if (delta > kPi / 2) {
    delta = kPi - delta;
    phi -= kPi;
  }
  if (std::fabs(delta - kPi / 2) < kCornerStraightTolerance || delta == 0) return std::nullopt;

  const double sinDelta = std::sin(delta);
  const double r = RadiusFor(record, Distance(drag.mouseDown, drag.current) * sinDelta);
  if (!(std::fabs(r) >= kCornerMinRadius)) return std::nullopt;

  const double centreDistance = r / std::fabs(sinDelta);
  const AIRealPoint C = S + Polar(centreDistance, phi);
  const std::optional<AIRealPoint> T1 =
      LineIntersect(P, S, C, C + Polar(kTangentRayLength, ReduceFullTurn(alpha + kPi / 2)));
  const std::optional<AIRealPoint> T2 =
      LineIntersect(N, S, C, C + Polar(kTangentRayLength, ReduceFullTurn(beta + kPi / 2)));
  if (!T1 || !T2) return std::nullopt;

  const double sweep = kPi - 2 * delta;
  if (!HandleTableCovers(sweep)) return std::nullopt;
  const double endHandle = ArcHandleLength(sweep, r, ArcHandleRole::Outer);

  RoundCornerResult result;
  result.radius = r;
  result.edit.index = i;
  result.edit.segments.push_back({*T1, *T1, *T1 + Polar(endHandle, Angle(*T1, S)), 1});
  if (ArcSegmentCount(sweep) == 2) {
    const double middleHandle = ArcHandleLength(sweep, r, ArcHandleRole::Middle);
    const AIRealPoint M = S + Polar(centreDistance - r, phi);
    AIRealPoint tangent = Polar(1, phi + kPi / 2);
    if (Dot(tangent, *T1 - M) < 0) tangent = tangent * -1;
    result.edit.segments.push_back({M, M + tangent * middleHandle, M - tangent * middleHandle, 0});
  }
  result.edit.segments.push_back({*T2, *T2 + Polar(endHandle, Angle(*T2, S)), *T2, 1});
  result.edit.construction = std::array<AIRealPoint, 3>{*T1, C, *T2};
  return Finished(std::move(result));
}

std::optional<RoundCornerResult> RevRoundCorner(std::span<const AIPathSegment> segs, bool closed, int i,
                                                const RevRoundCornerParams& record, const CornerDrag& drag) {
  const std::optional<RoundFrame> frame = BuildRoundFrame(segs, closed, i, drag.current);
  if (!frame) return std::nullopt;
  const AIRealPoint S = frame->corner.S.p;
  const double alpha = frame->alpha;
  const double beta = frame->beta;

  // Half the opening of the pointer's sector, its bisector, and whether the
  // arc runs clockwise from the first edge to the second. An almost
  // straight corner is cut too, by about half a turn. Above a quarter turn
  // the half opening is measured round the other side, away from the
  // pointer, and is folded back however close to a quarter turn it is:
  // leaving it unfolded near straight corners would put the scoop on the
  // side away from the pointer whenever the zero direction happened to fall
  // inside the pointer's sector, so a rotated copy of the same corner would
  // scoop the other way.
  double gamma = std::fabs(beta - alpha) / 2;
  double phi = (alpha + beta) / 2;
  bool turn = alpha > beta;
  if (gamma > kPi / 2) {
    gamma = kPi - gamma;
    phi -= kPi;
    turn = !(alpha > beta);
  }
  if (gamma == 0) return std::nullopt;

  const double r = RadiusFor(record, Distance(drag.mouseDown, drag.current));
  if (!(std::fabs(r) >= kCornerMinRadius)) return std::nullopt;

  const double sweep = 2 * gamma;
  if (!HandleTableCovers(sweep)) return std::nullopt;
  const double endHandle = ArcHandleLength(sweep, r, ArcHandleRole::Outer);

  const AIRealPoint Q1 = S + Polar(r, alpha);
  const AIRealPoint Q2 = S + Polar(r, beta);
  // Tangent to the circle at each end, pointing along the arc towards the
  // other end.
  const AIRealPoint handle1 = turn ? TurnRight(Polar(endHandle, alpha)) : TurnLeft(Polar(endHandle, alpha));
  const AIRealPoint handle2 = turn ? TurnLeft(Polar(endHandle, beta)) : TurnRight(Polar(endHandle, beta));

  RoundCornerResult result;
  result.radius = r;
  result.edit.index = i;
  result.edit.segments.push_back({Q1, Q1, Q1 + handle1, 1});
  if (ArcSegmentCount(sweep) == 2) {
    const double middleHandle = ArcHandleLength(sweep, r, ArcHandleRole::Middle);
    const AIRealPoint M = S + Polar(r, phi);
    const AIRealPoint towardsQ1 = turn ? TurnLeft(Polar(middleHandle, phi)) : TurnRight(Polar(middleHandle, phi));
    result.edit.segments.push_back({M, M + towardsQ1, M - towardsQ1, 0});
  }
  result.edit.segments.push_back({Q2, Q2 + handle2, Q2, 1});
  return Finished(std::move(result));
}

std::optional<SideCornerResult> OvalCorner(std::span<const AIPathSegment> segs, bool closed, int first, int second,
                                           bool equal, const OvalCornerParams& record, const CornerDrag& drag) {
  return SideCorner(segs, closed, first, second, equal, SettingsOf(record), drag, SideShape::Oval);
}

std::optional<SideCornerResult> RevOvalCorner(std::span<const AIPathSegment> segs, bool closed, int first, int second,
                                              bool equal, const RevOvalCornerParams& record, const CornerDrag& drag) {
  return SideCorner(segs, closed, first, second, equal, SettingsOf(record), drag, SideShape::RevOval);
}

std::optional<SideCornerResult> RectCorner(std::span<const AIPathSegment> segs, bool closed, int first, int second,
                                           bool equal, const RectCornerParams& record, const CornerDrag& drag) {
  return SideCorner(segs, closed, first, second, equal, SettingsOf(record), drag, SideShape::LShape);
}

std::optional<BevelCornerResult> BevelCorner(std::span<const AIPathSegment> segs, bool closed, int first, int second,
                                             bool equal, const BevelCornerParams& record, const CornerDrag& drag) {
  const std::optional<SideFrame> f = BuildSideFrame(segs, closed, first, second, equal, SettingsOf(record), drag);
  if (!f) return std::nullopt;
  BevelCornerResult result;
  result.edit.index = f->k;
  result.edit.segments = {PlainSegment(f->A), PlainSegment(f->B)};
  result.edit.construction = std::array<AIRealPoint, 3>{f->A, f->outer, f->B};
  result.cornerAngle = f->cornerAngle;
  result.equalSides = equal;
  result.lastSide = f->storedSide1;
  // With equal sides the readout shows the face, which is what the user
  // sized.
  result.lastSecond = equal ? std::fabs(2 * std::sin(f->cornerAngle / 2) * f->a) : f->storedSide2;
  if (!std::isfinite(result.lastSide) || !std::isfinite(result.lastSecond) || !IsFinite(result.edit)) {
    return std::nullopt;
  }
  return result;
}

void ApplyCornerEdit(std::vector<AIPathSegment>& segs, const CornerEdit& edit) {
  if (edit.index < 0 || static_cast<std::size_t>(edit.index) >= segs.size()) return;
  const auto at = segs.begin() + edit.index;
  const auto next = segs.erase(at);
  segs.insert(next, edit.segments.begin(), edit.segments.end());
}

}  // namespace qm

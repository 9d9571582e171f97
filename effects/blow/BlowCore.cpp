/*
 * Computes the blow geometry without the host. SettingsOf turns density into a cut spacing.
 * SubdivideForBlow cuts each segment at about that spacing and flags a cut as a blow point when
 * the head or tail test passes. ShapeBlowPoints then pulls each blow point out to a tip with
 * spread handles. BlowSegments runs the same steps on vectors, and BlowPath in Blow.cpp runs them
 * on host blocks. PlainBlowServices supplies lengths, parameters, division, tangents and a seeded
 * generator; Random is drawn in a fixed order during subdivision and shaping, so the same seed
 * reproduces the same shape.
 */
#include "effects/blow/BlowCore.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "QMCodes.h"
#include "geometry/Geometry.h"

namespace qm::blow {

namespace {

constexpr double kDegree = kPi / 180;
// Blow runs at most this fine: density above 144 per inch gives no more.
constexpr double kFinestSpacing = 0.5;
constexpr double kPointsPerInch = 72;
// Head and tail thresholds of a segment grow 10 degrees per cut, up to 80.
constexpr double kThresholdPerCut = 10 * kDegree;
constexpr double kLargestThreshold = 80 * kDegree;
// The tips are rounded where smart round would round a corner of up to 170
// degrees.
constexpr double kTipEffectiveAngle = 170 * kDegree;
// Bounds the loop in ParameterAtLength even when the tolerance is never met.
constexpr int kMaxNewtonSteps = 60;

bool Finite(const AIRealPoint& p) { return std::isfinite(p.h) && std::isfinite(p.v); }
bool Finite(const AIPathSegment& s) { return Finite(s.p) && Finite(s.in) && Finite(s.out); }

// |x| folded into [0, pi].
double Folded(double x) {
  x = std::fmod(std::fabs(x), kTwoPi);
  return x > kPi ? kTwoPi - x : x;
}

// The magnitude of the cubic's derivative at t, 3|(1-t)^2 d0 + 2(1-t)t d1 + t^2 d2|; it is the
// rate at which arc length grows with t, used as Newton's slope.
double Speed(const Bezier& b, double t) {
  const double m = 1 - t;
  const AIRealPoint d0 = b.p1 - b.p0, d1 = b.p2 - b.p1, d2 = b.p3 - b.p2;
  return 3 * std::hypot(m * m * d0.h + 2 * m * t * d1.h + t * t * d2.h, m * m * d0.v + 2 * m * t * d1.v + t * t * d2.v);
}

std::optional<AIRealPoint> Direction(const AIRealPoint& from, const AIRealPoint& to) {
  const AIRealPoint d = to - from;
  const double length = std::hypot(d.h, d.v);
  // The negated test also catches NaN, so a zero, NaN or infinite step has no direction.
  if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
  return AIRealPoint{d.h / length, d.v / length};
}

// The start tangent of b, or nullopt when it has no direction.
std::optional<AIRealPoint> StartTangent(BlowServices& services, const Bezier& b) {
  AIRealPoint start{}, end{};
  // Any service error counts as no direction.
  if (services.Tangents(b, start, end) != kNoErr) return std::nullopt;
  return start;
}

std::optional<AIRealPoint> EndTangent(BlowServices& services, const Bezier& b) {
  AIRealPoint start{}, end{};
  if (services.Tangents(b, start, end) != kNoErr) return std::nullopt;
  return end;
}

bool IsBlowPoint(std::uint16_t flags) { return (flags & kBlowPoint) != 0; }

// The tangent at output anchor j that decides head or tail: leaving it, or,
// at the end of an open path, arriving at it.
std::optional<AIRealPoint> TangentAt(BlowServices& services, std::span<const AIPathSegment> s, bool closed,
                                     std::size_t j) {
  const std::size_t count = s.size();
  if (j + 1 < count) return StartTangent(services, smart_round::SegmentBezier(s[j], s[j + 1]));
  if (closed) return StartTangent(services, smart_round::SegmentBezier(s[j], s[0]));
  // A single anchor on an open path has no segment to measure.
  if (j == 0) return std::nullopt;
  return EndTangent(services, smart_round::SegmentBezier(s[j - 1], s[j]));
}

}  // namespace

// ---- Plain services

ASErr PlainBlowServices::Length(const Bezier& b, double& length) {
  // Never fails; a non-finite length is caught by the callers.
  length = smart_round::BezierLength(b);
  return kNoErr;
}

ASErr PlainBlowServices::ParameterAtLength(const Bezier& b, double length, double& t) {
  if (!std::isfinite(length)) return kBadParameterErr;
  const double total = smart_round::BezierLength(b);
  if (!std::isfinite(total)) return kBadParameterErr;
  // The length is clamped to the curve: 0 or less gives t = 0, the full length or more gives t =
  // 1, and a zero-length curve gives 0.
  if (length <= 0 || total == 0) {
    t = 0;
    return kNoErr;
  }
  if (length >= total) {
    t = 1;
    return kNoErr;
  }
  // Newton's method on the length, kept inside a bisection bracket.
  double lo = 0, hi = 1, u = length / total;
  for (int step = 0; step < kMaxNewtonSteps; ++step) {
    Bezier first{}, second{};
    smart_round::DivideBezier(b, u, first, second);
    const double f = smart_round::BezierLength(first) - length;
    if (std::fabs(f) <= kParameterTolerance) break;
    (f < 0 ? lo : hi) = u;
    const double speed = Speed(b, u);
    // Zero speed sends next below lo, which forces the bisection step.
    double next = speed > 0 ? u - f / speed : lo - 1;
    if (!(next > lo && next < hi)) next = (lo + hi) / 2;
    u = next;
    if (hi - lo <= 1e-16) break;
  }
  // After the last step u is returned as it stands, even if the tolerance was not met.
  t = u;
  return kNoErr;
}

ASErr PlainBlowServices::Divide(const Bezier& b, double t, Bezier& first, Bezier& second) {
  // The negated test also refuses NaN.
  if (!(t >= 0 && t <= 1)) return kBadParameterErr;
  Bezier a{}, c{};
  smart_round::DivideBezier(b, t, a, c);
  first = a;
  second = c;
  return kNoErr;
}

ASErr PlainBlowServices::Tangents(const Bezier& b, AIRealPoint& start, AIRealPoint& end) {
  const AIRealPoint p[4] = {b.p0, b.p1, b.p2, b.p3};
  std::optional<AIRealPoint> s, e;
  // The start tangent points from p0 toward the first of p1, p2, p3 that differs from it; the end
  // tangent comes from the last of p2, p1, p0 that differs from p3. The call fails only when no
  // such point gives a direction.
  for (int k = 1; k < 4 && !s; ++k) s = Direction(p[0], p[k]);
  for (int k = 2; k >= 0 && !e; --k) e = Direction(p[k], p[3]);
  if (!s || !e) return kBadParameterErr;
  start = *s;
  end = *e;
  return kNoErr;
}

double PlainBlowServices::Random() {
  // splitmix64: the same seed gives the same numbers everywhere.
  ++draws_;
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

// ---- The pieces

BlowSettings SettingsOf(const BlowParams& params) {
  BlowSettings s;
  // Density 36 gives 2 points and density 200 gives 0.36, raised to 0.5; a negative density also
  // ends at 0.5.
  s.spacing = std::max(kFinestSpacing, kPointsPerInch / params.density);
  if (!std::isfinite(s.spacing)) s.spacing = kFinestSpacing;
  // A side is on only when both its flag and its size are nonzero.
  s.headOn = params.head_f != 0 && params.headSize != 0;
  s.tailOn = params.tail_f != 0 && params.tailSize != 0;
  return s;
}

ASErr CheckBlowParams(const BlowParams& params) {
  const double values[] = {params.direction, params.density,  params.headSize, params.headRound,
                           params.tailSize,  params.tailRound, params.uneven};
  for (double v : values)
    if (!std::isfinite(v)) return kBadParameterErr;
  // The tips' rounding lengths are checked here too, so that the rounding
  // after the write cannot refuse them.
  const SmartRoundParams tips = TipRoundParams(params);
  if (!std::isfinite(tips.nLength) || !std::isfinite(tips.uLength)) return kBadParameterErr;
  return kNoErr;
}

// The tangent's angle, turned by pi on a negatively oriented path, folded against the direction
// into [0, pi]: tangent (1, 0) with direction 0 gives 0, or pi when the orientation is negative.
double Deviation(const AIRealPoint& tangent, double direction, bool orientationPositive) {
  double angle = std::atan2(tangent.v, tangent.h);
  if (!orientationPositive) angle += kPi;
  return Folded(angle - direction);
}

bool HeadTest(BlowServices& services, const Bezier& rest, double threshold, double direction,
              bool orientationPositive) {
  // A cut with no direction is never blown.
  const auto tangent = StartTangent(services, rest);
  return tangent && Deviation(*tangent, direction, orientationPositive) < threshold;
}

bool TailTest(BlowServices& services, const Bezier& rest, double threshold, double direction,
              bool orientationPositive) {
  const auto tangent = StartTangent(services, rest);
  return tangent && Deviation(*tangent, direction, orientationPositive) > threshold;
}

void ShapeBlowPoint(AIPathSegment& segment, const BlowParams& params, double size, bool signSwitch,
                    bool previousIsBlow, bool nextIsBlow, BlowServices& services) {
  // One draw only when uneven is nonzero: with draw 0.75 and uneven 0.4, size is scaled by 1.1.
  if (params.uneven != 0) size *= (services.Random() - 0.5) * params.uneven + 1;
  const double direction = params.direction;
  const AIRealPoint tip = segment.p - Polar(size, direction);
  const double spread = signSwitch ? -kHandleSpread : kHandleSpread;
  // A handle that faces a blow neighbour is divided by kNeighbourHandleShare so that the two tips'
  // handles do not overlap.
  const double inLength = previousIsBlow ? size / kNeighbourHandleShare : size;
  const double outLength = nextIsBlow ? size / kNeighbourHandleShare : size;
  segment.p = tip;
  segment.in = tip + Polar(inLength, direction + spread);
  segment.out = tip + Polar(outLength, direction - spread);
  segment.corner = true;
}

bool KeepsBlowMark(bool closed, std::span<const AIPathSegment> segments, std::size_t index) {
  const std::size_t count = segments.size();
  // Fewer than three anchors, an index out of range, or an end anchor of an open path never keeps
  // the mark.
  if (count <= 2 || index >= count) return false;
  if (!closed && (index == 0 || index + 1 == count)) return false;
  const AIPathSegment& own = segments[index];
  const AIPathSegment& previous = segments[index == 0 ? count - 1 : index - 1];
  const AIPathSegment& next = segments[index + 1 == count ? 0 : index + 1];
  const auto retracted = [](const AIRealPoint& d) {
    return std::fabs(d.h) < kRetractedHandle && std::fabs(d.v) < kRetractedHandle;
  };
  AIRealPoint in = own.in - own.p;
  // A retracted handle borrows the direction of the neighbour's facing handle.
  if (retracted(in)) in = previous.out - own.p;
  AIRealPoint out = own.out - own.p;
  if (retracted(out)) out = next.in - own.p;
  // A path that runs straight through the anchor gives about pi; a sharp corner gives a small
  // angle.
  const double between = Folded(std::atan2(in.v, in.h) - std::atan2(out.v, out.h));
  return between >= kKeepMarkAngle;
}

ASErr SubdivideForBlow(const BlowParams& params, std::span<const AIPathSegment> input, bool closed,
                       bool orientationPositive, BlowServices& services, BlowWork work, std::size_t& count) {
  count = 0;
  const std::size_t n = input.size();
  // Capacity is the smallest of both buffers and kMaxBlowAnchors.
  const std::size_t capacity = std::min({work.segments.size(), work.flags.size(), kMaxBlowAnchors});
  // An input that alone does not fit returns count 0, which callers treat as unchanged.
  if (n < 2 || n > capacity) return kNoErr;
  const BlowSettings settings = SettingsOf(params);
  const bool cutting = settings.headOn || settings.tailOn;
  std::size_t used = 0, cuts = 0;
  const auto push = [&](const AIPathSegment& s, std::uint16_t flag) {
    if (used >= capacity) return false;
    work.segments[used] = s;
    work.flags[used] = flag;
    ++used;
    return true;
  };
  // A closed path has an extra segment back to input[0].
  const std::size_t segmentCount = closed ? n : n - 1;
  // The lengths first: a path whose cuts would pass the budget is known
  // before any is tried.
  std::vector<double> lengths(cutting ? segmentCount : 0);
  double plannedCuts = 0;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    const Bezier segment = smart_round::SegmentBezier(input[i], input[(i + 1) % n]);
    if (ASErr err = services.Length(segment, lengths[i])) return err;
    if (!std::isfinite(lengths[i])) return kBadParameterErr;
    // Length 10 at spacing 2 gives 5 steps and 4 cuts; length 0.8 rounds to 0 and is raised to 1
    // step, giving no cut.
    plannedCuts += std::max(1.0, std::round(lengths[i] / settings.spacing)) - 1;
  }
  if (plannedCuts > static_cast<double>(kMaxBlowCuts)) return kNoErr;

  // This push always fits, since capacity is at least n and n is at least 2.
  push(input[0], kExistingAnchor);
  for (std::size_t i = 0; i < segmentCount; ++i) {
    const AIPathSegment& end = input[(i + 1) % n];
    Bezier rest = smart_round::SegmentBezier(input[i], end);
    if (cutting) {
      const double length = lengths[i];
      const double steps = std::max(1.0, std::round(length / settings.spacing));
      const double base = length / steps;
      // 5 steps give a tail threshold of 50 degrees and a head threshold of 130.
      const double tailThreshold = std::min(steps * kThresholdPerCut, kLargestThreshold);
      const double headThreshold = kPi - tailThreshold;
      // remaining is the length of rest, and s is the arc length from rest's start to the next
      // candidate cut.
      double remaining = length;
      double s = base;
      for (;;) {
        // q is drawn on every pass, including the one that ends the loop, which keeps the draw
        // count fixed for a given path.
        const double q = params.uneven > 0 ? base * (1 + params.uneven * (services.Random() - 0.5)) : base;
        if (!(s < remaining)) break;
        // Cuts that are tried but not blown count too; passing the budget leaves the whole path
        // unchanged.
        if (++cuts > kMaxBlowCuts) return kNoErr;
        double u = 1;
        // A length the service cannot place ends the segment.
        if (services.ParameterAtLength(rest, s, u) != kNoErr) break;
        // A parameter at or beyond kLastCutParameter would cut too close to the end anchor.
        if (!(u < kLastCutParameter)) break;
        Bezier first{}, second{};
        if (ASErr err = services.Divide(rest, u, first, second)) return err;
        bool blow = false;
        // With both sides on, every cut is blown.
        if (settings.headOn && settings.tailOn)
          blow = true;
        else if (settings.headOn)
          blow = HeadTest(services, second, headThreshold, params.direction, orientationPositive);
        else
          blow = TailTest(services, second, tailThreshold, params.direction, orientationPositive);
        // An unblown cut leaves rest whole, and the next try lies q further along it.
        if (!blow) {
          s += q;
          continue;
        }
        // The previous anchor's out handle is shortened to first's. The new cut anchor joins first
        // and second, rest becomes second, and s restarts at q from the cut.
        work.segments[used - 1].out = first.p1;
        AIPathSegment cut{};
        cut.p = first.p3;
        cut.in = first.p2;
        cut.out = second.p1;
        cut.corner = false;
        // A full buffer leaves the whole path unchanged.
        if (!push(cut, kBlowPoint)) return kNoErr;
        rest = second;
        if (ASErr err = services.Length(rest, remaining)) return err;
        s = q;
      }
    }
    work.segments[used - 1].out = rest.p1;
    // False only for the closing segment of a closed path, whose end is anchor 0; its in handle is
    // set there instead of pushing a duplicate.
    if (i + 1 < n) {
      AIPathSegment next = end;
      next.in = rest.p2;
      if (!push(next, kExistingAnchor)) return kNoErr;
    } else {
      work.segments[0].in = rest.p2;
    }
  }

  // An existing anchor between two blow points is blown too where the path
  // runs through it smoothly; the marked anchor itself has bit 1, so it does
  // not count as a blow point for its own neighbours.
  const std::span<const AIPathSegment> out = work.segments.first(used);
  for (std::size_t j = 0; j < used; ++j) {
    if (work.flags[j] != kExistingAnchor) continue;
    const bool hasPrevious = j > 0 || closed, hasNext = j + 1 < used || closed;
    if (!hasPrevious || !hasNext) continue;
    const std::uint16_t previous = work.flags[j == 0 ? used - 1 : j - 1];
    const std::uint16_t next = work.flags[j + 1 == used ? 0 : j + 1];
    const auto blown = [](std::uint16_t f) { return (f & kBlowPoint) == kBlowPoint && !(f & kExistingAnchor); };
    if (blown(previous) && blown(next) && KeepsBlowMark(closed, out, j)) work.flags[j] |= kBlowPoint;
  }
  // count is set only here, so every early return reports 0.
  count = used;
  return kNoErr;
}

void ShapeBlowPoints(const BlowParams& params, bool closed, bool orientationPositive, BlowServices& services,
                     std::span<AIPathSegment> segments, std::span<const std::uint16_t> flags,
                     std::span<std::int16_t> marks) {
  const std::size_t count = std::min({segments.size(), flags.size(), marks.size()});
  const BlowSettings settings = SettingsOf(params);
  // Directions are read before any anchor moves, so that a tip never takes
  // its direction from a neighbour already shaped.
  std::vector<double> deviation(count, -1);
  for (std::size_t j = 0; j < count; ++j) {
    // Every mark is reset, not only those of blow points.
    marks[j] = kBaseMark;
    if (!IsBlowPoint(flags[j])) continue;
    if (const auto tangent = TangentAt(services, segments.first(count), closed, j))
      deviation[j] = Deviation(*tangent, params.direction, orientationPositive);
  }
  for (std::size_t j = 0; j < count; ++j) {
    if (!IsBlowPoint(flags[j]) || deviation[j] < 0) continue;
    // Neighbours wrap around on a closed path; on an open one the ends have no neighbour on the
    // missing side.
    const bool previousIsBlow = (j > 0 || closed) && IsBlowPoint(flags[j == 0 ? count - 1 : j - 1]);
    const bool nextIsBlow = (j + 1 < count || closed) && IsBlowPoint(flags[j + 1 == count ? 0 : j + 1]);
    if (settings.headOn && deviation[j] < kHeadDeviation) {
      // A rounding of exactly 1 clears the mark, since TipRoundParams then gives length 0.
      if (params.headRound != 1)
        marks[j] |= kHeadTipMark;
      else
        marks[j] &= ~kHeadTipMark;
      // The handle spread flips for a negative head size and for a positive tail size.
      ShapeBlowPoint(segments[j], params, params.headSize, params.headSize < 0, previousIsBlow, nextIsBlow,
                     services);
    }
    if (settings.tailOn && deviation[j] > kTailDeviation) {
      if (params.tailRound != 1)
        marks[j] |= kTailTipMark;
      else
        marks[j] &= ~kTailTipMark;
      ShapeBlowPoint(segments[j], params, params.tailSize, params.tailSize > 0, previousIsBlow, nextIsBlow,
                     services);
    }
  }
}

bool RoundsTips(const BlowParams& params) {
  const BlowSettings settings = SettingsOf(params);
  // Matches the cases in which ShapeBlowPoints can set a tip mark.
  return (settings.tailOn && params.tailRound != 1) || (settings.headOn && params.headRound != 1);
}

SmartRoundParams TipRoundParams(const BlowParams& params) {
  SmartRoundParams r;
  r.uniteCompPath_f = 0;
  r.nLength_f = 1;
  r.uLength_f = 1;
  // Tail round 0.25 with size 8 gives 6; round 1 gives 0.
  r.nLength = (1 - params.tailRound) * params.tailSize;
  r.uLength = (1 - params.headRound) * params.headSize;
  r.effectiveAngle = kTipEffectiveAngle;
  r.curvatureConstraint_f = 1;
  r.selectedCornersOnly = 1;
  r.constantRatio_f = 0;
  return r;
}

ASErr BlowSegments(const BlowParams& params, const BlowInput& input, BlowServices& services, BlowOutput& output) {
  // Output is reset first, so every early return reports no change.
  output = BlowOutput{};
  if (ASErr err = CheckBlowParams(params)) return err;
  if (params.density == 0) return kNoErr;
  for (const AIPathSegment& s : input.segments)
    if (!Finite(s)) return kBadParameterErr;
  if (input.segments.size() < 2) return kNoErr;
  // The vectors have the same sizes as the host blocks in BlowPath, so both paths hit the same
  // limits.
  std::vector<AIPathSegment> segments(kBlowBufferSegments);
  std::vector<std::uint16_t> flags(kBlowBufferSegments, kExistingAnchor);
  std::size_t count = 0;
  if (ASErr err = SubdivideForBlow(params, input.segments, input.closed, input.orientationPositive, services,
                                   {segments, flags}, count))
    return err;
  if (count < 3) return kNoErr;
  segments.resize(count);
  flags.resize(count);
  std::vector<std::int16_t> marks(count + 1, kBaseMark);
  ShapeBlowPoints(params, input.closed, input.orientationPositive, services, segments, flags, marks);
  marks.resize(count);
  for (const AIPathSegment& s : segments)
    if (!Finite(s)) return kBadParameterErr;
  // changed is set only after every check has passed.
  output.changed = true;
  output.segments = std::move(segments);
  output.flags = std::move(flags);
  output.marks = std::move(marks);
  return kNoErr;
}

}  // namespace qm::blow

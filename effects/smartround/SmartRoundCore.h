// Smart round's geometry: every sharp corner of a path becomes two new
// anchors at the same arc length either side of it, joined by one cubic
// that looks like a circular arc. Pure functions over copies of a path's
// segments; they link only geometry/ and records/, so every case can be
// tried without a host. The host side (SmartRound.h) reads the path, the
// anchors' selection and the compound path's orientation, calls
// RoundSegments and writes the answer back.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "QMTypes.h"
#include "records/EffectRecords.h"

namespace qm::smart_round {

// Paths with more segments than this, or whose result would have more, are
// left as they are.
inline constexpr int kMaxSegments = 31999;

// What an anchor is to the rounding.
enum CornerFlag : std::uint16_t {
  kHasForwardAnchor = 0x0010,
  kHasBackwardAnchor = 0x0020,
  kForwardCreated = 0x0040,   // a new anchor placed walking forward from its corner
  kBackwardCreated = 0x0080,  // a new anchor placed walking backward
  kConcave = 0x0400,          // rounded with the concave maximum
  kConvex = 0x0800,           // rounded with the convex maximum
  kRemoved = 0x1000,          // absorbed into an arc or replaced by a new anchor
  kSmooth = 0x2000,           // the path runs on nearly straight: not a corner
  kSkipped = 0x8000,          // left as it is
};

// Marks of the output segments.
enum OutputMark : std::uint16_t {
  kCopied = 0,
  kArcStart = 1,
  kArcEnd = 2,
};

// Per-anchor marks Blow passes: the orientation of an anchor so marked is
// taken the other way round when the matching length is negative.
inline constexpr std::int16_t kMarkFlipWithConcaveLength = 8;
inline constexpr std::int16_t kMarkFlipWithConvexLength = 4;

// Selection state of an anchor as the host reports it; only kAnchorSelected
// counts as selected.
inline constexpr std::int16_t kAnchorSelected = 1;

struct Bezier {
  AIRealPoint p0, p1, p2, p3;
};

// The segment from a to b.
Bezier SegmentBezier(const AIPathSegment& a, const AIPathSegment& b);
// The same segment walked from b back to a.
Bezier ReversedSegmentBezier(const AIPathSegment& a, const AIPathSegment& b);
// Arc length, better than 1e-9 relative.
double BezierLength(const Bezier& b);
// The two parts either side of parameter t (de Casteljau).
void DivideBezier(const Bezier& b, double t, Bezier& first, Bezier& second);

// The area the path encloses, exact for cubic segments: positive for a path
// running clockwise in the y-up artwork coordinates, as the host answers
// it. An open path is closed by a straight chord.
double SignedArea(std::span<const AIPathSegment> segments, bool closed);

// The maxima the record asks for: convex b, concave c.
struct Maxima {
  double convex = 0;
  double concave = 0;
};
Maxima MaximaOf(const SmartRoundParams& params);

// The flag of one anchor from its own and its neighbours' segments: kSmooth
// when its corner angle is at least effectiveAngle, else kConvex or kConcave
// (relative to the orientation), or kSkipped for a corner whose maximum is
// 0 or, with selectedOnly, that is not selected (selectionState other than
// kAnchorSelected; a state the host could not give leaves it treated: pass
// kAnchorSelected then).
std::uint16_t ClassifyCorner(const AIPathSegment& previous, const AIPathSegment& own, const AIPathSegment& next,
                             const Maxima& maxima, double effectiveAngle, bool orientationPositive,
                             bool selectedOnly, std::int16_t selectionState);

// When the segment turns by more than 30 degrees, replaces it by its first
// part up to where its turn is 30 degrees and answers 1; else 0 and the
// segment is left as it is (also when its chord or handles are too short to
// have a direction).
int CurvatureLimitedPart(Bezier& bezier);

// Sets a's out-handle and b's in-handle for the arc from anchor a to anchor
// b, tangent to the direction each already has on its other side. Nothing
// changes when the arc would be flatter than 0.1 degree or a side has no
// direction.
void SetRoundArcHandles(AIPathSegment& a, AIPathSegment& b);

// One path to round.
struct RoundInput {
  std::span<const AIPathSegment> segments;
  bool closed = false;
  // The sign of the area that decides convex from concave (SignedArea of the
  // path, or of the compound path's largest member, not negative).
  bool orientationPositive = true;
  // Blow's per-anchor marks, one per anchor, or empty.
  std::span<const std::int16_t> marks;
  // Per-anchor selection states for selectedCornersOnly, one per anchor, or
  // empty (then every corner counts as selected).
  std::span<const std::int16_t> selection;
};

struct RoundOutput {
  // True when the path is to be rewritten with `segments`.
  bool changed = false;
  std::vector<AIPathSegment> segments;
  std::vector<std::uint16_t> marks;
};

// Rounds the corners of one path. Answers 0 with changed false when the
// path stays as it is (nothing to round, too few segments, a placement that
// cannot be made, a closed path whose one corner would swallow it whole),
// kTooManySegmentsErr ("SEGM") above kMaxSegments before or after,
// kBadParameterErr for lengths or an angle that are not finite, or
// coordinates that are not finite. Never changes the input.
ASErr RoundSegments(const SmartRoundParams& params, const RoundInput& input, RoundOutput& output);

}  // namespace qm::smart_round

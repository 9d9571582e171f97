// Blow's geometry: anchors are added along a path's outline at a regular
// spacing, and those whose direction matches the head or tail criterion
// against the blowing direction are pulled back against it and given
// handles along it, so that the outline grows spikes. Pure functions over
// copies of a path's segments; the curve measures and the random numbers
// come through BlowServices, so the same code runs on the host's services
// (Blow.h) and, in tests and fuzzing, on plain ones.
//
// Units: lengths in points, angles in radians, the density in anchors per
// inch of outline, rates as fractions. Coordinates are the host's artwork
// coordinates (y up).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "QMTypes.h"
#include "effects/smartround/SmartRoundCore.h"
#include "records/EffectRecords.h"

namespace qm::blow {

using smart_round::Bezier;

// The output of one path holds at most this many anchors; a path that would
// need more is left as it is.
inline constexpr std::size_t kMaxBlowAnchors = 31998;
// Capacity of the output and flag buffers.
inline constexpr std::size_t kBlowBufferSegments = 32000;
// Cut points tried per path. Every cut costs a length search on a curve, and
// a long path at a fine spacing with only heads or only tails wanted would
// try cuts without end while adding few anchors; a path that would need
// more cuts is left as it is.
inline constexpr std::size_t kMaxBlowCuts = 32000;

// Debug names of the working blocks.
inline constexpr const char* kOutputBufferName = "buffer 1 for segments";
inline constexpr const char* kInputBufferName = "buffer 2 for segments";
inline constexpr const char* kFlagsBufferName = "buffer for flags";
inline constexpr const char* kMarksBufferName = "buffer for flags2";

// Per output anchor, in the flags buffer.
enum BlowFlag : std::uint16_t {
  kExistingAnchor = 1,
  kBlowPoint = 12,  // bits 4 and 8
};
// Per output anchor, the marks handed to smart round.
enum BlowMark : std::int16_t {
  kBaseMark = 1,
  kTailTipMark = 4,  // a tail tip to round
  kHeadTipMark = 8,  // a head tip to round
};

// Deviations (radians) that make a blow point a head (below) or a tail
// (above); the band between is left in place.
inline constexpr double kHeadDeviation = 1.5533430342749535;  // 89 degrees
inline constexpr double kTailDeviation = 1.5882496193148399;  // 91 degrees
// A tip's two handles leave it this far either side of the direction.
inline constexpr double kHandleSpread = 0.008726646259971648;  // 0.5 degree
// A handle next to another blow point is longer by 1 / this.
inline constexpr double kNeighbourHandleShare = 0.75;
// An existing anchor between two blow points is blown only when the path
// runs through it at least this straight.
inline constexpr double kKeepMarkAngle = 2.9670597283903604;  // 170 degrees
// A handle this close to its anchor in both coordinates counts as none.
inline constexpr double kRetractedHandle = 0.1;
// Curve measures as the host is asked for them.
inline constexpr double kLengthFlatness = 0.001;
inline constexpr double kParameterTolerance = 0.001;
// A cut this near the end of the remaining segment ends the segment.
inline constexpr double kLastCutParameter = 0.999;

// The curve measures and the random numbers Blow draws. Each call answers 0
// or a code; outputs are untouched on failure.
class BlowServices {
 public:
  virtual ~BlowServices() = default;
  // Arc length with flatness kLengthFlatness.
  virtual ASErr Length(const Bezier& b, double& length) = 0;
  // The parameter at an arc length from the start, within
  // kParameterTolerance.
  virtual ASErr ParameterAtLength(const Bezier& b, double length, double& t) = 0;
  virtual ASErr Divide(const Bezier& b, double t, Bezier& first, Bezier& second) = 0;
  // Unit directions at the start and the end.
  virtual ASErr Tangents(const Bezier& b, AIRealPoint& start, AIRealPoint& end) = 0;
  // The next number of the seeded generator, in [0, 1).
  virtual double Random() = 0;
};

// The services computed here, with a generator of its own: for tests and
// fuzzing, and wherever no host is at hand.
class PlainBlowServices : public BlowServices {
 public:
  explicit PlainBlowServices(std::uint32_t seed = 1) : state_(seed) {}
  ASErr Length(const Bezier& b, double& length) override;
  ASErr ParameterAtLength(const Bezier& b, double length, double& t) override;
  ASErr Divide(const Bezier& b, double t, Bezier& first, Bezier& second) override;
  ASErr Tangents(const Bezier& b, AIRealPoint& start, AIRealPoint& end) override;
  double Random() override;
  // Calls made so far to Random.
  std::size_t draws() const { return draws_; }

 private:
  std::uint64_t state_;
  std::size_t draws_ = 0;
};

// What the record asks for.
struct BlowSettings {
  double spacing = 0;  // points between cut points: max(0.5, 72 / density)
  bool headOn = false;
  bool tailOn = false;
};
BlowSettings SettingsOf(const BlowParams& params);

// kBadParameterErr when a value of the record, or a rounding length of the
// tips made from it, is not finite; else 0.
ASErr CheckBlowParams(const BlowParams& params);

// The deviation of a tangent from the blowing direction, folded into
// [0, pi]; the tangent is turned by pi first when the orientation is
// negative.
double Deviation(const AIRealPoint& tangent, double direction, bool orientationPositive);

// Whether the cut point starting `rest` (the remaining segment) becomes a
// blow point: HeadTest when the deviation of rest's start tangent is below
// threshold, TailTest when it is above. A segment without a direction
// passes neither.
bool HeadTest(BlowServices& services, const Bezier& rest, double threshold, double direction,
              bool orientationPositive);
bool TailTest(BlowServices& services, const Bezier& rest, double threshold, double direction,
              bool orientationPositive);

// Shapes one blow point: the anchor moves back against the direction by
// size (varied by `uneven` with one random draw), its handles point along
// the direction, spread by half a degree (the other way with signSwitch),
// 1 / 0.75 longer towards a neighbour that is a blow point too, and it
// becomes a corner.
void ShapeBlowPoint(AIPathSegment& segment, const BlowParams& params, double size, bool signSwitch,
                    bool previousIsBlow, bool nextIsBlow, BlowServices& services);

// Whether the existing anchor `index` of segments keeps its blow mark: only
// an inner anchor (not an end of an open path, on a path of more than two
// anchors) through which the path runs nearly straight (at least 170
// degrees).
bool KeepsBlowMark(bool closed, std::span<const AIPathSegment> segments, std::size_t index);

// Where subdivision and marking write: both spans hold kBlowBufferSegments
// entries.
struct BlowWork {
  std::span<AIPathSegment> segments;
  std::span<std::uint16_t> flags;
};

// Subdivides every segment (the closing one too on a closed path) at the
// record's spacing, inserting the cut points that become blow points, then
// marks the existing anchors between two blow points that keep the mark.
// count receives the output's anchor count, or 0 when the path is to stay
// as it is (more than kMaxBlowAnchors anchors or kMaxBlowCuts cuts). A
// service's code is returned unchanged.
ASErr SubdivideForBlow(const BlowParams& params, std::span<const AIPathSegment> input, bool closed,
                       bool orientationPositive, BlowServices& services, BlowWork work, std::size_t& count);

// Shapes the blow points among segments (flags from SubdivideForBlow) into
// heads and tails and gives every anchor its mark for the tip rounding.
void ShapeBlowPoints(const BlowParams& params, bool closed, bool orientationPositive, BlowServices& services,
                     std::span<AIPathSegment> segments, std::span<const std::uint16_t> flags,
                     std::span<std::int16_t> marks);

// Whether the tips are rounded after shaping, and the smart round record
// that rounds them (the tips are its selected corners).
bool RoundsTips(const BlowParams& params);
SmartRoundParams TipRoundParams(const BlowParams& params);

struct BlowInput {
  std::span<const AIPathSegment> segments;
  bool closed = false;
  bool orientationPositive = true;
};

struct BlowOutput {
  // True when the path is to be rewritten with `segments`.
  bool changed = false;
  std::vector<AIPathSegment> segments;
  std::vector<std::uint16_t> flags;
  std::vector<std::int16_t> marks;
};

// Subdivision and shaping of one path in plain memory (no tip rounding).
// 0 with changed false when the path stays as it is: density 0, fewer than
// 2 segments, an output beyond the limits or of fewer than 3 anchors.
// kBadParameterErr for a record or coordinates that are not finite, or a
// result that would not be. Never changes the input.
ASErr BlowSegments(const BlowParams& params, const BlowInput& input, BlowServices& services, BlowOutput& output);

}  // namespace qm::blow

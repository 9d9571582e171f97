// The curve-keeping engine behind the host's path operations: areas and
// strokes are flattened finely, handed to the clipper library on an integer
// grid, and the polygons it answers are mapped back to the curves they came
// from.
//
// Every flattening sample remembers its source (a source segment and its
// parameter, an offset of a source segment, a round join or cap, a new
// corner). The clipper library keeps input vertices unchanged on its grid,
// so a result vertex found in the sample table names its source, and an
// unknown vertex is an intersection. Consecutive result edges on one source
// form a run; a run on an input segment becomes that segment's exact
// sub-curve between the parameters where the result enters and leaves it,
// a run on a round join or cap an exact circular arc, and only a run on an
// offset of a curve is fitted (cubics checked against the true offset and
// split until they are within kFitTolerancePt).
//
// Coordinates are points, the host's y axis pointing up. Pure values in and
// out; no document.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "QMTypes.h"

namespace quillhost::pathops {

// Integer grid of the polygon work: 1/10000 pt.
constexpr double kEngineUnitsPerPt = 10000;
// Largest distance between a source curve (or the true offset of a curve)
// and the polygon that stands for it while clipping. Crossings found on
// the polygons are then refined on the exact elements by Newton's method.
constexpr double kSampleTolerancePt = 0.001;
// Round joins and caps are exact arcs in results; their polygons, which
// only decide where they cross other parts, stay this close to them.
constexpr double kArcSampleTolerancePt = 0.01;
// Largest distance between a fitted offset curve and the true offset.
constexpr double kFitTolerancePt = 0.01;
// Largest absolute coordinate (points) the grid takes.
constexpr double kMaxCoordinatePt = 1e10;
// Bounds on the work one operation may take on.
constexpr std::size_t kMaxEnginePoints = 1'000'000;
constexpr int kMaxSamplesPerCurve = 4000;

// One cubic piece; a straight piece has its handles on its anchors.
struct Bezier {
  AIRealPoint p[4];
};

struct Contour {
  std::vector<Bezier> pieces;  // each piece starts where the previous ends
  bool closed = true;
};

using Shape = std::vector<Contour>;

enum class FillRule { NonZero, EvenOdd };
enum class ClipOp { Union, Intersect, Difference, Xor };
enum class JoinKind { Miter, Round, Bevel };
enum class CapKind { Butt, Round, Projecting };
enum class StrokeAlign { Center, Inside, Outside };

struct StrokeStyle {
  double widthPt = 1;
  CapKind cap = CapKind::Butt;
  JoinKind join = JoinKind::Miter;
  double miterLimit = 4;  // the SVG rule: miter length / stroke width
  StrokeAlign align = StrokeAlign::Center;
};

// Where the time of one operation goes, in seconds (for benchmarks).
struct PhaseTimes {
  double flatten = 0;  // sampling curves and building offset polygons
  double clip = 0;     // the clipper library
  double mapBack = 0;  // finding the sources of result vertices and runs
  double fit = 0;      // making the result's curves
};

// Why an operation gave no result.
enum class EngineError {
  BadCoordinates,  // not finite, or beyond kMaxCoordinatePt
  TooLarge,        // more than kMaxEnginePoints samples
};

template <typename T>
struct EngineResult {
  std::optional<T> value;
  EngineError error = EngineError::BadCoordinates;
};

// Contours of a result: every contour closed, outer contours running
// clockwise (positive host area) each followed by its holes running
// counter-clockwise. An empty shape is "nothing left".

// The area of a op b, each read with its own fill rule; open contours are
// closed by a straight chord.
EngineResult<Shape> CombineAreas(const Shape& a, FillRule ruleA, const Shape& b, FillRule ruleB, ClipOp op,
                                 PhaseTimes* times = nullptr);

// The area grown by distancePt (shrunk when negative), joins as given (a
// miter beyond miterLimit times the distance from the corner is beveled).
EngineResult<Shape> OffsetArea(const Shape& area, FillRule rule, double distancePt, JoinKind join, double miterLimit,
                               PhaseTimes* times = nullptr);

// The area covered by stroking the contours. Inside and outside apply to
// closed contours (the area read with `rule`); open contours are stroked
// centred whatever the alignment. widthPt must be positive.
EngineResult<Shape> OutlineStroke(const Shape& paths, FillRule rule, const StrokeStyle& strokeStyle,
                                  PhaseTimes* times = nullptr);

// The point of a piece at parameter t (de Casteljau).
AIRealPoint PointAt(const Bezier& b, double t);

}  // namespace quillhost::pathops

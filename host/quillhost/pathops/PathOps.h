// Real path operations on document art: stroke outlining and the other
// operations the host's expand, offset and boolean services answer with.
// Curves are flattened with lib2geom and the polygons handled by the clipper
// library, which is robust against self-intersections and degenerate input.
//
// Polygon work happens on integer coordinates of kPathOpsUnitsPerPt units per
// point (1/1000 pt); curves are flattened to within kFlattenTolerancePt. The
// results are closed paths of corner segments. Every operation works on a
// copy of the document and commits it only when it succeeded: on failure the
// document is unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "QMTypes.h"
#include "document/Document.h"

namespace quillhost {

constexpr double kPathOpsUnitsPerPt = 1000;
// Largest distance between a curve and the polygon that replaces it, and
// the largest error of the arcs of round joins and caps.
constexpr double kFlattenTolerancePt = 0.01;

// Replaces the painted parts of art (a path or a compound path) by filled
// outlines, in the art's place in the paint order. flags: kExpandFill,
// kExpandStroke. Returns 0 or a code; on failure the document is unchanged.
//
// With kExpandStroke, a stroke of positive width becomes a filled outline in
// the stroke's colour, with no stroke: caps butt, round and projecting,
// joins miter (within the miter limit; a miter over the limit is squared off
// at half the width from the corner), round, and bevel (drawn as that same
// squared-off corner). A filled and stroked art becomes a group of the fill
// (the art itself, its stroke removed) below the outline; a stroked art
// without fill becomes the outline alone, a path for one contour and a
// compound path for several. The fill is already an outline: kExpandFill
// alone, or art without a stroke, leaves the art as it is. `steps` concerns
// blends and gradients, which this host does not hold; it is not used.
// Codes: kBadArtErr (missing art), kWrongArtTypeErr (not a path or compound
// path, or a member of a compound path), kBadParameterErr (coordinates not
// finite or beyond the integer grid, or an outline too large for host paths).
ASErr ExpandArt(Document& doc, ArtId art, std::int32_t flags, std::int32_t steps);

enum class PathBooleanOp { Union, Intersect, Subtract, Exclude };

// Combines the areas of a and b (each a path or compound path, read with its
// own fill rule; an open path is closed by a straight chord). Subtract is a
// minus b. The result takes a's style and a's place in the paint order, and
// a and b are disposed of. *result receives the new art, or kNoArt when the
// result has no area. Codes: kBadArtErr (missing art, a == b, one inside
// the other), kWrongArtTypeErr (not a path or compound path).
ASErr BooleanArt(Document& doc, ArtId a, ArtId b, PathBooleanOp op, ArtId* result);

// Adds the outline of art's area grown by deltaPt (shrunk when negative),
// with corners joined by `join` (kMiterJoin within miterLimit, kRoundJoin,
// kBevelJoin as squared-off corners), just above art and in its style; art
// stays. *result receives the new art, or kNoArt when nothing is left.
ASErr OffsetArt(Document& doc, ArtId art, double deltaPt, std::int32_t join, double miterLimit, ArtId* result);

// The exact area enclosed by the segments (cubic curves included), positive
// for a path running clockwise in the host's y-up coordinates and negative
// for counter-clockwise. An open path is taken as closed by a straight chord
// from its last anchor to its first. Zero for fewer than two segments.
double SignedArea(const std::vector<AIPathSegment>& segments, bool closed);

// The summed signed area of a path or of a compound path's paths; nullopt
// for missing art or art of another type.
std::optional<double> ArtSignedArea(const Document& doc, ArtId art);

}  // namespace quillhost

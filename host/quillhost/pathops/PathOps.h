// Real path operations on document art: stroke outlining, the pathfinder
// operations, offsets and the other operations the host's expand, art
// converter, pathfinder and offset services answer with.
//
// Results keep curves (pathops/CurveEngine.h): where a result follows an
// input path it holds that path's own curve pieces exactly; round joins and
// caps are circular arcs; offsets of curves are fitted within
// kFitTolerancePt (0.01 pt) of the true offset, over polygons sampled
// within kSampleTolerancePt (0.001 pt). Every operation works on a copy of
// the document and commits it only when it succeeded: on failure the
// document is unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "QMTypes.h"
#include "document/Document.h"
#include "pathops/CurveEngine.h"

namespace quillhost {

// Replaces the painted parts of art (a path or a compound path) by filled
// outlines, in the art's place in the paint order. flags: kExpandFill,
// kExpandStroke. Returns 0 or a code; on failure the document is unchanged.
//
// With kExpandStroke, a stroke of positive width becomes a filled outline in
// the stroke's colour, with no stroke, placed as the art's stroke alignment
// says (inside and outside apply to closed paths): caps butt, round and
// projecting, joins miter (by the SVG rule: up to the miter limit, a bevel
// beyond it), round and bevel. A filled and stroked art becomes a group of
// the fill (the art itself, its stroke removed) below the outline; a stroked
// art without fill becomes the outline alone, a path for one contour and a
// compound path for several. The fill is already an outline: kExpandFill
// alone, or art without a stroke (or with a zero-width one), leaves the art
// as it is. `steps` concerns blends and gradients, which this host does not
// hold; it is not used. Codes: kBadArtErr (missing art), kWrongArtTypeErr
// (not a path or compound path, or a member of a compound path),
// kBadParameterErr (coordinates not finite or beyond the grid, or an
// outline too large for host paths).
ASErr ExpandArt(Document& doc, ArtId art, std::int32_t flags, std::int32_t steps);

// The paths and compound paths of art: itself, or those in a group (and
// its groups), back to front.
std::vector<ArtId> PathLikeArt(const Document& doc, ArtId art);

// The outline of art's stroke (a path, compound path or group of them) as
// new art placed by paintOrder relative to prep, filled in the stroke's
// colour; art stays. The outline of a filled art is the union of its fill
// and its stroke. *result receives the new art, or kNoArt when the outline
// is empty. kBadParameterErr when nothing is stroked with a positive width
// and for bad coordinates; kWrongArtTypeErr for other art.
ASErr OutlineStrokeArt(Document& doc, ArtId art, int paintOrder, ArtId prep, ArtId* result);

enum class PathBooleanOp { Union, Intersect, Subtract, Exclude };

// Combines the areas of a and b (each a path or compound path, read with its
// own fill rule; an open path is closed by a straight chord). Subtract is a
// minus b. The result takes a's style and a's place in the paint order, and
// a and b are disposed of. *result receives the new art, or kNoArt when the
// result has no area. Codes: kBadArtErr (missing art, a == b, one inside
// the other), kWrongArtTypeErr (not a path or compound path),
// kBadParameterErr (bad coordinates).
ASErr BooleanArt(Document& doc, ArtId a, ArtId b, PathBooleanOp op, ArtId* result);

enum class PathfinderOp {
  Unite,       // one art of every area, in the frontmost art's style and place
  Crop,        // every art behind the frontmost cut to it; the frontmost goes
  MinusFront,  // the backmost less every art in front of it
};

// A pathfinder operation on arts (paths and compound paths, each read with
// its own fill rule), ordered by their paint order in the document. The
// operands are disposed of; results receives the new arts (none when
// nothing is left). Codes: kBadArtErr (missing or repeated art, one inside
// another), kWrongArtTypeErr, kBadParameterErr (no operands, bad
// coordinates, a result too large for host paths).
ASErr PathfinderArt(Document& doc, const std::vector<ArtId>& arts, PathfinderOp op, std::vector<ArtId>* results);

// Adds the outline of art's area grown by deltaPt (shrunk when negative),
// with corners joined by `join` (kMiterJoin up to miterLimit times deltaPt
// from the corner and beveled beyond, kRoundJoin, kBevelJoin), just above
// art and in its style; art stays. *result receives the new art, or kNoArt
// when nothing is left.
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

// Between host art and the curve engine's shapes: reading the paths of art
// as contours of cubic pieces, and making art of a result.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "QMTypes.h"
#include "document/Document.h"
#include "pathops/CurveEngine.h"

namespace quillhost::pathops {

// Host paths count their segments in 16 bits.
constexpr std::size_t kMaxHostPathSegments = 32767;

// The paths of art: itself for a path, its member paths for a compound path;
// empty for other art.
std::vector<const ArtNode*> MemberPaths(const Document& doc, ArtId art);

// The style art is painted with: a compound path's first member's (the host
// keeps them alike), a path's own.
AIPathStyle PaintStyle(const Document& doc, ArtId art);

// The fill rule art's area is read with.
FillRule ArtFillRule(const Document& doc, ArtId art);

// One path's segments as a contour: a piece from each anchor to the next
// (closing piece included when closed); a path of one anchor has none.
Contour PathContour(const std::vector<AIPathSegment>& segments, bool closed);

// Every member path of art as one shape.
Shape ArtShape(const Document& doc, ArtId art);

// A contour's pieces as host segments: an anchor where each piece starts,
// smooth where the handles on both sides are collinear and opposed.
std::vector<AIPathSegment> ContourSegments(const Contour& contour);

// True when every contour fits a host path and the contours fit one
// compound path.
bool FitsHostPaths(const Shape& shape);

// Makes art of the shape, placed by paintOrder relative to prep: a path for
// one contour, a compound path for several, kNoArt for none. Nullopt when
// the document refuses the art.
std::optional<ArtId> AddShapeArt(Document& doc, const Shape& shape, int paintOrder, ArtId prep,
                                 const AIPathStyle& style);

}  // namespace quillhost::pathops

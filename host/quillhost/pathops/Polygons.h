// Between host art and the clipper library's integer polygons: flattening
// paths with lib2geom, and turning polygons back into host paths.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "QMTypes.h"
#include "document/Document.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-copy"
#include <clipper.hpp>
#pragma GCC diagnostic pop

namespace quillhost::pathops {

// Bounds on the work one operation may take on.
constexpr int kMaxStepsPerCurve = 1000;
constexpr std::size_t kMaxPolygonPoints = 4'000'000;
constexpr std::size_t kMaxHostPathSegments = 32767;

struct FlatContour {
  ClipperLib::Path points;  // in 1/kPathOpsUnitsPerPt pt, no repeated points
  bool closed = false;
};

// The polygon of one path within kFlattenTolerancePt; nullopt when a
// coordinate is not finite or too large for the integer grid, or the
// polygon would exceed kMaxPolygonPoints (counting `budget` already used).
std::optional<FlatContour> FlattenPath(const std::vector<AIPathSegment>& segments, bool closed, std::size_t& budget);

// The paths of art: itself for a path, its member paths for a compound path;
// empty for other art.
std::vector<const ArtNode*> MemberPaths(const Document& doc, ArtId art);

// The style art is painted with: a compound path's first member's (the host
// keeps them alike), a path's own.
AIPathStyle PaintStyle(const Document& doc, ArtId art);

// Every contour of a clipper result, outer contours before the holes they
// hold.
ClipperLib::Paths Contours(const ClipperLib::PolyTree& tree);

// Thins contours that have more points than a host path holds segments
// (16-bit counts) by dropping points that lie within growing distances of
// their neighbours (up to 0.1 pt); false when some contour still has too
// many points or there are too many contours for one compound path.
bool FitHostLimits(ClipperLib::Paths& contours);

// A closed path of corner segments through the polygon's points.
std::vector<AIPathSegment> PolygonSegments(const ClipperLib::Path& polygon);

// Makes art of the contours, placed by paintOrder relative to prep: a path
// for one contour, a compound path for several, kNoArt for none. Nullopt when
// the document refuses the art.
std::optional<ArtId> AddContours(Document& doc, const ClipperLib::Paths& contours, int paintOrder, ArtId prep,
                                 const AIPathStyle& style);

}  // namespace quillhost::pathops

#include "script/PathData.h"

#include <2geom/bezier-curve.h>
#include <2geom/elliptical-arc.h>
#include <2geom/path.h>
#include <2geom/pathvector.h>
#include <2geom/sbasis-to-bezier.h>
#include <2geom/svg-path-parser.h>

#include <cmath>
#include <exception>
#include <string>

#include "svg/SvgPathBuilder.h"

namespace quillhost {

namespace {

constexpr std::size_t kMaxAnchors = 32767;
// Largest deviation of the cubics that stand for an elliptical arc, in points.
constexpr double kArcTolerancePt = 0.001;

AIRealPoint ToPoint(const Geom::Point& p) { return AIRealPoint{p[Geom::X], p[Geom::Y]}; }

// Feeds one lib2geom curve to the builder as lines and cubics.
void AddCurve(svg::SubpathBuilder& builder, const Geom::Curve& curve) {
  if (const auto* bezier = dynamic_cast<const Geom::BezierCurve*>(&curve)) {
    switch (bezier->order()) {
      case 1:
        builder.lineTo(ToPoint(curve.finalPoint()));
        return;
      case 2: {
        // Degree elevation: the same curve as a cubic.
        const Geom::Point p0 = (*bezier)[0], c = (*bezier)[1], p = (*bezier)[2];
        builder.cubicTo(ToPoint(p0 + (c - p0) * (2.0 / 3.0)), ToPoint(p + (c - p) * (2.0 / 3.0)), ToPoint(p));
        return;
      }
      case 3:
        builder.cubicTo(ToPoint((*bezier)[1]), ToPoint((*bezier)[2]), ToPoint((*bezier)[3]));
        return;
      default:
        break;
    }
  }
  if (const auto* arc = dynamic_cast<const Geom::EllipticalArc*>(&curve); arc && arc->isChord()) {
    builder.lineTo(ToPoint(curve.finalPoint()));
    return;
  }
  const Geom::Path cubics = Geom::cubicbezierpath_from_sbasis(curve.toSBasis(), kArcTolerancePt);
  for (std::size_t i = 0; i < cubics.size_open(); ++i) {
    const auto* piece = dynamic_cast<const Geom::CubicBezier*>(&cubics[i]);
    if (piece) builder.cubicTo(ToPoint((*piece)[1]), ToPoint((*piece)[2]), ToPoint((*piece)[3]));
    else builder.lineTo(ToPoint(cubics[i].finalPoint()));
  }
}

}  // namespace

std::variant<std::vector<PathDataContour>, std::string> ParsePathData(std::string_view data) {
  Geom::PathVector paths;
  try {
    paths = Geom::parse_svg_path(std::string(data).c_str());
  } catch (const std::exception& error) {
    return std::string(error.what());
  }

  svg::SubpathBuilder builder;
  try {
    for (const Geom::Path& path : paths) {
      builder.moveTo(ToPoint(path.initialPoint()));
      for (std::size_t i = 0; i < path.size_open(); ++i) {
        AddCurve(builder, path[i]);
        if (builder.currentSegmentCount() > kMaxAnchors) return std::string("a contour has more than 32767 anchors");
      }
      if (path.closed()) builder.close();
    }
  } catch (const std::exception& error) {
    return std::string(error.what());
  }

  std::vector<PathDataContour> contours;
  for (svg::Subpath& subpath : builder.finish()) {
    for (const AIPathSegment& s : subpath.segments) {
      for (double v : {s.p.h, s.p.v, s.in.h, s.in.v, s.out.h, s.out.v}) {
        if (!std::isfinite(v)) return std::string("a coordinate is not a finite number");
      }
    }
    contours.push_back(PathDataContour{std::move(subpath.segments), subpath.closed});
  }
  return contours;
}

}  // namespace quillhost

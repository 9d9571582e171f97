#include "script/PathData.h"

#include "svg/SvgImport.h"

namespace quillhost {

std::variant<std::vector<PathDataContour>, std::string> ParsePathData(std::string_view data) {
  // The SVG reader's own path-data rules and limits, so scripts and files
  // read path data the same way.
  PathDataImportResult imported = ImportPathData(data);
  if (imported.error) return imported.error->text;
  std::vector<PathDataContour> contours;
  for (svg::Subpath& subpath : imported.subpaths) {
    if (subpath.segments.size() > kSvgMaxPathSegments) return std::string("a contour has more than 32767 anchors");
    contours.push_back(PathDataContour{std::move(subpath.segments), subpath.closed});
  }
  return contours;
}

}  // namespace quillhost

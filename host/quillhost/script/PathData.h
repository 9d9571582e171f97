// SVG path data ("M 0,0 L 10,0 C ...") read as host contours, taken as
// artwork coordinates just as written (no y flip: scripts are written in
// the host's y-up coordinates).
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "QMTypes.h"

namespace quillhost {

struct PathDataContour {
  std::vector<AIPathSegment> segments;
  bool closed = false;
};

// Read by the SVG importer's rules: quadratics raised to cubics exactly, arcs
// approximated by cubics, its corner-flag rule and its limits. Error text for
// malformed data or a contour of more than 32767 anchors.
std::variant<std::vector<PathDataContour>, std::string> ParsePathData(std::string_view data);

}  // namespace quillhost

// Writing host documents as SVG.
//
// The exact inverse of the import mapping (SvgImport.h): the file's viewport
// and viewBox are the document's width x height in points, and
// y_svg = height - y_art. Numbers are written in their shortest form that
// reads back to the same double, independent of the process locale, so
// SVG -> host -> SVG -> host keeps every coordinate.
//
// Each layer is a <g data-layer="name">, groups are <g>, a compound path is
// one <path> with a subpath per member path, paths carry their fill, stroke,
// width, cap, join, miter limit, fill rule, opacities and dashes, paint by
// reference as it came. The kept definitions are written first, unchanged;
// art that keeps its own user space is written in it with a transform.
// Hidden art is written with display="none": kept in the file, not drawn.
// Text and other art kinds the host does not draw are left out.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "document/Document.h"
#include "svg/SvgImport.h"
#include "svg/SvgPluginGroups.h"

namespace quillhost {

// Thrown by ExportSvg when the document holds a coordinate, width or colour
// that is not a finite number (SVG cannot say it).
class SvgExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string ExportSvg(const Document& doc);

// Writes the SVG to a temporary file next to `file` and renames it into
// place, so `file` is either the old file or the whole new one. Nullopt on
// success, otherwise what went wrong.
std::optional<SvgMessage> WriteSvgFile(const Document& doc, const std::filesystem::path& file);

}  // namespace quillhost

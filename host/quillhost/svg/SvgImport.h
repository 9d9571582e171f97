// Reading SVG files into host documents.
//
// SVG user space (y down) is mapped to the host's artwork coordinates (points,
// y up) in one way: the root viewBox is fitted into the viewport
// width x height (preserveAspectRatio honoured), one viewport unit is one
// point, and y_art = height - y_viewport. SvgExport.h writes the exact inverse.
//
// What is read: path (all commands; quadratics raised to cubics exactly, arcs
// split into cubics within kSvgArcTolerancePt), rect (with rounded corners),
// circle, ellipse, line, polyline, polygon, g and a (as groups), fill, stroke,
// stroke-width, stroke-linecap, stroke-linejoin, stroke-miterlimit, fill-rule,
// opacity, fill-opacity, stroke-opacity, dashes, color and currentColor,
// display and visibility from attributes, <style> sheets and the style
// attribute (in SVG's cascade), inherited through groups, and transforms
// applied to the coordinates. Definitions are kept for the art that refers to
// them, with the user space it refers from. Other rendering elements (text,
// image, use ...) are skipped with a warning. Nothing outside the given text
// is ever read: no external entities, no hrefs, no @import.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/Document.h"
#include "svg/SvgPathBuilder.h"
#include "svg/SvgPluginGroups.h"

namespace quillhost {

// The host's own flags in its files: locked art carries this attribute with
// the value "1", as guide paths carry kSvgGuideAttribute (SvgPluginGroups.h);
// hidden art is written display="none".
inline constexpr const char* kSvgLockedAttribute = "data-qm-locked";

// Largest deviation of an arc's cubic segments from the true arc, in points
// of the host's coordinates.
constexpr double kSvgArcTolerancePt = 0.001;
// Limits that keep hostile input from exhausting memory or the stack.
constexpr std::size_t kSvgMaxInputBytes = 64u << 20;
constexpr int kSvgMaxDepth = 256;
// A path holds at most this many segments (the host counts them in 16 bits),
// and a compound path at most this many paths.
constexpr std::size_t kSvgMaxPathSegments = 32767;
constexpr std::size_t kSvgMaxSubpaths = 32767;
constexpr std::size_t kSvgMaxTotalSegments = 4'000'000;
constexpr std::size_t kSvgMaxArt = 1'000'000;
// Elements are counted over the raw text before it is parsed, so that a
// drawing with too many is refused in memory proportional to its size; the
// room above kSvgMaxArt is for elements that are not objects (definitions,
// titles, gradient stops ...).
constexpr std::size_t kSvgMaxElements = 2 * kSvgMaxArt;
// Style-sheet rules tried against elements, in all: a sheet of many rules
// that all need checking against many elements is refused rather than
// matched for minutes.
constexpr std::size_t kSvgMaxStyleChecks = 20'000'000;
// Coordinates beyond this (in points, after every transform) are refused:
// they are certainly an error and would overflow the path operations.
constexpr double kSvgMaxCoordinatePt = 1e8;

// One finding about the input, with as much of its place as is known.
struct SvgMessage {
  std::string text;     // what is wrong
  std::string file;     // empty for text input
  int line = 0;         // 1-based; 0 when unknown
  std::string element;  // e.g. <path id="star">; empty when not about an element
  // "file:line: <path id="star">: text", leaving out the parts not known.
  std::string ToString() const;
};

struct SvgImportResult {
  // Set exactly when the import succeeded; never a partial document.
  std::optional<Document> document;
  std::optional<SvgMessage> error;
  // Things skipped or approximated (unsupported elements, paint servers ...).
  std::vector<SvgMessage> warnings;
};

SvgImportResult ImportSvg(std::string_view text);

struct PathDataImportResult {
  std::vector<svg::Subpath> subpaths;  // empty when error is set
  std::optional<SvgMessage> error;
};

// SVG path data read with the same rules and limits as a <path>'s d
// attribute, but taken as host artwork coordinates (no y flip).
PathDataImportResult ImportPathData(std::string_view d);
SvgImportResult ImportSvgFile(const std::filesystem::path& file);

}  // namespace quillhost

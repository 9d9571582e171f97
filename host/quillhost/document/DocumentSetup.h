// The rectangles a drawing is laid out on and the art of pattern swatches.
// Page 1 is the document's page with its left-bottom corner at the origin;
// the printable area keeps a printer's margin inside it.
#pragma once

#include <optional>

#include "QMTypes.h"
#include "document/Document.h"

namespace quillhost {

// The margin a printer cannot mark, on every side of the page.
inline constexpr double kPrintableMarginPt = 18;

AIRealRect PageRect(const Document& doc);
// The artboard set by a script or file, else the page.
AIRealRect ArtboardRect(const Document& doc);
// The page less the margin; a page too small for it gives its centre line.
AIRealRect PrintableArea(const Document& doc);

// Copies `id` of `from` with everything inside it into `to`, inside
// `parent` on top. Live groups and layer groups become plain groups (their
// parts come along as groups); live effects and tags referring to `from`
// are not carried over. Nullopt when `id` does not exist in `from` or
// `parent` cannot hold a group or path.
std::optional<ArtId> CopyArtAcross(const Document& from, ArtId id, Document& to, ArtId parent);

// A document holding a copy of `id` of `from` as the only art of its
// layer; null when the art does not exist.
std::shared_ptr<const Document> PatternArtOf(const Document& from, ArtId id);

}  // namespace quillhost

// Real path operations on document art: stroke outlining and the other
// operations the host's expand, offset and boolean services answer with.
// Curves are flattened with lib2geom and the polygons handled by the clipper
// library, which is robust against self-intersections and degenerate input.
#pragma once

#include "QMTypes.h"
#include "document/Document.h"

namespace quillhost {

// Replaces the painted parts of art (a path or a compound path) by filled
// outlines, in the art's place in the paint order. flags: kExpandFill,
// kExpandStroke. Returns 0 or a code; on failure the document is unchanged.
ASErr ExpandArt(Document& doc, ArtId art, std::int32_t flags, std::int32_t steps);

}  // namespace quillhost

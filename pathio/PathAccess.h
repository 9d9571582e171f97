// Queries that decide which art a tool or effect may act on, and the
// selection changes they make. Thin wrappers over the host's Art, Matching
// Art, MdMemory, Path, Path Style and Expand suites through qm::Suites();
// every host code is passed up unchanged, and a required suite that is not
// held answers kCantHappenErr. Lists the host hands out are disposed of
// before these calls return, on every path.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "QMTypes.h"

namespace qm {

// The selected art of types path (2), compound path (3) and type 8, each
// with the selected attribute, in the host's order. kNoSelectionErr ("!sel")
// when there is none. When firstPathSegmentCount is given it receives the
// segment count of the first plain path (type 2) in the list, or 0 when the
// list holds none. On failure the outputs are left as they were.
ASErr SelectedPaths(std::vector<AIArtHandle>& paths, std::int16_t* firstPathSegmentCount = nullptr);

// Sets the selected and fully-selected bits (9) on art and, for groups and
// compound paths, on every descendant: the art before its children,
// children first to last. Stops at the first failure.
ASErr SelectFully(AIArtHandle art);

// Clears the selected bit (1) on every art of the current selection.
// Stops at the first failure.
ASErr DeselectAll();

// kTextPathFullySelectedErr ("fLtP") when path lies on a text path (its
// parent is of type 5) that is fully selected (bit 8): such a click is
// refused and the user asked to direct-select the path alone. 0 otherwise.
ASErr CheckEditable(AIArtHandle path);

// The same test as CheckEditable, but instead of refusing it clears the
// fully-selected bit (8) on the text path and on the path and sets
// *released; *released is false when nothing had to be released.
ASErr ReleaseFromParent(AIArtHandle path, bool& released);

// Expands, through the optional "AI Expand Suite" (options 4, one step),
// every path or compound path of the list whose style is stroked (the path
// style's second field non-zero). The first failure reading a type or a
// style stops and is returned; a failed expansion is not (the art then stays
// as it was and the others are still expanded). Nothing is expanded while
// the suite is not held.
ASErr ExpandPainted(std::span<const AIArtHandle> arts);

// Selects the anchors of path whose entry is non-zero, then deselects the
// others, as the direct-selection tool would: the path stays
// selected while any anchor is. The host keeps only whether an anchor is
// selected, so direction points cannot be marked apart from their anchor.
// selected.size() must equal the path's anchor count (else
// kBadParameterErr, before any change); stops at the first failure.
ASErr SetAnchorSelection(AIArtHandle path, std::span<const std::uint8_t> selected);

}  // namespace qm


// The host calls the effect controllers make, each a thin wrapper over one
// suite: undo of previews, redraw, the selection check of the filter
// commands, the seed tag, the view style, the dialog position and the
// result that must not be empty.
#pragma once

#include <cstdint>
#include <optional>

#include "QMCodes.h"
#include "QMTypes.h"

namespace qm {

// Undoes what the message changed so far (the previews); 0 without the suite.
ASErr UndoPreviews();
void RedrawDocument();
// kNoSelectionErr unless a path (or path-like art) is selected; the first
// such art must answer its segment count.
ASErr RequireSelectedPath();
// Tells the host that the instance behind `parameters` changed.
ASErr ParametersChanged(AILiveEffectParameters parameters);
// The "randSeed" tag of `art` parsed as a decimal integer; nullopt when
// missing or not a number.
std::optional<std::int32_t> ReadSeedTag(AIArtHandle art);
ASErr WriteSeedTag(AIArtHandle art, std::int32_t seed);
// A view that shows outlines is switched to preview so that the user sees
// what the preview draws.
void ShowPreviewStyle();
// Whether the current view shows the edges of selected art; true when the
// host cannot say.
bool EdgesShown();
void SetEdgesShown(bool shown);
// The dialog position kept under (prefix, "Location"); (-1000, -1000) when
// none is stored.
AIPoint ReadDialogLocation(const char* prefix);
void WriteDialogLocation(const char* prefix, AIPoint location);
// A result that is an empty group or compound path (after descending
// through first children) gets one invisible closed one-point path, at the
// source's first anchor or the top-left of its bounds, so that the instance
// keeps something to select and edit.
ASErr KeepResultNonEmpty(AIArtHandle result, AIArtHandle source);

}  // namespace qm

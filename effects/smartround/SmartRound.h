// Smart round in the document: reads a path, its anchors' selection and the
// orientation of its compound path, rounds it with the geometry of
// SmartRoundCore.h and writes it back; the walkers that round whole art
// trees and the selection, and the option that unites a compound path
// before rounding it. Every host code is passed up unchanged; a path is
// changed only by its final write.
#pragma once

#include <cstdint>
#include <span>

#include "QMSuites.h"
#include "QMTypes.h"
#include "effects/smartround/SmartRoundCore.h"
#include "records/EffectRecords.h"

namespace qm::smart_round {

// The orientation that decides convex from concave for a path: the sign of
// its signed area (segments, closed: as read from it) or, when its parent is
// a compound path, of the member with the largest absolute area; positive
// when that area is not negative. Host codes are passed up unchanged.
ASErr PathOrientation(AIArtHandle path, std::span<const AIPathSegment> segments, bool closed, bool& positive);

// Rounds one path in place. `marks` are Blow's per-anchor marks (empty for
// the effect); with compoundOrientation the orientation comes from the
// largest member of the path's compound path (or the path itself), else it
// is taken as positive. 0 also when the path is left as it is; "SEGM"
// (kTooManySegmentsErr) above 31999 segments before or after;
// kBadParameterErr for lengths, an angle or coordinates that are not finite.
ASErr SmartRoundPath(const SmartRoundParams& params, AIArtHandle path, std::span<const std::int16_t> marks = {},
                     bool compoundOrientation = true);

// Rounds every path inside art (art itself when it is a path; groups and
// compound paths are walked, children first to last). A path that answers
// "SEGM" is skipped; another code ends the walk.
ASErr RoundArtTree(const SmartRoundParams& params, AIArtHandle art);

// The filter's driver: rounds the selected paths ("!sel" when nothing is
// selected), or, with uniteCompPath_f and not selectedCornersOnly, unites
// each selected compound path first. "SEGM" from a path is skipped and
// reported as 0. preview is the dialog's preview pass; the geometry is the
// same.
ASErr ApplyToSelection(SmartRoundParams& params, bool preview);

// The selection walked with the union option: a compound path goes to
// UniteAndRoundCompound (its members' own entries are not rounded again), a
// path is rounded as it is.
ASErr RoundSelectionUnited(const SmartRoundParams& params);

// Unites the compound path's members into one area with the host's
// pathfinder inside a new group placed where the compound path was, rounds
// the result and gathers its paths into a new compound path below that
// group. The emptied group stays in the document.
ASErr UniteAndRoundCompound(const SmartRoundParams& params, AIArtHandle compound);

// For the live effect with the union option: copies the art and its
// following siblings to the bottom of workGroup, each compound path united
// into one compound path (CopyCompoundUnited), groups walked.
ASErr CopyArtForUnion(AIArtHandle firstArt, AIArtHandle workGroup);
ASErr CopyCompoundUnited(AIArtHandle compound, AIArtHandle workGroup);

// Moves every path of tree to the bottom of container: a path itself, else
// each leaf child in turn, groups and compound paths emptied and disposed.
ASErr MoveLeafPaths(AIArtHandle tree, AIArtHandle container);

// The pathfinder options the union uses.
AIPathfinderOptions UnionOptions();

}  // namespace qm::smart_round

// Offset round in the document: a closed outline offset three times (inset
// by the convex radius less the thickness change with mitre joins, outset
// by both radii with round joins, inset by the concave radius with round
// joins), each offset made by giving the art a stroke of that width, inside
// or outside, and outlining the stroke through the host. The walkers for
// the live effect (results collected in a target group) and the filter
// (art changed in place), the union option, the high-speed pass through
// the host's offset path command and the clean-up of outline results.
// Host codes are passed up unchanged.
#pragma once

#include <cstdint>

#include "QMCodes.h"
#include "QMTypes.h"
#include "effects/offsetround/OffsetRoundCore.h"
#include "records/EffectRecords.h"

namespace qm::offset_round {

// Nothing to do: every distance is 0. The callers take it as success.
inline constexpr ASErr kNoEffectErr = FourCharCode("noEf");

// One path or compound path. With intoGroup (the live effect) a copy of art
// is processed and the result moved to the bottom of targetGroup; without
// it (the filter) art itself is processed and replaced by the result in
// the document. The distances are drawn for this art (the host's random
// service, unless the record is in high-speed mode). kNoEffectErr when all
// are 0. An art the offsets erase gives no result and no error.
ASErr OffsetRoundArt(OffsetRoundParams& params, AIArtHandle art, bool intoGroup, AIArtHandle targetGroup);

// Live-effect walkers over firstArt and the art behind it: paths and
// compound paths are processed as they are, groups entered. The united
// form sends compound paths through OffsetRoundCompoundUnited. A final
// kNoEffectErr is answered when nothing was processed.
ASErr OffsetRoundTree(OffsetRoundParams& params, AIArtHandle firstArt, AIArtHandle targetGroup);
ASErr OffsetRoundTreeUnited(OffsetRoundParams& params, AIArtHandle firstArt, AIArtHandle targetGroup);

// The union option: a copy of the compound path united into one area, then
// processed; its result gathered into one compound path at the bottom of
// targetGroup. The in-place form (filter) replaces the compound path.
ASErr OffsetRoundCompoundUnited(OffsetRoundParams& params, AIArtHandle compound, AIArtHandle targetGroup);
ASErr OffsetRoundCompoundUnitedInPlace(OffsetRoundParams& params, AIArtHandle compound);

// The standard filter over the selection. The record's live-effect and
// high-speed switches are cleared; the random generator is seeded with the
// current seed when reuseSeed, else with a new one that becomes current.
// "noEf" and "SEGM" at the end undo the changes made and answer 0.
ASErr ApplyToSelection(OffsetRoundParams& params, bool preview, bool reuseSeed = false);
ASErr OffsetRoundSelectionUnited(OffsetRoundParams& params);

// The high-speed pass: the host's offset path command played over the
// selection (Q - N mitre, N + O round, -O round), each step's sources
// disposed so that only the last offsets stay, selected. kNoEffectErr when
// all distances are 0. storedSelection, when given, is the list collected
// when the dialog opened; it is selected again first.
ASErr HighSpeedOffsetRound(OffsetRoundParams& params, std::vector<AIArtHandle>* storedSelection = nullptr);
// Plays the offset path command: offset in points, join 0 round, 1 bevel,
// 2 mitre.
ASErr PlayOffsetPath(double offset, std::int32_t join, double miterLimit);

// ---- Clean-up routines over outline results.

// Closes every open path of art (groups and compound paths walked).
ASErr CloseOpenPaths(AIArtHandle art);
// The number of paths inside art (art itself when it is one).
ASErr CountLeafPaths(AIArtHandle art, std::int32_t& count);
// Disposes paths at most 0.05 wide and high, walking art until count
// paths are gone; count is lowered by each.
ASErr RemoveTinyPaths(AIArtHandle art, std::int32_t& count);
// Disposes up to count contours of an inside-stroke outline that repeat the
// stroked art: those most of whose anchors are anchors of strokedArt (the
// outline follows the art exactly there). A container emptied on the way
// goes too. kNothingLeftErr when none is found.
ASErr RemoveOuterContours(AIArtHandle art, std::int32_t count, AIArtHandle strokedArt);
// CleanSegments on one path, written back when it changed.
ASErr CleanPath(AIArtHandle path);
// CleanPath on every path of art; selected when select.
ASErr CleanTree(AIArtHandle art, bool select);
// The inset of art by its inside stroke: the stroke outlined, the contours
// that repeat art removed, the rest cleaned. *result is null when nothing
// is left.
ASErr OutlineStrokeInside(AIArtHandle art, bool select, AIArtHandle& result);
// The alignment of art's stroke (0 centre, 1 inside, 2 outside); its join
// becomes round first.
ASErr DetectStrokeAlignment(AIArtHandle art, std::int32_t& alignment);
ASErr SetStrokeAlignment(AIArtHandle art, std::int32_t alignment);

}  // namespace qm::offset_round

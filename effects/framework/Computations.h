// The effect computations the controllers call, declared as the smart-round
// and offset-round modules declare them, so that the framework builds and is
// tested before they arrive. Each answers the system's codes ('SEGM',
// 'noEf', '!sel' ...), which the controllers pass on or treat as success.
#pragma once

#include "QMCodes.h"
#include "QMTypes.h"
#include "records/EffectRecords.h"

namespace qm::smart_round {
// Rounds every path inside `art` in place.
ASErr RoundArtTree(const SmartRoundParams& params, AIArtHandle art);
ASErr ApplyToSelection(SmartRoundParams& params, bool preview);
}  // namespace qm::smart_round

namespace qm::offset_round {
// `firstArt` and its following siblings, processed into `targetGroup`.
ASErr OffsetRoundTree(OffsetRoundParams& params, AIArtHandle firstArt, AIArtHandle targetGroup);
ASErr OffsetRoundTreeUnited(OffsetRoundParams& params, AIArtHandle firstArt, AIArtHandle targetGroup);
ASErr ApplyToSelection(OffsetRoundParams& params, bool preview);
ASErr HighSpeedOffsetRound(OffsetRoundParams& params);
}  // namespace qm::offset_round

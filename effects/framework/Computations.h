// The effect computations the controllers call; each answers the system's
// codes ('SEGM', 'noEf', '!sel' ...), which the controllers pass on or
// treat as success.
#pragma once

#include "effects/blow/Blow.h"
#include "effects/offsetround/OffsetRound.h"
#include "effects/smartround/SmartRound.h"

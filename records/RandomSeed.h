// The process-wide current random seed that the random effects draw from and
// that their records store when written, and the tick-count seed that a
// fresh record or a reset to the factory values starts from.
#pragma once

#include <cstdint>

namespace qm {

// The current random seed, always in 0 .. 2^31-1.
std::int32_t CurrentRandomSeed();

// Sets the current random seed; bit 31 is cleared so the stored value stays
// in 0 .. 2^31-1.
void SetCurrentRandomSeed(std::int32_t seed);

// A new seed from the milliseconds of a monotonic clock, bit 31 cleared.
std::int32_t TickCountSeed();

}  // namespace qm

#include "core/RandomGenerator.h"

namespace quillhost {

void RandomGenerator::seed(std::int32_t seed) {
  seed_ = seed;
  // Through unsigned so that negative seeds are distinct and defined.
  state_ = static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed));
}

// SplitMix64: every step is fixed-width integer arithmetic, so the sequence
// is the same wherever it runs; neighbouring seeds give unrelated sequences.
double RandomGenerator::next() {
  state_ += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  // The top 53 bits scaled by 2^-53 are exact in a double and stay below 1.
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

}  // namespace quillhost

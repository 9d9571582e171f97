// The host's random generator. Written out rather than taken from <random>:
// the standard distributions are implementation-defined, and a seeded effect
// must draw the same numbers on every machine and with every library.
#pragma once

#include <cstdint>

namespace quillhost {

class RandomGenerator {
 public:
  // Restarts the sequence; the seed is kept as given for GetRndSeed.
  void seed(std::int32_t seed);
  std::int32_t currentSeed() const { return seed_; }
  // Uniform in [0, 1), 53 random bits.
  double next();

 private:
  std::int32_t seed_ = 0;
  std::uint64_t state_ = 0;
};

}  // namespace quillhost

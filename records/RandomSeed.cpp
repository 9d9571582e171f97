/*
 * Holds one seed in a file-local global and makes fresh seeds from a steady-clock millisecond
 * count; the setter and TickCountSeed both mask with 0x7FFFFFFF, so -1 becomes 2147483647.
 */
#include "records/RandomSeed.h"

#include <chrono>

namespace qm {
namespace {

constexpr std::uint32_t kSeedMask = 0x7FFFFFFFu;

// Touched on the host's user-interface thread only.
std::int32_t g_currentRandomSeed = 0;

}  // namespace

std::int32_t CurrentRandomSeed() { return g_currentRandomSeed; }

void SetCurrentRandomSeed(std::int32_t seed) {
  g_currentRandomSeed = static_cast<std::int32_t>(static_cast<std::uint32_t>(seed) & kSeedMask);
}

std::int32_t TickCountSeed() {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms.count()) & kSeedMask);
}

}  // namespace qm

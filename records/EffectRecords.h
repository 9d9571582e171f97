// Parameter records of the three live effects: plain, trivially copyable
// blocks with the name area first. Flags are 32-bit 0/1, lengths in points,
// angles in radians, random rates as fractions 0..1.
#pragma once

#include <cstdint>
#include <numbers>

#include "records/RandomSeed.h"
#include "records/RecordNames.h"

namespace qm {

struct SmartRoundParams {
  static constexpr const char* kRecordName = "SmartRoundParams";
  static constexpr const char* kFileName = "Quillmorph2_PST_SmartRoundEffect.txt";
  RecordNames names = MakeRecordNames(kFileName);
  std::int32_t uniteCompPath_f = 0;
  std::int32_t nLength_f = 1;
  std::int32_t uLength_f = 1;
  std::int32_t selectedCornersOnly = 0;  // filter and action only; not stored
  std::int32_t constantRatio_f = 0;
  std::int32_t curvatureConstraint_f = 1;
  double nLength = 7.2;
  double uLength = 3.6;
  double effectiveAngle = 170.0 * std::numbers::pi / 180.0;
  std::int32_t spinDelta = 1;  // 0 = 1.0, 1 = 0.1, 2 = 0.01
};

struct OffsetRoundParams {
  static constexpr const char* kRecordName = "OffsetRoundParams";
  static constexpr const char* kFileName = "Quillmorph3_PST_OffsetRoundEffect.txt";
  RecordNames names = MakeRecordNames(kFileName);
  std::int32_t nLength_f = 1;
  std::int32_t uLength_f = 1;
  std::int32_t shrink_f = 0;
  std::int32_t uniteCompPath_f = 1;  // stored inverted under "I"
  std::int32_t nLenRnd_f = 0;
  std::int32_t uLenRnd_f = 0;
  std::int32_t shrinkRnd_f = 0;
  std::int32_t constantRatio_f = 0;
  double nLength = 0.36;
  double uLength = 2.52;
  double shrink = 0.0;  // negative thins, positive thickens
  std::int32_t spinDelta = 2;  // 0 = 1.0, 1 = 0.1, 2 = 0.01, 3 = 0.001
  double nLenUneven = 0.5;
  double uLenUneven = 0.5;
  double shrinkUneven = 0.5;
  std::int32_t randSeed = TickCountSeed();  // replaced by the current seed whenever written
  std::int32_t isLiveEffect = 0;     // working; not stored
  std::int32_t highSpeedMode_f = 0;  // working; not stored
};

struct BlowParams {
  static constexpr const char* kRecordName = "BlowParams";
  static constexpr const char* kFileName = "Quillmorph2_PST_BlowEffect.txt";
  RecordNames names = MakeRecordNames(kFileName);
  double direction = std::numbers::pi;  // 180 degrees
  double density = 12.0;                // strands per inch of outline
  std::int32_t head_f = 0;
  double headSize = 25.0;
  std::int32_t tail_f = 1;
  double tailSize = 25.0;
  double headRound = 0.9;
  double tailRound = 1.0;
  double uneven = 0.0;
  std::int32_t randSeed = TickCountSeed();  // replaced by the current seed whenever written
};

}  // namespace qm

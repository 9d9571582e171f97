// Parameter records of the three live effects: plain, trivially copyable
// blocks with the name area first. Flags are 32-bit 0/1, lengths in points,
// angles in radians, random rates as fractions 0..1.
#pragma once

#include <cstdint>
#include <numbers>

#include "records/RandomSeed.h"
#include "records/RecordNames.h"
#include "records/RecordTable.h"

namespace qm {

// Encode and Decode touch only the members listed in the table below, found by offset, so members
// may be reordered but a key must never change meaning; selectedCornersOnly and the name area are
// never read from or written to the text.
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
  // 170 degrees in radians, about 2.967.
  double effectiveAngle = 170.0 * std::numbers::pi / 180.0;
  std::int32_t spinDelta = 1;  // 0 = 1.0, 1 = 0.1, 2 = 0.01
};

template <>
struct RecordTable<SmartRoundParams> {
  // Decode looks up each key as a one-character string, so keys must be single characters. A fixed
  // value is stored after any value read from the text, so for kOnDefault fields it overrides
  // whatever the "Default Setting" block holds.
  static constexpr RecordField kFields[] = {
      QM_RECORD_FIELD(SmartRoundParams, 'A', kDouble, nLength),
      QM_RECORD_FIELD(SmartRoundParams, 'B', kDouble, uLength),
      QM_RECORD_FIELD(SmartRoundParams, 'C', kDouble, effectiveAngle),
      QM_RECORD_FIELD(SmartRoundParams, 'D', kFlag, curvatureConstraint_f, kWhenMissing, 1.0),
      QM_RECORD_FIELD(SmartRoundParams, 'E', kFlag, constantRatio_f, kWhenMissing, 0.0),
      QM_RECORD_FIELD(SmartRoundParams, 'G', kInt, spinDelta, kMissingOrDefault, 1.0),
      QM_RECORD_FIELD(SmartRoundParams, 'H', kFlag, nLength_f),
      QM_RECORD_FIELD(SmartRoundParams, 'I', kFlag, uLength_f),
      QM_RECORD_FIELD(SmartRoundParams, 'J', kFlag, uniteCompPath_f, kMissingOrDefault, 0.0),
  };
  // This record has no seed, so there is nothing to refresh before writing.
  static void BeforeEncode(SmartRoundParams&) {}
  // Blocks written before the two switches existed round a side exactly when
  // its length is not zero.
  static void AfterDecode(SmartRoundParams& r, std::int32_t index, const FoundKeys& found) {
    const bool isDefault = index == kDefaultSettingIndex;
    if (isDefault || !found.Has('H')) r.nLength_f = r.nLength != 0.0 ? 1 : 0;
    if (isDefault || !found.Has('I')) r.uLength_f = r.uLength != 0.0 ? 1 : 0;
  }
};

struct OffsetRoundParams {
  static constexpr const char* kRecordName = "OffsetRoundParams";
  static constexpr const char* kFileName = "Quillmorph3_PST_OffsetRoundEffect.txt";
  RecordNames names = MakeRecordNames(kFileName);
  std::int32_t nLength_f = 1;
  std::int32_t uLength_f = 1;
  std::int32_t shrink_f = 0;
  // Inverted on both sides: a value of 1 is written as "I\t0", and reading "I\t0" stores 1.
  // ReadFlag turns any text other than "0" into 1, so "I\t" with nothing after it stores 0 here.
  std::int32_t uniteCompPath_f = 1;  // stored inverted under "I"
  std::int32_t nLenRnd_f = 0;
  std::int32_t uLenRnd_f = 0;
  std::int32_t shrinkRnd_f = 0;
  std::int32_t constantRatio_f = 0;
  double nLength = 0.36;
  double uLength = 2.52;
  double shrink = 0.0;  // negative thins, positive thickens
  // Key "H" is kOnDefault with 2.0: the "Default Setting" block always resets spinDelta to 2,
  // while a missing "H" in another block keeps the current value.
  std::int32_t spinDelta = 2;  // 0 = 1.0, 1 = 0.1, 2 = 0.01, 3 = 0.001
  double nLenUneven = 0.5;
  double uLenUneven = 0.5;
  double shrinkUneven = 0.5;
  std::int32_t randSeed = TickCountSeed();  // replaced by the current seed whenever written
  std::int32_t isLiveEffect = 0;     // working; not stored
  std::int32_t highSpeedMode_f = 0;  // working; not stored
};

template <>
struct RecordTable<OffsetRoundParams> {
  // The seed uses the lowercase key "a"; its uppercase counterparts run from "A" to "O".
  static constexpr RecordField kFields[] = {
      QM_RECORD_FIELD(OffsetRoundParams, 'A', kDouble, nLength),
      QM_RECORD_FIELD(OffsetRoundParams, 'B', kDouble, uLength),
      QM_RECORD_FIELD(OffsetRoundParams, 'C', kDouble, shrink),
      QM_RECORD_FIELD(OffsetRoundParams, 'D', kFlag, nLength_f),
      QM_RECORD_FIELD(OffsetRoundParams, 'E', kFlag, uLength_f),
      QM_RECORD_FIELD(OffsetRoundParams, 'F', kFlag, shrink_f),
      QM_RECORD_FIELD(OffsetRoundParams, 'G', kFlag, constantRatio_f),
      QM_RECORD_FIELD(OffsetRoundParams, 'H', kInt, spinDelta, kOnDefault, 2.0),
      // Stored as "interference", the inverse of uniting the compound path.
      QM_RECORD_FIELD(OffsetRoundParams, 'I', kFlag, uniteCompPath_f, kNoFixed, 0.0, true),
      QM_RECORD_FIELD(OffsetRoundParams, 'J', kFlag, nLenRnd_f),
      QM_RECORD_FIELD(OffsetRoundParams, 'K', kDouble, nLenUneven),
      QM_RECORD_FIELD(OffsetRoundParams, 'L', kFlag, uLenRnd_f),
      QM_RECORD_FIELD(OffsetRoundParams, 'M', kDouble, uLenUneven),
      QM_RECORD_FIELD(OffsetRoundParams, 'N', kFlag, shrinkRnd_f),
      QM_RECORD_FIELD(OffsetRoundParams, 'O', kDouble, shrinkUneven),
      QM_RECORD_FIELD(OffsetRoundParams, 'a', kInt, randSeed),
  };
  // Encode calls this before writing the block, so every block carries the process's current seed.
  // MakeFactorySettings sets that seed to 1 first, so its files come out the same on each run.
  static void BeforeEncode(OffsetRoundParams& r) { r.randSeed = CurrentRandomSeed(); }
  // Only the "Default Setting" block draws a fresh tick-count seed; every other block keeps the
  // seed read from "a".
  static void AfterDecode(OffsetRoundParams& r, std::int32_t index, const FoundKeys&) {
    if (index == kDefaultSettingIndex) r.randSeed = TickCountSeed();
  }
};

// Every member except the name area has a key, "A" to "J".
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

template <>
struct RecordTable<BlowParams> {
  // Direction, density and head_f are forced to their member defaults (pi, 12 and 0) when the
  // "Default Setting" block is read.
  static constexpr RecordField kFields[] = {
      QM_RECORD_FIELD(BlowParams, 'A', kDouble, direction, kOnDefault, std::numbers::pi),
      QM_RECORD_FIELD(BlowParams, 'B', kDouble, density, kOnDefault, 12.0),
      QM_RECORD_FIELD(BlowParams, 'C', kFlag, head_f, kOnDefault, 0.0),
      QM_RECORD_FIELD(BlowParams, 'D', kDouble, headSize),
      QM_RECORD_FIELD(BlowParams, 'E', kFlag, tail_f),
      QM_RECORD_FIELD(BlowParams, 'F', kDouble, tailSize),
      QM_RECORD_FIELD(BlowParams, 'G', kDouble, headRound),
      QM_RECORD_FIELD(BlowParams, 'H', kDouble, tailRound),
      QM_RECORD_FIELD(BlowParams, 'I', kDouble, uneven),
      QM_RECORD_FIELD(BlowParams, 'J', kInt, randSeed),
  };
  static void BeforeEncode(BlowParams& r) { r.randSeed = CurrentRandomSeed(); }
  // As for OffsetRoundParams, the seed stored in "Default Setting" never survives a read.
  static void AfterDecode(BlowParams& r, std::int32_t index, const FoundKeys&) {
    if (index == kDefaultSettingIndex) r.randSeed = TickCountSeed();
  }
};

}  // namespace qm

// The preferences record, stored like every parameter record in its own
// preset file.
#pragma once

#include <cstdint>

#include "records/RecordNames.h"
#include "records/RecordTable.h"

namespace qm {

struct PrefsData {
  static constexpr const char* kRecordName = "PrefsData";
  static constexpr const char* kFileName = "Quillmorph3_PST_Prefs.txt";

  RecordNames names = MakeRecordNames(kFileName);
  double hitTolerance = 4.0;  // pixels: hit-test tolerance of the tools
  std::int32_t reservedFlag1 = 0;
  std::int32_t reservedFlag2 = 0;
  std::int32_t reservedFlag3 = 0;
};

template <>
struct RecordTable<PrefsData> : NoRecordHooks<PrefsData> {
  static constexpr RecordField kFields[] = {
      QM_RECORD_FIELD(PrefsData, 'A', kDouble, hitTolerance, kMissingOrDefault, 4.0),
      QM_RECORD_FIELD(PrefsData, 'B', kFlag, reservedFlag1, kMissingOrDefault, 0.0),
      QM_RECORD_FIELD(PrefsData, 'C', kFlag, reservedFlag2, kMissingOrDefault, 0.0),
      QM_RECORD_FIELD(PrefsData, 'D', kFlag, reservedFlag3, kMissingOrDefault, 0.0),
  };
};

}  // namespace qm

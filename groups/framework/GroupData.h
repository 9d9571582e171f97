// The parameter text a live group object keeps in its own data: the record
// of its kind in the preset text form with an empty preset name, data
// version 1.0. Documents keep their look from this text alone, so the
// reader takes nothing it cannot fully account for: a text that is cut off,
// damaged, written by another version or by another kind is refused with a
// code and the record is left as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "QMCodes.h"
#include "presets/RecordCodec.h"
#include "records/GroupRecords.h"
#include "records/RecordTable.h"

namespace qm {

// The object's data has a version other than 1.0.
inline constexpr ASErr kGroupDataVersionErr = FourCharCode("GRP?");
// The data of version 1.0 is not a whole record text of the object's kind
// (cut off, a line or value that does not parse, a key of another kind, a
// key missing or repeated, a value outside what the kind can compute).
inline constexpr ASErr kGroupDataDamagedErr = FourCharCode("GRP!");

struct GroupDataVersion {
  std::int32_t major = 0;
  std::int32_t minor = 0;
};
inline constexpr GroupDataVersion kGroupDataVersion{1, 0};

// Size of the work buffer the data is read into; longer data is refused.
inline constexpr std::size_t kGroupDataCapacity = 32768;

// Checks that `text` is one complete block of the record kind with table
// `fields`: first line "$" TAB CR LF, then one "key TAB value CR LF" line per
// field of the table, each key once, each value a whole number or real of the
// field's kind and nothing else. kNoErr or kGroupDataDamagedErr.
ASErr CheckGroupDataText(std::string_view text, std::span<const RecordField> fields);

// Whether a decoded record holds values its computation can work with
// (enumerations in range, reals finite). The computations mend what the
// panel refuses but old data may hold (a step count below 2), so those pass.
bool GroupParamsUsable(const BlurredPathPGParams& record);
bool GroupParamsUsable(const RotateMirrorPGParams& record);
bool GroupParamsUsable(const WallpaperPGParams& record);

// The text to store for `record`: its block with an empty preset name.
template <typename Record>
ASErr EncodeGroupData(const Record& record, std::string& out) {
  Record unnamed = record;
  unnamed.names.presetName[0] = '\0';
  std::string text;
  if (ASErr code = EncodeRecord(unnamed, text)) return code;
  out = std::move(text);
  return kNoErr;
}

// Reads the stored text of an object whose data has `version` into
// `record`. Nothing is changed unless every check passes.
template <typename Record>
ASErr DecodeGroupData(GroupDataVersion version, std::string_view text, Record& record) {
  if (version.major != kGroupDataVersion.major || version.minor != kGroupDataVersion.minor) {
    return kGroupDataVersionErr;
  }
  if (text.size() > kGroupDataCapacity) return kGroupDataDamagedErr;
  if (ASErr code = CheckGroupDataText(text, RecordTable<Record>::kFields)) return code;
  Record decoded = record;
  if (ASErr code = DecodeRecord(text, decoded, kGroupDataIndex)) return code;
  if (!GroupParamsUsable(decoded)) return kGroupDataDamagedErr;
  record = decoded;
  return kNoErr;
}

}  // namespace qm

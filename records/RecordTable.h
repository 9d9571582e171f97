// How a parameter record is stored as text: each record kind has a table of
// its stored fields (key letter, value kind, where the field lies in the
// record, and when it takes a fixed value instead of the text), kept beside
// the record's struct, plus what happens before it is written and after it
// is read. The codec in presets/ walks these tables; it knows value kinds,
// not records.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qm {

// Record index: which block of a preset file a text comes from.
inline constexpr std::int32_t kLastSettingIndex = -1;     // "Last Setting"
inline constexpr std::int32_t kDefaultSettingIndex = -2;  // "Default Setting"
inline constexpr std::int32_t kGroupDataIndex = -3;       // a group object's data
// 0 and up: user presets.

// Value kinds. Multi-part values ("x,y") store their parts in order.
enum class ValueKind : std::uint8_t {
  kLong = 0,           // int32, "%ld"
  kShort = 1,          // int16, "%hd"
  kPascalText = 4,     // length-prefixed text, the characters
  kConvertedText = 5,  // length-prefixed text, converted on reading, never written
  kFlag = 6,           // int32 flag, "1"/"0"; only "0" reads as 0
  kFloat = 7,          // float, "%.6f" / "%f"
  kDouble = 8,         // double, "%.6lf" / "%lf"
  kFixed = 9,          // 16.16 fixed point int32, as a real "%.6f" / "%f"
  kULong = 10,         // uint32, "%lu"
  kInt = 11,           // int32, "%d"
  kPoint = 12,         // two doubles, "%.6lf,%.6lf"
  kColor = 13,         // kind and four components, "%hd,%.6lf,%.6lf,%.6lf,%.6lf"
  kThreeUShort = 14,   // three uint16, "%hud,%hud,%hud" (each number then a "d")
};

// When a field takes its kind's fixed value instead of (or regardless of)
// the text.
enum FixedRule : std::uint8_t {
  kNoFixed = 0,
  kWhenMissing = 1,  // the key is missing from the block
  kOnDefault = 2,    // the "Default Setting" block is read
  kMissingOrDefault = 3,
};

// One stored field of a record.
struct RecordField {
  char key;
  ValueKind kind;
  std::size_t offset;
  FixedRule rule = kNoFixed;
  double fixedValue = 0.0;
  bool inverted = false;  // a flag stored as its inverse
};

// The keys found in one block, one bit per key letter ('A'..'z').
class FoundKeys {
 public:
  void Set(char key) { bits_ |= Bit(key); }
  bool Has(char key) const { return (bits_ & Bit(key)) != 0; }

 private:
  static std::uint64_t Bit(char key) { return std::uint64_t{1} << static_cast<unsigned>(key - 'A'); }
  std::uint64_t bits_ = 0;
};

// Per record kind: `kFields`, its stored fields in the order they are
// written, and the hooks `BeforeEncode(Record&)` and
// `AfterDecode(Record&, index, const FoundKeys&)`. Specialised beside each
// record.
template <typename Record>
struct RecordTable;

// Hooks for a record that stores its fields and nothing more.
template <typename Record>
struct NoRecordHooks {
  static void BeforeEncode(Record&) {}
  static void AfterDecode(Record&, std::int32_t, const FoundKeys&) {}
};

}  // namespace qm

// One table entry: key letter, value kind (ValueKind::kind), member, and
// optionally the fixed rule, fixed value and inversion.
#define QM_RECORD_FIELD(Record, key, kind, member, ...) \
  ::qm::RecordField { key, ::qm::ValueKind::kind, offsetof(Record, member), __VA_ARGS__ }

// Feeds arbitrary text to the record reader: FindValue for every key a record
// uses (and a few odd ones), then DecodeRecord into every record kind at every
// kind of record index. Each decoded record is written back and read again,
// which must agree with itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "presets/RecordCodec.h"
#include "records/RandomSeed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static const char* const kKeys[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J",
                                      "K", "L", "M", "N", "O", "P", "Q", "a", "", "$", "AB"};
  for (const char* key : kKeys) {
    const auto value = qm::FindValue(text, key);
    if (value && value->size() > qm::kMaxValueLength) std::abort();
  }
  (void)qm::BlockTitle(text);

  qm::SetCurrentRandomSeed(7);
  for (const qm::RecordKind& kind : qm::RecordKinds()) {
    for (std::int32_t index : {qm::kDefaultSettingIndex, qm::kLastSettingIndex, qm::kGroupDataIndex, 0}) {
      std::vector<unsigned char> memory(kind.size);
      kind.fillDefaults(memory.data());
      auto& names = *reinterpret_cast<qm::RecordNames*>(memory.data());
      if (qm::DecodeRecord(text, names, kind.size, index) != qm::kNoErr) std::abort();
      // Whatever was read writes a block that reads back to the same text.
      std::string once;
      if (qm::EncodeRecord(names, kind.size, once) != qm::kNoErr) std::abort();
      if (qm::DecodeRecord(once, names, kind.size, 0) != qm::kNoErr) std::abort();
      std::string twice;
      if (qm::EncodeRecord(names, kind.size, twice) != qm::kNoErr) std::abort();
      if (once != twice) std::abort();
    }
  }
  return 0;
}

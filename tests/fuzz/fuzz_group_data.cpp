// Feeds arbitrary bytes to the group data reader of every group kind. The
// first two bytes pick the data version (most inputs keep 1.0 so the text
// reader is reached). A refused text must leave the record exactly as it
// was; an accepted one must write a text that reads back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "groups/framework/GroupData.h"

namespace {

template <typename Record>
void Check(qm::GroupDataVersion version, std::string_view text) {
  Record record;
  std::string before;
  if (qm::EncodeGroupData(record, before) != qm::kNoErr) std::abort();
  const ASErr code = qm::DecodeGroupData(version, text, record);
  std::string after;
  if (qm::EncodeGroupData(record, after) != qm::kNoErr) std::abort();
  if (code != qm::kNoErr) {
    if (code != qm::kGroupDataVersionErr && code != qm::kGroupDataDamagedErr) std::abort();
    if (after != before) std::abort();
    return;
  }
  Record again;
  if (qm::DecodeGroupData(qm::kGroupDataVersion, after, again) != qm::kNoErr) std::abort();
  std::string twice;
  if (qm::EncodeGroupData(again, twice) != qm::kNoErr) std::abort();
  if (twice != after) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // Byte values 0..249 keep 1.0; the rest name other versions.
  const qm::GroupDataVersion version{data[0] < 250 ? 1 : data[0] - 250, data[1] < 250 ? 0 : data[1] - 249};
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  Check<qm::BlurredPathPGParams>(version, text);
  Check<qm::RotateMirrorPGParams>(version, text);
  Check<qm::WallpaperPGParams>(version, text);
  return 0;
}

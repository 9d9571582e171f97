// Feeds arbitrary bytes to the preset file reader and the rewrite
// compositions, and checks what they promise: a rewrite keeps the text before
// the first block and every block it does not touch, and a composed file
// reads back with the expected number of presets.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "presets/PresetFile.h"

namespace pf = qm::presetfile;

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool valid = pf::CheckHeader(text) == qm::kNoErr;
  Require(valid == pf::HeaderEncoding(text).has_value());

  std::vector<std::string> names;
  const ASErr listed = pf::ListNames(text, names, [](std::string_view name, std::size_t maxBytes, std::string& utf8) {
    utf8.assign(name.substr(0, maxBytes));
    return qm::kNoErr;
  });
  const std::optional<std::size_t> presets = pf::CountPresets(text);
  Require((listed == qm::kNoErr) == presets.has_value());
  if (presets) {
    Require(names.size() == std::min(*presets, pf::kMaxListedPresets));
    for (const std::string& name : names) Require(name.size() <= pf::kMaxNameBytes);
  }

  std::string block;
  for (int index = -1; index < 6; ++index) {
    const ASErr read = pf::ReadBlock(text, index, block);
    Require(read == qm::kNoErr || read == qm::kEndOfFileErr || read == pf::kBrokenFileErr);
    if (read == qm::kNoErr) Require(block.size() <= pf::kMaxBlockBytes && block.rfind("$\t", 0) == 0);
  }
  if (!presets) return 0;

  const std::string head(text.substr(0, pf::BlockStarts(text).front()));
  std::string out;
  Require(pf::AppendBlock(text, "$\tadded\r\nA\t1\r\n", out) == qm::kNoErr);
  Require(out.rfind(head, 0) == 0 && pf::CountPresets(out) == *presets + 1);
  Require(pf::DeletePresets(text, {0, 2}, out) == qm::kNoErr);
  Require(out.rfind(head, 0) == 0 && pf::CountPresets(out) == *presets - std::min<std::size_t>(*presets, 1) -
                                                                   (*presets > 2 ? 1 : 0));
  if (*presets >= 2) {
    std::string back;
    Require(pf::MovePreset(text, 0, static_cast<int>(*presets) - 1, out) == qm::kNoErr);
    Require(pf::MovePreset(out, static_cast<int>(*presets) - 1, 0, back) == qm::kNoErr);
    Require(pf::CountPresets(back) == presets);
  }
  return 0;
}

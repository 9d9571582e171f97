// Feeds arbitrary text to the session-script reader: splitting into words
// and checking every command's arguments. Running is left out on purpose:
// a fuzzed `save` would write files anywhere.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "script/ScriptPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)quillhost::ScriptPlayer::check(text);
  return 0;
}

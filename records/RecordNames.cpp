#include "records/RecordNames.h"

#include <cstring>

namespace qm {

std::size_t Utf8PrefixLength(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  // Walk back from the cut to the start of the character it falls in; keep
  // that character only when all of its bytes fit.
  std::size_t cut = maxBytes;
  std::size_t start = cut;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && cut - start < 3) --start;
  const auto lead = static_cast<unsigned char>(text[start]);
  std::size_t length = 1;
  if (lead >= 0xF0 && lead < 0xF8) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = lead < 0xF0 ? 3 : 1;
  } else if (lead >= 0xC0) {
    length = 2;
  }
  if (start == cut) return cut;  // the cut falls on a character start
  return start + length <= cut ? cut : start;
}

void SetRecordText(char (&field)[kRecordTextSize], std::string_view text) {
  const std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  const std::size_t n = Utf8PrefixLength(text, kRecordTextMaxLength);
  std::memset(field, 0, kRecordTextSize);
  if (n != 0) std::memcpy(field, text.data(), n);
}

std::string_view GetRecordText(const char (&field)[kRecordTextSize]) {
  std::size_t n = 0;
  while (n < kRecordTextMaxLength && field[n] != '\0') ++n;
  return {field, n};
}

}  // namespace qm

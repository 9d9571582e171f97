#include "controls/WindowHelpers.h"

#include <cstring>

namespace qm {
namespace {

bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length a lead byte announces; 1 for ASCII and for bytes that cannot
// start a sequence.
std::size_t SequenceLength(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

std::size_t Utf8CutLength(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  if (maxBytes == 0) return 0;
  // Find the lead byte of the sequence holding the last kept byte; a
  // sequence has at most three continuation bytes.
  std::size_t lead = maxBytes - 1;
  std::size_t continuations = 0;
  while (continuations < 3 && lead > 0 && IsContinuationByte(static_cast<unsigned char>(text[lead]))) {
    --lead;
    ++continuations;
  }
  const auto c = static_cast<unsigned char>(text[lead]);
  if (IsContinuationByte(c)) return maxBytes;  // stray bytes with no lead: nothing of ours was split
  const std::size_t length = SequenceLength(c);
  return lead + length > maxBytes ? lead : maxBytes;
}

std::string CutUtf8ToBytes(std::string_view text, std::size_t maxBytes) {
  return std::string(text.substr(0, Utf8CutLength(text, maxBytes)));
}

std::size_t CopyUtf8ToBuffer(std::string_view text, char* buffer, std::size_t bufferSize) {
  if (buffer == nullptr || bufferSize == 0) return 0;
  const std::size_t n = Utf8CutLength(text, bufferSize - 1);
  if (n > 0) std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return n;
}

CascadePoint NextDialogPosition(std::int32_t& cascadeOffsetPx, std::int32_t screenWidthPx,
                                std::int32_t screenHeightPx) {
  const std::int32_t d = cascadeOffsetPx >= 0 && cascadeOffsetPx <= kDialogCascadeLastOffsetPx ? cascadeOffsetPx : 0;
  cascadeOffsetPx = d + kDialogCascadeStepPx;
  return {d + screenWidthPx / 9, d + screenHeightPx / 9};
}

}  // namespace qm

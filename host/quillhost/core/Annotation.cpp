/*
 * Measures UTF-8 text with the fixed cell metric. TextBounds walks the bytes through Decode, which
 * yields one code point and its byte length. Each character adds a wide or narrow cell width to
 * the current line, and each '\n' closes the line and starts another. The rectangle is as wide as
 * the widest line and one line height tall per line.
 */
#include "core/Annotation.h"

#include <algorithm>
#include <cstdint>

namespace quillhost {

namespace {

// East Asian wide and full-width ranges.
bool IsWide(std::uint32_t code) {
  return (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0x303E) ||
         (code >= 0x3041 && code <= 0x33FF) || (code >= 0x3400 && code <= 0x4DBF) ||
         (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0xA000 && code <= 0xA4CF) ||
         (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
         (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
         (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x20000 && code <= 0x3FFFD);
}

// The code point at text[at] and its length in bytes; length 0 for a byte
// that starts no valid sequence.
std::uint32_t Decode(std::string_view text, std::size_t at, std::size_t& length) {
  // Example: "é" is C3 A9; C3 matches 110xxxxx, so size is 2. The code is (0xC3 & 0x1F) << 6 |
  // (0xA9 & 0x3F) = 0xE9.
  const auto c = static_cast<unsigned char>(text[at]);
  length = 0;
  std::size_t size;
  std::uint32_t min;
  if (c < 0x80) {
    length = 1;
    return c;
  }
  if ((c & 0xE0) == 0xC0)
    size = 2, min = 0x80;
  else if ((c & 0xF0) == 0xE0)
    size = 3, min = 0x800;
  else if ((c & 0xF8) == 0xF0)
    size = 4, min = 0x10000;
  else
    return 0;
  // A sequence cut off by the end of the text is invalid, not read past the end.
  if (at + size > text.size()) return 0;
  // Keeps the lead byte's payload bits: 0x1F for size 2, 0x0F for size 3, 0x07 for size 4.
  std::uint32_t code = c & (0x7F >> size);
  for (std::size_t i = 1; i < size; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  // Rejects overlong forms (below min), values above U+10FFFF and UTF-16 surrogates, so each code
  // point has one accepted encoding.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  length = size;
  return code;
}

}  // namespace

AIRealRect TextBounds(std::string_view text, AIRealPoint topLeft) {
  double widest = 0, line = 0;
  // Starts at 1, so empty text and text ending in '\n' still count their last, possibly empty,
  // line.
  int lines = 1;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = 0;
    const std::uint32_t code = Decode(text, at, length);
    // Advancing a single byte lets the next valid sequence start at the following byte.
    if (length == 0) {
      line += kNarrowCellWidth;
      ++at;
      continue;
    }
    at += length;
    if (code == '\n') {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
      continue;
    }
    line += IsWide(code) ? kWideCellWidth : kNarrowCellWidth;
  }
  widest = std::max(widest, line);
  return AIRealRect{topLeft.h, topLeft.v, topLeft.h + widest, topLeft.v + lines * kTextLineHeight};
}

}  // namespace quillhost

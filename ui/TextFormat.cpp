/*
 * Formats numbers with std::to_chars, so the output never depends on the process locale. Colours
 * are written as lowercase hex and text is escaped with XML entities.
 */
#include "ui/TextFormat.h"

#include <charconv>

namespace qm::ui::text {

std::string Number(double value) {
  // This also catches negative zero, which compares equal to 0 and would otherwise print as "-0".
  if (value == 0) return "0";
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // A 64-byte buffer fits any shortest double form; on failure the value falls back to "0".
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

std::string Number(long long value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

std::string Colour(Rgb colour) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s = "#";
  // Each channel becomes two hex digits, high nibble first; for example r 255, g 0, b 16 gives
  // "#ff0010".
  for (unsigned v : {unsigned{colour.r}, unsigned{colour.g}, unsigned{colour.b}}) {
    s += kHex[v >> 4];
    s += kHex[v & 15];
  }
  return s;
}

std::string XmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        // Control characters other than tab and line feed are not allowed in XML 1.0.
        if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') {
          out += ' ';
        } else {
          out += ch;
        }
    }
  }
  return out;
}

}  // namespace qm::ui::text

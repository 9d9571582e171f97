/*
 * Percent-escapes plug-in group data for an SVG attribute, reads it back, and parses the data's
 * major.minor version text. Encoding writes each escaped byte as two upper-case hex digits.
 * Decoding accepts either case and fails on a truncated or non-hex escape.
 */
#include "svg/SvgPluginGroups.h"

#include <charconv>

namespace quillhost {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool NeedsEscape(unsigned char c) {
  return c < 0x20 || c > 0x7E || c == '%' || c == '"' || c == '&' || c == '<' || c == '>' || c == '\'';
}

std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars takes a leading minus but no plus sign or spaces. Empty text, overflow, trailing
  // characters and values outside 0 to 65535 all give nullopt.
  if (text.empty() || ec != std::errc{} || ptr != end || value < 0 || value > 65535) return std::nullopt;
  return value;
}

}  // namespace

// This is a prefix test, so the name, version, data and art attributes all match it.
bool IsSvgGroupAttribute(std::string_view name) { return name.starts_with("data-qm-plugin-group"); }

std::string EncodeGroupDataAttribute(std::string_view data) {
  std::string out;
  out.reserve(data.size());
  for (const char c : data) {
    const auto byte = static_cast<unsigned char>(c);
    if (NeedsEscape(byte)) {
      out += '%';
      // A tab, byte 9, becomes "%09": the high nibble 0 and the low nibble 9 each index the digit
      // table.
      out += kHexDigits[byte >> 4];
      out += kHexDigits[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> DecodeGroupDataAttribute(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both hex digits must exist, so a '%' in the last or second-to-last position fails.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

std::optional<GroupDataVersionText> ParseGroupDataVersion(std::string_view text) {
  const std::size_t dot = text.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const auto major = WholeNumber(text.substr(0, dot));
  // The text is split at the first dot, so "1.2.3" fails because the minor part has trailing text.
  const auto minor = WholeNumber(text.substr(dot + 1));
  if (!major || !minor) return std::nullopt;
  return GroupDataVersionText{*major, *minor};
}

}  // namespace quillhost

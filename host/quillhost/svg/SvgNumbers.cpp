/*
 * Reads and writes SVG numbers through std::to_chars and std::from_chars, so the process locale
 * never affects them. ScanNumber scans SVG number syntax by hand to find where a number ends, then
 * gives exactly that span to from_chars. ParseNumber, SkipSeparator and Trim build on the same
 * white-space rule, and AppendNumber writes the shortest form that reads back to the same value.
 */
#include "svg/SvgNumbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace quillhost::svg {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void AppendNumber(std::string& out, double value) {
  if (value == 0) {  // also catches -0, which would read as a stray sign
    out += '0';
    return;
  }
  std::array<char, 32> buffer{};
  // to_chars without a format gives the shortest round-trip form and never
  // consults the locale.
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  // Any conversion failure falls back to "0", so the output is always a readable number.
  if (error != std::errc()) {
    out += '0';
    return;
  }
  out.append(buffer.data(), end);
}

std::string FormatNumber(double value) {
  std::string out;
  AppendNumber(out, value);
  return out;
}

void SkipSpaces(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && IsSvgSpace(text[pos])) ++pos;
}

void SkipSeparator(std::string_view text, std::size_t& pos) {
  SkipSpaces(text, pos);
  if (pos < text.size() && text[pos] == ',') {
    ++pos;
    SkipSpaces(text, pos);
  }
}

std::optional<double> ScanNumber(std::string_view text, std::size_t& pos) {
  std::size_t p = pos;
  SkipSpaces(text, p);
  const std::size_t start = p;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
  const std::size_t mantissa = p;
  bool wholePartNonZero = false;
  for (; p < text.size() && IsDigit(text[p]); ++p) wholePartNonZero = wholePartNonZero || text[p] != '0';
  bool digits = p > mantissa;
  if (p < text.size() && text[p] == '.') {
    const std::size_t fraction = ++p;
    while (p < text.size() && IsDigit(text[p])) ++p;
    digits = digits || p > fraction;
  }
  // Text such as "-" or "." alone has no digits and fails here, leaving pos unchanged.
  if (!digits) return std::nullopt;
  bool hasExponent = false;
  bool negativeExponent = false;
  // An exponent only counts with digits after it: "2em" is 2 followed by a unit.
  if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
    std::size_t q = p + 1;
    // The sign is noted before it is skipped, but it is only used if exponent digits follow.
    const bool minus = q < text.size() && text[q] == '-';
    if (q < text.size() && (text[q] == '+' || text[q] == '-')) ++q;
    const std::size_t exponent = q;
    while (q < text.size() && IsDigit(text[q])) ++q;
    if (q > exponent) {
      p = q;
      hasExponent = true;
      negativeExponent = minus;
    }
  }
  // from_chars takes no leading '+'.
  const std::size_t first = text[start] == '+' ? start + 1 : start;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data() + first, text.data() + p, value);
  if (error == std::errc::result_out_of_range) {
    // Too small to represent reads as zero; too large is an error.
    const bool tiny = hasExponent ? negativeExponent : !wholePartNonZero;
    if (!tiny) return std::nullopt;
    value = text[start] == '-' ? -0.0 : 0.0;
  } else if (error != std::errc() || end != text.data() + p || !std::isfinite(value)) {
    return std::nullopt;
  }
  pos = p;
  return value;
}

std::optional<double> ParseNumber(std::string_view text) {
  text = Trim(text);
  std::size_t pos = 0;
  const auto value = ScanNumber(text, pos);
  // Anything left after the number is refused, so "2px" does not parse.
  if (!value || pos != text.size()) return std::nullopt;
  return value;
}

std::string_view Trim(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && IsSvgSpace(text[begin])) ++begin;
  std::size_t end = text.size();
  while (end > begin && IsSvgSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace quillhost::svg

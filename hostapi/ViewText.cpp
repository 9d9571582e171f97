/*
 * Converts between lengths in points and the texts shown in option fields, using the host user
 * suite's length formatter and parser when they are present. It also handles plain numbers and
 * UTF-8 cuts without the process locale. Ruler unit codes pass through DisplayUnitsFor or
 * ParseUnitsFor before reaching the host, so a missing or unknown code falls back to points for
 * display and to the plain parser for input.
 */
#include "hostapi/ViewText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "QMCodes.h"
#include "QMSuites.h"
#include "QMTypes.h"
#include "hostapi/Globals.h"
#include "hostapi/HostSuites.h"

namespace qm {
namespace {

bool IsHostUnit(std::int16_t units) { return units >= kPointsUnits && units <= kMetersUnits; }

// Bytes of the UTF-8 sequence `text` starts with, or 1 when the bytes there
// are no complete, valid sequence's start.
std::size_t SequenceLength(std::string_view text) {
  // Called only with non-empty text, because CutToCharacters checks end < size first. The lead
  // byte's high bits give the length: 110xxxxx means two bytes, 1110xxxx three, 11110xxx four.
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  if ((lead & 0xE0u) == 0xC0u)
    length = 2;
  else if ((lead & 0xF0u) == 0xE0u)
    length = 3;
  else if ((lead & 0xF8u) == 0xF0u)
    length = 4;
  // A truncated sequence, or a following byte that is not 10xxxxxx, makes the lead count as a
  // single byte, so a cut never runs past the text.
  if (length == 1 || length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u) return 1;
  return length;
}

}  // namespace

std::int16_t DisplayUnitsFor(std::int16_t rulerUnits) {
  return IsHostUnit(rulerUnits) ? rulerUnits : static_cast<std::int16_t>(kPointsUnits);
}

std::int16_t ParseUnitsFor(std::int16_t rulerUnits) { return IsHostUnit(rulerUnits) ? rulerUnits : 0; }

std::int16_t DocumentRulerUnits() {
  const QuillmorphGlobals* globals = Globals();
  return globals != nullptr ? globals->rulerUnits : 0;
}

std::string FormatLengthText(double points, std::int16_t rulerUnits) {
  if (const AIUserSuite* user = Suites().user; user != nullptr && user->FormatLength != nullptr) {
    char text[kLengthTextMaxBytes + 1] = {};
    if (user->FormatLength(points, DisplayUnitsFor(rulerUnits), kLengthPrecision, text, sizeof text) == kNoErr)
      return std::string(text, std::find(text, text + kLengthTextMaxBytes, '\0'));
  }
  return PlainNumber(points, kLengthPrecision) + " pt";
}

std::optional<double> ParseLengthText(std::string_view text, std::int16_t rulerUnits) {
  const AIUserSuite* user = Suites().user;
  if (user == nullptr || user->ParseLength == nullptr) return std::nullopt;
  // The host reads up to a NUL; one typed inside the text ends it there too.
  const std::string terminated(text.substr(0, text.find('\0')));
  AIReal points = 0;
  AIBoolean valid = 0;
  if (user->ParseLength(terminated.c_str(), ParseUnitsFor(rulerUnits), &points, &valid) != kNoErr || valid == 0)
    return std::nullopt;
  // Clamping cannot make a NaN a length, and an infinity is no length typed.
  if (!std::isfinite(points)) return std::nullopt;
  return points;
}

std::optional<double> LeadingNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // std::from_chars accepts a leading '-' but not '+', so a '+' is stripped here and "+-" is
  // refused as no number.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  double value = 0;
  // Fixed format only, so "1e3" reads as 1 and the rest is ignored, just as units after the number
  // are.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string PlainNumber(double value, int decimals) {
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  // A value whose digits do not fit the buffer gives "0".
  if (ec != std::errc()) return "0";
  std::string text(buffer, end);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // With 4 decimals, -0.00001 formats as "-0.0000", which is trimmed to "-0" and then shown as
  // "0".
  if (text == "-0") text = "0";
  return text;
}

std::string CutToCharacters(std::string_view text, std::size_t maxCharacters) {
  std::size_t end = 0;
  // Each step advances by one character's byte length: for "aé", a maximum of 1 stops after 1 byte
  // and a maximum of 2 after 3 bytes.
  for (std::size_t count = 0; count < maxCharacters && end < text.size(); ++count)
    end += SequenceLength(text.substr(end));
  return std::string(text.substr(0, end));
}

}  // namespace qm

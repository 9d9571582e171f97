/*
 * Converts between lengths in points and the text a person reads or types in a ruler unit. A fixed
 * table gives each unit's code, its size in points and its suffix. FormatLength divides by that
 * size and writes fixed notation with std::to_chars. ParseLength scans the number by hand, reads
 * it with std::from_chars and multiplies by the size of the unit named by the suffix or the code.
 * Neither function depends on the C locale.
 */
#include "core/Units.h"

#include <array>
#include <charconv>
#include <cmath>

#include "QMTypes.h"

namespace quillhost {

namespace {

// There are 25.4 millimetres and 72 points to the inch.
constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// Q and H are both a quarter millimetre: Q for lengths, H for type sizes.
constexpr std::array<RulerUnit, 11> kRulerUnits = {{
    {kPointsUnits, 1.0, "pt"},
    {kPicasUnits, 12.0, "pc"},
    {kInchesUnits, 72.0, "in"},
    {kMillimetersUnits, kPointsPerMillimetre, "mm"},
    {kCentimetersUnits, 10.0 * kPointsPerMillimetre, "cm"},
    {kPixelsUnits, 1.0, "px"},
    {kQUnits, 0.25 * kPointsPerMillimetre, "Q"},
    {kHUnits, 0.25 * kPointsPerMillimetre, "H"},
    {kFeetUnits, 864.0, "ft"},
    {kYardsUnits, 2592.0, "yd"},
    {kMetersUnits, 1000.0 * kPointsPerMillimetre, "m"},
}};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The comparison ignores case for ASCII letters only, so "MM" and "Mm" both match "mm".
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// The first unit in table order wins, so "h" matches H and "q" matches Q.
const RulerUnit* UnitWithSuffix(std::string_view suffix) {
  for (const RulerUnit& unit : kRulerUnits)
    if (SameLetters(suffix, unit.suffix)) return &unit;
  return nullptr;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

const RulerUnit* FindRulerUnit(std::int16_t code) {
  for (const RulerUnit& unit : kRulerUnits)
    if (unit.code == code) return &unit;
  return nullptr;
}

std::optional<std::string> FormatLength(double points, std::int16_t units, int precision) {
  const RulerUnit* unit = FindRulerUnit(units);
  if (!unit || precision < 0 || !std::isfinite(points)) return std::nullopt;
  // Example: 36 points in millimetres at precision 2 is 36 / 2.8346… = 12.7, written "12.70" and
  // trimmed to "12.7 mm".
  const double value = points / unit->points;
  // A finite double in fixed notation needs at most 309 integer digits.
  char buffer[400];
  // A precision above 40 is cut to 40 decimals, which keeps the 309 integer digits, the point and
  // the decimals inside the buffer.
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision > 40 ? 40 : precision);
  if (result.ec != std::errc()) return std::nullopt;
  std::string text(buffer, result.ptr);
  // Zeros are trimmed only after a decimal point, so "100" keeps its zeros; precision 0 writes no
  // point at all.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A small negative value rounded to nothing reads as plain zero.
  if (text == "-0") text = "0";
  return text + " " + unit->suffix;
}

std::optional<double> ParseLength(std::string_view text, std::int16_t units) {
  // A code that names no unit fails here, even when the text carries its own suffix.
  const RulerUnit* unit = units == 0 ? FindRulerUnit(kPointsUnits) : FindRulerUnit(units);
  if (!unit) return std::nullopt;
  text = Trim(text);
  bool negative = false;
  // The sign is taken off by hand and applied to the value at the end.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::size_t end = 0;
  std::size_t digits = 0;
  bool point = false;
  // The scan stops at the first character that is neither a digit nor the first point; what
  // follows may only be blanks and a suffix.
  for (; end < text.size(); ++end) {
    if (IsDigit(text[end]))
      ++digits;
    else if (text[end] == '.' && !point)
      point = true;
    else
      break;
  }
  // An empty text, or a bare point or sign, has no digit and fails.
  if (digits == 0) return std::nullopt;
  // from_chars takes neither a leading point nor a sign in every library;
  // a leading zero makes ".5" read as "0.5".
  const std::string number = (text.front() == '.' ? "0" : "") + std::string(text.substr(0, end));
  double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
  if (result.ec != std::errc() || result.ptr != number.data() + number.size()) return std::nullopt;
  // Blanks between the number and the suffix are allowed. Example: "-.5 in" takes the sign, reads
  // ".5" as 0.5, finds "in" at 72 points, and gives -36.
  const std::string_view suffix = Trim(text.substr(end));
  if (!suffix.empty()) {
    unit = UnitWithSuffix(suffix);
    if (!unit) return std::nullopt;
  }
  const double points = (negative ? -value : value) * unit->points;
  // A number that reads fine can still overflow once multiplied by the unit's size, as a value
  // near the double limit in yards does.
  if (!std::isfinite(points)) return std::nullopt;
  return points;
}

}  // namespace quillhost

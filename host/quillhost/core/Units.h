// Lengths as a person reads and types them: a number in one of the host's
// ruler units with the unit's suffix. Locale-independent: the plug-in's
// views switch the C locale, and a comma decimal separator must never reach
// a field or a file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillhost {

struct RulerUnit {
  std::int16_t code;   // kPointsUnits ... kMetersUnits
  double points;       // one unit in points
  const char* suffix;  // as written after the number
};

// The unit with this code, or nullptr for a code that names none.
const RulerUnit* FindRulerUnit(std::int16_t code);

// points in `units` with at most `precision` decimals, trailing zeros and a
// bare decimal point dropped, a blank and the unit's suffix after it
// ("12.5 mm"). Nullopt for an unknown unit, a negative precision or a value
// that is not finite.
std::optional<std::string> FormatLength(double points, std::int16_t units, int precision);

// Reads blanks, an optional sign, a decimal number (digits with at most one
// point, at least one digit), blanks, an optional unit suffix in any case,
// blanks. A suffix overrides `units`; without one the number is in `units`,
// or in points for units 0. Nullopt for anything else, for an unknown unit
// and for a result that is not finite.
std::optional<double> ParseLength(std::string_view text, std::int16_t units);

}  // namespace quillhost

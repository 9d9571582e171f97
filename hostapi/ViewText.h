// The texts of the option views' fields: lengths shown and read through the
// host's unit formatter in the document's ruler unit, the plain numbers a
// spin steps, and the info line's cut. Number handling here never depends on
// the process locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

// Digits after the point of a length shown in a field.
inline constexpr std::int32_t kLengthPrecision = 4;
// Most bytes of a length's text.
inline constexpr std::size_t kLengthTextMaxBytes = 128;

// The current document's ruler unit code from the globals; 0 (shown as
// points) without them.
std::int16_t DocumentRulerUnits();
// The unit a length is shown in for the globals' ruler unit code: the code
// itself for the host's eleven units (1 points ... 11 metres), points
// otherwise (no document, an unknown code).
std::int16_t DisplayUnitsFor(std::int16_t rulerUnits);
// The unit typed text is read in: as DisplayUnitsFor, but 0 (the host's
// plain parser, a bare number being points) for codes outside 1..11.
std::int16_t ParseUnitsFor(std::int16_t rulerUnits);

// `points` as the host formats it in the ruler unit with 4 decimals, at most
// 128 bytes. Without the host's user suite, or when it fails, the value in
// points with the suffix " pt": a suffix the parser honours whatever the
// ruler unit, so the text reads back as the same length.
std::string FormatLengthText(double points, std::int16_t rulerUnits);
// A person's text read as a length in points by the host (ParseUnitsFor);
// nullopt when the host says it is not a length, when the result is not
// finite, or without the host's user suite.
std::optional<double> ParseLengthText(std::string_view text, std::int16_t rulerUnits);

// The decimal number `text` starts with ("20 mm" gives 20, " -1.5pt"
// gives -1.5), after blanks and an optional sign; nullopt when it starts
// with none.
std::optional<double> LeadingNumber(std::string_view text);
// `value` with at most `decimals` digits after the point, trailing zeros and
// a bare point removed ("21", "-0.25"); "-0" reads "0".
std::string PlainNumber(double value, int decimals);

// The first `maxCharacters` characters of UTF-8 `text`, never half of one.
// A byte that does not start a valid sequence counts as one character.
std::string CutToCharacters(std::string_view text, std::size_t maxCharacters);

}  // namespace qm

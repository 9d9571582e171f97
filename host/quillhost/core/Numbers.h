// Locale-independent number text for files, scripts and dumps: the views
// set a Japanese C locale later, and a comma decimal separator must never
// reach a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "QMTypes.h"

namespace quillhost {

// "%.17g" as in the C locale: every double reads back exactly.
std::string FormatExact(double value);
// The shortest text that reads back to the same double.
std::string FormatShortest(double value);
// A whole decimal number, optionally signed, with nothing else in text.
// Nullopt for empty text, trailing characters, or a value too large for a
// double; a value too small for one reads as (signed) zero, as SVG path
// data reads it.
std::optional<double> ParseNumber(std::string_view text);
// A host code as logs show it: the number, and its four characters quoted
// when they are printable ("1347571540 'PARM'").
std::string CodeText(ASErr code);
// `text` with its control characters (C0, DEL and, in UTF-8, C1) written as
// \xNN or \u00NN, so that a message quoting it is safe to print; other
// bytes, UTF-8 text included, are kept.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace quillhost

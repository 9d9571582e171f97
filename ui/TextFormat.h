// Internal helpers for the toolkit's text output (JSON and SVG): numbers in
// the same form whatever the process locale, and escaping.
#pragma once

#include <string>
#include <string_view>

#include "ui/Types.h"

namespace qm::ui::text {

// Shortest text that reads back as the same double ("1", "0.5", "-2.25e-07");
// "0" for negative zero.
std::string Number(double value);
std::string Number(long long value);
// "#rrggbb".
std::string Colour(Rgb colour);
// Text with &, <, >, " and ' replaced by entities; other UTF-8 kept.
std::string XmlEscaped(std::string_view text);

}  // namespace qm::ui::text

// Locale-independent reading and writing of SVG numbers. The process locale
// (a comma as decimal point, say) must never change what a file says.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillhost::svg {

// Appends the shortest text that reads back as exactly `value`; negative zero
// is written as "0". `value` must be finite.
void AppendNumber(std::string& out, double value);
std::string FormatNumber(double value);

// True for the characters SVG counts as white space.
constexpr bool IsSvgSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

void SkipSpaces(std::string_view text, std::size_t& pos);
// Skips white space with at most one comma in it (the SVG list separator).
void SkipSeparator(std::string_view text, std::size_t& pos);

// Reads one number in SVG syntax (sign, digits, fraction, exponent; no "inf"
// or "nan") at `pos` after leading white space, and advances `pos` past it.
// Nullopt, with `pos` unchanged, when there is no number there or it is out
// of the range of double.
std::optional<double> ScanNumber(std::string_view text, std::size_t& pos);

// The whole of `text` (trimmed) as one number.
std::optional<double> ParseNumber(std::string_view text);

std::string_view Trim(std::string_view text);

}  // namespace quillhost::svg

#include "groups/framework/GroupData.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace qm {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kUnnamedTitle = "$\t\r\n";

// The writer puts out integers as "%d" and reals as "%.6lf": an optional
// minus, digits, and for reals one point with digits. Anything else (blanks,
// exponents, "inf", trailing text) was not written by us.
bool IsWholeNumber(std::string_view value, std::int64_t low, std::int64_t high) {
  std::int64_t parsed = 0;
  const char* end = value.data() + value.size();
  const auto [ptr, ec] = std::from_chars(value.data(), end, parsed);
  return ec == std::errc{} && ptr == end && !value.empty() && value.front() != '+' && parsed >= low && parsed <= high;
}

bool IsReal(std::string_view value) {
  if (value.empty()) return false;
  std::size_t pos = value.front() == '-' ? 1 : 0;
  std::size_t digits = 0;
  bool point = false;
  for (; pos < value.size(); ++pos) {
    const char c = value[pos];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  double parsed = 0;
  const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  return ec == std::errc{} && std::isfinite(parsed);
}

bool ValueFits(ValueKind kind, std::string_view value) {
  switch (kind) {
    case ValueKind::kFlag:
      return value == "0" || value == "1";
    case ValueKind::kShort:
      return IsWholeNumber(value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
    case ValueKind::kLong:
    case ValueKind::kInt:
      return IsWholeNumber(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    case ValueKind::kDouble:
    case ValueKind::kFloat:
    case ValueKind::kFixed:
      return IsReal(value);
    default:
      // No group record holds other kinds; a table that did would need its
      // own rule here rather than a guess.
      return false;
  }
}

bool Finite(double value) { return std::isfinite(value); }

}  // namespace

ASErr CheckGroupDataText(std::string_view text, std::span<const RecordField> fields) {
  if (!text.starts_with(kUnnamedTitle)) return kGroupDataDamagedErr;
  std::string_view rest = text.substr(kUnnamedTitle.size());
  std::uint64_t seen = 0;
  std::size_t lines = 0;
  while (!rest.empty()) {
    const std::size_t end = rest.find(kLineEnd);
    // A last line without its CR LF is a text that was cut off.
    if (end == std::string_view::npos) return kGroupDataDamagedErr;
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + kLineEnd.size());
    if (line.size() < 2 || line[1] != '\t') return kGroupDataDamagedErr;
    const char key = line[0];
    const RecordField* field = nullptr;
    for (const RecordField& f : fields) {
      if (f.key == key) field = &f;
    }
    // A key this kind does not store: the text of another kind.
    if (field == nullptr) return kGroupDataDamagedErr;
    const std::uint64_t bit = std::uint64_t{1} << static_cast<unsigned>(field - fields.data());
    if ((seen & bit) != 0) return kGroupDataDamagedErr;
    seen |= bit;
    if (!ValueFits(field->kind, line.substr(2))) return kGroupDataDamagedErr;
    ++lines;
  }
  // Every field is written, so a missing one means the text was cut or mixed.
  if (lines != fields.size()) return kGroupDataDamagedErr;
  return kNoErr;
}

bool GroupParamsUsable(const BlurredPathPGParams& r) {
  return r.placement >= 0 && r.placement <= 2 && r.stepMode >= 0 && r.stepMode <= 3 && Finite(r.gradationCurve) &&
         Finite(r.contrast) && Finite(r.fillOpacity);
}

bool GroupParamsUsable(const RotateMirrorPGParams& r) {
  return r.axisCount >= 1 && r.axisCount <= 32767 && r.clipMode >= 0 && r.clipMode <= 2 && Finite(r.tilt) &&
         Finite(r.centerX) && Finite(r.centerY);
}

bool GroupParamsUsable(const WallpaperPGParams& r) {
  return r.patternType >= 0 && r.patternType <= 16 && r.clipMode >= 0 && r.clipMode <= 2 && Finite(r.cellOffsetX) &&
         Finite(r.cellOffsetY) && Finite(r.cellSizeX) && Finite(r.cellSizeY);
}

}  // namespace qm

#include "presets/RecordCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <system_error>


namespace qm {
namespace {

constexpr std::string_view kBlockStart = "$\t";
constexpr std::string_view kLineEnd = "\r\n";
// Decimals of every real written.
constexpr int kRealPrecision = 6;
constexpr double kFixedOne = 65536.0;

// ---------------------------------------------------------------------------
// Scanning: the C library's scanf conversions, minus its locale.

// The blanks scanf skips before a number (isspace in the "C" locale).
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void SkipBlanks(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
}

// Decimal integer with an optional sign, in [minValue, maxValue]. On success
// advances `pos` past it.
bool ScanSigned(std::string_view text, std::size_t& pos, std::int64_t minValue, std::int64_t maxValue,
                std::int64_t& value) {
  std::size_t p = pos;
  SkipBlanks(text, p);
  bool negative = false;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
  if (p >= text.size() || !IsDigit(text[p])) return false;
  // Accumulate the magnitude with a ceiling so that long digit runs cannot
  // overflow; anything past the ceiling is out of range anyway.
  constexpr std::uint64_t kCeiling = std::uint64_t{1} << 40;
  std::uint64_t magnitude = 0;
  for (; p < text.size() && IsDigit(text[p]); ++p) {
    if (magnitude < kCeiling) magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[p] - '0');
  }
  if (magnitude >= kCeiling) return false;
  const std::int64_t result = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  if (result < minValue || result > maxValue) return false;
  value = result;
  pos = p;
  return true;
}

// Unsigned decimal integer up to `maxValue`; a leading '-' negates modulo
// maxValue + 1 as the C library's unsigned conversions do.
bool ScanUnsigned(std::string_view text, std::size_t& pos, std::uint64_t maxValue, std::uint64_t& value) {
  std::int64_t signedValue = 0;
  const auto limit = static_cast<std::int64_t>(maxValue);
  if (!ScanSigned(text, pos, -limit, limit, signedValue)) return false;
  value = signedValue < 0 ? maxValue + 1 - static_cast<std::uint64_t>(-signedValue) : static_cast<std::uint64_t>(signedValue);
  return true;
}

// A real as scanf's "%f"/"%lf" reads it: blanks, an optional sign, then a
// decimal or hexadecimal number. Non-finite and out-of-range results fail.
template <typename Real>
bool ScanReal(std::string_view text, std::size_t& pos, Real& value) {
  std::size_t p = pos;
  SkipBlanks(text, p);
  bool negative = false;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
  // from_chars takes a '-' of its own; a second sign is not a number.
  if (p >= text.size() || text[p] == '+' || text[p] == '-') return false;
  const char* first = text.data() + p;
  const char* last = text.data() + text.size();
  Real result{};
  std::from_chars_result scanned{first, std::errc::invalid_argument};
  if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
    scanned = std::from_chars(first + 2, last, result, std::chars_format::hex);
  }
  if (scanned.ec != std::errc{}) scanned = std::from_chars(first, last, result, std::chars_format::general);
  if (scanned.ec != std::errc{} || !std::isfinite(result)) return false;
  value = negative ? -result : result;
  pos = static_cast<std::size_t>(scanned.ptr - text.data());
  return true;
}

// A literal character of a scanf format: must be the next character.
bool ScanLiteral(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// ---------------------------------------------------------------------------
// Printing: "%ld", "%.6f" ... with to_chars.

template <typename Integer>
void AppendInteger(std::string& out, Integer value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendReal(std::string& out, double value) {
  // Enough for the longest fixed form of a double: 309 integer digits, sign,
  // point and six decimals.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, kRealPrecision);
  out.append(buffer, result.ptr);
}

// Texts written into a line stop where a reader would stop reading them, so
// that no text can start a line of its own.
std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find_first_of(kLineEnd)); }

// ---------------------------------------------------------------------------
// Record tables

template <typename T>
T& FieldAt(void* record, std::size_t offset) {
  return *reinterpret_cast<T*>(static_cast<unsigned char*>(record) + offset);
}

void AppendField(std::string& out, void* record, const RecordField& field) {
  out += field.key;
  out += '\t';
  switch (field.kind) {
    case ValueKind::kShort:
      AppendShort(out, FieldAt<std::int16_t>(record, field.offset));
      break;
    case ValueKind::kFlag: {
      const std::int32_t value = FieldAt<std::int32_t>(record, field.offset);
      AppendFlag(out, field.inverted ? (value == 0 ? 1 : 0) : value);
      break;
    }
    case ValueKind::kDouble:
      AppendDouble(out, FieldAt<double>(record, field.offset));
      break;
    case ValueKind::kInt:
      AppendInt(out, FieldAt<std::int32_t>(record, field.offset));
      break;
    default:
      // No record table uses the other kinds; they stay available as values.
      break;
  }
  out += kLineEnd;
}

void ReadField(std::string_view value, void* record, const RecordField& field) {
  switch (field.kind) {
    case ValueKind::kShort:
      ReadShort(value, FieldAt<std::int16_t>(record, field.offset));
      break;
    case ValueKind::kFlag: {
      std::int32_t flag = 0;
      ReadFlag(value, flag);
      FieldAt<std::int32_t>(record, field.offset) = field.inverted ? (flag == 0 ? 1 : 0) : flag;
      break;
    }
    case ValueKind::kDouble:
      ReadDouble(value, FieldAt<double>(record, field.offset));
      break;
    case ValueKind::kInt:
      ReadInt(value, FieldAt<std::int32_t>(record, field.offset));
      break;
    default:
      break;
  }
}

void StoreFixed(void* record, const RecordField& field) {
  switch (field.kind) {
    case ValueKind::kShort:
      FieldAt<std::int16_t>(record, field.offset) = static_cast<std::int16_t>(field.fixedValue);
      break;
    case ValueKind::kFlag:
    case ValueKind::kInt:
      FieldAt<std::int32_t>(record, field.offset) = static_cast<std::int32_t>(field.fixedValue);
      break;
    case ValueKind::kDouble:
      FieldAt<double>(record, field.offset) = field.fixedValue;
      break;
    default:
      break;
  }
}


void Encode(const RecordKind& kind, void* record, std::string& out) {
  kind.beforeEncode(record);
  out += kBlockStart;
  out += FirstLine(PresetName(*static_cast<const RecordNames*>(record)));
  out += kLineEnd;
  for (const RecordField& field : kind.fields) AppendField(out, record, field);
}

void Decode(const RecordKind& kind, std::string_view text, void* record, std::int32_t index) {
  FoundKeys found;
  for (const RecordField& field : kind.fields) {
    const std::optional<std::string> value = FindValue(text, std::string_view(&field.key, 1));
    if (value) {
      found.Set(field.key);
      // A number whose text filled the whole value buffer was cut there and
      // would read back as another number ("%.6lf" of a double above about
      // 1e248 is longer than the buffer): keep the field instead.
      const bool cutNumber = field.kind != ValueKind::kFlag && field.kind != ValueKind::kPascalText &&
                             field.kind != ValueKind::kConvertedText && value->size() >= kMaxValueLength;
      if (!cutNumber) ReadField(*value, record, field);
    }
    const bool useFixed = (!value && (field.rule & kWhenMissing) != 0) ||
                          (index == kDefaultSettingIndex && (field.rule & kOnDefault) != 0);
    if (useFixed) StoreFixed(record, field);
  }
  kind.afterDecode(record, index, found);
}

// Finds the record's kind and checks that `recordSize` bytes hold it.
ASErr KindOf(const RecordNames& record, std::size_t recordSize, const RecordKind*& kind) {
  kind = FindRecordKind(FileName(record));
  if (kind == nullptr) return kUnknownRecordKindErr;
  if (kind->size != recordSize) return kRecordKindMismatchErr;
  return kNoErr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Blocks and values

std::optional<std::string> FindValue(std::string_view text, std::string_view key) {
  if (key.empty()) return std::nullopt;
  // Lines end at CR, LF or CR LF; the block's first line is its title.
  auto nextLine = [&text](std::size_t lineEnd) {
    if (lineEnd < text.size() && text[lineEnd] == '\r') {
      ++lineEnd;
      if (lineEnd < text.size() && text[lineEnd] == '\n') ++lineEnd;
    } else if (lineEnd < text.size() && text[lineEnd] == '\n') {
      ++lineEnd;
    }
    return lineEnd;
  };
  std::size_t pos = nextLine(std::min(text.find_first_of(kLineEnd), text.size()));
  while (pos < text.size()) {
    const std::size_t lineEnd = std::min(text.find_first_of(kLineEnd, pos), text.size());
    const std::string_view line = text.substr(pos, lineEnd - pos);
    // No field line starts with "$" (keys are letters). Every build stops at
    // the "$" alone, whatever follows it, so that a file reads the same
    // values in all of them.
    if (line.starts_with('$')) return std::nullopt;
    const std::size_t tab = line.find('\t');
    if (tab != std::string_view::npos && tab <= kMaxKeyLength && line.substr(0, tab) == key) {
      return std::string(line.substr(tab + 1, kMaxValueLength));
    }
    pos = nextLine(lineEnd);
  }
  return std::nullopt;
}

std::optional<std::string_view> BlockTitle(std::string_view text) {
  if (!text.starts_with(kBlockStart)) return std::nullopt;
  return FirstLine(text.substr(kBlockStart.size()));
}

bool ReadLong(std::string_view text, std::int32_t& value) {
  std::size_t pos = 0;
  std::int64_t scanned = 0;
  if (!ScanSigned(text, pos, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                  scanned)) {
    return false;
  }
  value = static_cast<std::int32_t>(scanned);
  return true;
}

void AppendShort(std::string& out, std::int16_t value) { AppendInteger(out, value); }

bool ReadShort(std::string_view text, std::int16_t& value) {
  std::size_t pos = 0;
  std::int64_t scanned = 0;
  if (!ScanSigned(text, pos, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(),
                  scanned)) {
    return false;
  }
  value = static_cast<std::int16_t>(scanned);
  return true;
}

void AppendPascalText(std::string& out, const PascalText& value) {
  out += FirstLine(std::string_view(reinterpret_cast<const char*>(value + 1), value[0]));
}

bool ReadPascalText(std::string_view text, PascalText& value) {
  const std::size_t n = std::min(text.size(), kMaxValueLength);
  value[0] = static_cast<unsigned char>(n);
  if (n != 0) std::memcpy(value + 1, text.data(), n);
  return true;
}

ASErr ReadConvertedText(std::string_view text, const TextConverter& converter, PascalText& value) {
  if (!converter.convert) return kCantHappenErr;
  char converted[kMaxValueLength];
  std::size_t written = 0;
  const ASErr code = converter.convert(text, kConvertedTextFromEncoding, kConvertedTextToEncoding, converted,
                                       sizeof converted, written);
  if (code != kNoErr && code != kTextTooShortErr) return code;
  const std::size_t n = code == kTextTooShortErr ? kMaxValueLength : std::min(written, kMaxValueLength);
  value[0] = static_cast<unsigned char>(n);
  std::memcpy(value + 1, converted, n);
  return kNoErr;
}

void AppendFlag(std::string& out, std::int32_t value) { out += value != 0 ? '1' : '0'; }

bool ReadFlag(std::string_view text, std::int32_t& value) {
  value = text == "0" ? 0 : 1;
  return true;
}

void AppendFloat(std::string& out, float value) { AppendReal(out, static_cast<double>(value)); }

bool ReadFloat(std::string_view text, float& value) {
  std::size_t pos = 0;
  return ScanReal(text, pos, value);
}

void AppendDouble(std::string& out, double value) { AppendReal(out, value); }

bool ReadDouble(std::string_view text, double& value) {
  std::size_t pos = 0;
  return ScanReal(text, pos, value);
}

void AppendFixed(std::string& out, std::int32_t value) { AppendReal(out, static_cast<double>(value) / kFixedOne); }

bool ReadFixed(std::string_view text, std::int32_t& value) {
  std::size_t pos = 0;
  float real = 0.0f;
  if (!ScanReal(text, pos, real)) return false;
  const float scaled = real * static_cast<float>(kFixedOne);
  // Converting a float outside int32's range is undefined; keep the field.
  if (!(scaled > -2147483648.5f && scaled < 2147483648.0f)) return false;
  value = static_cast<std::int32_t>(scaled);
  return true;
}

void AppendULong(std::string& out, std::uint32_t value) { AppendInteger(out, value); }

bool ReadULong(std::string_view text, std::uint32_t& value) {
  std::size_t pos = 0;
  std::uint64_t scanned = 0;
  if (!ScanUnsigned(text, pos, std::numeric_limits<std::uint32_t>::max(), scanned)) return false;
  value = static_cast<std::uint32_t>(scanned);
  return true;
}

void AppendInt(std::string& out, std::int32_t value) { AppendInteger(out, value); }

bool ReadInt(std::string_view text, std::int32_t& value) { return ReadLong(text, value); }

void AppendPoint(std::string& out, const AIRealPoint& value) {
  AppendReal(out, value.h);
  out += ',';
  AppendReal(out, value.v);
}

bool ReadPoint(std::string_view text, AIRealPoint& value) {
  std::size_t pos = 0;
  if (!ScanReal(text, pos, value.h)) return false;
  if (ScanLiteral(text, pos, ',')) ScanReal(text, pos, value.v);
  return true;
}

namespace {
// Components each colour kind carries.
std::size_t ColorComponents(std::int32_t kind) {
  switch (kind) {
    case 0:
      return 1;
    case 1:
      return 4;
    case 5:
      return 3;
    default:
      return 0;
  }
}
}  // namespace

void AppendColor(std::string& out, const RecordColor& value) {
  AppendInteger(out, static_cast<std::int16_t>(value.kind));
  const std::size_t carried = ColorComponents(value.kind);
  for (std::size_t i = 0; i < 4; ++i) {
    out += ',';
    AppendReal(out, i < carried ? value.components[i] : 0.0);
  }
}

bool ReadColor(std::string_view text, RecordColor& value) {
  std::size_t pos = 0;
  std::int64_t kind = 0;
  if (!ScanSigned(text, pos, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(),
                  kind)) {
    return false;
  }
  value.kind = static_cast<std::int32_t>(kind);
  const std::size_t carried = ColorComponents(value.kind);
  for (std::size_t i = 0; i < carried; ++i) {
    double component = 0.0;
    if (!ScanLiteral(text, pos, ',') || !ScanReal(text, pos, component)) break;
    value.components[i] = component;
  }
  return true;
}

void AppendThreeUShort(std::string& out, const std::uint16_t (&value)[3]) {
  for (std::size_t i = 0; i < 3; ++i) {
    if (i != 0) out += ',';
    AppendInteger(out, value[i]);
    out += 'd';
  }
}

bool ReadThreeUShort(std::string_view text, std::uint16_t (&value)[3]) {
  std::size_t pos = 0;
  bool stored = false;
  for (std::size_t i = 0; i < 3; ++i) {
    if (i != 0 && !ScanLiteral(text, pos, ',')) break;
    std::uint64_t scanned = 0;
    if (!ScanUnsigned(text, pos, std::numeric_limits<std::uint16_t>::max(), scanned)) break;
    value[i] = static_cast<std::uint16_t>(scanned);
    stored = true;
    if (!ScanLiteral(text, pos, 'd')) break;
  }
  return stored;
}

// ---------------------------------------------------------------------------
// Record kinds

ASErr CheckRecordKind(const RecordNames& record, std::size_t recordSize, std::string_view recordName) {
  const RecordKind* kind = nullptr;
  if (ASErr code = KindOf(record, recordSize, kind)) return code;
  return recordName == kind->recordName ? kNoErr : kRecordKindMismatchErr;
}

ASErr EncodeRecord(RecordNames& record, std::size_t recordSize, std::string& out) {
  const RecordKind* kind = nullptr;
  if (ASErr code = KindOf(record, recordSize, kind)) return code;
  Encode(*kind, &record, out);
  return kNoErr;
}

ASErr DecodeRecord(std::string_view text, RecordNames& record, std::size_t recordSize, std::int32_t index) {
  const RecordKind* kind = nullptr;
  if (ASErr code = KindOf(record, recordSize, kind)) return code;
  Decode(*kind, text, &record, index);
  return kNoErr;
}

}  // namespace qm

#include "presets/RecordCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <numbers>
#include <system_error>

#include "records/EffectRecords.h"
#include "records/GroupRecords.h"
#include "records/PrefsData.h"
#include "records/RandomSeed.h"
#include "records/ToolRecords.h"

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

// When a field takes its kind's fixed value instead of (or regardless of)
// the text.
enum FixedRule : std::uint8_t {
  kNoFixed = 0,
  kWhenMissing = 1,    // the key is missing from the block
  kOnDefault = 2,      // the "Default Setting" block is read
  kMissingOrDefault = 3,
};

struct Field {
  char key;
  ValueKind kind;
  std::size_t offset;
  FixedRule rule = kNoFixed;
  double fixedValue = 0.0;
  bool inverted = false;  // a flag stored as its inverse
};

// The keys found in one block, one bit per key letter ('A'..'z').
class FoundKeys {
 public:
  void Set(char key) { bits_ |= Bit(key); }
  bool Has(char key) const { return (bits_ & Bit(key)) != 0; }

 private:
  static std::uint64_t Bit(char key) { return std::uint64_t{1} << static_cast<unsigned>(key - 'A'); }
  std::uint64_t bits_ = 0;
};

template <typename T>
T& FieldAt(void* record, std::size_t offset) {
  return *reinterpret_cast<T*>(static_cast<unsigned char*>(record) + offset);
}

void AppendField(std::string& out, void* record, const Field& field) {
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

void ReadField(std::string_view value, void* record, const Field& field) {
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

void StoreFixed(void* record, const Field& field) {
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

// Per record kind: its table, what happens before writing and after reading.
template <typename Record>
struct Codec;

template <typename Record>
struct NoHooks {
  static void BeforeEncode(Record&) {}
  static void AfterDecode(Record&, std::int32_t, const FoundKeys&) {}
};

#define QM_FIELD(Record, key, kind, member, ...) \
  Field { key, ValueKind::kind, offsetof(Record, member), __VA_ARGS__ }

template <>
struct Codec<EditSegParams> : NoHooks<EditSegParams> {
  static constexpr Field kFields[] = {
      QM_FIELD(EditSegParams, 'A', kShort, lineDisplay),
      QM_FIELD(EditSegParams, 'B', kFlag, showLinesWhileDragging),
  };
};

template <>
struct Codec<SymmSegParams> : NoHooks<SymmSegParams> {
  static constexpr Field kFields[] = {
      QM_FIELD(SymmSegParams, 'A', kFlag, fixRatio),      QM_FIELD(SymmSegParams, 'B', kDouble, ratio),
      QM_FIELD(SymmSegParams, 'C', kFlag, fixAngle),      QM_FIELD(SymmSegParams, 'D', kDouble, angle),
      QM_FIELD(SymmSegParams, 'E', kShort, lineDisplay),  QM_FIELD(SymmSegParams, 'F', kFlag, showLinesWhileDragging),
  };
  static void AfterDecode(SymmSegParams& r, std::int32_t, const FoundKeys&) {
    r.currentRatio = 0.0;
    r.currentAngle = 0.0;
  }
};

template <>
struct Codec<FixDirLineParams> : NoHooks<FixDirLineParams> {
  static constexpr Field kFields[] = {
      QM_FIELD(FixDirLineParams, 'A', kFlag, fixLength),
      QM_FIELD(FixDirLineParams, 'B', kDouble, length),
      QM_FIELD(FixDirLineParams, 'C', kFlag, fixDirection),
      QM_FIELD(FixDirLineParams, 'D', kDouble, direction),
  };
};

template <>
struct Codec<CircularSegsParams> : NoHooks<CircularSegsParams> {
  static constexpr Field kFields[] = {QM_FIELD(CircularSegsParams, 'A', kShort, lineDisplay)};
};

template <>
struct Codec<EllipseSegParams> : NoHooks<EllipseSegParams> {
  static constexpr Field kFields[] = {
      QM_FIELD(EllipseSegParams, 'A', kShort, heightMode),
      QM_FIELD(EllipseSegParams, 'B', kDouble, snapUnit),
      QM_FIELD(EllipseSegParams, 'C', kDouble, fixedHeight),
  };
  static void AfterDecode(EllipseSegParams& r, std::int32_t, const FoundKeys&) { r.currentHeight = 0.0; }
};

template <>
struct Codec<RoughenSegParams> : NoHooks<RoughenSegParams> {
  static constexpr Field kFields[] = {
      QM_FIELD(RoughenSegParams, 'A', kDouble, width),
      QM_FIELD(RoughenSegParams, 'B', kDouble, widthStep),
      QM_FIELD(RoughenSegParams, 'C', kFlag, temporary),
      QM_FIELD(RoughenSegParams, 'D', kShort, shape),
  };
  static void AfterDecode(RoughenSegParams& r, std::int32_t, const FoundKeys&) { r.currentWidth = r.width; }
};

template <typename Record>
struct RoundCornerCodec : NoHooks<Record> {
  static constexpr Field kFields[] = {
      QM_FIELD(Record, 'A', kShort, mode),
      QM_FIELD(Record, 'B', kDouble, snapUnit),
      QM_FIELD(Record, 'C', kDouble, fixedRadius),
      QM_FIELD(Record, 'D', kDouble, lastRadius),
  };
  // The last radius is a readout of the latest drag, never a setting.
  static void AfterDecode(Record& r, std::int32_t, const FoundKeys&) { r.lastRadius = 0.0; }
};
template <>
struct Codec<RoundCornerParams> : RoundCornerCodec<RoundCornerParams> {};
template <>
struct Codec<RevRoundCornerParams> : RoundCornerCodec<RevRoundCornerParams> {};

template <typename Record>
struct SideCornerCodec : NoHooks<Record> {
  static constexpr Field kFields[] = {
      QM_FIELD(Record, 'A', kShort, mode),       QM_FIELD(Record, 'B', kDouble, snapUnit),
      QM_FIELD(Record, 'C', kDouble, fixedSide), QM_FIELD(Record, 'D', kDouble, side1),
      QM_FIELD(Record, 'E', kDouble, side2),
  };
  static void AfterDecode(Record& r, std::int32_t, const FoundKeys&) {
    r.lastSide1 = 0.0;
    r.lastSide2 = 0.0;
    r.equalSides = 0;
  }
};
template <>
struct Codec<OvalCornerParams> : SideCornerCodec<OvalCornerParams> {};
template <>
struct Codec<RevOvalCornerParams> : SideCornerCodec<RevOvalCornerParams> {};
template <>
struct Codec<RectCornerParams> : SideCornerCodec<RectCornerParams> {};

template <>
struct Codec<BevelCornerParams> : NoHooks<BevelCornerParams> {
  static constexpr Field kFields[] = {
      QM_FIELD(BevelCornerParams, 'A', kShort, mode),       QM_FIELD(BevelCornerParams, 'B', kDouble, snapUnit),
      QM_FIELD(BevelCornerParams, 'C', kDouble, fixedSide), QM_FIELD(BevelCornerParams, 'D', kDouble, fixedFace),
      QM_FIELD(BevelCornerParams, 'E', kDouble, side1),     QM_FIELD(BevelCornerParams, 'F', kDouble, side2),
  };
  static void AfterDecode(BevelCornerParams& r, std::int32_t, const FoundKeys&) {
    r.lastSide = 0.0;
    r.lastSecond = 0.0;
    r.cornerAngle = 0.0;
    r.equalSides = 0;
  }
};

template <>
struct Codec<SerialLineParams> : NoHooks<SerialLineParams> {
  static constexpr Field kFields[] = {
      QM_FIELD(SerialLineParams, 'A', kShort, lengthMode),   QM_FIELD(SerialLineParams, 'B', kDouble, snapLength),
      QM_FIELD(SerialLineParams, 'C', kDouble, fixedLength), QM_FIELD(SerialLineParams, 'D', kFlag, snapAngleOn),
      QM_FIELD(SerialLineParams, 'E', kDouble, snapAngle),
  };
  static void AfterDecode(SerialLineParams& r, std::int32_t, const FoundKeys&) {
    r.currentLength = 0.0;
    r.currentAngle = 0.0;
  }
};

template <>
struct Codec<SerialArcParams> : NoHooks<SerialArcParams> {
  static constexpr Field kFields[] = {
      QM_FIELD(SerialArcParams, 'A', kFlag, startDirectionOn), QM_FIELD(SerialArcParams, 'B', kShort, radiusMode),
      QM_FIELD(SerialArcParams, 'C', kShort, angleMode),       QM_FIELD(SerialArcParams, 'D', kDouble, startDirection),
      QM_FIELD(SerialArcParams, 'E', kDouble, radiusSnap),     QM_FIELD(SerialArcParams, 'F', kDouble, radiusFixed),
      QM_FIELD(SerialArcParams, 'G', kDouble, angleSnap),      QM_FIELD(SerialArcParams, 'H', kDouble, angleFixed),
  };
  static void AfterDecode(SerialArcParams& r, std::int32_t, const FoundKeys&) {
    r.currentRadius = 0.0;
    r.currentAngle = 0.0;
  }
};

template <>
struct Codec<SerialCurveParams> : NoHooks<SerialCurveParams> {
  static constexpr Field kFields[] = {QM_FIELD(SerialCurveParams, 'A', kFlag, showLinesWhileDragging)};
};

template <>
struct Codec<DuplicateSegParams> : NoHooks<DuplicateSegParams> {
  static constexpr Field kFields[] = {
      QM_FIELD(DuplicateSegParams, 'A', kFlag, flipHorizontalAxis),
      QM_FIELD(DuplicateSegParams, 'B', kFlag, flipVerticalAxis),
  };
};

template <typename Record>
struct AngleCodec : NoHooks<Record> {
  static constexpr Field kFields[] = {QM_FIELD(Record, 'A', kDouble, angle)};
};
template <>
struct Codec<AbsRotateSegParams> : AngleCodec<AbsRotateSegParams> {};
template <>
struct Codec<AbsRotatePathParams> : AngleCodec<AbsRotatePathParams> {};

template <typename Record>
struct DistanceCodec : NoHooks<Record> {
  static constexpr Field kFields[] = {QM_FIELD(Record, 'A', kDouble, distance)};
};
template <>
struct Codec<AbsResizeSegParams> : DistanceCodec<AbsResizeSegParams> {};
template <>
struct Codec<AbsResizePathParams> : DistanceCodec<AbsResizePathParams> {};

template <>
struct Codec<SmartRoundParams> {
  static constexpr Field kFields[] = {
      QM_FIELD(SmartRoundParams, 'A', kDouble, nLength),
      QM_FIELD(SmartRoundParams, 'B', kDouble, uLength),
      QM_FIELD(SmartRoundParams, 'C', kDouble, effectiveAngle),
      QM_FIELD(SmartRoundParams, 'D', kFlag, curvatureConstraint_f, kWhenMissing, 1.0),
      QM_FIELD(SmartRoundParams, 'E', kFlag, constantRatio_f, kWhenMissing, 0.0),
      QM_FIELD(SmartRoundParams, 'G', kInt, spinDelta, kMissingOrDefault, 1.0),
      QM_FIELD(SmartRoundParams, 'H', kFlag, nLength_f),
      QM_FIELD(SmartRoundParams, 'I', kFlag, uLength_f),
      QM_FIELD(SmartRoundParams, 'J', kFlag, uniteCompPath_f, kMissingOrDefault, 0.0),
  };
  static void BeforeEncode(SmartRoundParams&) {}
  // Blocks written before the two switches existed round a side exactly when
  // its length is not zero.
  static void AfterDecode(SmartRoundParams& r, std::int32_t index, const FoundKeys& found) {
    const bool isDefault = index == kDefaultSettingIndex;
    if (isDefault || !found.Has('H')) r.nLength_f = r.nLength != 0.0 ? 1 : 0;
    if (isDefault || !found.Has('I')) r.uLength_f = r.uLength != 0.0 ? 1 : 0;
  }
};

template <>
struct Codec<OffsetRoundParams> {
  static constexpr Field kFields[] = {
      QM_FIELD(OffsetRoundParams, 'A', kDouble, nLength),
      QM_FIELD(OffsetRoundParams, 'B', kDouble, uLength),
      QM_FIELD(OffsetRoundParams, 'C', kDouble, shrink),
      QM_FIELD(OffsetRoundParams, 'D', kFlag, nLength_f),
      QM_FIELD(OffsetRoundParams, 'E', kFlag, uLength_f),
      QM_FIELD(OffsetRoundParams, 'F', kFlag, shrink_f),
      QM_FIELD(OffsetRoundParams, 'G', kFlag, constantRatio_f),
      QM_FIELD(OffsetRoundParams, 'H', kInt, spinDelta, kOnDefault, 2.0),
      // Stored as "interference", the inverse of uniting the compound path.
      QM_FIELD(OffsetRoundParams, 'I', kFlag, uniteCompPath_f, kNoFixed, 0.0, true),
      QM_FIELD(OffsetRoundParams, 'J', kFlag, nLenRnd_f),
      QM_FIELD(OffsetRoundParams, 'K', kDouble, nLenUneven),
      QM_FIELD(OffsetRoundParams, 'L', kFlag, uLenRnd_f),
      QM_FIELD(OffsetRoundParams, 'M', kDouble, uLenUneven),
      QM_FIELD(OffsetRoundParams, 'N', kFlag, shrinkRnd_f),
      QM_FIELD(OffsetRoundParams, 'O', kDouble, shrinkUneven),
      QM_FIELD(OffsetRoundParams, 'a', kInt, randSeed),
  };
  static void BeforeEncode(OffsetRoundParams& r) { r.randSeed = CurrentRandomSeed(); }
  static void AfterDecode(OffsetRoundParams& r, std::int32_t index, const FoundKeys&) {
    if (index == kDefaultSettingIndex) r.randSeed = TickCountSeed();
  }
};

template <>
struct Codec<BlowParams> {
  static constexpr Field kFields[] = {
      QM_FIELD(BlowParams, 'A', kDouble, direction, kOnDefault, std::numbers::pi),
      QM_FIELD(BlowParams, 'B', kDouble, density, kOnDefault, 12.0),
      QM_FIELD(BlowParams, 'C', kFlag, head_f, kOnDefault, 0.0),
      QM_FIELD(BlowParams, 'D', kDouble, headSize),
      QM_FIELD(BlowParams, 'E', kFlag, tail_f),
      QM_FIELD(BlowParams, 'F', kDouble, tailSize),
      QM_FIELD(BlowParams, 'G', kDouble, headRound),
      QM_FIELD(BlowParams, 'H', kDouble, tailRound),
      QM_FIELD(BlowParams, 'I', kDouble, uneven),
      QM_FIELD(BlowParams, 'J', kInt, randSeed),
  };
  static void BeforeEncode(BlowParams& r) { r.randSeed = CurrentRandomSeed(); }
  static void AfterDecode(BlowParams& r, std::int32_t index, const FoundKeys&) {
    if (index == kDefaultSettingIndex) r.randSeed = TickCountSeed();
  }
};

template <>
struct Codec<BlurredPathPGParams> : NoHooks<BlurredPathPGParams> {
  static constexpr Field kFields[] = {
      QM_FIELD(BlurredPathPGParams, 'A', kInt, placement, kMissingOrDefault, 2.0),
      QM_FIELD(BlurredPathPGParams, 'B', kDouble, gradationCurve),
      QM_FIELD(BlurredPathPGParams, 'C', kDouble, contrast),
      QM_FIELD(BlurredPathPGParams, 'D', kInt, stepMode),
      QM_FIELD(BlurredPathPGParams, 'E', kInt, stepCount),
      QM_FIELD(BlurredPathPGParams, 'J', kFlag, removeFillInterference, kMissingOrDefault, 1.0),
      QM_FIELD(BlurredPathPGParams, 'K', kFlag, fillOpacityOn, kWhenMissing, 0.0),
      QM_FIELD(BlurredPathPGParams, 'L', kDouble, fillOpacity, kWhenMissing, 1.0),
      QM_FIELD(BlurredPathPGParams, 'M', kFlag, autoStrokeStyle, kWhenMissing, 1.0),
      QM_FIELD(BlurredPathPGParams, 'N', kFlag, uniteOverlaps, kMissingOrDefault, 1.0),
  };
};

template <>
struct Codec<RotateMirrorPGParams> : NoHooks<RotateMirrorPGParams> {
  static constexpr Field kFields[] = {
      QM_FIELD(RotateMirrorPGParams, 'A', kInt, axisCount),
      QM_FIELD(RotateMirrorPGParams, 'C', kDouble, centerX),
      QM_FIELD(RotateMirrorPGParams, 'D', kDouble, centerY),
      QM_FIELD(RotateMirrorPGParams, 'E', kFlag, showCenter),
      QM_FIELD(RotateMirrorPGParams, 'F', kShort, clipMode),
      QM_FIELD(RotateMirrorPGParams, 'H', kFlag, showEdges, kWhenMissing, 1.0),
      QM_FIELD(RotateMirrorPGParams, 'I', kFlag, mirror, kWhenMissing, 1.0),
      QM_FIELD(RotateMirrorPGParams, 'J', kDouble, tilt, kWhenMissing, 0.0),
      QM_FIELD(RotateMirrorPGParams, 'L', kFlag, flip, kWhenMissing, 0.0),
      QM_FIELD(RotateMirrorPGParams, 'M', kShort, resetIndex, kMissingOrDefault, 0.0),
  };
};

template <>
struct Codec<WallpaperPGParams> : NoHooks<WallpaperPGParams> {
  static constexpr Field kFields[] = {
      QM_FIELD(WallpaperPGParams, 'A', kShort, patternType, kOnDefault, 9.0),
      QM_FIELD(WallpaperPGParams, 'B', kShort, range),
      QM_FIELD(WallpaperPGParams, 'C', kShort, clipMode),
      QM_FIELD(WallpaperPGParams, 'F', kDouble, cellOffsetX),
      QM_FIELD(WallpaperPGParams, 'G', kDouble, cellOffsetY),
      QM_FIELD(WallpaperPGParams, 'H', kDouble, cellSizeX),
      QM_FIELD(WallpaperPGParams, 'I', kDouble, cellSizeY),
      QM_FIELD(WallpaperPGParams, 'J', kFlag, showCell),
      QM_FIELD(WallpaperPGParams, 'K', kFlag, offsetOn, kWhenMissing, 0.0),
      QM_FIELD(WallpaperPGParams, 'L', kShort, offsetIndex, kWhenMissing, 0.0),
      QM_FIELD(WallpaperPGParams, 'M', kInt, offsetVertical, kWhenMissing, 0.0),
      QM_FIELD(WallpaperPGParams, 'N', kInt, rightInFront, kWhenMissing, 0.0),
      QM_FIELD(WallpaperPGParams, 'O', kInt, bottomInFront, kWhenMissing, 0.0),
      QM_FIELD(WallpaperPGParams, 'P', kFlag, reverseUnitOrder, kWhenMissing, 0.0),
      QM_FIELD(WallpaperPGParams, 'Q', kFlag, swatchMode, kWhenMissing, 0.0),
  };
};

template <>
struct Codec<PrefsData> : NoHooks<PrefsData> {
  static constexpr Field kFields[] = {
      QM_FIELD(PrefsData, 'A', kDouble, hitTolerance, kMissingOrDefault, 4.0),
      QM_FIELD(PrefsData, 'B', kFlag, reservedFlag1, kMissingOrDefault, 0.0),
      QM_FIELD(PrefsData, 'C', kFlag, reservedFlag2, kMissingOrDefault, 0.0),
      QM_FIELD(PrefsData, 'D', kFlag, reservedFlag3, kMissingOrDefault, 0.0),
  };
};

#undef QM_FIELD

template <typename Record>
void FillDefaults(void* record) {
  ::new (record) Record();
}

template <typename Record>
void Encode(void* record, std::string& out) {
  auto& r = *static_cast<Record*>(record);
  Codec<Record>::BeforeEncode(r);
  out += kBlockStart;
  out += FirstLine(PresetName(r.names));
  out += kLineEnd;
  for (const Field& field : Codec<Record>::kFields) AppendField(out, record, field);
}

template <typename Record>
void Decode(std::string_view text, void* record, std::int32_t index) {
  FoundKeys found;
  for (const Field& field : Codec<Record>::kFields) {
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
  Codec<Record>::AfterDecode(*static_cast<Record*>(record), index, found);
}

template <typename Record>
constexpr RecordKind MakeKind() {
  return RecordKind{Record::kRecordName, Record::kFileName, sizeof(Record), &FillDefaults<Record>, &Encode<Record>,
                    &Decode<Record>};
}

constexpr RecordKind kKinds[] = {
    MakeKind<EditSegParams>(),        MakeKind<SymmSegParams>(),        MakeKind<FixDirLineParams>(),
    MakeKind<CircularSegsParams>(),   MakeKind<EllipseSegParams>(),     MakeKind<RoughenSegParams>(),
    MakeKind<RoundCornerParams>(),    MakeKind<RevRoundCornerParams>(), MakeKind<OvalCornerParams>(),
    MakeKind<RevOvalCornerParams>(),  MakeKind<RectCornerParams>(),     MakeKind<BevelCornerParams>(),
    MakeKind<SerialLineParams>(),     MakeKind<SerialArcParams>(),      MakeKind<SerialCurveParams>(),
    MakeKind<DuplicateSegParams>(),   MakeKind<AbsRotateSegParams>(),   MakeKind<AbsRotatePathParams>(),
    MakeKind<AbsResizeSegParams>(),   MakeKind<AbsResizePathParams>(),  MakeKind<SmartRoundParams>(),
    MakeKind<OffsetRoundParams>(),    MakeKind<BlowParams>(),           MakeKind<BlurredPathPGParams>(),
    MakeKind<RotateMirrorPGParams>(), MakeKind<WallpaperPGParams>(),    MakeKind<PrefsData>(),
};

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

void AppendLong(std::string& out, std::int32_t value) { AppendInteger(out, value); }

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

std::span<const RecordKind> RecordKinds() { return kKinds; }

const RecordKind* FindRecordKind(std::string_view fileName) {
  for (const RecordKind& kind : kKinds) {
    if (fileName == kind.fileName) return &kind;
  }
  return nullptr;
}

ASErr CheckRecordKind(const RecordNames& record, std::size_t recordSize, std::string_view recordName) {
  const RecordKind* kind = nullptr;
  if (ASErr code = KindOf(record, recordSize, kind)) return code;
  return recordName == kind->recordName ? kNoErr : kRecordKindMismatchErr;
}

ASErr EncodeRecord(RecordNames& record, std::size_t recordSize, std::string& out) {
  const RecordKind* kind = nullptr;
  if (ASErr code = KindOf(record, recordSize, kind)) return code;
  kind->encode(&record, out);
  return kNoErr;
}

ASErr DecodeRecord(std::string_view text, RecordNames& record, std::size_t recordSize, std::int32_t index) {
  const RecordKind* kind = nullptr;
  if (ASErr code = KindOf(record, recordSize, kind)) return code;
  kind->decode(text, &record, index);
  return kNoErr;
}

}  // namespace qm

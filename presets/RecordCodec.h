// Text form of a parameter record, one block per record:
//
//   "$" TAB preset name CR LF
//   key TAB value CR LF       (one line per stored field, keys "A".."Q", "a")
//
// The block ends at the next line starting with "$" TAB or at the end of the
// text. Numbers are written and read independently of the process locale.
// The record's file name (RecordNames::fileName) selects the record kind and
// so the table of keys (records/RecordKinds.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "QMCodes.h"
#include "QMTypes.h"
#include "records/RecordKinds.h"
#include "records/RecordNames.h"

namespace qm {

// The record's file name names no known record kind: nothing was written or
// read.
inline constexpr ASErr kUnknownRecordKindErr = FourCharCode("!Rec");
// The memory given for a record does not match its kind (size, or the typed
// record's name): nothing was written or read.
inline constexpr ASErr kRecordKindMismatchErr = FourCharCode("!RSz");
// A text conversion's answer did not fit its buffer.
inline constexpr ASErr kTextTooShortErr = FourCharCode("Shrt");

// Longest key a line may have and longest value a reader keeps, in bytes.
inline constexpr std::size_t kMaxKeyLength = 255;
inline constexpr std::size_t kMaxValueLength = 255;

// ---------------------------------------------------------------------------
// Blocks and values

// The value of the first line after the block's first line whose key (the
// text before its first tab) equals `key`. A value ends at CR or LF and is cut
// to 255 bytes. A line without a tab, or with a key longer than 255 bytes,
// matches nothing. Scanning stops at any line starting with "$" (the next
// block's title, or a line no field can be: keys are letters) or at the end
// of the text. Empty `key`: nothing.
std::optional<std::string> FindValue(std::string_view text, std::string_view key);

// The preset name of a block: the text after a leading "$" TAB up to CR or
// LF; nothing when the text does not start with "$" TAB.
std::optional<std::string_view> BlockTitle(std::string_view text);

// ---------------------------------------------------------------------------
// Value kinds. Append* writes one value in its stored format; Read* parses a
// value text and stores the result, returning true when it stored anything.
// Numbers are read like the C library's scanf reads them, without its locale:
// leading blanks are skipped, a leading '+' or '-' is accepted and the
// longest numeric prefix is used ("12.5abc" reads 12.5). A text that does not
// parse, a number out of the field's range and a non-finite real ("inf",
// "nan") leave the field unchanged. Multi-part values ("x,y") store their
// parts in order up to the first part that does not parse.

// Length-prefixed text: byte 0 holds the length (at most 255), the
// characters follow.
using PascalText = unsigned char[256];

// A colour value: kind 0 grey (component 0), 1 four-colour (all four),
// 5 three-colour (components 0..2); other kinds carry no components.
struct RecordColor {
  std::int32_t kind = 0;
  double components[4] = {};
};

// The host's character-encoding conversion, injected so the codec needs no
// host. `convert` converts `source` from `fromEncoding` to `toEncoding` into
// `destination` (room for `capacity` bytes), sets `written`, and returns 0,
// kTextTooShortErr when the answer was cut to `capacity`, or another code when
// nothing usable was written.
struct TextConverter {
  std::function<ASErr(std::string_view source, std::int32_t fromEncoding, std::int32_t toEncoding,
                      char* destination, std::size_t capacity, std::size_t& written)>
      convert;
};

// Encodings of a converted-text value: from 1 to 17.
inline constexpr std::int32_t kConvertedTextFromEncoding = 1;
inline constexpr std::int32_t kConvertedTextToEncoding = 17;

bool ReadLong(std::string_view text, std::int32_t& value);
void AppendShort(std::string& out, std::int16_t value);
bool ReadShort(std::string_view text, std::int16_t& value);
void AppendPascalText(std::string& out, const PascalText& value);
// Stores at most 255 bytes of `text`.
bool ReadPascalText(std::string_view text, PascalText& value);
// Converts `text` with `converter` into at most 255 bytes and stores them.
// A cut answer (kTextTooShortErr) keeps 255 bytes and returns 0; any other
// failure, or a converter without a function, leaves `value` unchanged and
// returns its code (kCantHappenErr for a missing function).
ASErr ReadConvertedText(std::string_view text, const TextConverter& converter, PascalText& value);
void AppendFlag(std::string& out, std::int32_t value);
// Always stores: 0 only for the exact text "0", otherwise 1 (also for "").
bool ReadFlag(std::string_view text, std::int32_t& value);
void AppendFloat(std::string& out, float value);
bool ReadFloat(std::string_view text, float& value);
void AppendDouble(std::string& out, double value);
bool ReadDouble(std::string_view text, double& value);
// Writes value / 65536 with 6 decimals; reads a real, times 65536, cut
// toward zero.
void AppendFixed(std::string& out, std::int32_t value);
bool ReadFixed(std::string_view text, std::int32_t& value);
void AppendULong(std::string& out, std::uint32_t value);
// A leading '-' negates modulo 2^32 as the C library does for unsigned reads.
bool ReadULong(std::string_view text, std::uint32_t& value);
void AppendInt(std::string& out, std::int32_t value);
bool ReadInt(std::string_view text, std::int32_t& value);
void AppendPoint(std::string& out, const AIRealPoint& value);
bool ReadPoint(std::string_view text, AIRealPoint& value);
// The kind is written as a 16-bit number.
void AppendColor(std::string& out, const RecordColor& value);
// Stores the kind when it parses, then the components the kind carries that
// parsed.
bool ReadColor(std::string_view text, RecordColor& value);
void AppendThreeUShort(std::string& out, const std::uint16_t (&value)[3]);
bool ReadThreeUShort(std::string_view text, std::uint16_t (&value)[3]);

// ---------------------------------------------------------------------------
// Record kinds

// Appends the record's block to `out`: the first line with its preset name,
// then one line per stored field in the kind's order, CR LF line ends.
// Effects with a random seed first set it to CurrentRandomSeed().
// `record` is the name area at the start of a record of `recordSize` bytes.
// Unknown file name: kUnknownRecordKindErr; a size that is not the kind's:
// kRecordKindMismatchErr; in both cases `out` is left as it was.
ASErr EncodeRecord(RecordNames& record, std::size_t recordSize, std::string& out);

// Reads the record's keys from the block `text` (its first line is not
// read; the name area is left alone). `index` is the block's record index:
// missing keys and the "Default Setting" block (-2) give the kind's fixed
// values where it has them, and working fields are reset. A key whose value
// does not parse leaves its field unchanged. Errors as for EncodeRecord,
// with the record left as it was.
ASErr DecodeRecord(std::string_view text, RecordNames& record, std::size_t recordSize, std::int32_t index);

// Typed forms: also refuse a record whose file name belongs to another
// record kind (kRecordKindMismatchErr).
ASErr CheckRecordKind(const RecordNames& record, std::size_t recordSize, std::string_view recordName);

template <typename Record>
ASErr EncodeRecord(Record& record, std::string& out) {
  if (ASErr code = CheckRecordKind(record.names, sizeof(Record), Record::kRecordName)) return code;
  return EncodeRecord(record.names, sizeof(Record), out);
}

template <typename Record>
ASErr DecodeRecord(std::string_view text, Record& record, std::int32_t index) {
  if (ASErr code = CheckRecordKind(record.names, sizeof(Record), Record::kRecordName)) return code;
  return DecodeRecord(text, record.names, sizeof(Record), index);
}

}  // namespace qm

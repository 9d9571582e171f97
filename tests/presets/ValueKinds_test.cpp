// The value kinds of the record text, one table per kind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "presets/RecordCodec.h"

namespace qm {
namespace {

// Each case starts the field at 99, so a false result must also leave the field unchanged. The
// double and the float reader share one table and must accept and reject the same texts. A decimal
// comma ends the number whatever the locale, which is why "12,5" reads as 12. Infinity, NaN and
// overflow are rejected even though scanf would store them.
TEST(ValueKinds, RealsReadLikeScanfWithoutItsLocale) {
  struct Case {
    const char* name;
    const char* text;
    bool stored;
    double expected;  // the field's value afterwards (it starts at 99)
  } cases[] = {
      {"plain", "12.5", true, 12.5},
      {"trailing garbage ends the number", "12.5abc", true, 12.5},
      {"leading blanks", " \t 3.25", true, 3.25},
      {"leading plus", "+7", true, 7.0},
      {"negative", "-0.000001", true, -0.000001},
      {"exponent", "1.5e2", true, 150.0},
      {"hexadecimal", "0x10", true, 16.0},
      {"decimal comma reads the integer part", "12,5", true, 12.0},
      {"empty", "", false, 99.0},
      {"letters", "abc", false, 99.0},
      {"two signs", "+-1", false, 99.0},
      {"lone sign", "-", false, 99.0},
      {"infinity keeps the field", "inf", false, 99.0},
      {"nan keeps the field", "nan", false, 99.0},
      {"overflow keeps the field", "1e999", false, 99.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double value = 99.0;
    EXPECT_EQ(ReadDouble(c.text, value), c.stored);
    EXPECT_DOUBLE_EQ(value, c.expected);
    float single = 99.0f;
    EXPECT_EQ(ReadFloat(c.text, single), c.stored);
    // The expected float is the table's double narrowed to float, so values such as -0.000001 are
    // compared at float precision.
    EXPECT_FLOAT_EQ(single, static_cast<float>(c.expected));
  }
}

// Reals are written in fixed notation with six decimals and never with an exponent. 1e-9 therefore
// rounds to 0.000000, and 1e20 is written out with all of its digits.
TEST(ValueKinds, RealsWriteSixDecimals) {
  struct Case {
    const char* name;
    double value;
    const char* text;
  } cases[] = {
      {"integer", 20.0, "20.000000"},
      {"rounded", 3.14159265358979, "3.141593"},
      {"negative", -0.5, "-0.500000"},
      {"tiny", 1e-9, "0.000000"},
      {"large", 1e20, "100000000000000000000.000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    AppendDouble(out, c.value);
    EXPECT_EQ(out, c.text);
    // This check does not use the case. It shows that 0.1f, which is not exactly 0.1, still writes
    // as 0.100000 at six decimals.
    std::string single;
    AppendFloat(single, 0.1f);
    EXPECT_EQ(single, "0.100000");
  }
}

// All three readers get the same text. ReadLong and ReadInt must agree, and ReadShort adds the
// 16-bit range. For example, 40000 fits 32 bits but is above 32767, so only the 16-bit field keeps
// 5. 2147483648 is one above the int32 maximum. A dot ends the digits, so "3.9" reads as 3.
TEST(ValueKinds, IntegersReadInRangeOrKeepTheField) {
  struct Case {
    const char* name;
    const char* text;
    bool stored32;
    std::int32_t expected32;
    bool stored16;
    std::int16_t expected16;
  } cases[] = {
      {"plain", "42", true, 42, true, 42},
      {"blanks, plus, garbage", "  +42x", true, 42, true, 42},
      {"negative", "-7", true, -7, true, -7},
      {"real text reads its integer part", "3.9", true, 3, true, 3},
      {"beyond int16", "40000", true, 40000, false, 5},
      {"int16 minimum", "-32768", true, -32768, true, -32768},
      {"beyond int32", "2147483648", false, 5, false, 5},
      {"very long digit run", "99999999999999999999999999", false, 5, false, 5},
      {"empty", "", false, 5, false, 5},
      {"not a number", "x1", false, 5, false, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::int32_t value32 = 5;
    EXPECT_EQ(ReadLong(c.text, value32), c.stored32);
    EXPECT_EQ(value32, c.expected32);
    std::int32_t valueInt = 5;
    EXPECT_EQ(ReadInt(c.text, valueInt), c.stored32);
    EXPECT_EQ(valueInt, c.expected32);
    std::int16_t value16 = 5;
    EXPECT_EQ(ReadShort(c.text, value16), c.stored16);
    EXPECT_EQ(value16, c.expected16);
  }
}

// ReadFlag reports success for every text. Only the exact text "0" gives 0, while an empty text,
// padded zeros and "00" all give 1. On writing, any nonzero value becomes "1", so 5, 0 and -1 give
// "101".
TEST(ValueKinds, FlagIsZeroOnlyForTheExactTextZero) {
  struct Case {
    const char* text;
    std::int32_t expected;
  } cases[] = {{"1", 1}, {"0", 0}, {"00", 1}, {"", 1}, {" 0", 1}, {"0 ", 1}, {"7", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::int32_t flag = 42;
    EXPECT_TRUE(ReadFlag(c.text, flag));
    EXPECT_EQ(flag, c.expected);
  }
  std::string out;
  AppendFlag(out, 5);
  AppendFlag(out, 0);
  AppendFlag(out, -1);
  EXPECT_EQ(out, "101");
}

// A leading minus wraps modulo 2^32, so -1 becomes 4294967295. 4294967296 is 2^32 itself and does
// not fit, so the field keeps 9.
TEST(ValueKinds, UnsignedLongWrapsANegativeLikeTheCLibrary) {
  std::uint32_t value = 9;
  EXPECT_TRUE(ReadULong("4294967295", value));
  EXPECT_EQ(value, 4294967295u);
  EXPECT_TRUE(ReadULong("-1", value));
  EXPECT_EQ(value, 4294967295u);
  value = 9;
  EXPECT_FALSE(ReadULong("4294967296", value));
  EXPECT_EQ(value, 9u);
  std::string out;
  AppendULong(out, 4000000000u);
  EXPECT_EQ(out, "4000000000");
}

// A fixed value is the real times 65536, so 98304 is 1.5. 0.00001 times 65536 is about 0.655, and
// -0.00001 gives about -0.655; both cut toward zero to 0 rather than to -1. 1e10 times 65536 does
// not fit in 32 bits, so the field keeps 7.
TEST(ValueKinds, FixedPointIsARealTimes65536CutTowardZero) {
  std::string out;
  AppendFixed(out, 98304);  // 1.5
  EXPECT_EQ(out, "1.500000");
  struct Case {
    const char* text;
    bool stored;
    std::int32_t expected;
  } cases[] = {
      {"1.5", true, 98304}, {"-1.5", true, -98304}, {"0.00001", true, 0},
      {"-0.00001", true, 0}, {"1e10", false, 7},    {"nan", false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::int32_t value = 7;
    EXPECT_EQ(ReadFixed(c.text, value), c.stored);
    EXPECT_EQ(value, c.expected);
  }
}

// The text is written as h, then a comma, then v. When the comma does not follow h at once,
// reading stops after h but still reports success. Nothing is stored, and the result is false,
// only when h itself cannot be read.
TEST(ValueKinds, PointStoresItsPartsInOrder) {
  std::string out;
  AppendPoint(out, AIRealPoint{1.5, -2.25});
  EXPECT_EQ(out, "1.500000,-2.250000");
  struct Case {
    const char* text;
    bool stored;
    double h, v;
  } cases[] = {
      {"1.5,-2.25", true, 1.5, -2.25},
      {"1.5, 2", true, 1.5, 2.0},   // a number may start with blanks
      {"1.5 ,2", true, 1.5, 9.0},   // the comma must follow at once
      {"1.5", true, 1.5, 9.0},
      {"x,2", false, 9.0, 9.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    AIRealPoint point{9.0, 9.0};
    EXPECT_EQ(ReadPoint(c.text, point), c.stored);
    EXPECT_DOUBLE_EQ(point.h, c.h);
    EXPECT_DOUBLE_EQ(point.v, c.v);
  }
}

// The colour's kind decides which components it carries. Kind 0 carries the first, kind 1 all
// four, kind 5 three, and any other kind none. Components a kind does not carry are written as 0.
// The kind is written as 16 bits, so 65537 (65536 + 1) appears as 1.
TEST(ValueKinds, ColourWritesAndReadsTheComponentsOfItsKind) {
  struct Case {
    const char* name;
    RecordColor colour;
    const char* text;
  } writes[] = {
      {"grey", {0, {0.5, 0.6, 0.7, 0.8}}, "0,0.500000,0.000000,0.000000,0.000000"},
      {"four-colour", {1, {0.1, 0.2, 0.3, 0.4}}, "1,0.100000,0.200000,0.300000,0.400000"},
      {"three-colour", {5, {0.1, 0.2, 0.3, 0.4}}, "5,0.100000,0.200000,0.300000,0.000000"},
      {"other kind", {3, {0.1, 0.2, 0.3, 0.4}}, "3,0.000000,0.000000,0.000000,0.000000"},
      {"kind written as 16 bits", {65537, {}}, "1,0.000000,0.000000,0.000000,0.000000"},
  };
  for (const Case& c : writes) {
    SCOPED_TRACE(c.name);
    std::string out;
    AppendColor(out, c.colour);
    EXPECT_EQ(out, c.text);
  }
  struct ReadCase {
    const char* name;
    const char* text;
    std::int32_t kind;
    double components[4];
  } reads[] = {
      {"grey stores the first", "0,0.5,0.6,0.7,0.8", 0, {0.5, 9, 9, 9}},
      {"four-colour stores all", "1,0.1,0.2,0.3,0.4", 1, {0.1, 0.2, 0.3, 0.4}},
      {"three-colour stores three", "5,0.1,0.2,0.3,0.4", 5, {0.1, 0.2, 0.3, 9}},
      {"other kind stores the kind", "3,0.1,0.2,0.3,0.4", 3, {9, 9, 9, 9}},
      {"parts up to the first bad one", "1,0.1,x,0.3,0.4", 1, {0.1, 9, 9, 9}},
  };
  for (const ReadCase& c : reads) {
    SCOPED_TRACE(c.name);
    // Kind 7 and components of 9 mark what reading leaves alone. Components are stored in order up
    // to the first one that fails to read, and the result is still true.
    RecordColor colour{7, {9, 9, 9, 9}};
    EXPECT_TRUE(ReadColor(c.text, colour));
    EXPECT_EQ(colour.kind, c.kind);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(colour.components[i], c.components[i]) << i;
  }
  // A text with no kind number at the start fails and leaves even the kind untouched.
  RecordColor untouched{7, {9, 9, 9, 9}};
  EXPECT_FALSE(ReadColor("grey", untouched));
  EXPECT_EQ(untouched.kind, 7);
}

// Each number is written with a letter d after it, and reading needs that letter before going on.
// Without it, or when a number is above 65535 as 70000 is, reading keeps what it has stored so far
// and still succeeds. It fails only when the first number cannot be read.
TEST(ValueKinds, ThreeUShortsCarryALetterDAfterEachNumber) {
  std::string out;
  const std::uint16_t written[3] = {1, 2, 3};
  AppendThreeUShort(out, written);
  EXPECT_EQ(out, "1d,2d,3d");
  struct Case {
    const char* text;
    bool stored;
    std::uint16_t expected[3];
  } cases[] = {
      {"255d,128d,0d", true, {255, 128, 0}},
      {"1d,2d,3d", true, {1, 2, 3}},
      {"1,2,3", true, {1, 9, 9}},  // without the letter the reading stops
      {"1d,70000d,3d", true, {1, 9, 9}},
      {"d", false, {9, 9, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::uint16_t value[3] = {9, 9, 9};
    EXPECT_EQ(ReadThreeUShort(c.text, value), c.stored);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(value[i], c.expected[i]) << i;
  }
}

// Byte 0 holds the length, so a 300-character text is cut to 255 bytes.
TEST(ValueKinds, PascalTextIsLengthPrefixedAndCutTo255) {
  PascalText text{};
  EXPECT_TRUE(ReadPascalText("abc", text));
  EXPECT_EQ(text[0], 3);
  std::string out;
  AppendPascalText(out, text);
  EXPECT_EQ(out, "abc");
  EXPECT_TRUE(ReadPascalText(std::string(300, 'y'), text));
  EXPECT_EQ(text[0], 255);
}

// The reader must pass the source through the converter with the encodings fixed at 1 and 17. A
// converter that reports too short a buffer still gives success, with the length set to 255. Any
// other error is passed up, and the field keeps its old length of 2.
TEST(ValueKinds, ConvertedTextGoesThroughTheInjectedConverter) {
  struct Case {
    const char* name;
    ASErr answer;
    std::size_t written;
    ASErr result;
    std::size_t storedLength;  // 0xFF.. = unchanged (stays 2)
  } cases[] = {
      {"converted", kNoErr, 5, kNoErr, 5},
      {"too short keeps 255", kTextTooShortErr, 0, kNoErr, 255},
      {"failure keeps the field", kCantHappenErr, 3, kCantHappenErr, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::int32_t from = 0, to = 0;
    // The converter fills the whole buffer with 'k', so the stored length comes only from
    // `written` and the answer.
    TextConverter converter{[&](std::string_view, std::int32_t fromEncoding, std::int32_t toEncoding, char* dst,
                                std::size_t capacity, std::size_t& written) {
      from = fromEncoding;
      to = toEncoding;
      std::memset(dst, 'k', capacity);
      written = c.written;
      return c.answer;
    }};
    PascalText text{2, 'o', 'k'};
    EXPECT_EQ(ReadConvertedText("source", converter, text), c.result);
    EXPECT_EQ(text[0], c.storedLength);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 17);
  }
  PascalText text{2, 'o', 'k'};
  // A converter with no function behind it fails with kCantHappenErr and leaves the field as it
  // was.
  EXPECT_EQ(ReadConvertedText("source", TextConverter{}, text), kCantHappenErr);
  EXPECT_EQ(text[0], 2);
}

}  // namespace
}  // namespace qm

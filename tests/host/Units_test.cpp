// Lengths in ruler units: the text a length field shows and what a person
// types into it.
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

#include "QMTypes.h"
#include "core/Units.h"

namespace quillhost {
namespace {

// The table pins each unit's size: 1 pc = 12 pt, 1 in = 72 pt, 25.4 mm = 72 pt, 101.6 Q or H = 72
// pt (0.25 mm each), 1 ft = 864 pt, 1 yd = 2592 pt and 2.54 m = 7200 pt.
TEST(UnitsTest, FormatsInEachUnitWithItsSuffix) {
  struct Case {
    double points;
    std::int16_t units;
    int precision;
    const char* text;
  };
  const Case cases[] = {
      {12, kPointsUnits, 4, "12 pt"},
      {18, kPicasUnits, 4, "1.5 pc"},
      {36, kInchesUnits, 4, "0.5 in"},
      {72, kMillimetersUnits, 4, "25.4 mm"},
      {72, kCentimetersUnits, 4, "2.54 cm"},
      {7.5, kPixelsUnits, 4, "7.5 px"},
      {72, kQUnits, 4, "101.6 Q"},
      {72, kHUnits, 4, "101.6 H"},
      {432, kFeetUnits, 4, "0.5 ft"},
      {2592, kYardsUnits, 4, "1 yd"},
      {7200, kMetersUnits, 4, "2.54 m"},
      // At most `precision` decimals, rounded; trailing zeros and a bare
      // point dropped.
      {10, kMillimetersUnits, 4, "3.5278 mm"},
      {10, kMillimetersUnits, 2, "3.53 mm"},
      {10, kMillimetersUnits, 0, "4 mm"},
      {2.5, kPointsUnits, 4, "2.5 pt"},
      {-2.25, kPointsUnits, 1, "-2.2 pt"},  // the exact binary value is a tie: to even
      {-0.00001, kPointsUnits, 4, "0 pt"},
      {0, kPointsUnits, 4, "0 pt"},
      {16383, kPointsUnits, 4, "16383 pt"},
  };
  // A value that rounds to zero shows as "0 pt" with no minus sign, as the -0.00001 case checks.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatLength(c.points, c.units, c.precision), c.text);
  }
}

// Unit codes 0, 12 and -1 and a negative precision are refused, and so are infinity and NaN.
TEST(UnitsTest, FormatRefusesWhatIsNoLength) {
  EXPECT_FALSE(FormatLength(1, 0, 4));
  EXPECT_FALSE(FormatLength(1, 12, 4));
  EXPECT_FALSE(FormatLength(1, -1, 4));
  EXPECT_FALSE(FormatLength(1, kPointsUnits, -1));
  EXPECT_FALSE(FormatLength(std::numeric_limits<double>::infinity(), kPointsUnits, 4));
  EXPECT_FALSE(FormatLength(std::numeric_limits<double>::quiet_NaN(), kPointsUnits, 4));
  // The largest double still fits.
  const auto huge = FormatLength(std::numeric_limits<double>::max(), kPointsUnits, 4);
  ASSERT_TRUE(huge);
  // The largest double is a whole number with 309 digits, so its text is those digits with no
  // decimals, followed by the 3 characters " pt".
  EXPECT_EQ(huge->size(), 309u + 3u);
}

TEST(UnitsTest, ParsesNumbersSignsBlanksAndSuffixes) {
  struct Case {
    const char* text;
    std::int16_t units;
    double points;
  };
  const Case cases[] = {
      {"12", kPointsUnits, 12},
      {"  12  ", kPointsUnits, 12},
      {"1.5", kPicasUnits, 18},
      {"+2", kInchesUnits, 144},
      {"-0.5", kInchesUnits, -36},
      {".5", kInchesUnits, 36},
      {"5.", kPointsUnits, 5},
      {"25.4", kMillimetersUnits, 72},
      {"25.4mm", kPointsUnits, 72},  // a suffix overrides the field's unit
      {"25.4 MM", kInchesUnits, 72},
      {"1 in", kMillimetersUnits, 72},
      {"1In", kMillimetersUnits, 72},
      {"2 pc", kPointsUnits, 24},
      {"3pt", kMetersUnits, 3},
      {"4 px", kPointsUnits, 4},
      {"101.6 q", kPointsUnits, 72},
      {"101.6h", kPointsUnits, 72},
      {"0.5 ft", kPointsUnits, 432},
      {"1 YD", kPointsUnits, 2592},
      {"0.0254 m", kPointsUnits, 72},
      {"2.54 cm", kPointsUnits, 72},
      {"7", 0, 7},  // units 0: a bare number is points
      {"1 in", 0, 72},
      {"\t-3 mm\t", 0, -3 * 72 / 25.4},
  };
  // A suffix overrides the field's unit in any letter case, with or without a blank. Tabs count as
  // blanks, and units 0 reads a bare number as points.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto points = ParseLength(c.text, c.units);
    ASSERT_TRUE(points);
    EXPECT_NEAR(*points, c.points, 1e-9);
  }
}

TEST(UnitsTest, JunkIsNoLength) {
  // Each text must fail: a lone sign or point, commas, exponents, hex, inf, nan, a doubled, split
  // or unknown suffix, and a sign apart from its digits. "1e400" and the 320-digit number also
  // fail, because both exceed the largest double.
  for (const char* text : {"",
                           "   ",
                           "-",
                           "+",
                           ".",
                           "-.",
                           "abc",
                           "12 furlongs",
                           "12 mm mm",
                           "12mmx",
                           "1,5",
                           "1.5.2",
                           "--1",
                           "+-1",
                           "- 1",
                           "1e3",
                           "0x10",
                           "inf",
                           "nan",
                           "mm",
                           "12 m m",
                           "1e400",
                           "999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
                           "999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
                           "999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
                           "99999999999999999999999999999999999999999999999999999999999 m"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseLength(text, kPointsUnits));
  }
  // An unknown unit code makes even a plain number fail.
  EXPECT_FALSE(ParseLength("12", 12));
  EXPECT_FALSE(ParseLength("12 pt", -3));
}

TEST(UnitsTest, WhatIsShownReadsBackInEveryUnit) {
  // Steps through every unit code from kPointsUnits to kMetersUnits.
  for (std::int16_t units = kPointsUnits; units <= kMetersUnits; ++units) {
    for (double points : {0.0, 1.0, 12.345678, -250.5, 16383.0}) {
      SCOPED_TRACE(std::to_string(units) + " " + std::to_string(points));
      const auto text = FormatLength(points, units, 4);
      ASSERT_TRUE(text);
      const auto back = ParseLength(*text, kPointsUnits);  // the suffix carries the unit
      // Four decimals leave at most half of 0.0001 unit of error; for inches that is 0.00005 × 72
      // = 0.0036 pt, and the extra 1e-9 covers floating-point noise.
      ASSERT_TRUE(back);
      // Four decimals of the unit.
      EXPECT_NEAR(*back, points, 0.00005 * FindRulerUnit(units)->points + 1e-9);
      // Formatting the value read back must give the same text, so a field shown twice never
      // drifts.
      EXPECT_EQ(FormatLength(*back, units, 4), text);
    }
  }
}

TEST(UnitsTest, TheProcessLocaleChangesNothing) {
  // The result of setlocale is copied into a string because a later setlocale call may overwrite
  // the text it points to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // Skips the test where the system lacks this locale, which writes decimals with a comma.
  if (std::setlocale(LC_ALL, "de_DE.utf8") == nullptr) GTEST_SKIP() << "no locale with a decimal comma";
  const auto shown = FormatLength(10, kMillimetersUnits, 4);
  const auto typed = ParseLength("1.5 in", kPointsUnits);
  const auto comma = ParseLength("1,5 in", kPointsUnits);
  // All three results are taken under the German locale; only then is the previous locale
  // restored.
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(shown, "3.5278 mm");
  EXPECT_EQ(typed, 108.0);
  // Only a point separates decimals, whatever the locale, so "1,5 in" fails here too.
  EXPECT_FALSE(comma);
}

}  // namespace
}  // namespace quillhost

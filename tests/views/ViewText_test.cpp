// The text helpers of the views' fields: the leading number a spin steps,
// plain numbers, and the info line's cut by characters.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "hostapi/ViewText.h"

namespace {

// Tests three text helpers on their own. LeadingNumber reads only the number a text opens with.
// PlainNumber prints a value to a given count of decimals without trailing zeros. CutToCharacters
// keeps at most a given number of UTF-8 characters without splitting one.
TEST(ViewText, LeadingNumberReadsTheNumberATextStartsWith) {
  struct Case {
    const char* text;
    std::optional<double> number;
  };
  // The exponent is not read, so "1e3" stops after 1. "+-2" fails because only one sign is taken,
  // and "nan" is not accepted as a number.
  const Case cases[] = {
      {"20 mm", 20.0},      {" -1.5pt", -1.5},  {"+3", 3.0},           {".5 in", 0.5}, {"12", 12.0},
      {"mm", std::nullopt}, {"", std::nullopt}, {"+-2", std::nullopt}, {"1e3", 1.0},   {"nan", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(qm::LeadingNumber(c.text), c.number);
  }
}

TEST(ViewText, PlainNumberDropsTrailingZeros) {
  EXPECT_EQ(qm::PlainNumber(21.0, 4), "21");
  EXPECT_EQ(qm::PlainNumber(-0.25, 4), "-0.25");
  EXPECT_EQ(qm::PlainNumber(1.23456, 4), "1.2346");
  // -0.00001 rounds to zero at four decimals and prints as "0", without a minus sign.
  EXPECT_EQ(qm::PlainNumber(-0.00001, 4), "0");
}

TEST(ViewText, CutToCharactersNeverSplitsACharacter) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t max;
    std::string cut;
  };
  // A byte that cannot start a valid sequence counts as one character by itself, so the stray and
  // truncated cases count bytes.
  const Case cases[] = {
      {"ascii", "abcdef", 3, "abc"},
      {"fits", "ab", 5, "ab"},
      {"three-byte", "あいう", 2, "あい"},
      {"four-byte", "\xF0\x9F\x98\x80x", 1, "\xF0\x9F\x98\x80"},
      {"a stray continuation byte is one character", "\x80\x80z", 2, "\x80\x80"},
      {"a truncated sequence is one character per byte", "\xE3\x81", 1, "\xE3"},
      {"zero", "abc", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(qm::CutToCharacters(c.text, c.max), c.cut);
  }
}

}  // namespace

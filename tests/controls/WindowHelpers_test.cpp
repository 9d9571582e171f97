/*
 * Tests the text and placement helpers. CutUtf8ToBytes keeps the longest prefix within a byte
 * budget that does not end inside a multi-byte sequence, and Utf8CutLength returns that prefix's
 * length. CopyUtf8ToBuffer writes such a prefix, followed by a NUL, into a buffer of a given size.
 * NextDialogPosition places a dialog at a ninth of the screen size plus a cascade offset, and it
 * advances the offset passed by reference.
 */
#include "controls/WindowHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qm {
namespace {

// "aé" is 61 C3 A9; "あ" is E3 81 82; "😀" is F0 9F 98 80.
TEST(Utf8CutTest, NeverLeavesHalfACharacter) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t maxBytes;
    std::string expected;
  };
  // A cut drops only an incomplete sequence started by a lead byte. In the "Japanese name at 255
  // bytes" case, 252 + 3 = 255 fits and the next 3-byte character does not. Continuation bytes
  // without a lead, and a byte that is no valid lead, are each kept as whole characters.
  const Case cases[] = {
      {"fits whole", "abc", 3, "abc"},
      {"fits with room", "abc", 10, "abc"},
      {"plain ASCII cut", "abcdef", 4, "abcd"},
      {"nothing allowed", "abc", 0, ""},
      {"two-byte sequence split", "a\xC3\xA9", 2, "a"},
      {"two-byte sequence whole", "a\xC3\xA9z", 3, "a\xC3\xA9"},
      {"three-byte after its lead", "x\xE3\x81\x82", 2, "x"},
      {"three-byte after one continuation", "x\xE3\x81\x82", 3, "x"},
      {"three-byte whole", "x\xE3\x81\x82y", 4, "x\xE3\x81\x82"},
      {"four-byte after two continuations", "\xF0\x9F\x98\x80", 3, ""},
      {"four-byte whole", "\xF0\x9F\x98\x80!", 4, "\xF0\x9F\x98\x80"},
      {"Japanese name at 255 bytes", std::string(252, 'a') + "\xE3\x81\x82\xE3\x81\x82", 255,
       std::string(252, 'a') + "\xE3\x81\x82"},
      {"Japanese name one short", std::string(253, 'a') + "\xE3\x81\x82", 255, std::string(253, 'a')},
      {"stray continuation bytes are kept", "\x80\x80\x80\x80\x80", 4, "\x80\x80\x80\x80"},
      {"an invalid lead byte is kept",
       "ab\xFF"
       "cd",
       3, "ab\xFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CutUtf8ToBytes(c.text, c.maxBytes), c.expected);
    EXPECT_EQ(Utf8CutLength(c.text, c.maxBytes), c.expected.size());
  }
}

// Every cut of a mixed text is a prefix that ends on a character boundary,
// and loses less than one whole character.
TEST(Utf8CutTest, EveryBudgetEndsOnABoundary) {
  // The characters here are 1, 2, 3, 4, 1 and 3 bytes long, so the boundaries are at 0, 1, 3, 6,
  // 10, 11 and 14. The budget loop runs two past the text size to check that a budget larger than
  // the text returns all 14 bytes.
  const std::string text = "a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80z\xE3\x81\x82";
  const std::vector<std::size_t> boundaries = {0, 1, 3, 6, 10, 11, 14};
  for (std::size_t budget = 0; budget <= text.size() + 2; ++budget) {
    SCOPED_TRACE(budget);
    const std::size_t n = Utf8CutLength(text, budget);
    EXPECT_LE(n, budget);
    EXPECT_NE(std::find(boundaries.begin(), boundaries.end(), n), boundaries.end());
    // If the next boundary after n were within the budget, a whole character that fits would have
    // been dropped. For budget 9, n is 6 and the next boundary, 10, lies beyond it.
    const auto next = std::upper_bound(boundaries.begin(), boundaries.end(), n);
    if (next != boundaries.end()) {
      EXPECT_GT(*next, budget);
    }
  }
}

TEST(Utf8CutTest, CopyIntoABuffer) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t bufferSize;
    std::string expected;
  };
  const Case cases[] = {
      {"fits with its NUL", "abc", 4, "abc"},
      {"the NUL takes the last byte", "abcd", 4, "abc"},
      {"a character that would need the NUL's byte", "ab\xC3\xA9", 4, "ab"},
      {"one byte holds only the NUL", "abc", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The buffer has one spare byte filled with '#', so any write past bufferSize shows up.
    // std::string(buffer.data()) depends on the NUL that the copy wrote. The return value counts
    // the copied bytes without the NUL.
    std::vector<char> buffer(c.bufferSize + 1, '#');
    EXPECT_EQ(CopyUtf8ToBuffer(c.text, buffer.data(), c.bufferSize), c.expected.size());
    EXPECT_EQ(std::string(buffer.data()), c.expected);
    EXPECT_EQ(buffer[c.bufferSize], '#') << "wrote past the buffer";
  }
  char untouched = '#';
  // With size 0 not even the NUL is written, and 0 is returned.
  EXPECT_EQ(CopyUtf8ToBuffer("abc", &untouched, 0), 0u);
  EXPECT_EQ(untouched, '#');
}

TEST(DialogCascadeTest, SixPositionsThenAgain) {
  std::int32_t offset = 0;
  // The offset grows by kDialogCascadeStepPx, which is 64 by this table, through 320. After 320
  // the stored offset is 384, and the next call treats that as outside the cascade and starts
  // again at 0.
  const std::int32_t expected[] = {0, 64, 128, 192, 256, 320, 0, 64};
  for (std::int32_t d : expected) {
    SCOPED_TRACE(d);
    // A ninth of 1920 x 1080 is 213 x 120.
    EXPECT_EQ(NextDialogPosition(offset, 1920, 1080), (CascadePoint{213 + d, 120 + d}));
    EXPECT_EQ(offset, d + kDialogCascadeStepPx);
  }
}

TEST(DialogCascadeTest, OffsetsOutsideTheCascadeStartAgain) {
  struct Case {
    const char* name;
    std::int32_t offset;
    CascadePoint expected;
    std::int32_t nextOffset;
  };
  // 1000 / 9 truncates to 111 and 600 / 9 to 66. An offset of 100 lies inside 0..320 and is used
  // as it is, then stepped to 164. Offsets of 321 and -64 restart at 0, and the next offset
  // becomes 64.
  const Case cases[] = {
      {"an uneven offset inside is used as it is", 100, {100 + 111, 100 + 66}, 164},
      {"past the last", 321, {111, 66}, 64},
      {"negative", -64, {111, 66}, 64},
      {"the ninth truncates", 0, {111, 66}, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::int32_t offset = c.offset;
    EXPECT_EQ(NextDialogPosition(offset, 1000, 600), c.expected);
    EXPECT_EQ(offset, c.nextOffset);
  }
}

}  // namespace
}  // namespace qm

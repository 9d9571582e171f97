/*
 * Checks the fixed-size text fields of a record. Writing a text cuts it at a character boundary so
 * that it fits the 255-byte limit, and clears the rest of the field. Reading stops at 255 bytes
 * even when the field has no NUL. Making the names from a file name leaves the preset name empty.
 */
#include "records/RecordNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace qm {
namespace {

std::string Repeat(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// The limit is 255 bytes, so 200 two-byte characters keep 127 of them (254 bytes), 100 three-byte
// characters keep 85 (exactly 255), and 70 four-byte characters keep 63 (252). A lone 0x80 byte is
// not part of any character, so it counts as one byte.
TEST(RecordNames, SetRecordTextCutsAtACharacterBoundary) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t expectedLength;
  } cases[] = {
      {"short ascii", "Last Setting", 12},
      {"300 ascii bytes", std::string(300, 'x'), 255},
      {"two-byte characters, odd limit", Repeat("\xC3\xA9", 200), 254},
      {"three-byte characters fit exactly", Repeat("\xE3\x81\x82", 100), 255},
      {"four-byte characters", Repeat("\xF0\x9F\x98\x80", 70), 252},
      {"embedded NUL ends the text", std::string("ab\0cd", 5), 2},
      {"stray continuation bytes count as characters", std::string(300, '\x80'), 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char field[kRecordTextSize];
    // Filling with 'z' first shows whether the bytes past the text really get cleared.
    std::memset(field, 'z', sizeof field);
    SetRecordText(field, c.text);
    EXPECT_EQ(std::strlen(field), c.expectedLength);
    EXPECT_EQ(GetRecordText(field), std::string_view(c.text).substr(0, c.expectedLength));
    // The rest of the field is cleared, so a byte copy carries no stale text.
    for (std::size_t i = c.expectedLength; i < kRecordTextSize; ++i) ASSERT_EQ(field[i], '\0') << i;
  }
}

TEST(RecordNames, GetRecordTextStopsAt255WithoutANul) {
  char field[kRecordTextSize];
  std::memset(field, 'q', sizeof field);
  EXPECT_EQ(GetRecordText(field).size(), kRecordTextMaxLength);
}

TEST(RecordNames, MakeRecordNamesSetsTheFileNameOnly) {
  constexpr RecordNames names = MakeRecordNames("Quillmorph3_PST_Prefs.txt");
  EXPECT_EQ(FileName(names), "Quillmorph3_PST_Prefs.txt");
  EXPECT_EQ(PresetName(names), "");
}

}  // namespace
}  // namespace qm

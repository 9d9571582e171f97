// The text a group object keeps: it reads back to the record it was written
// from, and anything that is not a whole record of the object's kind and
// version is refused without touching the record.
#include "groups/framework/GroupData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace qm {
namespace {

// Every field of the record except names is compared, so a round trip counts as equal even though
// the written record has a preset name and the read one does not.
bool SameBytes(const RotateMirrorPGParams& a, const RotateMirrorPGParams& b) {
  return a.mirror == b.mirror && a.axisCount == b.axisCount && a.flip == b.flip && a.tilt == b.tilt &&
         a.centerX == b.centerX && a.centerY == b.centerY && a.clipMode == b.clipMode && a.showCenter == b.showCenter &&
         a.showEdges == b.showEdges && a.resetIndex == b.resetIndex;
}

TEST(GroupData, WritesAnUnnamedBlockThatReadsBackToTheSameRecord) {
  RotateMirrorPGParams written;
  // The name is filled in only to show that encoding leaves it out: the text still opens with
  // "$\t\r\n", an empty name field.
  std::strcpy(written.names.presetName, "my preset");
  written.axisCount = 12;
  written.flip = 1;
  // -0.25 and 0.125 are exact in binary, and reals are stored with six decimals, as in
  // "J\t0.000000", so "-0.250000" and "0.125000" read back to the same doubles.
  written.tilt = -0.25;
  written.centerX = 0.125;
  written.clipMode = 2;
  written.showEdges = 0;
  std::string text;
  ASSERT_EQ(EncodeGroupData(written, text), kNoErr);
  EXPECT_TRUE(text.starts_with("$\t\r\n")) << "the object's text carries no preset name";

  RotateMirrorPGParams read;
  // The version is passed beside the text, not read from it; the refusal cases below give the same
  // text with other versions.
  ASSERT_EQ(DecodeGroupData(kGroupDataVersion, text, read), kNoErr);
  EXPECT_TRUE(SameBytes(read, written));
  // A default record has an empty name, so an empty name after decoding shows that the decoder
  // never wrote the name area.
  EXPECT_STREQ(read.names.presetName, "") << "the reader leaves the name area alone";

  // A second kind goes through the same encode and decode calls, with placement at 0 and a
  // non-default contrast.
  BlurredPathPGParams blur;
  blur.placement = 0;
  blur.stepMode = 3;
  blur.stepCount = 9;
  blur.contrast = 2.5;
  std::string blurText;
  ASSERT_EQ(EncodeGroupData(blur, blurText), kNoErr);
  BlurredPathPGParams blurRead;
  ASSERT_EQ(DecodeGroupData(kGroupDataVersion, blurText, blurRead), kNoErr);
  EXPECT_EQ(blurRead.placement, 0);
  EXPECT_EQ(blurRead.stepCount, 9);
  EXPECT_DOUBLE_EQ(blurRead.contrast, 2.5);
}

// Old data may hold a count the panel now refuses; the computation mends it,
// so reading it must not fail.
TEST(GroupData, AcceptsAGivenStepCountBelowTwo) {
  BlurredPathPGParams blur;
  blur.stepMode = 3;
  // A step count of 1 together with step mode 3 is the pair that the decoder has to accept here.
  blur.stepCount = 1;
  std::string text;
  ASSERT_EQ(EncodeGroupData(blur, text), kNoErr);
  BlurredPathPGParams read;
  EXPECT_EQ(DecodeGroupData(kGroupDataVersion, text, read), kNoErr);
  EXPECT_EQ(read.stepCount, 1);
}

// Each case decodes into a record that already holds values, and that record must compare equal to
// its copy afterwards, whatever error comes back.
TEST(GroupData, RefusesTextThatIsNotAWholeRecordOfTheKindAndLeavesTheRecord) {
  RotateMirrorPGParams source;
  source.axisCount = 5;
  std::string good;
  ASSERT_EQ(EncodeGroupData(source, good), kNoErr);
  std::string blurText;
  ASSERT_EQ(EncodeGroupData(BlurredPathPGParams{}, blurText), kNoErr);
  std::string wallpaperText;
  ASSERT_EQ(EncodeGroupData(WallpaperPGParams{}, wallpaperText), kNoErr);

  // Returns good with the first match of from changed to to; if from is not found, it records a
  // failure and returns good unchanged.
  auto replaced = [&](std::string_view from, std::string_view to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };

  // The truncation cases work like this: the "$\t\r\n" header's line end sits before index 6, so
  // find("\r\n", 6) lands at the end of the first key line, and the +2 keeps its CRLF. The result
  // is whole lines but too few keys. The named block turns "$\t\r\n…" into "$\tname\r\n…".
  struct Case {
    const char* name;
    GroupDataVersion version;
    std::string text;
    ASErr expected;
  } cases[] = {
      {"another major version", {2, 0}, good, kGroupDataVersionErr},
      {"another minor version", {1, 1}, good, kGroupDataVersionErr},
      {"no version", {0, 0}, good, kGroupDataVersionErr},
      {"empty", kGroupDataVersion, "", kGroupDataDamagedErr},
      {"cut inside the last line", kGroupDataVersion, good.substr(0, good.size() - 3), kGroupDataDamagedErr},
      {"cut after a whole line", kGroupDataVersion, good.substr(0, good.find("\r\n", 6) + 2), kGroupDataDamagedErr},
      {"a named block", kGroupDataVersion, "$\tname" + good.substr(2), kGroupDataDamagedErr},
      {"a blurred path's text", kGroupDataVersion, blurText, kGroupDataDamagedErr},
      {"a wallpaper's text", kGroupDataVersion, wallpaperText, kGroupDataDamagedErr},
      {"a key repeated", kGroupDataVersion, good + "A\t5\r\n", kGroupDataDamagedErr},
      {"a value with trailing text", kGroupDataVersion, replaced("A\t5", "A\t5x"), kGroupDataDamagedErr},
      {"a value with a blank", kGroupDataVersion, replaced("A\t5", "A\t 5"), kGroupDataDamagedErr},
      {"a flag that is not 0 or 1", kGroupDataVersion, replaced("E\t1", "E\t2"), kGroupDataDamagedErr},
      {"a short out of range", kGroupDataVersion, replaced("F\t0", "F\t70000"), kGroupDataDamagedErr},
      {"a clip mode no computation knows", kGroupDataVersion, replaced("F\t0", "F\t3"), kGroupDataDamagedErr},
      {"no sectors", kGroupDataVersion, replaced("A\t5", "A\t0"), kGroupDataDamagedErr},
      {"a real that is not finite", kGroupDataVersion, replaced("J\t0.000000", "J\tnan"), kGroupDataDamagedErr},
      {"a line without a tab", kGroupDataVersion, replaced("A\t5", "A5"), kGroupDataDamagedErr},
      {"LF line ends", kGroupDataVersion, replaced("A\t5\r\n", "A\t5\n"), kGroupDataDamagedErr},
      {"longer than the work buffer", kGroupDataVersion, good + std::string(kGroupDataCapacity, 'x'),
       kGroupDataDamagedErr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RotateMirrorPGParams record;
    // A non-zero tilt of 0.5 and an axis count of 3 differ from the good text's 5 and from the
    // defaults, so a decode that wrote only some fields would fail the comparison.
    record.axisCount = 3;
    record.tilt = 0.5;
    const RotateMirrorPGParams before = record;
    EXPECT_EQ(DecodeGroupData(c.version, c.text, record), c.expected);
    EXPECT_TRUE(SameBytes(record, before));
  }
}

}  // namespace
}  // namespace qm

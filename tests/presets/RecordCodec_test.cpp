// Blocks of record text: finding values, the record index rules, missing
// keys, malformed input and the process locale.
#include "presets/RecordCodec.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>

#include "records/EffectRecords.h"
#include "records/GroupRecords.h"
#include "records/PrefsData.h"
#include "records/RandomSeed.h"
#include "records/ToolRecords.h"

namespace qm {
namespace {

// Joins lines with CR LF after each.
std::string Block(std::initializer_list<std::string_view> lines) {
  // Each line, the last one included, gets its own CR LF, so Block({"$\tp", "A\t2"}) gives
  // "$\tp\r\nA\t2\r\n", the same shape EncodeRecord produces.
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// An expected nullopt means the key has no line in the first block. An engaged empty string means
// the key line was there with nothing after its tab.
TEST(FindValue, ScansTheLinesOfOneBlock) {
  // 300 letters is past the 255-byte limit, so the case using it checks that an overlong key line
  // is passed over and the later "A\t3" line is still found.
  const std::string longKey(300, 'A');
  struct Case {
    const char* name;
    std::string text;
    const char* key;
    std::optional<std::string> expected;
  } cases[] = {
      {"first match wins", Block({"$\tname", "A\t1", "A\t2"}), "A", "1"},
      {"keys are case-sensitive", Block({"$\tname", "a\t1", "A\t2"}), "A", "2"},
      {"the title line is not a key line", "A\t5\r\nB\t1\r\n", "A", std::nullopt},
      {"the next block ends the scan", Block({"$\tone", "B\t1", "$\tnext", "A\t9"}), "A", std::nullopt},
      {"any line starting with $ ends the scan", Block({"$\tone", "B\t1", "$x", "A\t9"}), "A", std::nullopt},
      {"a lone $ ends the scan", Block({"$\tone", "$", "A\t9"}), "A", std::nullopt},
      {"a $ key is never found", Block({"$\tone", "$x\t1"}), "$x", std::nullopt},
      {"a line without tab matches nothing", Block({"$\tname", "A 5", "A\t7"}), "A", "7"},
      {"a lone key without tab", Block({"$\tname", "A", "B\t1"}), "A", std::nullopt},
      {"a key longer than 255", Block({"$\tname", longKey + "\t1", "A\t3"}), "A", "3"},
      {"the key is the text before the first tab", Block({"$\tname", "A\tx\ty"}), "A", "x\ty"},
      {"empty value", Block({"$\tname", "A\t"}), "A", ""},
      {"LF line ends", "$\tname\nB\t1\nA\t4\n", "A", "4"},
      {"CR line ends", "$\tname\rB\t1\rA\t4\r", "A", "4"},
      {"empty lines", "$\tname\r\n\r\n\n\rA\t6", "A", "6"},
      {"no line end after the value", "$\tname\r\nA\t8", "A", "8"},
      {"multi-letter key", Block({"$\tname", "AB\t1", "A\t2"}), "AB", "1"},
      {"empty text", "", "A", std::nullopt},
      {"empty key", Block({"$\tname", "\t1"}), "", std::nullopt},
  };
  // SCOPED_TRACE tags any failure with the case's name, so a failing row can be told apart inside
  // the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindValue(c.text, c.key), c.expected);
  }
}

TEST(FindValue, CutsAValueTo255Bytes) {
  // 300 digits, so the value is cut: FindValue hands back only the first 255 bytes.
  const std::string value(300, '7');
  const std::optional<std::string> found = FindValue(Block({"$\tname", "A\t" + value}), "A");
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, value.substr(0, 255));
  // A number cut there is not the number written: the field keeps its value.
  AbsResizeSegParams record;
  // Index 0 and the title "name" make this a plain user preset. The expected 100 is what the
  // default-constructed record already held before decoding.
  ASSERT_EQ(DecodeRecord(Block({"$\tname", "A\t" + value}), record, 0), kNoErr);
  EXPECT_EQ(record.distance, 100);
}

// The title is whatever follows "$\t" on the first line, up to its line end. An empty title is a
// found, empty string, while text not opening with "$\t" has no title at all.
TEST(BlockTitle, IsTheTextAfterDollarTab) {
  EXPECT_EQ(BlockTitle(Block({"$\tLast Setting", "A\t1"})), "Last Setting");
  EXPECT_EQ(BlockTitle("$\t\r\nA\t1"), "");
  EXPECT_EQ(BlockTitle("A\t1"), std::nullopt);
}

// One block read into a record of a given kind, then checked.
struct DecodeCase {
  const char* name;
  const char* fileName;
  std::string text;
  // Passed to DecodeRecord: 0 is used for user presets, while kDefaultSettingIndex,
  // kLastSettingIndex and kGroupDataIndex select the special handling some kinds apply.
  std::int32_t index;
  // Runs after fillDefaults and before decoding, planting values the check then expects the
  // decoder to overwrite or reset.
  std::function<void(void*)> prepare;  // may be empty
  // Runs after decoding on the same buffer, seen through a const pointer and cast back with As.
  std::function<void(const void*)> check;
};

// Views the raw buffer as the record type a case names; the buffer must be sized and filled for
// that kind, as the loop does with kind->size and fillDefaults.
template <typename Record>
const Record& As(const void* p) {
  return *static_cast<const Record*>(p);
}
template <typename Record>
Record& As(void* p) {
  return *static_cast<Record*>(p);
}

TEST(DecodeRecord, IndexRulesMissingKeysAndResets) {
  // Captured by the blow case, which expects a Default Setting block to set direction to pi
  // whatever its A value says.
  constexpr double kPi = std::numbers::pi;
  const DecodeCase cases[] = {
      {"round corner reads D and resets lastRadius", RoundCornerParams::kFileName,
       Block({"$\tp", "A\t2", "B\t5", "C\t7.5", "D\t12.5"}), 0, {},
       [](const void* p) {
         const auto& r = As<RoundCornerParams>(p);
         EXPECT_EQ(r.mode, 2);
         EXPECT_DOUBLE_EQ(r.snapUnit, 5.0);
         EXPECT_DOUBLE_EQ(r.fixedRadius, 7.5);
         // D is in the text, yet lastRadius is 0: this field is reset on reading, not taken from
         // the block.
         EXPECT_DOUBLE_EQ(r.lastRadius, 0.0);
       }},
      {"working fields of the side corners reset", RectCornerParams::kFileName, Block({"$\tp", "D\t-3"}), 0,
       [](void* p) {
         auto& r = As<RectCornerParams>(p);
         // Non-zero working values, so the check can tell that decoding resets them to 0 rather
         // than merely leaving defaults.
         r.lastSide1 = 4;
         r.lastSide2 = 5;
         r.equalSides = 1;
       },
       [](const void* p) {
         const auto& r = As<RectCornerParams>(p);
         EXPECT_DOUBLE_EQ(r.side1, -3.0);
         EXPECT_EQ(r.lastSide1, 0.0);
         EXPECT_EQ(r.lastSide2, 0.0);
         EXPECT_EQ(r.equalSides, 0);
       }},
      {"roughen's working width follows the width", RoughenSegParams::kFileName, Block({"$\tp", "A\t33"}), 0,
       [](void* p) { As<RoughenSegParams>(p).currentWidth = 1; },
       [](const void* p) { EXPECT_DOUBLE_EQ(As<RoughenSegParams>(p).currentWidth, 33.0); }},
      {"flags: 1, 0, 00 and empty", EditSegParams::kFileName, Block({"$\tp", "B\t00"}), 0, {},
       [](const void* p) { EXPECT_EQ(As<EditSegParams>(p).showLinesWhileDragging, 1); }},
      {"flag empty reads 1", DuplicateSegParams::kFileName, Block({"$\tp", "A\t", "B\t0"}), 0,
       [](void* p) { As<DuplicateSegParams>(p).flipVerticalAxis = 1; },
       [](const void* p) {
         // A is present but empty, and an empty flag reads as 1; B 0 clears the vertical flag that
         // prepare set to 1.
         EXPECT_EQ(As<DuplicateSegParams>(p).flipHorizontalAxis, 1);
         EXPECT_EQ(As<DuplicateSegParams>(p).flipVerticalAxis, 0);
       }},
      {"offset round I reads inverted", OffsetRoundParams::kFileName, Block({"$\tp", "I\t1"}), 0, {},
       [](const void* p) { EXPECT_EQ(As<OffsetRoundParams>(p).uniteCompPath_f, 0); }},
      {"offset round I 0 unites", OffsetRoundParams::kFileName, Block({"$\tp", "I\t0"}), 0,
       [](void* p) { As<OffsetRoundParams>(p).uniteCompPath_f = 0; },
       [](const void* p) { EXPECT_EQ(As<OffsetRoundParams>(p).uniteCompPath_f, 1); }},
      {"blow Default Setting forces direction and seeds anew", BlowParams::kFileName,
       Block({"$\tDefault Setting", "A\t0.5", "B\t3", "C\t1", "D\t7", "J\t77"}), kDefaultSettingIndex, {},
       [kPi](const void* p) {
         // In a Default Setting block the direction is forced to pi and the seed replaced, while
         // headSize comes from the text's D 7; density 12 and head_f 0 are expected though the
         // text gives B 3 and C 1.
         const auto& r = As<BlowParams>(p);
         EXPECT_DOUBLE_EQ(r.direction, kPi);
         EXPECT_DOUBLE_EQ(r.density, 12.0);
         EXPECT_EQ(r.head_f, 0);
         EXPECT_DOUBLE_EQ(r.headSize, 7.0);  // not forced
         // The new seed is only checked to differ from 77 and not be negative; its value is not
         // fixed by the test.
         EXPECT_NE(r.randSeed, 77);
         EXPECT_GE(r.randSeed, 0);
       }},
      {"blow Last Setting keeps what the text says", BlowParams::kFileName,
       Block({"$\tLast Setting", "A\t0.5", "J\t77"}), kLastSettingIndex, {},
       [](const void* p) {
         // With kLastSettingIndex the same keys come through as written: direction 0.5 and seed
         // 77.
         EXPECT_DOUBLE_EQ(As<BlowParams>(p).direction, 0.5);
         EXPECT_EQ(As<BlowParams>(p).randSeed, 77);
       }},
      {"offset round Default Setting: spin step 2, new seed", OffsetRoundParams::kFileName,
       Block({"$\tDefault Setting", "H\t0", "a\t77"}), kDefaultSettingIndex, {},
       [](const void* p) {
         // Spin step 2 although the text's H is 0, and a seed other than the stored 77.
         EXPECT_EQ(As<OffsetRoundParams>(p).spinDelta, 2);
         EXPECT_NE(As<OffsetRoundParams>(p).randSeed, 77);
       }},
      {"offset round user preset keeps spin step and seed", OffsetRoundParams::kFileName,
       Block({"$\tmine", "H\t0", "a\t77"}), 0, {},
       [](const void* p) {
         // With index 0 the values of H and a come through unchanged.
         EXPECT_EQ(As<OffsetRoundParams>(p).spinDelta, 0);
         EXPECT_EQ(As<OffsetRoundParams>(p).randSeed, 77);
       }},
      {"smart round missing keys", SmartRoundParams::kFileName, Block({"$\told", "A\t2", "B\t0"}), 0,
       [](void* p) {
         // Each field is set opposite to what a block lacking these keys should produce, so every
         // expectation below proves the reader wrote it.
         auto& r = As<SmartRoundParams>(p);
         r.curvatureConstraint_f = 0;
         r.constantRatio_f = 1;
         r.spinDelta = 2;
         r.nLength_f = 0;
         r.uLength_f = 1;
         r.uniteCompPath_f = 1;
       },
       [](const void* p) {
         const auto& r = As<SmartRoundParams>(p);
         // Missing keys take fixed values rather than keeping what prepare set: curvature
         // constraint 1, constant ratio 0, spin step 1 and unite off.
         EXPECT_EQ(r.curvatureConstraint_f, 1);
         EXPECT_EQ(r.constantRatio_f, 0);
         EXPECT_EQ(r.spinDelta, 1);
         EXPECT_EQ(r.nLength_f, 1);  // nLength 2
         EXPECT_EQ(r.uLength_f, 0);  // uLength 0
         EXPECT_EQ(r.uniteCompPath_f, 0);
       }},
      {"smart round Default Setting overrides the switches", SmartRoundParams::kFileName,
       Block({"$\tDefault Setting", "A\t0", "B\t1", "G\t0", "H\t1", "I\t0", "J\t1"}), kDefaultSettingIndex, {},
       [](const void* p) {
         // Default Setting forces these four despite the text's H 1, I 0 and J 1.
         const auto& r = As<SmartRoundParams>(p);
         EXPECT_EQ(r.spinDelta, 1);
         EXPECT_EQ(r.nLength_f, 0);
         EXPECT_EQ(r.uLength_f, 1);
         EXPECT_EQ(r.uniteCompPath_f, 0);
       }},
      {"smart round present switches win in a user preset", SmartRoundParams::kFileName,
       Block({"$\tmine", "A\t0", "H\t1", "I\t0", "J\t1"}), 0, {},
       [](const void* p) {
         const auto& r = As<SmartRoundParams>(p);
         EXPECT_EQ(r.nLength_f, 1);
         EXPECT_EQ(r.uLength_f, 0);
         EXPECT_EQ(r.uniteCompPath_f, 1);
       }},
      {"blurred path missing keys", BlurredPathPGParams::kFileName, Block({"$\t"}), kGroupDataIndex,
       [](void* p) {
         // An empty title read with kGroupDataIndex; prepare plants values unlike those a missing
         // key should set.
         auto& r = As<BlurredPathPGParams>(p);
         r.placement = 0;
         r.removeFillInterference = 0;
         r.fillOpacityOn = 1;
         r.fillOpacity = 0.25;
         r.autoStrokeStyle = 0;
         r.uniteOverlaps = 0;
         r.stepCount = 9;
       },
       [](const void* p) {
         const auto& r = As<BlurredPathPGParams>(p);
         // Each missing key but the step count gets a fixed value: placement 2, interference
         // removal and unite on, fill opacity off at 1.0, auto stroke style on.
         EXPECT_EQ(r.placement, 2);
         EXPECT_EQ(r.removeFillInterference, 1);
         EXPECT_EQ(r.fillOpacityOn, 0);
         EXPECT_DOUBLE_EQ(r.fillOpacity, 1.0);
         EXPECT_EQ(r.autoStrokeStyle, 1);
         EXPECT_EQ(r.uniteOverlaps, 1);
         EXPECT_EQ(r.stepCount, 9);  // no value for a missing step count
       }},
      {"blurred path Default Setting forces three keys only", BlurredPathPGParams::kFileName,
       Block({"$\tDefault Setting", "A\t0", "J\t0", "K\t1", "N\t0"}), kDefaultSettingIndex, {},
       [](const void* p) {
         // Placement, interference removal and unite are forced, but the text's K 1 still turns
         // fill opacity on, so only three keys are overridden.
         const auto& r = As<BlurredPathPGParams>(p);
         EXPECT_EQ(r.placement, 2);
         EXPECT_EQ(r.removeFillInterference, 1);
         EXPECT_EQ(r.uniteOverlaps, 1);
         EXPECT_EQ(r.fillOpacityOn, 1);
       }},
      {"rotate mirror missing keys", RotateMirrorPGParams::kFileName, Block({"$\t", "A\t5"}), kGroupDataIndex,
       [](void* p) {
         auto& r = As<RotateMirrorPGParams>(p);
         r.showEdges = 0;
         r.mirror = 0;
         r.tilt = 1.0;
         r.flip = 1;
         r.resetIndex = 7;
       },
       [](const void* p) {
         // Only A is present, read as axisCount 5; every other field returns to 1 or 0 from what
         // prepare set, resetIndex included.
         const auto& r = As<RotateMirrorPGParams>(p);
         EXPECT_EQ(r.axisCount, 5);
         EXPECT_EQ(r.showEdges, 1);
         EXPECT_EQ(r.mirror, 1);
         EXPECT_DOUBLE_EQ(r.tilt, 0.0);
         EXPECT_EQ(r.flip, 0);
         EXPECT_EQ(r.resetIndex, 0);
       }},
      {"wallpaper missing keys", WallpaperPGParams::kFileName, Block({"$\t", "A\t3"}), kGroupDataIndex,
       [](void* p) {
         auto& r = As<WallpaperPGParams>(p);
         // All these start non-zero, so each sum below can only be 0 if every field in it was
         // cleared.
         r.offsetOn = r.offsetVertical = r.rightInFront = r.bottomInFront = 1;
         r.reverseUnitOrder = r.swatchMode = 1;
         r.offsetIndex = 4;
       },
       [](const void* p) {
         const auto& r = As<WallpaperPGParams>(p);
         EXPECT_EQ(r.patternType, 3);
         EXPECT_EQ(r.offsetOn + r.offsetVertical + r.rightInFront + r.bottomInFront, 0);
         EXPECT_EQ(r.reverseUnitOrder + r.swatchMode + r.offsetIndex, 0);
       }},
      {"wallpaper Default Setting pattern p3", WallpaperPGParams::kFileName,
       Block({"$\tDefault Setting", "A\t3"}), kDefaultSettingIndex, {},
       [](const void* p) { EXPECT_EQ(As<WallpaperPGParams>(p).patternType, 9); }},
      {"preferences missing keys", PrefsData::kFileName, Block({"$\tLast Setting"}), kLastSettingIndex,
       [](void* p) {
         // Planted so the check sees them reset to 4 and 0 by a Last Setting block with no keys.
         auto& r = As<PrefsData>(p);
         r.hitTolerance = 7;
         r.reservedFlag1 = r.reservedFlag2 = r.reservedFlag3 = 1;
       },
       [](const void* p) {
         const auto& r = As<PrefsData>(p);
         EXPECT_DOUBLE_EQ(r.hitTolerance, 4.0);
         EXPECT_EQ(r.reservedFlag1 + r.reservedFlag2 + r.reservedFlag3, 0);
       }},
      {"preferences Default Setting", PrefsData::kFileName, Block({"$\tDefault Setting", "A\t6", "B\t1"}),
       kDefaultSettingIndex, {},
       [](const void* p) {
         // A Default Setting block gives hitTolerance 4 and reservedFlag1 0 even though its text
         // says A 6 and B 1.
         EXPECT_DOUBLE_EQ(As<PrefsData>(p).hitTolerance, 4.0);
         EXPECT_EQ(As<PrefsData>(p).reservedFlag1, 0);
       }},
      {"a value that does not parse keeps the field", SerialArcParams::kFileName,
       Block({"$\tp", "B\tfast", "E\t", "F\tinf", "G\tnan", "H\t1e999", "C\t70000", "D\t+0.25rad"}), 0, {},
       [](const void* p) {
         // Fields whose text is a word, empty, inf, nan, an overflowing exponent or 70000 must
         // equal a default-constructed record. D's "+0.25rad" still reads its leading number.
         const SerialArcParams defaults;
         const auto& r = As<SerialArcParams>(p);
         EXPECT_EQ(r.radiusMode, defaults.radiusMode);
         EXPECT_DOUBLE_EQ(r.radiusSnap, defaults.radiusSnap);
         EXPECT_DOUBLE_EQ(r.radiusFixed, defaults.radiusFixed);
         EXPECT_DOUBLE_EQ(r.angleSnap, defaults.angleSnap);
         EXPECT_DOUBLE_EQ(r.angleFixed, defaults.angleFixed);
         EXPECT_EQ(r.angleMode, defaults.angleMode);
         EXPECT_DOUBLE_EQ(r.startDirection, 0.25);
       }},
      {"malformed lines are skipped", SymmSegParams::kFileName,
       "$\tp\r\nB 0.5\r\n" + std::string(300, 'B') + "\t0.6\r\nnonsense\r\n\tE\r\nB\t0.7\r\n", 0, {},
       [](const void* p) { EXPECT_DOUBLE_EQ(As<SymmSegParams>(p).ratio, 0.7); }},
      {"the block ends at the next block", FixDirLineParams::kFileName,
       Block({"$\tfirst", "B\t3", "$\tsecond", "B\t4", "D\t1"}), 0, {},
       [](const void* p) {
         // B 3 comes from the first block; the second block's B 4 and D 1 are not read, so
         // direction stays 0.
         EXPECT_DOUBLE_EQ(As<FixDirLineParams>(p).length, 3.0);
         EXPECT_DOUBLE_EQ(As<FixDirLineParams>(p).direction, 0.0);
       }},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // FindRecordKind gives the kind's size and default filler; if it fails, the ASSERT ends the
    // whole test, not just this case.
    const RecordKind* kind = FindRecordKind(c.fileName);
    ASSERT_NE(kind, nullptr);
    // fillDefaults must run before prepare, or the planted values would be overwritten.
    std::vector<unsigned char> memory(kind->size);
    kind->fillDefaults(memory.data());
    if (c.prepare) c.prepare(memory.data());
    // The record's memory opens with its RecordNames; the untyped DecodeRecord also takes the
    // size, and the mismatch test below shows it refuses a buffer whose named kind does not fit.
    auto& names = *reinterpret_cast<RecordNames*>(memory.data());
    ASSERT_EQ(DecodeRecord(c.text, names, kind->size, c.index), kNoErr);
    c.check(memory.data());
    EXPECT_EQ(FileName(names), c.fileName);  // the name area is left alone
  }
}

TEST(EncodeRecord, OffsetRoundWritesInterferenceAsTheInverse) {
  // Encoding an offset round record stores the current random seed, as the next test shows, so it
  // is set first.
  SetCurrentRandomSeed(4321);
  OffsetRoundParams record;
  record.uniteCompPath_f = 1;
  std::string out;
  ASSERT_EQ(EncodeRecord(record, out), kNoErr);
  // The CR LF on both sides makes this a whole line: uniteCompPath_f 1 is written as I 0, and 0 as
  // I 1.
  EXPECT_NE(out.find("\r\nI\t0\r\n"), std::string::npos) << out;
  record.uniteCompPath_f = 0;
  out.clear();
  ASSERT_EQ(EncodeRecord(record, out), kNoErr);
  EXPECT_NE(out.find("\r\nI\t1\r\n"), std::string::npos) << out;
}

TEST(EncodeRecord, EffectsStoreTheCurrentRandomSeed) {
  SetCurrentRandomSeed(0x7FFFFFFF);
  BlowParams blow;
  blow.randSeed = 5;
  OffsetRoundParams offset;
  offset.randSeed = 5;
  std::string out;
  ASSERT_EQ(EncodeRecord(blow, out), kNoErr);
  ASSERT_EQ(EncodeRecord(offset, out), kNoErr);
  // EncodeRecord writes the current seed back into each record as well as into the text, replacing
  // the 5 set above.
  EXPECT_EQ(blow.randSeed, 0x7FFFFFFF);
  EXPECT_EQ(offset.randSeed, 0x7FFFFFFF);
  // Both blocks are appended to out, and FindValue reads only the first, so this J is blow's seed.
  EXPECT_EQ(FindValue(out, "J"), "2147483647");
  SetCurrentRandomSeed(-1);  // bit 31 is cleared
  EXPECT_EQ(CurrentRandomSeed(), 0x7FFFFFFF);
}

TEST(EncodeRecord, AppendsOneBlockWithItsTitle) {
  RoundCornerParams record;
  // A non-ASCII name, to check that the title bytes reach the text as given.
  SetPresetName(record.names, "角丸 1");
  record.mode = 1;
  std::string out = "header\r\n";
  ASSERT_EQ(EncodeRecord(record, out), kNoErr);
  // Earlier text is kept and the block appended; doubles carry six decimals, and B, C and D are
  // the default-constructed snapUnit, fixedRadius and lastRadius.
  EXPECT_EQ(out, "header\r\n$\t角丸 1\r\nA\t1\r\nB\t20.000000\r\nC\t50.000000\r\nD\t0.000000\r\n");
}

TEST(EncodeRecord, APresetNameCannotStartLinesOfItsOwn) {
  RoundCornerParams record;
  // The name holds CR LF and a "$\t" of its own. The title must stop at the first line break, so
  // neither the A 2 line nor a second block appears.
  SetPresetName(record.names, "evil\r\nA\t2\r\n$\tforged");
  std::string out;
  ASSERT_EQ(EncodeRecord(record, out), kNoErr);
  EXPECT_EQ(BlockTitle(out), "evil");
  // A 0 is the record's own mode, not the 2 inside the name.
  EXPECT_EQ(FindValue(out, "A"), "0");
  EXPECT_EQ(out.find("forged"), std::string::npos);
}

// Found by fuzzing: a snap unit of 1e299 is written with more digits than a
// value may hold, was cut on reading and came back as a different number.
TEST(DecodeRecord, ANumberTooLongForTheValueBufferKeepsTheField) {
  RoundCornerParams record;
  record.snapUnit = 1e299;
  std::string out;
  ASSERT_EQ(EncodeRecord(record, out), kNoErr);
  ASSERT_GT(FindValue(out, "B")->size(), 254u);
  RoundCornerParams read;
  read.snapUnit = 7;
  // snapUnit planted as 7 stays 7, while C still reads its written 50, so only the overlong field
  // is skipped.
  ASSERT_EQ(DecodeRecord(out, read, kLastSettingIndex), kNoErr);
  EXPECT_EQ(read.snapUnit, 7);
  EXPECT_EQ(read.fixedRadius, 50);
}

TEST(RecordKinds, UnknownFileNamesAndMismatchedMemoryChangeNothing) {
  RoundCornerParams record;
  record.mode = 2;
  // A file name no kind uses: both directions return kUnknownRecordKindErr and leave out and mode
  // untouched.
  SetFileName(record.names, "Quillmorph3_PST_Unknown.txt");
  std::string out = "kept";
  EXPECT_EQ(EncodeRecord(record, out), kUnknownRecordKindErr);
  EXPECT_EQ(out, "kept");
  EXPECT_EQ(DecodeRecord(Block({"$\tp", "A\t1"}), record, 0), kUnknownRecordKindErr);
  EXPECT_EQ(record.mode, 2);

  // A round-corner record named as a blow record is not written or read as one.
  SetFileName(record.names, BlowParams::kFileName);
  EXPECT_EQ(EncodeRecord(record, out), kRecordKindMismatchErr);
  EXPECT_EQ(DecodeRecord(Block({"$\tp", "A\t1"}), record, 0), kRecordKindMismatchErr);
  // The untyped form, given the names and size, is refused the same way.
  EXPECT_EQ(EncodeRecord(record.names, sizeof record, out), kRecordKindMismatchErr);
  EXPECT_EQ(out, "kept");
  EXPECT_EQ(record.mode, 2);

  // Same layout, other kind: the typed form refuses it too.
  SetFileName(record.names, RevRoundCornerParams::kFileName);
  EXPECT_EQ(EncodeRecord(record, out), kRecordKindMismatchErr);
}

TEST(RecordKinds, EveryKindIsFoundByItsOwnFileName) {
  for (const RecordKind& kind : RecordKinds()) {
    SCOPED_TRACE(kind.recordName);
    EXPECT_EQ(FindRecordKind(kind.fileName), &kind);
    // The buffer starts as 0xAB bytes, so a name that fillDefaults did not write would show up
    // instead of passing as zeros.
    std::vector<unsigned char> memory(kind.size, 0xAB);
    kind.fillDefaults(memory.data());
    const auto& names = *reinterpret_cast<const RecordNames*>(memory.data());
    EXPECT_EQ(FileName(names), kind.fileName);
    // fillDefaults leaves every kind with an empty preset name.
    EXPECT_EQ(PresetName(names), "");
  }
  EXPECT_EQ(FindRecordKind(""), nullptr);
}

// The process locale must not change a number in a file either way.
TEST(RecordCodecLocale, ADecimalCommaLocaleChangesNothing) {
  // The locale's name is copied into a string, because a later setlocale call may change the text
  // the returned pointer points to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // Skipped where the locale is missing, since the test would otherwise run under the old locale
  // and prove nothing.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  SetCurrentRandomSeed(1);
  BlowParams blow;
  blow.density = 12.5;
  std::string out;
  const ASErr encoded = EncodeRecord(blow, out);
  BlowParams read;
  read.density = 0;
  const ASErr decoded = DecodeRecord(out, read, 0);
  double comma = 1.0;
  // "12,5" reads as 12 and still counts as read: the comma is not taken as a decimal point, and
  // the text after it is dropped.
  const bool commaRead = ReadDouble("12,5", comma);
  // Results are stored and the locale restored before any check, so it is back in place before any
  // EXPECT runs and no later test runs under the comma locale.
  std::setlocale(LC_ALL, previous.c_str());

  EXPECT_EQ(encoded, kNoErr);
  EXPECT_EQ(decoded, kNoErr);
  // Written with a decimal point despite the comma locale.
  EXPECT_EQ(FindValue(out, "B"), "12.500000");
  EXPECT_DOUBLE_EQ(read.density, 12.5);
  EXPECT_TRUE(commaRead);
  EXPECT_DOUBLE_EQ(comma, 12.0);
}

}  // namespace
}  // namespace qm

/*
 * Tests for the pf preset-file text functions: header checks, reading blocks, listing and counting
 * names, cutting UTF-8, and rewrites that delete, move, replace or append blocks. The helpers
 * build a file from an optional byte-order mark, a header line, the standard "Default Setting" and
 * "Last Setting" blocks, and one block per user preset whose value equals its name, so an expected
 * output can be rebuilt with the same helper. Two index schemes appear: raw block indices (0 and 1
 * are the standard blocks), and preset indices, which BlockOfRecordIndex maps onto blocks.
 */
#include "presets/PresetFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pf = qm::presetfile;

namespace {

// Each block is a "$\t" name line followed by an "A\t" value line, each ending in CRLF; Block("x")
// gives "$\tx\r\nA\t1\r\n".
std::string Block(const std::string& name, const std::string& value = "1") {
  return "$\t" + name + "\r\nA\t" + value + "\r\n";
}

// A file with the standard blocks and the named user presets.
std::string File(const std::vector<std::string>& presets, bool byteOrderMark = true, int32_t encoding = pf::kEncodingUtf8) {
  // The byte-order mark, when present, comes before the header line, so every block offset shifts
  // by its length.
  std::string text = byteOrderMark ? std::string(pf::kByteOrderMark) : std::string();
  text += pf::HeaderLine(encoding);
  // The two standard blocks get the distinct values 0 and 9, so a test can tell them apart from
  // each other and from user blocks.
  text += Block("Default Setting", "0");
  text += Block("Last Setting", "9");
  // Each preset's value is its own name, which lets a moved or kept block be identified by its
  // content alone.
  for (const std::string& name : presets) text += Block(name, name);
  return text;
}

// EXPECT rather than ASSERT: a listing error is recorded as a failure, but the caller still gets
// whatever names were filled.
std::vector<std::string> Names(const std::string& text) {
  std::vector<std::string> names;
  EXPECT_EQ(pf::ListNames(text, names), qm::kNoErr);
  return names;
}

// The head is everything before the first block, meaning the mark (if any) plus the header line;
// at(0) throws if the text has no block.
std::string Head(const std::string& text) { return text.substr(0, pf::BlockStarts(text).at(0)); }

}  // namespace

// Only an exact header line ending in CRLF or LF is accepted. A lone CR, a trailing blank after
// the mark, a second byte-order mark, or another program's name are all refused. Among these
// cases, marks 17 and 1 are accepted and 2 is not. HeaderEncoding gives nullopt for every refused
// case, and CheckHeader must then give kBrokenFileErr.
TEST(PresetFileHeader, AcceptsOnlyOurHeaderLine) {
  const std::string bom(pf::kByteOrderMark);
  struct Case {
    const char* name;
    std::string text;
    std::optional<int32_t> encoding;
  } cases[] = {
      {"with byte-order mark", bom + "Quillmorph3 Preset File\t17\r\n$\tx\r\n", 17},
      {"without byte-order mark", "Quillmorph3 Preset File\t17\r\n$\tx\r\n", 17},
      {"platform encoding", "Quillmorph3 Preset File\t1\r\n", 1},
      {"LF line end", "Quillmorph3 Preset File\t1\n", 1},
      {"header only at end of text needs its line end", "Quillmorph3 Preset File\t1", std::nullopt},
      {"lone CR", "Quillmorph3 Preset File\t1\rX", std::nullopt},
      {"unknown encoding mark", "Quillmorph3 Preset File\t2\r\n", std::nullopt},
      {"mark with trailing blank", "Quillmorph3 Preset File\t1 \r\n", std::nullopt},
      {"other program", "Quillmorph2 Preset File\t1\r\n", std::nullopt},
      {"two byte-order marks", bom + bom + "Quillmorph3 Preset File\t1\r\n", std::nullopt},
      {"empty", "", std::nullopt},
      {"byte-order mark only", bom, std::nullopt},
      {"blocks without header", "$\tDefault Setting\r\nA\t1\r\n", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pf::HeaderEncoding(c.text), c.encoding);
    EXPECT_EQ(pf::CheckHeader(c.text), c.encoding ? qm::kNoErr : pf::kBrokenFileErr);
  }
  // HeaderLine's own output must parse back to the encoding it was built from.
  EXPECT_EQ(pf::HeaderEncoding(pf::HeaderLine(pf::kEncodingPlatform)), pf::kEncodingPlatform);
}

TEST(PresetFileRead, BlocksByRecordIndexWithAndWithoutByteOrderMark) {
  // Both passes matter, because the mark moves every block offset by its length.
  for (bool bom : {true, false}) {
    SCOPED_TRACE(bom ? "with mark" : "without mark");
    const std::string text = File({"one", "two"}, bom);
    std::string block;
    // Record index -2 maps to block 0 and -1 to block 1; record index 1 maps to block 3, the
    // second user preset.
    ASSERT_EQ(pf::ReadBlock(text, pf::BlockOfRecordIndex(-2), block), qm::kNoErr);
    EXPECT_EQ(block, Block("Default Setting", "0"));
    ASSERT_EQ(pf::ReadBlock(text, pf::BlockOfRecordIndex(-1), block), qm::kNoErr);
    EXPECT_EQ(block, Block("Last Setting", "9"));
    ASSERT_EQ(pf::ReadBlock(text, pf::BlockOfRecordIndex(1), block), qm::kNoErr);
    EXPECT_EQ(block, Block("two", "two"));
    // With two presets, record index 2 lies past the last block. A raw negative block index also
    // reads as end of file.
    EXPECT_EQ(pf::ReadBlock(text, pf::BlockOfRecordIndex(2), block), qm::kEndOfFileErr);
    EXPECT_EQ(pf::ReadBlock(text, -1, block), qm::kEndOfFileErr);
    // The two failed reads just above must leave the block from the previous successful read in
    // place.
    EXPECT_EQ(block, Block("two", "two")) << "a failed read leaves the output alone";
    EXPECT_EQ(Names(text), (std::vector<std::string>{"one", "two"}));
  }
}

TEST(PresetFileRead, RefusesBrokenFilesAndOverlongBlocks) {
  std::string block = "untouched";
  // The header is checked before any block is looked for, so a text without it is a broken file.
  EXPECT_EQ(pf::ReadBlock("no header\r\n$\tx\r\n", 0, block), pf::kBrokenFileErr);
  std::string text = File({});
  // A value of kMaxBlockBytes bytes plus the name and line markers exceeds the block limit.
  // Reading that block is therefore a broken file, not a truncated read.
  text += "$\tbig\r\nA\t" + std::string(pf::kMaxBlockBytes, 'x') + "\r\n";
  EXPECT_EQ(pf::ReadBlock(text, 2, block), pf::kBrokenFileErr);
  EXPECT_EQ(block, "untouched");

  std::vector<std::string> names{"kept"};
  // A header with only the first standard block lacks "Last Setting" and counts as broken. The
  // names vector must keep its old content on failure.
  EXPECT_EQ(pf::ListNames(pf::HeaderLine(pf::kEncodingUtf8) + Block("Default Setting"), names), pf::kBrokenFileErr);
  EXPECT_EQ(names, std::vector<std::string>{"kept"});
  EXPECT_FALSE(pf::CountPresets(pf::HeaderLine(pf::kEncodingUtf8) + Block("Default Setting")));
  // The count covers only user presets; the two standard blocks are not counted.
  EXPECT_EQ(pf::CountPresets(File({"a", "b", "c"})), 3u);
}

// 1030 presets are written, but listing stops at kMaxListedPresets. The first and last names show
// the cap is 1022 consecutive names, p0 to p1021, while CountPresets still reports all 1030.
TEST(PresetFileRead, ListsAtMostTheListedPresets) {
  std::vector<std::string> presets;
  for (int i = 0; i < 1030; ++i) presets.push_back("p" + std::to_string(i));
  const std::string text = File(presets);
  const std::vector<std::string> names = Names(text);
  ASSERT_EQ(names.size(), pf::kMaxListedPresets);
  EXPECT_EQ(names.front(), "p0");
  EXPECT_EQ(names.back(), "p1021");
  EXPECT_EQ(pf::CountPresets(text), 1030u);
}

TEST(PresetFileRead, NamesAreCutAtACharacterBoundary) {
  // 85 three-byte characters are 255 bytes; one more ASCII byte in front
  // leaves the last character cut, so it goes.
  std::string kana;
  // 85 copies of a three-byte sequence give 255 bytes, which fit whole.
  for (int i = 0; i < 85; ++i) kana += "\xE3\x81\x82";
  EXPECT_EQ(Names(File({kana}))[0], kana);
  // Adding "x" makes 256 bytes. The last three-byte sequence no longer fits, so it is dropped
  // whole, leaving 1 + 84*3 = 253 bytes.
  EXPECT_EQ(Names(File({"x" + kana}))[0], "x" + kana.substr(0, 84 * 3));
}

TEST(PresetFileRead, PlatformEncodedNamesGoThroughTheConverter) {
  int calls = 0;
  // The converter counts its calls, checks that it gets kMaxConvertedNameBytes, and wraps each
  // name in angle brackets so converted output can be recognised.
  const pf::ToUtf8Converter convert = [&](std::string_view text, std::size_t maxBytes, std::string& utf8) {
    ++calls;
    EXPECT_EQ(maxBytes, pf::kMaxConvertedNameBytes);
    utf8 = "<" + std::string(text) + ">";
    return qm::kNoErr;
  };
  std::vector<std::string> names;
  // A platform-encoded file with two presets costs one converter call per name.
  ASSERT_EQ(pf::ListNames(File({"a", "b"}, false, pf::kEncodingPlatform), names, convert), qm::kNoErr);
  EXPECT_EQ(names, (std::vector<std::string>{"<a>", "<b>"}));
  // A UTF-8 file never reaches the converter, so the call count stays at 2.
  ASSERT_EQ(pf::ListNames(File({"a"}), names, convert), qm::kNoErr);
  EXPECT_EQ(calls, 2) << "UTF-8 files are not converted";

  const pf::ToUtf8Converter failing = [](std::string_view, std::size_t, std::string&) { return qm::kCantHappenErr; };
  // An error from the converter comes out of ListNames unchanged.
  EXPECT_EQ(pf::ListNames(File({"a"}, false, pf::kEncodingPlatform), names, failing), qm::kCantHappenErr);
}

// CutUtf8 keeps at most maxBytes and backs off any multi-byte sequence that would be cut. For
// example, "ab" followed by a three-byte sequence, cut at 3, keeps "ab", and a four-byte sequence
// cut at 3 leaves "". Continuation bytes with no lead byte are cut like single bytes, so four 0x80
// bytes cut at 2 keep two of them.
TEST(PresetFileText, CutUtf8AndCleanNames) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t maxBytes;
    std::string expected;
  } cases[] = {
      {"fits", "abc", 3, "abc"},
      {"ascii cut", "abcd", 3, "abc"},
      {"two-byte cut in the middle", "a\xC3\xA9", 2, "a"},
      {"three-byte whole", "\xE3\x81\x82", 3, "\xE3\x81\x82"},
      {"three-byte cut after lead", "ab\xE3\x81\x82", 3, "ab"},
      {"four-byte cut", "\xF0\x9F\x98\x80z", 3, ""},
      {"stray continuation bytes kept", "\x80\x80\x80\x80", 2, "\x80\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pf::CutUtf8(c.text, c.maxBytes), c.expected);
  }
  // Each tab, CR and LF becomes one space, so CRLF becomes two spaces, while "$" is kept:
  // "a\tb\r\nc$\td" becomes "a b  c$ d".
  EXPECT_EQ(pf::CleanPresetName("a\tb\r\nc$\td"), "a b  c$ d");
  // An over-long name is cut to exactly kMaxNameBytes; an all-ASCII name has no sequence to back
  // off from.
  EXPECT_EQ(pf::CleanPresetName(std::string(300, 'n')).size(), pf::kMaxNameBytes);
}

// DeletePresets takes user preset indices in any order. It ignores negative indices and those past
// the end, so the two standard blocks always survive, and the output must equal a freshly built
// file of the remaining presets.
TEST(PresetFileRewrite, DeleteKeepsTheStandardBlocksAndTheRest) {
  struct Case {
    const char* name;
    std::vector<int> indices;
    std::vector<std::string> left;
  } cases[] = {
      {"0 and 2 of 4", {0, 2}, {"p1", "p3"}},
      {"order of indices does not matter", {2, 0}, {"p1", "p3"}},
      {"standard blocks are never deleted", {-2, -1}, {"p0", "p1", "p2", "p3"}},
      {"beyond the end ignored", {4, 99}, {"p0", "p1", "p2", "p3"}},
      {"all", {0, 1, 2, 3}, {}},
  };
  const std::string text = File({"p0", "p1", "p2", "p3"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    ASSERT_EQ(pf::DeletePresets(text, c.indices, out), qm::kNoErr);
    EXPECT_EQ(out, File(c.left)) << "every kept block is copied byte for byte";
  }
}

// The preset ends up at list position `to` in the new order: for p0,p1,p2, moving 0 to 2 gives
// p1,p2,p0. Calling again with from and to swapped must give back the original bytes.
TEST(PresetFileRewrite, MovePlacesThePresetAtTheListPosition) {
  struct Case {
    const char* name;
    int from;
    int to;
    std::vector<std::string> order;
  } cases[] = {
      {"0 to 2 of 3", 0, 2, {"p1", "p2", "p0"}},
      {"2 to 0 of 3", 2, 0, {"p2", "p0", "p1"}},
      {"1 to 2 of 3", 1, 2, {"p0", "p2", "p1"}},
      {"to itself", 1, 1, {"p0", "p1", "p2"}},
  };
  const std::string text = File({"p0", "p1", "p2"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    ASSERT_EQ(pf::MovePreset(text, c.from, c.to, out), qm::kNoErr);
    EXPECT_EQ(out, File(c.order));
    std::string back;
    ASSERT_EQ(pf::MovePreset(out, c.to, c.from, back), qm::kNoErr);
    EXPECT_EQ(back, text) << "moving back restores the file";
  }
  std::string out = "untouched";
  // `from` 3 of three presets and `to` -1 are both out of range and give kEndOfFileErr; `out` is
  // not written.
  EXPECT_EQ(pf::MovePreset(text, 3, 0, out), qm::kEndOfFileErr);
  EXPECT_EQ(pf::MovePreset(text, 0, -1, out), qm::kEndOfFileErr);
  EXPECT_EQ(out, "untouched");
}

TEST(PresetFileRewrite, ReplaceAndAppendKeepTheHeadAndOtherBlocks) {
  const std::string text = File({"p0", "p1"}, false, pf::kEncodingPlatform);
  std::string out;
  // ReplaceBlock uses raw block indices, so index 1 is the "Last Setting" block. The head,
  // including the platform-encoding header, must stay byte for byte.
  ASSERT_EQ(pf::ReplaceBlock(text, 1, Block("Last Setting", "new"), out), qm::kNoErr);
  EXPECT_EQ(Head(out), Head(text));
  std::string block;
  ASSERT_EQ(pf::ReadBlock(out, 1, block), qm::kNoErr);
  EXPECT_EQ(block, Block("Last Setting", "new"));
  for (int i : {0, 2, 3}) {
    std::string before;
    std::string after;
    ASSERT_EQ(pf::ReadBlock(text, i, before), qm::kNoErr);
    ASSERT_EQ(pf::ReadBlock(out, i, after), qm::kNoErr);
    EXPECT_EQ(before, after);
  }
  // The file has blocks 0 to 3, so raw index 4 is past the end.
  EXPECT_EQ(pf::ReplaceBlock(text, 4, Block("x"), out), qm::kEndOfFileErr);

  ASSERT_EQ(pf::AppendBlock(text, Block("p2", "p2"), out), qm::kNoErr);
  // When the text already ends in a line end, appending is plain concatenation.
  EXPECT_EQ(out, text + Block("p2", "p2"));
  // Appending checks the header first, so text without one is a broken file.
  EXPECT_EQ(pf::AppendBlock("not a preset file", Block("p"), out), pf::kBrokenFileErr);
}

// A last block without a line end must not run into a block placed after it.
TEST(PresetFileRewrite, BlockWithoutLineEndGetsOneWhenAnotherFollows) {
  std::string text = File({"p0"});
  // The extra last block has no line end after its value line.
  text += "$\tp1\r\nB\t0";
  std::string out;
  ASSERT_EQ(pf::AppendBlock(text, Block("p2"), out), qm::kNoErr);
  // AppendBlock adds the missing CRLF before the new block, so "B\t0" does not run into the new
  // "$" line.
  EXPECT_EQ(out, text + "\r\n" + Block("p2"));
  ASSERT_EQ(pf::MovePreset(text, 1, 0, out), qm::kNoErr);
  // Moving preset 1 to position 0 places the unterminated block before p0, and it gets its CRLF
  // there.
  EXPECT_EQ(out, File({}) + "$\tp1\r\nB\t0\r\n" + Block("p0", "p0"));
}

TEST(PresetFileRewrite, NewFileHasTheTwoStandardBlocks) {
  // NewFileText is built from the two given standard blocks. It starts with the three-byte
  // byte-order mark and a UTF-8 header, and holds no user presets.
  const std::string text = pf::NewFileText(Block("Default Setting"), Block("Last Setting"));
  EXPECT_EQ(text.substr(0, 3), pf::kByteOrderMark);
  EXPECT_EQ(pf::HeaderEncoding(text), pf::kEncodingUtf8);
  EXPECT_EQ(pf::CountPresets(text), 0u);
  EXPECT_TRUE(Names(text).empty());
}

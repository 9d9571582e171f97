// The preset file format over text held in memory, so that reading and the
// composition of a rewrite can be tested and fuzzed without files.
//
// A preset file is
//   [UTF-8 byte-order mark EF BB BF]
//   header line: "Quillmorph3 Preset File", tab, encoding mark ("17" or "1"), CR LF
//   blocks, each starting with "$", tab: block 0 "Default Setting", block 1
//   "Last Setting", then the user presets 0, 1, 2 ... as blocks 2, 3, 4 ...
// A block runs from its "$" + tab up to the next "$" + tab or the end of the
// text; blocks are found by counting that two-byte sequence from the start.
// Everything before the first block (mark and header) is kept unchanged by
// every rewrite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QMCodes.h"

namespace qm::presetfile {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kHeaderPrefix = "Quillmorph3 Preset File\t";
constexpr std::string_view kBlockMark = "$\t";

// Encoding marks, numbered as the host numbers encodings: 17 is UTF-8 (every
// file we write); 1 is the platform's multi-byte encoding of older files,
// whose texts are converted to UTF-8 by the host when they are read.
constexpr int32_t kEncodingUtf8 = 17;
constexpr int32_t kEncodingPlatform = 1;

// Record index <-> block: -2 is block 0, -1 block 1, preset i block i + 2.
constexpr int kDefaultRecordIndex = -2;
constexpr int kLastRecordIndex = -1;
constexpr int kFirstPresetBlock = 2;
constexpr int BlockOfRecordIndex(int recordIndex) { return recordIndex + kFirstPresetBlock; }

// At most this many blocks are listed (blocks 0 ... 1023), so at most 1022
// user presets have names in the menus and dialogs.
constexpr std::size_t kMaxListedBlocks = 1024;
constexpr std::size_t kMaxListedPresets = kMaxListedBlocks - kFirstPresetBlock;
// Imports fill a file up to this many user presets.
constexpr std::size_t kMaxImportedPresets = 1024;
// Longest preset name kept, in UTF-8 bytes; a converted platform-encoded name may take
// up to kMaxConvertedNameBytes before it is cut.
constexpr std::size_t kMaxNameBytes = 255;
constexpr std::size_t kMaxConvertedNameBytes = 510;
// Longest block read, in bytes (its "$" line included).
constexpr std::size_t kMaxBlockBytes = 32768;

// -1: the file is broken (bad header, too few blocks, a block too long).
constexpr ASErr kBrokenFileErr = -1;

// The header line for `encoding`, with its CR LF.
std::string HeaderLine(int32_t encoding);

// The encoding mark of a text whose header (after an optional byte-order
// mark) is valid; nothing otherwise. The header line ends at CR LF or LF.
std::optional<int32_t> HeaderEncoding(std::string_view text);

// 0 when the header is valid, kBrokenFileErr otherwise.
ASErr CheckHeader(std::string_view text);

// Byte offsets of every "$" + tab in `text` (block starts), in order.
std::vector<std::size_t> BlockStarts(std::string_view text);

// The text of block `blockIndex` (its "$" line included) in `block`.
// Returns 0, kEndOfFileErr when the block does not exist, kBrokenFileErr for
// a bad header or a block longer than kMaxBlockBytes. `block` is changed
// only on success.
ASErr ReadBlock(std::string_view text, int blockIndex, std::string& block);

// Converts platform-encoded text (mark 1) to UTF-8 of at most `maxBytes` bytes.
using ToUtf8Converter = std::function<ASErr(std::string_view text, std::size_t maxBytes, std::string& utf8)>;

// The names of the listed user presets (blocks 2 ... 1023): the text after
// "$" + tab up to CR or LF, cut to kMaxNameBytes at a character boundary.
// With encoding mark 1 each name goes through `convert` first (an absent
// converter keeps the bytes). Returns 0, or kBrokenFileErr for a bad header
// or fewer than two blocks, or the converter's code; `names` is changed only
// on success. The count of listed presets is names.size().
ASErr ListNames(std::string_view text, std::vector<std::string>& names, const ToUtf8Converter& convert = {});

// The number of user presets in the file (all blocks after the first two),
// or nothing for a bad header or fewer than two blocks.
std::optional<std::size_t> CountPresets(std::string_view text);

// `text` cut to at most `maxBytes` bytes without leaving a UTF-8 sequence cut
// in the middle at its end.
std::string CutUtf8(std::string_view text, std::size_t maxBytes);

// A preset name as it may stand on a block's first line: CR, LF and tab
// become blanks (they would end the name or start a block), cut to
// kMaxNameBytes.
std::string CleanPresetName(std::string_view name);

// ---- Rewrite composition. Each returns 0 and the whole new text in `out`,
// or a code and leaves `out` alone. The text before the first block is kept
// byte for byte, and so is every block that is not touched (a block moved
// before another one gets a CR LF when it had no line end).

// Block `blockIndex` replaced by `newBlock`; kEndOfFileErr when it does not
// exist.
ASErr ReplaceBlock(std::string_view text, int blockIndex, std::string_view newBlock, std::string& out);

// The user presets with the listed record indices removed; indices below 0
// (the Default and Last blocks) and beyond the end are ignored.
ASErr DeletePresets(std::string_view text, const std::vector<int>& presetIndices, std::string& out);

// User preset `from` moved so that it stands at list position `to`;
// kEndOfFileErr when either is not a preset of the file.
ASErr MovePreset(std::string_view text, int from, int to, std::string& out);

// `block` added after the last block.
ASErr AppendBlock(std::string_view text, std::string_view block, std::string& out);

// A new file: byte-order mark, header line for UTF-8 (17), then the two
// blocks as block 0 and block 1.
std::string NewFileText(std::string_view defaultBlock, std::string_view lastBlock);

}  // namespace qm::presetfile

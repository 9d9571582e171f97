/*
 * Parses and recomposes preset file text held in memory. A header check finds the encoding mark,
 * block spans are cut at each block mark, and reads or rewrites work on those spans. Split is the
 * shared first step of every rewrite: it refuses texts without a valid header and both standard
 * blocks, then hands head and block views to the edit, which Join stitches back into one string.
 * Every view points into the caller's text, so that text must stay alive until Join has copied it.
 */
#include "presets/PresetFile.h"

#include <algorithm>

namespace qm::presetfile {
namespace {

// Only one leading mark is skipped; the header prefix must follow it directly.
std::string_view SkipByteOrderMark(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  return text;
}

// The blocks of a file with a valid header: [start, end) of each.
struct Span {
  std::size_t begin;
  std::size_t end;
};

// Each block ends where the next one starts and the last ends at the text's end, so the spans
// leave no gaps after the first mark. The header is not checked here.
std::vector<Span> BlockSpans(std::string_view text) {
  const std::vector<std::size_t> starts = BlockStarts(text);
  std::vector<Span> spans;
  spans.reserve(starts.size());
  for (std::size_t i = 0; i < starts.size(); ++i)
    spans.push_back({starts[i], i + 1 < starts.size() ? starts[i + 1] : text.size()});
  return spans;
}

bool EndsWithLineEnd(std::string_view block) {
  return !block.empty() && (block.back() == '\n' || block.back() == '\r');
}

// Joins the head and the blocks; a block followed by another gets a line end
// when it has none, so that its last value line does not run into the next
// block's mark.
std::string Join(std::string_view head, const std::vector<std::string_view>& blocks) {
  std::size_t size = head.size();
  // The extra 2 per block reserves room for a CR LF that may be added after it.
  for (std::string_view block : blocks) size += block.size() + 2;
  std::string out;
  out.reserve(size);
  out.append(head);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    out.append(blocks[i]);
    // The last block is left as it stands, so a file that ended without a line end still does.
    if (i + 1 < blocks.size() && !EndsWithLineEnd(blocks[i])) out.append("\r\n");
  }
  return out;
}

// Head and blocks of a file with a valid header and at least the two
// standard blocks.
bool Split(std::string_view text, std::string_view& head, std::vector<std::string_view>& blocks) {
  if (CheckHeader(text) != kNoErr) return false;
  const std::vector<Span> spans = BlockSpans(text);
  // kFirstPresetBlock doubles as the count of standard blocks: a text holding only the Default
  // block fails here.
  if (spans.size() < static_cast<std::size_t>(kFirstPresetBlock)) return false;
  head = text.substr(0, spans.front().begin);
  blocks.clear();
  for (const Span& span : spans) blocks.push_back(text.substr(span.begin, span.end - span.begin));
  return true;
}

std::string_view FirstLineAfterMark(std::string_view block) {
  // Callers pass only spans that begin at a mark, so there is always a prefix to drop.
  block.remove_prefix(kBlockMark.size());
  const std::size_t end = block.find_first_of("\r\n");
  return end == std::string_view::npos ? block : block.substr(0, end);
}

}  // namespace

std::string HeaderLine(int32_t encoding) {
  std::string line(kHeaderPrefix);
  line += std::to_string(encoding);
  line += "\r\n";
  return line;
}

std::optional<int32_t> HeaderEncoding(std::string_view text) {
  text = SkipByteOrderMark(text);
  if (text.substr(0, kHeaderPrefix.size()) != kHeaderPrefix) return std::nullopt;
  text.remove_prefix(kHeaderPrefix.size());
  const std::size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos) return std::nullopt;
  // A CR must be followed by LF: "…\t17\r" at the very end of the text, or "\t17\rX", gives
  // nothing.
  if (text[end] == '\r' && (end + 1 >= text.size() || text[end + 1] != '\n')) return std::nullopt;
  const std::string_view mark = text.substr(0, end);
  // The mark must be exactly these digits, so "017" or "17 " is not accepted.
  if (mark == "17") return kEncodingUtf8;
  if (mark == "1") return kEncodingPlatform;
  return std::nullopt;
}

ASErr CheckHeader(std::string_view text) { return HeaderEncoding(text) ? kNoErr : kBrokenFileErr; }

std::vector<std::size_t> BlockStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t at = text.find(kBlockMark); at != std::string_view::npos;
       at = text.find(kBlockMark, at + kBlockMark.size()))
    starts.push_back(at);
  return starts;
}

ASErr ReadBlock(std::string_view text, int blockIndex, std::string& block) {
  if (CheckHeader(text) != kNoErr) return kBrokenFileErr;
  // A negative index reads as a missing block, not as a broken file.
  if (blockIndex < 0) return kEndOfFileErr;
  const std::vector<Span> spans = BlockSpans(text);
  if (static_cast<std::size_t>(blockIndex) >= spans.size()) return kEndOfFileErr;
  const Span span = spans[static_cast<std::size_t>(blockIndex)];
  // The length limit is checked before the copy, so an oversized block never reaches `block`.
  if (span.end - span.begin > kMaxBlockBytes) return kBrokenFileErr;
  block.assign(text.substr(span.begin, span.end - span.begin));
  return kNoErr;
}

ASErr ListNames(std::string_view text, std::vector<std::string>& names, const ToUtf8Converter& convert) {
  const std::optional<int32_t> encoding = HeaderEncoding(text);
  if (!encoding) return kBrokenFileErr;
  const std::vector<Span> spans = BlockSpans(text);
  if (spans.size() < static_cast<std::size_t>(kFirstPresetBlock)) return kBrokenFileErr;
  // Blocks beyond kMaxListedBlocks still count as presets in CountPresets but get no name here. A
  // text with 1030 blocks returns 1022 names.
  const std::size_t listed = std::min(spans.size(), kMaxListedBlocks);
  std::vector<std::string> found;
  // The check above guarantees that listed is at least kFirstPresetBlock, so the subtraction
  // cannot wrap.
  found.reserve(listed - kFirstPresetBlock);
  for (std::size_t i = kFirstPresetBlock; i < listed; ++i) {
    const std::string_view name = FirstLineAfterMark(text.substr(spans[i].begin, spans[i].end - spans[i].begin));
    // A converted name is cut again, because the converter may return up to
    // kMaxConvertedNameBytes.
    if (*encoding == kEncodingPlatform && convert) {
      std::string utf8;
      // One failed conversion abandons the whole list and leaves `names` untouched.
      if (const ASErr err = convert(name, kMaxConvertedNameBytes, utf8); err != kNoErr) return err;
      found.push_back(CutUtf8(utf8, kMaxNameBytes));
    } else {
      found.push_back(CutUtf8(name, kMaxNameBytes));
    }
  }
  names = std::move(found);
  return kNoErr;
}

std::optional<std::size_t> CountPresets(std::string_view text) {
  if (CheckHeader(text) != kNoErr) return std::nullopt;
  const std::size_t blocks = BlockStarts(text).size();
  if (blocks < static_cast<std::size_t>(kFirstPresetBlock)) return std::nullopt;
  // Counts every mark, listed or not, so the result can exceed the number of names ListNames
  // returns.
  return blocks - kFirstPresetBlock;
}

std::string CutUtf8(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  std::size_t size = maxBytes;
  // Back up over continuation bytes to the lead byte of the last sequence,
  // and drop that sequence when it does not fit whole.
  std::size_t lead = size;
  while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
  // Worked example: "aé" (61 C3 A9) with maxBytes 2. The lead stays at 2 because C3 is not a
  // continuation byte, the sequence length is 2, and 1 + 2 > 2, so size becomes 1 and only "a" is
  // kept.
  if (lead > 0) {
    const unsigned char c = static_cast<unsigned char>(text[lead - 1]);
    // A stray continuation byte or an invalid lead byte counts as length 1 and is kept.
    const std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    if (lead - 1 + length > size) size = lead - 1;
  }
  return std::string(text.substr(0, size));
}

std::string CleanPresetName(std::string_view name) {
  std::string clean(name);
  // Each replacement keeps the byte count, so the cut sees the same length as the input.
  std::replace_if(clean.begin(), clean.end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
  return CutUtf8(clean, kMaxNameBytes);
}

ASErr ReplaceBlock(std::string_view text, int blockIndex, std::string_view newBlock, std::string& out) {
  std::string_view head;
  std::vector<std::string_view> blocks;
  if (!Split(text, head, blocks)) return kBrokenFileErr;
  // Blocks 0 and 1 may be replaced as well. Bad indices give kEndOfFileErr, which is distinct from
  // the kBrokenFileErr returned when the text does not split.
  if (blockIndex < 0 || static_cast<std::size_t>(blockIndex) >= blocks.size()) return kEndOfFileErr;
  blocks[static_cast<std::size_t>(blockIndex)] = newBlock;
  out = Join(head, blocks);
  return kNoErr;
}

ASErr DeletePresets(std::string_view text, const std::vector<int>& presetIndices, std::string& out) {
  std::string_view head;
  std::vector<std::string_view> blocks;
  if (!Split(text, head, blocks)) return kBrokenFileErr;
  std::vector<std::string_view> kept;
  kept.reserve(blocks.size());
  for (std::size_t j = 0; j < blocks.size(); ++j) {
    // Block j holds preset j − 2, so the standard blocks can never match. A duplicated index
    // removes its preset only once.
    const bool listed = j >= static_cast<std::size_t>(kFirstPresetBlock) &&
                        std::find(presetIndices.begin(), presetIndices.end(),
                                  static_cast<int>(j) - kFirstPresetBlock) != presetIndices.end();
    if (!listed) kept.push_back(blocks[j]);
  }
  out = Join(head, kept);
  return kNoErr;
}

ASErr MovePreset(std::string_view text, int from, int to, std::string& out) {
  std::string_view head;
  std::vector<std::string_view> blocks;
  if (!Split(text, head, blocks)) return kBrokenFileErr;
  const int presets = static_cast<int>(blocks.size()) - kFirstPresetBlock;
  // Bounds are taken before the erase, so a `to` of the last position puts the preset at the end.
  // With presets A B C, moving 0 to 2 erases A, leaving B C, then inserts at block 4, giving B C
  // A.
  if (from < 0 || to < 0 || from >= presets || to >= presets) return kEndOfFileErr;
  const auto first = blocks.begin() + kFirstPresetBlock;
  const std::string_view moved = first[from];
  blocks.erase(first + from);
  blocks.insert(blocks.begin() + kFirstPresetBlock + to, moved);
  out = Join(head, blocks);
  return kNoErr;
}

ASErr AppendBlock(std::string_view text, std::string_view block, std::string& out) {
  std::string_view head;
  std::vector<std::string_view> blocks;
  if (!Split(text, head, blocks)) return kBrokenFileErr;
  // When the last block lacks a line end, Join adds CR LF before the appended block.
  blocks.push_back(block);
  out = Join(head, blocks);
  return kNoErr;
}

std::string NewFileText(std::string_view defaultBlock, std::string_view lastBlock) {
  // The header line ends in CR LF, and Join adds one between the two blocks only when the Default
  // block lacks it.
  return Join(std::string(kByteOrderMark) + HeaderLine(kEncodingUtf8), {defaultBlock, lastBlock});
}

}  // namespace qm::presetfile

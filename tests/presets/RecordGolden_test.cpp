// Every record kind against its committed text, and round trips with values
// other than the factory ones. Set QM_REGENERATE_GOLDEN=1 to rewrite the
// golden files from the current code (see README.md beside this file).
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "presets/RecordCodec.h"
#include "records/EffectRecords.h"
#include "records/RandomSeed.h"
#include "records/ToolRecords.h"

namespace qm {
namespace {

// The seed every golden text was written with.
constexpr std::int32_t kGoldenSeed = 12345;

std::string GoldenPath(const RecordKind& kind) {
  return std::string(QM_SOURCE_DIR) + "/tests/presets/golden/" + kind.fileName;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Regenerating() {
  const char* flag = std::getenv("QM_REGENERATE_GOLDEN");
  return flag != nullptr && std::string_view(flag) == "1";
}

// A record of `kind` in its own memory block, as the host would hand it over.
class RecordBlock {
 public:
  explicit RecordBlock(const RecordKind& kind) : kind_(kind), memory_(kind.size) { kind.fillDefaults(memory_.data()); }
  RecordNames& names() { return *reinterpret_cast<RecordNames*>(memory_.data()); }
  ASErr Encode(std::string& out) { return EncodeRecord(names(), kind_.size, out); }
  ASErr Decode(std::string_view text, std::int32_t index) { return DecodeRecord(text, names(), kind_.size, index); }

 private:
  const RecordKind& kind_;
  std::vector<unsigned char> memory_;
};

std::string DefaultsText(const RecordKind& kind) {
  SetCurrentRandomSeed(kGoldenSeed);
  RecordBlock record(kind);
  SetPresetName(record.names(), "Default Setting");
  std::string text;
  EXPECT_EQ(record.Encode(text), kNoErr);
  return text;
}

// Keys whose written value does not come back from reading: the random
// seed (writing fills it from the current seed) and the round corners' last
// radius (reading resets it).
bool KeepsItsValue(const RecordKind& kind, std::string_view key) {
  const std::string_view file = kind.fileName;
  if (file == OffsetRoundParams::kFileName) return key == "a";
  if (file == BlowParams::kFileName) return key == "J";
  if (file == RoundCornerParams::kFileName || file == RevRoundCornerParams::kFileName) return key == "D";
  return false;
}

// Rewrites every value line of a block with a value that differs from the
// factory one and from its neighbours': reals move by a distinct amount,
// flags and integers alternate between 0 and 1 starting with `parity`.
std::string Perturbed(const RecordKind& kind, std::string_view text, int parity) {
  std::string result;
  std::size_t pos = 0;
  int line = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find("\r\n", pos);
    const std::string_view current = text.substr(pos, end - pos);
    pos = end + 2;
    const std::size_t tab = current.find('\t');
    if (line++ == 0 || tab == std::string_view::npos || KeepsItsValue(kind, current.substr(0, tab))) {
      result.append(current).append("\r\n");
      continue;
    }
    const std::string_view value = current.substr(tab + 1);
    std::string replaced;
    if (value.find('.') != std::string_view::npos) {
      double real = 0;
      std::from_chars(value.data(), value.data() + value.size(), real);
      real = real * -1.5 + 0.125 * line;
      char buffer[64];
      replaced.assign(buffer, std::to_chars(buffer, buffer + sizeof buffer, real, std::chars_format::fixed, 6).ptr);
    } else {
      replaced = (line + parity) % 2 == 0 ? "0" : "1";
    }
    result.append(current.substr(0, tab + 1)).append(replaced).append("\r\n");
  }
  return result;
}

TEST(RecordGolden, DefaultsMatchTheCommittedText) {
  for (const RecordKind& kind : RecordKinds()) {
    SCOPED_TRACE(kind.fileName);
    const std::string text = DefaultsText(kind);
    if (Regenerating()) {
      std::ofstream(GoldenPath(kind), std::ios::binary | std::ios::trunc) << text;
    }
    const std::optional<std::string> golden = ReadFile(GoldenPath(kind));
    ASSERT_TRUE(golden) << "missing " << GoldenPath(kind);
    EXPECT_EQ(text, *golden);
  }
}

TEST(RecordGolden, GoldenTextReadsBackIntoEveryField) {
  for (const RecordKind& kind : RecordKinds()) {
    SCOPED_TRACE(kind.fileName);
    const std::optional<std::string> golden = ReadFile(GoldenPath(kind));
    ASSERT_TRUE(golden);
    // Start from a record whose every stored field differs from the factory
    // value, so that a key the reader skips shows up in the text written back.
    RecordBlock record(kind);
    ASSERT_EQ(record.Decode(Perturbed(kind, *golden, 1), 0), kNoErr);
    ASSERT_EQ(record.Decode(*golden, 0), kNoErr);
    SetPresetName(record.names(), "Default Setting");
    SetCurrentRandomSeed(kGoldenSeed);
    std::string again;
    ASSERT_EQ(record.Encode(again), kNoErr);
    EXPECT_EQ(again, *golden);
  }
}

TEST(RecordGolden, NonDefaultValuesRoundTrip) {
  for (const RecordKind& kind : RecordKinds()) {
    for (int parity : {0, 1}) {
      SCOPED_TRACE(std::string(kind.fileName) + " parity " + std::to_string(parity));
      const std::string defaults = DefaultsText(kind);
      const std::string text = Perturbed(kind, defaults, parity);
      // Integers alternate, so over both parities every stored field differs
      // from its factory value at least once.
      if (parity == 1) {
        ASSERT_TRUE(text != defaults || Perturbed(kind, defaults, 0) != defaults);
      }
      RecordBlock record(kind);
      ASSERT_EQ(record.Decode(text, 0), kNoErr);
      SetPresetName(record.names(), "Default Setting");
      SetCurrentRandomSeed(kGoldenSeed);
      std::string again;
      ASSERT_EQ(record.Encode(again), kNoErr);
      EXPECT_EQ(again, text);
      // Reading a text twice changes nothing more.
      ASSERT_EQ(record.Decode(again, 0), kNoErr);
      std::string third;
      ASSERT_EQ(record.Encode(third), kNoErr);
      EXPECT_EQ(third, text);
    }
  }
}

}  // namespace
}  // namespace qm

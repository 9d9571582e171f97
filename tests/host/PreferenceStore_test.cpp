// The host's settings file: persistence across host runs, atomic rewrites,
// and a damaged file that starts the host empty instead of failing.
#include "core/PreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "QMCodes.h"
#include "core/Host.h"
#include "suites/SuiteTables.h"

namespace quillhost {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder, named after the test and removed before and after it,
// so no settings file carries over between tests.
class PreferenceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qm-prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path file() const { return dir_ / PreferenceStore::kFileName; }
  // Binary streams keep the exact bytes, so CR LF and UTF-8 text are written and read back
  // unchanged.
  void write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
  std::string read() const {
    std::ifstream stream(file(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
  }
  fs::path dir_;
};

TEST_F(PreferenceFileTest, ValuesSurviveIntoTheNextHostWithTheSameProfile) {
  const AIPoint where{-64, 1200};
  {
    Host host;
    host.setProfileFolder(dir_);
    // The suite table is taken without naming a host. The test expects it to act on the host whose
    // profile folder was just set.
    const AIPreferenceSuite& p = PreferenceSuiteTable();
    ASSERT_EQ(p.PutPointPreference("__Panel__", "Location", &where), qm::kNoErr);
    // The sum 0.1+0.2 needs every digit to come back exactly equal, so this checks the precision
    // of the stored number.
    ASSERT_EQ(p.PutRealPreference("R", "tolerance", 0.1 + 0.2), qm::kNoErr);
    ASSERT_EQ(p.PutStringPreference("", "name", "\xE7\x92\xB0\xE5\xA2\x83 \"quoted\""), qm::kNoErr);
    ASSERT_EQ(p.PutBooleanPreference("DontShowAgain", "K", 0), qm::kNoErr);
    // Written as −2147483647 − 1 because the literal 2147483648 does not fit in an int. This is
    // the smallest int32 value.
    ASSERT_EQ(p.PutIntegerPreference("I", "min", -2147483647 - 1), qm::kNoErr);
  }
  Host host;
  host.setProfileFolder(dir_);
  const AIPreferenceSuite& p = PreferenceSuiteTable();
  AIPoint point{};
  AIReal real = 0;
  char text[64] = "";
  AIBoolean flag = 1;
  std::int32_t integer = 0;
  ASSERT_EQ(p.GetPointPreference("__Panel__", "Location", &point), qm::kNoErr);
  ASSERT_EQ(p.GetRealPreference("R", "tolerance", &real), qm::kNoErr);
  ASSERT_EQ(p.GetStringPreference("", "name", text, sizeof text), qm::kNoErr);
  ASSERT_EQ(p.GetBooleanPreference("DontShowAgain", "K", &flag), qm::kNoErr);
  ASSERT_EQ(p.GetIntegerPreference("I", "min", &integer), qm::kNoErr);
  EXPECT_EQ(point.h, -64);
  EXPECT_EQ(point.v, 1200);
  EXPECT_EQ(real, 0.1 + 0.2);  // exactly, whatever the locale
  EXPECT_STREQ(text, "\xE7\x92\xB0\xE5\xA2\x83 \"quoted\"");
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(integer, -2147483647 - 1);
  // No temporary .tmp file is left beside the settings file after the values are written.
  EXPECT_FALSE(fs::exists(dir_ / "quillhost-settings.json.tmp"));
}

TEST_F(PreferenceFileTest, ADamagedFileStartsEmptyWithALogLine) {
  struct Case {
    const char* name;
    const char* text;
  };
  // The cases are bad JSON, an unsupported format number, a top level that is not an object, a
  // missing type, an integer beyond int32, and a point with three coordinates.
  const Case cases[] = {
      {"not JSON", "{\"format\": 1, \"preferences\": ["},
      {"wrong format", "{\"format\": 2, \"preferences\": []}"},
      {"not an object", "[1, 2]"},
      {"entry without type", "{\"format\": 1, \"preferences\": [{\"prefix\": \"a\", \"suffix\": \"b\", \"value\": 1}]}"},
      {"integer out of range",
       "{\"format\": 1, \"preferences\": [{\"prefix\": \"a\", \"suffix\": \"b\", \"type\": \"integer\", \"value\": "
       "4294967296}]}"},
      {"point of three",
       "{\"format\": 1, \"preferences\": [{\"prefix\": \"a\", \"suffix\": \"b\", \"type\": \"point\", \"value\": [1, 2, "
       "3]}]}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.text);
    Host host;
    host.setProfileFolder(dir_);
    EXPECT_TRUE(host.preferences().values().empty());
    ASSERT_FALSE(host.log().empty());
    // rfind(prefix, 0) == 0 tests that the last log line starts with "preferences: ".
    EXPECT_EQ(host.log().back().rfind("preferences: ", 0), 0u) << host.log().back();
    // Reading changed nothing on disk.
    EXPECT_EQ(read(), c.text);
  }
}

TEST_F(PreferenceFileTest, TheFirstChangeKeepsADamagedFileAside) {
  const std::string damaged = "{\"format\": 1, \"preferences\": [";
  write(damaged);
  Host host;
  host.setProfileFolder(dir_);
  // The first write after a damaged load moves the damaged text to .damaged and writes a new file
  // that parses with one entry.
  ASSERT_EQ(PreferenceSuiteTable().PutIntegerPreference("a", "b", 5), qm::kNoErr);
  std::ifstream aside(dir_ / "quillhost-settings.json.damaged", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), damaged);
  std::string why;
  const auto fresh = PreferenceStore::Parse(read(), why);
  ASSERT_TRUE(fresh) << why;
  EXPECT_EQ(fresh->size(), 1u);

  // A second damaged file keeps a copy of its own; the first stays.
  const std::string damagedAgain = "not json at all";
  write(damagedAgain);
  // Setting the profile folder again makes the host read the newly damaged file.
  host.setProfileFolder(dir_);
  ASSERT_EQ(PreferenceSuiteTable().PutIntegerPreference("a", "b", 6), qm::kNoErr);
  std::ifstream first(dir_ / "quillhost-settings.json.damaged", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), damaged);
  // The second damaged copy gets the suffix -2 instead of overwriting the first.
  std::ifstream second(dir_ / "quillhost-settings.json.damaged-2", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(second), {}), damagedAgain);
}

TEST_F(PreferenceFileTest, AMissingFileStartsEmptyQuietly) {
  Host host;
  host.setProfileFolder(dir_);
  EXPECT_TRUE(host.preferences().values().empty());
  EXPECT_TRUE(host.log().empty());
  // Reading alone creates no file.
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(PreferenceFileTest, SerializeAndParseRoundTripEveryKind) {
  std::map<PreferenceKey, PreferenceValue> values = {
      {{"", "i"}, PreferenceValue{std::int32_t{7}}},
      {{"p", "r"}, PreferenceValue{1e-300}},
      {{"p", "b"}, PreferenceValue{true}},
      {{"p", "s"}, PreferenceValue{std::string("line\nbreak")}},
      {{"q", "pt"}, PreferenceValue{AIPoint{3, -4}}},
  };
  std::string why;
  const auto back = PreferenceStore::Parse(PreferenceStore::Serialize(values), why);
  ASSERT_TRUE(back) << why;
  // Serializing the parsed map must give the same text as the original map. The spot checks then
  // cover the tiny double, the embedded newline and a negative point coordinate.
  EXPECT_EQ(PreferenceStore::Serialize(*back), PreferenceStore::Serialize(values));
  EXPECT_EQ(std::get<double>(back->at({"p", "r"})), 1e-300);
  EXPECT_EQ(std::get<std::string>(back->at({"p", "s"})), "line\nbreak");
  EXPECT_EQ(std::get<AIPoint>(back->at({"q", "pt"})).v, -4);
}

TEST_F(PreferenceFileTest, AnUnwritableFolderKeepsTheValueInMemoryAndSaysSo) {
  Host host;
  // The folder does not exist. The put still succeeds, the value stays readable in memory, and the
  // failure appears only as a log line.
  host.setProfileFolder(dir_ / "missing" / "deeper");
  ASSERT_EQ(PreferenceSuiteTable().PutIntegerPreference("a", "b", 1), qm::kNoErr);
  std::int32_t value = 0;
  EXPECT_EQ(PreferenceSuiteTable().GetIntegerPreference("a", "b", &value), qm::kNoErr);
  EXPECT_EQ(value, 1);
  ASSERT_FALSE(host.log().empty());
  EXPECT_EQ(host.log().back().rfind("preferences: cannot write", 0), 0u);
}

}  // namespace
}  // namespace quillhost

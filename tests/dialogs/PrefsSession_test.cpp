// The preferences command in whole sessions through the reference host and
// the built plug-in: the person's answers are queued before the menu
// command, and what OK, cancel and the reset leave in the preferences file.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "core/Host.h"
#include "script/ScriptPlayer.h"

namespace fs = std::filesystem;

namespace {

// A private copy of the plug-in with its factory folder and a profile
// folder, in a temporary folder removed afterwards.
class PrefsSession : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    dir_ = fs::temp_directory_path() / ("qm_prefs_session_" + std::to_string(random()));
    fs::create_directories(dir_ / "plugin");
    plugin_ = dir_ / "plugin" / "Quillmorph3.so";
    fs::copy_file(QM_PLUGIN_PATH, plugin_);
    const fs::path factory = fs::path(QM_PLUGIN_PATH).parent_path() / "Quillmorph3_Default_Settings";
    fs::copy(factory, dir_ / "plugin" / factory.filename(), fs::copy_options::recursive);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  fs::path PrefsFile() const { return dir_ / "profile" / "Quillmorph3 User Settings" / "Quillmorph3_PST_Prefs.txt"; }

  // Plays `lines` between a start-up with the private profile and a
  // shut-down, in a host of its own.
  void Play(const std::string& lines) {
    const fs::path file = dir_ / "session.qhs";
    std::ofstream(file) << "startup profile \"" << (dir_ / "profile").string() << "\"\nnew\n" << lines << "shutdown\n";
    quillhost::Host host;
    std::ostringstream out;
    const auto error = quillhost::RunSession(host, quillhost::SessionOptions{file, plugin_}, out);
    ASSERT_FALSE(error) << error->message << "\n" << out.str();
  }

  std::string Bytes() const {
    std::ifstream stream(PrefsFile(), std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
  }
  // The tolerance (key A) of the file's "Last Setting" block.
  std::optional<double> StoredTolerance() const {
    const std::string text = Bytes();
    const std::size_t block = text.find("$\tLast Setting\r\n");
    if (block == std::string::npos) return std::nullopt;
    const std::size_t line = text.find("\nA\t", block);
    if (line == std::string::npos) return std::nullopt;
    double value = 0;
    const char* begin = text.data() + line + 3;
    if (std::from_chars(begin, text.data() + text.size(), value).ec != std::errc()) return std::nullopt;
    return value;
  }

  fs::path dir_;
  fs::path plugin_;
};

constexpr char kPrefs[] = "menu Quillmorph_Menu_Prefs\n";

TEST_F(PrefsSession, OkStoresTheClampedTolerance) {
  Play(std::string("dialog type 1789 10\ndialog click 1\n") + kPrefs);
  EXPECT_EQ(StoredTolerance(), 8.0);
}

TEST_F(PrefsSession, CancelLeavesTheFileAsItWas) {
  Play(std::string("dialog type 1789 7\ndialog click 1\n") + kPrefs);
  const std::string stored = Bytes();
  ASSERT_EQ(StoredTolerance(), 7.0);
  for (const char* cancel : {"dialog click 2\n", "dialog key escape\n"}) {
    SCOPED_TRACE(cancel);
    Play(std::string("dialog type 1789 3\n") + cancel + kPrefs);
    EXPECT_EQ(Bytes(), stored);
  }
}

TEST_F(PrefsSession, ResetThenOkStoresTheFactoryTolerance) {
  Play(std::string("dialog type 1789 7\ndialog click 1\n") + kPrefs);
  ASSERT_EQ(StoredTolerance(), 7.0);
  Play(std::string("answer yes\ndialog click 40055\ndialog click 1\n") + kPrefs);
  EXPECT_EQ(StoredTolerance(), 4.0);
}

}  // namespace

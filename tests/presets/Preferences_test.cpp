/*
 * Exercises the start-up and loading of settings storage: PrepareStorage's host-version gate and
 * factory-folder copy, LoadPreferences' fallback to defaults, and ReadWholeFile's refusals. Each
 * test works in a temporary root holding a "home" profile, with USERPROFILE pointed at it, and a
 * "bin" folder whose factory subfolder the fake host reports as the plug-in's folder. The store
 * and PrepareStorage share one SettingsState, whose ready and settingsUsable flags the tests
 * inspect after each call. Broken or strange files are expected to be kept aside as .broken-N,
 * replaced with defaults, and reported to the user once.
 */
#include "presets/Preferences.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FakePresetHost.h"
#include "PresetTestFiles.h"
#include "presets/PresetFile.h"
#include "presets/RecordCodec.h"

namespace fs = std::filesystem;

namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  // Every settings file name gets an empty factory file (no named presets). The plug-in folder
  // points at bin/ so the factory folder is found beside it.
  PreferencesTest()
      : profile_(root_.path() + "home"),
        factory_(root_.path() + "bin/Quillmorph3_Default_Settings/"),
        userFolder_(profile_ + "/Quillmorph3 User Settings/"),
        userProfile_("USERPROFILE", profile_) {
    fs::create_directories(profile_);
    fs::create_directories(factory_);
    for (std::string_view name : qm::SettingsFileNames()) WriteTextFile(factory_ + std::string(name), TestPresetFile({}));
    host_.pluginFolder = root_.path() + "bin/";
    state_.hostMajorVersion = qm::kSupportedHostMajorVersion;
  }

  std::string PrefsFile() const { return userFolder_ + qm::PrefsData::kFileName; }

  // Members are built in declaration order, so root_ must come first because the folders are
  // derived from its path, and store_ must follow state_ and host_.
  TempFolder root_;
  std::string profile_;
  std::string factory_;
  std::string userFolder_;
  EnvOverride userProfile_;
  FakePresetHost host_;
  qm::SettingsState state_;
  qm::PresetStore store_{state_, host_};
};

}  // namespace

TEST_F(PreferencesTest, PrepareStorageSetsUpTheFolderAndBecomesReady) {
  // Success creates the user folder under the profile and copies the factory files into it; one
  // copied name is checked.
  ASSERT_EQ(qm::PrepareStorage(state_, store_, host_), qm::kNoErr);
  EXPECT_EQ(state_.ready, 1);
  EXPECT_EQ(qm::UserFolder(state_), userFolder_);
  EXPECT_TRUE(fs::exists(userFolder_ + "Quillmorph2_PST_BlowEffect.txt"));
  EXPECT_TRUE(host_.alerts.empty());
}

TEST_F(PreferencesTest, OnlyHostVersion27IsAccepted) {
  // Versions 26 and 28 around the supported one, and 0, are each refused with one alert, and no
  // user folder is created.
  for (int32_t version : {26, 28, 0}) {
    SCOPED_TRACE(version);
    host_.alerts.clear();
    state_.hostMajorVersion = version;
    EXPECT_EQ(qm::PrepareStorage(state_, store_, host_), qm::kHostVersionErr);
    EXPECT_EQ(state_.ready, 0);
    EXPECT_EQ(host_.alerts, std::vector<std::string>{qm::prefsmsg::kWrongHostVersion});
    EXPECT_FALSE(fs::exists(userFolder_));
  }
}

TEST_F(PreferencesTest, WithoutFactoryFolderOnlyTheStartupOverrideGoesOn) {
  fs::remove_all(factory_);
  // Without the factory folder, storage setup fails with one alert and does not become ready.
  EXPECT_EQ(qm::PrepareStorage(state_, store_, host_), qm::kStartupFileErr);
  EXPECT_EQ(state_.ready, 0);
  EXPECT_EQ(host_.alerts, std::vector<std::string>{qm::prefsmsg::kMissingFiles});

  host_.alerts.clear();
  state_.settingsUsable = 1;
  state_.startupOverride = 1;
  // With the start-up override, setup succeeds but forces settingsUsable to 0 and raises no alert.
  EXPECT_EQ(qm::PrepareStorage(state_, store_, host_), qm::kNoErr);
  EXPECT_EQ(state_.ready, 1);
  EXPECT_EQ(state_.settingsUsable, 0);
  EXPECT_TRUE(host_.alerts.empty());
}

TEST_F(PreferencesTest, AMissingOrBrokenFileIsReplacedWithDefaults) {
  ASSERT_EQ(qm::PrepareStorage(state_, store_, host_), qm::kNoErr);
  std::vector<std::string> movedAside;
  struct Case {
    const char* name;
    std::optional<std::string> file;
  } cases[] = {
      {"missing", std::nullopt},
      {"garbage", std::string("garbage")},
      {"header only", std::string(qm::presetfile::HeaderLine(qm::presetfile::kEncodingUtf8))},
      {"no Last block", TestPresetFile({}).substr(0, TestPresetFile({}).find("$\tLast"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(PrefsFile());
    if (c.file) WriteTextFile(PrefsFile(), *c.file);
    qm::PrefsData prefs;
    // These values differ from the defaults, so the test can see them overwritten.
    prefs.hitTolerance = 7.0;
    prefs.reservedFlag3 = 1;
    ASSERT_EQ(qm::LoadPreferences(prefs, store_), qm::kNoErr);
    // Every case loads successfully with defaults: hitTolerance 4.0 and reservedFlag3 0.
    EXPECT_EQ(prefs.hitTolerance, 4.0);
    EXPECT_EQ(prefs.reservedFlag3, 0);
    qm::PrefsData reread;
    reread.hitTolerance = 1.0;
    // The rewritten file's Last block holds the defaults too, and the file has no named presets.
    ASSERT_EQ(store_.LoadRecord(reread, qm::kLastSettingIndex), qm::kNoErr);
    EXPECT_EQ(reread.hitTolerance, 4.0);
    std::vector<std::string> names;
    ASSERT_EQ(store_.ListNames(PrefsFile(), names), qm::kNoErr);
    EXPECT_TRUE(names.empty());
    if (c.file) movedAside.push_back(*c.file);
  }
  // Each broken file is kept, byte for byte, under a name of its own; the
  // user hears of it once.
  for (std::size_t i = 0; i < movedAside.size(); ++i)
    EXPECT_EQ(ReadTextFile(PrefsFile() + ".broken-" + std::to_string(i + 1)), movedAside[i]);
  // Three broken files, one alert; the missing case adds nothing to movedAside, so the kept-aside
  // files are numbered 1 to 3 in case order.
  EXPECT_EQ(host_.alerts, std::vector<std::string>{qm::presetmsg::kBrokenFile});
}

TEST_F(PreferencesTest, AStoredFileIsLoaded) {
  ASSERT_EQ(qm::PrepareStorage(state_, store_, host_), qm::kNoErr);
  qm::PrefsData prefs;
  prefs.hitTolerance = 6.0;
  ASSERT_EQ(store_.CreateFile(prefs), qm::kNoErr);
  qm::PrefsData loaded;
  ASSERT_EQ(qm::LoadPreferences(loaded, store_), qm::kNoErr);
  EXPECT_EQ(loaded.hitTolerance, 6.0);
  EXPECT_EQ(qm::FileName(loaded.names), qm::PrefsData::kFileName);
}

TEST_F(PreferencesTest, UnusableSettingsKeepTheRecordAndWriteNothing) {
  // The user folder is set directly, without PrepareStorage, so no factory files are copied.
  ASSERT_TRUE(qm::SetUserFolder(state_, userFolder_));
  state_.settingsUsable = 0;
  qm::PrefsData prefs;
  prefs.hitTolerance = 5.0;
  // With settings unusable, loading succeeds yet leaves the record as it was and creates no file.
  ASSERT_EQ(qm::LoadPreferences(prefs, store_), qm::kNoErr);
  EXPECT_EQ(prefs.hitTolerance, 5.0);
  EXPECT_FALSE(fs::exists(PrefsFile()));
}

// Whatever stands where a preset or the preferences file should be — a FIFO
// (which would block a reader for ever), a folder, a link to an endless
// device, a file far too long — is refused unread, kept aside, and replaced.
// The alarm is the test's deadline: a hang ends the test binary with a
// failure instead of blocking the run.
TEST_F(PreferencesTest, StrangeFilesInPlaceOfSettingsFilesAreRefusedWithoutHanging) {
  // A preset file is broken the same way as the preferences, to show both kinds are handled alike.
  const std::string toolFile = userFolder_ + "Quillmorph3_PST_RoundCornerTool.txt";
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"folder", [](const std::string& path) { fs::create_directory(path); }},
      {"link to /dev/zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
      {"oversized file",
       [](const std::string& path) {
         WriteTextFile(path, TestPresetFile({"p"}));
         fs::resize_file(path, qm::kMaxPresetFileBytes + 1);  // sparse: costs no disk
       }},
  };
  ::alarm(60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(userFolder_);
    fs::create_directories(userFolder_);
    c.make(PrefsFile());
    c.make(toolFile);
    host_.alerts.clear();
    // A fresh state and store for each pass, so that no readiness carries over from the fixture or
    // from the previous case.
    qm::SettingsState state;
    state.hostMajorVersion = qm::kSupportedHostMajorVersion;
    qm::PresetStore store(state, host_);
    ASSERT_EQ(qm::PrepareStorage(state, store, host_), qm::kNoErr);
    qm::PrefsData prefs;
    ASSERT_EQ(qm::LoadPreferences(prefs, store), qm::kNoErr);
    // The tool file is replaced with the factory copy, which has no named presets.
    EXPECT_EQ(ReadTextFile(toolFile), TestPresetFile({}));
    EXPECT_EQ(prefs.hitTolerance, 4.0);
    EXPECT_TRUE(fs::is_regular_file(PrefsFile()));
    for (const std::string& path : {PrefsFile(), toolFile}) {
      std::error_code ec;
      // symlink_status does not follow links, so a kept-aside link to /dev/zero, or a FIFO, counts
      // without being opened.
      EXPECT_TRUE(fs::exists(fs::symlink_status(path + ".broken-1", ec))) << path << " kept aside";
    }
    EXPECT_EQ(host_.alerts, std::vector<std::string>{qm::presetmsg::kBrokenFile}) << "told once";
  }
  ::alarm(0);

  // Refused by the reader itself, with its own codes.
  std::string text;
  fs::remove_all(userFolder_);
  fs::create_directories(userFolder_);
  ASSERT_EQ(::mkfifo(PrefsFile().c_str(), 0600), 0);
  // ReadWholeFile refuses a FIFO before reading it, so the call does not block.
  EXPECT_EQ(qm::ReadWholeFile(qm::RealFileSystem(), PrefsFile(), text), qm::kNotARegularFileErr);
  fs::remove(PrefsFile());
  WriteTextFile(PrefsFile(), "0123456789");
  // The size limit is inclusive: a 10-byte file is too large for a limit of 9 and is read in full
  // at a limit of 10.
  EXPECT_EQ(qm::ReadWholeFile(qm::RealFileSystem(), PrefsFile(), text, 9), qm::kFileTooLargeErr);
  EXPECT_EQ(qm::ReadWholeFile(qm::RealFileSystem(), PrefsFile(), text, 10), qm::kNoErr);
  EXPECT_EQ(text, "0123456789");
}

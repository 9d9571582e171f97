#include "presets/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FakePresetHost.h"
#include "PresetTestFiles.h"
#include "presets/PresetFile.h"
#include "presets/RecordCodec.h"

namespace fs = std::filesystem;

namespace {

class PreferencesTest : public ::testing::Test {
 protected:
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
  ASSERT_EQ(qm::PrepareStorage(state_, store_, host_), qm::kNoErr);
  EXPECT_EQ(state_.ready, 1);
  EXPECT_EQ(qm::UserFolder(state_), userFolder_);
  EXPECT_TRUE(fs::exists(userFolder_ + "Quillmorph2_PST_BlowEffect.txt"));
  EXPECT_TRUE(host_.alerts.empty());
}

TEST_F(PreferencesTest, OnlyHostVersion27IsAccepted) {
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
  EXPECT_EQ(qm::PrepareStorage(state_, store_, host_), qm::kStartupFileErr);
  EXPECT_EQ(state_.ready, 0);
  EXPECT_EQ(host_.alerts, std::vector<std::string>{qm::prefsmsg::kMissingFiles});

  host_.alerts.clear();
  state_.settingsUsable = 1;
  state_.startupOverride = 1;
  EXPECT_EQ(qm::PrepareStorage(state_, store_, host_), qm::kNoErr);
  EXPECT_EQ(state_.ready, 1);
  EXPECT_EQ(state_.settingsUsable, 0);
  EXPECT_TRUE(host_.alerts.empty());
}

TEST_F(PreferencesTest, AMissingOrBrokenFileIsReplacedWithDefaults) {
  ASSERT_EQ(qm::PrepareStorage(state_, store_, host_), qm::kNoErr);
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
    prefs.hitTolerance = 7.0;
    prefs.reservedFlag3 = 1;
    ASSERT_EQ(qm::LoadPreferences(prefs, store_), qm::kNoErr);
    EXPECT_EQ(prefs.hitTolerance, 4.0);
    EXPECT_EQ(prefs.reservedFlag3, 0);
    qm::PrefsData reread;
    reread.hitTolerance = 1.0;
    ASSERT_EQ(store_.LoadRecord(reread, qm::kLastSettingIndex), qm::kNoErr);
    EXPECT_EQ(reread.hitTolerance, 4.0);
    std::vector<std::string> names;
    ASSERT_EQ(store_.ListNames(PrefsFile(), names), qm::kNoErr);
    EXPECT_TRUE(names.empty());
  }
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
  ASSERT_TRUE(qm::SetUserFolder(state_, userFolder_));
  state_.settingsUsable = 0;
  qm::PrefsData prefs;
  prefs.hitTolerance = 5.0;
  ASSERT_EQ(qm::LoadPreferences(prefs, store_), qm::kNoErr);
  EXPECT_EQ(prefs.hitTolerance, 5.0);
  EXPECT_FALSE(fs::exists(PrefsFile()));
}

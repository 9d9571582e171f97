/*
 * Tests PresetStore against a fake host, a fake target and preset dialog, and a file system that
 * can be made to fail at a chosen call. The fixture builds a temporary profile folder reached
 * through USERPROFILE with HOME unset, a plug-in folder with a factory subfolder, and the user
 * folder path under the profile. The tests cover record load and store, editing the target's
 * presets, import and export, and PrepareSettings, which locates or sets up the user folder.
 * Set-up copies factory files, moves damaged files aside and may migrate a previous folder.
 */
#include "presets/PresetStore.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "FakePresetHost.h"
#include "FaultyFileSystem.h"
#include "PresetTestFiles.h"
#include "presets/RecordCodec.h"
#include "records/PrefsData.h"

namespace fs = std::filesystem;
namespace pf = qm::presetfile;

namespace {

// A controller whose record is the preferences record.
class FakeTarget final : public qm::PresetTarget {
 public:
  qm::PrefsData prefs;
  std::vector<std::string> menu;
  int rebuilds = 0;

  qm::RecordNames& PresetRecord() override { return prefs.names; }
  std::size_t PresetRecordSize() const override { return sizeof prefs; }
  // It counts rebuilds, keeps the last menu and checks that the count passed matches the names
  // given.
  void RebuildPresetMenu(const std::vector<std::string>& names, int count) override {
    ++rebuilds;
    menu = names;
    EXPECT_EQ(count, static_cast<int>(names.size()));
  }
};

class FakeDialog final : public qm::PresetListView {
 public:
  std::vector<std::string> list;
  void RefillPresetList(const std::vector<std::string>& names) override { list = names; }
};

class PresetStoreTest : public ::testing::Test {
 protected:
  // Every path lives under the temporary root. userProfile_ points USERPROFILE at the profile and
  // home_ unsets HOME for the fixture's lifetime, so the store can find its folder only through
  // USERPROFILE.
  PresetStoreTest()
      : profile_(root_.path() + "home"),
        pluginFolder_(root_.path() + "bin/"),
        factory_(pluginFolder_ + "Quillmorph3_Default_Settings/"),
        userFolder_(profile_ + "/Quillmorph3 User Settings/"),
        userProfile_("USERPROFILE", profile_),
        home_("HOME", std::nullopt) {
    // Only the profile and factory folders are created; the user folder is left for
    // PrepareSettings or UseFolder to create.
    fs::create_directories(profile_);
    fs::create_directories(factory_);
    host_.pluginFolder = pluginFolder_;
    store_.SetTarget(&target_);
    store_.SetPresetDialog(&dialog_);
  }

  // Every factory file, each tagged "factory".
  void WriteFactory() {
    // One file for every name in SettingsFileNames, all with the same "factory" content, so any
    // copied file can be compared with it.
    for (std::string_view name : qm::SettingsFileNames()) WriteTextFile(factory_ + std::string(name), TestPresetFile({}, "factory"));
  }
  // A set-up user folder with the preferences file holding `presets`.
  void UseFolder(const std::vector<std::string>& presets) {
    fs::create_directories(userFolder_);
    // Registering the folder in state_ skips PrepareSettings, so editing tests start with a
    // located folder.
    ASSERT_TRUE(qm::SetUserFolder(state_, userFolder_));
    WriteTextFile(OwnFile(), TestPresetFile(presets));
  }
  std::string OwnFile() const { return userFolder_ + qm::PrefsData::kFileName; }
  std::vector<std::string> ListedNames(const std::string& path) {
    std::vector<std::string> names;
    EXPECT_EQ(store_.ListNames(path, names), qm::kNoErr);
    return names;
  }

  TempFolder root_;
  std::string profile_;
  std::string pluginFolder_;
  std::string factory_;
  std::string userFolder_;
  EnvOverride userProfile_;
  EnvOverride home_;
  FakePresetHost host_;
  FakeTarget target_;
  FakeDialog dialog_;
  qm::SettingsState state_;
  FaultyFileSystem files_;
  // The store does its file work through files_, which lets tests count calls and make a chosen
  // call fail.
  qm::PresetStore store_{state_, host_, files_};
};

}  // namespace

// ---- Records

TEST_F(PresetStoreTest, UnusableSettingsReadAndWriteNothing) {
  fs::create_directories(userFolder_);
  ASSERT_TRUE(qm::SetUserFolder(state_, userFolder_));
  // With settings marked unusable, loading, creating and storing all report success but do
  // nothing: prefs stays unchanged, the folder stays empty, and no file is opened.
  state_.settingsUsable = 0;
  qm::PrefsData prefs;
  prefs.hitTolerance = 6.5;
  EXPECT_EQ(store_.LoadRecord(prefs, qm::kLastSettingIndex), qm::kNoErr);
  EXPECT_EQ(store_.CreateFile(prefs), qm::kNoErr);
  EXPECT_EQ(store_.StoreRecord(prefs, qm::kLastSettingIndex), qm::kNoErr);
  EXPECT_EQ(prefs.hitTolerance, 6.5);
  EXPECT_TRUE(fs::is_empty(userFolder_));
  EXPECT_EQ(files_.Calls(FaultyFileSystem::Op::kOpen), 0);

  // startupOverride lets CreateFile write even while settings are unusable.
  state_.startupOverride = 1;
  EXPECT_EQ(store_.CreateFile(prefs), qm::kNoErr);
  EXPECT_TRUE(fs::exists(OwnFile())) << "the start-up override lets settings be written";
}

TEST_F(PresetStoreTest, CreateStoreAndLoadRoundTrip) {
  fs::create_directories(userFolder_);
  ASSERT_TRUE(qm::SetUserFolder(state_, userFolder_));
  qm::PrefsData prefs;
  prefs.hitTolerance = 6.5;
  prefs.reservedFlag2 = 1;
  ASSERT_EQ(store_.CreateFile(prefs), qm::kNoErr);
  // CreateFile stores the record as "Last Setting" and sets that name in the record too.
  EXPECT_EQ(qm::PresetName(prefs.names), "Last Setting");

  qm::PrefsData loaded;
  ASSERT_EQ(store_.LoadRecord(loaded, qm::kLastSettingIndex), qm::kNoErr);
  EXPECT_EQ(loaded.hitTolerance, 6.5);
  EXPECT_EQ(loaded.reservedFlag2, 1);

  prefs.hitTolerance = 7.25;
  // Whatever name the record carries, storing at kLastSettingIndex writes it back as "Last
  // Setting", and block 1 starts with that name line.
  qm::SetPresetName(prefs.names, "whatever");
  ASSERT_EQ(store_.StoreRecord(prefs, qm::kLastSettingIndex), qm::kNoErr);
  EXPECT_EQ(qm::PresetName(prefs.names), "Last Setting");
  ASSERT_EQ(store_.LoadRecord(loaded, qm::kLastSettingIndex), qm::kNoErr);
  EXPECT_EQ(loaded.hitTolerance, 7.25);
  std::string block;
  ASSERT_EQ(store_.ReadBlock(OwnFile(), 1, block), qm::kNoErr);
  EXPECT_EQ(block.rfind("$\tLast Setting\r\n", 0), 0u);

  // Storing into a preset the file does not have is a failure, not a
  // silent no-op.
  const auto before = ReadTextFile(OwnFile());
  // The file has no user preset, so preset 0 gives kEndOfFileErr for both store and load, and the
  // file bytes stay the same.
  EXPECT_EQ(store_.StoreRecord(prefs, 0), qm::kEndOfFileErr);
  EXPECT_EQ(ReadTextFile(OwnFile()), before);
  EXPECT_EQ(store_.LoadRecord(loaded, 0), qm::kEndOfFileErr);
}

TEST_F(PresetStoreTest, ApplyToRecordShowsTheBrokenFileAlertInsideAContext) {
  UseFolder({"p0"});
  qm::PrefsData prefs;
  // Preset 5 of a one-preset file fails with one broken-file alert. Every context opened around
  // the alert is closed again, so the count returns to 0.
  EXPECT_EQ(store_.ApplyToRecord(prefs.names, sizeof prefs, 5), qm::kEndOfFileErr);
  EXPECT_EQ(host_.alerts, std::vector<std::string>{qm::presetmsg::kBrokenFile});
  EXPECT_EQ(host_.openContexts, 0);
  host_.alerts.clear();
  WriteTextFile(OwnFile(), "not a preset file");
  // A file without a header also ends in an error with exactly one alert.
  EXPECT_NE(store_.ApplyToRecord(prefs.names, sizeof prefs, qm::kLastSettingIndex), qm::kNoErr);
  EXPECT_EQ(host_.alerts.size(), 1u);
}

// ---- The target's presets

TEST_F(PresetStoreTest, NothingIsWrittenBeforeTheFolderIsLocated) {
  const fs::path working = fs::current_path();
  // The working folder is moved to the root, so a write to a relative path would land there. The
  // checks use EXPECT, which keeps the restore at the end reachable.
  fs::current_path(root_.path());
  host_.inputs = {{qm::kNoErr, "name"}};
  host_.answers = {true};
  // One name and one yes are queued so the prompts cannot be the reason for a failure; the missing
  // folder is.
  EXPECT_NE(store_.AddPreset(0), qm::kNoErr);
  EXPECT_NE(store_.DeletePresets({0}), qm::kNoErr);
  EXPECT_NE(store_.MovePreset(0, 1), qm::kNoErr);
  EXPECT_NE(store_.StoreRecord(target_.prefs, qm::kLastSettingIndex), qm::kNoErr);
  EXPECT_NE(store_.CreateFile(target_.prefs), qm::kNoErr);
  EXPECT_FALSE(fs::exists(root_.path() + qm::PrefsData::kFileName));
  fs::current_path(working);
}

TEST_F(PresetStoreTest, RefreshFillsMenuAndDialog) {
  UseFolder({"a", "b"});
  ASSERT_EQ(store_.Refresh(true, true), qm::kNoErr);
  EXPECT_EQ(target_.menu, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(dialog_.list, (std::vector<std::string>{"a", "b"}));
  // Refresh(false, true) refills the dialog but leaves the menu alone, so the rebuild count stays
  // at 1.
  ASSERT_EQ(store_.Refresh(false, true), qm::kNoErr);
  EXPECT_EQ(target_.rebuilds, 1);

  WriteTextFile(OwnFile(), "broken");
  // With a broken file, Refresh fails with the broken-file alert and the menu is not rebuilt.
  EXPECT_NE(store_.Refresh(true, true), qm::kNoErr);
  EXPECT_EQ(host_.alerts, std::vector<std::string>{qm::presetmsg::kBrokenFile});
  EXPECT_EQ(target_.rebuilds, 1);
}

TEST_F(PresetStoreTest, DeleteAsksFirstAndRemovesTheListedPresets) {
  UseFolder({"p0", "p1", "p2", "p3"});
  const auto before = ReadTextFile(OwnFile());
  // No answer is queued, so the fake answers no: delete returns kPresetCancelErr and the file is
  // unchanged.
  EXPECT_EQ(store_.DeletePresets({0, 2}), qm::kPresetCancelErr);
  EXPECT_EQ(host_.questions, std::vector<std::string>{qm::presetmsg::kDeleteQuestion});
  EXPECT_EQ(ReadTextFile(OwnFile()), before);

  host_.answers = {true};
  ASSERT_EQ(store_.DeletePresets({0, 2}), qm::kNoErr);
  EXPECT_EQ(ReadTextFile(OwnFile()), TestPresetFile({"p1", "p3"}));
  // An empty selection returns kNoErr without a question, so the count stays at two.
  EXPECT_EQ(store_.DeletePresets({}), qm::kNoErr);
  EXPECT_EQ(host_.questions.size(), 2u) << "nothing selected: nothing asked";
}

TEST_F(PresetStoreTest, MoveReordersAndMovingOntoItselfWritesNothing) {
  UseFolder({"p0", "p1", "p2"});
  // Counts are reset so that only the calls below are measured; moving onto itself opens no file
  // at all.
  files_.ResetCounts();
  ASSERT_EQ(store_.MovePreset(1, 1), qm::kNoErr);
  EXPECT_EQ(files_.Calls(FaultyFileSystem::Op::kOpen), 0);
  ASSERT_EQ(store_.MovePreset(0, 2), qm::kNoErr);
  EXPECT_EQ(ListedNames(OwnFile()), (std::vector<std::string>{"p1", "p2", "p0"}));
  // Position 3 is out of range for three presets, so the call fails and the order stays p1, p2,
  // p0.
  EXPECT_NE(store_.MovePreset(0, 3), qm::kNoErr);
  EXPECT_EQ(ListedNames(OwnFile()), (std::vector<std::string>{"p1", "p2", "p0"}));
}

TEST_F(PresetStoreTest, AddPresetAppendsTheRecordUnderTheEnteredName) {
  UseFolder({"p0", "p1", "p2"});
  const auto before = ReadTextFile(OwnFile());
  // With no input queued, the fake cancels. Called with 3 on a three-preset file, the store
  // suggests "Preset #4".
  EXPECT_EQ(store_.AddPreset(3), qm::kPresetCancelErr);
  EXPECT_EQ(host_.suggestions, std::vector<std::string>{"Preset #4"});
  EXPECT_EQ(ReadTextFile(OwnFile()), before);

  target_.prefs.hitTolerance = 3.0;
  // Tab becomes one space and CRLF two, giving "tab here  new".
  host_.inputs = {{qm::kNoErr, "tab\there\r\nnew"}};
  ASSERT_EQ(store_.AddPreset(3), qm::kNoErr);
  EXPECT_EQ(ListedNames(OwnFile()), (std::vector<std::string>{"p0", "p1", "p2", "tab here  new"}));
  qm::PrefsData loaded;
  ASSERT_EQ(store_.LoadRecord(loaded, 3), qm::kNoErr);
  EXPECT_EQ(loaded.hitTolerance, 3.0);
  // The new preset is appended: the old file is an exact prefix of the new one.
  EXPECT_EQ(ReadTextFile(OwnFile())->substr(0, before->size()), *before) << "earlier bytes untouched";
}

TEST_F(PresetStoreTest, AddPresetRefusesAPresetThatCouldNotBeListed) {
  // A file already holding kMaxListedPresets presets cannot take one more that would still be
  // listed.
  UseFolder(NumberedPresets(static_cast<int>(pf::kMaxListedPresets)));
  const auto before = ReadTextFile(OwnFile());
  host_.inputs = {{qm::kNoErr, "one too many"}};
  EXPECT_NE(store_.AddPreset(static_cast<int>(pf::kMaxListedPresets)), qm::kNoErr);
  EXPECT_EQ(host_.alerts, std::vector<std::string>{qm::presetmsg::kNoRoomForPresets});
  EXPECT_EQ(ReadTextFile(OwnFile()), before);
}

TEST_F(PresetStoreTest, UpdatePresetRenamesAndStores) {
  UseFolder({"p0", "p1"});
  target_.prefs.hitTolerance = 5.5;
  host_.inputs = {{qm::kNoErr, "renamed"}};
  // The prompt offers the current name "p1"; the answer renames preset 1, and the target's values
  // are stored with it.
  ASSERT_EQ(store_.UpdatePreset(1, "p1"), qm::kNoErr);
  EXPECT_EQ(host_.suggestions, std::vector<std::string>{"p1"});
  EXPECT_EQ(ListedNames(OwnFile()), (std::vector<std::string>{"p0", "renamed"}));
  qm::PrefsData loaded;
  ASSERT_EQ(store_.LoadRecord(loaded, 1), qm::kNoErr);
  EXPECT_EQ(loaded.hitTolerance, 5.5);
}

TEST_F(PresetStoreTest, FailedDeleteLeavesTheOldFileWhicheverStepFails) {
  using Op = FaultyFileSystem::Op;
  // Every combination of failing operation and the first, second or third call of it is tried.
  for (Op op : {Op::kRename, Op::kOpen, Op::kWrite, Op::kClose, Op::kFlush}) {
    for (int nth = 1; nth <= 3; ++nth) {
      SCOPED_TRACE(std::to_string(static_cast<int>(op)) + " call " + std::to_string(nth));
      UseFolder({"p0", "p1", "p2", "p3"});
      const auto before = ReadTextFile(OwnFile());
      host_.answers = {true};
      files_.FailAt(op, nth);
      const ASErr err = store_.DeletePresets({1});
      files_.Heal();
      // After the fault is healed and recovery runs, the file is either the full result or the old
      // bytes, never a mix; which one depends only on whether DeletePresets reported success.
      qm::RecoverInterruptedRewrite(files_, OwnFile());
      EXPECT_EQ(ReadTextFile(OwnFile()), err == qm::kNoErr ? TestPresetFile({"p0", "p2", "p3"}) : *before);
    }
  }
}

// ---- Import and export

TEST_F(PresetStoreTest, ImportTakesAtMostTheCapacity) {
  // 1021 presets leave a capacity of 3, matching a total of 1024 presets.
  UseFolder(NumberedPresets(1021));
  const std::string source = root_.path() + "other/";
  fs::create_directories(source);
  WriteTextFile(source + qm::PrefsData::kFileName, TestPresetFile(NumberedPresets(5, "s")));
  std::vector<std::string> offered;
  store_.SetImportDialogOpener([&](const std::vector<std::string>& names) { offered = names; });
  host_.folders = {{qm::kNoErr, source}};
  ASSERT_EQ(store_.ImportPresets(), qm::kNoErr);
  EXPECT_EQ(store_.ImportCapacity(), 3);
  // The import dialog is offered all five source names even though only three fit.
  EXPECT_EQ(offered, NumberedPresets(5, "s"));

  // Selecting all five imports s0 to s2 and tells the user the rest did not fit; the file then
  // holds 1024 presets and ends with s2.
  ASSERT_EQ(store_.ImportSelected({0, 1, 2, 3, 4}), qm::kNoErr);
  EXPECT_EQ(host_.alerts, std::vector<std::string>{qm::presetmsg::kTooManyToImport});
  std::string text = *ReadTextFile(OwnFile());
  EXPECT_EQ(pf::CountPresets(text), 1024u);
  std::string block;
  ASSERT_EQ(pf::ReadBlock(text, pf::BlockOfRecordIndex(1023), block), qm::kNoErr);
  EXPECT_EQ(block, TestBlock("s2", "s2"));
}

TEST_F(PresetStoreTest, AFileOf1020PresetsTakesFourMoreOfWhich1022AreListed) {
  UseFolder(NumberedPresets(1020));
  const std::string source = root_.path() + "other/";
  fs::create_directories(source);
  WriteTextFile(source + qm::PrefsData::kFileName, TestPresetFile(NumberedPresets(4, "s")));
  host_.folders = {{qm::kNoErr, source}};
  ASSERT_EQ(store_.ImportPresets(), qm::kNoErr);
  EXPECT_EQ(store_.ImportCapacity(), 4);
  ASSERT_EQ(store_.ImportSelected({0, 1, 2, 3}), qm::kNoErr);
  EXPECT_TRUE(host_.alerts.empty());
  // 1020 + 4 = 1024, so all four fit without an alert. Listing still stops at 1022 names, p0 to
  // p1019 plus s0 and s1.
  EXPECT_EQ(pf::CountPresets(*ReadTextFile(OwnFile())), 1024u);
  const std::vector<std::string> names = ListedNames(OwnFile());
  ASSERT_EQ(names.size(), 1022u);
  EXPECT_EQ(names.back(), "s1");

  // Full: the next import is refused before any folder is asked for.
  host_.folders = {{qm::kNoErr, source}};
  EXPECT_NE(store_.ImportPresets(), qm::kNoErr);
  EXPECT_EQ(host_.alerts, std::vector<std::string>{qm::presetmsg::kNoRoomForPresets});
  // The queued folder is still there, which shows that no folder prompt was made.
  EXPECT_EQ(host_.folders.size(), 1u);
}

TEST_F(PresetStoreTest, ImportConvertsPlatformEncodedSources) {
  UseFolder({});
  const std::string source = root_.path() + "old/";
  fs::create_directories(source);
  WriteTextFile(source + qm::PrefsData::kFileName, TestPresetFile({"a", "b"}, "9", pf::kEncodingPlatform));
  host_.folders = {{qm::kNoErr, source}};
  ASSERT_EQ(store_.ImportPresets(), qm::kNoErr);
  // Listing a platform-encoded source converts each of its two names.
  EXPECT_EQ(host_.conversions, 2) << "both names";
  ASSERT_EQ(store_.ImportSelected({1}), qm::kNoErr);
  // Importing one block converts it once more.
  EXPECT_EQ(host_.conversions, 3) << "and the imported block";
  EXPECT_EQ(ListedNames(OwnFile()), std::vector<std::string>{"b"});
}

TEST_F(PresetStoreTest, ImportAndExportRefuseBadFolders) {
  UseFolder({"p0", "p1"});
  const std::string empty = root_.path() + "empty/";
  fs::create_directories(empty);
  const std::string fileName = qm::PrefsData::kFileName;
  const std::string importAlert = std::string("インポート元としてプリセットファイル ") + fileName +
                                  " を含むフォルダ（ Quillmorph3 User Settings など）を選択してください。";
  const std::string exportAlert = std::string("エクスポート先としてプリセットファイル ") + fileName +
                                  " を含むフォルダ（ Quillmorph3 User Settings など）を選択してください。";
  const auto before = ReadTextFile(OwnFile());

  host_.folders = {{qm::kNoErr, empty}};
  // A folder without the preferences file gives an alert naming the file, both for import and for
  // export.
  EXPECT_EQ(store_.ImportPresets(), qm::kNothingToImportErr);
  host_.folders = {{qm::kNoErr, empty}};
  EXPECT_EQ(store_.ExportPresets({0}), qm::kNothingToExportErr);
  EXPECT_EQ(host_.alerts, (std::vector<std::string>{importAlert, exportAlert}));
  EXPECT_FALSE(fs::exists(empty + fileName)) << "export creates no file";

  // The own folder is given once with and once without the trailing slash; both are recognised as
  // the same file and reported through ReportError.
  host_.folders = {{qm::kNoErr, userFolder_}, {qm::kNoErr, userFolder_.substr(0, userFolder_.size() - 1)}};
  EXPECT_EQ(store_.ImportPresets(), qm::kSameFileImportExportErr);
  EXPECT_EQ(store_.ExportPresets({0}), qm::kSameFileImportExportErr);
  EXPECT_EQ(host_.reports, (std::vector<ASErr>{qm::kSameFileImportExportErr, qm::kSameFileImportExportErr}));

  // The folder queue is now empty, so the fake cancels. A cancel is returned but not reported, and
  // the own file is unchanged throughout.
  EXPECT_EQ(store_.ImportPresets(), qm::kPresetCancelErr);
  EXPECT_EQ(store_.ExportPresets({0}), qm::kPresetCancelErr);
  EXPECT_EQ(host_.reports.size(), 2u) << "a cancel is not reported";
  EXPECT_EQ(ReadTextFile(OwnFile()), before);
}

TEST_F(PresetStoreTest, ExportAppendsTheSelectedPresetsThatExist) {
  UseFolder({"p0", "p1", "p2"});
  const std::string other = root_.path() + "other/";
  fs::create_directories(other);
  WriteTextFile(other + qm::PrefsData::kFileName, TestPresetFile({"x"}));
  host_.folders = {{qm::kNoErr, other}};
  // Preset 7 does not exist and is skipped; the others are appended after "x" in the order given,
  // p2 then p0.
  ASSERT_EQ(store_.ExportPresets({2, 7, 0}), qm::kNoErr);
  EXPECT_EQ(ReadTextFile(other + qm::PrefsData::kFileName), TestPresetFile({"x", "p2", "p0"}));
}

// ---- Set-up

TEST_F(PresetStoreTest, NoFactoryFolderMakesSettingsUnusable) {
  fs::remove_all(factory_);
  // With no factory folder, PrepareSettings still returns kNoErr but marks settings unusable and
  // creates no user folder.
  ASSERT_EQ(store_.PrepareSettings(true), qm::kNoErr);
  EXPECT_EQ(state_.settingsUsable, 0);
  EXPECT_FALSE(fs::exists(userFolder_));

  state_.settingsUsable = 1;
  // An empty plug-in folder path has the same effect.
  host_.pluginFolder.clear();  // the plug-in's folder cannot be found
  ASSERT_EQ(store_.PrepareSettings(true), qm::kNoErr);
  EXPECT_EQ(state_.settingsUsable, 0);
}

TEST_F(PresetStoreTest, LocatingOnlyCreatesNothing) {
  WriteFactory();
  // Passing false only locates the folder: the path is recorded in state_, but nothing is created.
  ASSERT_EQ(store_.PrepareSettings(false), qm::kNoErr);
  EXPECT_EQ(qm::UserFolder(state_), userFolder_);
  EXPECT_FALSE(fs::exists(userFolder_));
}

TEST_F(PresetStoreTest, FreshSetUpCopiesEveryFactoryFile) {
  WriteFactory();
  ASSERT_EQ(store_.PrepareSettings(true), qm::kNoErr);
  EXPECT_EQ(state_.settingsUsable, 1);
  for (std::string_view name : qm::SettingsFileNames())
    EXPECT_EQ(ReadTextFile(userFolder_ + std::string(name)), TestPresetFile({}, "factory")) << name;
  // The preferences file is not among the copied factory files.
  EXPECT_FALSE(fs::exists(userFolder_ + qm::PrefsData::kFileName));
  EXPECT_TRUE(host_.alerts.empty());
}

TEST_F(PresetStoreTest, SetUpReplacesOnlyMissingOrInvalidFiles) {
  WriteFactory();
  fs::create_directories(userFolder_);
  const std::string kept = userFolder_ + "Quillmorph3_PST_RoundCornerTool.txt";
  const std::string invalid = userFolder_ + "Quillmorph3_PST_BevelCornerTool.txt";
  const std::string truncated = userFolder_ + "Quillmorph3_PST_SerialArcTool.txt";
  WriteTextFile(kept, TestPresetFile({"mine"}, "user"));
  WriteTextFile(invalid, "garbage");
  // A file holding a header and only the "Default Setting" block counts as invalid, like plain
  // garbage.
  WriteTextFile(truncated, std::string(pf::kByteOrderMark) + pf::HeaderLine(pf::kEncodingUtf8) + TestBlock("Default Setting"));
  ASSERT_EQ(store_.PrepareSettings(true), qm::kNoErr);
  // A valid user file is kept as it is; only the missing or invalid files get the factory copy.
  EXPECT_EQ(ReadTextFile(kept), TestPresetFile({"mine"}, "user"));
  EXPECT_EQ(ReadTextFile(invalid), TestPresetFile({}, "factory"));
  EXPECT_EQ(ReadTextFile(truncated), TestPresetFile({}, "factory"));
}

TEST_F(PresetStoreTest, AnUnreadableFileIsMovedAsideWithItsPresetsBeforeTheFactoryCopy) {
  WriteFactory();
  fs::create_directories(userFolder_);
  const std::string roundCorner = userFolder_ + "Quillmorph3_PST_RoundCornerTool.txt";
  const std::string bevel = userFolder_ + "Quillmorph3_PST_BevelCornerTool.txt";
  const std::string serialArc = userFolder_ + "Quillmorph3_PST_SerialArcTool.txt";
  std::string foreignHeader = TestPresetFile({"mine", "yours"});
  // The 11-character program name at the start of the header is swapped for another, so the header
  // belongs to a different program.
  foreignHeader.replace(foreignHeader.find("Quillmorph3"), 11, "Quillmorph9");
  std::string unknownMark = TestPresetFile({"kept"});
  // The 5-byte encoding field of the header is given an unknown mark.
  unknownMark.replace(unknownMark.find("\t17\r\n"), 5, "\t42\r\n");
  // A valid header followed by a value line with no "$" name line.
  const std::string brokenBlocks = std::string(pf::kByteOrderMark) + pf::HeaderLine(pf::kEncodingUtf8) + "A\t1\r\n";
  WriteTextFile(roundCorner, foreignHeader);
  WriteTextFile(bevel, unknownMark);
  WriteTextFile(serialArc, brokenBlocks);

  ASSERT_EQ(store_.PrepareSettings(true), qm::kNoErr);
  // Each damaged file is renamed to "<name>.broken-1" before its factory copy is written, and one
  // alert covers all three.
  EXPECT_EQ(ReadTextFile(roundCorner + ".broken-1"), foreignHeader);
  EXPECT_EQ(ReadTextFile(bevel + ".broken-1"), unknownMark);
  EXPECT_EQ(ReadTextFile(serialArc + ".broken-1"), brokenBlocks);
  for (const std::string& path : {roundCorner, bevel, serialArc})
    EXPECT_EQ(ReadTextFile(path), TestPresetFile({}, "factory")) << path;
  EXPECT_EQ(host_.alerts, std::vector<std::string>{qm::presetmsg::kBrokenFile}) << "one alert for all of them";

  // A second damaged file, at a later start, gets a name of its own.
  host_.alerts.clear();
  WriteTextFile(roundCorner, "second damage");
  // ".broken-1" is taken, so the next free suffix, ".broken-2", is used and the earlier one is
  // kept.
  ASSERT_EQ(store_.PrepareSettings(true), qm::kNoErr);
  EXPECT_EQ(ReadTextFile(roundCorner + ".broken-1"), foreignHeader);
  EXPECT_EQ(ReadTextFile(roundCorner + ".broken-2"), "second damage");
  EXPECT_EQ(host_.alerts, std::vector<std::string>{qm::presetmsg::kBrokenFile});

  // Nothing to replace, nothing said.
  host_.alerts.clear();
  // When nothing needs replacing, no alert is shown and no new ".broken" file appears.
  ASSERT_EQ(store_.PrepareSettings(true), qm::kNoErr);
  EXPECT_TRUE(host_.alerts.empty());
  EXPECT_FALSE(fs::exists(roundCorner + ".broken-3"));
}

TEST_F(PresetStoreTest, AFileThatCannotBeMovedAsideIsNotWrittenOver) {
  WriteFactory();
  fs::create_directories(userFolder_);
  const std::string roundCorner = userFolder_ + "Quillmorph3_PST_RoundCornerTool.txt";
  WriteTextFile(roundCorner, "damaged but someone's");
  // The first rename-without-replace fails, so the damaged file cannot be moved aside.
  files_.FailAt(FaultyFileSystem::Op::kRenameNoReplace, 1, true);
  ASSERT_EQ(store_.PrepareSettings(true), qm::kNoErr);
  // The unmovable file is left as it is rather than overwritten, and the remaining files still get
  // their factory copies.
  EXPECT_EQ(ReadTextFile(roundCorner), "damaged but someone's");
  EXPECT_EQ(ReadTextFile(userFolder_ + "Quillmorph3_PST_BevelCornerTool.txt"), TestPresetFile({}, "factory"));
}

TEST_F(PresetStoreTest, AFailedStoreOfTheLastSettingIsReportedOnce) {
  UseFolder({"p0"});
  // The first open, a read, succeeds; the second, creating the new file, fails.
  files_.FailAt(FaultyFileSystem::Op::kOpen, 2, true);  // reading works, creating the new file does not
  EXPECT_NE(store_.StoreLastSetting(target_.prefs.names, sizeof target_.prefs), qm::kNoErr);
  EXPECT_NE(store_.StoreLastSetting(target_.prefs.names, sizeof target_.prefs), qm::kNoErr);
  // Two failed stores produce only one report, and the file keeps its old bytes.
  EXPECT_EQ(host_.reports, std::vector<ASErr>{qm::kCannotOpenFileErr});
  EXPECT_EQ(ReadTextFile(OwnFile()), TestPresetFile({"p0"}));
}

TEST_F(PresetStoreTest, AMissingFactoryFileMakesSettingsUnusable) {
  WriteFactory();
  // With one factory file missing, settings become unusable, while files copied before it stay in
  // place.
  fs::remove(factory_ + "Quillmorph3_PST_SerialLineTool.txt");
  ASSERT_EQ(store_.PrepareSettings(true), qm::kNoErr);
  EXPECT_EQ(state_.settingsUsable, 0);
  EXPECT_TRUE(fs::exists(userFolder_ + "Quillmorph3_PST_RectCornerTool.txt")) << "files before it were copied";
}

TEST_F(PresetStoreTest, MigratesThePreviousVersionsFolder) {
  struct Case {
    const char* name;
    bool inProfile;
  } cases[] = {{"under the profile", true}, {"in the host's settings folder", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(userFolder_);
    host_.alerts.clear();
    WriteFactory();
    const std::string hostFolder = root_.path() + "hostsettings";
    // The previous version's folder is looked for both under the profile and in the host's
    // settings folder.
    const std::string previous =
        (c.inProfile ? profile_ : hostFolder) + "/Quillmorph2 User Settings/";
    // The profile copy is removed so the host-folder case cannot find the one left by the previous
    // pass.
    fs::remove_all(profile_ + "/Quillmorph2 User Settings/");
    fs::create_directories(previous);
    host_.hostFolder = hostFolder;
    WriteTextFile(previous + "Quillmorph2_PST_BlowEffect.txt", TestPresetFile({"wind"}, "old"));
    WriteTextFile(previous + "Quillmorph3_PST_RoundCornerTool.txt", TestPresetFile({"r"}, "old"));
    WriteTextFile(previous + "Quillmorph3_PST_OvalCornerTool.txt", "broken");
    // Valid files are carried over as they are, the broken one is replaced by the factory copy,
    // and one migrated alert is shown.
    ASSERT_EQ(store_.PrepareSettings(true), qm::kNoErr);
    EXPECT_EQ(host_.alerts, std::vector<std::string>{qm::presetmsg::kMigrated});
    EXPECT_EQ(ReadTextFile(userFolder_ + "Quillmorph2_PST_BlowEffect.txt"), TestPresetFile({"wind"}, "old"));
    EXPECT_EQ(ReadTextFile(userFolder_ + "Quillmorph3_PST_RoundCornerTool.txt"), TestPresetFile({"r"}, "old"));
    EXPECT_EQ(ReadTextFile(userFolder_ + "Quillmorph3_PST_OvalCornerTool.txt"), TestPresetFile({}, "factory"));
    fs::remove_all(previous);
  }
}

TEST_F(PresetStoreTest, NoMigrationIntoAFolderAlreadySetUp) {
  WriteFactory();
  fs::create_directories(userFolder_);
  WriteTextFile(userFolder_ + "Quillmorph2_PST_BlowEffect.txt", TestPresetFile({}, "mine"));
  const std::string previous = profile_ + "/Quillmorph2 User Settings/";
  fs::create_directories(previous);
  WriteTextFile(previous + "Quillmorph2_PST_BlowEffect.txt", TestPresetFile({"wind"}, "old"));
  WriteTextFile(previous + "Quillmorph3_PST_RoundCornerTool.txt", TestPresetFile({"r"}, "old"));
  // The user folder already holds a file, so nothing is migrated and no alert is shown; the tool
  // file comes from the factory, not from the old folder.
  ASSERT_EQ(store_.PrepareSettings(true), qm::kNoErr);
  EXPECT_TRUE(host_.alerts.empty());
  EXPECT_EQ(ReadTextFile(userFolder_ + "Quillmorph3_PST_RoundCornerTool.txt"), TestPresetFile({}, "factory"));
}

TEST_F(PresetStoreTest, TheProfileComesFromUserprofileElseHome) {
  WriteFactory();
  {
    // Each inner EnvOverride lasts only for its braces, so the fixture's variables return
    // afterwards.
    EnvOverride noProfile("USERPROFILE", std::nullopt);
    // With USERPROFILE unset, HOME is used, and its trailing slash still gives the same user
    // folder.
    EnvOverride home("HOME", profile_ + "/");
    ASSERT_EQ(store_.PrepareSettings(false), qm::kNoErr);
    EXPECT_EQ(qm::UserFolder(state_), userFolder_);
  }
  {
    EnvOverride noProfile("USERPROFILE", std::nullopt);
    EnvOverride noHome("HOME", std::nullopt);
    // With neither variable set, locating fails with the missing-environment alert.
    EXPECT_NE(store_.PrepareSettings(false), qm::kNoErr);
    EXPECT_EQ(host_.alerts, std::vector<std::string>{qm::presetmsg::kEnvironmentMissing});
  }
  {
    // A 401-character USERPROFILE is refused with the read-error alert.
    EnvOverride longProfile("USERPROFILE", "/" + std::string(400, 'x'));
    EXPECT_NE(store_.PrepareSettings(false), qm::kNoErr);
    EXPECT_EQ(host_.alerts.back(), qm::presetmsg::kEnvironmentReadError);
  }
}

TEST_F(PresetStoreTest, AFolderThatCannotBeCreatedIsReportedWithItsErrorNumber) {
  WriteFactory();
  WriteTextFile(root_.path() + "file", "a file, not a folder");
  // The profile is an ordinary file, so creating the folder beneath it fails with ENOTDIR. The
  // alert gives the full folder path and that error number.
  EnvOverride profile("USERPROFILE", root_.path() + "file");
  EXPECT_NE(store_.PrepareSettings(true), qm::kNoErr);
  ASSERT_EQ(host_.alerts.size(), 1u);
  EXPECT_EQ(host_.alerts[0], "Quillmorph3 は " + root_.path() +
                                 "file/Quillmorph3 User Settings/ にプリセット・フォルダを作成することができませんでした。\n[errno:" +
                                 std::to_string(ENOTDIR) + "]");
}

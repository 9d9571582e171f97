// The preferences dialog driven through the headless backend as a person
// would: the tolerance box keeps its limits whatever is typed or stepped,
// the reset brings back the factory values, and OK keeps what the box
// shows.
#include "presets/PrefsDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presets/FakePresetHost.h"
#include "presets/PresetTestFiles.h"
#include "presets/RecordCodec.h"
#include "resources/dialogs/AppDialogs.h"
#include "ui/Headless.h"
#include "ui/Window.h"

namespace {

namespace d = qm::dialogs;
using qm::ui::Key;
using qm::ui::kIdCancel;
using qm::ui::kIdOk;

class PrefsDialogTest : public ::testing::Test {
 protected:
  PrefsDialogTest() {
    qm::SetUserFolder(state_, folder_.path());
    dialog_.Show(window_);
  }

  const std::string& Shown() const { return window_.Text(d::kPrefsToleranceEdit); }
  // A preferences file whose both blocks hold `prefs`.
  void WriteFile(qm::PrefsData prefs) { ASSERT_EQ(store_.CreateFile(prefs), qm::kNoErr); }

  TempFolder folder_;
  FakePresetHost host_;
  qm::SettingsState state_;
  qm::PresetStore store_{state_, host_};
  qm::PrefsData working_;
  qm::PrefsDialog dialog_{working_, store_, host_};
  qm::ui::Window window_{d::PrefsDialogTemplate(), &dialog_};
  qm::ui::HeadlessBackend person_{window_};
};

TEST_F(PrefsDialogTest, OpensWithTheRecordInWholePixelsAndTheFlagsHidden) {
  working_.hitTolerance = 5.6;
  working_.reservedFlag2 = 1;
  dialog_.Show(window_);
  EXPECT_EQ(Shown(), "6");
  EXPECT_FALSE(window_.Checked(d::kPrefsReservedFlag1));
  EXPECT_TRUE(window_.Checked(d::kPrefsReservedFlag2));
  for (int id : {d::kPrefsReservedFlag1, d::kPrefsReservedFlag2, d::kPrefsReservedFlag3})
    EXPECT_FALSE(window_.Visible(id)) << id;
}

TEST_F(PrefsDialogTest, TypedTextIsReadClampedStoredAndShown) {
  struct Case {
    const char* typed;
    double stored;
    const char* shown;
  } cases[] = {
      {"10", 8, "8"},    {"1", 2, "2"},     {"abc", 2, "2"},    {"", 2, "2"},     {"5", 5, "5"},
      {"5.6", 5.6, "6"}, {"-3", 2, "2"},    {"1e9", 8, "8"},    {"nan", 2, "2"},  {"inf", 8, "8"},
      {"-inf", 2, "2"},  {"1e999", 8, "8"}, {"1e-999", 2, "2"}, {" 7px", 7, "7"}, {"+3", 3, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    person_.TypeAndLeave(d::kPrefsToleranceEdit, c.typed);
    EXPECT_EQ(working_.hitTolerance, c.stored);
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(PrefsDialogTest, ASpinStepStartsFromTheShownValueAndKeepsTheLimits) {
  struct Case {
    const char* before;  // left in the box (typing not committed)
    bool up;
    double stored;
  } cases[] = {
      {"4", true, 5}, {"4", false, 3}, {"8", true, 8}, {"2", false, 2}, {"abc", true, 2}, {"20", false, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + (c.up ? " up" : " down"));
    person_.Type(d::kPrefsToleranceEdit, c.before);
    person_.ClickSpin(d::kPrefsToleranceSpin, c.up);
    EXPECT_EQ(working_.hitTolerance, c.stored);
    EXPECT_EQ(window_.Number(d::kPrefsToleranceEdit), c.stored);
  }
  // A stored fraction steps from the whole number the box shows.
  working_.hitTolerance = 5.6;
  dialog_.Show(window_);
  person_.ClickSpin(d::kPrefsToleranceSpin, true);
  EXPECT_EQ(working_.hitTolerance, 7);
}

TEST_F(PrefsDialogTest, ResetAfterEditingShowsTheFactoryValues) {
  // Whatever the file's "Default Setting" block holds, it reads as the
  // factory values; without a readable file or with settings not in use
  // the reset gives them all the same.
  struct Case {
    const char* name;
    bool file;
    bool settingsInUse;
  } cases[] = {{"file", true, true}, {"no file", false, true}, {"settings not in use", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state_.settingsUsable = 1;
    std::filesystem::remove(folder_.path() + qm::PrefsData::kFileName);
    if (c.file) {
      qm::PrefsData odd;
      odd.hitTolerance = 7;
      odd.reservedFlag1 = odd.reservedFlag2 = odd.reservedFlag3 = 1;
      WriteFile(odd);
    }
    state_.settingsUsable = c.settingsInUse ? 1 : 0;
    working_.reservedFlag1 = working_.reservedFlag3 = 1;
    dialog_.Show(window_);
    person_.TypeAndLeave(d::kPrefsToleranceEdit, "6");
    host_.questions.clear();
    host_.answers = {true};

    person_.Click(d::kPrefsResetButton);
    EXPECT_EQ(host_.questions, std::vector<std::string>{qm::prefsmsg::kResetQuestion});
    EXPECT_EQ(Shown(), "4");
    EXPECT_EQ(working_.hitTolerance, 4.0);
    EXPECT_EQ(working_.reservedFlag1, 0);
    EXPECT_EQ(working_.reservedFlag3, 0);
    EXPECT_FALSE(window_.Checked(d::kPrefsReservedFlag1));
    EXPECT_FALSE(window_.Checked(d::kPrefsReservedFlag3));
    EXPECT_EQ(qm::FileName(working_.names), qm::PrefsData::kFileName);
    EXPECT_FALSE(window_.Ended());
  }
}

TEST_F(PrefsDialogTest, AnsweringNoToTheResetKeepsTheEdits) {
  person_.TypeAndLeave(d::kPrefsToleranceEdit, "6");
  host_.answers = {false};
  person_.Click(d::kPrefsResetButton);
  EXPECT_EQ(host_.questions.size(), 1u);
  EXPECT_EQ(working_.hitTolerance, 6);
  EXPECT_EQ(Shown(), "6");
}

TEST_F(PrefsDialogTest, OkAndCancelEndTheDialog) {
  person_.TypeAndLeave(d::kPrefsToleranceEdit, "7");
  person_.Click(kIdOk);
  EXPECT_TRUE(window_.Ended());
  EXPECT_EQ(window_.Result(), kIdOk);
  EXPECT_EQ(working_.hitTolerance, 7);

  qm::ui::Window again(d::PrefsDialogTemplate(), &dialog_);
  qm::ui::HeadlessBackend person(again);
  person.Click(kIdCancel);
  EXPECT_TRUE(again.Ended());
  EXPECT_EQ(again.Result(), kIdCancel);
}

TEST_F(PrefsDialogTest, EnterRightAfterTypingKeepsWhatWasTyped) {
  // Enter in the box clicks OK without the box losing the focus, so no
  // commit comes first.
  person_.Type(d::kPrefsToleranceEdit, "10");
  person_.Press(Key::Enter);
  EXPECT_TRUE(window_.Ended());
  EXPECT_EQ(window_.Result(), kIdOk);
  EXPECT_EQ(working_.hitTolerance, 8);
  EXPECT_EQ(Shown(), "8");
}

TEST_F(PrefsDialogTest, EscapeCancels) {
  person_.Type(d::kPrefsToleranceEdit, "3");
  person_.Press(Key::Escape);
  EXPECT_TRUE(window_.Ended());
  EXPECT_EQ(window_.Result(), kIdCancel);
}

}  // namespace

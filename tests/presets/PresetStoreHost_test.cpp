// The store's alerts and questions against the reference host: the texts the
// user sees and the answers coming back through the host's AI User suite.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "PresetTestFiles.h"
#include "core/Host.h"
#include "hostapi/HostSuites.h"
#include "presets/PresetStore.h"
#include "records/PrefsData.h"
#include "support/HostSession.h"

namespace fs = std::filesystem;

namespace {

// The user-interface calls over the AI User suite, as the plug-in makes
// them; the rest is not needed here.
class UserSuiteHost final : public qm::PresetHost {
 public:
  // The message goes straight to the host's user suite; the call's result is not checked.
  void MessageAlert(const std::string& message) override { qm::Suites().user->MessageAlert(message.c_str()); }
  bool YesNoAlert(const std::string& message) override {
    AIBoolean yes = 0;
    // Yes is returned only when the call succeeds and the answer is nonzero, so a failed call
    // counts as no.
    return qm::Suites().user->YesNoAlert(message.c_str(), &yes) == qm::kNoErr && yes != 0;
  }
  ASErr GetInputText(const std::string& title, const std::string& message, const std::string& label,
                     std::size_t maxChars, std::string& text) override {
    // The reply is written into a zero-filled 1024-byte buffer whose size is passed along, so the
    // host's answer is limited to it.
    char out[1024] = {};
    AIBoolean ok = 0;
    // The current text is passed in as the default answer, and maxChars is narrowed to int32_t for
    // the suite call.
    const ASErr err = qm::Suites().user->GetInputText(title.c_str(), message.c_str(), label.c_str(), text.c_str(),
                                                      static_cast<int32_t>(maxChars), out, sizeof out, &ok);
    if (err != qm::kNoErr) return err;
    // When the user dismisses the prompt, the result is kCanceledErr and text keeps its old value;
    // text is replaced only on success.
    if (!ok) return qm::kCanceledErr;
    text = out;
    return qm::kNoErr;
  }
  ASErr ChooseFolder(const std::string& title, std::string& folder) override {
    char out[1024] = {};
    AIBoolean ok = 0;
    // Same pattern as GetInputText: a host error first, then cancel, and the folder is set only on
    // success.
    const ASErr err = qm::Suites().user->ChooseFolder(title.c_str(), out, sizeof out, &ok);
    if (err != qm::kNoErr) return err;
    if (!ok) return qm::kCanceledErr;
    folder = out;
    return qm::kNoErr;
  }
  void ReportError(ASErr) override {}
  // The calls these tests never reach give kNotImplementedErr or do nothing.
  ASErr ConvertPlatformToUtf8(std::string_view, std::size_t, std::string&) override { return qm::kNotImplementedErr; }
  ASErr PluginFolder(std::string&) override { return qm::kNotImplementedErr; }
  ASErr HostFolder(int32_t, std::string&) override { return qm::kNotImplementedErr; }
  // Opening an app context always succeeds, so store calls that wrap their alerts in a context can
  // proceed.
  ASErr BeginAppContext() override { return qm::kNoErr; }
  void EndAppContext() override {}
};

class Target final : public qm::PresetTarget {
 public:
  qm::PrefsData prefs;
  qm::RecordNames& PresetRecord() override { return prefs.names; }
  // The reported size is that of the whole PrefsData, while PresetRecord hands out its names part.
  std::size_t PresetRecordSize() const override { return sizeof prefs; }
  void RebuildPresetMenu(const std::vector<std::string>&, int) override {}
};

class PresetStoreHostTest : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    ASSERT_NE(qm::Suites().user, nullptr);
    ASSERT_TRUE(qm::SetUserFolder(state_, folder_.path()));
    // Each test starts from the preferences file with presets p0 to p3 in a folder already
    // registered in state_.
    WriteTextFile(OwnFile(), TestPresetFile({"p0", "p1", "p2", "p3"}));
    store_.SetTarget(&target_);
  }

  std::string OwnFile() const { return folder_.path() + qm::PrefsData::kFileName; }
  // Queues the reply for the next prompt. As the add test shows, a quoted reply appears in the log
  // inside double quotes.
  void Answer(const std::string& text, bool quoted = false) { host().queueAnswer({text, quoted, false}); }
  bool Logged(const std::string& line) const {
    // A log line must match in full; a partial match does not count.
    return std::find(log().begin(), log().end(), line) != log().end();
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    EXPECT_EQ(store_.ListNames(OwnFile(), names), qm::kNoErr);
    return names;
  }

  TempFolder folder_;
  qm::SettingsState state_;
  UserSuiteHost ui_;
  Target target_;
  // store_ holds state_ and ui_, so it is declared after them; members are built in declaration
  // order.
  qm::PresetStore store_{state_, ui_};
};

}  // namespace

TEST_F(PresetStoreHostTest, DeleteAsksTheUserAndNoKeepsEverything) {
  // A prompt is logged as "ask yes/no: ", the question, " -> ", and then the answer.
  const std::string question = std::string("ask yes/no: ") + qm::presetmsg::kDeleteQuestion + " -> ";
  Answer("no");
  // "no" gives kPresetCancelErr and all four presets stay.
  EXPECT_EQ(store_.DeletePresets({0, 2}), qm::kPresetCancelErr);
  EXPECT_TRUE(Logged(question + "no"));
  EXPECT_EQ(Names().size(), 4u);

  Answer("yes");
  ASSERT_EQ(store_.DeletePresets({0, 2}), qm::kNoErr);
  EXPECT_TRUE(Logged(question + "yes"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"p1", "p3"}));
}

TEST_F(PresetStoreHostTest, AddTakesTheTypedNameAndCancelChangesNothing) {
  // A "cancel" reply to the name prompt makes AddPreset return kPresetCancelErr.
  Answer("cancel");
  EXPECT_EQ(store_.AddPreset(4), qm::kPresetCancelErr);
  Answer("夕焼け", true);
  // The quoted UTF-8 name comes back through the host unchanged and becomes the last preset.
  ASSERT_EQ(store_.AddPreset(4), qm::kNoErr);
  EXPECT_EQ(Names().back(), "夕焼け");
  EXPECT_TRUE(Logged(std::string("ask text: ") + qm::presetmsg::kAddMessage + " " + qm::presetmsg::kInputLabel +
                     " -> \"夕焼け\""));
}

TEST_F(PresetStoreHostTest, TooManyToImportIsToldAndTheFirstOnesAreImported) {
  // The own file is refilled with 1022 presets, which leaves room for two more.
  WriteTextFile(OwnFile(), TestPresetFile(NumberedPresets(1022)));
  TempFolder source;
  WriteTextFile(source.path() + qm::PrefsData::kFileName, TestPresetFile({"s0", "s1", "s2", "s3"}));
  Answer(source.path(), true);
  ASSERT_EQ(store_.ImportPresets(), qm::kNoErr);
  ASSERT_EQ(store_.ImportCapacity(), 2);
  // Only the first two selected, s3 then s2, fit, and s1 is dropped with the too-many alert.
  // Record index 1023, the last, therefore holds s2.
  ASSERT_EQ(store_.ImportSelected({3, 2, 1}), qm::kNoErr);
  EXPECT_TRUE(Logged(std::string("info: ") + qm::presetmsg::kTooManyToImport));
  std::string block;
  ASSERT_EQ(store_.ReadBlock(OwnFile(), qm::presetfile::BlockOfRecordIndex(1023), block), qm::kNoErr);
  EXPECT_EQ(block, TestBlock("s2", "s2"));
}

/*
 * Tests SuitePresetHost, which answers preset requests for host folders, the plug-in's folder,
 * text input, folder choice, yes/no questions and application contexts through the reference host.
 * HostSession supplies the host; preset() builds the object lazily from the plug-in ref, so a test
 * can first set folders, the plug-in file path or queued dialog answers. Queued answers are taken
 * in the order the questions are asked.
 */
#include "shell/PresetHostSuites.h"

#include <gtest/gtest.h>

#include <string>

#include "QMCodes.h"
#include "support/HostSession.h"

namespace {

class SuitePresetHostTest : public HostSession {
 protected:
  // Created on first use and then reused for the rest of the test.
  qm::SuitePresetHost& preset() {
    if (!preset_) preset_ = std::make_unique<qm::SuitePresetHost>(host().pluginRef());
    return *preset_;
  }
  std::unique_ptr<qm::SuitePresetHost> preset_;
};

TEST_F(SuitePresetHostTest, FoldersEndInASlash) {
  struct Case {
    const char* name;
    std::string hostPath;
    std::string folder;
  };
  // A trailing slash is added only when missing, so the root stays "/" rather than "//".
  const Case cases[] = {{"plain", "/opt/host/settings", "/opt/host/settings/"}, {"root", "/", "/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host().ui().folders[kAIHostSettingsFolderKind] = c.hostPath;
    std::string folder;
    ASSERT_EQ(preset().HostFolder(kAIHostSettingsFolderKind, folder), qm::kNoErr);
    EXPECT_EQ(folder, c.folder);
  }
}

TEST_F(SuitePresetHostTest, ThePluginFolderIsTheLibrarysFolder) {
  // The folder is the path up to and including its last slash.
  host().setPluginFilePath("/opt/plug-ins/Quillmorph3.so");
  std::string folder = "untouched";
  ASSERT_EQ(preset().PluginFolder(folder), qm::kNoErr);
  EXPECT_EQ(folder, "/opt/plug-ins/");
}

// With an empty plug-in path an error is answered and the output string is left as it was.
TEST_F(SuitePresetHostTest, WithoutAPluginFileNoFolderIsClaimed) {
  host().setPluginFilePath("");
  std::string folder = "untouched";
  EXPECT_NE(preset().PluginFolder(folder), qm::kNoErr);
  EXPECT_EQ(folder, "untouched");
}

TEST_F(SuitePresetHostTest, CancelledQuestionsAnswerTheCancelCodeAndKeepTheText) {
  // One queued answer per question below, consumed in order.
  host().queueAnswer({"cancel", false, false});
  host().queueAnswer({"cancel", false, false});
  std::string text = "Preset #3";
  // A cancelled question answers kCanceledErr and leaves the caller's text untouched.
  EXPECT_EQ(preset().GetInputText("Quillmorph3", "message", "label", 255, text), qm::kCanceledErr);
  EXPECT_EQ(text, "Preset #3");
  std::string folder = "before";
  EXPECT_EQ(preset().ChooseFolder("Quillmorph3", folder), qm::kCanceledErr);
  EXPECT_EQ(folder, "before");
}

TEST_F(SuitePresetHostTest, AnsweredQuestionsHandOverTheText) {
  host().queueAnswer({"My preset", true, false});
  host().queueAnswer({"/tmp/exports", true, false});
  host().queueAnswer({"yes", false, false});
  std::string text = "Preset #1";
  ASSERT_EQ(preset().GetInputText("Quillmorph3", "message", "label", 255, text), qm::kNoErr);
  EXPECT_EQ(text, "My preset");
  std::string folder;
  ASSERT_EQ(preset().ChooseFolder("Quillmorph3", folder), qm::kNoErr);
  // The chosen folder gets the same trailing slash as host folders.
  EXPECT_EQ(folder, "/tmp/exports/");
  EXPECT_TRUE(preset().YesNoAlert("question"));
}

// Each begin is matched by one end; an extra end leaves the depth at 0 instead of going below it.
TEST_F(SuitePresetHostTest, AppContextsAreBalanced) {
  ASSERT_EQ(preset().BeginAppContext(), qm::kNoErr);
  EXPECT_EQ(host().contextDepth(), 1u);
  preset().EndAppContext();
  EXPECT_EQ(host().contextDepth(), 0u);
  // A second end after the first pops nothing.
  preset().EndAppContext();
  EXPECT_EQ(host().contextDepth(), 0u);
}

}  // namespace

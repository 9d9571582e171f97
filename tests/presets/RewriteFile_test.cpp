// The "Tm" rewrite must never lose the user's file: whichever file operation
// fails, the file afterwards is the old one or the new one, byte for byte,
// and a reported success always means the new one.
#include <gtest/gtest.h>

#include <string>

#include "FaultyFileSystem.h"
#include "PresetTestFiles.h"
#include "presets/PresetStore.h"

namespace {

using Op = FaultyFileSystem::Op;

struct OpCase {
  const char* name;
  Op op;
};

constexpr OpCase kOps[] = {
    {"rename", Op::kRename},  {"open", Op::kOpen},   {"write", Op::kWrite},
    {"flush", Op::kFlush},    {"close", Op::kClose}, {"remove", Op::kRemove},
    {"flush directory", Op::kFlushDirectory},
};

// How often a clean rewrite calls each operation.
FaultyFileSystem CleanRun(const std::string& path, const std::string& oldText, const std::string& newText) {
  WriteTextFile(path, oldText);
  FaultyFileSystem fs;
  EXPECT_EQ(qm::RewriteFile(fs, path, newText), qm::kNoErr);
  EXPECT_EQ(ReadTextFile(path), newText);
  return fs;
}

}  // namespace

TEST(RewriteFile, EveryFailingStepLeavesTheOldOrTheNewFile) {
  TempFolder folder;
  const std::string path = folder.path() + "Quillmorph3_PST_RoundCornerTool.txt";
  const std::string oldText = TestPresetFile(NumberedPresets(40), "old");
  const std::string newText = TestPresetFile(NumberedPresets(7), "new");
  const FaultyFileSystem clean = CleanRun(path, oldText, newText);

  for (const OpCase& c : kOps) {
    for (bool persistent : {false, true}) {
      for (int nth = 1; nth <= clean.Calls(c.op) + 1; ++nth) {
        SCOPED_TRACE(std::string(c.name) + " call " + std::to_string(nth) + (persistent ? " and later" : ""));
        WriteTextFile(path, oldText);
        FaultyFileSystem fs;
        fs.FailAt(c.op, nth, persistent);
        const ASErr err = qm::RewriteFile(fs, path, newText);
        const std::string expected = err == qm::kNoErr ? newText : oldText;
        // A single failure is undone at once; when the disk keeps failing,
        // the restore may fail too, and the next access puts back the old
        // file left as "Tm" once the disk works again.
        if (!persistent) {
          EXPECT_EQ(ReadTextFile(path), expected);
        }
        qm::RecoverInterruptedRewrite(qm::RealFileSystem(), path);
        EXPECT_EQ(ReadTextFile(path), expected);
        std::filesystem::remove(path + "Tm");
      }
    }
  }
}

TEST(RewriteFile, AStaleTmFileDoesNotStopTheRewrite) {
  TempFolder folder;
  const std::string path = folder.path() + "a.txt";
  WriteTextFile(path, TestPresetFile({}, "old"));
  WriteTextFile(path + "Tm", "stale");
  FaultyFileSystem fs;
  fs.FailAt(Op::kRename, 1);  // as where a rename cannot replace a file
  ASSERT_EQ(qm::RewriteFile(fs, path, TestPresetFile({}, "new")), qm::kNoErr);
  EXPECT_EQ(ReadTextFile(path), TestPresetFile({}, "new"));
  EXPECT_FALSE(std::filesystem::exists(path + "Tm"));
}

TEST(RewriteFile, WritesAMissingFileDirectly) {
  TempFolder folder;
  const std::string path = folder.path() + "new.txt";
  FaultyFileSystem fs;
  fs.FailAt(Op::kWrite, 1);
  EXPECT_NE(qm::RewriteFile(fs, path, "text"), qm::kNoErr);
  EXPECT_FALSE(std::filesystem::exists(path)) << "no half-written file";
  EXPECT_EQ(qm::RewriteFile(qm::RealFileSystem(), path, "text"), qm::kNoErr);
  EXPECT_EQ(ReadTextFile(path), "text");
}

TEST(RewriteFile, RecoveryRestoresOnlyAValidTmFileOverAMissingOne) {
  TempFolder folder;
  const std::string path = folder.path() + "a.txt";
  struct Case {
    const char* name;
    std::optional<std::string> file;
    std::string tm;
    std::optional<std::string> expected;
  } cases[] = {
      {"missing file, valid Tm", std::nullopt, TestPresetFile({}, "old"), TestPresetFile({}, "old")},
      {"missing file, broken Tm", std::nullopt, "garbage", std::nullopt},
      {"present file wins", std::string("current"), TestPresetFile({}, "old"), std::string("current")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path);
    if (c.file) WriteTextFile(path, *c.file);
    WriteTextFile(path + "Tm", c.tm);
    qm::RecoverInterruptedRewrite(qm::RealFileSystem(), path);
    EXPECT_EQ(ReadTextFile(path), c.expected);
    std::filesystem::remove(path + "Tm");
  }
}

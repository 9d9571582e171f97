// A rewrite must never lose the user's file: whichever file operation fails,
// and wherever the process dies, the file afterwards (once the next start
// has settled what was left) is the old one or the new one, byte for byte,
// and a reported success always means the new one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FakePresetHost.h"
#include "FaultyFileSystem.h"
#include "PresetTestFiles.h"
#include "presets/PresetStore.h"

namespace fs = std::filesystem;

namespace {

using Op = FaultyFileSystem::Op;

struct OpCase {
  const char* name;
  Op op;
};

constexpr OpCase kOps[] = {
    {"rename", Op::kRename}, {"open", Op::kOpen},     {"write", Op::kWrite},
    {"flush", Op::kFlush},   {"close", Op::kClose},   {"remove", Op::kRemove},
    {"flush directory", Op::kFlushDirectory},         {"rename no replace", Op::kRenameNoReplace},
};

// How often a clean rewrite calls each operation.
FaultyFileSystem CleanRun(const std::string& path, const std::string& oldText, const std::string& newText) {
  WriteTextFile(path, oldText);
  FaultyFileSystem files;
  EXPECT_EQ(qm::RewriteFile(files, path, newText), qm::kNoErr);
  EXPECT_EQ(ReadTextFile(path), newText);
  return files;
}

// Everything in `folder` but the file itself: what a rewrite left behind.
std::vector<std::string> OtherNames(const std::string& folder, const std::string& except) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename() != except) names.push_back(entry.path().filename().string());
  return names;
}

}  // namespace

TEST(RewriteFile, EveryFailingStepLeavesTheOldOrTheNewFile) {
  TempFolder folder;
  const std::string name = "Quillmorph3_PST_RoundCornerTool.txt";
  const std::string path = folder.path() + name;
  const std::string oldText = TestPresetFile(NumberedPresets(40), "old");
  const std::string newText = TestPresetFile(NumberedPresets(7), "new");
  const FaultyFileSystem clean = CleanRun(path, oldText, newText);

  for (const OpCase& c : kOps) {
    for (bool persistent : {false, true}) {
      for (int nth = 1; nth <= clean.Calls(c.op) + 1; ++nth) {
        SCOPED_TRACE(std::string(c.name) + " call " + std::to_string(nth) + (persistent ? " and later" : ""));
        WriteTextFile(path, oldText);
        FaultyFileSystem files;
        files.FailAt(c.op, nth, persistent);
        const ASErr err = qm::RewriteFile(files, path, newText);
        const std::string expected = err == qm::kNoErr ? newText : oldText;
        // The old file is never renamed away, so the name holds the old or
        // the new file at once, even while the disk keeps failing.
        EXPECT_EQ(ReadTextFile(path), expected);
        qm::RecoverInterruptedRewrite(qm::RealFileSystem(), path);
        EXPECT_EQ(ReadTextFile(path), expected);
        // A temporary file cut short by a failing write is gone; one that
        // happens to look whole is kept aside.
        for (const std::string& other : OtherNames(folder.path(), name)) {
          EXPECT_EQ(other.rfind(name + ".new.leftover-", 0), 0u) << other;
          fs::remove(folder.path() + other);
        }
      }
    }
  }
}

TEST(RewriteFile, ALeftoverTemporaryFileIsSettledBeforeTheRewrite) {
  TempFolder folder;
  const std::string path = folder.path() + "a.txt";
  const std::string temp = qm::RewriteTempPath(path);
  WriteTextFile(path, TestPresetFile({}, "old"));
  WriteTextFile(temp, "stale");
  ASSERT_EQ(qm::RewriteFile(qm::RealFileSystem(), path, TestPresetFile({}, "new")), qm::kNoErr);
  EXPECT_EQ(ReadTextFile(path), TestPresetFile({}, "new"));
  EXPECT_FALSE(fs::exists(temp)) << "a cut-short temporary file is nobody's data";

  // A usable one may be someone's presets: it is kept, under a free name.
  WriteTextFile(temp, TestPresetFile({"mine"}, "tm"));
  WriteTextFile(temp + ".leftover-1", "an earlier copy");
  ASSERT_EQ(qm::RewriteFile(qm::RealFileSystem(), path, TestPresetFile({}, "newer")), qm::kNoErr);
  EXPECT_EQ(ReadTextFile(path), TestPresetFile({}, "newer"));
  EXPECT_EQ(ReadTextFile(temp + ".leftover-1"), "an earlier copy");
  EXPECT_EQ(ReadTextFile(temp + ".leftover-2"), TestPresetFile({"mine"}, "tm"));

  // Whatever else has the temporary name (a folder, a link) is moved, never
  // written through.
  fs::create_directory(temp);
  ASSERT_EQ(qm::RewriteFile(qm::RealFileSystem(), path, TestPresetFile({}, "newest")), qm::kNoErr);
  EXPECT_EQ(ReadTextFile(path), TestPresetFile({}, "newest"));
  EXPECT_TRUE(fs::is_directory(temp + ".leftover-3"));
  const std::string target = folder.path() + "elsewhere.txt";
  WriteTextFile(target, "not to be touched");
  fs::create_symlink(target, temp);
  ASSERT_EQ(qm::RewriteFile(qm::RealFileSystem(), path, TestPresetFile({}, "last")), qm::kNoErr);
  EXPECT_EQ(ReadTextFile(path), TestPresetFile({}, "last"));
  EXPECT_EQ(ReadTextFile(target), "not to be touched");
}

TEST(RewriteFile, WritesAMissingFileWholeOrNotAtAll) {
  TempFolder folder;
  const std::string path = folder.path() + "new.txt";
  FaultyFileSystem files;
  files.FailAt(Op::kWrite, 1);
  EXPECT_NE(qm::RewriteFile(files, path, "text"), qm::kNoErr);
  EXPECT_FALSE(fs::exists(path)) << "no half-written file";
  EXPECT_FALSE(fs::exists(qm::RewriteTempPath(path)));
  EXPECT_EQ(qm::RewriteFile(qm::RealFileSystem(), path, "text"), qm::kNoErr);
  EXPECT_EQ(ReadTextFile(path), "text");
}

// What an interrupted rewrite leaves, by this version (a temporary file
// beside the last completed one) or by the earlier one (the old file, whole,
// as "Tm" beside a missing, empty or cut-short file), is settled by content:
// the complete file wins and nothing usable is lost.
TEST(RewriteFile, RecoveryKeepsTheCompleteFileAndLosesNothingUsable) {
  TempFolder folder;
  const std::string path = folder.path() + "a.txt";
  const std::string old = TestPresetFile({"mine"}, "old");
  const std::string current = TestPresetFile({"mine", "more"}, "current");
  const std::string cut = old.substr(0, 20);               // header cut in the middle
  const std::string cutUsable = current.substr(0, current.size() - 8);  // looks usable
  struct Case {
    const char* name;
    std::optional<std::string> file;
    std::optional<std::string> earlierTm;  // path + "Tm"
    std::optional<std::string> temp;       // path + ".new"
    std::optional<std::string> expected;
    std::optional<std::string> fileCopy;   // path + ".leftover-1"
    std::optional<std::string> tempCopy;   // path + ".new.leftover-1"
  } cases[] = {
      {"earlier: missing file, usable Tm", std::nullopt, old, {}, old, {}, {}},
      {"earlier: empty file, usable Tm", std::string(), old, {}, old, {}, {}},
      {"earlier: cut-short file, usable Tm", cut, old, {}, old, cut, {}},
      {"earlier: usable-looking cut file, usable Tm", cutUsable, old, {}, old, cutUsable, {}},
      {"earlier: same file, same Tm", old, old, {}, old, {}, {}},
      {"earlier: usable file, cut Tm", current, cut, {}, current, {}, {}},
      {"earlier: usable file, empty Tm", current, std::string(), {}, current, {}, {}},
      {"this: usable file, cut temporary", current, {}, cut, current, {}, {}},
      {"this: usable file, same temporary", current, {}, current, current, {}, {}},
      {"this: usable file, usable temporary", old, {}, cutUsable, old, {}, cutUsable},
      {"this: missing file, usable temporary", std::nullopt, {}, old, std::nullopt, {}, old},
      {"this: missing file, cut temporary", std::nullopt, {}, cut, std::nullopt, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove_all(entry.path());
    if (c.file) WriteTextFile(path, *c.file);
    if (c.earlierTm) WriteTextFile(path + "Tm", *c.earlierTm);
    if (c.temp) WriteTextFile(path + ".new", *c.temp);
    qm::RecoverInterruptedRewrite(qm::RealFileSystem(), path);
    EXPECT_EQ(ReadTextFile(path), c.expected);
    EXPECT_FALSE(fs::exists(path + "Tm"));
    EXPECT_FALSE(fs::exists(path + ".new"));
    EXPECT_EQ(ReadTextFile(path + ".leftover-1"), c.fileCopy);
    EXPECT_EQ(ReadTextFile(path + ".new.leftover-1"), c.tempCopy);
    EXPECT_FALSE(fs::exists(path + ".leftover-2"));
  }
}

// ---- The process dies in the middle of a rewrite

namespace {

// The real file system, except that the process is killed right after the
// n-th call of one operation (in the middle of it, for a write) — as a
// crash or a power cut would stop it.
class CrashingFileSystem final : public qm::FileSystem {
 public:
  CrashingFileSystem(Op op, int nth) : op_(op), nth_(nth) {}

  ASErr Open(const std::string& path, OpenMode mode, Handle& handle) override {
    return After(Op::kOpen, inner_.Open(path, mode, handle));
  }
  ASErr ReadAll(Handle handle, std::size_t maxBytes, std::string& data) override {
    return After(Op::kRead, inner_.ReadAll(handle, maxBytes, data));
  }
  ASErr Write(Handle handle, std::string_view data) override {
    if (Counts(Op::kWrite)) {
      inner_.Write(handle, data.substr(0, data.size() / 2));
      ::raise(SIGKILL);
    }
    return inner_.Write(handle, data);
  }
  ASErr Flush(Handle handle) override { return After(Op::kFlush, inner_.Flush(handle)); }
  ASErr Close(Handle handle) override { return After(Op::kClose, inner_.Close(handle)); }
  ASErr Rename(const std::string& from, const std::string& to) override {
    return After(Op::kRename, inner_.Rename(from, to));
  }
  ASErr RenameNoReplace(const std::string& from, const std::string& to) override {
    return After(Op::kRenameNoReplace, inner_.RenameNoReplace(from, to));
  }
  ASErr Remove(const std::string& path) override { return After(Op::kRemove, inner_.Remove(path)); }
  bool IsFile(const std::string& path) override { return inner_.IsFile(path); }
  bool IsDirectory(const std::string& path) override { return inner_.IsDirectory(path); }
  bool Exists(const std::string& path) override { return inner_.Exists(path); }
  ASErr CreateDirectory(const std::string& path, int& errorNumber) override {
    return After(Op::kCreateDirectory, inner_.CreateDirectory(path, errorNumber));
  }
  ASErr FlushDirectory(const std::string& directory) override {
    return After(Op::kFlushDirectory, inner_.FlushDirectory(directory));
  }

 private:
  bool Counts(Op op) { return op == op_ && ++calls_ == nth_; }
  ASErr After(Op op, ASErr result) {
    if (Counts(op)) ::raise(SIGKILL);
    return result;
  }

  qm::FileSystem& inner_ = qm::RealFileSystem();
  Op op_;
  int nth_;
  int calls_ = 0;
};

// Runs `work` in a child process and waits for it; true when the child was
// killed by `signal`.
bool DiesBy(int signal, const std::function<void()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    // No core files from the limits the tests set.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    work();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

// A settings folder, a factory folder and a store starting on them, as the
// plug-in does at every start.
class RewriteCrashTest : public ::testing::Test {
 protected:
  RewriteCrashTest()
      : profile_(root_.path() + "home"),
        userFolder_(profile_ + "/Quillmorph3 User Settings/"),
        file_(userFolder_ + "Quillmorph3_PST_RoundCornerTool.txt"),
        userProfile_("USERPROFILE", profile_) {
    const std::string factory = root_.path() + "bin/Quillmorph3_Default_Settings/";
    fs::create_directories(factory);
    fs::create_directories(userFolder_);
    for (std::string_view name : qm::SettingsFileNames())
      WriteTextFile(factory + std::string(name), TestPresetFile({}, "factory"));
    host_.pluginFolder = root_.path() + "bin/";
  }

  // Starts anew and says what the file then holds.
  std::optional<std::string> NextStart() {
    qm::SettingsState state;
    qm::PresetStore store(state, host_);
    EXPECT_EQ(store.PrepareSettings(true), qm::kNoErr);
    return ReadTextFile(file_);
  }
  void Reset(const std::string& text) {
    for (const auto& entry : fs::directory_iterator(userFolder_)) fs::remove_all(entry.path());
    WriteTextFile(file_, text);
  }

  TempFolder root_;
  std::string profile_;
  std::string userFolder_;
  std::string file_;
  EnvOverride userProfile_;
  FakePresetHost host_;
  const std::string oldText_ = TestPresetFile({"my preset"}, "old");
  const std::string newText_ = TestPresetFile({"my preset"}, "new");
};

}  // namespace

TEST_F(RewriteCrashTest, KilledAfterAnyStepTheNextStartFindsTheOldOrTheNewFile) {
  Reset(oldText_);
  FaultyFileSystem counting;
  ASSERT_EQ(qm::RewriteFile(counting, file_, newText_), qm::kNoErr);

  bool sawOld = false;
  bool sawNew = false;
  for (const OpCase& c : kOps) {
    for (int nth = 1; nth <= counting.Calls(c.op); ++nth) {
      SCOPED_TRACE(std::string("killed at ") + c.name + " call " + std::to_string(nth));
      Reset(oldText_);
      EXPECT_TRUE(DiesBy(SIGKILL, [&] {
        CrashingFileSystem crashing(c.op, nth);
        qm::RewriteFile(crashing, file_, newText_);
      }));
      const std::optional<std::string> found = NextStart();
      ASSERT_TRUE(found == oldText_ || found == newText_) << (found ? *found : "(no file)");
      sawOld = sawOld || found == oldText_;
      sawNew = sawNew || found == newText_;
      EXPECT_TRUE(host_.alerts.empty()) << "an interrupted rewrite is not a broken file";
    }
  }
  EXPECT_TRUE(sawOld && sawNew) << "killed before and after the rename";
}

// As when the disk fills up or the file-size limit is reached: the write
// that crosses it kills the process (SIGXFSZ), leaving a partial file.
TEST_F(RewriteCrashTest, AFileSizeLimitHitMidWriteLosesNothing) {
  for (const std::size_t limit : {std::size_t{0}, std::size_t{1}, newText_.size() / 2, newText_.size() - 1}) {
    SCOPED_TRACE("limit " + std::to_string(limit));
    Reset(oldText_);
    EXPECT_TRUE(DiesBy(SIGXFSZ, [&] {
      const rlimit fileSize{limit, limit};
      ::setrlimit(RLIMIT_FSIZE, &fileSize);
      qm::RewriteFile(qm::RealFileSystem(), file_, newText_);
    }));
    EXPECT_EQ(NextStart(), oldText_);
    EXPECT_TRUE(host_.alerts.empty());
  }
}

// The state an earlier version left when it died mid-write: the old file as
// "Tm" beside an empty or partial file. The next start puts the old file back
// instead of replacing the partial one with the factory copy.
TEST_F(RewriteCrashTest, TheEarlierVersionsInterruptedRewriteIsUndoneAtStart) {
  for (const std::size_t written : {std::size_t{0}, std::size_t{10}, newText_.size() / 2}) {
    SCOPED_TRACE("partial file of " + std::to_string(written) + " bytes");
    Reset(newText_.substr(0, written));
    WriteTextFile(file_ + "Tm", oldText_);
    EXPECT_EQ(NextStart(), oldText_);
    EXPECT_FALSE(fs::exists(file_ + "Tm"));
    EXPECT_TRUE(host_.alerts.empty());
  }
}

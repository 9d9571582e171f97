// The files a session names, and what the host writes: only regular files of
// bounded size are read, whatever stands under the name, and what is saved
// opens again.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "ScriptTestSupport.h"
#include "core/Host.h"
#include "core/Numbers.h"
#include "core/PreferenceStore.h"
#include "core/RegularFile.h"
#include "script/JsonDump.h"
#include "script/ScriptPlayer.h"
#include "svg/SvgImport.h"

namespace quillhost {
namespace {

namespace fs = std::filesystem;

using HostFilesTest = ScriptSessionTest;

struct StrangeFile {
  const char* name;
  // Makes it at `path`; `limit` is the reader's size limit.
  std::function<void(const fs::path& path, std::size_t limit)> make;
  const char* why;  // in the message
};

const StrangeFile kStrangeFiles[] = {
    {"FIFO", [](const fs::path& path, std::size_t) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
     "is not a regular file"},
    {"folder", [](const fs::path& path, std::size_t) { fs::create_directory(path); }, "is a folder"},
    {"link to /dev/zero", [](const fs::path& path, std::size_t) { fs::create_symlink("/dev/zero", path); },
     "is not a regular file"},
    {"oversized file",
     [](const fs::path& path, std::size_t limit) {
       std::ofstream(path) << "x";
       fs::resize_file(path, limit + 1);  // sparse: costs no disk
     },
     "larger than"},
};

// A FIFO would block a reader until a writer comes, /dev/zero never ends:
// the alarm is the deadline that turns a hang into a failed test run.
TEST_F(HostFilesTest, StrangeFilesAreRefusedWithAClearMessageAndNoHang) {
  ::alarm(60);
  for (const StrangeFile& strange : kStrangeFiles) {
    SCOPED_TRACE(strange.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);

    const fs::path script = dir_ / "session.qhs";
    strange.make(script, kMaxScriptBytes);
    const auto scriptError = RunSession(host_, SessionOptions{script, dir_ / "unused.so"}, out_);
    ASSERT_TRUE(scriptError);
    EXPECT_NE(scriptError->message.find("cannot read script"), std::string::npos) << scriptError->message;
    EXPECT_NE(scriptError->message.find(strange.why), std::string::npos) << scriptError->message;
    if (std::string_view(strange.name) != "oversized file") {
      const fs::path plugin = dir_ / "plugin.so";
      strange.make(plugin, 0);
      std::ofstream(dir_ / "fine.qhs") << "new\n";
      const auto pluginError = RunSession(host_, SessionOptions{dir_ / "fine.qhs", plugin}, out_);
      ASSERT_TRUE(pluginError);
      EXPECT_NE(pluginError->message.find("is not a regular file"), std::string::npos) << pluginError->message;
    }

    const fs::path drawing = dir_ / "drawing.svg";
    strange.make(drawing, kSvgMaxInputBytes);
    const SvgImportResult imported = ImportSvgFile(drawing);
    ASSERT_TRUE(imported.error);
    EXPECT_NE(imported.error->text.find(strange.why), std::string::npos) << imported.error->text;
    EXPECT_NE(imported.error->ToString().find("drawing.svg"), std::string::npos);
    EXPECT_TRUE(Play("open " + drawing.string() + "\n"));

    // The host's settings start empty and say why; the first change keeps
    // the strange file aside instead of writing through it.
    strange.make(dir_ / PreferenceStore::kFileName, kMaxSettingsFileBytes);
    PreferenceStore settings;
    const std::optional<std::string> why = settings.open(dir_);
    ASSERT_TRUE(why);
    EXPECT_NE(why->find(strange.why), std::string::npos) << *why;
    EXPECT_TRUE(settings.values().empty());
    EXPECT_FALSE(settings.put("a", "b", std::int32_t{1}));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / PreferenceStore::kFileName)));
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir_ / "quillhost-settings.json.damaged")));
  }
  ::alarm(0);
}

TEST_F(HostFilesTest, AFileOfExactlyTheLimitIsRead) {
  const fs::path file = dir_ / "f";
  std::ofstream(file) << "0123456789";
  std::string why;
  EXPECT_EQ(ReadRegularFile(file, 10, why), "0123456789");
  EXPECT_FALSE(ReadRegularFile(file, 9, why));
  EXPECT_EQ(why, "the file is larger than 9 bytes");
  EXPECT_FALSE(ReadRegularFile(dir_ / "missing", 10, why));
  EXPECT_EQ(why.rfind("cannot open the file: ", 0), 0u) << why;
}

// 64 MiB of empty groups once cost 1.5 GB before the object limit applied:
// the whole tree was built first. The import runs in a child process whose
// peak memory is compared with its parent's.
TEST(SvgImportMemory, TooManyElementsAreRefusedInMemoryOfTheTextsSize) {
  std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">";
  const std::string_view group = "<g/>";
  text.reserve(kSvgMaxInputBytes);
  while (text.size() + group.size() + 6 <= kSvgMaxInputBytes) text += group;
  text += "</svg>";

  rusage self{};
  ::getrusage(RUSAGE_SELF, &self);
  const pid_t child = ::fork();
  if (child == 0) {
    const SvgImportResult result = ImportSvg(text);
    const bool refused = result.error && result.error->text.find("elements") != std::string::npos;
    ::_exit(refused ? 0 : 1);
  }
  int status = 0;
  rusage used{};
  ASSERT_EQ(::wait4(child, &status, 0, &used), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "refused for its element count";
  // ru_maxrss is in KiB. The child starts as a copy of the parent (text
  // included); refusing may add little beyond that.
  const long grownKiB = used.ru_maxrss - self.ru_maxrss;
  EXPECT_LT(grownKiB, 128L * 1024) << "peak memory grew by " << grownKiB / 1024 << " MiB";
}

TEST(SvgImportMemory, ElementsAreCountedOutsideCommentsAndCdataOnly) {
  // Below the limit by one: markup inside comments, CDATA and processing
  // instructions is text, not elements.
  std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">";
  text += "<!-- <g/><g/> --><?pi <g/> ?><style><![CDATA[ <g/> ]]></style>";
  const SvgImportResult result = ImportSvg(text + "</svg>");
  EXPECT_TRUE(result.document) << result.error->ToString();
}

// Script errors quote the script; its control bytes must not reach the
// terminal as they are.
TEST(ScriptErrors, ControlCharactersAreShownEscaped) {
  const ScriptError error{3, "unknown command \"\x1b[31mred\x07\t\x7f\xc2\x9b\" \xe5\x86\x86"};
  EXPECT_EQ(error.ToString(), "line 3: unknown command \"\\x1b[31mred\\x07\\x09\\x7f\\u009b\" \xe5\x86\x86");
  const auto checked = ScriptPlayer::check("new\n\x1b]0;title\x07\n");
  ASSERT_TRUE(checked);
  for (const char c : checked->ToString()) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << checked->ToString();
}

// A number too small for a double reads as zero in a script as it does in
// SVG path data; one too large is refused by both.
TEST_F(HostFilesTest, TinyNumbersReadAsZeroInScriptsAsInPathData) {
  EXPECT_EQ(ParseNumber("1e-400"), 0.0);
  EXPECT_TRUE(std::signbit(*ParseNumber("-1e-400")));
  EXPECT_EQ(ParseNumber("0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                        "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                        "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                        "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                        "0000000000000000000000000000000000000000000000000000000000000001"),
            0.0);
  EXPECT_FALSE(ParseNumber("1e400"));
  EXPECT_FALSE(ParseNumber("-1e400"));
  ASSERT_FALSE(Play("new\npath 1e-400,0 10,1e-400\npath d=\"M 1e-400 0 L 10 1e-400\"\n"));
  const auto art = nlohmann::json::parse(DumpJson(host_))["document"]["layers"][0]["art"];
  ASSERT_EQ(art.size(), 2u);
  EXPECT_EQ(art[0]["segments"], art[1]["segments"]);
  EXPECT_TRUE(Play("new\npath 1e400,0 10,0\n"));
}

// Whatever `save` writes, `open` reads back; what it cannot is refused at
// save, leaving no file.
TEST_F(HostFilesTest, SaveRefusesCoordinatesThatOpenWouldRefuse) {
  const std::string file = (dir_ / "a.svg").string();
  for (const char* point : {"1e8,0", "-1e8,-1e8", "99999999.5,1", "1e-300,-1e-300"}) {
    SCOPED_TRACE(point);
    fs::remove(file);
    ASSERT_FALSE(Play(std::string("new\npath ") + point + " 0,0\nsave " + file + "\nopen " + file + "\n"));
  }
  for (const char* point : {"1e308,0", "0,-1e308", "100000001,0", "0,-100000000.5"}) {
    SCOPED_TRACE(point);
    fs::remove(file);
    const auto error = Play(std::string("new\npath ") + point + " 0,0\nsave " + file + "\n");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 3);
    EXPECT_NE(error->message.find("out of range"), std::string::npos) << error->message;
    EXPECT_FALSE(fs::exists(file));
  }
}

}  // namespace
}  // namespace quillhost

// quillhost: the reference host as a command-line program.
//
//   quillhost play SCRIPT [--plugin PATH]
//   quillhost apply smart-round|offset-round|blow [KEY=VALUE ...] IN.svg OUT.svg [--plugin PATH]
//
// The plug-in is found next to this executable unless --plugin names it.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/Host.h"
#include "script/BatchApply.h"
#include "script/ScriptPlayer.h"

namespace {

// Joined to the executable's directory whenever --plugin is not given.
constexpr const char* kPluginFileName = "Quillmorph3.so";

void PrintUsage(std::ostream& out) {
  out << "usage: quillhost play SCRIPT [--plugin PATH]\n"
         "  Plays a session script (see docs/scripts.md) with the plug-in loaded.\n"
         "usage: quillhost apply smart-round|offset-round|blow [KEY=VALUE ...] IN.svg OUT.svg [--plugin PATH]\n"
         "  Applies the effect to every path of IN.svg and writes OUT.svg. KEY=VALUE are the effect's\n"
         "  dictionary keys (lengths in points, angles in radians, rates as fractions, booleans 0/1);\n"
         "  unset keys take the factory values.\n"
         "  The plug-in is " << kPluginFileName << " next to quillhost unless --plugin names another.\n";
}

// Reads the /proc/self/exe link first. If that fails, it falls back to argv[0] made absolute. A
// bare argv[0] such as "quillhost" is joined to the working directory, so the result is that
// directory, not the one where the program was found.
std::filesystem::path ExecutableDirectory(const char* argv0) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self.parent_path();
  return std::filesystem::absolute(argv0, error).parent_path();
}

}  // namespace

// Exit codes are 2 for usage errors, 1 for a failed run and 0 for success.
int main(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage(std::cerr);
    return 2;
  }
  const std::string_view command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") {
    PrintUsage(std::cout);
    return 0;
  }
  // --plugin may appear anywhere among the words. Of the rest, the first is the effect, the last
  // two are IN and OUT, and any in between are KEY=VALUE entries. For example, "apply blow K=1
  // in.svg out.svg" gives effect blow, entries {K=1}, input in.svg and output out.svg.
  if (command == "apply") {
    quillhost::BatchApplyOptions options;
    std::vector<std::string> words;
    for (int i = 2; i < argc; ++i) {
      const std::string_view arg = argv[i];
      if (arg == "--plugin") {
        if (i + 1 >= argc) {
          std::cerr << "quillhost: --plugin needs a path\n";
          return 2;
        }
        options.plugin = argv[++i];
      } else {
        words.emplace_back(arg);
      }
    }
    // Fewer than three words cannot name an effect, an input and an output.
    if (words.size() < 3) {
      PrintUsage(std::cerr);
      return 2;
    }
    options.effect = words.front();
    options.input = words[words.size() - 2];
    options.output = words.back();
    // The entries may be empty; they are passed on unchecked.
    options.entries.assign(words.begin() + 1, words.end() - 2);
    if (options.plugin.empty()) options.plugin = ExecutableDirectory(argv[0]) / kPluginFileName;
    quillhost::Host host;
    if (const auto error = quillhost::RunBatchApply(host, options, std::cerr)) {
      std::cerr << "quillhost apply: " << *error << '\n';
      return 1;
    }
    return 0;
  }
  if (command != "play") {
    std::cerr << "quillhost: unknown command \"" << command << "\"\n";
    PrintUsage(std::cerr);
    return 2;
  }

  quillhost::SessionOptions options;
  // The first word not starting with "--" is the script. A second such word, or any other "--"
  // option, is rejected.
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--plugin") {
      if (i + 1 >= argc) {
        std::cerr << "quillhost: --plugin needs a path\n";
        return 2;
      }
      options.plugin = argv[++i];
    } else if (options.script.empty() && !arg.starts_with("--")) {
      options.script = std::string(arg);
    } else {
      std::cerr << "quillhost: unexpected argument \"" << arg << "\"\n";
      PrintUsage(std::cerr);
      return 2;
    }
  }
  if (options.script.empty()) {
    PrintUsage(std::cerr);
    return 2;
  }
  if (options.plugin.empty()) options.plugin = ExecutableDirectory(argv[0]) / kPluginFileName;

  quillhost::Host host;
  const auto error = quillhost::RunSession(host, options, std::cout);
  if (error) {
    // Failures are reported with the script's path as a prefix; the session's own output goes to
    // stdout.
    std::cerr << options.script.string() << ": " << error->ToString() << '\n';
    return 1;
  }
  return 0;
}

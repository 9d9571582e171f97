// Session scripts: the public, stable way to drive the reference host and
// the plug-in from a text file, one command a line. The command set is
// described in docs/scripts.md.
//
// A script is checked whole before its first command runs: a line with an
// unknown command or malformed arguments stops it with that line's number
// and nothing runs. A command that fails while running (a missing file, a
// refused undo) stops the script there; what earlier lines did stays done.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "core/Host.h"

namespace quillhost {

struct ScriptError {
  int line = 0;  // 1-based; 0 for an error outside any line (loading the plug-in)
  std::string message;
  // "line 12: <message>"
  std::string ToString() const;
};

class ScriptPlayer {
 public:
  // Progress lines (messages sent and their results, files written) go to out.
  ScriptPlayer(Host& host, std::ostream& out);

  // Checks every line, then runs them in order.
  std::optional<ScriptError> play(std::string_view script);
  // Checks every line without running any.
  static std::optional<ScriptError> check(std::string_view script);
  // Writes the host log lines that appeared since the last call to out.
  void echoLog();
  // True when the script has a 'startup' line: it then starts the plug-in
  // itself and RunSession sends no start-up message before its first line.
  static bool startsPlugin(std::string_view script);

 private:
  Host& host_;
  std::ostream& out_;
  std::size_t shownLog_ = 0;
};

struct SessionOptions {
  std::filesystem::path script;
  std::filesystem::path plugin;  // the plug-in library to load
};

// What `quillhost play` does: load the plug-in, send it the start-up
// message unless the script starts it itself (ScriptPlayer::startsPlugin),
// play the script, and send the shut-down message when the plug-in is still
// running after it, also when the script stopped early. The host's log
// lines are written to out as they appear.
std::optional<ScriptError> RunSession(Host& host, const SessionOptions& options, std::ostream& out);

}  // namespace quillhost

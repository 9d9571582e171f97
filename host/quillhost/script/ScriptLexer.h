// Splits session-script lines into words. A word is a run of non-blank
// characters, a double-quoted text (blanks allowed, \" and \\ escaped), or
// key="quoted text"; '#' outside quotes starts a comment.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quillhost {

struct ScriptWord {
  std::string key;   // "d" for d="..."; empty for a plain or quoted word
  std::string text;  // the word, or the value after key=
  bool quoted = false;
};

struct ScriptLine {
  int number = 0;  // 1-based line number in the script
  std::vector<ScriptWord> words;
};

struct LexError {
  int line = 0;
  std::string message;
};

// Blank and comment-only lines are left out. A line that cannot be split
// (an unterminated quote, a stray character after a closing quote) is an error.
std::variant<std::vector<ScriptLine>, LexError> SplitScript(std::string_view script);

}  // namespace quillhost

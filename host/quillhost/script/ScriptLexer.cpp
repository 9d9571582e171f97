/*
 * Splits a session script into numbered lines of words, one line at a time, with ReadQuoted
 * reading each quoted text for SplitScript. Line numbers count every line, including blank and
 * comment lines that yield no ScriptLine, so errors point at the real line.
 */
#include "script/ScriptLexer.h"

namespace quillhost {

namespace {

// Carriage return counts as blank, so lines ending in CRLF split the same as lines ending in LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Reads a quoted text starting at line[pos] == '"'; pos ends after the closing quote.
bool ReadQuoted(std::string_view line, std::size_t& pos, std::string& out, std::string& error) {
  ++pos;
  while (pos < line.size()) {
    const char c = line[pos++];
    if (c == '"') return true;
    if (c == '\\' && pos < line.size() && (line[pos] == '"' || line[pos] == '\\')) {
      out += line[pos++];
      continue;
    }
    out += c;
  }
  error = "unterminated quoted text";
  return false;
}

}  // namespace

std::variant<std::vector<ScriptLine>, LexError> SplitScript(std::string_view script) {
  std::vector<ScriptLine> lines;
  int number = 0;
  std::size_t start = 0;
  // The <= and the break below make a last line without a trailing newline still count; an empty
  // script yields one line with no words, which is left out.
  while (start <= script.size()) {
    std::size_t end = script.find('\n', start);
    if (end == std::string_view::npos) end = script.size();
    const std::string_view line = script.substr(start, end - start);
    ++number;
    start = end + 1;

    ScriptLine parsed{number, {}};
    std::size_t pos = 0;
    std::string error;
    while (pos < line.size()) {
      if (IsBlank(line[pos])) {
        ++pos;
        continue;
      }
      // '#' starts a comment only where a word would start; inside a plain word such as a#b it is
      // part of the word.
      if (line[pos] == '#') break;
      ScriptWord word;
      if (line[pos] == '"') {
        word.quoted = true;
        if (!ReadQuoted(line, pos, word.text, error)) return LexError{number, error};
      } else {
        const std::size_t wordStart = pos;
        while (pos < line.size() && !IsBlank(line[pos]) && line[pos] != '"') ++pos;
        word.text = std::string(line.substr(wordStart, pos - wordStart));
        if (pos < line.size() && line[pos] == '"') {
          // key="value": the quote must follow an '=' that ends a key.
          if (word.text.size() < 2 || word.text.back() != '=') {
            return LexError{number, "unexpected '\"' in \"" + word.text + "\""};
          }
          word.key = word.text.substr(0, word.text.size() - 1);
          word.text.clear();
          word.quoted = true;
          if (!ReadQuoted(line, pos, word.text, error)) return LexError{number, error};
        }
      }
      // A quoted text must be followed by a blank or the line end, so "a"b is rejected.
      if (pos < line.size() && !IsBlank(line[pos])) {
        return LexError{number, "expected a blank after quoted text"};
      }
      parsed.words.push_back(std::move(word));
    }
    if (!parsed.words.empty()) lines.push_back(std::move(parsed));
    if (end == script.size()) break;
  }
  return lines;
}

}  // namespace quillhost

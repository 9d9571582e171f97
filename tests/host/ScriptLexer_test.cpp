/*
 * Checks SplitScript, which turns script text into numbered lines of words or returns a LexError.
 * Each test looks at the variant it returns. On success that is a vector of ScriptLine, whose
 * words carry text and an optional key. On failure it is a LexError whose line names the first bad
 * source line.
 */
#include "script/ScriptLexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillhost {
namespace {

std::vector<std::string> Texts(const ScriptLine& line) {
  std::vector<std::string> texts;
  // A keyed word is shown as key=text so one string checks both parts, and a bare word gives its
  // text alone; d="M 0,0 L 1,1" becomes "d=M 0,0 L 1,1".
  for (const ScriptWord& word : line.words) texts.push_back(word.key.empty() ? word.text : word.key + "=" + word.text);
  return texts;
}

TEST(ScriptLexer, SplitsWordsQuotesAndKeys) {
  struct Case {
    const char* name;
    const char* line;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"plain words", "path closed 0,0 10,0", {"path", "closed", "0,0", "10,0"}},
      {"tabs and CR", "undo\t \r", {"undo"}},
      {"quoted blanks", R"(message "AI Tool" "AI Mouse Down")", {"message", "AI Tool", "AI Mouse Down"}},
      {"escapes", R"(save "a \"b\" \\c")", {"save", R"(a "b" \c)"}},
      {"key value", R"(path d="M 0,0 L 1,1")", {"path", "d=M 0,0 L 1,1"}},
      {"comment after", "redo # not a word", {"redo"}},
      {"hash inside quotes", R"(save "a#b.svg")", {"save", "a#b.svg"}},
      {"empty quotes", R"(message "" x)", {"message", "", "x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = SplitScript(c.line);
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptLine>>(result));
    const auto& lines = std::get<std::vector<ScriptLine>>(result);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Texts(lines[0]), c.words);
  }
}

TEST(ScriptLexer, KeepsLineNumbersAcrossBlankAndCommentLines) {
  auto result = SplitScript("# header\n\nnew\n   \n# more\nundo\n");
  const auto& lines = std::get<std::vector<ScriptLine>>(result);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].number, 3);
  EXPECT_EQ(lines[1].number, 6);
}

TEST(ScriptLexer, RejectsBrokenQuotingWithTheLineNumber) {
  struct Case {
    const char* name;
    const char* script;
    int line;
  };
  const Case cases[] = {
      {"unterminated", "new\nsave \"out.svg\n", 2},
      {"text after closing quote", "save \"a\"b\n", 1},
      {"quote inside a word", "sa\"ve\"\n", 1},
      {"quote after bare equals", "path =\"x\"\n", 1},
      {"escape at the end", "new\nnew\nsave \"abc\\", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = SplitScript(c.script);
    ASSERT_TRUE(std::holds_alternative<LexError>(result));
    EXPECT_EQ(std::get<LexError>(result).line, c.line);
  }
}

}  // namespace
}  // namespace quillhost

/*
 * Checks the alert text built from a host error code: a message for each known code, then a
 * newline and the code written either as four characters or as a signed decimal number. Zero and
 * the STOP code give empty text. ShowErrorAlert is checked twice: without the user suite it must
 * show nothing, and inside a HostSession it logs exactly one alert carrying that text, except for
 * success and cancel.
 */
#include "shell/ErrorAlert.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "QMCodes.h"
#include "hostapi/HostSuites.h"
#include "support/HostSession.h"

namespace {

// One row per code: the message line and the code line expected after it.
struct MessageCase {
  const char* name;
  ASErr code;
  const char* text;  // without the code line
  const char* codeText;
};

TEST(ErrorAlertText, KnownCodesGiveTheirMessageAndTheCode) {
  // Two numeric codes share one message. A four-character code missing from the table, a plain
  // number, or a known code in other letter case all give the same fallback message, with the code
  // still written out.
  const MessageCase cases[] = {
      {"memory -108", -108, "十分なメモリがないので実行できません。", "-108"},
      {"memory 271", 271, "十分なメモリがないので実行できません。", "271"},
      {"SEGM", qm::FourCharCode("SEGM"), "パスにアンカーポイントが多すぎて実行できません。", "SEGM"},
      {"NESS", qm::FourCharCode("NESS"), "レイヤーがロックされているか不可視になっているので実行できません。", "NESS"},
      {"!sel", qm::FourCharCode("!sel"), "パスを選択してください。", "!sel"},
      {"fLtP", qm::FourCharCode("fLtP"), "テキストパスの場合は、パスだけを部分選択してください。", "fLtP"},
      {"iNtP", qm::FourCharCode("iNtP"), "テキストパスを含んでいます。", "iNtP"},
      {"iUnT", qm::FourCharCode("iUnT"), "グループの中にロックまたは非表示オブジェクトを含んでいます。", "iUnT"},
      {"AqsF", qm::FourCharCode("AqsF"), "Suite の獲得に失敗しました。", "AqsF"},
      {"ioEr", qm::FourCharCode("ioEr"), "Quillmorph の起動に必要なファイルが無いか読み込めません。", "ioEr"},
      {"ELIO", qm::FourCharCode("ELIO"), "処理対象外のオブジェクトが含まれています。", "ELIO"},
      {"UnEx", qm::FourCharCode("UnEx"),
       "基本アピアランス以外のパス（パスファインダによる複合シェイプを含む）は、分割・拡張されていなければなりません。",
       "UnEx"},
      {"!nNo", qm::FourCharCode("!nNo"), "必要なオブジェクトが選択されていません。", "!nNo"},
      {"TsUW", qm::FourCharCode("TsUW"), "１単位が小さすぎます。\n[Quillmorph3]", "TsUW"},
      {"!imP", qm::FourCharCode("!imP"), "インポートできるファイルが見つかりませんでした。", "!imP"},
      {"!exP", qm::FourCharCode("!exP"), "エクスポートできるファイルが見つかりませんでした。", "!exP"},
      {"spSt", qm::FourCharCode("spSt"), "同一ファイル間ではインポート／エクスポートはできません。", "spSt"},
      {"!eOF", qm::FourCharCode("!eOF"), "ファイルの終りに達しています。", "!eOF"},
      {"!oPn", qm::FourCharCode("!oPn"), "ファイルをオープンできません。", "!oPn"},
      {"DOC?", qm::FourCharCode("DOC?"), "ドキュメントがありません。", "DOC?"},
      {"xxxx", qm::FourCharCode("xxxx"), "不明のエラーです。", "xxxx"},
      {"other four chars", qm::FourCharCode("CANT"), "その他のエラーです。", "CANT"},
      {"other number", 1, "その他のエラーです。", "1"},
      {"other negative", -1, "その他のエラーです。", "-1"},
      {"case matters", qm::FourCharCode("segm"), "その他のエラーです。", "segm"},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The expected text is the message, a newline and the code line, with nothing after it.
    EXPECT_EQ(qm::ErrorAlertText(c.code), std::string(c.text) + "\n" + c.codeText);
  }
}

TEST(ErrorAlertText, NothingForSuccessAndCancel) {
  // Both zero and the STOP code give no text at all, not even a code line.
  EXPECT_EQ(qm::ErrorAlertText(0), "");
  EXPECT_EQ(qm::ErrorAlertText(qm::FourCharCode("STOP")), "");
}

struct SuffixCase {
  const char* name;
  ASErr code;
  const char* codeText;
};

std::string Suffix(ASErr code) {
  const std::string text = qm::ErrorAlertText(code);
  // rfind takes the last newline, so a message that holds its own line break, such as the TsUW
  // one, still yields only the code line.
  const std::size_t lineBreak = text.rfind('\n');
  return lineBreak == std::string::npos ? text : text.substr(lineBreak + 1);
}

// Codes strictly between 0x10000 and 0xFFFF0000 (unsigned) whose four bytes
// are printable read as characters; everything else as a signed number.
TEST(ErrorAlertText, CodeLineReadsAsCharactersOnlyInsideTheRange) {
  // Both bounds and their outer neighbours come out as numbers. 0x10001 lies inside the range but
  // has zero bytes, so it reads as a number too. Values with the high bit set print as negative
  // signed numbers, e.g. 0xFFFF0000 as -65536.
  const SuffixCase cases[] = {
      {"lower bound itself", 0x10000, "65536"},
      {"just above the lower bound", 0x10001, "65537"},
      {"just below the lower bound", 0xFFFF, "65535"},
      {"upper bound itself", static_cast<ASErr>(0xFFFF0000u), "-65536"},
      {"just below the upper bound", static_cast<ASErr>(0xFFFEFFFFu), "-65537"},
      {"lowest printable code", 0x20202020, "    "},
      {"highest printable code", 0x7E7E7E7E, "~~~~"},
      {"most negative", INT32_MIN, "-2147483648"},
      {"most positive", INT32_MAX, "2147483647"},
      {"high bit set", static_cast<ASErr>(0x80414243u), "-2143206845"},
  };
  for (const SuffixCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Suffix(c.code), c.codeText);
  }
}

// A zero byte would end the C string the host shows right there, and other
// control bytes print as garbage: such codes must be written as numbers.
TEST(ErrorAlertText, CodeWithUnprintableByteIsWrittenAsNumber) {
  // Each row has one bad byte among printable ones, and that byte alone forces the number.
  const SuffixCase cases[] = {
      {"zero byte inside", static_cast<ASErr>(0x41420044u), "1094844484"},
      {"zero last byte", static_cast<ASErr>(0x41424300u), "1094861568"},
      {"control byte", static_cast<ASErr>(0x4142430Au), "1094861578"},
      {"DEL byte", static_cast<ASErr>(0x4142437Fu), "1094861695"},
      {"byte above ASCII", static_cast<ASErr>(0x414243C3u), "1094861763"},
  };
  for (const SuffixCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = qm::ErrorAlertText(c.code);
    EXPECT_EQ(Suffix(c.code), c.codeText);
    // The whole alert text, not just its code line, must hold no zero byte.
    EXPECT_EQ(text.find('\0'), std::string::npos);
  }
}

TEST(ShowErrorAlert, WithoutTheUserSuiteShowsNothing) {
  // Outside a host session no user suite is held; the call only has to return without showing
  // anything.
  ASSERT_EQ(qm::Suites().user, nullptr);
  qm::ShowErrorAlert(qm::kNoSelectionErr);
}

// HostSession supplies the host whose log records each alert shown.
class ShowErrorAlertInHost : public HostSession {};

TEST_F(ShowErrorAlertInHost, ShowsTheTextInTheHostsAlert) {
  qm::ShowErrorAlert(qm::kNoSelectionErr);
  ASSERT_EQ(log().size(), 1u);
  // The log entry is the alert text behind an "alert: " prefix.
  EXPECT_EQ(log()[0], "alert: パスを選択してください。\n!sel");
}

TEST_F(ShowErrorAlertInHost, SuccessAndCancelShowNothing) {
  qm::ShowErrorAlert(qm::kNoErr);
  qm::ShowErrorAlert(qm::kCanceledErr);
  // Neither call may add a log entry.
  EXPECT_TRUE(log().empty());
}

}  // namespace

#include "shell/ErrorAlert.h"

#include <cstdint>
#include <string_view>

#include "QMCodes.h"
#include "hostapi/HostSuites.h"

namespace qm {
namespace {

struct AlertMessage {
  ASErr code;
  std::string_view text;
};

// Order matters only where codes repeat; the first match wins.
constexpr AlertMessage kAlertMessages[] = {
    {kMemFullErr, "十分なメモリがないので実行できません。"},
    {kHostOutOfMemoryErr, "十分なメモリがないので実行できません。"},
    {kTooManySegmentsErr, "パスにアンカーポイントが多すぎて実行できません。"},
    {kLayerLockedOrHiddenErr, "レイヤーがロックされているか不可視になっているので実行できません。"},
    {kNoSelectionErr, "パスを選択してください。"},
    {kTextPathFullySelectedErr, "テキストパスの場合は、パスだけを部分選択してください。"},
    {kContainsTextPathErr, "テキストパスを含んでいます。"},
    {kLockedOrHiddenInGroupErr, "グループの中にロックまたは非表示オブジェクトを含んでいます。"},
    {kSuiteAcquisitionFailedErr, "Suite の獲得に失敗しました。"},
    {kStartupFileErr, "Quillmorph の起動に必要なファイルが無いか読み込めません。"},
    {kUnsupportedArtErr, "処理対象外のオブジェクトが含まれています。"},
    {kUnexpandedAppearanceErr,
     "基本アピアランス以外のパス（パスファインダによる複合シェイプを含む）は、分割・拡張されていなければなりません。"},
    {kRequiredArtNotSelectedErr, "必要なオブジェクトが選択されていません。"},
    {kUnitTooSmallErr, "１単位が小さすぎます。\n[Quillmorph3]"},
    {kNothingToImportErr, "インポートできるファイルが見つかりませんでした。"},
    {kNothingToExportErr, "エクスポートできるファイルが見つかりませんでした。"},
    {kSameFileImportExportErr, "同一ファイル間ではインポート／エクスポートはできません。"},
    {kEndOfFileErr, "ファイルの終りに達しています。"},
    {kCannotOpenFileErr, "ファイルをオープンできません。"},
    {kNoDocumentErr, "ドキュメントがありません。"},
    {kUnknownErr, "不明のエラーです。"},
};

constexpr std::string_view kOtherErrorText = "その他のエラーです。";

// Codes strictly between these (unsigned) are taken to be four characters;
// smaller and larger ones are plain numbers, negative ones included.
constexpr std::uint32_t kFourCharCodeLow = 0x10000u;
constexpr std::uint32_t kFourCharCodeHigh = 0xFFFF0000u;

bool IsPrintableAscii(unsigned char c) { return c >= 0x20 && c <= 0x7E; }

// A byte that is not printable (a zero byte would even end the C string the
// host receives) makes the characters unreadable, so such a code is written
// as a number instead.
std::string CodeSuffix(ASErr code) {
  const auto bits = static_cast<std::uint32_t>(code);
  if (bits > kFourCharCodeLow && bits < kFourCharCodeHigh) {
    const unsigned char chars[4] = {static_cast<unsigned char>(bits >> 24), static_cast<unsigned char>(bits >> 16),
                                    static_cast<unsigned char>(bits >> 8), static_cast<unsigned char>(bits)};
    bool printable = true;
    for (unsigned char c : chars) printable = printable && IsPrintableAscii(c);
    if (printable) return std::string(reinterpret_cast<const char*>(chars), 4);
  }
  // std::to_string does not consult the locale.
  return std::to_string(code);
}

}  // namespace

std::string ErrorAlertText(ASErr code) {
  if (code == kNoErr || code == kCanceledErr) return {};
  std::string_view message = kOtherErrorText;
  for (const AlertMessage& entry : kAlertMessages) {
    if (entry.code == code) {
      message = entry.text;
      break;
    }
  }
  std::string text(message);
  text += '\n';
  text += CodeSuffix(code);
  return text;
}

void ShowErrorAlert(ASErr code) {
  const std::string text = ErrorAlertText(code);
  if (text.empty()) return;
  const AIUserSuite* user = Suites().user;
  if (user == nullptr || user->ErrorAlert == nullptr) return;
  // The alert is the last word on a failure already being reported; its own
  // result has nowhere to go.
  user->ErrorAlert(text.c_str());
}

}  // namespace qm

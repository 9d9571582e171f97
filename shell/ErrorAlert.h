// The user-visible error alert: a Japanese message per known code, followed
// by the code itself so that a report names the exact failure.
#pragma once

#include <string>

#include "QMTypes.h"

namespace qm {

// The alert text for `code` (UTF-8), or an empty string when no alert is
// shown: for success (0) and for a cancel ("STOP"). The message is the first
// matching entry of the table, "その他のエラーです。" for any other code; a
// line break and the code follow. The code is written as its four characters
// (high byte first) when 0x10000 < code < 0xFFFF0000 taken unsigned and all
// four bytes are printable ASCII, otherwise as a signed decimal.
std::string ErrorAlertText(ASErr code);

// Shows ErrorAlertText(code) through the host's error alert. Does nothing
// when there is no text or the AI User suite is not held.
void ShowErrorAlert(ASErr code);

}  // namespace qm

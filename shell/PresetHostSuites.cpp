/*
 * Implements the preset store's view of the host on top of the host suites. Each method fetches
 * its suite through Suites(), and the ones that return a code answer kCantHappenErr when that
 * suite is absent. Most host answers are read through a 4096-byte scratch buffer; a dialog the
 * user cancels gives kCanceledErr, and folder answers end in '/'. BeginAppContext keeps the pushed
 * context handle for EndAppContext to pop, so the two calls must pair.
 */
#include "shell/PresetHostSuites.h"

#include <algorithm>
#include <vector>

#include "QMCodes.h"
#include "QMSuites.h"
#include "hostapi/HostSuites.h"
#include "shell/ErrorAlert.h"

namespace qm {
namespace {

// Room for a path or an entered text; the host says when it is too short.
constexpr std::size_t kTextBufferBytes = 4096;

// Adds '/' only when it is missing, so "/a" and "/a/" both give "/a/" and an empty path gives "/".
std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path.push_back('/');
  return path;
}

}  // namespace

void SuitePresetHost::MessageAlert(const std::string& message) {
  if (const AIUserSuite* user = Suites().user) user->MessageAlert(message.c_str());
}

bool SuitePresetHost::YesNoAlert(const std::string& message) {
  const AIUserSuite* user = Suites().user;
  AIBoolean yes = 0;
  // False when there is no user suite, when the call fails, or when the user answers no.
  return user != nullptr && user->YesNoAlert(message.c_str(), &yes) == kNoErr && yes != 0;
}

ASErr SuitePresetHost::GetInputText(const std::string& title, const std::string& message, const std::string& label,
                                    std::size_t maxChars, std::string& text) {
  const AIUserSuite* user = Suites().user;
  if (user == nullptr) return kCantHappenErr;
  std::vector<char> buffer(kTextBufferBytes);
  AIBoolean ok = 0;
  // Clamps before narrowing so that a maxChars above INT32_MAX cannot wrap to a negative limit.
  const auto limit = static_cast<int32_t>(std::min<std::size_t>(maxChars, INT32_MAX));
  if (ASErr code = user->GetInputText(title.c_str(), message.c_str(), label.c_str(), text.c_str(), limit, buffer.data(),
                                      buffer.size(), &ok);
      code != kNoErr)
    return code;
  if (!ok) return kCanceledErr;
  // The caller's text is replaced only here; after a failure or a cancel it keeps the value that
  // was offered as the default.
  text = buffer.data();
  return kNoErr;
}

ASErr SuitePresetHost::ChooseFolder(const std::string& title, std::string& folder) {
  const AIUserSuite* user = Suites().user;
  if (user == nullptr) return kCantHappenErr;
  std::vector<char> buffer(kTextBufferBytes);
  AIBoolean ok = 0;
  if (ASErr code = user->ChooseFolder(title.c_str(), buffer.data(), buffer.size(), &ok); code != kNoErr) return code;
  if (!ok) return kCanceledErr;
  folder = WithSlash(buffer.data());
  return kNoErr;
}

void SuitePresetHost::ReportError(ASErr code) { ShowErrorAlert(code); }

ASErr SuitePresetHost::ConvertPlatformToUtf8(std::string_view text, std::size_t maxBytes, std::string& utf8) {
  const AICharacterEncodingSuite* encoding = Suites().characterEncoding;
  if (encoding == nullptr) return kCantHappenErr;
  std::vector<char> buffer(maxBytes);
  std::size_t written = 0;
  const ASErr code = encoding->ConvertBuffer(text.data(), text.size(), kAIPlatformCharacterEncoding, buffer.data(),
                                             buffer.size(), kAIUTF8CharacterEncoding, &written);
  // Too short still hands over the whole characters that fit.
  if (code != kNoErr && code != kBufferTooShortErr) return code;
  // The min keeps a reported count larger than the buffer from reading past its end.
  utf8.assign(buffer.data(), std::min(written, buffer.size()));
  return kNoErr;
}

ASErr SuitePresetHost::PluginFolder(std::string& folder) {
  const SPPluginsSuite* plugins = Suites().plugins;
  if (plugins == nullptr) return kCantHappenErr;
  std::vector<char> buffer(kTextBufferBytes);
  if (ASErr code = plugins->GetPluginFilePath(self_, buffer.data(), buffer.size()); code != kNoErr) return code;
  const std::string path = buffer.data();
  // Keeps everything through the last slash, so "/a/b/x.aip" gives "/a/b/"; a path without any
  // slash gives kNoSuchFolderErr.
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return kNoSuchFolderErr;
  folder = path.substr(0, slash + 1);
  return kNoErr;
}

ASErr SuitePresetHost::HostFolder(int32_t kind, std::string& folder) {
  const AIFoldersSuite* folders = Suites().folders;
  if (folders == nullptr) return kCantHappenErr;
  std::vector<char> buffer(kTextBufferBytes);
  if (ASErr code = folders->FindFolder(kind, buffer.data(), buffer.size()); code != kNoErr) return code;
  folder = WithSlash(buffer.data());
  return kNoErr;
}

ASErr SuitePresetHost::BeginAppContext() {
  const AIContextSuite* context = Suites().context;
  if (context == nullptr) return kCantHappenErr;
  // On success the host writes the handle into context_, which EndAppContext later pops.
  return context->PushAppContext(self_, &context_);
}

void SuitePresetHost::EndAppContext() {
  // The handle is cleared even when the pop is skipped, so a second EndAppContext does nothing.
  if (context_ != nullptr && Suites().context != nullptr) Suites().context->PopAppContext(context_);
  context_ = nullptr;
}

}  // namespace qm

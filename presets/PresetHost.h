// What the preset store and the preferences storage ask of the host: alerts,
// questions, text entry, folder choice, the plug-in's error report, text
// conversion and a few folder locations. The store takes this interface so
// that its logic runs without a host; SuitePresetHost (PresetHostSuites.h)
// implements it over the host's suites.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "QMCodes.h"

namespace qm {

class PresetHost {
 public:
  virtual ~PresetHost() = default;

  // A message with an OK button (UTF-8).
  virtual void MessageAlert(const std::string& message) = 0;
  // A yes/no question; true for yes.
  virtual bool YesNoAlert(const std::string& message) = 0;
  // The host's text-entry dialog. Returns 0 with the entered UTF-8 text in
  // `text` (which holds the suggestion on entry), the host's cancel code when
  // the user cancelled, or another code.
  virtual ASErr GetInputText(const std::string& title, const std::string& message, const std::string& label,
                             std::size_t maxChars, std::string& text) = 0;
  // The host's folder dialog. Returns 0 with the chosen folder (UTF-8,
  // ending in '/') or a code; the host's cancel code when cancelled.
  virtual ASErr ChooseFolder(const std::string& title, std::string& folder) = 0;
  // The plug-in's error report for `code` (its alert table).
  virtual void ReportError(ASErr code) = 0;
  // Converts text from the platform's multi-byte encoding (mark 1) to UTF-8
  // of at most `maxBytes` bytes.
  virtual ASErr ConvertPlatformToUtf8(std::string_view text, std::size_t maxBytes, std::string& utf8) = 0;
  // The folder holding the plug-in file, ending in '/'.
  virtual ASErr PluginFolder(std::string& folder) = 0;
  // The host's folder of `kind`, ending in '/'.
  virtual ASErr HostFolder(int32_t kind, std::string& folder) = 0;
  // Alerts shown from a controller's routine run inside an application
  // context; these bracket such a stretch (End only after Begin succeeded).
  virtual ASErr BeginAppContext() = 0;
  virtual void EndAppContext() = 0;
};

}  // namespace qm

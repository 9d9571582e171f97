// The preset store's view of the host (PresetHost) over the host's suites:
// alerts and questions through the user suite, the plug-in's folder through
// the plug-ins suite, host folders, text conversion and application
// contexts. Paths it answers end in '/'.
#pragma once

#include "QMTypes.h"
#include "presets/PresetHost.h"

namespace qm {

class SuitePresetHost : public PresetHost {
 public:
  explicit SuitePresetHost(SPPluginRef self) : self_(self) {}

  void MessageAlert(const std::string& message) override;
  bool YesNoAlert(const std::string& message) override;
  // kCanceledErr when the user cancelled.
  ASErr GetInputText(const std::string& title, const std::string& message, const std::string& label,
                     std::size_t maxChars, std::string& text) override;
  ASErr ChooseFolder(const std::string& title, std::string& folder) override;
  // The plug-in's error alert (ShowErrorAlert).
  void ReportError(ASErr code) override;
  ASErr ConvertPlatformToUtf8(std::string_view text, std::size_t maxBytes, std::string& utf8) override;
  ASErr PluginFolder(std::string& folder) override;
  ASErr HostFolder(int32_t kind, std::string& folder) override;
  ASErr BeginAppContext() override;
  void EndAppContext() override;

 private:
  SPPluginRef self_;
  AIAppContextHandle context_ = nullptr;
};

}  // namespace qm

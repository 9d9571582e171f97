// A PresetHost that answers from queues and records what it was asked, for
// the store's tests without a host.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "QMCodes.h"
#include "presets/PresetHost.h"

class FakePresetHost final : public qm::PresetHost {
 public:
  struct Input {
    ASErr code = qm::kNoErr;
    std::string text;
  };

  std::vector<std::string> alerts;
  std::vector<std::string> questions;
  std::vector<std::string> suggestions;  // texts offered by GetInputText
  std::vector<ASErr> reports;
  std::deque<bool> answers;    // YesNoAlert; no when empty
  std::deque<Input> inputs;    // GetInputText; cancel when empty
  std::deque<Input> folders;   // ChooseFolder; cancel when empty
  std::string pluginFolder;    // empty: PluginFolder fails
  std::string hostFolder;      // empty: HostFolder fails
  int openContexts = 0;
  int conversions = 0;

  void MessageAlert(const std::string& message) override { alerts.push_back(message); }
  bool YesNoAlert(const std::string& message) override {
    questions.push_back(message);
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  ASErr GetInputText(const std::string&, const std::string&, const std::string&, std::size_t maxChars,
                     std::string& text) override {
    suggestions.push_back(text);
    if (inputs.empty()) return qm::kCanceledErr;
    Input input = inputs.front();
    inputs.pop_front();
    if (input.code == qm::kNoErr) text = input.text.substr(0, maxChars * 4);
    return input.code;
  }
  ASErr ChooseFolder(const std::string&, std::string& folder) override {
    if (folders.empty()) return qm::kCanceledErr;
    Input input = folders.front();
    folders.pop_front();
    if (input.code == qm::kNoErr) folder = input.text;
    return input.code;
  }
  void ReportError(ASErr code) override { reports.push_back(code); }
  // Marks converted text so that tests can see the conversion happened.
  ASErr ConvertPlatformToUtf8(std::string_view text, std::size_t maxBytes, std::string& utf8) override {
    ++conversions;
    utf8 = std::string(text.substr(0, maxBytes));
    return qm::kNoErr;
  }
  ASErr PluginFolder(std::string& folder) override {
    if (pluginFolder.empty()) return qm::kCantHappenErr;
    folder = pluginFolder;
    return qm::kNoErr;
  }
  ASErr HostFolder(int32_t, std::string& folder) override {
    if (hostFolder.empty()) return qm::kCantHappenErr;
    folder = hostFolder;
    return qm::kNoErr;
  }
  ASErr BeginAppContext() override {
    ++openContexts;
    return qm::kNoErr;
  }
  void EndAppContext() override { --openContexts; }
};

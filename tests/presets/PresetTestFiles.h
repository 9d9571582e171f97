// Temporary folders, environment overrides and small preset files for the
// store's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "presets/PresetFile.h"

// A fresh folder under the system's temporary folder, removed with its
// contents at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qm_presets_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    path_ = pattern + "/";
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  // Ends in '/'.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Sets (or, with nullopt, unsets) an environment variable for the life of
// the object and restores the old value afterwards.
class EnvOverride {
 public:
  EnvOverride(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~EnvOverride() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

inline std::string TestBlock(const std::string& name, const std::string& value = "1") {
  return "$\t" + name + "\r\nA\t" + value + "\r\n";
}

// A valid preset file with the standard blocks and the named user presets;
// `tag` goes into the Last block's value so files can be told apart.
inline std::string TestPresetFile(const std::vector<std::string>& presets, const std::string& tag = "9",
                                  int32_t encoding = qm::presetfile::kEncodingUtf8) {
  std::string text(qm::presetfile::kByteOrderMark);
  text += qm::presetfile::HeaderLine(encoding);
  text += TestBlock("Default Setting", "0");
  text += TestBlock("Last Setting", tag);
  for (const std::string& name : presets) text += TestBlock(name, name);
  return text;
}

inline std::vector<std::string> NumberedPresets(int count, const std::string& prefix = "p") {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

inline void WriteTextFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  ASSERT_TRUE(out.good()) << path;
}

// The file's bytes, or nothing when it cannot be read.
inline std::optional<std::string> ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

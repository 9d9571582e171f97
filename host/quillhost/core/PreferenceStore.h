// The host's own persistent settings: one typed value per (prefix, suffix)
// key, kept in memory and, when the host has a profile folder, in the JSON
// file "quillhost-settings.json" there. Every change rewrites the file
// atomically (a new file renamed over the old), so an interrupted write
// never leaves half a file. A damaged file is not overwritten: the first
// change renames it to "quillhost-settings.json.damaged" for inspection.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "QMTypes.h"

namespace quillhost {

using PreferenceValue = std::variant<std::int32_t, double, bool, std::string, AIPoint>;
using PreferenceKey = std::pair<std::string, std::string>;  // prefix, suffix

class PreferenceStore {
 public:
  static constexpr const char* kFileName = "quillhost-settings.json";

  // Forgets every value, then reads folder/kFileName. A missing file starts
  // empty; a file that cannot be read as settings also starts empty, and the
  // returned text says why (nullopt when nothing went wrong). The folder is
  // where later changes are written; an empty path keeps them in memory.
  std::optional<std::string> open(const std::filesystem::path& folder);

  const PreferenceValue* find(const std::string& prefix, const std::string& suffix) const;
  // Stores the value and rewrites the file; the returned text says why the
  // file could not be written (the value is kept in memory all the same).
  std::optional<std::string> put(const std::string& prefix, const std::string& suffix, PreferenceValue value);

  const std::map<PreferenceKey, PreferenceValue>& values() const { return values_; }
  const std::filesystem::path& folder() const { return folder_; }

  // The file's text for these values, and its reading (nullopt with why for
  // text that is not a settings file).
  static std::string Serialize(const std::map<PreferenceKey, PreferenceValue>& values);
  static std::optional<std::map<PreferenceKey, PreferenceValue>> Parse(const std::string& text, std::string& why);

 private:
  std::optional<std::string> save();

  std::filesystem::path folder_;
  std::map<PreferenceKey, PreferenceValue> values_;
  bool damaged_ = false;  // the file there could not be read as settings
};

}  // namespace quillhost

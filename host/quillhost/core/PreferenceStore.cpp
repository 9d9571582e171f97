/*
 * Keeps typed settings keyed by (prefix, suffix) in a map and mirrors them to a JSON file in the
 * folder given to open. open clears the map and reads the file through Parse. A file that exists
 * but cannot be read or parsed sets damaged_. put updates the map and then calls save. When
 * damaged_ is set, save first renames the bad file to a free ".damaged" name and only then writes
 * Serialize's text through ReplaceFileDurably. With an empty folder nothing touches the disk.
 */
#include "core/PreferenceStore.h"

#include <limits>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/RegularFile.h"

namespace quillhost {

namespace {

using nlohmann::json;

// The file: {"format": 1, "preferences": [{"prefix", "suffix", "type", "value"}]}.
// A list rather than nested objects keeps any prefix text (even an empty
// one) a plain value.
constexpr int kFormat = 1;
// Once this many aside names are all taken, save refuses to write.
constexpr int kMaxDamagedCopies = 999;

json ValueJson(const PreferenceValue& value) {
  // The "type" strings here must match the ones ReadValue accepts, since they tell Parse which
  // alternative to rebuild.
  struct Visitor {
    json operator()(std::int32_t v) const { return json{{"type", "integer"}, {"value", v}}; }
    json operator()(double v) const { return json{{"type", "real"}, {"value", v}}; }
    json operator()(bool v) const { return json{{"type", "boolean"}, {"value", v}}; }
    json operator()(const std::string& v) const { return json{{"type", "string"}, {"value", v}}; }
    json operator()(const AIPoint& v) const { return json{{"type", "point"}, {"value", json::array({v.h, v.v})}}; }
  };
  return std::visit(Visitor{}, value);
}

// nlohmann stores non-negative integers as unsigned, so both forms are checked: 2147483648 fails
// the unsigned test, while -5 passes through the int64 range test.
bool IsInt32(const json& j) {
  if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  if (!j.is_number_integer()) return false;
  const auto v = j.get<std::int64_t>();
  return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

std::optional<PreferenceValue> ReadValue(const std::string& type, const json& v) {
  if (type == "integer" && IsInt32(v)) return PreferenceValue{v.get<std::int32_t>()};
  // Any JSON number is accepted as real, so a value written as 3 reads back as 3.0.
  if (type == "real" && v.is_number()) return PreferenceValue{v.get<double>()};
  if (type == "boolean" && v.is_boolean()) return PreferenceValue{v.get<bool>()};
  if (type == "string" && v.is_string()) return PreferenceValue{v.get<std::string>()};
  // A point is exactly two int32 elements, h then v, in the order ValueJson writes them.
  if (type == "point" && v.is_array() && v.size() == 2 && IsInt32(v[0]) && IsInt32(v[1])) {
    return PreferenceValue{AIPoint{v[0].get<std::int32_t>(), v[1].get<std::int32_t>()}};
  }
  return std::nullopt;
}

}  // namespace

std::string PreferenceStore::Serialize(const std::map<PreferenceKey, PreferenceValue>& values) {
  json list = json::array();
  for (const auto& [key, value] : values) {
    json entry = ValueJson(value);
    entry["prefix"] = key.first;
    entry["suffix"] = key.second;
    list.push_back(std::move(entry));
  }
  // Invalid UTF-8 from a plug-in is written replaced rather than refused:
  // one bad key must not make every other setting unsavable.
  return json{{"format", kFormat}, {"preferences", std::move(list)}}.dump(2, ' ', false, json::error_handler_t::replace) +
         "\n";
}

std::optional<std::map<PreferenceKey, PreferenceValue>> PreferenceStore::Parse(const std::string& text,
                                                                                std::string& why) {
  // With exceptions off, malformed text yields a discarded value instead of throwing.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    why = "not JSON";
    return std::nullopt;
  }
  if (!root.is_object() || root.value("format", json()) != json(kFormat) || !root.contains("preferences") ||
      !root["preferences"].is_array()) {
    why = "not a settings file of format 1";
    return std::nullopt;
  }
  std::map<PreferenceKey, PreferenceValue> values;
  std::size_t index = 0;
  // A single bad entry rejects the whole file, which open then treats as damaged. index is the
  // zero-based position of the failing entry.
  for (const json& entry : root["preferences"]) {
    const auto bad = [&] {
      why = "entry " + std::to_string(index) + " is malformed";
      return std::nullopt;
    };
    if (!entry.is_object()) return bad();
    const json prefix = entry.value("prefix", json()), suffix = entry.value("suffix", json()),
               type = entry.value("type", json());
    if (!prefix.is_string() || !suffix.is_string() || !type.is_string() || !entry.contains("value")) return bad();
    auto value = ReadValue(type.get<std::string>(), entry["value"]);
    if (!value) return bad();
    // If a key appears more than once, the later entry wins.
    values[{prefix.get<std::string>(), suffix.get<std::string>()}] = std::move(*value);
    ++index;
  }
  return values;
}

// State is reset before any early return, so a failed read still leaves the folder set, and later
// puts write there.
std::optional<std::string> PreferenceStore::open(const std::filesystem::path& folder) {
  values_.clear();
  folder_ = folder;
  damaged_ = false;
  if (folder.empty()) return std::nullopt;
  const std::filesystem::path file = folder / kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::string why;
  const std::optional<std::string> text = ReadRegularFile(file, kMaxSettingsFileBytes, why);
  if (!text) {
    damaged_ = true;
    return file.string() + ": " + why;
  }
  auto parsed = Parse(*text, why);
  if (!parsed) {
    damaged_ = true;
    return file.string() + ": " + why;
  }
  values_ = std::move(*parsed);
  return std::nullopt;
}

const PreferenceValue* PreferenceStore::find(const std::string& prefix, const std::string& suffix) const {
  auto it = values_.find({prefix, suffix});
  return it == values_.end() ? nullptr : &it->second;
}

std::optional<std::string> PreferenceStore::put(const std::string& prefix, const std::string& suffix,
                                                PreferenceValue value) {
  // The value is stored before saving, so it stays in memory even when save fails.
  values_[{prefix, suffix}] = std::move(value);
  return save();
}

std::optional<std::string> PreferenceStore::save() {
  if (folder_.empty()) return std::nullopt;
  const std::filesystem::path file = folder_ / kFileName;
  if (damaged_) {
    // Each damaged file keeps a copy of its own: ".damaged", then
    // ".damaged-2", ".damaged-3" ...
    std::error_code ec;
    // For example, n=1 tries ".damaged" and n=2 tries ".damaged-2". A name that exists, even as a
    // dangling link, is skipped. A failed move stops the search, and a successful one clears
    // damaged_, which ends the loop.
    for (int n = 1; damaged_ && n <= kMaxDamagedCopies; ++n) {
      std::filesystem::path aside = file;
      aside += n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
      if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
      if (!MoveWithoutReplacing(file, aside)) break;
      damaged_ = false;
    }
    // damaged_ stays set, so the next put tries moving the file again.
    if (damaged_) return "cannot move the damaged " + file.string() + " aside; not writing over it";
  }
  std::string why;
  // The whole map is written on each change, not just the changed key.
  if (!ReplaceFileDurably(file, Serialize(values_), why)) return "cannot write " + file.string() + ": " + why;
  return std::nullopt;
}

}  // namespace quillhost

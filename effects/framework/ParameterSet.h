// A live-effect instance's parameter dictionary as the controllers see it:
// typed entries under text keys. The host's dictionaries stand behind
// HostParameterSet (effects/framework/HostDictionary.h); MemoryParameterSet
// keeps entries in memory for scratch sets and tests.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "QMCodes.h"

namespace qm {

// The only way the effect code reads or writes instance parameters, so the same translation runs
// on host dictionaries and on memory sets.
class ParameterSet {
 public:
  virtual ~ParameterSet() = default;
  // True for a key of any kind; the typed getters can still give nullopt for it.
  virtual bool Has(const char* key) const = 0;
  // Nullopt when the key is missing or holds another kind of value.
  virtual std::optional<double> Real(const char* key) const = 0;
  virtual std::optional<bool> Boolean(const char* key) const = 0;
  virtual std::optional<std::int32_t> Integer(const char* key) const = 0;
  virtual ASErr SetReal(const char* key, double value) = 0;
  virtual ASErr SetBoolean(const char* key, bool value) = 0;
  virtual ASErr SetInteger(const char* key, std::int32_t value) = 0;
};

class MemoryParameterSet final : public ParameterSet {
 public:
  struct Entry {
    enum class Kind { Boolean, Integer, Real } kind;
    // Every kind is stored as a double: Boolean as 1.0 or 0.0, Integer converted exactly, since
    // any int32 fits in a double.
    double value;
    bool operator==(const Entry&) const = default;
  };

  bool Has(const char* key) const override { return entries_.count(key) != 0; }
  std::optional<double> Real(const char* key) const override { return Get(key, Entry::Kind::Real); }
  std::optional<bool> Boolean(const char* key) const override {
    const auto v = Get(key, Entry::Kind::Boolean);
    return v ? std::optional<bool>(*v != 0) : std::nullopt;
  }
  std::optional<std::int32_t> Integer(const char* key) const override {
    const auto v = Get(key, Entry::Kind::Integer);
    return v ? std::optional<std::int32_t>(static_cast<std::int32_t>(*v)) : std::nullopt;
  }
  ASErr SetReal(const char* key, double value) override { return Set(key, {Entry::Kind::Real, value}); }
  ASErr SetBoolean(const char* key, bool value) override {
    return Set(key, {Entry::Kind::Boolean, value ? 1.0 : 0.0});
  }
  ASErr SetInteger(const char* key, std::int32_t value) override {
    return Set(key, {Entry::Kind::Integer, static_cast<double>(value)});
  }
  const std::map<std::string, Entry>& entries() const { return entries_; }
  // Compares kind and value key by key, so an integer 1 and a boolean true under the same key
  // differ.
  bool operator==(const MemoryParameterSet& other) const { return entries_ == other.entries_; }

 private:
  std::optional<double> Get(const char* key, Entry::Kind kind) const {
    const auto it = entries_.find(key);
    // Example: after SetInteger("a", 3), Real("a") is nullopt.
    if (it == entries_.end() || it->second.kind != kind) return std::nullopt;
    return it->second.value;
  }
  ASErr Set(const char* key, Entry entry) {
    // A null key is refused; any other write replaces the earlier entry, kind included.
    if (!key) return kBadParameterErr;
    entries_[key] = entry;
    return kNoErr;
  }
  std::map<std::string, Entry> entries_;
};

}  // namespace qm

// What live effects leave in a document: the parameter dictionaries of the
// effect instances an art carries, and the named tags kept with art. Plain
// values, so that they ride along with undo snapshots and saved files.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quillhost {

struct DictValue {
  enum class Kind { Boolean, Integer, Real } kind = Kind::Real;
  bool boolean = false;
  std::int32_t integer = 0;
  double real = 0;
  bool operator==(const DictValue&) const = default;
};

using EffectDictionary = std::map<std::string, DictValue>;

// One live effect applied to an art: which effect (its registered name) and
// the instance's parameters. The art's appearance is the result of its
// instances in order; the host keeps that result as separate art.
struct EffectInstance {
  std::string effectName;
  EffectDictionary parameters;
  bool operator==(const EffectInstance&) const = default;
};

}  // namespace quillhost

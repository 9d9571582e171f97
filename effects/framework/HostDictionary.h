// A host dictionary seen as a ParameterSet: every access one call of the
// host's dictionary suite. Without the suite the set is empty and refuses
// writes (kSuiteNotFoundErr).
#pragma once

#include "QMTypes.h"
#include "effects/framework/ParameterSet.h"

namespace qm {

class HostParameterSet final : public ParameterSet {
 public:
  explicit HostParameterSet(AILiveEffectParameters dictionary) : dictionary_(dictionary) {}
  bool Has(const char* key) const override;
  std::optional<double> Real(const char* key) const override;
  std::optional<bool> Boolean(const char* key) const override;
  std::optional<std::int32_t> Integer(const char* key) const override;
  ASErr SetReal(const char* key, double value) override;
  ASErr SetBoolean(const char* key, bool value) override;
  ASErr SetInteger(const char* key, std::int32_t value) override;
  // Copies every entry of `from` (kept in memory) into the dictionary.
  ASErr Assign(const MemoryParameterSet& from);

 private:
  AILiveEffectParameters dictionary_;
};

}  // namespace qm

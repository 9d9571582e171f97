/*
 * Implements ParameterSet over a host dictionary handle. Every key goes through the suite's Key()
 * and then through the entry call of the matching kind. Reads give nullopt when the suite is
 * missing or the call fails, writes return kSuiteNotFoundErr without the suite, and Assign copies
 * a MemoryParameterSet entry by entry.
 */
#include "effects/framework/HostDictionary.h"

#include "QMEffectSuites.h"
#include "hostapi/HostSuites.h"

namespace qm {

namespace {
const AIDictionarySuite* Dict() { return Suites().dictionary; }
}  // namespace

bool HostParameterSet::Has(const char* key) const {
  // A null dictionary also answers false, as does a missing suite.
  return Dict() && dictionary_ && Dict()->IsKnown(dictionary_, Dict()->Key(key));
}

std::optional<double> HostParameterSet::Real(const char* key) const {
  AIReal v = 0;
  // The host's error code is dropped here: any failed read looks like a missing key to callers.
  if (!Dict() || Dict()->GetRealEntry(dictionary_, Dict()->Key(key), &v) != kNoErr) return std::nullopt;
  return v;
}

std::optional<bool> HostParameterSet::Boolean(const char* key) const {
  AIBoolean v = 0;
  if (!Dict() || Dict()->GetBooleanEntry(dictionary_, Dict()->Key(key), &v) != kNoErr) return std::nullopt;
  return v != 0;
}

std::optional<std::int32_t> HostParameterSet::Integer(const char* key) const {
  std::int32_t v = 0;
  if (!Dict() || Dict()->GetIntegerEntry(dictionary_, Dict()->Key(key), &v) != kNoErr) return std::nullopt;
  return v;
}

ASErr HostParameterSet::SetReal(const char* key, double value) {
  return Dict() ? Dict()->SetRealEntry(dictionary_, Dict()->Key(key), value) : kSuiteNotFoundErr;
}

ASErr HostParameterSet::SetBoolean(const char* key, bool value) {
  return Dict() ? Dict()->SetBooleanEntry(dictionary_, Dict()->Key(key), value ? 1 : 0) : kSuiteNotFoundErr;
}

ASErr HostParameterSet::SetInteger(const char* key, std::int32_t value) {
  return Dict() ? Dict()->SetIntegerEntry(dictionary_, Dict()->Key(key), value) : kSuiteNotFoundErr;
}

ASErr HostParameterSet::Assign(const MemoryParameterSet& from) {
  // Entries go in the map's key order; the first failed write stops the copy, and the entries
  // written before it stay in the dictionary.
  for (const auto& [key, entry] : from.entries()) {
    ASErr err = kNoErr;
    switch (entry.kind) {
      case MemoryParameterSet::Entry::Kind::Boolean:
        err = SetBoolean(key.c_str(), entry.value != 0);
        break;
      case MemoryParameterSet::Entry::Kind::Integer:
        // The memory set keeps integers as doubles; the cast restores the int32 value exactly.
        err = SetInteger(key.c_str(), static_cast<std::int32_t>(entry.value));
        break;
      case MemoryParameterSet::Entry::Kind::Real:
        err = SetReal(key.c_str(), entry.value);
        break;
    }
    if (err != kNoErr) return err;
  }
  return kNoErr;
}

}  // namespace qm

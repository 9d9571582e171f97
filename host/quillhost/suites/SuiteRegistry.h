// The host's suites by name and version: one table of every suite the host
// answers, with the function table behind each, switches for tests (an
// optional suite switched off, a forced acquisition failure) and a count of
// outstanding acquisitions per suite.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "QMTypes.h"

namespace quillhost {

enum class SuiteKind {
  Basic,     // acquired first by the plug-in
  Required,  // the plug-in's start-up fails without it
  Optional,  // the plug-in retries it on later messages
};

struct SuiteEntry {
  std::string name;
  std::int32_t version = 0;
  SuiteKind kind = SuiteKind::Required;
  const void* table = nullptr;  // the C function table
  bool placeholder = false;     // a QMPlaceholderSuite: no operation implemented
};

class SuiteRegistry {
 public:
  // Every suite the host offers, in the order the plug-in acquires them.
  SuiteRegistry();

  const std::vector<SuiteEntry>& entries() const { return entries_; }
  // The entry of exactly this name and version, or nullptr.
  const SuiteEntry* find(const std::string& name, std::int32_t version) const;

  // The basic suite's operations. Unknown name or version, a switched-off
  // optional suite: kSuiteNotFoundErr. A forced failure: its code.
  ASErr acquire(const char* name, std::int32_t version, const void** suite);
  // Releasing a suite that is not held: kBadParameterErr.
  ASErr release(const char* name, std::int32_t version);

  // Test switches. Only optional suites can be switched off (false for others).
  bool setEnabled(const std::string& name, bool enabled);
  // Acquiring `name` (any version) answers `code`; 0 clears it.
  void failAcquisition(const std::string& name, ASErr code);

  // Acquisitions not yet released, per suite name and in total.
  int outstanding(const std::string& name) const;
  int outstandingTotal() const;
  // Names (with versions) still held, for readable test failures.
  std::vector<std::pair<std::string, std::int32_t>> held() const;

 private:
  std::vector<SuiteEntry> entries_;
  std::map<std::pair<std::string, std::int32_t>, int> outstanding_;
  std::map<std::string, bool> disabled_;
  std::map<std::string, ASErr> failures_;
};

}  // namespace quillhost

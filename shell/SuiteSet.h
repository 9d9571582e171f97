// The host suites the plug-in holds: acquired by name and version through
// the basic suite of the current message, published as the process-wide
// pointers of Suites() (typed ones) or kept as untyped pointers, and released
// when the last holder lets go.
//
// Several suite sets may exist at a time (a reload while an older set still
// lives); only the first acquires and only the last releases, counted by a
// process-wide 16-bit use count. Everything here runs on the host's
// user-interface thread.
#pragma once

#include <cstdint>
#include <span>

#include "QMTypes.h"

namespace qm {

// One suite the plug-in acquires. In the second list an entry with a null
// name ends the required suites; the entry after it carries
// kOptionalSuitesMarker as its version and the optional suites follow.
struct SuiteTableEntry {
  const char* name;
  std::int32_t version;
  // Stores the suite into its typed pointer of Suites() (null to clear);
  // null for suites no code calls, which are held untyped.
  void (*publish)(const void* suite);
};

// The basic list, acquired first.
std::span<const SuiteTableEntry> BasicSuiteTable();

class SuiteSet {
 public:
  // Acquires the basic, then the required suites (or, while another set
  // holds them, only counts a use) and tries the optional ones. A failure is
  // kept in result(); everything acquired before it has been released again,
  // and the set holds no use.
  SuiteSet();
  // Releases as Release() does when the set still holds its use.
  ~SuiteSet();
  SuiteSet(const SuiteSet&) = delete;
  SuiteSet& operator=(const SuiteSet&) = delete;

  ASErr result() const { return result_; }
  // True between a successful acquisition and Release().
  bool holdsUse() const { return holdsUse_; }

  int requiredCount() const { return requiredCount_; }
  int optionalCount() const { return optionalCount_; }
  // Optional suites held now (by any set: the suites are process-wide).
  int optionalHeldCount() const;

  // Tries each optional suite not yet held; one that the host refuses is
  // simply not there. Does nothing unless the set holds its use.
  void AcquireLateSuites();

  // Gives back this set's use. When it was the last, releases every held
  // suite (basic, then required, then optional) and clears its pointer; a
  // release the host refuses does not stop the others. Returns the first
  // failure, 0 otherwise. A second call does nothing.
  ASErr Release();

  // The process-wide use count.
  static std::uint16_t UseCount();
  // The held suite of this name and version (the first slot when it is
  // listed twice), or nullptr: the way to reach suites without a typed slot.
  static const void* HeldSuite(const char* name, std::int32_t version);

 private:
  ASErr result_ = 0;
  bool holdsUse_ = false;
  int requiredCount_ = 0;
  int optionalCount_ = 0;
};

}  // namespace qm

// Failures raised inside message handlers. Code deep inside a handler may
// throw instead of threading a code back through every caller; the message
// boundary turns what it catches back into a code, so no exception ever
// reaches the host.
#pragma once

#include <exception>

#include "QMCodes.h"

namespace qm {

// A failure that carries the host code to report.
class Failure : public std::exception {
 public:
  explicit Failure(ASErr code) noexcept : code_(code) {}
  ASErr code() const noexcept { return code_; }
  const char* what() const noexcept override { return "Quillmorph failure with a code"; }

 private:
  ASErr code_;
};

// Throws Failure(code) for a non-zero code.
inline void ThrowIfFailed(ASErr code) {
  if (code != kNoErr) throw Failure(code);
}

// Runs `handler` (returning ASErr) and turns an escaping exception into a
// code: a Failure gives its own code, anything else "CANT". A Failure that
// carries 0 still failed, so it becomes "CANT" rather than success.
template <typename Handler>
ASErr CallGuarded(Handler&& handler) noexcept {
  try {
    return handler();
  } catch (const Failure& failure) {
    return failure.code() != kNoErr ? failure.code() : kCantHappenErr;
  } catch (...) {
    return kCantHappenErr;
  }
}

}  // namespace qm

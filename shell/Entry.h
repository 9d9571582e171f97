// What PluginMain does with a message, as a routine of the shell library so
// that tests can drive it in-process.
#pragma once

#include "QMTypes.h"

namespace qm {

// Handles one host message: start-up creates the plug-in object and keeps
// it in the message's globals slot, shut-down destroys it, reload revives
// it, everything else goes to its Dispatch. Unhandled messages answer 0
// after a warning line in the host's debugger output.
//
// A null or malformed record (null message, caller or selector, a wrong
// SPCheck, no basic suite) answers kBadParameterErr ("parm") and touches
// nothing. Never throws: a failure without a code becomes "CANT".
ASErr HandlePluginMessage(const char* caller, const char* selector, void* message) noexcept;

}  // namespace qm

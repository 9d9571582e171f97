// The library's one exported function.
#include "QMCodes.h"
#include "QMMessages.h"
#include "shell/Entry.h"

// HandlePluginMessage is the error boundary: it answers every failure with a
// code and never throws.
extern "C" __attribute__((visibility("default"))) ASErr PluginMain(const char* caller, const char* selector,
                                                                  void* message) {
  return qm::HandlePluginMessage(caller, selector, message);
}
